/*
 * Turns a user's list into an SQL condition, one LIKE term per item.
 */
#include "app/FuncoesFiltro.h"

#include "app/FuncoesTexto.h"

#include <QStringList>

QString montaFiltroLike(const QString& campo, const QString& lista)
{
    QStringList termos;
    for (const QString& parte : lista.split(QLatin1Char(';'))) {
        const QString item = maiusculasAscii(parte.trimmed());
        if (item.isEmpty())
            continue;
        // "d'a" becomes 'D''A%'; undoubled, the apostrophe would close the literal early.
        QString literal = item + QLatin1Char('%');
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        termos << QLatin1String(" (") + campo + QLatin1String(" like '") + literal + QLatin1String("')");
    }
    return termos.join(QLatin1String(" OR ")).trimmed();
}
