#include "platform/FbStatement.h"

#include "platform/Decimal.h"
#include "platform/EventPump.h"
#include "platform/FbPerfil.h"
#include "platform/FbPreparos.h"
#include "platform/FbPrivate.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>

#include <ibase.h>
#include <iberror.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace Firebird;

namespace {

constexpr int kCharsetOctets = 1;
constexpr int kBlobSubtypeText = 1;
// ISC_DATE counts days from 1858-11-17, Julian day 2400001.
constexpr qint64 kDateEpochJulianDay = 2400001;
// ISC_TIME counts units of 1/10000 s.
constexpr int kTimeUnitsPerMs = 10;
constexpr unsigned kBlobChunk = 32768;
// A fetch that took at least this long makes the next one run aside while a window waits on it
// (EventPump::runAside); the hand-over costs a few dozen microseconds, a small part of such a fetch.
constexpr std::chrono::milliseconds kSlowFetch(2);

// Statements prepared by this process, and the processor time their preparation took.
std::atomic<qint64> g_preparados{0};
std::atomic<qint64> g_nanossegundosPreparando{0};

qint64 ownThreadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Processor time that calls of this thread spent on a window's worker (EventPump::runAside) while
// the profile was on: the statement that made them owes it.
thread_local qint64 t_cpuElsewhere = 0;

qint64 nanossegundosDaThread()
{
    return ownThreadCpu() + t_cpuElsewhere;
}

// The profile of statement texts (fbLigaPerfil), kept only while it is on.
std::atomic<bool> g_perfilLigado{false};
QMutex g_perfilMutex;
QHash<QString, FbPerfilConsulta> g_perfil;

// Runs one call into the engine, aside while a window waits on this thread (EventPump::runAside);
// with the profile on, what it took there counts as this thread's.
template <typename Call> void runCall(Call&& call)
{
    if (!g_perfilLigado.load(std::memory_order_relaxed) || !EventPump::canRunAside()) {
        EventPump::runAside(call);
        return;
    }
    qint64* const elsewhere = &t_cpuElsewhere;
    EventPump::runAside([&] {
        const qint64 before = ownThreadCpu();
        call();
        *elsewhere += ownThreadCpu() - before;
    });
}

// Where one value lives in a message buffer.
struct Slot
{
    unsigned type = 0;
    int subType = 0;
    int scale = 0; // decimals, positive
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    int charset = 0;
};

FbError conversionError(int index, const QVariant& value)
{
    return FbError(
        QStringLiteral("conversion error from string \"%1\" (parameter %2)").arg(value.toString()).arg(index),
        {isc_convert_error}, -413);
}

FbError overflowError(int index)
{
    return FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                  "-numeric value is out of range (parameter %1)")
                       .arg(index),
                   {isc_arith_except, isc_numeric_out_of_range}, -802);
}

FbError truncationError(int index, unsigned expected, qsizetype actual)
{
    return FbError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation\n"
                                  "-string right truncation\n"
                                  "-expected length %1, actual %2 (parameter %3)")
                       .arg(expected)
                       .arg(actual)
                       .arg(index),
                   {isc_arith_except, isc_string_truncation}, -802);
}

// Closes the blob, or cancels it when the status already holds a failure, which is then thrown;
// the handle is let go either way.
void endBlob(IBlob* blob, FbApi::Status& st)
{
    if (st.failed()) {
        const FbError error = st.error();
        FbApi::Status cancelStatus;
        blob->cancel(&cancelStatus);
        if (cancelStatus.failed())
            blob->release();
        throw error;
    }
    blob->close(&st);
    if (st.failed()) {
        blob->release();
        st.check();
    }
}

