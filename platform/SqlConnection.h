#pragma once

#include "platform/FbDatabase.h"
#include "platform/FbTransaction.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ClientDataSet;

// A database connection as the data modules use it: one attachment, opened on demand, and at most
// one explicit transaction at a time (startTransaction / commit / rollback). Datasets on the
// connection read and write inside that transaction while it is open, and in short transactions of
// their own otherwise. Datasets that applied updates inside it keep those changes in their change
// log until commit() succeeds; rollback() leaves them pending, ready to be applied again.
//
// Either owns its attachment (location and parameters set here, attached by open()) or wraps one
// already attached that the caller owns. Not copyable; a connection must outlive the datasets that
// use it or be destroyed after them (it detaches them if not). Failures throw FbError.
class SqlConnection
{
public:
    SqlConnection();
    // Wraps an attached database; open() and close() then leave the attachment alone.
    explicit SqlConnection(FbDatabase& attached);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    void setLocation(const QString& location) { m_location = location; }
    const QString& location() const { return m_location; }
    void setConnectParams(const FbConnectParams& params) { m_params = params; }
    const FbConnectParams& connectParams() const { return m_params; }
    // Runs before every attach, also when a closed connection reopens on demand; it may set the
    // location and parameters. An exception from it stops the attach and reaches the caller.
    void setBeforeConnect(std::function<void(SqlConnection&)> handler) { m_beforeConnect = std::move(handler); }

    void open();
    // Rolls back an open transaction, then detaches (an owned attachment only).
    void close();
    bool isOpen() const;
    // The attachment, opened first when closed.
    FbDatabase& database();

    // Starts the explicit transaction; throws FbError when one is already open.
    void startTransaction(const FbTransactionOptions& options = {});
    bool inTransaction() const;
    // The open explicit transaction, or nullptr.
    FbTransaction* transaction() const;
    // Counts the explicit transactions started on the connection: tells one from the next.
    quint64 transactionSerial() const { return m_transactionSerial; }
    // Commits the explicit transaction; datasets that applied inside it then merge those changes.
    void commit();
    // Rolls back the explicit transaction; applied changes stay pending in their datasets.
    void rollback();

private:
    friend class ClientDataSet;
    void attachDataSet(ClientDataSet* ds);
    void detachDataSet(ClientDataSet* ds);
    void notifyEnded(bool committed);

    std::unique_ptr<FbDatabase> m_owned;
    FbDatabase* m_db = nullptr;
    QString m_location;
    FbConnectParams m_params;
    std::function<void(SqlConnection&)> m_beforeConnect;
    std::unique_ptr<FbTransaction> m_transaction;
    quint64 m_transactionSerial = 0;
    std::vector<ClientDataSet*> m_dataSets;
};
