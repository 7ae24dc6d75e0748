#include "platform/TransactionGuard.h"

#include "platform/FbError.h"
#include "platform/SqlConnection.h"

FbTransactionOptions TransactionGuard::readSnapshot()
{
    FbTransactionOptions o;
    o.isolation = FbTransactionOptions::Snapshot;
    o.readOnly = true;
    return o;
}

FbTransactionOptions TransactionGuard::readCommitted()
{
    FbTransactionOptions o;
    o.readOnly = true;
    return o;
}

TransactionGuard::TransactionGuard(FbDatabase& db, const FbTransactionOptions& options)
    : m_own(std::make_unique<FbTransaction>(db, options))
{
    m_own->start();
    m_owns = true;
}

TransactionGuard::TransactionGuard(SqlConnection& connection, const FbTransactionOptions& options)
    : m_connection(&connection)
{
    if (!m_connection->inTransaction()) {
        m_connection->startTransaction(options);
        m_owns = true;
        m_serial = m_connection->transactionSerial();
    }
}

TransactionGuard::~TransactionGuard()
{
    try {
        rollback();
    } catch (const FbError&) {
        // The transaction is forgotten either way; the server ends it with the attachment.
    }
}

bool TransactionGuard::stillOurs() const
{
    if (!m_owns)
        return false;
    if (m_own)
        return m_own->isActive();
    return m_connection->inTransaction() && m_connection->transactionSerial() == m_serial;
}

FbTransaction& TransactionGuard::transaction() const
{
    if (m_own)
        return *m_own;
    FbTransaction* tr = m_connection->transaction();
    if (!tr)
        throw FbError(QStringLiteral("Não há transação aberta nesta conexão."));
    return *tr;
}

void TransactionGuard::commit()
{
    if (!stillOurs()) {
        m_owns = false;
        return;
    }
    if (m_own)
        m_own->commit();
    else
        m_connection->commit();
    m_owns = false;
}

void TransactionGuard::commitRetaining()
{
    if (stillOurs())
        transaction().commitRetaining();
}

void TransactionGuard::rollback()
{
    const bool ours = stillOurs();
    m_owns = false;
    if (!ours)
        return;
    if (m_own)
        m_own->rollback();
    else
        m_connection->rollback();
}
