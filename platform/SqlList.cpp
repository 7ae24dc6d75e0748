/*
 * Builds pieces of SQL text together with the values they bind. Text and values are produced in
 * the same order, so the nth "?" belongs to the nth value, and code joining several pieces must
 * keep that order. in() and anyPrefix() return an empty condition for an empty list, leaving the
 * caller to decide what that means. inlined() goes the other way and puts the values back into the
 * text, quoting through literal().
 */
#include "platform/SqlList.h"

#include "platform/DateText.h"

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
    // Starts at 1 because the first copy is already in, so no separator leads or trails.
    for (int i = 1; i < count; ++i)
        text += separator + condition;
    return text;
}

BoundSql in(const QString& column, const QVariantList& values)
{
    // "IN ()" is not valid SQL, so no values means no condition.
    if (values.isEmpty())
        return {};
    return {QLatin1Char('(') + column + QStringLiteral(" IN (") + marks(int(values.size())) + QStringLiteral("))"),
            values};
}

QStringList prefixItems(const QString& list)
{
    QStringList items;
    // " ab; ;c1" gives "AB" and "C1": the blank part between the semicolons is dropped after
    // trimming.
    for (const QString& part : list.split(QLatin1Char(';'))) {
        QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        // Maps a to z by hand because QString::toUpper() would change accented letters too: "ação"
        // becomes "AçãO".
        for (QChar& ch : item)
            if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
                ch = QChar(ch.unicode() - 'a' + 'A');
        items << item;
    }
    return items;
}

BoundSql anyPrefix(const QString& column, const QString& list)
{
    return anyPrefix(column, prefixItems(list));
}

BoundSql anyPrefix(const QString& column, const QStringList& items)
{
    BoundSql c;
    QStringList terms;
    for (const QString& item : items) {
        // "0101" is bound as "0101%" and cast to VARCHAR(5), the "%" included in the length.
        const QString pattern = item + QLatin1Char('%');
        // The server describes a bare "LIKE ?" with the column's own width, and a prefix as long as
        // the column (a whole code, "%" added) would not fit it: the pattern gets a width of its own.
        terms << column + QStringLiteral(" LIKE CAST(? AS VARCHAR(%1))").arg(pattern.size());
        c.values << QVariant(pattern);
    }
    // The parentheses hold the OR terms together when the condition is joined to others with AND.
    if (!terms.isEmpty())
        c.sql = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

QString literal(const QString& text)
{
    // A copy, since replace() changes the string in place: D'Agua becomes 'D''Agua'.
    QString t = text;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString inlined(const BoundSql& statement)
{
    QString text;
    text.reserve(statement.sql.size());
    qsizetype value = 0;
    for (const QChar ch : statement.sql) {
        if (ch != QLatin1Char('?')) {
            text += ch;
            continue;
        }
        // Takes the next value for each "?" met, so too few values would index past the end of the
        // list.
        const QVariant& v = statement.values.at(value++);
        if (v.typeId() == QMetaType::QDate)
            text += literal(DateText::forStatement(v.toDate()));
        else if (v.typeId() == QMetaType::QString)
            text += literal(v.toString());
        else
            text += v.toString();
    }
    return text;
}

} // namespace SqlList