FbColumn::Type columnType(const Slot& s)
{
    switch (s.type) {
    case SQL_SHORT:
        return s.scale ? FbColumn::Numeric : FbColumn::SmallInt;
    case SQL_LONG:
        return s.scale ? FbColumn::Numeric : FbColumn::Integer;
    case SQL_INT64:
        return s.scale ? FbColumn::Numeric : FbColumn::BigInt;
    case SQL_FLOAT:
        return FbColumn::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FbColumn::Double;
    case SQL_TEXT:
        return FbColumn::Char;
    case SQL_TYPE_DATE:
        return FbColumn::Date;
    case SQL_TYPE_TIME:
        return FbColumn::Time;
    case SQL_TIMESTAMP:
        return FbColumn::Timestamp;
    case SQL_BLOB:
        return s.subType == kBlobSubtypeText ? FbColumn::BlobText : FbColumn::BlobBinary;
    case SQL_BOOLEAN:
        return FbColumn::Boolean;
    default:
        return FbColumn::VarChar;
    }
}

// A value for an integer or NUMERIC slot, exact at the slot's scale.
bool toDecimal(const QVariant& value, int scale, Decimal& out)
{
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        out = Decimal::fromDouble(value.toDouble(), scale, &ok);
        return ok;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        out = Decimal::fromString(value.toString(), &ok);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        out = Decimal::fromInt(value.toLongLong(&ok));
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        ok = value.toULongLong() <= quint64(std::numeric_limits<qint64>::max());
        out = Decimal::fromInt(value.toLongLong());
        break;
    default:
        if (value.metaType() == QMetaType::fromType<Decimal>()) {
            out = value.value<Decimal>();
            ok = true;
        }
        break;
    }
    if (!ok)
        return false;
    out = out.rescaled(scale); // may throw std::overflow_error
    return true;
}

} // namespace

class FbStatementPrivate
{
public:
    FbTransaction* tr = nullptr;
    FbDatabasePrivate* db = nullptr;
    // The text as the server gets it, the key of the attachment's kept statements.
    QByteArray text;
    // Where the statement goes back when this one is done with it; expired once the attachment
    // it was prepared on is let go.
    std::weak_ptr<FbStatementCache> cache;
    IStatement* statement = nullptr;
    // A change of metadata: it empties the kept statements before it runs.
    bool ddl = false;
    // A plain reading, the one kind kept for the session. A statement that writes runs the tables'
    // triggers as they are when it is prepared: kept, it would go on running a trigger another
    // attachment has since changed or dropped.
    bool reusable = false;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    IResultSet* cursor = nullptr;
    bool hasCursor = false;
    bool rowValid = false;
    bool singletonPending = false;

    std::vector<unsigned char> inBuf;
    std::vector<unsigned char> outBuf;
    std::vector<Slot> inSlots;
    std::vector<Slot> outSlots;
    QVector<FbColumn> params;
    QVector<FbColumn> columns;
    QHash<QString, int> names;
    // BLOB parameters are written at execute(), in the transaction active then.
    QVector<QVariant> blobParams;
    // The status of every fetch, kept rather than made for each row.
    FbApi::Status fetchStatus;
    // The next fetch may take long: it is the cursor's first (the database may sort, group or run a
    // procedure before it hands over a row) or the one before it took long.
    bool slowFetch = false;
    // While the profile is on: the text, the thread's processor time when the statement was begun
    // (-1: not profiled), what preparing it took and what its own calls into the engine took.
    QString perfilSql;
    qint64 perfilInicio = -1;
    qint64 perfilPreparo = 0;
    qint64 perfilProprio = 0;

    // Runs `call`, one call of this statement into the engine, adding what it took to perfilProprio
    // while the statement is profiled.
    template <typename Call> void proprio(Call&& call)
    {
        if (perfilInicio < 0) {
            call();
            return;
        }
        const qint64 antes = nanossegundosDaThread();
        call();
        perfilProprio += nanossegundosDaThread() - antes;
    }

    ~FbStatementPrivate()
    {
        closeCursor();
        releaseMetadata();
        if (!statement)
            return;
        const std::shared_ptr<FbStatementCache> kept = cache.lock();
        if (kept && reusable)
            kept->put(text, statement);
        else
            FbStatementCache::free(statement);
    }

    void releaseMetadata()
    {
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        inMeta = nullptr;
        outMeta = nullptr;
    }

