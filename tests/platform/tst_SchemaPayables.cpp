#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// The procedures of the amount still payable per commitment (CALCULA_APAGAR) and of the bank
// reconciliation (CONCILIA) at a date, called as the annexes call them, with the date as text; and
// the two per-commitment procedures and the per-record expense of a period (DESPESA_NIVEL) answering,
// row for row on the demo, what the same sums answer when each commitment's or record's movements
// are looked up by its key (the way they read before they walked the movement tables in key order).
class TestSchemaPayables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void calculaApagar_data();
    void calculaApagar();
    void concilia_data();
    void concilia();
    void comoAReferencia_data();
    void comoAReferencia();
    void despesaNivelComoAReferencia_data();
    void despesaNivelComoAReferencia();

private:
    // Every row of a statement, one text line per row, the values apart by blanks.
    static QStringList linhas(FbDatabase& db, const QString& sql, const QVariantList& valores = {});
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestDatabase> m_demo;
};

namespace {

const char* const kFixture[] = {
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

// The reference: each procedure's sums looked up per commitment (per record for DESPESA_NIVEL), the
// date tested beside the key. The rows must not depend on the way the movements are found.
const char* const kReferencias[] = {
    "CREATE PROCEDURE REFERENCIA_APAGAR (DATA DATE) RETURNS (FICHA INTEGER, PKEMP INTEGER, APAGAR NUMERIC(18,2), "
    "PROCESSADO NUMERIC(18,2), NPROCESSADO NUMERIC(18,2)) AS "
    "DECLARE VARIABLE EMPENHADO NUMERIC(18,2); DECLARE VARIABLE LIQUIDADO NUMERIC(18,2); "
    "DECLARE VARIABLE PAGO NUMERIC(18,2); "
    "BEGIN FOR SELECT E.FICHA, E.PKEMP, E.VADEM FROM DESPES E WHERE E.VADEM > 0 AND E.DATAE <= :DATA "
    "INTO :FICHA, :PKEMP, :EMPENHADO DO BEGIN "
    "EMPENHADO = EMPENHADO + (SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A "
    "WHERE A.PKEMPA = :PKEMP AND A.VADEM < 0 AND A.DATAE <= :DATA); "
    "SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = :PKEMP AND L.DATAE <= :DATA INTO :LIQUIDADO; "
    "SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = :PKEMP AND R.DTLAN <= :DATA "
    "INTO :PAGO; "
    "APAGAR = EMPENHADO - PAGO; PROCESSADO = LIQUIDADO - PAGO; NPROCESSADO = EMPENHADO - LIQUIDADO; "
    "IF (APAGAR <> 0) THEN SUSPEND; END END",
    "CREATE PROCEDURE REFERENCIA_SITUACAO (DATA DATE) RETURNS (NEMPG INTEGER, PKEMP INTEGER, CODIF INTEGER, "
    "VADEM NUMERIC(18,2), VADEMANULA NUMERIC(18,2), VALIQ NUMERIC(18,2), VALIQANULA NUMERIC(18,2), "
    "VAPAG NUMERIC(18,2), VAPAGANULA NUMERIC(18,2)) AS "
    "BEGIN FOR SELECT E.NEMPG, E.PKEMP, E.CODIF, E.VADEM FROM DESPES E WHERE E.VADEM > 0 AND E.DATAE <= :DATA "
    "INTO :NEMPG, :PKEMP, :CODIF, :VADEM DO BEGIN "
    "SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A WHERE A.PKEMPA = :PKEMP AND A.VADEM < 0 AND A.DATAE <= :DATA "
    "INTO :VADEMANULA; "
    "SELECT COALESCE(SUM(CASE WHEN L.VADEM > 0 THEN L.VADEM ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN L.VADEM < 0 THEN L.VADEM ELSE 0 END), 0) "
    "FROM VIEWLIQ L WHERE L.PKEMP = :PKEMP AND L.DATAE <= :DATA INTO :VALIQ, :VALIQANULA; "
    "SELECT COALESCE(SUM(CASE WHEN R.VALOR > 0 THEN R.VALOR ELSE 0 END), 0), "
    "COALESCE(SUM(CASE WHEN R.VALOR < 0 THEN R.VALOR ELSE 0 END), 0) "
    "FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = :PKEMP AND R.DTLAN <= :DATA INTO :VAPAG, :VAPAGANULA; "
    "SUSPEND; END END",
    "CREATE PROCEDURE REFERENCIA_DESPESA_NIVEL (DT_INI DATE, DT_FIM DATE) RETURNS (FICHA INTEGER, "
    "DOTAC NUMERIC(18,2), ALTDO NUMERIC(18,2), EMPMES NUMERIC(18,2), EMPATUAL NUMERIC(18,2), LIQMES NUMERIC(18,2), "
    "LIQATUAL NUMERIC(18,2), PAGOATUAL NUMERIC(18,2), CATEC VARCHAR(20)) AS "
    "BEGIN FOR SELECT FICHA, DOTAC, CATEC FROM DESDIS INTO :FICHA, :DOTAC, :CATEC DO BEGIN "
    "SELECT COALESCE(SUM(VALOR), 0) FROM DESALD WHERE FICHA = :FICHA AND DTLAN <= :DT_FIM INTO :ALTDO; "
    "SELECT COALESCE(SUM(IIF(DATAE >= :DT_INI, VADEM, 0)), 0), COALESCE(SUM(VADEM), 0) FROM DESPES "
    "WHERE FICHA = :FICHA AND DATAE <= :DT_FIM INTO :EMPMES, :EMPATUAL; "
    "SELECT COALESCE(SUM(IIF(L.DATAE >= :DT_INI, L.VADEM, 0)), 0), COALESCE(SUM(L.VADEM), 0) "
    "FROM DESPES E JOIN VIEWLIQ L ON L.PKEMP = E.PKEMP WHERE E.FICHA = :FICHA AND L.DATAE <= :DT_FIM "
    "INTO :LIQMES, :LIQATUAL; "
    "SELECT COALESCE(SUM(R.VALOR), 0) FROM DESPES E JOIN RATEIO_PAGAMENTO R ON R.PKEMP = E.PKEMP "
    "WHERE E.FICHA = :FICHA AND R.DTLAN <= :DT_FIM INTO :PAGOATUAL; "
    "SUSPEND; END END",
};

// Movements on both sides of the dates asked for, added to the demo's on two of its records (%1, %2):
// commitment 9000001 annulled in part twice, its liquidation partly annulled, a payment reversed and
// another paid later; 9000002 carried from 2019 and paid in full in February; 9000003 committed,
// liquidated and half paid on the last day of the year; 9000004 after every date asked for.
const char* const kBordas[] = {
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (9000001, %1, '2020-03-10', 1000.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (9000011, %1, '2020-06-20', -100.00, 9000001)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (9000012, %1, '2020-09-10', -50.00, 9000001)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9000001, 1, '2020-04-15', 400.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9000001, 2, '2020-07-01', -100.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9000001, 3, '2020-10-01', 300.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (9000001, 1, '2020-04-20', 200.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (9000001, 1, '2020-07-05', -50.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (9000001, 3, '2020-10-15', 250.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (9000002, %1, '2019-11-05', 500.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9000002, 1, '2019-12-01', 500.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (9000002, 1, '2020-02-10', 500.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (9000003, %1, '2020-12-31', 80.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9000003, 1, '2020-12-31', 80.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (9000003, 1, '2020-12-31', 40.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (9000004, %1, '2021-01-05', 70.00)",
    // Keys at both ends of the walks: -7, below every demo key, annulled, liquidated and paid in part.
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (-7, %2, '2020-05-05', 60.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (9000021, %2, '2020-05-06', -10.00, -7)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (-7, 1, '2020-05-07', 20.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (-7, 1, '2020-05-08', 15.00)",
    // Negative commitments that annul nothing listed: a key no commitment has, none, 9000004 (dated
    // after every date asked for, here liquidated before its own date), and one of 9000001 booked on
    // another record.
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (9000022, %1, '2020-05-06', -5.00, 8999999)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (9000023, %2, '2020-05-06', -3.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (9000024, %1, '2020-12-31', -1.00, 9000004)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9000004, 1, '2020-12-30', 70.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (9000025, %2, '2020-11-20', -20.00, 9000001)",
};

} // namespace

void TestSchemaPayables::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    TableSeed(*m_db).part("townHall");
    for (const char* sql : kFixture)
        m_db->exec(QString::fromUtf8(sql));

    m_demo = std::make_unique<TestDatabase>();
    m_demo->seedDemo(2020, {3, 0.1});
    const QString ficha = m_demo->scalar(QStringLiteral("SELECT MIN(FICHA) FROM DESDIS WHERE EXTRA = 'N'")).toString();
    const QString outra = m_demo->scalar(QStringLiteral("SELECT MAX(FICHA) FROM DESDIS WHERE EXTRA = 'N'")).toString();
    for (const char* sql : kBordas)
        m_demo->exec(QString::fromUtf8(sql).replace(QStringLiteral("%1"), ficha).replace(QStringLiteral("%2"), outra));
    for (const char* sql : kReferencias)
        m_demo->exec(QString::fromUtf8(sql));
}

QStringList TestSchemaPayables::linhas(FbDatabase& db, const QString& sql, const QVariantList& valores)
{
    TransactionGuard tr(db);
    FbStatement st(tr, sql);
    st.execute(valores);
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
    QCOMPARE(linhas(m_db->db(), "SELECT FICHA, PKEMP, APAGAR, PROCESSADO, NPROCESSADO FROM CALCULA_APAGAR('" + data +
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
    QCOMPARE(
        linhas(m_db->db(), "SELECT CONTA, GRUPO, CREDI, DEBIT FROM CONCILIA('" + data + "') ORDER BY CONTA, GRUPO"),
        esperado);
}

void TestSchemaPayables::comoAReferencia_data()
{
    QTest::addColumn<QDate>("data");
    // Before any movement, the close of the year before, the day of the first annulment, a date
    // between the reversal and the later payment, and the close of the year (movements on the day).
    QTest::newRow("antes de tudo") << QDate(2000, 1, 1);
    QTest::newRow("31 de dezembro anterior") << QDate(2019, 12, 31);
    QTest::newRow("dia da anulação") << QDate(2020, 6, 20);
    QTest::newRow("entre estorno e pagamento") << QDate(2020, 7, 10);
    QTest::newRow("31 de dezembro") << QDate(2020, 12, 31);
}

void TestSchemaPayables::comoAReferencia()
{
    QFETCH(QDate, data);
    const auto linhasEm = [&](const QString& procedimento) {
        QStringList r = linhas(m_demo->db(), QStringLiteral("SELECT * FROM %1(?)").arg(procedimento), {data});
        r.sort();
        return r;
    };
    const QStringList aPagar = linhasEm(QStringLiteral("CALCULA_APAGAR"));
    QCOMPARE(aPagar, linhasEm(QStringLiteral("REFERENCIA_APAGAR")));
    const QStringList situacao = linhasEm(QStringLiteral("CALCULA_SITUACAO_COM_ANULACAO"));
    QCOMPARE(situacao, linhasEm(QStringLiteral("REFERENCIA_SITUACAO")));
    if (data.year() == 2000)
        QVERIFY(situacao.isEmpty());
    else
        QVERIFY(!aPagar.isEmpty() && situacao.size() >= aPagar.size());
    // Commitment 9000001 between the reversal and the later payment: 900 committed, 300 liquidated,
    // 150 paid; its situation keeps annulments and reversals apart.
    if (data == QDate(2020, 7, 10)) {
        const QString compromisso = QStringLiteral(" 9000001 ");
        QVERIFY(aPagar.filter(compromisso).value(0).endsWith(QStringLiteral(" 9000001 750.00 150.00 600.00")));
        QVERIFY(situacao.filter(compromisso)
                    .value(0)
                    .endsWith(QStringLiteral(" 1000.00 -100.00 400.00 -100.00 200.00 -50.00")));
    }
}

void TestSchemaPayables::despesaNivelComoAReferencia_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::newRow("antes de tudo") << QDate(2000, 1, 1) << QDate(2000, 2, 29);
    QTest::newRow("dezembro anterior") << QDate(2019, 12, 1) << QDate(2019, 12, 31);
    QTest::newRow("1º bimestre") << QDate(2020, 1, 1) << QDate(2020, 2, 29);
    QTest::newRow("3º bimestre") << QDate(2020, 5, 1) << QDate(2020, 6, 30);
    QTest::newRow("6º bimestre") << QDate(2020, 11, 1) << QDate(2020, 12, 31);
}

// Every record once, its sums as the per-record lookups give them; the rows come in record order.
void TestSchemaPayables::despesaNivelComoAReferencia()
{
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    const QStringList nivel = linhas(m_demo->db(), QStringLiteral("SELECT * FROM DESPESA_NIVEL(?, ?)"), {inicio, fim});
    const QStringList referencia = linhas(
        m_demo->db(), QStringLiteral("SELECT * FROM REFERENCIA_DESPESA_NIVEL(?, ?) ORDER BY FICHA"), {inicio, fim});
    QCOMPARE(nivel, referencia);
    QCOMPARE(nivel.size(), m_demo->scalar(QStringLiteral("SELECT COUNT(*) FROM DESDIS")).toInt());
    const int liquidadas =
        m_demo->scalar(QStringLiteral("SELECT COUNT(*) FROM DESPESA_NIVEL(?, ?) WHERE LIQMES <> 0"), {inicio, fim})
            .toInt();
    if (inicio.year() == 2000)
        QCOMPARE(liquidadas, 0);
    else
        QVERIFY(liquidadas > 0);
}

QTEST_MAIN(TestSchemaPayables)
#include "tst_SchemaPayables.moc"
