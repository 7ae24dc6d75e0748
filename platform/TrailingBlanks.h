#pragma once

#include <QByteArrayView>
#include <QStringView>

// Text as Firebird compares it with "=" and DISTINCT: the shorter side is filled with blanks, so
// trailing blanks never tell two texts apart. Only the blank (U+0020) counts; tabs and line breaks
// are text. The views point into the caller's text.
inline QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.first(n);
}

// The same on the bytes the server sends.
inline QByteArrayView withoutTrailingBlanks(QByteArrayView bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && bytes.at(n - 1) == ' ')
        --n;
    return bytes.first(n);
}
