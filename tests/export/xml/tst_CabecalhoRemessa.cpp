#include "app/ConvertError.h"
#include "export/xml/CabecalhoRemessa.h"
#include "export/xml/ErroXml.h"
#include "export/xml/VuzXmlSaxBuilder.h"
#include "platform/SqlConnection.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <memory>

class TestCabecalhoRemessa : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void valoresPorTipo();
    void cpfGestor_data();
    void cpfGestor();
    void entidadeSemCodigo_data();
    void entidadeSemCodigo();
    void contasAnuaisPeloEscritor();

private:
    std::unique_ptr<TestDatabase> m_base;
    std::unique_ptr<SqlConnection> m_conexao;
    const QDate m_hoje{2021, 3, 5};
};

void TestCabecalhoRemessa::initTestCase()
{
    m_base = std::make_unique<TestDatabase>();
    m_conexao = std::make_unique<SqlConnection>(m_base->db());
}

// The client's entity 1 with both numbers typed the way the registration screen keeps them;
// entity 2 is another entity of the database.
void TestCabecalhoRemessa::init()
{
    m_base->exec("DELETE FROM CADCLI");
    m_base->exec("DELETE FROM TABEMPRESA");
    TableSeed(*m_base)
        .client({{"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}})
        .entity(1, "Prefeitura Municipal de Ipuã",
                {{"CODJUVYK", "9901"}, {"CPF_AUTORID", "529.982.247-25"}, {"CPF_ADMIN1", "111.444.777-35"}})
        .entity(2, "Câmara Municipal",
                {{"CODJUVYK", "9902"}, {"CPF_AUTORID", "222.333.444-05"}, {"CPF_ADMIN1", "222.333.444-05"}});
}

void TestCabecalhoRemessa::valoresPorTipo()
{
    const CabecalhoRemessa loa = CabecalhoRemessa::le(*m_conexao, CabecalhoRemessa::Loa, " 2020", m_hoje);
    QCOMPARE(
        (QStringList{loa.codigoOrgao, loa.cpfGestor, loa.tipoRemessa, loa.ano, loa.dataCriacao, loa.sistemaGerador}),
        (QStringList{"9901", "52998224725", "3", "2020", "2021-03-05", "BRUX - Quorvane"}));

    const CabecalhoRemessa contas = CabecalhoRemessa::le(*m_conexao, CabecalhoRemessa::ContasAnuais, " 2020", m_hoje);
    QCOMPARE((QStringList{contas.codigoOrgao, contas.cpfGestor, contas.tipoRemessa, contas.ano, contas.dataCriacao,
                          contas.sistemaGerador}),
             (QStringList{"9901", "11144477735", "7", " 2020", "2021-03-05", "bRUX - Quorvane"}));

    QVERIFY_THROWS_EXCEPTION(ConvertError, CabecalhoRemessa::le(*m_conexao, CabecalhoRemessa::Ppa, "20x0", m_hoje));
}

void TestCabecalhoRemessa::cpfGestor_data()
{
    QTest::addColumn<QVariant>("autorid");
    QTest::addColumn<QVariant>("admin1");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("contasAnuais");
    QTest::newRow("personal numbers") << QVariant("529.982.247-25") << QVariant("111.444.777-35") << "52998224725"
                                      << "11144477735";
    QTest::newRow("company number") << QVariant("12.345.678/0001-95") << QVariant("12345678/0001") << "12345678000195"
                                    << "123456780001";
    QTest::newRow("blanks stay") << QVariant(" 529.982 247-25") << QVariant("111 444 777 35") << " 529982 24725"
                                 << "111 444 777 35";
    QTest::newRow("empty") << QVariant("") << QVariant("") << ""
                           << "";
    QTest::newRow("null") << QVariant() << QVariant() << ""
                          << "";
}

void TestCabecalhoRemessa::cpfGestor()
{
    QFETCH(QVariant, autorid);
    QFETCH(QVariant, admin1);
    QFETCH(QString, bound);
    QFETCH(QString, contasAnuais);
    m_base->exec("UPDATE TABEMPRESA SET CPF_AUTORID = ?, CPF_ADMIN1 = ? WHERE EMPRESA = 1", {autorid, admin1});
    QCOMPARE(CabecalhoRemessa::le(*m_conexao, CabecalhoRemessa::Ppa, "2020", m_hoje).cpfGestor, bound);
    QCOMPARE(CabecalhoRemessa::le(*m_conexao, CabecalhoRemessa::ContasAnuais, "2020", m_hoje).cpfGestor, contasAnuais);
}

void TestCabecalhoRemessa::entidadeSemCodigo_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("null court code") << "UPDATE TABEMPRESA SET CODJUVYK = NULL WHERE EMPRESA = 1"
                                     << "Código Jurisdicionado não cadastrado para a entidade 1 - Prefeitura Municipal "
                                        "de Ipuã: o documento não foi gerado.";
    QTest::newRow("zero court code") << "UPDATE TABEMPRESA SET CODJUVYK = '0' WHERE EMPRESA = 1"
                                     << "Código Jurisdicionado não cadastrado para a entidade 1 - Prefeitura Municipal "
                                        "de Ipuã: o documento não foi gerado.";
    QTest::newRow("no entity row") << "UPDATE CADCLI SET EMPRESA = 7"
                                   << "A entidade 7 não está cadastrada (TABEMPRESA): o documento não foi gerado.";
    QTest::newRow("no client row") << "DELETE FROM CADCLI"
                                   << "Nenhuma entidade definida para o cliente (CADCLI): o documento não foi gerado.";
}

void TestCabecalhoRemessa::entidadeSemCodigo()
{
    QFETCH(QString, sql);
    QFETCH(QString, mensagem);
    m_base->exec(sql);
    for (const auto tipo : {CabecalhoRemessa::Ldo, CabecalhoRemessa::ContasAnuais}) {
        try {
            CabecalhoRemessa::le(*m_conexao, tipo, "2020", m_hoje);
            QFAIL("no exception");
        } catch (const ErroXml& e) {
            QCOMPARE(e.texto().section(QLatin1Char('\r'), 0, 0), mensagem);
        }
    }
}

void TestCabecalhoRemessa::contasAnuaisPeloEscritor()
{
    m_base->exec("UPDATE TABEMPRESA SET CPF_ADMIN1 = '111.444.777/35' WHERE EMPRESA = 1");
    VuzXmlSaxBuilder xml(QStringLiteral("nao-gravado.xml"));
    xml.indent().beginTag("remessa");
    CabecalhoRemessa::le(*m_conexao, CabecalhoRemessa::ContasAnuais, "2020", m_hoje).escreve(xml);
    xml.endTag();
    QCOMPARE(xml.texto(), QStringLiteral("\r\n<remessa>"
                                         "\r\n\t<codigoOrgao>9901</codigoOrgao>"
                                         "\r\n\t<cpfGestor>11144477735</cpfGestor>"
                                         "\r\n\t<tipoRemessa>7</tipoRemessa>"
                                         "\r\n\t<ano>2020</ano>"
                                         "\r\n\t<dataCriacao>2021-03-05</dataCriacao>"
                                         "\r\n\t<sistemaGerador>bRUX - Quorvane</sistemaGerador>"
                                         "\r\n</remessa>"));
}

QTEST_GUILESS_MAIN(TestCabecalhoRemessa)
#include "tst_CabecalhoRemessa.moc"
