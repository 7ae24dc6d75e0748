/*
 * Checks that LeituraAnexo14::data turns a date or timestamp held in a QVariant into
 * year-month-day text, with the year padded to four digits, and gives an empty text for anything
 * else.
 */
#include "export/text/LeituraAnexo14.h"

#include <QDateTime>
#include <QTest>

class TestLeituraAnexo14 : public QObject
{
    Q_OBJECT

private slots:
    void data_data();
    void data();
};

void TestLeituraAnexo14::data_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("date") << QVariant(QDate(2020, 3, 9)) << "2020-03-09";
    QTest::newRow("last day of a year") << QVariant(QDate(1999, 12, 31)) << "1999-12-31";
    QTest::newRow("year of three digits") << QVariant(QDate(987, 1, 2)) << "0987-01-02";
    QTest::newRow("year 1") << QVariant(QDate(1, 10, 20)) << "0001-10-20";
    QTest::newRow("year 9999") << QVariant(QDate(9999, 11, 30)) << "9999-11-30";
    QTest::newRow("year of five digits") << QVariant(QDate(10000, 1, 1)) << QDate(10000, 1, 1).toString("yyyy-MM-dd");
    // One minute before midnight in UTC: the timestamp's own day is expected, without a shift to 6
    // June in zones east of UTC.
    QTest::newRow("timestamp") << QVariant(QDateTime(QDate(2021, 6, 5), QTime(23, 59), Qt::UTC)) << "2021-06-05";
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("invalid date") << QVariant(QDate()) << "";
    // Text is not parsed, even when it already has the expected form.
    QTest::newRow("not a date") << QVariant(QStringLiteral("2020-03-09")) << "";
}

// A date as the court reads it, whatever the year; nothing for what is no date.
void TestLeituraAnexo14::data()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    QCOMPARE(LeituraAnexo14::data(valor), texto);
}

QTEST_GUILESS_MAIN(TestLeituraAnexo14)
#include "tst_LeituraAnexo14.moc"
