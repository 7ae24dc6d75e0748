#include "platform/DateText.h"

namespace {

const QString kShown = QStringLiteral("dd/MM/yyyy");
const QString kShownMoment = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const QString kStatement = QStringLiteral("dd.MM.yyyy");

} // namespace

QString DateText::shown(const QDate& date)
{
    return date.toString(kShown);
}

QString DateText::shownWithTime(const QDateTime& moment)
{
    return moment.toString(kShownMoment);
}

QDate DateText::fromShown(const QString& text)
{
    return QDate::fromString(text, kShown);
}

QString DateText::forStatement(const QDate& date)
{
    return date.toString(kStatement);
}

QDate DateText::fromStatement(const QString& text)
{
    return QDate::fromString(text, kStatement);
}
