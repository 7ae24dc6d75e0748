#pragma once

#include <QDir>
#include <QTemporaryDir>

// A test's temporary folder, in the system's temporary folder under a name of our own: the default
// name is built from the application's name, and the program's own ("JUV/YK (Vrs: ...)", which the
// tests of its generators run under) would make it a path that does not exist.
class TestFolder : public QTemporaryDir
{
public:
    TestFolder() : QTemporaryDir(QDir(QDir::tempPath()).filePath(QStringLiteral("brux-test-XXXXXX"))) {}
};
