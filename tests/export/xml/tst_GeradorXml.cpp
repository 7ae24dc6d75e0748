/*
 * Runs a small GeradorXml subclass against a seeded database and an output folder, then checks the
 * file it writes, the signals it emits and what it leaves behind on failure. Qt Test calls init
 * before each test function and data row, so every case starts with a new database, connection,
 * folder and generator. A test shapes the document by assigning the secao callback before calling
 * geraPpa, which hands it to geraDocumento. The files are then read back from the folder and
 * compared.
 */
#include "DocumentoDeTeste.h"

#include "export/xml/ErroXml.h"
#include "export/xml/FormatoXml.h"
#include "export/xml/GeradorXml.h"
#include "export/xml/XmlRemessa.h"
#include "platform/SqlConnection.h"
#include "support/GoldenFile.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"
#include "support/TestFolder.h"

#include <QTest>

namespace {

// A section of the shape the document bindings give their types.
class XmlSecao : public ElementoXml
{
public:
    using ElementoXml::ElementoXml;
    // Const although it changes the document: the tests hold the section as a const local, and the
    // text still reaches the file.
    void setDescricao(const QString& v) const { setTexto(QStringLiteral("descricao"), v); }
    void setValor(const QString& v) const { setTexto(QStringLiteral("valor"), v); }
};

// The document's own root: the header and its section.
class XmlRemessaTeste : public XmlRemessa
{
public:
    using XmlRemessa::XmlRemessa;
    XmlSecao programas() const { return filho<XmlSecao>(QStringLiteral("programas")); }
};

// A planning document whose section the test supplies.
class GeradorTeste : public GeradorXml
{
public:
    using GeradorXml::GeradorXml;
    // Read at the moment geraPpa runs, so it must be assigned before that call. Left empty, it
    // gives a document with the header alone.
    std::function<void(const XmlRemessa&)> secao;
    QString gera() override { return geraPpa(); }
    QString geraPpa()
    {
        return geraDocumento(CabecalhoRemessa::Ppa, QStringLiteral("PPA.XML"), QStringLiteral("PPA"), secao);
    }
};

} // namespace

class TestGeradorXml : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void documentoSoComCabecalho();
    void secaoComValores();
    void ordemDosSinais();
    void entidadeInvalidaNaoTocaDocumentoAnterior_data();
    void entidadeInvalidaNaoTocaDocumentoAnterior();

private:
    std::unique_ptr<TestDatabase> m_base;
    std::unique_ptr<SqlConnection> m_conexao;
    std::unique_ptr<GeradorTeste> m_gerador;
    std::unique_ptr<TestFolder> m_saida;
};

