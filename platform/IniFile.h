#pragma once

#include <QString>
#include <QStringList>

// A Windows-style settings file (BRUX.INI, JUVYKPARAM.INI): [sections] of key=value lines in
// Windows-1252 with CR LF. Section and key names are compared without regard to letter case, values
// are kept as written (no quoting or escaping), and a write rewrites the file at once, keeping every
// other line, comment and order as it was. The file itself is found without regard to the case of its
// name in its folder, since the files come from installations whose file names ignore case.
//
// The file is read once, at the first question asked of the object, and never beyond kMaxSize
// bytes: a file larger than that is not read at all, and a line longer than kMaxLine characters is
// left out. Either way readError() says so, naming the file (and the key of the line), and the file
// is never written, so nothing of it is lost.
class IniFile
{
public:
    explicit IniFile(const QString& path);

    // The most a settings file may hold, and a line of it.
    static constexpr qint64 kMaxSize = 1024 * 1024;
    static constexpr int kMaxLine = 4096;

    const QString& path() const { return m_path; }
    bool exists() const;

    // Why the file could not be read whole, as a message for the user naming the file; empty when
    // it was read whole or is not there.
    const QString& readError() const;
    // A word for the user when the file was saved in UTF-8 with characters beyond ASCII, which read in
    // Windows-1252 come out garbled ("espaÃ§o"); empty otherwise.
    QString encodingHint() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSection(const QString& section) const; // key names of the section

    // Writes the value, creating the file, the section or the key as needed. Returns false (with
    // errorString()) when the file cannot be written, and refuses, leaving the file as it was, a
    // section, key or value that the file cannot hold (see refusal()).
    bool writeString(const QString& section, const QString& key, const QString& value);
    QString errorString() const { return m_error; }

    // Why `text` cannot go into a settings file, as a message for the user; empty when it can. A
    // control character would break the line (a line break starts another key or section) and a
    // character outside Windows-1252 would be written as another one.
    static QString refusal(const QString& text);

    // The path of `name` in `folder` as it exists on disk, matched without regard to case; when no such
    // file exists, folder + name as given.
    static QString findNoCase(const QString& folder, const QString& name);

private:
    const QStringList& lines() const;
    int findKeyLine(const QStringList& lines, const QString& section, const QString& key, int* sectionEnd) const;

    QString m_path;
    QString m_error;
    mutable bool m_read = false;
    mutable QStringList m_lines;
    mutable QString m_readError;
    mutable bool m_utf8 = false;
};
