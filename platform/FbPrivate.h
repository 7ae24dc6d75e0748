#pragma once

// Internals shared by the access-layer classes. Nothing outside platform/Fb*.cpp includes this.

#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbTransaction.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <firebird/Interface.h>

#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace FbApi {

Firebird::IMaster* master();
// Why the embedded engine could not be given this user's own lock folder, or empty.
const QString& lockFolderProblem();

// A status vector for one call. check() throws FbError when the call failed; the context,
// when given, goes in front of the server's text.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &m_wrapper; }
    bool failed() const;
    // Empties the status for another call: a status kept for a loop of calls costs no allocation.
    void clear() { m_wrapper.init(); }
    void check(const char* context = nullptr);
    FbError error(const char* context = nullptr) const;

private:
    Firebird::CheckStatusWrapper m_wrapper;
};

} // namespace FbApi

// The readings (SELECT statements) an attachment has prepared that no FbStatement uses at the
// moment, by their text as sent to the server, so that a text run again in the same session is not
// prepared again. A
// prepared statement is not tied to a transaction: any transaction of its attachment runs it. At
// most `capacity` are kept; the one used least recently is freed to make room. Each holds the
// server's locks on the tables it reads, so the attachment empties the cache before its own
// metadata changes and before it detaches.
class FbStatementCache
{
public:
    explicit FbStatementCache(std::size_t capacity) : m_capacity(capacity) {}
    ~FbStatementCache() { clear(); }
    FbStatementCache(const FbStatementCache&) = delete;
    FbStatementCache& operator=(const FbStatementCache&) = delete;

    // The statement kept for `text`, which the caller now owns; null when none is kept.
    Firebird::IStatement* take(const QByteArray& text);
    // Keeps `statement` for `text`, or frees it when one is kept for that text already.
    void put(const QByteArray& text, Firebird::IStatement* statement);
    // Frees every statement kept.
    void clear();
    std::size_t size() const;

    static void free(Firebird::IStatement* statement);

private:
    using Entry = std::pair<QByteArray, Firebird::IStatement*>;
    mutable QMutex m_mutex;
    std::size_t m_capacity;
    std::list<Entry> m_entries; // the most recently kept first
    QHash<QByteArray, std::list<Entry>::iterator> m_index;
};

class FbDatabasePrivate
{
public:
    Firebird::IAttachment* attachment = nullptr;
    QString location;
    int bytesPerChar = 1;
    // The codec's name ("windows-1252", "ISO-8859-1", "UTF-8").
    QByteArray codec;
    QStringEncoder encoder;
    QStringDecoder decoder;
    // Transactions started on this attachment, rolled back when it is detached.
    std::vector<FbTransaction*> transactions;
    // The attachment's prepared statements not in use; a new one for each attachment, so that a
    // statement made on an attachment since let go never returns to another one.
    std::shared_ptr<FbStatementCache> statements;
    // FbDatabase::kept(): the figures readers keep for this attachment.
    std::map<QString, qint64> kept;

    // Frees the kept statements and lets the cache go, before the attachment changes or ends.
    void dropStatements();

    Firebird::IAttachment* handle() const;
    // Throws FbError (the server's transliteration failure) for a character the connection's
    // character set cannot hold, rather than storing the codec's substitute in its place.
    QByteArray encode(const QString& text);
    QString decode(const char* data, qsizetype size)
    {
        decoder.resetState();
        return decoder.decode(QByteArrayView(data, size));
    }
};

class FbTransactionPrivate
{
public:
    FbDatabase* db = nullptr;
    FbTransactionOptions options;
    Firebird::ITransaction* transaction = nullptr;
};
