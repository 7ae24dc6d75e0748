#pragma once

#include "platform/FbTransaction.h"

#include <QtGlobal>

class SqlConnection;

// One unit of work on a connection's explicit transaction. The guard starts the transaction when
// the connection has none open and then owns it: commit() commits it, and the destructor rolls it
// back when commit() was not reached (an exception, an early return). Over a transaction that is
// already open (a unit of work inside a larger one) the guard joins it: commit() and the destructor
// leave it to its owner, and the failure that ends the inner unit reaches the outer one as an
// exception. A transaction ended under the guard by someone else (the database-error translation
// rolls back on a deadlock) is left alone.
class SqlTransactionGuard
{
public:
    explicit SqlTransactionGuard(SqlConnection& connection, const FbTransactionOptions& options = {});
    ~SqlTransactionGuard();
    SqlTransactionGuard(const SqlTransactionGuard&) = delete;
    SqlTransactionGuard& operator=(const SqlTransactionGuard&) = delete;

    // The transaction the unit of work runs in.
    FbTransaction& transaction() const;
    // Commits an owned transaction (a joined one is left open). Throws FbError when the commit fails;
    // the transaction is then rolled back by the destructor.
    void commit();
    // Rolls an owned transaction back now (a joined one is left to its owner).
    void rollback();
    bool ownsTransaction() const { return m_owns; }

private:
    bool stillOurs() const;

    SqlConnection& m_connection;
    bool m_owns = false;
    quint64 m_serial = 0; // the connection's number of the transaction the guard started
};
