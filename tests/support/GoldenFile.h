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
    // writes `actual` there instead and answers whether the write succeeded. A missing reference
    // fails like a different one; both print where the output parts from the reference and the
    // command that rewrites the references of the running test function.
    static bool matches(const QByteArray& actual, const QString& path);
};
