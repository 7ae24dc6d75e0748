#pragma once

#include <QByteArray>
#include <QString>

// Byte-exact references of the tests, kept as files under tests/ (a folder per case). Setting
// BRUX_REGENERATE_GOLDEN in the environment rewrites them with what the program now produces, to
// be checked with git diff before committing.
class GoldenFile
{
public:
    static bool regenerating();
    // Whether `actual` equals the reference at `path` (relative to tests/). When regenerating,
    // writes `actual` there instead and answers whether the write succeeded. A missing or different
    // reference prints its path and how to regenerate it.
    static bool matches(const QByteArray& actual, const QString& path);
};
