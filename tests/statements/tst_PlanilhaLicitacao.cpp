/*
 * Runs the three bidding statements against a prepared database and checks what they produce: an
 * Excel workbook, a report or both. Every test but the one on header breaking sets m_excel, m_pdf
 * or both on a module, adds m_local as the folder when a workbook is wanted, and calls imprimir
 * with a period. The workbook is then read back in two ways, cell texts through WorkbookReader and
 * styles, widths and raw sheet XML through WorkbookParts. Dialogs and reports are caught by
 * recording objects, which have to exist before imprimir runs.
 */
#include "Licitacoes.h"

#include "platform/WorkbookReader.h"
#include "statements/Ata.h"
#include "statements/Contrato.h"
#include "statements/ProcessoLic.h"
#include "support/WorkbookParts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Unscoped so that the values convert to int, the type the data tables and cria use for them.
enum Quadro { Quadro11, Quadro12, Quadro13 };

// The module works on the connection it is given, so it must be gone before cleanup() closes the
// database; the tests keep it in a local for that. A number other than the first two yields an
// Ata.
std::unique_ptr<PlanilhaLicitacao> cria(int quadro, SqlConnection& conexao)
{
    switch (quadro) {
    case Quadro11:
        return std::make_unique<ProcessoLic>(conexao);
    case Quadro12:
        return std::make_unique<Contrato>(conexao);
    default:
        return std::make_unique<Ata>(conexao);
    }
}

const QString kSucesso = QStringLiteral("Arquivo Excel exportado com sucesso!");

} // namespace

class TestPlanilhaLicitacao : public QObject
{
    Q_OBJECT

private:
    BaseLicitacoes m_bd;

private slots:
    // Qt Test calls init and cleanup around each test function and each data row, so every row of
    // gravaPlanilha starts from a database just opened.
    void init() { m_bd.abre(); }
    void cleanup() { m_bd.fecha(); }