// Exercise 2020 run on 5 March 2021 into a folder of its own, given without a final separator.
void TestGeradorXml::init()
{
    m_base = std::make_unique<TestDatabase>();
    TableSeed(*m_base)
        .client({{"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}})
        .entity(1, "Prefeitura Municipal de Ipuã",
                {{"CODJUVYK", "9901"}, {"CPF_AUTORID", "529.982.247-25"}, {"CPF_ADMIN1", "111.444.777-35"}});
    m_conexao = std::make_unique<SqlConnection>(m_base->db());
    // The new folder is created before the assignment releases the previous test's folder, which
    // cleanup leaves in place.
    m_saida = std::make_unique<TestFolder>();
    m_gerador = std::make_unique<GeradorTeste>(nullptr, *m_conexao);
    m_gerador->setExercicio(QStringLiteral("2020"));
    m_gerador->setLocal(m_saida->path());
    // Fixes the day the generator sees, so the comparison with the golden file does not depend on
    // when the test runs.
    m_gerador->hoje = [] { return QDate(2021, 3, 5); };
}

void TestGeradorXml::cleanup()
{
    // Users go before what they use: the generator was given the connection, and the connection
    // was built on the database.
    m_gerador.reset();
    m_conexao.reset();
    m_base.reset();
}

void TestGeradorXml::documentoSoComCabecalho()
{
    // An earlier document and log of a previous run.
    grava(m_saida->filePath("PPA.XML"), "antigo");
    grava(m_saida->filePath("log_erro_PPA.dat"), "antigo");
    QCOMPARE(m_gerador->geraPpa(), QStringLiteral("PPA.XML"));
    QVERIFY(
        GoldenFile::matches(le(m_saida->filePath("PPA.XML")), QStringLiteral("export/xml/golden/PPA_cabecalho.XML")));
    // A run that reports no errors must also remove the log left by an earlier one.
    QVERIFY(!QFile::exists(m_saida->filePath("log_erro_PPA.dat")));
}

void TestGeradorXml::secaoComValores()
{
    // Same folder, now with a final separator; the document must still land at the path read
    // below.
    m_gerador->setLocal(m_saida->path() + QLatin1Char('/'));
    m_gerador->secao = [](const XmlRemessa& remessa) {
        // The callback receives the base type, so its element is wrapped again to reach
        // programas().
        const XmlSecao secao = XmlRemessaTeste(remessa.elemento()).programas();
        secao.setDescricao(QStringLiteral("Lei 1,5 km & \"Ação\" <b>"));
        // Unscaled -123455 with two decimals is -1234.55, expected in the file with a point and no
        // thousands separator.
        secao.setValor(FormatoXml::dinheiro(Decimal(-123455, 2)));
    };
    m_gerador->geraPpa();
    // Splitting at the line feed keeps the carriage return on each line. The slice takes indexes 8
    // to 11: the opening tag, two values and the closing tag. Accented letters are expected as
    // single bytes, E7 for ç and E3 for ã; & and < are escaped, while quotes and > stay as they
    // are.
    const QList<QByteArray> linhas = le(m_saida->filePath("PPA.XML")).split('\n');
    QCOMPARE(linhas.mid(8, 4), (QList<QByteArray>{"  <programas>\r",
                                                  "    <descricao>Lei 1,5 km &amp; \"A\xE7\xE3o\" &lt;b></descricao>\r",
                                                  "    <valor>-1234.55</valor>\r", "  </programas>\r"}));
}

void TestGeradorXml::ordemDosSinais()
{
    QStringList sinais;
    // Sender and receiver live in the same thread, so each slot runs inside its emit and the list
    // keeps the true order.
    connect(m_gerador.get(), &GeradorXml::onAtualiza, this,
            [&](bool a) { sinais << QStringLiteral("atualiza %1").arg(a); });
    connect(m_gerador.get(), &GeradorXml::onBar1, this,
            [&](bool inc, int total) { sinais << QStringLiteral("bar1 %1 %2").arg(inc).arg(total); });
    // No bar2 entry is expected below, so a single emission makes the comparison fail.
    connect(m_gerador.get(), &GeradorXml::onBar2, this, [&](bool, int) { sinais << QStringLiteral("bar2"); });
    connect(
        m_gerador.get(), &GeradorXml::onErro, this,
        [&](const QString& arquiv, const QString& reg, const QString& campo, const QString& nomearq,
            const QString& tabela, int seq, int erro) {
            sinais
                << QStringList{"erro", arquiv, reg, campo, nomearq, tabela, QString::number(seq), QString::number(erro)}
                       .join(QLatin1Char('|'));
        });
    GeradorTeste* gerador = m_gerador.get();
    gerador->secao = [&, gerador](const XmlRemessa& raiz) {
        // Header already written when the section starts.
        sinais << QStringLiteral("secao %1").arg(raiz.codigoOrgao());
        emit gerador->onBar1(false, 2);
        emit gerador->onErro("PPA_XML", " PROGRAMA 1", " SEM AÇÕES", "PPA", "PPA/PROGRAMA/AÇÕES", 0, 1);
        emit gerador->onBar1(true, 0);
    };
    m_gerador->geraPpa();
    QCOMPARE(sinais, (QStringList{"atualiza 1", "bar1 0 0", "secao 9901", "bar1 0 2",
                                  "erro|PPA_XML| PROGRAMA 1| SEM AÇÕES|PPA|PPA/PROGRAMA/AÇÕES|0|1", "bar1 1 0"}));
    // An error reported through onErro does not stop the document from being written.
    QVERIFY(QFile::exists(m_saida->filePath("PPA.XML")));
}

void TestGeradorXml::entidadeInvalidaNaoTocaDocumentoAnterior_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("no entity row") << "DELETE FROM TABEMPRESA";
    QTest::newRow("null court code") << "UPDATE TABEMPRESA SET CODJUVYK = NULL";
}

void TestGeradorXml::entidadeInvalidaNaoTocaDocumentoAnterior()
{
    QFETCH(QString, sql);
    // Spoils the entity only for this row, since init seeds it again for the next.
    m_base->exec(sql);
    grava(m_saida->filePath("PPA.XML"), "antigo");
    bool secaoChamada = false;
    m_gerador->secao = [&](const XmlRemessa&) { secaoChamada = true; };
    QVERIFY_THROWS_EXCEPTION(ErroXml, m_gerador->geraPpa());
    QVERIFY(!secaoChamada);
    QCOMPARE(le(m_saida->filePath("PPA.XML")), QByteArray("antigo"));
    // The old document must be the only file listed, with no log or partial output beside it.
    QCOMPARE(QDir(m_saida->path()).entryList(QDir::Files), QStringList{"PPA.XML"});
}

QTEST_GUILESS_MAIN(TestGeradorXml)
#include "tst_GeradorXml.moc"