    // Prepares `text` on the statement's transaction, or on a brief read-only one when that is not
    // running yet, so that making a statement never starts the caller's transaction.
    void prepare();
    // Reads what the prepared statement takes and gives, and lays out its buffers, parameters null.
    void describeStatement();
    // Opens the cursor or runs the statement with the parameters set; a failure stays in `st`.
    void run(FbApi::Status& st);

    void closeCursor()
    {
        rowValid = false;
        singletonPending = false;
        if (!cursor)
            return;
        FbApi::Status st;
        proprio([&] { cursor->close(&st); });
        // A cursor whose transaction already ended cannot close; it only needs letting go.
        if (st.failed())
            cursor->release();
        cursor = nullptr;
    }

    ITransaction* transaction() const
    {
        if (!tr->isActive())
            throw FbError(QStringLiteral("A transação não está ativa."), {isc_bad_trans_handle}, -901);
        return tr->d()->transaction;
    }

    static void describe(IMessageMetadata* meta, std::vector<Slot>& layout, QVector<FbColumn>* columns,
                         int bytesPerChar)
    {
        FbApi::Status st;
        const unsigned count = meta->getCount(&st);
        st.check();
        layout.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            Slot& s = layout[i];
            s.type = meta->getType(&st, i) & ~1u;
            s.subType = meta->getSubType(&st, i);
            s.scale = -meta->getScale(&st, i);
            s.length = meta->getLength(&st, i);
            s.offset = meta->getOffset(&st, i);
            s.nullOffset = meta->getNullOffset(&st, i);
            s.charset = int(meta->getCharSet(&st, i)) & 0xFF;
            st.check();
            if (s.type != SQL_SHORT && s.type != SQL_LONG && s.type != SQL_INT64)
                s.scale = 0;

            FbColumn c;
            c.name = QString::fromUtf8(meta->getAlias(&st, i));
            c.field = QString::fromUtf8(meta->getField(&st, i));
            c.relation = QString::fromUtf8(meta->getRelation(&st, i));
            c.type = columnType(s);
            c.length = int(s.length);
            if ((s.type == SQL_TEXT || s.type == SQL_VARYING) && s.charset != kCharsetOctets)
                c.length /= bytesPerChar;
            c.scale = s.scale;
            c.nullable = meta->isNullable(&st, i);
            st.check();
            columns->append(c);
        }
    }

    void setNull(int index) { *reinterpret_cast<short*>(&inBuf[inSlots[index].nullOffset]) = -1; }

    void checkParamIndex(int index) const
    {
        if (index < 0 || index >= int(inSlots.size()))
            throw FbError(QStringLiteral("O comando não tem o parâmetro %1.").arg(index));
    }

    void setParam(int index, const QVariant& value);
    QByteArray paramBytes(const Slot& s, const QVariant& value) const;
    void writeBlobs();
    ISC_QUAD writeBlob(const Slot& s, const QVariant& value);
    QVariant read(int index) const;
    // The current row's slot `index`, or null for NULL; FbError for a bad index or no current row.
    const unsigned char* rawData(int index) const;
    QByteArray readBlob(ISC_QUAD id) const;
};

QByteArray FbStatementPrivate::paramBytes(const Slot& s, const QVariant& value) const
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (s.charset == kCharsetOctets && s.type != SQL_BLOB)
        return value.toByteArray();
    return db->encode(value.toString());
}

