#pragma once

#include "platform/FbTransaction.h"

#include <QtGlobal>
#include <memory>

class FbDatabase;
class SqlConnection;

// One unit of work in one transaction: the guard starts it, the work runs in it, commit() ends it,
// and the destructor rolls it back on every other way out (an exception, an early return). It is
// the only way the program holds a transaction; the guard stands for its transaction wherever the
// Firebird layer takes one (FbStatement, SqlQuery).
//
// On an attachment (FbDatabase) the guard always starts and owns a transaction of its own. On a
// connection (SqlConnection) it starts the connection's explicit transaction when none is open and
// then owns it, so the connection's datasets write in it; over a transaction that is already open
// (a unit of work inside a larger one) the guard joins it: commit() and the destructor leave it to
// its owner, and the failure that ends the inner unit reaches the outer one as an exception. A
// connection's transaction ended under the guard by someone else (the database-error translation
// rolls back on a deadlock) is left alone.
//
// The default options (read committed, waiting on locks, read-write) are those of a unit that
// writes; readSnapshot() gives those of a unit that only reads and wants every statement to see
// the same state.
class TransactionGuard
{
public:
    // Read-only snapshot: every statement sees the database as it was when the guard started.
    static FbTransactionOptions readSnapshot();
    // Read-only, read committed: each statement sees what was committed before it ran.
    static FbTransactionOptions readCommitted();

    explicit TransactionGuard(FbDatabase& db, const FbTransactionOptions& options = {});
    explicit TransactionGuard(SqlConnection& connection, const FbTransactionOptions& options = {});
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // The transaction the unit of work runs in. Throws FbError when a connection's transaction was
    // ended under the guard.
    FbTransaction& transaction() const;
    operator FbTransaction&() const { return transaction(); }
    // Commits an owned transaction (a joined one is left open). Throws FbError when the commit fails;
    // the transaction is then rolled back by the destructor.
    void commit();
    // Commits the work so far and keeps an owned transaction open (the checkpoints of a long load);
    // a joined one is left to its owner. Throws FbError when the commit fails.
    void commitRetaining();
    // Rolls an owned transaction back now (a joined one is left to its owner).
    void rollback();
    bool ownsTransaction() const { return m_owns; }

private:
    bool stillOurs() const;

    SqlConnection* m_connection = nullptr;
    std::unique_ptr<FbTransaction> m_own; // the transaction of a guard on an attachment
    bool m_owns = false;
    quint64 m_serial = 0; // the connection's number of the transaction the guard started
};
