/*
 * Turns typed date text into day numbers and back, for edits that may hold half-filled entries.
 * normalizeDateText brings loose text to a fixed layout, completeDateText fills its gaps from
 * today, and textToDate checks and converts it. The readers behind the last two go by character
 * position, so they depend on that layout. The only changeable state is the installed clock, which
 * supplies the century and the missing parts.
 */
#include "controls/DateEditRules.h"

#include <cmath>

namespace DateEditRules {

namespace {

// Julian day of 30/12/1899, day number 0.
constexpr qint64 kDayZeroJulian = 2415019;

// Returns a reference, so that setTodayProvider replaces the very object today() reads. It starts
// out empty, which selects the system clock.
std::function<QDate()>& todayProvider()
{
    static std::function<QDate()> provider;
    return provider;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

// The text between the (n-1)-th and the n-th separator, n counted from 1.
QString part(const QString& text, QChar sep, int n)
{
    // For "5/3/24" and n = 2 the loop stops just after the first separator and the text up to the
    // next one, "3", is returned. With too few separators the part is empty.
    int start = 0;
    for (int i = 1; i < n; ++i) {
        const int at = text.indexOf(sep, start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    const int end = text.indexOf(sep, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

int readPiece(const QString& text, int from, int length)
{
    // Positions past the end give an empty piece. Blanks left by the edit mask go first, so "5 "
    // reads 5, and a piece that is not a number reads 0, which callers treat as missing.
    QString piece = text.mid(from, length);
    piece.remove(QLatin1Char(' '));
    bool ok = false;
    const int value = piece.toInt(&ok, 10);
    return ok ? value : 0;
}

bool isLeapYear(int year)
{
    // 2024 and 2000 are leap years, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

QChar dateSeparator()
{
    return QLatin1Char('/');
}

QString shortDayName(int dayOfWeek)
{
    // Sunday is 1 here, while QDate::dayOfWeek() counts Monday as 1 and Sunday as 7, so its result
    // must be converted first.
    static const char* const names[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(names[dayOfWeek - 1]) : QString();
}

QString longMonthName(int month)
{
    static const char* const names[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QDate today()
{
    const auto& provider = todayProvider();
    return provider ? provider() : QDate::currentDate();
}

void setTodayProvider(std::function<QDate()> provider)
{
    todayProvider() = std::move(provider);
}

double dayNumber(const QDate& date)
{
    // 01/01/1900 has Julian day 2415021 and so becomes 2. The first day of year 1 becomes -693593,
    // one above kEmptyDate, so no date from year 1 on can be mistaken for "no date".
    return date.isValid() ? double(date.toJulianDay() - kDayZeroJulian) : kEmptyDate;
}

QDate dateOfDayNumber(double dayNumber)
{
    // Far beyond any calendar (or not a number at all): no date rather than an overflow.
    if (!(std::abs(dayNumber) < 1e9))
        return {};
    // Rounds down rather than towards zero, so that a fraction before day 0 stays on its own day:
    // -0.25 belongs to day -1.
    return QDate::fromJulianDay(qint64(std::floor(dayNumber)) + kDayZeroJulian);
}

QString buildDisplayFormat(bool century)
{
    // "mm" stands for the month in this format. Qt's own date formatting reads it as minutes and
    // would need "MM".
    const QString sep = dateSeparator();
    return QStringLiteral("dd") + sep + QStringLiteral("mm") + sep + (century ? "yyyy" : "yy");
}

QString buildEditMask(bool century, QChar baseChar)
{
    // A separator that is a mask meta character is escaped so that it stays a literal.
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}");
    QString sep = dateSeparator();
    if (meta.contains(sep))
        sep.prepend(QLatin1Char('\\'));
    // In a Qt mask "0" permits a digit without requiring it, so a partly filled date can still be
    // entered. The character after ";" is the one shown for blanks.
    return QStringLiteral("00") + sep + QStringLiteral("00") + sep + (century ? "0000" : "00") + QLatin1Char(';') +
           baseChar;
}

QString emptyDateText(bool century)
{
    const QString sep = dateSeparator();
    return QStringLiteral("00") + sep + QStringLiteral("00") + sep + (century ? "0000" : "00");
}

QString normalizeDateText(const QString& text, int overCentury)
{
    const QChar sep = dateSeparator();
    QString kept;
    kept.reserve(text.size() + 2);
    for (QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == sep)
            kept += c;
    // Guarantees three parts even for a short entry: "5" becomes "5//", with an empty month and
    // year.
    kept += sep;
    kept += sep;

    const QString day = (QStringLiteral("00") + part(kept, sep, 1)).right(2);
    const QString month = (QStringLiteral("00") + part(kept, sep, 2)).right(2);
    QString year = part(kept, sep, 3);
    if (year.isEmpty())
        year = QStringLiteral("0000");

    // With today in 2025, "24" takes "20" and becomes 2024, and "5" takes "202" and becomes 2025.
    // With overCentury 30, "85" is above the limit, so the digits come from 1925 and give 1985.
    int y = today().year();
    if (overCentury != 0 && year.size() < 3 && year.toInt() > overCentury)
        y -= 100;
    if (year.size() < 4)
        year.prepend(QString::number(y).left(4 - year.size()));
    return day + sep + month + sep + year;
}

DateParts splitDateText(const QString& text, bool currentCenturyForShortText)
{
    DateParts p;
    p.day = readPiece(text, 0, 2);
    p.month = readPiece(text, 3, 2);
    p.year = readPiece(text, 6, 4);
    // Only the length tells a two-digit year from a full one: in 2025 "25/12/24" has 8 characters
    // and its year becomes 24 + 2000.
    if (currentCenturyForShortText && text.size() == 8)
        p.year += today().year() / 100 * 100;
    return p;
}

bool isEmptyDate(const QString& text)
{
    // The empty text, a blank mask and "00/00/0000" all count as empty.
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    return true;
}

int daysOfMonth(int month, int year)
{
    static const char table[] = "312831303130313130313031";
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    // Each month has two characters in the table: April reads positions 6 and 7, "30". February
    // gets here only in common years.
    return (table[2 * month - 2] - '0') * 10 + (table[2 * month - 1] - '0');
}

bool isValidDateText(const QString& text, bool currentCenturyForShortText)
{
    const DateParts p = splitDateText(text, currentCenturyForShortText);
    // The day limit depends on the year, so 29/02/2024 passes and 29/02/2023 does not.
    return p.day != 0 && p.month >= 1 && p.month <= 12 && p.day <= daysOfMonth(p.month, p.year) && p.year != 0;
}

double textToDate(const QString& text, bool currentCenturyForShortText)
{
    // Empty and impossible texts give the same result; a caller that must tell them apart asks
    // isEmptyDate.
    if (isEmptyDate(text) || !isValidDateText(text, currentCenturyForShortText))
        return kEmptyDate;
    const DateParts p = splitDateText(text, currentCenturyForShortText);
    return dayNumber(QDate(p.year, p.month, p.day));
}

QString completeDateText(const QString& text, bool century, bool currentCenturyForShortText)
{
    DateParts p = splitDateText(text, currentCenturyForShortText);
    const QDate current = today();
    if (p.year == 0)
        p.year = current.year();
    if (p.month == 0)
        p.month = current.month();
    else if (p.month > 12)
        p.month = 12;
    if (p.day == 0)
        p.day = current.day();
    // Runs last because the limit needs the final month and year. "31/02/2023" becomes 28/02/2023,
    // and a day taken from today is cut in the same way.
    p.day = qMin(p.day, daysOfMonth(p.month, p.year));
    return formatDateValue(dayNumber(QDate(p.year, p.month, p.day)), century);
}

QString formatDateValue(double dayNumber, bool century)
{
    if (dayNumber == kEmptyDate)
        return emptyDateText(century);
    // A number out of range gives an invalid QDate, whose day, month and year are 0, so it reads
    // like an empty date.
    const QDate d = dateOfDayNumber(dayNumber);
    const QString sep = dateSeparator();
    const QString year =
        century ? QString::number(d.year()).rightJustified(4, QLatin1Char('0')) : twoDigits(std::abs(d.year()) % 100);
    return twoDigits(d.day()) + sep + twoDigits(d.month()) + sep + year;
}

QPoint calendarPopupPos(const QPoint& editTopLeft, const QSize& editSize, const QSize& popupSize, const QRect& desktop)
{
    // x + width is one past the last pixel, unlike QRect::right(). With a desktop 1920 wide, an
    // edit 100 wide at x 1900 and a pop-up 200 wide, 1920 < 2100, so the pop-up starts at 1900 +
    // 100 - 200 - 2 = 1798.
    const int desktopRight = desktop.x() + desktop.width();
    const int desktopBottom = desktop.y() + desktop.height();
    const int left = desktopRight < editTopLeft.x() + popupSize.width()
                         ? editTopLeft.x() + editSize.width() - popupSize.width() - 2
                         : editTopLeft.x() - 2;
    const int top = desktopBottom < editTopLeft.y() + popupSize.height() ? editTopLeft.y() - popupSize.height() - 2
                                                                         : editTopLeft.y() + editSize.height() - 3;
    return {left, top};
}

} // namespace DateEditRules
