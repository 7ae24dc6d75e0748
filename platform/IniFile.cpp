/*
 * Reads a settings file once into a list of lines and answers lookups by scanning that list, with
 * no parsed map beside it. lines() does the loading at the first question and records on the way
 * why the file could not be taken whole and whether its bytes look like UTF-8. Lookups go through
 * findKeyLine(), which also tells writeString() where a new key belongs. A write edits a copy of
 * the lines, replaces the file through AtomicFile and only then adopts the copy, so memory and
 * disk stay in step.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// Expects a trimmed line. The bracket need not close the line, so "[Geral] ; nota" counts as a
// header, and so does "[a]=1".
bool isSectionLine(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}

// Needs a line isSectionLine() accepted. In "[ Geral ]" the closing bracket is at 8, so 7
// characters are taken from 1 and trimmed to "Geral".
QString sectionName(const QString& trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
}

// The key of a "key=value" line, or an empty text for comments and other lines.
QString keyOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return {};
    // An equals sign at position 0 has no key before it, so "=x" counts as no key line.
    const int eq = t.indexOf(QLatin1Char('='));
    return eq > 0 ? t.left(eq).trimmed() : QString();
}

// Splits at the first equals sign, so "a=b=c" gives "b=c". Meant for lines in which keyOf() found
// a key.
QString valueOf(const QString& line)
{
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

} // namespace

IniFile::IniFile(const QString& path)
{
    const QFileInfo info(path);
    // The name is matched against the folder once, here; later reads and writes use the spelling
    // found.
    m_path = findNoCase(info.path(), info.fileName());
}

QString IniFile::findNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // An exact match wins, which matters where the file system lets two names differ only by case.
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

bool IniFile::exists() const
{
    return QFileInfo::exists(m_path);
}

const QStringList& IniFile::lines() const
{
    if (m_read)
        return m_lines;
    // Set before the file is opened, so a missing or unreadable file is not tried again by this
    // object.
    m_read = true;
    QFile f(m_path);
    if (!f.exists())
        return m_lines;
    const QString nome = QDir::toNativeSeparators(m_path);
    if (!f.open(QIODevice::ReadOnly)) {
        m_readError =
            QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2").arg(nome, f.errorString());
        return m_lines;
    }
    // One byte more than allowed is asked for: getting it proves the file too large without
    // reading the rest.
    const QByteArray bytes = f.read(kMaxSize + 1);
    if (f.error() != QFile::NoError) {
        m_readError =
            QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2").arg(nome, f.errorString());
        return m_lines;
    }
    const bool whole = bytes.size() <= kMaxSize;
    QStringDecoder decoder("windows-1252");
    QString section;
    qsizetype start = 0;
    for (int number = 1; start < bytes.size(); ++number) {
        qsizetype end = bytes.indexOf('\n', start);
        // Without a line feed in a file read in part, this last stretch may be only the beginning
        // of its line.
        const bool cut = end < 0 && !whole;
        if (end < 0)
            end = bytes.size();
        QByteArray raw = bytes.mid(start, end - start);
        // When no line feed was found, this goes past the end of the bytes and ends the loop. A
        // file ending in a line feed therefore yields no extra empty line.
        start = end + 1;
        // Drops the CR of a CR LF pair before the split below, which would otherwise add an empty
        // line after each one.
        if (raw.endsWith('\r'))
            raw.chop(1);
        // A lone CR ends a line as well.
        const QList<QByteArray> pieces = raw.split('\r');
        for (const QByteArray& piece : pieces) {
            // The last line of a file read in part is left out, long or not.
            if (cut && piece.size() <= kMaxLine)
                continue;
            if (piece.size() > kMaxLine) {
                // The first problem found is the one reported; further long lines are just left
                // out.
                if (!m_readError.isEmpty())
                    continue;
                // The key is sought in the first 4096 bytes only and cut to 40 characters to keep
                // the message short.
                const QString key = keyOf(decoder.decode(piece.left(kMaxLine))).left(40);
                if (key.isEmpty()) {
                    m_readError = QStringLiteral("A linha %1 do arquivo de configuração %2 passa de %3 caracteres; "
                                                 "corrija-a.")
                                      .arg(number)
                                      .arg(nome)
                                      .arg(kMaxLine);
                } else {
                    m_readError =
                        QStringLiteral("O valor da chave \"%1\"%2 do arquivo de configuração %3 passa de "
                                       "%4 caracteres; corrija-o.")
                            .arg(key, section.isEmpty() ? QString() : QStringLiteral(" da seção [%1]").arg(section),
                                 nome)
                            .arg(kMaxLine);
                }
                continue;
            }
            const QString line = decoder.decode(piece);
            const QString t = line.trimmed();
            // Followed only so that the message about a long line can name its section.
            if (isSectionLine(t))
                section = sectionName(t);
            m_lines << line;
        }
    }
    // Beyond the size the file is not read at all: what was read of it would only be its beginning.
    if (!whole) {
        m_lines.clear();
        if (m_readError.isEmpty())
            m_readError = QStringLiteral("O arquivo de configuração %1 passa de %2 KB; não foi lido.")
                              .arg(nome)
                              .arg(kMaxSize / 1024);
    }
    // Pure ASCII reads the same in both encodings, so only a file with a byte from 0x80 up is
    // tested as UTF-8.
    if (std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; })) {
        QStringDecoder utf8("UTF-8");
        // The decoder works when its result is converted to a QString, so this assignment must
        // come before hasError() is asked.
        const QString decoded = utf8.decode(bytes);
        m_utf8 = !utf8.hasError();
    }
    return m_lines;
}

const QString& IniFile::readError() const
{
    // Called for its side effect: the error is known only after the file has been read.
    lines();
    return m_readError;
}

QString IniFile::encodingHint() const
{
    lines();
    if (!m_utf8)
        return QString();
    return QStringLiteral("O arquivo de configuração %1 está gravado em UTF-8, mas é lido em Windows-1252 (ANSI): "
                          "letras acentuadas dos caminhos aparecem trocadas (\"espaÃ§o\" em vez de \"espaço\"). "
                          "Grave-o em ANSI (Windows-1252).")
        .arg(QDir::toNativeSeparators(m_path));
}

// Returns the line index of the key in the first section of that name, or -1. `sectionEnd`, when
// given, receives the index just after the section's last line that is not blank, or -1 without
// such a section. For "[A]", "x=1", "", "[B]" and an absent key in A it ends at 2, so a new key
// lands before the blank line. When the key is found, it stops short of the section's end.
int IniFile::findKeyLine(const QStringList& lines, const QString& section, const QString& key, int* sectionEnd) const
{
    bool inSection = false;
    if (sectionEnd)
        *sectionEnd = -1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines.at(i).trimmed();
        if (isSectionLine(t)) {
            // Another header ends the search, even one repeating the same name.
            if (inSection)
                return -1;
            inSection = sectionName(t).compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && sectionEnd)
                *sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (sectionEnd && !t.isEmpty())
            *sectionEnd = i + 1;
        if (keyOf(lines.at(i)).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QStringList all = lines();
    const int line = findKeyLine(all, section, key, nullptr);
    return line < 0 ? defaultValue : valueOf(all.at(line));
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    // An absent key reads as empty text, which fails to convert just as "12abc" does, so both give
    // the default.
    const int value = readString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return findKeyLine(lines(), section, key, nullptr) >= 0;
}

// Goes through the whole file, so keys under a repeated header are gathered too, in file order and
// with duplicates kept.
QStringList IniFile::readSection(const QString& section) const
{
    QStringList keys;
    bool inSection = false;
    for (const QString& line : lines()) {
        const QString t = line.trimmed();
        if (isSectionLine(t)) {
            inSection = sectionName(t).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const QString k = keyOf(line);
        if (inSection && !k.isEmpty())
            keys << k;
    }
    return keys;
}

QString IniFile::refusal(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("o texto contém caracteres de controle (quebra de linha, tabulação...)");
    // A character the code page has comes back unchanged from a round trip through it.
    QString outside;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the basic plane takes two code units; halves tested apart would be
        // reported as two broken characters.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1; // a pair is one
        const QString character = text.mid(i, n);
        i += n - 1;
        QStringEncoder encoder("windows-1252");
        QStringDecoder decoder("windows-1252");
        const QString back = decoder.decode(encoder.encode(character));
        if (back != character && !outside.contains(character))
            outside += character;
    }
    if (!outside.isEmpty())
        return QStringLiteral("o texto contém caracteres que o arquivo de configuração não comporta: %1").arg(outside);
    return QString();
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // Written from what was read, a file not read whole would lose the rest.
    if (!readError().isEmpty()) {
        m_error = readError();
        return false;
    }
    for (const QString* part : {&section, &key, &value}) {
        const QString why = refusal(*part);
        if (!why.isEmpty()) {
            m_error = QStringLiteral("[%1] %2 não foi gravado: %3.").arg(section, key, why);
            return false;
        }
    }
    // A copy: until the write succeeds, lookups keep answering from the old lines.
    QStringList all = lines();
    int sectionEnd = -1;
    const int line = findKeyLine(all, section, key, &sectionEnd);
    const QString entry = key + QLatin1Char('=') + value;
    if (line >= 0) {
        // The key keeps the spelling it has in the file, whatever case the caller used; blanks
        // around it and around the equals sign go.
        all[line] = keyOf(all.at(line)) + QLatin1Char('=') + value;
    } else if (sectionEnd >= 0) {
        all.insert(sectionEnd, entry);
    } else {
        // Sets a new section apart by a blank line, unless the file is empty or already ends in
        // one.
        if (!all.isEmpty() && !all.last().trimmed().isEmpty())
            all << QString();
        all << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    }

    QDir().mkpath(QFileInfo(m_path).path());
    QStringEncoder encoder("windows-1252");
    // The file is replaced whole or not at all: a full disk leaves every other key as it was.
    if (!AtomicFile::write(m_path, encoder.encode(all.join(QLatin1String("\r\n")) + QLatin1String("\r\n")), &m_error))
        return false;
    m_lines = all;
    m_error.clear();
    return true;
}
