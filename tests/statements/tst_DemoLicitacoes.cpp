#include "Licitacoes.h"

#include "platform/WorkbookReader.h"
#include "schema/DemoDatabase.h"
#include "statements/Ata.h"
#include "statements/Contrato.h"
#include "statements/ConverteXlsaXml.h"
#include "statements/LicitacaoEnvioMes.h"
#include "statements/ProcessoLic.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The bids, minute and contracts of the demo municipality's 2020, through every workbook.
class TestDemoLicitacoes : public QObject
{
    Q_OBJECT

private:
    BaseLicitacoes m_bd;
    QTemporaryDir m_pasta;

private slots:
    void initTestCase()
    {
        m_bd.abre(false);
        m_bd.base->seedDemo(2020, {7, 0.1});
    }
    void cleanupTestCase() { m_bd.fecha(); }

    void geradorXlsListaEGera()
    {
        RecordingDialogSeam caixas;
        LicitacaoEnvioMes dm(*m_bd.conexao, m_pasta.path());
        dm.show();
        ClientDataSet& lista = dm.cdsLicitacaoXLS();
        QStringList modalidades;
        for (lista.first(); !lista.eof(); lista.next())
            modalidades << lista.field(QStringLiteral("MODALIDADE")).asString().trimmed();
        QCOMPARE(modalidades, (QStringList{QStringLiteral("DISPENSA"), QStringLiteral("MAT / SERV - CONCORRENCIA"),
                                           QStringLiteral("PREGÃO PRESENCIAL")}));
        lista.last();
        dm.m_caminho = m_pasta.path();
        dm.participantesLicitacao(lista.field(QStringLiteral("NUMLIC")).asInteger());
        QCOMPARE(caixas.messageTexts(), QStringList{QStringLiteral("Arquivo NUMLIC_1.XLS exportado com sucesso!")});
        WorkbookReader r;
        QVERIFY(r.open(m_pasta.filePath(QStringLiteral("NUMLIC_1.XLS"))));
        // Three items, each with its winner and the second place.
        QCOMPARE(r.text(QStringLiteral("A7")), QStringLiteral("3"));
        QCOMPARE(r.text(QStringLiteral("A8")), QString());
        QCOMPARE(r.text(QStringLiteral("G2")), QStringLiteral("01234567000195"));
        QCOMPARE(r.text(QStringLiteral("B4")), QStringLiteral("Corretivo líquido à base d água, frasco de 18 ml"));
        QCOMPARE(r.text(QStringLiteral("H2")), QStringLiteral("Pacote"));
        QCOMPARE(r.text(QStringLiteral("H4")), QStringLiteral("FRASCO"));
    }

    void quadrosEscrevemEImprimem_data()
    {
        QTest::addColumn<int>("quadro");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("11") << 11 << "ProcessosLicitatorios.xlsx";
        QTest::newRow("12") << 12 << "Contrato.xlsx";
        QTest::newRow("13") << 13 << "Atas.xlsx";
    }
    void quadrosEscrevemEImprimem()
    {
        QFETCH(int, quadro);
        QFETCH(QString, arquivo);
        RecordingDialogSeam caixas;
        RelatoriosVistos relatorio(nullptr, true);
        std::unique_ptr<PlanilhaLicitacao> m;
        if (quadro == 11)
            m = std::make_unique<ProcessoLic>(*m_bd.conexao);
        else if (quadro == 12)
            m = std::make_unique<Contrato>(*m_bd.conexao);
        else
            m = std::make_unique<Ata>(*m_bd.conexao);
        m->m_excel = true;
        m->m_pdf = true;
        m->m_local = m_pasta.path();
        m->imprimir(QDate(2020, 1, 1), QDate(2020, 12, 31));
        QVERIFY(m->cds().recordCount() > 0);
        QCOMPARE(relatorio.linhas, QList<int>{m->cds().recordCount()});
        // Every text sits in its box, and the table spans the page's width.
        QVERIFY2(relatorio.layout.faults.isEmpty(), qPrintable(relatorio.layout.faults.join(QLatin1Char('\n'))));
        double largura = 0;
        for (const ReportColumn& c : m->relatorio().sections.front().columns)
            largura += c.width;
        QVERIFY2(qAbs(largura - m->relatorio().printableWidthMm()) < 0.05, qPrintable(QString::number(largura)));
        WorkbookReader r;
        QVERIFY(r.open(m_pasta.filePath(arquivo)));
        QVERIFY(!r.text(QStringLiteral("A4")).isEmpty());
        QCOMPARE(r.text(QStringLiteral("A%1").arg(4 + m->cds().recordCount())), QString());
    }

    void conversorConverte()
    {
        QTemporaryDir saida;
        const QByteArray anterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(saida.path()));
        RecordingDialogSeam caixas;
        const bool gravou =
            ConverteXlsaXml(*m_bd.conexao)
                .preencher(TestDatabase::testsPath(QStringLiteral("statements/fixtures/RECEITA_2020.xls")),
                           ConverteXlsaXml::Receita);
        if (anterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", anterior);
        QVERIFY(gravou);
        QVERIFY(QFile::exists(saida.filePath(QStringLiteral("JUVYK_RECEITAS_2020.XML"))));
    }
};

QTEST_MAIN(TestDemoLicitacoes)
#include "tst_DemoLicitacoes.moc"
