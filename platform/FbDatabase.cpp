#include "platform/FbDatabase.h"

#include "platform/FbPrivate.h"

#include <QDir>
#include <QFileInfo>

#include <ibase.h>

using namespace Firebird;

namespace {

struct CharsetInfo
{
    const char* codec;
    int bytesPerChar;
};

CharsetInfo charsetInfo(const QString& charset)
{
    const QString name = charset.toUpper();
    if (name == QLatin1String("UTF8") || name == QLatin1String("UNICODE_FSS"))
        return {"UTF-8", name == QLatin1String("UTF8") ? 4 : 3};
    if (name == QLatin1String("ISO8859_1"))
        return {"ISO-8859-1", 1};
    // WIN1252, and NONE read the same way: the program's databases hold Windows-1252 text.
    return {"windows-1252", 1};
}

// "server:path" and "server/port:path" go to a server; a plain path (a Windows drive letter
// included) is a file opened by the embedded engine.
bool isRemote(const QString& location)
{
    const int colon = location.indexOf(QLatin1Char(':'));
    return colon > 1;
}

QByteArray fileName(const QString& location)
{
    if (isRemote(location))
        return location.toUtf8();
    return QFileInfo(location).absoluteFilePath().toUtf8();
}

// A failure of the embedded engine also says why the user's own lock folder could not be used, when
// that is so: the engine's words then only name the default folder, which the user may not write.
FbError withLockFolderProblem(const QString& location, const FbError& error)
{
    const QString& problem = FbApi::lockFolderProblem();
    if (isRemote(location) || problem.isEmpty())
        return error;
    return FbError(error.text() + QLatin1Char('\n') + problem, error.gdsCodes(), error.sqlCode());
}

// Prepared statements an attachment keeps for its session: more than the distinct texts of a
// bimester's court files, which are run again at every bimester of the session.
constexpr std::size_t kStatementsKept = 1024;

// Pages in the embedded engine's cache of a file the settings of the attachment leave unsized and
// FbConnectParams::cachePages does not size (2 048 is the installation's); like every setting of the file it is taken
// by the process's first attachment to it, and a server keeps its own. A run of the court files reads far more pages
// than either holds and finds the others in the system's file cache at a few microseconds each, while each page kept
// costs the process its 8 KB for the session: a cache of 4 MB reads as fast and spares 12 MB a database.
constexpr int kCachePages = 512;

class Dpb
{
public:
    Dpb(const QString& location, const FbConnectParams& params)
    {
        FbApi::Status st;
        m_builder = FbApi::master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        st.check();
        m_builder->insertTag(&st, isc_dpb_version1);
        // A plain path must never fall through to a server on this machine, nor a remote
        // location to the embedded engine.
        QByteArray config = isRemote(location) ? "Providers = Remote" : "Providers = Engine12";
        if (!isRemote(location) && !params.engineSettings.isEmpty())
            config += '\n' + params.engineSettings.toUtf8();
        if (!isRemote(location) &&
            !params.engineSettings.contains(QLatin1String("DefaultDbCachePages"), Qt::CaseInsensitive))
            config += "\nDefaultDbCachePages = " +
                      QByteArray::number(params.cachePages > 0 ? params.cachePages : kCachePages);
        m_builder->insertString(&st, isc_dpb_config, config.constData());
        m_builder->insertTag(&st, isc_dpb_utf8_filename);
        m_builder->insertString(&st, isc_dpb_user_name, params.user.toUtf8().constData());
        if (!params.password.isEmpty())
            m_builder->insertString(&st, isc_dpb_password, params.password.toUtf8().constData());
        if (!params.role.isEmpty())
            m_builder->insertString(&st, isc_dpb_sql_role_name, params.role.toUtf8().constData());
        m_builder->insertString(&st, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
        st.check();
    }
    ~Dpb() { m_builder->dispose(); }
    Dpb(const Dpb&) = delete;
    Dpb& operator=(const Dpb&) = delete;

    IXpbBuilder* operator->() { return m_builder; }
    unsigned length()
    {
        FbApi::Status st;
        return m_builder->getBufferLength(&st);
    }
    const unsigned char* buffer()
    {
        FbApi::Status st;
        return m_builder->getBuffer(&st);
    }

private:
    IXpbBuilder* m_builder = nullptr;
};

} // namespace

IAttachment* FbDatabasePrivate::handle() const
{
    if (!attachment)
        throw FbError(QStringLiteral("Banco de dados não conectado."));
    return attachment;
}

FbDatabase::FbDatabase() : m_d(std::make_unique<FbDatabasePrivate>()) {}

FbDatabase::~FbDatabase()
{
    try {
        detach();
    } catch (const FbError&) {
        // Nothing left to do with a connection that would not close.
    }
}

static void setCharset(FbDatabasePrivate* d, const QString& charset)
{
    const CharsetInfo info = charsetInfo(charset);
    d->encoder = QStringEncoder(info.codec);
    d->decoder = QStringDecoder(info.codec);
    d->bytesPerChar = info.bytesPerChar;
    d->codec = info.codec;
}

void FbDatabase::attach(const QString& location, const FbConnectParams& params)
{
    detach();
    Dpb dpb(location, params);
    FbApi::Status st;
    IAttachment* att = FbApi::master()->getDispatcher()->attachDatabase(&st, fileName(location).constData(),
                                                                        dpb.length(), dpb.buffer());
    if (st.failed()) {
        const FbError erro =
            st.error(qPrintable(QStringLiteral("Não foi possível abrir o banco de dados %1.").arg(location)));
        // The embedded engine serves one process at a time: a file another program of this
        // machine holds open is in use, not damaged, and the engine's own words do not say so.
        if (!isRemote(location) && erro.hasGdsCode(kGdsAbertoPorOutroProcesso))
            throw FbError(QStringLiteral("O banco de dados %1 está em uso por outro programa deste computador. "
                                         "Feche o outro programa e tente de novo.")
                              .arg(QDir::toNativeSeparators(QString::fromUtf8(fileName(location)))),
                          erro.gdsCodes(), erro.sqlCode());
        throw withLockFolderProblem(location, erro);
    }
    m_d->attachment = att;
    m_d->location = location;
    m_d->statements = std::make_shared<FbStatementCache>(kStatementsKept);
    setCharset(m_d.get(), params.charset);
}

void FbDatabase::create(const QString& location, const FbConnectParams& params)
{
    detach();
    Dpb dpb(location, params);
    FbApi::Status st;
    dpb->insertInt(&st, isc_dpb_page_size, 8192);
    dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
    dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
    if (!params.forcedWrites)
        dpb->insertInt(&st, isc_dpb_force_write, 0);
    st.check();
    IAttachment* att = FbApi::master()->getDispatcher()->createDatabase(&st, fileName(location).constData(),
                                                                        dpb.length(), dpb.buffer());
    if (st.failed())
        throw withLockFolderProblem(
            location,
            st.error(qPrintable(QStringLiteral("Não foi possível criar o banco de dados %1.").arg(location))));
    m_d->attachment = att;
    m_d->location = location;
    m_d->statements = std::make_shared<FbStatementCache>(kStatementsKept);
    setCharset(m_d.get(), params.charset);
}

// Transactions still open on the attachment would make the server refuse to let it go.
static void rollbackOpenTransactions(FbDatabasePrivate* d)
{
    while (!d->transactions.empty()) {
        FbTransaction* tr = d->transactions.back();
        try {
            tr->rollback();
        } catch (const FbError&) {
            // rollback() has already forgotten the transaction.
        }
    }
}

void FbDatabase::detach()
{
    if (!m_d->attachment)
        return;
    rollbackOpenTransactions(m_d.get());
    m_d->dropStatements();
    m_d->kept.clear();
    FbApi::Status st;
    m_d->attachment->detach(&st);
    if (st.failed())
        m_d->attachment->release();
    m_d->attachment = nullptr;
    st.check();
}

void FbDatabase::drop()
{
    IAttachment* att = m_d->handle();
    rollbackOpenTransactions(m_d.get());
    m_d->dropStatements();
    m_d->kept.clear();
    FbApi::Status st;
    att->dropDatabase(&st);
    st.check(qPrintable(QStringLiteral("Não foi possível excluir o banco de dados %1.").arg(m_d->location)));
    m_d->attachment = nullptr;
}

void FbDatabase::initializeClient()
{
    // An attach to no database at all fails at once, once the library has set itself up.
    FbApi::Status st;
    if (IAttachment* att = FbApi::master()->getDispatcher()->attachDatabase(&st, "", 0, nullptr)) {
        FbApi::Status detachStatus;
        att->detach(&detachStatus);
    }
}

bool FbDatabase::isAttached() const
{
    return m_d->attachment != nullptr;
}

const QString& FbDatabase::location() const
{
    return m_d->location;
}

qint64 FbDatabase::allocatedBytes() const
{
    const unsigned char items[] = {isc_info_allocation, isc_info_page_size, isc_info_end};
    unsigned char buffer[64] = {};
    FbApi::Status st;
    m_d->handle()->getInfo(&st, sizeof items, items, sizeof buffer, buffer);
    st.check();
    qint64 pages = 0;
    qint64 pageSize = 0;
    // Each answer is its item, a length of two bytes and a number of that many bytes.
    const unsigned char* end = buffer + sizeof buffer;
    for (const unsigned char* p = buffer; p + 3 <= end && *p != isc_info_end;) {
        const unsigned char item = *p;
        const short length = short(isc_portable_integer(p + 1, 2));
        if (length < 0 || p + 3 + length > end)
            break;
        const qint64 value = isc_portable_integer(p + 3, length);
        if (item == isc_info_allocation)
            pages = value;
        else if (item == isc_info_page_size)
            pageSize = value;
        p += 3 + length;
    }
    return pages * pageSize;
}

std::map<QString, qint64>& FbDatabase::kept()
{
    return m_d->kept;
}

void FbDatabase::executeImmediate(const QString& sql)
{
    IAttachment* att = m_d->handle();
    const QByteArray text = m_d->encode(sql);
    // What is run here is mostly a change of metadata, which a kept statement on the same table
    // would block or outlive.
    if (m_d->statements)
        m_d->statements->clear();
    FbApi::Status st;
    ITransaction* tra = att->startTransaction(&st, 0, nullptr);
    st.check();
    att->execute(&st, tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6, nullptr, nullptr, nullptr, nullptr);
    if (!st.failed()) {
        tra->commit(&st);
        if (!st.failed())
            return;
    }
    const FbError error = st.error();
    FbApi::Status rollbackStatus;
    tra->rollback(&rollbackStatus);
    if (rollbackStatus.failed())
        tra->release();
    throw error;
}

QByteArray FbDatabase::encode(const QString& text) const
{
    return m_d->encode(text);
}

QString FbDatabase::decode(const char* data, qsizetype size) const
{
    return m_d->decode(data, size);
}