void FbStatementPrivate::setParam(int index, const QVariant& value)
{
    checkParamIndex(index);
    const Slot& s = inSlots[index];
    if (s.type == SQL_BLOB)
        blobParams[index] = QVariant();
    if (value.isNull()) {
        setNull(index);
        return;
    }
    unsigned char* data = &inBuf[s.offset];
    switch (s.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        Decimal d;
        try {
            if (!toDecimal(value, s.scale, d))
                throw conversionError(index, value);
        } catch (const std::overflow_error&) {
            throw overflowError(index);
        }
        const qint64 v = d.scaled();
        if (s.type == SQL_SHORT) {
            if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
                throw overflowError(index);
            const qint16 x = qint16(v);
            std::memcpy(data, &x, sizeof x);
        } else if (s.type == SQL_LONG) {
            if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
                throw overflowError(index);
            const qint32 x = qint32(v);
            std::memcpy(data, &x, sizeof x);
        } else {
            std::memcpy(data, &v, sizeof v);
        }
        break;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        bool ok = false;
        double v = 0;
        if (value.metaType() == QMetaType::fromType<Decimal>()) {
            v = value.value<Decimal>().toDouble();
            ok = true;
        } else if (value.typeId() == QMetaType::QString) {
            v = Decimal::fromString(value.toString(), &ok).toDouble();
            if (!ok)
                v = value.toDouble(&ok);
        } else {
            v = value.toDouble(&ok);
        }
        if (!ok)
            throw conversionError(index, value);
        if (s.type == SQL_FLOAT) {
            const float f = float(v);
            std::memcpy(data, &f, sizeof f);
        } else {
            std::memcpy(data, &v, sizeof v);
        }
        break;
    }
    case SQL_TEXT: {
        const QByteArray bytes = paramBytes(s, value);
        if (unsigned(bytes.size()) > s.length)
            throw truncationError(index, s.length, bytes.size());
        std::memcpy(data, bytes.constData(), size_t(bytes.size()));
        std::memset(data + bytes.size(), s.charset == kCharsetOctets ? 0 : ' ', s.length - unsigned(bytes.size()));
        break;
    }
    case SQL_VARYING: {
        const QByteArray bytes = paramBytes(s, value);
        if (unsigned(bytes.size()) > s.length)
            throw truncationError(index, s.length, bytes.size());
        const ISC_USHORT n = ISC_USHORT(bytes.size());
        std::memcpy(data, &n, sizeof n);
        std::memcpy(data + sizeof n, bytes.constData(), n);
        break;
    }
    case SQL_TYPE_DATE: {
        const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        if (!d.isValid())
            throw conversionError(index, value);
        const ISC_DATE x = ISC_DATE(d.toJulianDay() - kDateEpochJulianDay);
        std::memcpy(data, &x, sizeof x);
        break;
    }
    case SQL_TYPE_TIME: {
        const QTime t = value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        if (!t.isValid())
            throw conversionError(index, value);
        const ISC_TIME x = ISC_TIME(t.msecsSinceStartOfDay()) * kTimeUnitsPerMs;
        std::memcpy(data, &x, sizeof x);
        break;
    }
    case SQL_TIMESTAMP: {
        // The wall-clock date and time as given: no time zone rule may move them.
        QDate d;
        QTime t(0, 0);
        if (value.typeId() == QMetaType::QDate) {
            d = value.toDate();
        } else {
            const QDateTime dt = value.toDateTime();
            d = dt.date();
            t = dt.time();
        }
        if (!d.isValid() || !t.isValid())
            throw conversionError(index, value);
        ISC_TIMESTAMP x;
        x.timestamp_date = ISC_DATE(d.toJulianDay() - kDateEpochJulianDay);
        x.timestamp_time = ISC_TIME(t.msecsSinceStartOfDay()) * kTimeUnitsPerMs;
        std::memcpy(data, &x, sizeof x);
        break;
    }
    case SQL_BOOLEAN: {
        const FB_BOOLEAN x = value.toBool() ? FB_TRUE : FB_FALSE;
        std::memcpy(data, &x, sizeof x);
        break;
    }
    case SQL_BLOB:
        blobParams[index] = value;
        break;
    case SQL_NULL:
        // "? IS NULL": only the indicator matters.
        break;
    default:
        throw FbError(QStringLiteral("Tipo de parâmetro %1 não suportado (parâmetro %2).").arg(s.type).arg(index));
    }
    *reinterpret_cast<short*>(&inBuf[s.nullOffset]) = 0;
}

