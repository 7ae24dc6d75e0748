/*
 * Reads and writes single keys of a Windows-1252 settings file by working on its raw bytes. Each
 * lookup or write loads the whole file, cuts it into lines held as byte offsets, and has locate()
 * find the key and the place for a new one. Reads answer from that result; a write splices the
 * bytes at those offsets and then replaces the file. The offsets fit only the buffer they were
 * computed from, so a write makes a single splice per load.
 */
#include "analytics/AnalyticsIniFile.h"

#include <stdexcept>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five unassigned codes.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Gives one UTF-16 unit per byte: byte 0x85 is looked up at index 5 of the table, and an
// unassigned byte keeps its own value.
QString fromCp1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char16_t u = b;
        if (b >= 0x80 && b < 0xA0 && kHighControls[b - 0x80] != 0)
            u = kHighControls[b - 0x80];
        text.append(QChar(u));
    }
    return text;
}

// Searches the table backwards, so a match at index 5 yields byte 0x85. A UTF-16 unit that has no
// byte becomes '?'.
QByteArray toCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHighControls[i] == u && u != 0)
                    b = static_cast<char>(0x80 + i);
        }
        bytes.append(b);
    }
    return bytes;
}

struct Line
{
    qsizetype start; // offset of the line's first byte
    qsizetype end;   // offset just past its text, before CR LF
    qsizetype next;  // offset of the following line
};

// For "a\r\nb" gives {0, 1, 3} and {3, 4, 4}. An empty file gives no lines, and a final line break
// does not start another one.
QList<Line> splitLines(const QByteArray& bytes)
{
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', pos);
        const qsizetype next = nl < 0 ? bytes.size() : nl + 1;
        qsizetype end = nl < 0 ? bytes.size() : nl;
        if (end > pos && bytes.at(end - 1) == '\r')
            --end;
        lines.append({pos, end, next});
        pos = next;
    }
    return lines;
}

// Where a key stands in the file: the line of the key (or -1), and the line after which a new key
// of the section goes (-1 when the section is missing).
struct Place
{
    int keyLine = -1;
    int lastOfSection = -1;
    QString value;
};

// Scans to the end even after the key is found. The first of duplicate keys wins, and sections
// repeated under one name count as one.
Place locate(const QByteArray& bytes, const QList<Line>& lines, const QString& section, const QString& key)
{
    Place place;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString text = fromCp1252(bytes.mid(lines[i].start, lines[i].end - lines[i].start)).trimmed();
        if (text.startsWith(QLatin1Char('['))) {
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            const QString name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && place.lastOfSection < 0)
                place.lastOfSection = i;
            continue;
        }
        if (!inSection)
            continue;
        // Comment lines move the insertion point but blank ones do not, so a new key lands before
        // the blank lines that separate this section from the next.
        if (!text.isEmpty())
            place.lastOfSection = i;
        if (text.startsWith(QLatin1Char(';')) || place.keyLine >= 0)
            continue;
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // An equals sign at position 0 leaves no name, so that line is no key. "pais = Brasil"
        // matches "pais" and yields "Brasil".
        if (eq > 0 && text.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            place.keyLine = i;
            place.value = text.mid(eq + 1).trimmed();
        }
    }
    return place;
}

} // namespace

QByteArray AnalyticsIniFile::load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool AnalyticsIniFile::valueExists(const QString& section, const QString& key) const
{
    const QByteArray bytes = load();
    return locate(bytes, splitLines(bytes), section, key).keyLine >= 0;
}

QString AnalyticsIniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QByteArray bytes = load();
    const Place place = locate(bytes, splitLines(bytes), section, key);
    return place.keyLine >= 0 ? place.value : defaultValue;
}

void AnalyticsIniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const QFileInfo info(m_path);
    // Checked first: replacing the file through a temporary copy would succeed on a read-only file.
    if (info.exists() && !info.isWritable())
        throw std::runtime_error("settings file is read-only");

    QByteArray bytes = load();
    const QList<Line> lines = splitLines(bytes);
    // Follows the line ends already in use; an empty or new file gets CR LF.
    const QByteArray eol = bytes.isEmpty() || bytes.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray entry = toCp1252(key) + '=' + toCp1252(value);
    const Place place = locate(bytes, lines, section, key);

    if (place.keyLine >= 0) {
        // Only the text between start and end is replaced, so the line keeps its own line break.
        const Line& line = lines[place.keyLine];
        bytes.replace(line.start, line.end - line.start, entry);
    } else if (place.lastOfSection >= 0) {
        const Line& line = lines[place.lastOfSection];
        if (line.next == line.end) // last line of a file without a final line break
            bytes.append(eol + entry + eol);
        else
            bytes.insert(line.next, entry + eol);
    } else {
        // Without this the new section header would be glued to an unfinished last line.
        if (!bytes.isEmpty() && !bytes.endsWith('\n'))
            bytes.append(eol);
        bytes.append('[' + toCp1252(section) + ']' + eol + entry + eol);
    }

    QSaveFile file(m_path);
    // Where the directory admits no temporary file, Qt then writes into the file itself instead of
    // failing to open.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}
