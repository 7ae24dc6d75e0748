#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// The procedures that sum a period's budget execution per record, DESPESA_NIVEL and RECEITA_NIVEL:
// hand-computed sums over movements on both edges of the period, annulments, records without
// movements, and every form in which callers hand them the period.
class TestSchemaExecution : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void despesaNivel_data();
    void despesaNivel();
    void receitaNivel_data();
    void receitaNivel();
    void everyRecordOnce();
    void receitaNivelClass();

private:
    std::unique_ptr<TestDatabase> m_db;
};

namespace {

// March and April 2020 (the second bimester); the day before, the edges and the day after.
const char* const kFixture[] = {
    // Expense: record 10 moves on every edge, 11 has nothing, 12 only carried movements.
    "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA) VALUES (10, 1, 1000.00, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA) VALUES (11, 1, 250.50, 'N')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA) VALUES (12, 1, 0, 'S')",
    "INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (10, '2020-01-15', 100.00)",
    "INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (10, '2020-04-30', -30.00)",
    "INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (10, '2020-05-01', 5000.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2020-02-29', 200.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 10, '2020-03-01', 300.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (3, 10, '2020-04-30', -50.00, 2)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (4, 10, '2020-05-01', 7000.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (5, 12, '2019-06-10', 80.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2020-02-29', 200.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, '2020-03-01', 120.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, NUMSUBA) VALUES (2, 2, '2020-04-30', -20.00, 1)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 3, '2020-05-01', 130.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (5, 1, '2020-03-10', 80.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, '2020-03-02', 200.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 1, '2020-04-30', 100.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 3, '2020-05-01', 130.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (5, 1, '2020-01-20', 80.00)",
    // Revenue: record 20 moves on every edge, 21 has nothing, 22 is a deduction booked negative.
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (20, 1, '1118.01.1.1.00.00', 5000.00, 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (21, 1, '1121.01.0.1.00.00', 10.00, 'N')",
    "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (22, 1, '9517.18.01.2.1.00', -900.00, 'N')",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (20, '2020-03-01', 400.00)",
    "INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (20, '2020-05-01', 9999.00)",
    "INSERT INTO RECALP (FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (22, 20, '2020-04-30', -80.00)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (20, '2020-02-29', 1000.00)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (20, '2020-03-01', 700.25)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (20, '2020-04-30', -0.25)",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (20, '2020-05-01', 123.00)",
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (22, 20, '2020-03-01', -140.05)",
    "INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (22, 20, '2020-01-31', -200.00)",
};

// The amounts of one record from a call of a period procedure, as "1234.56" texts; a call with
// placeholders gets March and April 2020 bound as dates.
QStringList amounts(TestDatabase& db, const QString& columns, const QString& call, int ficha)
{
    TransactionGuard tr(db.db());
    FbStatement st(tr, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + call +
                           QStringLiteral(" WHERE FICHA = ?"));
    if (st.paramCount() == 3)
        st.execute({QDate(2020, 3, 1), QDate(2020, 4, 30), ficha});
    else
        st.execute({ficha});
    QStringList values;
    if (!st.fetch())
        return values;
    for (int c = 0; c < st.columns().size(); ++c)
        values << st.value(c).value<Decimal>().toString();
    if (st.fetch())
        values << QStringLiteral("a second row");
    return values;
}

} // namespace

void TestSchemaExecution::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    TableSeed(*m_db).part("townHall");
    for (const char* sql : kFixture)
        m_db->exec(QString::fromUtf8(sql));
}

