#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates as the program writes and reads them as text, whatever the host's locale. Two forms: the one a
// person reads in a court file, a report or a message ("31/12/2020"), and the one a date takes where it
// is kept as text on its way to a statement ("31.12.2020"). A statement itself receives dates as bound
// QDate parameters, never as text.
namespace DateText {

// "31/12/2020"; empty for an invalid date.
QString shown(const QDate& date);
// "31/12/2020 14:05:09"; empty for an invalid moment.
QString shownWithTime(const QDateTime& moment);
// The date of a text in the shown form; invalid for anything else.
QDate fromShown(const QString& text);

// "31.12.2020"; empty for an invalid date.
QString forStatement(const QDate& date);
// The date of a text in the statement form; invalid for anything else (a shown date included).
QDate fromStatement(const QString& text);

} // namespace DateText
