#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the family's databases, text files and older datapackets,
// converted by table so that nothing depends on the host's codecs. The five bytes the code page
// leaves undefined map to the control characters of the same value, as Windows itself maps them.
class Windows1252
{
public:
    static QString decode(const QByteArray& bytes);
    // ok (when given) is false when a character has no byte in the code page; it is written as '?'.
    static QByteArray encode(const QString& text, bool* ok = nullptr);
    // True when every character of the text has a byte in the code page.
    static bool canEncode(const QString& text);
};