// The period's text forms the callers write (the court files, annex 8, the budget law) and a
// bound date give the same sums.
void TestSchemaExecution::despesaNivel_data()
{
    QTest::addColumn<QString>("chamada");
    QTest::addColumn<int>("ficha");
    QTest::addColumn<QStringList>("esperado"); // DOTAC ALTDO EMPMES EMPATUAL LIQMES LIQATUAL PAGOATUAL

    const QStringList moves = QStringList{"1000.00", "70.00", "250.00", "450.00", "100.00", "300.00", "300.00"};
    const QStringList idle = QStringList{"250.50", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
    const QStringList carried = QStringList{"0.00", "0.00", "0.00", "80.00", "80.00", "80.00", "80.00"};
    const QString dots = QStringLiteral("DESPESA_NIVEL('01.03.2020','30.04.2020')");
    QTest::newRow("edges dd.mm.yyyy") << dots << 10 << moves;
    QTest::newRow("edges MM/DD/YYYY") << QStringLiteral("DESPESA_NIVEL('03/01/2020','04/30/2020')") << 10 << moves;
    QTest::newRow("trailing blank") << QStringLiteral("DESPESA_NIVEL('01.03.2020 ','30.04.2020 ')") << 10 << moves;
    QTest::newRow("bound dates") << QStringLiteral("DESPESA_NIVEL(?, ?)") << 10 << moves;
    QTest::newRow("no movement") << dots << 11 << idle;
    QTest::newRow("carried commitment") << dots << 12 << carried;
}

void TestSchemaExecution::despesaNivel()
{
    QFETCH(QString, chamada);
    QFETCH(int, ficha);
    QFETCH(QStringList, esperado);
    QCOMPARE(
        amounts(*m_db, QStringLiteral("DOTAC, ALTDO, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOATUAL"), chamada, ficha),
        esperado);
}

void TestSchemaExecution::receitaNivel_data()
{
    QTest::addColumn<QString>("chamada");
    QTest::addColumn<int>("ficha");
    QTest::addColumn<QStringList>("esperado"); // ORCADA_INICIAL ORCADA_ATUAL MES ATUAL

    const QString dots = QStringLiteral("RECEITA_NIVEL('01.03.2020','30.04.2020')");
    const QStringList moves = QStringList{"5000.00", "5400.00", "700.00", "1700.00"};
    QTest::newRow("edges dd.mm.yyyy") << dots << 20 << moves;
    QTest::newRow("edges MM/DD/YYYY") << QStringLiteral("RECEITA_NIVEL('03/01/2020','04/30/2020')") << 20 << moves;
    QTest::newRow("trailing blank") << QStringLiteral("RECEITA_NIVEL('01.03.2020 ','30.04.2020 ')") << 20 << moves;
    QTest::newRow("bound dates") << QStringLiteral("RECEITA_NIVEL(?, ?)") << 20 << moves;
    QTest::newRow("no movement") << dots << 21 << QStringList{"10.00", "10.00", "0.00", "0.00"};
    QTest::newRow("deduction") << dots << 22 << QStringList{"-900.00", "-980.00", "-140.05", "-340.05"};
}

void TestSchemaExecution::receitaNivel()
{
    QFETCH(QString, chamada);
    QFETCH(int, ficha);
    QFETCH(QStringList, esperado);
    QCOMPARE(amounts(*m_db, QStringLiteral("ORCADA_INICIAL, ORCADA_ATUAL, MES, ATUAL"), chamada, ficha), esperado);
}

// Each procedure gives every record exactly once, movements or not.
void TestSchemaExecution::everyRecordOnce()
{
    QCOMPARE(m_db->scalar("SELECT LIST(FICHA) FROM (SELECT FICHA FROM DESPESA_NIVEL('01.01.2020', '31.12.2020') "
                          "ORDER BY FICHA)")
                 .toString(),
             QStringLiteral("10,11,12"));
    QCOMPARE(m_db->scalar("SELECT LIST(FICHA) FROM (SELECT FICHA FROM RECEITA_NIVEL('01.01.2020', '31.12.2020') "
                          "ORDER BY FICHA)")
                 .toString(),
             QStringLiteral("20,21,22"));
}

// N2 and NOME2: the level-2 class of RECTAB that begins with the record's first two digits, the
// first in code order when several do; none when RECTAB has no such class, nor for an
// extra-budget record (added here, after the tests that count the records).
void TestSchemaExecution::receitaNivelClass()
{
    for (const char* sql : {"INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('1118.00.0.0.00.00', 'Municipais', 4)",
                            "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('1199.00.0.0.00.00', 'Outra', 2)",
                            "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('1100.00.0.0.00.00', 'Impostos', 2)",
                            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA) VALUES (23, 1, "
                            "'1188.01.0.1.00.00', 5.00, 'S')"})
        m_db->exec(QString::fromLatin1(sql));
    QCOMPARE(m_db->scalar("SELECT LIST(FICHA || ':' || COALESCE(N2 || ' ' || NOME2, '-'), ', ') FROM (SELECT * FROM "
                          "RECEITA_NIVEL('01.01.2020', '31.12.2020') ORDER BY FICHA)")
                 .toString(),
             QStringLiteral("20:1100.00.0.0.00.00 Impostos, 21:1100.00.0.0.00.00 Impostos, 22:-, 23:-"));
}

QTEST_GUILESS_MAIN(TestSchemaExecution)
#include "tst_SchemaExecution.moc"
