/*
 * Seeds databases with DemoDatabase and checks by SQL that the data hangs together and that
 * revenue queries find amounts in it. The helpers build one long query from conditions on the
 * code, run it in a transaction and return cents by month, with the forecast under the empty key.
 * The tests cover the consistency of one exercise, single statement lines, a window that reaches
 * into the previous exercise and the repeatability of a seed. Each test, and each data row, works
 * on a fresh TestDatabase.
 */
#include "support/TestDatabase.h"

#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"

#include <QTest>

// The demo municipality seeded into a database built from the schema.
class TestDemoDatabase : public QObject
{
    Q_OBJECT

private slots:
    void seedsOneConsistentExercise();
    void netCurrentRevenueLinesHaveValues_data();
    void netCurrentRevenueLinesHaveValues();
    void previousExerciseFillsTheWindow();
    void theSeedDecidesTheData();
};

namespace {

// The first value is the seed of the data, fixed so that each run sees the same rows; the last
// test passes its own seeds in that place.
const DemoDatabase::Options kSmall{7, 0.1};

// A line of the net-current-revenue statement as the annex computes it: the line's own
// collections, the deductions booked against its records and its forecast, by month.
QString lineQuery(const QString& revenue, const QString& deduction, const QString& join, const QString& op,
                  const QString& month)
{
    // The conditions are written for the alias Y. Inside the forecast's subquery the revenue table
    // is called X and Y is the outer row, so the same conditions are renamed there. Callers must
    // therefore write "Y." in both the join and the revenue condition.
    QString joinX = join;
    joinX.replace(QLatin1String("Y."), QLatin1String("X."));
    QString revenueX = revenue;
    revenueX.replace(QLatin1String("Y."), QLatin1String("X."));
    // Limits the two monthly parts: "<=" with 12 takes the whole year, ">=" with 5 takes May
    // onwards. The forecast below always uses "<=", whatever the operator.
    const QString months =
        QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) ") + op + QStringLiteral(" '") + month + QStringLiteral("' ");
    // Three parts are united and then summed by month. The first gives collections and the second
    // deductions, where Y is the deducting record and X the one it reduces, found through
    // FICHADEDUZ; both fill VALOR. The third is the forecast, TOTOR plus its changes up to the
    // month, in VALOR_DOTACAO under an empty month. Padding with '00' and taking two characters
    // from the right turns month 3 into "03".
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS "
                          "MES, SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DOTACAO FROM RECEIT Z INNER JOIN RECDIS Y ON "
                          "Y.FICHA = Z.FICHA ") +
           join + QStringLiteral("WHERE Y.EXTRA = 'N' ") + revenue + QLatin1Char(' ') + months +
           QStringLiteral("GROUP BY 1 UNION ALL SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, "
                          "SUM(Z.VAREC) as VALOR, 0 AS VALOR_DOTACAO FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = "
                          "Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ") +
           join + QStringLiteral("WHERE Y.EXTRA = 'N' ") + deduction + months +
           QStringLiteral(" GROUP BY 1 UNION ALL SELECT '' AS MES, 0 AS VALOR, COALESCE(SUM(Y.TOTOR) + "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS X ON X.FICHA = Z.FICHA ") +
           joinX + QStringLiteral("WHERE X.EXTRA = 'N' ") + revenueX +
           QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) <= '") + month +
           QStringLiteral("' AND Y.FICHA = Z.FICHA), 0), 0) as VALOR_DOTACAO FROM RECDIS Y ") + join +
           QStringLiteral("WHERE Y.EXTRA = 'N' ") + revenue +
           QStringLiteral(" GROUP BY Y.FICHA) SELECT MES, SUM(VALOR) AS VALOR, SUM(VALOR_DOTACAO) AS VALOR_DOTACAO "
                          "FROM PREVISAO_RECEITA GROUP BY 1");
}

// Month ("01".."12", empty for the forecast) -> amount in cents.
QMap<QString, qint64> runLine(FbDatabase& db, const QString& sql)
{
    // The guard comes before the statement that uses it, so the statement is destroyed first. The
    // query only reads, so nothing is committed.
    TransactionGuard tr(db);
    FbStatement st(tr, sql);
    st.execute();
    QMap<QString, qint64> values;
    while (st.fetch()) {
        const QString month = st.value(0).toString();
        // The row without a month carries its amount in column 2, the others in column 1. At scale
        // 2 the scaled integer is the number of cents: 12.5 becomes 12.50 and then 1250.
        const Decimal amount = st.value(month.isEmpty() ? 2 : 1).value<Decimal>().rescaled(2);
        values[month] += amount.scaled();
    }
    return values;
}

