#include "GoldenFile.h"

#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool GoldenFile::regenerating()
{
    return qEnvironmentVariableIsSet("BRUX_REGENERATE_GOLDEN");
}

bool GoldenFile::matches(const QByteArray& actual, const QString& path)
{
    const QString file = TestDatabase::testsPath(path);
    if (regenerating()) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(actual) == actual.size() && out.flush();
    }
    QFile in(file);
    if (in.open(QIODevice::ReadOnly) && in.readAll() == actual)
        return true;
    qWarning("golden file %s is missing or differs from the output; after checking the output, run "
             "with BRUX_REGENERATE_GOLDEN=1 to rewrite it.\nactual: %s",
             qPrintable(file), actual.left(2000).constData());
    return false;
}
