#include "GoldenFile.h"

#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The command that rewrites the references of the running test function.
QString regenerateCommand()
{
    QString command = QStringLiteral("BRUX_REGENERATE_GOLDEN=1 ") + QCoreApplication::applicationFilePath();
    if (const char* function = QTest::currentTestFunction())
        command += QLatin1Char(' ') + QString::fromLatin1(function);
    return command;
}

} // namespace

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
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("golden file %s is missing (%s).\nAfter checking the output below, write it with:\n  %s\n"
                 "actual: %s",
                 qPrintable(file), qPrintable(in.errorString()), qPrintable(regenerateCommand()),
                 actual.left(2000).constData());
        return false;
    }
    const QByteArray expected = in.readAll();
    if (expected == actual)
        return true;
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at))
        ++at;
    qWarning("golden file %s differs from the output at byte %lld (expected %lld bytes, got %lld).\n"
             "After checking the difference, rewrite it with:\n  %s\nactual: %s",
             qPrintable(file), static_cast<long long>(at), static_cast<long long>(expected.size()),
             static_cast<long long>(actual.size()), qPrintable(regenerateCommand()), actual.left(2000).constData());
    return false;
}
