#include "platform/FbPrivate.h"

#include "platform/FbLockFolder.h"
#include "platform/Windows1252.h"

#include <ibase.h>

namespace FbApi {

namespace {

// Server texts quote names and values in the connection's character set (WIN1252 here), the
// client library's own texts are ASCII; a line that is not valid UTF-8 is read as Windows-1252.
QString decodeServerText(const char* text)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString result = utf8.decode(QByteArrayView(text));
    if (!utf8.hasError())
        return result;
    QStringDecoder win1252("windows-1252");
    return win1252.decode(QByteArrayView(text));
}

// Why this user's lock folder could not be prepared; empty when it was, or when the environment
// named one.
QString g_lockFolderProblem;

} // namespace

Firebird::IMaster* master()
{
    // The engine reads its lock folder from the environment once, at its first use.
    static Firebird::IMaster* const instance = [] {
        g_lockFolderProblem = FbLockFolder::prepareEnvironment();
        return Firebird::fb_get_master_interface();
    }();
    return instance;
}

const QString& lockFolderProblem()
{
    master();
    return g_lockFolderProblem;
}

Status::Status() : m_wrapper(master()->getStatus()) {}

Status::~Status()
{
    m_wrapper.dispose();
}

bool Status::failed() const
{
    return (const_cast<Firebird::CheckStatusWrapper&>(m_wrapper).getState() & Firebird::IStatus::STATE_ERRORS) != 0;
}

void Status::check(const char* context)
{
    if (failed())
        throw error(context);
}

FbError Status::error(const char* context) const
{
    const ISC_STATUS* vector = const_cast<Firebird::CheckStatusWrapper&>(m_wrapper).getErrors();

    // Every GDS code of the vector, not only the first: the error translation looks for the
    // specific code (a violated constraint, a lock conflict) that follows the generic one.
    QVector<long> codes;
    for (const ISC_STATUS* p = vector; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds)
            codes.append(long(*p));
        p += kind == isc_arg_cstring ? 2 : 1;
    }

    QStringList lines;
    if (context)
        lines << QString::fromUtf8(context);
    char buffer[1024];
    const ISC_STATUS* cursor = vector;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << decodeServerText(buffer);

    const int sqlCode = int(isc_sqlcode(vector));
    return FbError(lines.join(QLatin1Char('\n')), codes, sqlCode);
}

} // namespace FbApi

QByteArray FbDatabasePrivate::encode(const QString& text)
{
    // The codec's substitute would reach the database in place of the character (0x1A for
    // Windows-1252, a DOS end-of-file in the court's text files), so single-byte sets are checked
    // by table; the codec's own error flag is not reliable from one call to the next.
    qsizetype bad = -1;
    QByteArray bytes;
    if (codec == "windows-1252") {
        bool ok = true;
        bytes = Windows1252::encode(text, &ok);
        for (qsizetype i = 0; !ok && bad < 0 && i < text.size(); ++i)
            if (!Windows1252::canEncode(text.mid(i, 1)))
                bad = i;
    } else {
        if (codec == "ISO-8859-1")
            for (qsizetype i = 0; bad < 0 && i < text.size(); ++i)
                if (text[i].unicode() > 0xFF)
                    bad = i;
        bytes = encoder.encode(text);
    }
    if (bad < 0)
        return bytes;
    const qsizetype n = text[bad].isHighSurrogate() && bad + 1 < text.size() ? 2 : 1;
    throw FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                 "-Cannot transliterate character between character sets (\"%1\")")
                      .arg(text.mid(bad, n)),
                  {isc_arith_except, isc_transliteration_failed}, -802);
}

Firebird::IStatement* FbStatementCache::take(const QByteArray& text)
{
    QMutexLocker lock(&m_mutex);
    const auto i = m_index.constFind(text);
    if (i == m_index.cend())
        return nullptr;
    Firebird::IStatement* statement = i.value()->second;
    m_entries.erase(i.value());
    m_index.erase(i);
    return statement;
}

void FbStatementCache::put(const QByteArray& text, Firebird::IStatement* statement)
{
    Firebird::IStatement* unwanted = statement;
    {
        QMutexLocker lock(&m_mutex);
        if (m_capacity > 0 && !m_index.contains(text)) {
            m_entries.emplace_front(text, statement);
            m_index.insert(text, m_entries.begin());
            unwanted = nullptr;
            if (m_entries.size() > m_capacity) {
                unwanted = m_entries.back().second;
                m_index.remove(m_entries.back().first);
                m_entries.pop_back();
            }
        }
    }
    if (unwanted)
        free(unwanted);
}

void FbStatementCache::clear()
{
    std::list<Entry> entries;
    {
        QMutexLocker lock(&m_mutex);
        entries.swap(m_entries);
        m_index.clear();
    }
    for (const Entry& e : entries)
        free(e.second);
}

std::size_t FbStatementCache::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries.size();
}

void FbStatementCache::free(Firebird::IStatement* statement)
{
    FbApi::Status st;
    statement->free(&st);
    // A statement of an attachment that is already gone only needs letting go.
    if (st.failed())
        statement->release();
}

void FbDatabasePrivate::dropStatements()
{
    if (statements)
        statements->clear();
    statements.reset();
}
