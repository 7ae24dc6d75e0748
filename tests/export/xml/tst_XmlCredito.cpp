/*
 * Runs XmlCredito against a fixture database and compares what it writes, returns and signals with
 * expected values. The database and its connection are built once and shared by the cases, while
 * each row gets its own output folder and generator. One test covers months with and without
 * decrees for three credit types; the other checks that a bad month raises ErroXml before the
 * output folder is touched. Qt Test pairs each test slot with the _data slot of the same name and
 * runs it once per row.
 */
#include "export/xml/ErroXml.h"
#include "export/xml/XmlCredito.h"
#include "platform/SqlConnection.h"
#include "support/GoldenFile.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QTest>

namespace {

// A file that cannot be opened reads as empty bytes, so a missing document shows up as a mismatch
// with the golden file.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestXmlCredito : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void documento_data();
    void documento();
    void mesSemNumeroNaoTocaArquivos_data();
    void mesSemNumeroNaoTocaArquivos();

private:
    // The connection is built on the handle owned by m_base, so m_base is declared first and
    // destroyed last.
    std::unique_ptr<TestDatabase> m_base;
    std::unique_ptr<SqlConnection> m_conexao;
};

// The decrees only read: one database for every case.
void TestXmlCredito::initTestCase()
{
    m_base = std::make_unique<TestDatabase>();
    m_base->loadFixture(QStringLiteral("export/xml/fixtures/creditos.sql"));
    m_conexao = std::make_unique<SqlConnection>(m_base->db());
}

void TestXmlCredito::cleanupTestCase()
{
    // Release the connection before the database it uses.
    m_conexao.reset();
    m_base.reset();
}

void TestXmlCredito::documento_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QStringList>("erros");
    // Expected progress total, which is also the expected number of increments.
    QTest::addColumn<int>("itens");

    QTest::newRow("suplementar") << int(XmlCredito::Suplementar) << "03"
                                 << "creditos_suplementar.XML"
                                 << "export/xml/golden/creditos/creditos_suplementar.XML" << QStringList() << 2;
    QTest::newRow("especial") << int(XmlCredito::Especial) << "03"
                              << "creditos_especiais.XML"
                              << "export/xml/golden/creditos/creditos_especiais.XML" << QStringList() << 2;
    QTest::newRow("extraordinario") << int(XmlCredito::Extraordinario) << "03"
                                    << "creditos_extraordinarios.XML"
                                    << "export/xml/golden/creditos/creditos_extraordinarios.XML" << QStringList() << 1;
    // A month without decrees still yields a document and its file name, plus exactly one onErro
    // signal. The expected text is the seven signal arguments joined by bars: here the second is
    // empty, the third starts with a space, and the last two are 0 and 1.
    QTest::newRow("suplementar sem decretos")
        << int(XmlCredito::Suplementar) << "06"
        << "creditos_suplementar.XML"
        << "export/xml/golden/creditos/creditos_suplementar_vazio.XML"
        << QStringList{"creditos_suplementar_XML||"
                       " NÃO EXISTEM DADOS DE CRÉDITO SUPLEMENTAR PARA SEREM GERADOS.|CRÉDITOS SUPLEMENTARES|"
                       "CRÉDITOS SUPLEMENTARES|0|1"}
        << 0;
    QTest::newRow("especial sem decretos")
        << int(XmlCredito::Especial) << "12"
        << "creditos_especiais.XML"
        << "export/xml/golden/creditos/creditos_especiais_vazio.XML"
        << QStringList{"creditos_especiais_XML|| NÃO EXISTEM DADOS DE CRÉDITO ESPECIAL PARA SEREM GERADOS.|"
                       "CRÉDITOS ESPECIAIS|CRÉDITOS ESPECIAIS|0|1"}
        << 0;
    QTest::newRow("extraordinario sem decretos")
        << int(XmlCredito::Extraordinario) << "04"
        << "creditos_extraordinarios.XML"
        << "export/xml/golden/creditos/creditos_extraordinarios_vazio.XML"
        << QStringList{"creditos_extraordinarios_XML|| NÃO EXISTEM DADOS DE CRÉDITO EXTRAORDINARIO PARA SEREM "
                       "GERADOS.|CRÉDITOS EXTRAORDINARIOS|CRÉDITOS EXTRAORDINARIOS|0|1"}
        << 0;
}

void TestXmlCredito::documento()
{
    QFETCH(int, tipo);
    QFETCH(QString, mes);
    QFETCH(QString, arquivo);
    QFETCH(QString, golden);
    QFETCH(QStringList, erros);
    QFETCH(int, itens);

    TestFolder saida;
    XmlCredito gerador(nullptr, *m_conexao, XmlCredito::Tipo(tipo));
    gerador.setExercicio(QStringLiteral("2020"));
    gerador.setLocal(saida.path());
    gerador.setMes(mes);
    // A fixed date keeps the result independent of the day the test runs.
    gerador.hoje = [] { return QDate(2020, 4, 6); };
    QStringList problemas, passos;
    // Sender and receiver share a thread, so these lambdas run inside geraCreditoXml and both
    // lists are complete when it returns.
    connect(
        &gerador, &GeradorXml::onErro, this,
        [&](const QString& arquiv, const QString& reg, const QString& campo, const QString& nomearq,
            const QString& tabela, int seq, int erro) {
            problemas << QStringList{arquiv, reg, campo, nomearq, tabela, QString::number(seq), QString::number(erro)}
                             .join(QLatin1Char('|'));
        });
    connect(&gerador, &GeradorXml::onBar1, this,
            [&](bool inc, int total) { passos << (inc ? QStringLiteral("+") : QString::number(total)); });

    QCOMPARE(gerador.geraCreditoXml(), arquivo);
    QVERIFY(GoldenFile::matches(le(saida.filePath(arquivo)), golden));
    QCOMPARE(problemas, erros);
    // Progress starts with a total of 0, then the real total, then one increment per item: itens =
    // 2 gives 0, 2, +, +, and itens = 0 gives just 0, 0.
    QStringList esperados{"0", QString::number(itens)};
    for (int i = 0; i < itens; ++i)
        esperados << QStringLiteral("+");
    QCOMPARE(passos, esperados);
}

void TestXmlCredito::mesSemNumeroNaoTocaArquivos_data()
{
    QTest::addColumn<QString>("mes");
    QTest::newRow("empty") << "";
    QTest::newRow("thirteen") << "13";
    // Begins with a valid month, so checking only the first two characters would accept it.
    QTest::newRow("quote") << "03') OR ('1'='1";
}

void TestXmlCredito::mesSemNumeroNaoTocaArquivos()
{
    QFETCH(QString, mes);
    TestFolder saida;
    // A log left in the folder beforehand must still be there after the refused run.
    QFile log(saida.filePath(QStringLiteral("log_erro_CRÉDITOS ESPECIAIS.dat")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    XmlCredito gerador(nullptr, *m_conexao, XmlCredito::Especial);
    gerador.setExercicio(QStringLiteral("2020"));
    gerador.setLocal(saida.path());
    gerador.setMes(mes);
    QVERIFY_THROWS_EXCEPTION(ErroXml, gerador.geraCreditoXml());
    QVERIFY(log.exists());
    QVERIFY(!QFile::exists(saida.filePath(QStringLiteral("creditos_especiais.XML"))));
}

// Runs without a GUI application; the moc include below is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_GUILESS_MAIN(TestXmlCredito)
#include "tst_XmlCredito.moc"
