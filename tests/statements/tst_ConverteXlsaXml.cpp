/*
 * Checks the conversion of a classification workbook into an XML table: the messages of confere()
 * for a type and path, the table preencher() writes, the refusals that must leave an older table
 * untouched, and the program's start-up with a converted table. The input workbooks are written
 * once, before the first test, and TMPDIR points at the output folder until the last one ends.
 * Around each test, and each data row, init() opens a new database and deletes both output tables,
 * and cleanup() closes the database.
 */
#include "Ementario.h"
#include "Licitacoes.h"

#include "app/Inicializacao.h"
#include "app/ModuloDados.h"
#include "app/TratadorExcecoes.h"
#include "platform/ClientDataSet.h"
#include "platform/DataPacket.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "statements/ConverteXlsaXml.h"
#include "support/HostileWorkbook.h"
#include "support/TableSeed.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Compared whole with the box shown, so the spaces and the bare \r before each new sentence count
// too.
const QString kSucesso = QStringLiteral("Arquivo Criado com Sucesso! \rObserve que nos exercícios anteriores foi "
                                        "necessário copiar do xml Anterior \rAs Receitas 7.XXX e 8.XXX. Confira no "
                                        "layout como serão inseridas");

} // namespace

class TestConverteXlsaXml : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_entrada;
    QTemporaryDir m_saida;
    // Declared after m_saida and so destroyed before it: TMPDIR is restored before the folder it
    // names is removed, even if cleanupTestCase() did not run.
    std::unique_ptr<PastaTemporaria> m_temporaria;
    BaseLicitacoes m_bd;

    QString saida(const QString& nome) const { return QDir(m_saida.path()).filePath(nome); }

