/*
 * Checks generated output byte for byte against a stored reference, or replaces that reference on
 * request, and returns the outcome for the test to verify.
 */
#pragma once

#include "support/TestDatabase.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

// Compares bytes with the reference tests/export/xml/golden/<nome>; BRUX_ATUALIZA_GOLDEN=1 rewrites it.
inline bool confereGolden(const QByteArray& atual, const QString& nome)
{
    const QString caminho = TestDatabase::testsPath(QStringLiteral("export/xml/golden/") + nome);
    QFile f(caminho);
    // Any value counts, even 0; nothing is compared then, and only a failed open or short write
    // returns false.
    if (qEnvironmentVariableIsSet("BRUX_ATUALIZA_GOLDEN"))
        return f.open(QIODevice::WriteOnly) && f.write(atual) == atual.size();
    if (f.open(QIODevice::ReadOnly) && f.readAll() == atual)
        return true;
    qWarning("%s differs from the output or is missing; after checking the output below, rerun with "
             "BRUX_ATUALIZA_GOLDEN=1 to rewrite it.\n%s",
             qPrintable(caminho), atual.constData());
    return false;
}
