/*
 * Checks the functions that turn typed text into a date and back, without any widget. The central
 * test chains them as leaving an edit would: normalize the text, stop if it is empty, otherwise
 * complete it from today, then convert it to a day number. The remaining tests cover number and
 * mask formats, month lengths, the calendar's position and the Portuguese names. Today is shared
 * state, so a test that depends on it sets a provider first, and it is removed after each test.
 */
#include "controls/DateEditRules.h"

#include <QLocale>

#include <QTest>
#include <cmath>

using namespace DateEditRules;

// The entry rules of the date edits, run once under the Brazilian locale and once under a host
// locale with another date order and separator: nothing may depend on the host.
class TestDateEditRules : public QObject
{
    Q_OBJECT

private slots:
    // Rows added here are global data: Qt Test runs all the test functions of the class once for
    // each of them.
    void initTestCase_data()
    {
        QTest::addColumn<QLocale>("hostLocale");
        QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil);
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
    }
    // Runs before each test row, so the default locale is in place before any rule is called.
    void init()
    {
        QFETCH_GLOBAL(QLocale, hostLocale);
        QLocale::setDefault(hostLocale);
    }
    // Removes the provider so that a test cannot pass on a today left by an earlier one.
    void cleanup() { setTodayProvider(nullptr); }

    // What leaving an edit makes of a typed text: normalized, then kept when valid or empty,
    // otherwise completed from today.
    void exitRules_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("overCentury");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("left"); // the text after leaving; empty when the date is empty
        QTest::addColumn<QDate>("date");   // invalid for the empty date

        const QDate feb2026(2026, 2, 20);
        // A missing part is normalized to zeros, which marks it as a gap; completion then takes
        // the year from today.
        QTest::newRow("day and month, no year") << feb2026 << "12/02/" << 0 << "12/02/0000"
                                                << "12/02/2026" << QDate(2026, 2, 12);
        QTest::newRow("blank mask positions") << feb2026 << "12/02/____" << 0 << "12/02/0000"
                                              << "12/02/2026" << QDate(2026, 2, 12);
        // Day 31 is kept by normalizing. Completion takes February 2026 from today and only then
        // cuts the day to 28; the next row gets 29 because its today lies in a leap year.
        QTest::newRow("only day 31 in February") << feb2026 << "31//" << 0 << "31/00/0000"
                                                 << "28/02/2026" << QDate(2026, 2, 28);
        QTest::newRow("only day 31 in a leap February") << QDate(2024, 2, 3) << "31//" << 0 << "31/00/0000"
                                                        << "29/02/2024" << QDate(2024, 2, 29);
        QTest::newRow("empty date") << feb2026 << "00/00/0000" << 0 << "00/00/0000"
                                    << "" << QDate();
        QTest::newRow("blanks and base characters") << feb2026 << "__/__/____" << 0 << "00/00/0000"
                                                    << "" << QDate();
        QTest::newRow("empty text") << feb2026 << "" << 0 << "00/00/0000"
                                    << "" << QDate();
        QTest::newRow("31 February completed") << feb2026 << "31/02/2025" << 0 << "31/02/2025"
                                               << "28/02/2025" << QDate(2025, 2, 28);
        QTest::newRow("29 February of a leap year") << feb2026 << "29/02/2024" << 0 << "29/02/2024"
                                                    << "29/02/2024" << QDate(2024, 2, 29);
        // A century year is leap only when divisible by 400, so 2100 has 28 days in February.
        QTest::newRow("29 February 2100 is not leap") << feb2026 << "29/02/2100" << 0 << "29/02/2100"
                                                      << "28/02/2100" << QDate(2100, 2, 28);
        // Normalizing checks no ranges, so 13 survives it; completion brings the month down to 12
        // and keeps day and year.
        QTest::newRow("month 13 becomes 12") << feb2026 << "15/13/2026" << 0 << "15/13/2026"
                                             << "15/12/2026" << QDate(2026, 12, 15);
        // Here the day is the gap and takes today's 20, while the typed month stays.
        QTest::newRow("month only") << feb2026 << "/7/" << 0 << "00/07/0000"
                                    << "20/07/2026" << QDate(2026, 7, 20);
        // A short year is filled from the left with the digits of the current one: "5" takes "202"
        // and gives 2025, and "202" in the next row takes "2" and gives 2202.
        QTest::newRow("one-digit year") << feb2026 << "01/01/5" << 0 << "01/01/2025"
                                        << "01/01/2025" << QDate(2025, 1, 1);
        QTest::newRow("three-digit year") << feb2026 << "01/01/202" << 0 << "01/01/2202"
                                          << "01/01/2202" << QDate(2202, 1, 1);
        QTest::newRow("four-digit year kept") << feb2026 << "01/01/2019" << 0 << "01/01/2019"
                                              << "01/01/2019" << QDate(2019, 1, 1);
        // A two-digit year above the pivot goes to the 1900s; one equal to it or below goes to the
        // 2000s, as the next two rows show.
        QTest::newRow("pivot: 60 above 50") << feb2026 << "01/01/60" << 50 << "01/01/1960"
                                            << "01/01/1960" << QDate(1960, 1, 1);
        QTest::newRow("pivot: 50 not above 50") << feb2026 << "01/01/50" << 50 << "01/01/2050"
                                                << "01/01/2050" << QDate(2050, 1, 1);
        QTest::newRow("pivot: 45") << feb2026 << "01/01/45" << 50 << "01/01/2045"
                                   << "01/01/2045" << QDate(2045, 1, 1);
        // The day gets a leading zero, while a long part keeps its last two digits: "123" becomes
        // 23, which completion then lowers to 12.
        QTest::newRow("short parts padded, long parts cut") << feb2026 << "5/123/2026" << 0 << "05/23/2026"
                                                            << "05/12/2026" << QDate(2026, 12, 5);
        QTest::newRow("letters and dots dropped") << feb2026 << "1a2/0b3/2026." << 0 << "12/03/2026"
                                                  << "12/03/2026" << QDate(2026, 3, 12);
        // The euro sign lies outside Latin-1. Dropping it joins the digits around it, so "0€7"
        // reads as 07.
        QTest::newRow("characters above 255 dropped")
            << feb2026 << QString::fromUtf8("0€7/08/2026") << 0 << "07/08/2026"
            << "07/08/2026" << QDate(2026, 8, 7);
    }
    void exitRules()
    {
        QFETCH(QDate, today);
        QFETCH(QString, typed);
        QFETCH(int, overCentury);
        QFETCH(QString, normalized);
        QFETCH(QString, left);
        QFETCH(QDate, date);
        setTodayProvider([today] { return today; });

        const QString s = normalizeDateText(typed, overCentury);
        QCOMPARE(s, normalized);
        QString result;
        // An empty date skips completion, so leaving an untouched edit does not fill in today.
        if (!isEmptyDate(s))
            result = completeDateText(s, true);
        QCOMPARE(result, left);
        // For the empty date this converts an empty string, which must give kEmptyDate.
        const double value = textToDate(result);
        if (date.isValid())
            QCOMPARE(value, dayNumber(date));
        else
            QCOMPARE(value, kEmptyDate);
        // A text already valid is only reformatted: completion keeps it.
        if (isValidDateText(s))
            QCOMPARE(result, s);
    }

    void dayNumbersAndFormats()
    {
        // Day 0 is 30 December 1899. The fraction of a day number is the time, so 46065.75 is
        // still 12 February 2026.
        QCOMPARE(dayNumber(QDate(1899, 12, 30)), 0.0);
        QCOMPARE(dayNumber(QDate(2026, 2, 12)), 46065.0);
        QCOMPARE(dateOfDayNumber(46065.75), QDate(2026, 2, 12));
        // Neither value fits an integer, and converting such a double directly is undefined in
        // C++; both must come back as an invalid date.
        QVERIFY(!dateOfDayNumber(1e300).isValid());
        QVERIFY(!dateOfDayNumber(std::nan("")).isValid());
        QCOMPARE(formatDateValue(kEmptyDate, true), QString("00/00/0000"));
        QCOMPARE(formatDateValue(kEmptyDate, false), QString("00/00/00"));
        QCOMPARE(formatDateValue(dayNumber(QDate(1960, 3, 9)), false), QString("09/03/60"));
        // Years below 1000 are padded to four digits, so the text keeps the width of the mask.
        QCOMPARE(formatDateValue(dayNumber(QDate(205, 3, 9)), true), QString("09/03/0205"));
        QCOMPARE(buildEditMask(true, QLatin1Char('_')), QString("00/00/0000;_"));
        QCOMPARE(buildEditMask(false, QLatin1Char('#')), QString("00/00/00;#"));
        QCOMPARE(buildDisplayFormat(false), QString("dd/mm/yy"));
    }

    // Two-digit years read from an 8-character text fall in the current century; a text that
    // went through normalizeDateText already has four.
    void shortTextCentury()
    {
        setTodayProvider([] { return QDate(2026, 5, 1); });
        QCOMPARE(textToDate("12/02/25"), dayNumber(QDate(2025, 2, 12)));
        // Splitting returns the year as written; the century is added only when the text is turned
        // into a date.
        QCOMPARE(splitDateText("12/02/25", false).year, 25);
        // The year counts as 2025 for the length of February, yet the result keeps its two digits.
        QCOMPARE(completeDateText("31/02/25", false), QString("28/02/25"));
        // Zeros mark gaps, so a text with a zero year or day is not valid and goes to completion
        // instead.
        QVERIFY(!isValidDateText("12/02/0000"));
        QVERIFY(!isValidDateText("00/02/2026"));
    }

    void daysOfMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("jan") << 1 << 2026 << 31;
        QTest::newRow("feb") << 2 << 2026 << 28;
        QTest::newRow("feb leap") << 2 << 2024 << 29;
        QTest::newRow("feb 1900") << 2 << 1900 << 28;
        QTest::newRow("feb 2000") << 2 << 2000 << 29;
        QTest::newRow("apr") << 4 << 2026 << 30;
        QTest::newRow("dec") << 12 << 2026 << 31;
    }
    void daysOfMonth()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, days);
        // Qualified because this test has the same name and would hide the function.
        QCOMPARE(DateEditRules::daysOfMonth(month, year), days);
    }

    // The edit is 100 by 21, the calendar 179 by 131 and the screen 1024 by 768. At x = 900 the
    // calendar would end at 1079, so it is aligned to the edit's right side: 900 + 100 - 179 - 2 =
    // 819. At y = 700 it would end beyond 768, so it goes above the edit: 700 - 131 - 2 = 567.
    void calendarPlacement_data()
    {
        QTest::addColumn<QPoint>("editTopLeft");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("room below and to the right") << QPoint(100, 100) << QPoint(98, 118);
        QTest::newRow("near the right edge") << QPoint(900, 100) << QPoint(900 + 100 - 179 - 2, 118);
        QTest::newRow("near the bottom edge") << QPoint(100, 700) << QPoint(98, 700 - 131 - 2);
        QTest::newRow("bottom-right corner") << QPoint(900, 700) << QPoint(819, 567);
    }
    void calendarPlacement()
    {
        QFETCH(QPoint, editTopLeft);
        QFETCH(QPoint, expected);
        QCOMPARE(calendarPopupPos(editTopLeft, QSize(100, 21), QSize(179, 131), QRect(0, 0, 1024, 768)), expected);
    }

    // Days count from 1 for Sunday to 7 for Saturday, unlike QDate, where Monday is 1. The names
    // must stay Portuguese under the US locale too.
    void portugueseNames()
    {
        QCOMPARE(shortDayName(1), QString("dom"));
        QCOMPARE(shortDayName(7), QString::fromUtf8("sáb"));
        QCOMPARE(longMonthName(3), QString::fromUtf8("março"));
        QCOMPARE(dateSeparator(), QLatin1Char('/'));
    }
};

// The rules need no widgets, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestDateEditRules)
#include "tst_DateEditRules.moc"
