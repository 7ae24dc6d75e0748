/*
 * Checks the conversions between QDate and two text forms, dd/mm/yyyy and dd.mm.yyyy. One
 * table-driven test writes dates out in both forms and reads them back; the other hands texts to
 * both readers and expects an invalid QDate wherever the text breaks the reader's own form. Qt
 * Test calls each _data function first and then runs the test of that name once per row.
 */
#include "platform/DateText.h"

#include <QTest>

class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void readsOnlyItsForm_data();
    void readsOnlyItsForm();
};

void TestDateText::forms_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("statement");
    QTest::newRow("leap day") << QDate(2020, 2, 29) << "29/02/2020"
                              << "29.02.2020";
    QTest::newRow("single digits padded") << QDate(2021, 1, 5) << "05/01/2021"
                                          << "05.01.2021";
    // An invalid date has to give an empty text in both forms, not zeros or a placeholder.
    QTest::newRow("invalid is empty") << QDate() << ""
                                      << "";
    QTest::newRow("last day of a century") << QDate(1999, 12, 31) << "31/12/1999"
                                           << "31.12.1999";
    QTest::newRow("first day of a millennium") << QDate(2001, 1, 1) << "01/01/2001"
                                               << "01.01.2001";
}

// Each form reads back to the date it was made from.
void TestDateText::forms()
{
    QFETCH(QDate, date);
    QFETCH(QString, shown);
    QFETCH(QString, statement);
    QCOMPARE(DateText::shown(date), shown);
    QCOMPARE(DateText::forStatement(date), statement);
    // The empty text of an invalid date is not read back here; the "empty" row of readsOnlyItsForm
    // covers that.
    if (date.isValid()) {
        QCOMPARE(DateText::fromShown(shown), date);
        QCOMPARE(DateText::fromStatement(statement), date);
    }
    // The time passed in is valid on every row, so the date alone decides whether the result is
    // empty.
    QCOMPARE(DateText::shownWithTime(QDateTime(date, QTime(14, 5, 9))),
             date.isValid() ? shown + " 14:05:09" : QString());
}

void TestDateText::readsOnlyItsForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("statement");
    QTest::newRow("shown") << "31/12/2020" << true << false;
    QTest::newRow("statement") << "31.12.2020" << false << true;
    QTest::newRow("iso") << "2020-12-31" << false << false;
    // Right shape but April has 30 days, so matching the pattern is not enough.
    QTest::newRow("no such day") << "31.04.2020" << false << false;
    QTest::newRow("no leap day") << "29.02.2019" << false << false;
    QTest::newRow("day zero") << "00.01.2020" << false << false;
    QTest::newRow("month thirteen") << "01.13.2020" << false << false;
    QTest::newRow("letter for a digit") << "01.0a.2020" << false << false;
    QTest::newRow("other separator") << "01/01.2020" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestDateText::readsOnlyItsForm()
{
    QFETCH(QString, text);
    // QTEST compares with the named column of the current row, which is why neither flag is
    // fetched.
    QTEST(DateText::fromShown(text).isValid(), "shown");
    QTEST(DateText::fromStatement(text).isValid(), "statement");
}

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_DateText.moc"
