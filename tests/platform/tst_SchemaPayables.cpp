#include "support/TestDatabase.h"

#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QTest>

// The procedures of the amount still payable per commitment (CALCULA_APAGAR) and of the bank
// reconciliation (CONCILIA) at a date, called as the annexes call them, with the date as text.
class TestSchemaPayables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void calculaApagar_data();
    void calculaApagar();
    void concilia_data();
    void concilia();

private:
    QStringList linhas(const QString& sql);
    std::unique_ptr<TestDatabase> m_db;
};

namespace {

const char* const kFixture[] = {
    "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA) VALUES (10, 1, 5000.00, 'N')",
    // Commitment 1: annulled in part on 1 April, liquidated twice, paid once.
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2020-03-01', 1000.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (2, 10, '2020-04-01', -100.00, 1)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2020-04-10', 300.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2020-05-10', 200.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, '2020-05-20', 250.00)",
    // Commitment 3 is paid in full; commitment 4 comes after every date asked for.
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 10, '2020-02-01', 50.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '2020-02-02', 50.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (3, 1, '2020-02-03', 50.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (4, 10, '2021-01-05', 70.00)",
    // Bank statement: a debit reconciled and never posted, a credit posted five days after it was
    // reconciled, and one reconciled in July.
    "INSERT INTO ORDCAIBANCO (CONTA, DEBIT, DTCONCILIA) VALUES (7, 80.00, '2020-06-10')",
    "INSERT INTO ORDCAIBANCO (CONTA, CREDI, DTCONCILIA, DTCONTABILIZADO) VALUES (7, 30.00, '2020-06-15', "
    "'2020-06-20')",
    "INSERT INTO ORDCAIBANCO (CONTA, CREDI, DTCONCILIA) VALUES (8, 45.00, '2020-07-01')",
};

} // namespace

void TestSchemaPayables::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    for (const char* sql : kFixture)
        m_db->exec(QString::fromUtf8(sql));
}

QStringList TestSchemaPayables::linhas(const QString& sql)
{
    FbTransaction tr(m_db->db());
    FbStatement st(tr, sql);
    st.execute();
    QStringList linhas;
    while (st.fetch()) {
        QStringList valores;
        for (int i = 0; i < st.columns().size(); ++i)
            valores << st.value(i).toString();
        linhas << valores.join(QLatin1Char(' '));
    }
    return linhas;
}

void TestSchemaPayables::calculaApagar_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("esperado"); // FICHA PKEMP APAGAR PROCESSADO NPROCESSADO
    QTest::newRow("before the annulment") << "15.03.2020" << QStringList{"10 1 1000.00 0.00 1000.00"};
    QTest::newRow("annulled, liquidated once") << "30.04.2020" << QStringList{"10 1 900.00 300.00 600.00"};
    QTest::newRow("year end") << "31.12.2020" << QStringList{"10 1 650.00 250.00 400.00"};
}

void TestSchemaPayables::calculaApagar()
{
    QFETCH(QString, data);
    QFETCH(QStringList, esperado);
    QCOMPARE(linhas("SELECT FICHA, PKEMP, APAGAR, PROCESSADO, NPROCESSADO FROM CALCULA_APAGAR('" + data +
                    "') ORDER BY PKEMP"),
             esperado);
}

void TestSchemaPayables::concilia_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("esperado"); // CONTA GRUPO CREDI DEBIT
    QTest::newRow("both unposted") << "18.06.2020" << QStringList{"7 2 0.00 80.00", "7 4 30.00 0.00"};
    QTest::newRow("credit posted") << "30.06.2020" << QStringList{"7 2 0.00 80.00"};
    QTest::newRow("nothing reconciled yet") << "01.06.2020" << QStringList{};
}

void TestSchemaPayables::concilia()
{
    QFETCH(QString, data);
    QFETCH(QStringList, esperado);
    QCOMPARE(linhas("SELECT CONTA, GRUPO, CREDI, DEBIT FROM CONCILIA('" + data + "') ORDER BY CONTA, GRUPO"), esperado);
}

QTEST_MAIN(TestSchemaPayables)
#include "tst_SchemaPayables.moc"
