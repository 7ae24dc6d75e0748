/*
 * Keeps one attachment, at most one explicit transaction and the list of datasets to tell when
 * that transaction ends. m_db points at the attachment in use, while m_owned is null when the
 * caller owns it. Work that needs the attachment goes through database(), which opens it on
 * demand. Both ways of ending a transaction drop its object first and then call notifyEnded(), so
 * datasets see the connection without a transaction.
 */
#include "platform/SqlConnection.h"

#include "platform/ClientDataSet.h"
#include "platform/FbError.h"

#include <algorithm>

// Relies on m_owned being declared before m_db, since members are initialised in that order.
SqlConnection::SqlConnection() : m_owned(std::make_unique<FbDatabase>()), m_db(m_owned.get()) {}

SqlConnection::SqlConnection(FbDatabase& attached) : m_db(&attached), m_location(attached.location()) {}

SqlConnection::~SqlConnection()
{
    if (m_transaction && m_transaction->isActive()) {
        try {
            rollback();
        } catch (const FbError&) {
            // The attachment goes away with us; the server drops the transaction.
        }
    }
    // Leaves no dataset with a pointer to a destroyed connection.
    for (ClientDataSet* ds : std::vector<ClientDataSet*>(m_dataSets))
        ds->m_connection = nullptr;
}

void SqlConnection::open()
{
    if (isOpen())
        return;
    // A borrowed attachment cannot be reopened from here: its owner has to do it.
    if (!m_owned)
        throw FbError(QStringLiteral("A conexão com %1 está fechada.").arg(m_location));
    // Runs before m_location and m_params are read, so what the handler sets applies to this
    // attach.
    if (m_beforeConnect)
        m_beforeConnect(*this);
    m_owned->attach(m_location, m_params);
}

void SqlConnection::close()
{
    if (m_transaction && m_transaction->isActive())
        rollback();
    // The transaction object goes before the attachment it was created on.
    m_transaction.reset();
    if (m_owned && m_owned->isAttached())
        m_owned->detach();
}

bool SqlConnection::isOpen() const
{
    return m_db->isAttached();
}

FbDatabase& SqlConnection::database()
{
    open();
    return *m_db;
}

void SqlConnection::startTransaction(const FbTransactionOptions& options)
{
    if (inTransaction())
        throw FbError(QStringLiteral("Já existe uma transação aberta nesta conexão."));
    // Kept in a local until it has started: if start() throws, neither m_transaction nor the
    // serial changes.
    auto tr = std::make_unique<FbTransaction>(database(), options);
    tr->start();
    m_transaction = std::move(tr);
    ++m_transactionSerial;
}

bool SqlConnection::inTransaction() const
{
    return m_transaction && m_transaction->isActive();
}

FbTransaction* SqlConnection::transaction() const
{
    return inTransaction() ? m_transaction.get() : nullptr;
}

void SqlConnection::commit()
{
    if (!inTransaction())
        throw FbError(QStringLiteral("Não há transação aberta nesta conexão."));
    // If this throws, the transaction object stays and the datasets are not told.
    m_transaction->commit();
    m_transaction.reset();
    notifyEnded(true);
}

void SqlConnection::rollback()
{
    if (!inTransaction())
        throw FbError(QStringLiteral("Não há transação aberta nesta conexão."));
    try {
        m_transaction->rollback();
    } catch (...) {
        // A failed rollback still drops the transaction and tells the datasets before the error
        // goes on to the caller.
        m_transaction.reset();
        notifyEnded(false);
        throw;
    }
    m_transaction.reset();
    notifyEnded(false);
}

void SqlConnection::attachDataSet(ClientDataSet* ds)
{
    if (std::find(m_dataSets.begin(), m_dataSets.end(), ds) == m_dataSets.end())
        m_dataSets.push_back(ds);
}

void SqlConnection::detachDataSet(ClientDataSet* ds)
{
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), ds), m_dataSets.end());
}

void SqlConnection::notifyEnded(bool committed)
{
    // Loops over a copy, so the list may change while a dataset handles the call.
    for (ClientDataSet* ds : std::vector<ClientDataSet*>(m_dataSets))
        if (ds->m_pendingCommit)
            ds->transactionEnded(committed);
}
