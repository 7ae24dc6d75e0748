/*
 * Opens and ends Firebird transactions through the client's object interface. start() turns the
 * options into a parameter block, keeps the handle it gets and enters this object in the
 * database's list; commit() and rollback() undo both through forget(). A null handle means no
 * transaction is active, so the handle doubles as the state flag.
 */
#include "platform/FbTransaction.h"

#include "platform/FbPrivate.h"

#include <ibase.h>

#include <algorithm>

using namespace Firebird;

namespace {

// The version byte has to come first, and rec_version qualifies the read_committed before it. The
// default options give version3, write, wait, read_committed, rec_version.
QByteArray tpb(const FbTransactionOptions& o)
{
    QByteArray b;
    b.append(char(isc_tpb_version3));
    b.append(char(o.readOnly ? isc_tpb_read : isc_tpb_write));
    b.append(char(o.wait ? isc_tpb_wait : isc_tpb_nowait));
    if (o.isolation == FbTransactionOptions::Snapshot) {
        b.append(char(isc_tpb_concurrency));
    } else {
        // Reads the last committed version of a row instead of waiting for its writer.
        b.append(char(isc_tpb_read_committed));
        b.append(char(isc_tpb_rec_version));
    }
    return b;
}

void forget(FbTransactionPrivate* d, FbTransaction* tr)
{
    auto& list = d->db->d()->transactions;
    list.erase(std::remove(list.begin(), list.end(), tr), list.end());
    d->transaction = nullptr;
}

} // namespace

FbTransaction::FbTransaction(FbDatabase& db, const FbTransactionOptions& options)
    : m_d(std::make_unique<FbTransactionPrivate>())
{
    m_d->db = &db;
    m_d->options = options;
}

FbTransaction::~FbTransaction()
{
    try {
        rollback();
    } catch (const FbError&) {
        // The transaction is forgotten either way; the server ends it with the attachment.
    }
}

void FbTransaction::start()
{
    if (m_d->transaction)
        throw FbError(QStringLiteral("A transação já está ativa."));
    IAttachment* att = m_d->db->d()->handle();
    const QByteArray params = tpb(m_d->options);
    FbApi::Status st;
    ITransaction* tra =
        att->startTransaction(&st, unsigned(params.size()), reinterpret_cast<const unsigned char*>(params.constData()));
    // Throws before the handle is stored, so a failed start leaves the object inactive and
    // unlisted.
    st.check();
    m_d->transaction = tra;
    m_d->db->d()->transactions.push_back(this);
}

void FbTransaction::commit()
{
    if (!m_d->transaction)
        throw FbError(QStringLiteral("A transação não está ativa."));
    FbApi::Status st;
    m_d->transaction->commit(&st);
    // A failed commit leaves the transaction open on the server; it stays ours to roll back.
    st.check();
    forget(m_d.get(), this);
}

void FbTransaction::commitRetaining()
{
    if (!m_d->transaction)
        throw FbError(QStringLiteral("A transação não está ativa."));
    FbApi::Status st;
    m_d->transaction->commitRetaining(&st);
    st.check();
}

// Does nothing when inactive, unlike commit(), so the destructor can call it in either state.
void FbTransaction::rollback()
{
    if (!m_d->transaction)
        return;
    FbApi::Status st;
    m_d->transaction->rollback(&st);
    // A successful rollback releases the interface itself; after a failure the reference is still
    // held and must be dropped here.
    if (st.failed())
        m_d->transaction->release();
    // Must precede the check, which throws: the object is inactive even after a failed rollback.
    forget(m_d.get(), this);
    st.check();
}

bool FbTransaction::isActive() const
{
    return m_d->transaction != nullptr;
}

FbDatabase& FbTransaction::database() const
{
    return *m_d->db;
}

const FbTransactionOptions& FbTransaction::options() const
{
    return m_d->options;
}