    void quebraCabecalho_data()
    {
        QTest::addColumn<QString>("cabecalho");
        QTest::addColumn<QString>("planilha");
        // A line breaks after a space or hyphen, which stays at its end, with CR LF behind it.
        // Here the space in 20th place is the last one that fits, and the 16 characters left over
        // need no further break.
        QTest::newRow("two lines") << QStringLiteral("EXECUÇÃO DA DESPESA / DATA PAHAMENTO")
                                   << QStringLiteral("EXECUÇÃO DA DESPESA \r\n/ DATA PAHAMENTO");
        QTest::newRow("22 stay whole") << QStringLiteral("LICITAÇÃO / MODALIDADE")
                                       << QStringLiteral("LICITAÇÃO / MODALIDADE");
        // The rule is applied again to what remains: two lines of 20 characters, each counting its
        // closing space, then the 13 of "DE CELEBRAÇÃO".
        QTest::newRow("three lines") << QStringLiteral("CONTRATO DECORRENTE DA LICITAÇÃO / DATA DE CELEBRAÇÃO")
                                     << QStringLiteral("CONTRATO DECORRENTE \r\nDA LICITAÇÃO / DATA \r\nDE CELEBRAÇÃO");
        QTest::newRow("hyphen stays") << QStringLiteral("ATA DE REGISTRO-DE-PREÇO-VIGENTE")
                                      << QStringLiteral("ATA DE REGISTRO-DE-\r\nPREÇO-VIGENTE");
        // With no space or hyphen early enough, the line runs on to the first one found, here
        // after 26 letters, instead of cutting the word.
        QTest::newRow("no break in 21") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ABC")
                                        << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ \r\nABC");
        // The only space opens the text. Breaking there would leave a line with nothing but that
        // space, so the head stays whole.
        QTest::newRow("first is no break")
            << QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWXYZ") << QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
    void quebraCabecalho()
    {
        QFETCH(QString, cabecalho);
        QFETCH(QString, planilha);
        QCOMPARE(PlanilhaLicitacao::quebraCabecalho(cabecalho), planilha);
    }

    // Each statement's workbook over 2020: sheet, title, heads, the records' cells.
    void gravaPlanilha_data()
    {
        // colunas and registros are the expected counts. celulas holds "cell=text" entries: title
        // in row 1, heads in row 3, records from row 4 on, so the fourth record of Quadro 11 is in
        // row 7.
        QTest::addColumn<int>("quadro");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("aba");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("registros");
        QTest::addColumn<QStringList>("celulas");
        // An entry with nothing after the sign, such as "J4=", demands an empty cell, while H6 and
        // L6 demand "0,00". Amounts and dates are expected as formatted text, with D4 also showing
        // the time.
        QTest::newRow("Quadro 11") << int(Quadro11) << "ProcessosLicitatorios.xlsx"
                                   << QStringLiteral("PROCESSOS LICITATÓRIOS") << 17 << 4
                                   << QStringList{
                                          "A1=MAPA DEMONSTRATIVO CONSOLIDADO DOS PROCESSOS LICITATÓRIOS ",
                                          "E3=LICITAÇÃO / MODALIDADE",
                                          "Q3=CONTRATO DECORRENTE \r\nDA LICITAÇÃO / DATA \r\nDE CELEBRAÇÃO",
                                          "A4=0015/2020",
                                          "B4=000010/20",
                                          "C4=10/02/2020",
                                          "D4=02/03/2020 10:30:00",
                                          "E4=PREGÃO PRESENCIAL",
                                          "H4=18.500,00",
                                          "I4=Carlos Lima",
                                          "J4=",
                                          "L4=1.234,50",
                                          "M4=CONCLUIDA",
                                          "N4=15",
                                          "O4=10/03/2020",
                                          "P4=001/20",
                                          "Q4=09/03/2020",
                                          "I5=Maria Souza",
                                          "J5=Papelaria Central Ltda",
                                          "K5=01.234.567/0001-89",
                                          "A6=0020/2020",
                                          "H6=0,00",
                                          "L6=0,00",
                                          "M6=EM ANDAMENTO",
                                          "N6=",
                                          "A7=0030/2020",
                                          "M7=CONCLUIDA",
                                      };
        // Fifteen columns put the last one at O, whose head is long enough to be broken in two.
        QTest::newRow("Quadro 12") << int(Quadro12) << "Contrato.xlsx" << QStringLiteral("CONTRATOS") << 15 << 1
                                   << QStringList{
                                          "A1=RELAÇÃO DE CONTRATOS VIGENTES NO EXERCÍCIO",
                                          "O3=EXECUÇÃO DA DESPESA \r\n/ DATA PAHAMENTO",
                                          "A4=0.01.110",
                                          "B4=1.234,50",
                                          "C4=Papelaria Central Ltda",
                                          "D4=01.234.567/0001-89",
                                          "E4=",
                                          "F4=001/20",
                                          "G4=09/03/2020",
                                          "H4=11/03/2020",
                                          "I4=",
                                          "K4=",
                                          "L4=1.000,00",
                                          // The dates the statement gives as text, as G and H.
                                          "M4=10/04/2020",
                                          "N4=1.000,00",
                                          "O4=20/04/2020",
                                      };
        QTest::newRow("Quadro 13") << int(Quadro13) << "Atas.xlsx" << QStringLiteral("ATAS DE REGISTRO") << 9 << 1
                                   << QStringList{
                                          "A1=RELAÇÃO DAS ATAS DE REGISTRO DE PREÇOS VIGENTES NO EXERCÍCIO",
                                          "A4=001/2020",
                                          "B4=Material de expediente",
                                          "C4=31/12/2020",
                                          "D4=ÓRGÃO GERENCIADOR",
                                          "E4=000010/20",
                                          "F4=PREGÃO PRESENCIAL",
                                          "G4=MENOR PREÇO",
                                          "I4=Papelaria Central Ltda",
                                      };
    }
    void gravaPlanilha()
    {
        QFETCH(int, quadro);
        QFETCH(QString, arquivo);
        QFETCH(QString, aba);
        QFETCH(int, colunas);
        QFETCH(int, registros);
        QFETCH(QStringList, celulas);
        // Must be in place before imprimir, so that the closing message is recorded and can be
        // checked below.
        RecordingDialogSeam caixas;
        QTemporaryDir pasta;
        auto modulo = cria(quadro, *m_bd.conexao);
        modulo->m_excel = true;
        modulo->m_local = pasta.path() + QLatin1Char('/');
        modulo->imprimir(QDate(2020, 1, 1), QDate(2020, 12, 31));

        QCOMPARE(modulo->cds().recordCount(), registros);
        const QString caminho = pasta.filePath(arquivo);
        // One message exactly: the list has a single entry, so a second dialog of whatever kind
        // would fail here.
        QCOMPARE(caixas.messageTexts(), QStringList{kSucesso});
        QCOMPARE(caixas.messages().at(0).caption, QStringLiteral("Aviso"));
        QCOMPARE(caixas.messages().at(0).icon, DialogSeam::Information);

        WorkbookReader leitor;
        QString erro;
        QVERIFY2(leitor.open(caminho, &erro), qPrintable(erro));
        QCOMPARE(leitor.sheetNames(), QStringList{aba});
        for (const QString& c : celulas) {
            // Cuts at the first equals sign: "H4=18.500,00" gives cell H4 and text "18.500,00",
            // and "J4=" gives J4 and an empty text.
            const int igual = int(c.indexOf(QLatin1Char('=')));
            QCOMPARE(leitor.text(c.left(igual)), c.mid(igual + 1));
        }
        // Nothing after the last record.
        QCOMPARE(leitor.text(QStringLiteral("A%1").arg(4 + registros)), QString());

        const QMap<QString, WorkbookParts::Style> estilos = WorkbookParts::cellStyles(caminho);
        // Seventeen columns give Q, fifteen O and nine I. The sum yields a single letter, so it
        // works for up to 26 columns.
        const QString ultima = QString(QChar(u'A' + colunas - 1));
        for (const QString& negrito :
             {QStringLiteral("A1"), ultima + QLatin1Char('1'), QStringLiteral("A3"), ultima + QLatin1Char('3')})
            QVERIFY2(estilos.value(negrito).bold, qPrintable(negrito));
        // Only the first and last cell of each record are sampled. contains comes first because
        // value() returns a default style for a cell that isn't there, and that alone wouldn't
        // show whether the cell was written.
        for (int r = 4; r < 4 + registros; ++r)
            for (const QString& texto : {QStringLiteral("A%1").arg(r), ultima + QString::number(r)}) {
                QVERIFY2(estilos.contains(texto) && estilos.value(texto).text, qPrintable(texto));
                QVERIFY(!estilos.value(texto).bold);
            }
        // Every column as wide as what it shows; the title spans the columns instead of widening A,
        // and the sheet prints in landscape with all its columns on the page's width.
        const QMap<int, double> larguras = WorkbookParts::columnWidths(caminho);
        // Widths are keyed by column number from 0, so key 0 is column A. A width below the
        // title's length shows that the title did not stretch that column.
        QCOMPARE(larguras.size(), colunas);
        QVERIFY(larguras.value(0) < modulo->definicao().titulo.size());
        // Merging and page setup are checked in the sheet's own XML. fitToHeight has to be written
        // as 0, since a missing attribute means 1 and would squeeze a long list onto one page; 0
        // leaves the number of pages free.
        const QByteArray folha = WorkbookParts::part(caminho, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY2(folha.contains("<mergeCell ref=\"A1:" + ultima.toLatin1() + "1\"/>"), folha.constData());
        QVERIFY(folha.contains("<pageSetUpPr fitToPage=\"1\"/>"));
        QVERIFY(folha.contains("orientation=\"landscape\""));
        QVERIFY(folha.contains("fitToHeight=\"0\""));
    }

    void semRegistrosSoTituloECabecalhos()
    {
        RecordingDialogSeam caixas;
        QTemporaryDir pasta;
        ProcessoLic modulo(*m_bd.conexao);
        modulo.m_excel = true;
        // Given without a trailing slash on purpose, unlike in the other tests: the module has to
        // add the separator itself, or the file would land beside the folder under a joined name.
        modulo.m_local = pasta.path();
        // The records checked elsewhere belong to 2020, so this period selects none. The export
        // still succeeds and still announces itself.
        modulo.imprimir(QDate(2021, 1, 1), QDate(2021, 12, 31));
        // A folder without its separator still holds the file.
        WorkbookReader leitor;
        QVERIFY(leitor.open(pasta.filePath(QStringLiteral("ProcessosLicitatorios.xlsx"))));
        QCOMPARE(leitor.text(QStringLiteral("A1")), modulo.definicao().titulo);
        QCOMPARE(leitor.text(QStringLiteral("B3")), QStringLiteral("Nº DO PROCESSO \r\nLICITATÓRIO"));
        QCOMPARE(leitor.text(QStringLiteral("A4")), QString());
        const QMap<QString, WorkbookParts::Style> estilos =
            WorkbookParts::cellStyles(pasta.filePath(QStringLiteral("ProcessosLicitatorios.xlsx")));
        // Styled cells may lie only in the title and head rows; a formatted but empty cell in row
        // 4 would fail here.
        for (const QString& celula : estilos.keys())
            QVERIFY2(celula.endsWith(QLatin1Char('1')) || celula.endsWith(QLatin1Char('3')), qPrintable(celula));
        QCOMPARE(caixas.messageTexts(), QStringList{kSucesso});
    }

    void falhaMantemArquivoAnterior()
    {
        RecordingDialogSeam caixas;
        QTemporaryDir pasta;
        // The name must be the one Ata exports to, as the test depends on an earlier workbook
        // already standing where the new one would go.
        const QString caminho = pasta.filePath(QStringLiteral("Atas.xlsx"));
        QVERIFY(escreveArquivo(caminho, "planilha anterior"));
        // The temporary the workbook is written under cannot be created.
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral(".~Atas.xlsx")));
        Ata modulo(*m_bd.conexao);
        modulo.m_excel = true;
        modulo.m_local = pasta.path() + QLatin1Char('/');
        // A directory holds the temporary's name, so opening a file there fails and imprimir
        // throws. The earlier file keeps its content because it is replaced only once the new one
        // is complete, and no success message may appear.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, modulo.imprimir(QDate(2020, 1, 1), QDate(2020, 12, 31)));
        QCOMPARE(leArquivo(caminho), QByteArray("planilha anterior"));
        QVERIFY(caixas.messageTexts().isEmpty());
    }

