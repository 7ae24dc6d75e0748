#pragma once

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// Text rules shared by the plain and the data-aware date edits: how a typed entry is read,
// completed from today and checked. Dates are kept as day numbers counted from 30/12/1899
// (the fraction, a time of day, is never used); kEmptyDate means "no date" and is compared exactly.
// Everything follows the Brazilian conventions the program pins (day, month, year order, "/" as
// separator, Portuguese names), never the host's locale.
namespace DateEditRules {

constexpr double kEmptyDate = -693594.0;

// The date separator, read at every use.
QChar dateSeparator();
// "dom" .. "sáb", Sunday = 1.
QString shortDayName(int dayOfWeek);
// "janeiro" .. "dezembro".
QString longMonthName(int month);

// Today's date. Tests install their own clock; nullptr restores the system clock.
QDate today();
void setTodayProvider(std::function<QDate()> provider);

// Day numbers to and from calendar dates. dateOfDayNumber ignores the fraction and gives an
// invalid date for a number beyond a billion days or not a number.
double dayNumber(const QDate& date);
QDate dateOfDayNumber(double dayNumber);

struct DateParts
{
    int day = 0;
    int month = 0;
    int year = 0;
};

// "dd/mm/yyyy" with century, "dd/mm/yy" without: the display format, in day/month/year tokens.
QString buildDisplayFormat(bool century);
// The edit mask for a QLineEdit: optional digits for day, month and two or four year digits,
// the separators kept in the text, baseChar shown on unfilled positions.
QString buildEditMask(bool century, QChar baseChar);
// "00/00/0000" or "00/00/00": what an empty date reads as.
QString emptyDateText(bool century);

// Turns whatever an edit holds into "dd/mm/yyyy": only digits and separators count, a short day
// or month gets leading zeros (a longer one keeps its last two digits), a short year takes its
// first digits from today's year (a century back when overCentury is set and the typed year,
// of one or two digits, is above it), a missing year is "0000".
QString normalizeDateText(const QString& text, int overCentury = 0);
// Reads day (characters 1-2), month (4-5) and year (7-10) by position; blanks are dropped and an
// empty piece reads 0. With currentCenturyForShortText an 8-character text ("dd/mm/yy") gets
// today's century added to its year.
DateParts splitDateText(const QString& text, bool currentCenturyForShortText = true);
// True when the text holds none of the digits 1 to 9.
bool isEmptyDate(const QString& text);
int daysOfMonth(int month, int year);
bool isValidDateText(const QString& text, bool currentCenturyForShortText = true);
// kEmptyDate for an empty or impossible text, else the day number of the date.
double textToDate(const QString& text, bool currentCenturyForShortText = true);
// Completes a split text from today: year 0 and month 0 and day 0 take today's, a month above 12
// becomes 12, a day beyond the month's length becomes its last day. Formatted with the display
// format of the given century setting.
QString completeDateText(const QString& text, bool century, bool currentCenturyForShortText = true);
// The day number formatted with the display format; emptyDateText for kEmptyDate.
QString formatDateValue(double dayNumber, bool century);

// Where the calendar pop-up of an edit opens: below the edit, left edges aligned, unless it would
// leave the desktop to the right (then it ends at the edit's right edge) or at the bottom (then it
// opens above the edit).
QPoint calendarPopupPos(const QPoint& editTopLeft, const QSize& editSize, const QSize& popupSize, const QRect& desktop);

} // namespace DateEditRules
