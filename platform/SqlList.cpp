#include "platform/SqlList.h"

#include <QStringList>

namespace SqlList {

QString marks(int count)
{
    return repeated(QStringLiteral("?"), count, QStringLiteral(", "));
}

QString repeated(const QString& condition, int count, const QString& separator)
{
    if (count < 1)
        return {};
    QString text;
    text.reserve((condition.size() + separator.size()) * count);
    text += condition;
    for (int i = 1; i < count; ++i)
        text += separator + condition;
    return text;
}

BoundSql in(const QString& column, const QVariantList& values)
{
    if (values.isEmpty())
        return {};
    return {QLatin1Char('(') + column + QStringLiteral(" IN (") + marks(int(values.size())) + QStringLiteral("))"),
            values};
}

BoundSql anyPrefix(const QString& column, const QString& list)
{
    BoundSql c;
    for (const QString& part : list.split(QLatin1Char(';'))) {
        QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        for (QChar& ch : item)
            if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
                ch = QChar(ch.unicode() - 'a' + 'A');
        c.values << QVariant(item + QLatin1Char('%'));
    }
    if (!c.values.isEmpty())
        c.sql = QLatin1Char('(') +
                repeated(column + QStringLiteral(" LIKE ?"), int(c.values.size()), QStringLiteral(" OR ")) +
                QLatin1Char(')');
    return c;
}

} // namespace SqlList