private slots:
    void initTestCase()
    {
        // The converter writes into the system's temporary folder: this test's own.
        m_temporaria = std::make_unique<PastaTemporaria>(m_saida.path());
        // Checked first because the other tests look for the table under m_saida; if the converter
        // wrote elsewhere, they would fail for a reason hard to see.
        QCOMPARE(ConverteXlsaXml::pastaSaida(), m_saida.path());
        QDir(m_entrada.path()).mkpath(QStringLiteral("Tribunal/RECEITA"));
        // Only the folder of this workbook says RECEITA, not its file name. The next one has the
        // word in lower case and its sheet name in mixed case, and both must still be accepted.
        escreveEmentario(m_entrada.filePath(QStringLiteral("Tribunal/RECEITA/compartilhadas.xlsx")),
                         QStringLiteral("NOVO EMENTÁRIO 2020"), false);
        escreveEmentario(m_entrada.filePath(QStringLiteral("ementario_receita_embutidas.xlsx")),
                         QStringLiteral("Novo Ementário 2020"), true);
        escreveEmentario(m_entrada.filePath(QStringLiteral("EMENTARIO_DESPESA.xlsx")),
                         QStringLiteral("NOVO EMENTÁRIO 2020"), false);
        // Its path suits the revenue type but its sheet is the one of 2019, which makes it the
        // input for the missing sheet test.
        escreveEmentario(m_entrada.filePath(QStringLiteral("RECEITA_2019.xlsx")), QStringLiteral("NOVO EMENTÁRIO 2019"),
                         false);
    }
    void cleanupTestCase() { m_temporaria.reset(); }
    void init()
    {
        // No fixture is loaded; the one client row added below is all the data these tests put in
        // the database.
        m_bd.abre(false);
        TableSeed(*m_bd.base).client({{"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}});
        // The three revenue rows of preencher() expect the same output name. Without this removal,
        // a table left by one row could pass for the result of the next.
        QFile::remove(saida(QStringLiteral("JUVYK_RECEITAS_2020.XML")));
        QFile::remove(saida(QStringLiteral("JUVYK_DESPESAS_2020.XML")));
    }
    void cleanup() { m_bd.fecha(); }

    void confere_data()
    {
        // The type is 0 for revenue, 1 for expense and -1 when none is chosen. An empty message
        // means that the choice is accepted.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no type") << -1 << "Tribunal/RECEITA/compartilhadas.xlsx"
                                 << "Escolha o tipo de arquivo a ser gerado!";
        QTest::newRow("no path") << 0 << "" << QStringLiteral("Informe o local onde esta a planilha de referência!");
        // No test creates this workbook. Its name contains RECEITA, so the refusal comes from the
        // file being absent and not from the wrong type.
        QTest::newRow("no file") << 0 << "RECEITA_2021.xlsx" << QStringLiteral("Arquivo ou Local inválido! Verifique!");
        QTest::newRow("revenue by its folder") << 0 << "Tribunal/RECEITA/compartilhadas.xlsx"
                                               << "";
        QTest::newRow("revenue, any case") << 0 << "ementario_receita_embutidas.xlsx"
                                           << "";
        QTest::newRow("expense for revenue") << 1 << "Tribunal/RECEITA/compartilhadas.xlsx"
                                             << "Para tipo \"DESPESA\", utilize uma planilha de DESPESA!";
        QTest::newRow("revenue for expense") << 0 << "EMENTARIO_DESPESA.xlsx"
                                             << "Para tipo \"RECEITA\", utilize uma planilha de RECEITA!";
    }
    void confere()
    {
        QFETCH(int, tipo);
        QFETCH(QString, arquivo);
        QFETCH(QString, mensagem);
        // The empty name becomes two spaces, so a blank path must be treated like one not given;
        // joining an empty name to the input folder would yield the folder itself.
        const QString caminho = arquivo.isEmpty() ? QStringLiteral("  ") : m_entrada.filePath(arquivo);
        QCOMPARE(ConverteXlsaXml::confere(tipo, caminho), mensagem);
    }

    void preencher_data()
    {
        QTest::addColumn<QString>("planilha");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("shared strings") << m_entrada.filePath(QStringLiteral("Tribunal/RECEITA/compartilhadas.xlsx"))
                                        << 0 << "JUVYK_RECEITAS_2020.XML";
        QTest::newRow("inline strings") << m_entrada.filePath(QStringLiteral("ementario_receita_embutidas.xlsx")) << 0
                                        << "JUVYK_RECEITAS_2020.XML";
        // A stored .xls fixture that must give the same five rows as the two .xlsx workbooks,
        // since preencher() has one expected list for every data row.
        QTest::newRow("legacy format") << TestDatabase::testsPath(
                                              QStringLiteral("statements/fixtures/RECEITA_2020.xls"))
                                       << 0 << "JUVYK_RECEITAS_2020.XML";
        QTest::newRow("expense") << m_entrada.filePath(QStringLiteral("EMENTARIO_DESPESA.xlsx")) << 1
                                 << "JUVYK_DESPESAS_2020.XML";
    }
    void preencher()
    {
        QFETCH(QString, planilha);
        QFETCH(int, tipo);
        QFETCH(QString, arquivo);
        RecordingDialogSeam caixas;
        ConverteXlsaXml dm(*m_bd.conexao);
        QVERIFY(dm.preencher(planilha, tipo));
        // Exactly one box, the success one: a warning shown besides it would fail here.
        QCOMPARE(caixas.messageTexts(), QStringList{kSucesso});
        QCOMPARE(dm.m_localSalvamento, saida(arquivo));

        QFile f(saida(arquivo));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The declaration must stand at the very first byte, so a byte order mark before it would
        // fail. The next check looks for the accented word as UTF-8 bytes, matching the declared
        // encoding.
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
        QVERIFY(bytes.contains(QStringLiteral("Contribuições").toUtf8()));

        ClientDataSet t;
        DataPacket::readFile(t, saida(arquivo));
        QCOMPARE(t.fieldCount(), 2);
        QCOMPARE(t.fieldAt(0).fieldName(), QStringLiteral("Codigo"));
        QCOMPARE(t.fieldAt(0).size(), 20);
        QCOMPARE(t.fieldAt(1).fieldName(), QStringLiteral("Descricao"));
        QCOMPARE(t.fieldAt(1).size(), 250);
        // The rows must be loaded as plain data, with no pending changes recorded in the packet.
        QCOMPARE(t.changeCount(), 0);
        QStringList linhas;
        for (t.first(); !t.eof(); t.next())
            linhas << t.fieldAt(0).asString() + QLatin1Char('|') + t.fieldAt(1).asString();
        QCOMPARE(linhas, (QStringList{
                             QStringLiteral("1.0.0.0.00.0.0.00| Receitas Correntes"),
                             QStringLiteral("1.1.0.0.00.0.0.00| Impostos, Taxas e Contribuições de Melhoria"),
                             QStringLiteral("1.1.1.2.50.0.1.00| Imposto sobre a Propriedade Predial e Territorial "
                                            "Urbana - IPTU"),
                             QStringLiteral("1.7.1.8.01.2.1.00| 2020"),
                             QStringLiteral("7.2.1.8.01.1.1.00| Cota-Parte do Fundo de Participação dos Municípios "
                                            "'FPM'"),
                         }));
    }

    void planilhaAusenteMantemArquivoAnterior()
    {
        // The old content is not even XML, so finding the same bytes afterwards shows that the
        // refused conversion neither rewrote nor emptied the table.
        QVERIFY(escreveArquivo(saida(QStringLiteral("JUVYK_RECEITAS_2020.XML")), "anterior"));
        RecordingDialogSeam caixas;
        ConverteXlsaXml dm(*m_bd.conexao);
        QVERIFY(!dm.preencher(m_entrada.filePath(QStringLiteral("RECEITA_2019.xlsx")), 0));
        QCOMPARE(caixas.messageTexts().size(), 1);
        QVERIFY2(caixas.messageTexts().at(0).contains(QStringLiteral("\"NOVO EMENTÁRIO 2020\"")),
                 qPrintable(caixas.messageTexts().at(0)));
        QCOMPARE(leArquivo(saida(QStringLiteral("JUVYK_RECEITAS_2020.XML"))), QByteArray("anterior"));
    }

    // A legacy workbook of a few kilobytes whose sheets declare sixteen million cells each is refused
    // before they take any memory, naming the file, and the older table stays.
    void planilhaQueDeclaraDemaisMantemArquivoAnterior()
    {
        const QString caminho = m_entrada.filePath(QStringLiteral("RECEITA_2020_declarada.xls"));
        QVERIFY(HostileWorkbook::legacyDeclaringEveryCell(caminho));
        QVERIFY(escreveArquivo(saida(QStringLiteral("JUVYK_RECEITAS_2020.XML")), "anterior"));
        RecordingDialogSeam caixas;
        ConverteXlsaXml dm(*m_bd.conexao);
        QVERIFY(!dm.preencher(caminho, 0));
        // The total is two sheets of 65,536 rows by 256 columns: 2 x 16,777,216 = 33,554,432
        // cells, far above the limit of 500,000 that the message quotes.
        QCOMPARE(caixas.messageTexts(),
                 QStringList{QStringLiteral("Não foi possível ler a planilha %1: as planilhas do arquivo declaram "
                                            "33.554.432 células, mais do que uma tabela de códigos comporta "
                                            "(500.000); o arquivo não foi lido.")
                                 .arg(QDir::toNativeSeparators(caminho))});
        QCOMPARE(leArquivo(saida(QStringLiteral("JUVYK_RECEITAS_2020.XML"))), QByteArray("anterior"));
    }

    // A workbook with the right sheet that yields no code (its data in columns A to C, or levels
    // without codes) is refused naming the sheet and the column, and the older table stays: it was
    // announced as created and the table emptied.
    void planilhaSemCodigosMantemArquivoAnterior_data()
    {
        QTest::addColumn<int>("coluna"); // where the rows of data stand: 0 in A to C, 8 in I (J empty)
        QTest::addColumn<QString>("lida");
        QTest::newRow("data in A to C") << 0 << "coluna I";
        QTest::newRow("levels without codes") << 8 << "coluna J";
    }
    void planilhaSemCodigosMantemArquivoAnterior()
    {
        QFETCH(int, coluna);
        QFETCH(QString, lida);
        const QString caminho = m_entrada.filePath(QStringLiteral("RECEITA_outro_leiaute.xlsx"));
        lxw_workbook* pasta = workbook_new(QFile::encodeName(caminho).constData());
        lxw_worksheet* s = workbook_add_worksheet(pasta, "NOVO EMENTÁRIO 2020");
        for (int r = 4; r < 9; ++r)
            for (int c = coluna; c < coluna + (coluna == 0 ? 3 : 1); ++c)
                worksheet_write_string(s, lxw_row_t(r), lxw_col_t(c), "1.1.0.0.00.0.0.00", nullptr);
        // The library writes the workbook only on closing, so this result tells whether there is a
        // file to convert at all.
        QCOMPARE(workbook_close(pasta), LXW_NO_ERROR);
        const QByteArray anterior = "<DATAPACKET>448 bytes de uma tabela boa</DATAPACKET>";
        QVERIFY(escreveArquivo(saida(QStringLiteral("JUVYK_RECEITAS_2020.XML")), anterior));

        RecordingDialogSeam caixas;
        ConverteXlsaXml dm(*m_bd.conexao);
        QVERIFY(!dm.preencher(caminho, 0));
        QCOMPARE(caixas.messageTexts().size(), 1);
        const QString texto = caixas.messageTexts().at(0);
        QVERIFY2(texto.contains(QStringLiteral("\"NOVO EMENTÁRIO 2020\"")) && texto.contains(lida) &&
                     texto.contains(QDir::toNativeSeparators(caminho)),
                 qPrintable(texto));
        QCOMPARE(leArquivo(saida(QStringLiteral("JUVYK_RECEITAS_2020.XML"))), anterior);
    }

    // The file converted for 2020 is the revenue table the program's start-up requires.
    void tabelaConvertidaAbreOPrograma()
    {
        // Cleared before and after, so that a request left by something earlier cannot decide the
        // check below and none is left behind by this test.
        limpaSolicitacaoTerminacao();
        TestInstallation instalacao;
        ModuloDados dm;
        SqlConnection conexao(instalacao.current);
        TableSeed(instalacao.current).client({{"CGC", "11222333000181"}, {"CLNT1", "Prefeitura"}});
        RecordingDialogSeam caixas;
        QVERIFY(ConverteXlsaXml(conexao).preencher(
            m_entrada.filePath(QStringLiteral("Tribunal/RECEITA/compartilhadas.xlsx")), 0));
        const QString tabdef = instalacao.root + QStringLiteral("BRUX_8/TABDEF/");
        QDir().mkpath(tabdef);
        // The converter writes to the temporary folder, so the table is copied to the TABDEF
        // folder of the test installation before start-up runs. QFile::copy does not overwrite, so
        // the check also fails if a table of that name is already there.
        QVERIFY(QFile::copy(saida(QStringLiteral("JUVYK_RECEITAS_2020.XML")),
                            tabdef + QStringLiteral("JUVYK_RECEITAS_2020.XML")));
        QVERIFY(Inicializacao().executa({QStringLiteral("juvyk8_2020"), QStringLiteral("x")}).concluida);
        QVERIFY(!terminacaoSolicitada());
        limpaSolicitacaoTerminacao();
    }
};

QTEST_MAIN(TestConverteXlsaXml)
#include "tst_ConverteXlsaXml.moc"