    // With both options the workbook is written and announced, then the report is shown.
    void planilhaEDepoisRelatorio()
    {
        RecordingDialogSeam caixas;
        // Takes the dialog recorder so that it can note how many messages had been shown by the
        // time a report opens.
        RelatoriosVistos visualizador(&caixas, true);
        QTemporaryDir pasta;
        ProcessoLic modulo(*m_bd.conexao);
        modulo.m_excel = true;
        modulo.m_pdf = true;
        modulo.m_local = pasta.path() + QLatin1Char('/');
        modulo.imprimir(QDate(2020, 1, 1), QDate(2020, 12, 31));

        QVERIFY(QFile::exists(pasta.filePath(QStringLiteral("ProcessosLicitatorios.xlsx"))));
        // One entry means one report was shown, and its value 1 means the workbook's message had
        // already appeared. With the order reversed the entry would be 0.
        QCOMPARE(visualizador.caixasAntes, QList<int>{1});
        const QStringList textos = visualizador.layout.texts();
        // Each text must equal a whole printed item, so the title keeps its trailing space. The
        // amount and process number are expected in the same form as in the workbook.
        for (const QString& t : {QStringLiteral("QUADRO 11"), QStringLiteral("Prefeitura de Teste"),
                                 QStringLiteral("MAPA DEMONSTRATIVO CONSOLIDADO DOS PROCESSOS LICITATÓRIOS "),
                                 QStringLiteral("Licitante Vencedor"), QStringLiteral("000010/20"),
                                 QStringLiteral("18.500,00"), QStringLiteral("Papelaria Central Ltda")})
            QVERIFY2(textos.contains(t), qPrintable(t));
    }