ISC_QUAD FbStatementPrivate::writeBlob(const Slot& s, const QVariant& value)
{
    const QByteArray bytes = paramBytes(s, value);
    ITransaction* tra = transaction();
    FbApi::Status st;
    ISC_QUAD id{};
    IBlob* blob = db->handle()->createBlob(&st, tra, &id, 0, nullptr);
    st.check();
    for (qsizetype pos = 0; pos < bytes.size() && !st.failed(); pos += kBlobChunk) {
        const unsigned n = unsigned(std::min<qsizetype>(kBlobChunk, bytes.size() - pos));
        blob->putSegment(&st, n, bytes.constData() + pos);
    }
    endBlob(blob, st);
    return id;
}

void FbStatementPrivate::writeBlobs()
{
    for (int i = 0; i < blobParams.size(); ++i) {
        if (blobParams[i].isNull())
            continue;
        const ISC_QUAD id = writeBlob(inSlots[i], blobParams[i]);
        std::memcpy(&inBuf[inSlots[i].offset], &id, sizeof id);
    }
}

QByteArray FbStatementPrivate::readBlob(ISC_QUAD id) const
{
    ITransaction* tra = transaction();
    FbApi::Status st;
    IBlob* blob = db->handle()->openBlob(&st, tra, &id, 0, nullptr);
    st.check();
    // Segments land in one scratch buffer and the value grows by what each brings, so a short text
    // (most blobs are a description of a few hundred bytes) holds a few hundred bytes, not the chunk.
    QByteArray bytes;
    std::vector<char> segmento(kBlobChunk);
    for (;;) {
        unsigned got = 0;
        const int result = blob->getSegment(&st, kBlobChunk, segmento.data(), &got);
        if (st.failed() || result == IStatus::RESULT_NO_DATA)
            break;
        bytes.append(segmento.data(), qsizetype(got));
    }
    endBlob(blob, st);
    return bytes;
}

const unsigned char* FbStatementPrivate::rawData(int index) const
{
    if (index < 0 || index >= int(outSlots.size()))
        throw FbError(QStringLiteral("O resultado não tem a coluna %1.").arg(index));
    if (!rowValid)
        throw FbError(QStringLiteral("Não há linha corrente."), {isc_no_cur_rec}, -508);
    const Slot& s = outSlots[index];
    if (*reinterpret_cast<const short*>(&outBuf[s.nullOffset]))
        return nullptr;
    return &outBuf[s.offset];
}

QVariant FbStatementPrivate::read(int index) const
{
    const unsigned char* data = rawData(index);
    if (!data)
        return QVariant();
    const Slot& s = outSlots[index];
    const char* chars = reinterpret_cast<const char*>(data);
    switch (s.type) {
    case SQL_TEXT: {
        if (s.charset == kCharsetOctets)
            return QByteArray(chars, s.length);
        qsizetype n = s.length;
        while (n > 0 && chars[n - 1] == ' ')
            --n;
        return db->decode(chars, n);
    }
    case SQL_VARYING: {
        ISC_USHORT n;
        std::memcpy(&n, data, sizeof n);
        if (s.charset == kCharsetOctets)
            return QByteArray(chars + sizeof n, n);
        return db->decode(chars + sizeof n, n);
    }
    case SQL_SHORT: {
        qint16 v;
        std::memcpy(&v, data, sizeof v);
        return s.scale ? QVariant::fromValue(Decimal(v, s.scale)) : QVariant(int(v));
    }
    case SQL_LONG: {
        qint32 v;
        std::memcpy(&v, data, sizeof v);
        return s.scale ? QVariant::fromValue(Decimal(v, s.scale)) : QVariant(int(v));
    }
    case SQL_INT64: {
        qint64 v;
        std::memcpy(&v, data, sizeof v);
        return s.scale ? QVariant::fromValue(Decimal(v, s.scale)) : QVariant(v);
    }
    case SQL_FLOAT: {
        float v;
        std::memcpy(&v, data, sizeof v);
        return double(v);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE v;
        std::memcpy(&v, data, sizeof v);
        return QDate::fromJulianDay(v + kDateEpochJulianDay);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME v;
        std::memcpy(&v, data, sizeof v);
        return QTime::fromMSecsSinceStartOfDay(int(v / kTimeUnitsPerMs));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP v;
        std::memcpy(&v, data, sizeof v);
        return QDateTime(QDate::fromJulianDay(v.timestamp_date + kDateEpochJulianDay),
                         QTime::fromMSecsSinceStartOfDay(int(v.timestamp_time / kTimeUnitsPerMs)), Qt::UTC);
    }
    case SQL_BOOLEAN:
        return *data != FB_FALSE;
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, data, sizeof id);
        const QByteArray bytes = readBlob(id);
        if (s.subType == kBlobSubtypeText)
            return db->decode(bytes.constData(), bytes.size());
        return bytes;
    }
    default:
        throw FbError(QStringLiteral("Tipo de coluna %1 não suportado (coluna %2).").arg(s.type).arg(index));
    }
}

