#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// Text rules shared by the plain and the data-aware date edits: how a typed entry is read,
// completed from today and checked. Dates are kept as day numbers counted from 30/12/1899
// (the fraction, a time of day, is never used); EmptyDate means "no date" and is compared exactly.
// Everything follows the Brazilian conventions the program pins (day, month, year order, "/" as
// separator, Portuguese names), never the host's locale.
namespace DateEditRules {

constexpr double EmptyDate = -693594.0;

// The date separator, read at every use.
QChar DateSeparator();
// "dom" .. "sáb", Sunday = 1.
QString ShortDayName(int dayOfWeek);
// "janeiro" .. "dezembro".
QString LongMonthName(int month);

// Today's date. Tests install their own clock; nullptr restores the system clock.
QDate Today();
void SetTodayProvider(std::function<QDate()> provider);

// Day numbers to and from calendar dates. DateOfDayNumber ignores the fraction and gives an
// invalid date for a number beyond a billion days or not a number.
double DayNumber(const QDate& date);
QDate DateOfDayNumber(double dayNumber);

struct DateParts
{
    int day = 0;
    int month = 0;
    int year = 0;
};

// "dd/mm/yyyy" with century, "dd/mm/yy" without: the display format, in day/month/year tokens.
QString BuildDisplayFormat(bool century);
// The edit mask for a QLineEdit: optional digits for day, month and two or four year digits,
// the separators kept in the text, baseChar shown on unfilled positions.
QString BuildEditMask(bool century, QChar baseChar);
// "00/00/0000" or "00/00/00": what an empty date reads as.
QString EmptyDateText(bool century);

// Turns whatever an edit holds into "dd/mm/yyyy": only digits and separators count, a short day
// or month gets leading zeros (a longer one keeps its last two digits), a short year takes its
// first digits from today's year (a century back when overCentury is set and the typed year,
// of one or two digits, is above it), a missing year is "0000".
QString NormalizeDateText(const QString& text, int overCentury = 0);
// Reads day (characters 1-2), month (4-5) and year (7-10) by position; blanks are dropped and an
// empty piece reads 0. With currentCenturyForShortText an 8-character text ("dd/mm/yy") gets
// today's century added to its year.
DateParts SplitDateText(const QString& text, bool currentCenturyForShortText = true);
// True when the text holds none of the digits 1 to 9.
bool IsEmptyDate(const QString& text);
int DaysOfMonth(int month, int year);
bool IsValidDateText(const QString& text, bool currentCenturyForShortText = true);
// EmptyDate for an empty or impossible text, else the day number of the date.
double TextToDate(const QString& text, bool currentCenturyForShortText = true);
// Completes a split text from today: year 0 and month 0 and day 0 take today's, a month above 12
// becomes 12, a day beyond the month's length becomes its last day. Formatted with the display
// format of the given century setting.
QString CompleteDateText(const QString& text, bool century, bool currentCenturyForShortText = true);
// The day number formatted with the display format; EmptyDateText for EmptyDate.
QString FormatDateValue(double dayNumber, bool century);

// Where the calendar pop-up of an edit opens: below the edit, left edges aligned, unless it would
// leave the desktop to the right (then it ends at the edit's right edge) or at the bottom (then it
// opens above the edit).
QPoint CalendarPopupPos(const QPoint& editTopLeft, const QSize& editSize, const QSize& popupSize, const QRect& desktop);

} // namespace DateEditRules
