#pragma once

#include <QByteArray>
#include <QString>

// The [analytics] keys of the family's settings file. The file is shared with the rest of the
// family and written in Windows-1252 with CR LF, so a write changes the one line of its key (or
// adds it) and keeps every other byte of the file as it was. Each call goes to the file, as the
// family's other programs may change it between calls.
class AnalyticsIniFile
{
public:
    explicit AnalyticsIniFile(const QString& path) : m_path(path) {}

    const QString& path() const { return m_path; }
    // Section and key names are compared without regard to case.
    bool valueExists(const QString& section, const QString& key) const;
    // The value trimmed of blanks, or the default when the key (or the file) is missing.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Writes the key, creating the section or the file when missing. Throws std::runtime_error
    // when the file cannot be written; the file is then left as it was.
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    QByteArray load() const;

    QString m_path;
};
