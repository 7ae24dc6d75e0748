/*
 * Turns RTF into text in one pass over the bytes. Reader keeps the state of the current group and
 * stacks it at each brace, while control words either change that state or add characters. Plain
 * and \'hh bytes wait in m_bytes until flush() decodes them, which happens before other text is
 * added, before the code page changes, at a closing brace and at the end. Text passes through
 * addByte() or addText(), which drop it in hidden groups. Input without the RTF signature bypasses
 * Reader.
 */
#include "platform/RtfText.h"

#include "platform/Windows1252.h"

#include <QSet>
#include <QStringDecoder>
#include <QVector>

namespace {

// Groups whose text the reader never sees.
const QSet<QByteArray> kHiddenDestinations = {
    "fonttbl",
    "colortbl",
    "stylesheet",
    "info",
    "pict",
    "header",
    "headerl",
    "headerr",
    "headerf",
    "footer",
    "footerl",
    "footerr",
    "footerf",
    "listtable",
    "listoverridetable",
    "revtbl",
    "rsidtbl",
    "filetbl",
    "object",
    "nonshppict",
    "xmlnstbl",
    "pntext",
    "listtext",
    "fldinst",
    "themedata",
    "colorschememapping",
    "latentstyles",
    "datastore",
    "generator",
};

// Gives 0 for a word that is not in the table, which word() takes as nothing to add.
char16_t symbol(const QByteArray& word)
{
    static const QHash<QByteArray, char16_t> symbols = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
    };
    return symbols.value(word, 0);
}

int hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c)
{
    // Tests ASCII ranges, so a digit, a blank or an accented byte ends a control word.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class Reader
{
public:
    explicit Reader(const QByteArray& doc) : m_doc(doc) {}

    QString read()
    {
        while (m_pos < m_doc.size()) {
            const char c = m_doc.at(m_pos++);
            switch (c) {
            case '{':
                // The inner group starts as a copy of the outer one, so it inherits hidden and uc;
                // the closing brace brings the saved values back.
                m_groups.append(m_current);
                // A fallback still due does not carry over a group's edge, here or at the closing
                // brace.
                m_fallback = 0;
                break;
            case '}':
                flush();
                // A closing brace with no open group ends the reading, and whatever follows it is
                // ignored.
                if (m_groups.isEmpty())
                    return m_text;
                m_current = m_groups.takeLast();
                m_fallback = 0;
                break;
            case '\\':
                control();
                break;
            case '\r':
            case '\n':
                // Raw line breaks just wrap the source: they add no text and do not count as
                // fallback characters.
                break;
            default:
                addByte(c);
            }
        }
        flush();
        return m_text;
    }

private:
    struct Group
    {
        bool hidden = false;
        int uc = 1;
    };

    // One character of the text (a byte, a symbol, a control word) where a \u fallback may be due.
    bool consumeFallback()
    {
        if (m_fallback == 0)
            return false;
        --m_fallback;
        return true;
    }

    void addByte(char c)
    {
        if (consumeFallback() || m_current.hidden)
            return;
        m_bytes.append(c);
    }

    void addText(const QString& t)
    {
        if (m_current.hidden)
            return;
        // Bytes still waiting come before t in the document, so they must be decoded first to keep
        // the order.
        flush();
        m_text += t;
    }

    void flush()
    {
        if (m_bytes.isEmpty())
            return;
        // Code page 1251 asks Qt for "windows-1251". When Qt has no such decoder, the bytes are
        // read as 1252 instead.
        if (m_codePage != 1252) {
            QStringDecoder decoder(QByteArray("windows-") + QByteArray::number(m_codePage));
            if (decoder.isValid()) {
                m_text += decoder.decode(m_bytes);
                m_bytes.clear();
                return;
            }
        }
        m_text += Windows1252::decode(m_bytes);
        m_bytes.clear();
    }

    void control()
    {
        // m_pos stands just after the backslash here; a backslash that ends the document adds
        // nothing.
        if (m_pos >= m_doc.size())
            return;
        const char c = m_doc.at(m_pos++);
        if (isLetter(c)) {
            word(c);
            return;
        }
        switch (c) {
        case '\'': {
            // \'e9 gives 14 * 16 + 9 = 233. If either digit is missing or wrong, neither is
            // consumed and reading goes on right after the quote.
            const int high = m_pos < m_doc.size() ? hex(m_doc.at(m_pos)) : -1;
            const int low = m_pos + 1 < m_doc.size() ? hex(m_doc.at(m_pos + 1)) : -1;
            if (high < 0 || low < 0)
                return;
            m_pos += 2;
            addByte(char(high * 16 + low));
            return;
        }
        case '*':
            m_current.hidden = true;
            return;
        case '\r':
        case '\n':
            // An escaped line break is a paragraph break. For a backslash before CR LF this
            // handles the CR, and read() drops the LF, so one break results.
            if (!consumeFallback())
                addText(QStringLiteral("\r\n"));
            return;
        case '~':
            if (!consumeFallback())
                addText(QString(QChar(0x00A0)));
            return;
        case '_':
            if (!consumeFallback())
                addText(QStringLiteral("-"));
            return;
        case '{':
        case '}':
        case '\\':
            if (!consumeFallback())
                addText(QString(QLatin1Char(c)));
            return;
        default:
            // \- (optional hyphen), \| and the other symbols show nothing.
            consumeFallback();
        }
    }

    void word(char first)
    {
        QByteArray name(1, first);
        while (m_pos < m_doc.size() && isLetter(m_doc.at(m_pos)))
            name.append(m_doc.at(m_pos++));
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (m_pos < m_doc.size() && m_doc.at(m_pos) == '-') {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_doc.size() && m_doc.at(m_pos) >= '0' && m_doc.at(m_pos) <= '9') {
            hasParam = true;
            // Keeps the value within a 32-bit long: the largest it can reach is 999999999, and
            // further digits are skipped without being added.
            if (param < 100000000)
                param = param * 10 + (m_doc.at(m_pos) - '0');
            ++m_pos;
        }
        if (negative)
            param = -param;
        // One blank ends the word and belongs to it.
        if (m_pos < m_doc.size() && m_doc.at(m_pos) == ' ')
            ++m_pos;

        // Raw bytes may contain braces and backslashes, so they are jumped over even in a hidden
        // group. A length beyond the document puts m_pos past its end, which the bounds tests
        // treat as the end.
        if (name == "bin") {
            m_pos += hasParam && param > 0 ? param : 0;
            return;
        }
        if (kHiddenDestinations.contains(name)) {
            m_current.hidden = true;
            return;
        }
        // Words in a hidden group change neither the code page nor uc, and start no fallback.
        if (m_current.hidden)
            return;
        if (name == "ansicpg" && hasParam) {
            // The bytes collected so far belong to the previous code page.
            flush();
            m_codePage = int(param);
            return;
        }
        if (name == "uc" && hasParam) {
            m_current.uc = int(qMax(0L, param));
            return;
        }
        if (name == "u" && hasParam) {
            addText(QString(QChar(char16_t(param < 0 ? param + 65536 : param))));
            m_fallback = m_current.uc;
            return;
        }
        if (consumeFallback())
            return;
        if (name == "par" || name == "line")
            addText(QStringLiteral("\r\n"));
        else if (name == "tab")
            addText(QStringLiteral("\t"));
        else if (const char16_t s = symbol(name))
            addText(QString(QChar(s)));
    }

    // Held by reference, so the document must outlive the Reader.
    const QByteArray& m_doc;
    int m_pos = 0;
    QString m_text;
    // Collected rather than decoded one by one because in a double-byte code page a character may
    // span two bytes.
    QByteArray m_bytes; // text bytes not decoded yet
    int m_codePage = 1252;
    Group m_current;
    QVector<Group> m_groups;
    int m_fallback = 0; // characters of a \u fallback still to skip
};

} // namespace

QString RtfText::toPlainText(const QByteArray& document)
{
    if (!document.startsWith("{\\rtf"))
        return Windows1252::decode(document);
    return Reader(document).read();
}
