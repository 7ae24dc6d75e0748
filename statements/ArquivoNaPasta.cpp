/*
 * Joins folder and file name; an empty folder gives the bare name, without a separator.
 */
#include "statements/ArquivoNaPasta.h"

#include <QDir>

QString arquivoNaPasta(const QString& pasta, const QString& nome)
{
    if (pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QDir::separator()))
        return pasta + nome;
    return pasta + QDir::separator() + nome;
}