// Limits the deducting records Y to codes starting with 9, apart from 999, 95 and 97; the last two
// form a line of their own in the test data. The condition passed in is about the reduced record
// and so must use the alias X.
QString deductionOf(const QString& deducted)
{
    return QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') AND "
                          "(Y.CODRE NOT LIKE '97%') AND ") +
           deducted + QLatin1Char(' ');
}

} // namespace

void TestDemoDatabase::seedsOneConsistentExercise()
{
    TestDatabase db;
    const DemoDatabase::Counts counts = DemoDatabase(db.db(), 2020, kSmall).seed();

    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CADCLI")).toInt(), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT CLNT1 || '|' || MEXER || '|' || EST FROM CADCLI")).toString(),
             QStringLiteral("Prefeitura Municipal de Exemplo|2020|SP"));

    // The counts it reports are the rows it wrote.
    QVERIFY(counts.revenueMovements > 100);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RECEIT")).toLongLong(), counts.revenueMovements);
    // Expense movements are the rows of three tables together. RDB$DATABASE always has exactly one
    // row, so selecting from it returns the sum once.
    QCOMPARE(db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM DESPES) + (SELECT COUNT(*) FROM VIEWLIQ) + "
                                      "(SELECT COUNT(*) FROM RATEIO_PAGAMENTO) FROM RDB$DATABASE"))
                 .toLongLong(),
             counts.expenseMovements);

    // Every movement of the exercise lies in the exercise; only carried commitments are older.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RECEIT WHERE EXTRACT(YEAR FROM DTLAN) <> 2020")).toInt(),
             0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
                                      "WHERE D.EXTRA = 'N' AND EXTRACT(YEAR FROM P.DATAE) <> 2020"))
                 .toInt(),
             0);
    // Makes sure that older commitments exist at all; otherwise the check above would prove
    // nothing about them.
    QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE EXTRACT(YEAR FROM DATAE) < 2020")).toInt() > 0);

    // Nothing is liquidated beyond its commitment, nor paid beyond its liquidation.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES P WHERE P.VADEM > 0 AND P.VADEM < "
                                      "(SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = P.PKEMP)"))
                 .toInt(),
             0);
    // Payments are matched by commitment and by NUMSUB, as one commitment can have several
    // liquidations. Where nothing was paid the sum is null, the comparison is not true and the row
    // is not counted.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ V WHERE V.VADEM > 0 AND V.VADEM < "
                                      "(SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = V.PKEMP AND "
                                      "R.NUMSUB = V.NUMSUB)"))
                 .toInt(),
             0);

    // The court-file generator marks the liquidations it has sent.
    TransactionGuard tr(db.db());
    FbStatement mark(tr, QStringLiteral("UPDATE VIEWLIQ SET DTENVIO_JUV = '31.01.2020' WHERE DATAE <= '31.01.2020'"));
    mark.execute();
    // The update must hit rows: this shows that the column exists and that the seed wrote
    // liquidations dated up to the end of January.
    QVERIFY(mark.rowsAffected() > 0);
    tr.commit();
}

// December 2020 of the national layout: one line of each kind the statement tells apart.
void TestDemoDatabase::netCurrentRevenueLinesHaveValues_data()
{
    QTest::addColumn<QString>("revenue");
    QTest::addColumn<QString>("deduction");
    QTest::addColumn<QString>("join");
    // Says whether each of the twelve months must have an amount, or just the year as a whole.
    QTest::addColumn<bool>("everyMonth");
    // Turns the comparisons round for a line whose amounts are negative: with -1, a value of -500
    // counts as 500.
    QTest::addColumn<int>("sign");

    QTest::newRow("own tax with restitutions")
        << "AND (Y.CODRE LIKE '1118.02.3%') " << deductionOf(QStringLiteral("(X.CODRE LIKE '1118.02.3%')")) << QString()
        << true << 1;
    QTest::newRow("transfer") << "AND ((Y.CODRE LIKE '1718.01.2%') OR (Y.CODRE LIKE '1718.01.3%')) "
                              << deductionOf(QStringLiteral("(X.CODRE LIKE '1718.01.2%')")) << QString() << true << 1;
    // This condition needs the type of the entity, which comes from the joined table T. The join
    // is written with Y and renamed for the forecast like the conditions.
    QTest::newRow("servants' contributions of the pension entity")
        << " AND ((Y.CODRE LIKE '1218.01%') OR (Y.CODRE LIKE '1218.02%')) AND T.TIPO = 8"
        << deductionOf(QStringLiteral("(X.CODRE LIKE '1218.01%')"))
        << "INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA " << true << 1;
    QTest::newRow("financial compensation")
        << " AND (Y.CODRE LIKE '1990.03%') " << deductionOf(QStringLiteral("(X.CODRE LIKE '1990.03%')")) << QString()
        << true << 1;
    // These records are themselves deductions, so the forecast and every month must be negative. A
    // LIKE without a wildcard matches only the code "-1" itself, which keeps other codes out of
    // the deduction part.
    QTest::newRow("fundeb deductions") << "AND ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) "
                                       << " AND (Y.CODRE LIKE '-1')  " << QString() << true << -1;
    // These amounts need not come in every month, so only the forecast and the year's total are
    // checked.
    QTest::newRow("individual amendments")
        << "AND ((Y.CODRE LIKE '171%') AND (Y.COMPFR_STN LIKE '3110'))"
        << deductionOf(QStringLiteral("(X.CODRE LIKE '171%')")) << QString() << false << 1;
}

