#include "app/MontaCondicao.h"

#include <QRegularExpression>
#include <stdexcept>

QString quotedSql(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString montaCondicao(const QString& sql, const QString& campo, const QString& valor, bool usaLike, bool texto)
{
    const QString joiner =
        sql.contains(QLatin1String("WHERE"), Qt::CaseInsensitive) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    QString pattern = valor;
    pattern.replace(QLatin1Char(' '), QLatin1Char('_'));
    pattern = pattern.trimmed() + QLatin1Char('%');
    if (texto)
        return sql + joiner + campo + (usaLike ? QStringLiteral(" LIKE ") : QStringLiteral(" = ")) +
               quotedSql(pattern) + QLatin1Char(' ');

    static const QRegularExpression number(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*$"));
    if (!number.match(valor).hasMatch())
        throw std::invalid_argument("valor de pesquisa não numérico");
    // LIKE takes a text pattern; the database compares the number column in its text form.
    return sql + joiner + campo +
           (usaLike ? QStringLiteral(" LIKE ") + quotedSql(valor.trimmed() + QLatin1Char('%')) + QLatin1Char(' ')
                    : QStringLiteral(" = ") + valor.trimmed() + QLatin1Char(' '));
}
