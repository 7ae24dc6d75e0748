#pragma once

// Internals shared by the access-layer classes. Nothing outside platform/Fb*.cpp includes this.

#include "platform/FbDatabase.h"
#include "platform/FbError.h"
#include "platform/FbTransaction.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <firebird/Interface.h>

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
