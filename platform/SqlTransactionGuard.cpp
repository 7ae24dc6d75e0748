/*
 * Ties a transaction to a scope: the guard starts one if the connection has none, otherwise it
 * joins the open one. For a joined transaction commit() and rollback() do nothing, leaving the
 * outcome to whoever started it. A transaction the guard started is rolled back on destruction
 * unless commit() succeeded before.
 */
#include "platform/SqlTransactionGuard.h"

#include "platform/FbError.h"
#include "platform/SqlConnection.h"

SqlTransactionGuard::SqlTransactionGuard(SqlConnection& connection, const FbTransactionOptions& options)
    : m_connection(connection)
{
    if (!m_connection.inTransaction()) {
        m_connection.startTransaction(options);
        m_owns = true;
        m_serial = m_connection.transactionSerial();
    }
}

SqlTransactionGuard::~SqlTransactionGuard()
{
    try {
        rollback();
    } catch (const FbError&) {
        // The transaction is forgotten either way; the server ends it with the attachment.
    }
}

bool SqlTransactionGuard::stillOurs() const
{
    // The serial tells transactions apart: if the guard started number 4 and number 5 is now open,
    // it leaves 5 alone.
    return m_owns && m_connection.inTransaction() && m_connection.transactionSerial() == m_serial;
}

FbTransaction& SqlTransactionGuard::transaction() const
{
    FbTransaction* tr = m_connection.transaction();
    if (!tr)
        throw FbError(QStringLiteral("Não há transação aberta nesta conexão."));
    return *tr;
}

void SqlTransactionGuard::commit()
{
    if (!stillOurs()) {
        m_owns = false;
        return;
    }
    m_connection.commit();
    // Cleared after success, so a commit that throws still leaves the destructor to roll back.
    m_owns = false;
}

void SqlTransactionGuard::rollback()
{
    const bool ours = stillOurs();
    // Cleared before the attempt, so a rollback that throws is not tried again by the destructor.
    m_owns = false;
    if (ours)
        m_connection.rollback();
}