void FbStatementPrivate::prepare()
{
    IAttachment* att = db->handle();
    FbApi::Status st;
    ITransaction* prepareTra = tr->isActive() ? tr->d()->transaction : nullptr;
    if (!prepareTra) {
        static const unsigned char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                                 isc_tpb_rec_version};
        prepareTra = att->startTransaction(&st, sizeof readOnly, readOnly);
        st.check();
    }
    qint64 preparo = 0;
    runCall([&] {
        const qint64 antes = ownThreadCpu();
        statement = att->prepare(&st, prepareTra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                                 IStatement::PREPARE_PREFETCH_METADATA);
        preparo = ownThreadCpu() - antes;
    });
    g_nanossegundosPreparando.fetch_add(preparo, std::memory_order_relaxed);
    g_preparados.fetch_add(1, std::memory_order_relaxed);
    perfilPreparo += preparo;
    if (perfilInicio >= 0)
        perfilProprio += preparo;
    if (!tr->isActive()) {
        FbApi::Status commitStatus;
        prepareTra->commit(&commitStatus);
        if (commitStatus.failed())
            prepareTra->release();
    }
    st.check();
}

void FbStatementPrivate::describeStatement()
{
    releaseMetadata();
    inSlots.clear();
    outSlots.clear();
    params.clear();
    columns.clear();
    names.clear();
    FbApi::Status st;
    hasCursor = (statement->getFlags(&st) & IStatement::FLAG_HAS_CURSOR) != 0;
    const unsigned type = statement->getType(&st);
    ddl = type == isc_info_sql_stmt_ddl;
    reusable = type == isc_info_sql_stmt_select;
    inMeta = statement->getInputMetadata(&st);
    st.check();
    outMeta = statement->getOutputMetadata(&st);
    st.check();

    describe(inMeta, inSlots, &params, db->bytesPerChar);
    describe(outMeta, outSlots, &columns, db->bytesPerChar);
    inBuf.assign(inMeta->getMessageLength(&st), 0);
    outBuf.assign(outMeta->getMessageLength(&st), 0);
    st.check();
    blobParams.fill(QVariant(), params.size());
    for (int i = 0; i < int(inSlots.size()); ++i)
        setNull(i);
    // Backwards, so that of two columns with one name the first wins.
    for (int i = columns.size() - 1; i >= 0; --i)
        names.insert(columns[i].name.toUpper(), i);
}

void FbStatementPrivate::run(FbApi::Status& st)
{
    ITransaction* tra = tr->d()->transaction;
    if (hasCursor) {
        cursor = statement->openCursor(&st, tra, inMeta, inBuf.data(), outMeta, 0);
    } else {
        const bool hasOutput = !outSlots.empty();
        statement->execute(&st, tra, inMeta, inBuf.data(), hasOutput ? outMeta : nullptr,
                           hasOutput ? outBuf.data() : nullptr);
    }
}

FbStatement::FbStatement(FbTransaction& tr, const QString& sql) : m_d(std::make_unique<FbStatementPrivate>())
{
    m_d->tr = &tr;
    m_d->db = tr.database().d();
    if (g_perfilLigado.load(std::memory_order_relaxed)) {
        m_d->perfilSql = sql;
        m_d->perfilInicio = nanossegundosDaThread();
    }
    m_d->text = m_d->db->encode(sql);
    // A text this attachment has prepared before runs again as it was prepared.
    if (m_d->db->attachment && m_d->db->statements) {
        m_d->cache = m_d->db->statements;
        m_d->statement = m_d->db->statements->take(m_d->text);
    }
    if (!m_d->statement)
        m_d->prepare();
    m_d->describeStatement();
}

