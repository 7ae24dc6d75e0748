#pragma once

#include <QString>
#include <QVector>

// A settings file in the Windows INI layout ("[Section]" lines, "Key=Value" lines, ";" comments),
// read and written in Windows-1252 with CR LF, as the family's other programs keep them.
// Section and key names are compared without regard to case; values are trimmed and lose one
// pair of enclosing quotes. A missing file reads as empty. Writes go to disk at once, atomically,
// keeping the other lines of the file as they were.
class IniFile
{
public:
    explicit IniFile(const QString& fileName);

    const QString& fileName() const { return m_fileName; }
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    // The value as a decimal integer; defaultValue when absent or not a number.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Adds or replaces the key and saves the file. Throws std::runtime_error, with the system's
    // reason, when the file cannot be written.
    void writeString(const QString& section, const QString& key, const QString& value);

    // The path of the file called `name` in `folder`, whatever the letter case of the name on disk
    // ("BRUX.INI", "Brux.ini", ...); folder + name when no such file exists.
    static QString findNoCase(const QString& folder, const QString& name);

private:
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;

    QString m_fileName;
    QVector<QString> m_lines;
};