void TestDemoDatabase::netCurrentRevenueLinesHaveValues()
{
    QFETCH(QString, revenue);
    QFETCH(QString, deduction);
    QFETCH(QString, join);
    QFETCH(bool, everyMonth);
    QFETCH(int, sign);

    TestDatabase db;
    db.seedDemo(2020, kSmall);
    const QMap<QString, qint64> values =
        runLine(db.db(), lineQuery(revenue, deduction, join, QStringLiteral("<="), QStringLiteral("12")));

    // The forecast sits under the empty key. A key that is missing reads as 0, so a query without
    // that row fails here as well.
    QVERIFY2(values.value(QString()) * sign > 0, "no forecast");
    qint64 total = 0;
    for (int month = 1; month <= 12; ++month) {
        // Pads the number to two digits to match the keys of the query, such as "03" for March.
        const qint64 v = values.value(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
        if (everyMonth)
            QVERIFY2(v * sign > 0, qPrintable(QStringLiteral("month %1 is %2").arg(month).arg(v)));
        total += v;
    }
    QVERIFY(total * sign > 0);
}

// A window that ends in April takes May to December from the previous exercise's database.
void TestDemoDatabase::previousExerciseFillsTheWindow()
{
    TestDatabase db;
    // A second database beside the main one. Seeding it must leave the main one empty, which the
    // count below confirms.
    FbDatabase& previous = db.addDatabase(QStringLiteral("BRUX2019.FDB"));
    db.seedDemo(previous, 2019, kSmall);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RECEIT")).toInt(), 0);

    const QString fpm = QStringLiteral("AND ((Y.CODRE LIKE '1718.01.2.1%') OR (Y.CODRE LIKE '1718.01.3.1%')) ");
    const QMap<QString, qint64> values =
        runLine(previous, lineQuery(fpm, deductionOf(QStringLiteral("(X.CODRE LIKE '1718.01.2.1%')")), QString(),
                                    QStringLiteral(">="), QStringLiteral("5")));
    // QMap returns its keys in ascending order, so the list can be compared as it stands once the
    // forecast's empty key is removed. January to April must not appear.
    QStringList months = values.keys();
    months.removeAll(QString());
    QCOMPARE(months, QStringList({"05", "06", "07", "08", "09", "10", "11", "12"}));
    for (const QString& m : months)
        QVERIFY(values.value(m) > 0);
}

void TestDemoDatabase::theSeedDecidesTheData()
{
    // Builds and seeds a new database on each call, so two equal results cannot come from shared
    // data.
    const auto fingerprint = [](quint64 seed) {
        TestDatabase db;
        DemoDatabase(db.db(), 2020, {seed, 0.1}).seed();
        // Row counts and totals alone would miss dates that had moved to other rows. Multiplying
        // each row's number by its day ties the two together: days 5 and 9 on rows 1 and 2 give
        // 23, swapped they give 19.
        return db
            .scalar(QStringLiteral(
                "SELECT (SELECT COUNT(*) || ':' || SUM(VAREC) || ':' || SUM(NLANC * EXTRACT(DAY FROM DTLAN)) FROM "
                "RECEIT) || '/' || (SELECT COUNT(*) || ':' || SUM(VADEM) || ':' || SUM(PKEMP * EXTRACT(DAY FROM "
                "DATAE)) FROM VIEWLIQ) FROM RDB$DATABASE"))
            .toString();
    };
    const QString first = fingerprint(11);
    QCOMPARE(fingerprint(11), first);
    // A different seed must change the data; otherwise the equality above would hold even if the
    // seed were ignored.
    QVERIFY(fingerprint(12) != first);
}

QTEST_GUILESS_MAIN(TestDemoDatabase)
#include "tst_DemoDatabase.moc"