FbStatement::~FbStatement()
{
    if (!m_d || m_d->perfilInicio < 0)
        return;
    m_d->closeCursor();
    const qint64 gasto = nanossegundosDaThread() - m_d->perfilInicio;
    QMutexLocker trava(&g_perfilMutex);
    if (!g_perfilLigado.load(std::memory_order_relaxed))
        return;
    FbPerfilConsulta& p = g_perfil[m_d->perfilSql];
    p.sql = m_d->perfilSql;
    ++p.vezes;
    p.nanossegundos += gasto;
    p.preparo += m_d->perfilPreparo;
    p.proprio += m_d->perfilProprio;
}

int FbStatement::paramCount() const
{
    return m_d->params.size();
}

const QVector<FbColumn>& FbStatement::params() const
{
    return m_d->params;
}

void FbStatement::setParam(int index, const QVariant& value)
{
    m_d->setParam(index, value);
}

void FbStatement::clearParams()
{
    for (int i = 0; i < int(m_d->inSlots.size()); ++i) {
        m_d->setNull(i);
        m_d->blobParams[i] = QVariant();
    }
}

void FbStatement::execute()
{
    m_d->closeCursor();
    if (!m_d->tr->isActive())
        m_d->tr->start();
    // A change of metadata cannot wait on, nor leave stale, a statement this attachment keeps.
    if (m_d->ddl)
        if (const std::shared_ptr<FbStatementCache> kept = m_d->cache.lock())
            kept->clear();
    m_d->writeBlobs();
    FbApi::Status st;
    m_d->proprio([&] { runCall([&] { m_d->run(st); }); });
    st.check();
    m_d->slowFetch = true;
    if (!m_d->hasCursor) {
        // EXECUTE PROCEDURE and RETURNING give one row at once; fetch() yields it once.
        const bool hasOutput = !m_d->outSlots.empty();
        m_d->rowValid = hasOutput;
        m_d->singletonPending = hasOutput;
    }
}

