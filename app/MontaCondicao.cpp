#include "app/MontaCondicao.h"

#include <QRegularExpression>
#include <stdexcept>

QString QuotedSql(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString MontaCondicao(const QString& SQL, const QString& Campo, const QString& Valor, bool UsaLike, bool Texto)
{
    const QString joiner = SQL.contains(QLatin1String("WHERE"), Qt::CaseInsensitive) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    QString pattern = Valor;
    pattern.replace(QLatin1Char(' '), QLatin1Char('_'));
    pattern = pattern.trimmed() + QLatin1Char('%');
    if (Texto)
        return SQL + joiner + Campo + (UsaLike ? QStringLiteral(" LIKE ") : QStringLiteral(" = ")) + QuotedSql(pattern)
               + QLatin1Char(' ');

    static const QRegularExpression number(QStringLiteral("^\\s*-?\\d+(\\.\\d+)?\\s*$"));
    if (!number.match(Valor).hasMatch())
        throw std::invalid_argument("valor de pesquisa não numérico");
    return SQL + joiner + Campo + (UsaLike ? QStringLiteral(" LIKE ") + Valor.trimmed() + QStringLiteral("% ")
                                           : QStringLiteral(" = ") + Valor.trimmed() + QLatin1Char(' '));
}