    void relatorioSemPlanilha_data()
    {
        QTest::addColumn<int>("quadro");
        QTest::addColumn<QStringList>("textos");
        // Texts are matched letter for letter against the report's layout, so rewording a label
        // there means changing it here too.
        QTest::newRow("Quadro 12") << int(Quadro12)
                                   << QStringList{"QUADRO 12", "Execução da Despesa", "Data Pag.", "001/20",
                                                  "1.234,50",  "20/04/2020"};
        QTest::newRow("Quadro 13") << int(Quadro13)
                                   << QStringList{"QUADRO 13", "Licitação que originou a Arta de Registros de Preços",
                                                  "ÓRGÃO GERENCIADOR", "001/2020"};
    }
    void relatorioSemPlanilha()
    {
        QFETCH(int, quadro);
        QFETCH(QStringList, textos);
        RecordingDialogSeam caixas;
        RelatoriosVistos visualizador(&caixas, true);
        auto modulo = cria(quadro, *m_bd.conexao);
        // Only the report is asked for and m_local is left alone, since no folder is needed. One
        // entry in linhas shows that one report was opened, and the absence of messages that no
        // workbook was announced.
        modulo->m_pdf = true;
        modulo->imprimir(QDate(2020, 1, 1), QDate(2020, 12, 31));
        QCOMPARE(visualizador.linhas.size(), 1);
        QVERIFY(caixas.messageTexts().isEmpty());
        const QStringList impressos = visualizador.layout.texts();
        for (const QString& t : textos)
            QVERIFY2(impressos.contains(t), qPrintable(t));
    }
};

// Unlike a guiless main, this creates the application object that the linked Qt GUI modules call
// for, before a test runs.
QTEST_MAIN(TestPlanilhaLicitacao)
#include "tst_PlanilhaLicitacao.moc"