void FbStatement::execute(const QVariantList& values)
{
    if (values.size() != paramCount())
        throw FbError(
            QStringLiteral("O comando espera %1 parâmetros e recebeu %2.").arg(paramCount()).arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        m_d->setParam(i, values[i]);
    execute();
}

bool FbStatement::fetch()
{
    // Every row is a moment a window waiting on this work can answer.
    EventPump::beat();
    if (m_d->singletonPending) {
        m_d->singletonPending = false;
        return true;
    }
    if (!m_d->cursor) {
        m_d->rowValid = false;
        return false;
    }
    FbApi::Status& st = m_d->fetchStatus;
    st.clear();
    int result = 0;
    // The fetch is timed where it runs: the hand-over and the pump's work while it waits are no part
    // of it, or a busy machine would keep every fetch of a long cursor aside.
    const auto next = [&] {
        const std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
        result = m_d->cursor->fetchNext(&st, m_d->outBuf.data());
        m_d->slowFetch = std::chrono::steady_clock::now() - begin >= kSlowFetch;
    };
    m_d->proprio([&] {
        if (m_d->slowFetch)
            runCall(next);
        else
            next();
    });
    if (st.failed()) {
        const FbError error = st.error();
        m_d->closeCursor();
        throw error;
    }
    if (result == IStatus::RESULT_OK) {
        m_d->rowValid = true;
        return true;
    }
    m_d->closeCursor();
    return false;
}

void FbStatement::close()
{
    m_d->closeCursor();
}

const QVector<FbColumn>& FbStatement::columns() const
{
    return m_d->columns;
}

int FbStatement::columnIndex(const QString& name) const
{
    // Names are kept in upper case, as the rows' readers mostly ask for them: only a name in
    // another case pays for the conversion.
    const auto i = m_d->names.constFind(name);
    if (i != m_d->names.cend())
        return i.value();
    return m_d->names.value(name.toUpper(), -1);
}

QVariant FbStatement::value(int index) const
{
    return m_d->read(index);
}

QVariant FbStatement::value(const QString& name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw FbError(QStringLiteral("Coluna %1 não encontrada.").arg(name));
    return m_d->read(index);
}

bool FbStatement::isNull(int index) const
{
    if (index < 0 || index >= int(m_d->outSlots.size()))
        throw FbError(QStringLiteral("O resultado não tem a coluna %1.").arg(index));
    if (!m_d->rowValid)
        throw FbError(QStringLiteral("Não há linha corrente."), {isc_no_cur_rec}, -508);
    return *reinterpret_cast<const short*>(&m_d->outBuf[m_d->outSlots[index].nullOffset]) != 0;
}

bool FbStatement::integer(int index, qint64& out) const
{
    const unsigned char* data = m_d->rawData(index);
    const unsigned type = m_d->outSlots[index].type;
    if (type != SQL_SHORT && type != SQL_LONG && type != SQL_INT64)
        throw FbError(QStringLiteral("A coluna %1 não é inteira nem numérica.").arg(index));
    if (!data)
        return false;
    if (type == SQL_SHORT) {
        qint16 v;
        std::memcpy(&v, data, sizeof v);
        out = v;
    } else if (type == SQL_LONG) {
        qint32 v;
        std::memcpy(&v, data, sizeof v);
        out = v;
    } else {
        std::memcpy(&out, data, sizeof out);
    }
    return true;
}

bool FbStatement::julianDay(int index, qint64& out) const
{
    const unsigned char* data = m_d->rawData(index);
    if (m_d->outSlots[index].type != SQL_TYPE_DATE)
        throw FbError(QStringLiteral("A coluna %1 não é uma data.").arg(index));
    if (!data)
        return false;
    ISC_DATE v;
    std::memcpy(&v, data, sizeof v);
    out = v + kDateEpochJulianDay;
    return true;
}

bool FbStatement::bytes(int index, QByteArrayView& out) const
{
    const unsigned char* data = m_d->rawData(index);
    const auto& s = m_d->outSlots[index];
    if (s.type != SQL_TEXT && s.type != SQL_VARYING)
        throw FbError(QStringLiteral("A coluna %1 não é de texto.").arg(index));
    if (!data)
        return false;
    const char* chars = reinterpret_cast<const char*>(data);
    if (s.type == SQL_TEXT) {
        out = QByteArrayView(chars, s.length);
    } else {
        ISC_USHORT n;
        std::memcpy(&n, data, sizeof n);
        out = QByteArrayView(chars + sizeof n, n);
    }
    return true;
}

int FbStatement::rowsAffected() const
{
    FbApi::Status st;
    const ISC_UINT64 n = m_d->statement->getAffectedRecords(&st);
    st.check();
    return int(n);
}

FbPreparos fbPreparos()
{
    FbPreparos p;
    p.quantidade = g_preparados.load(std::memory_order_relaxed);
    p.nanossegundos = g_nanossegundosPreparando.load(std::memory_order_relaxed);
    return p;
}

void fbLigaPerfil(bool liga)
{
    QMutexLocker trava(&g_perfilMutex);
    g_perfil.clear();
    g_perfilLigado.store(liga, std::memory_order_relaxed);
}

QVector<FbPerfilConsulta> fbPerfil()
{
    QMutexLocker trava(&g_perfilMutex);
    QVector<FbPerfilConsulta> todas(g_perfil.cbegin(), g_perfil.cend());
    std::sort(todas.begin(), todas.end(),
              [](const FbPerfilConsulta& a, const FbPerfilConsulta& b) { return a.nanossegundos > b.nanossegundos; });
    return todas;
}

QString FbStatement::plan() const
{
    FbApi::Status st;
    const char* text = m_d->statement->getPlan(&st, false);
    st.check();
    return QString::fromUtf8(text).trimmed();
}
