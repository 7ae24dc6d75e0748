/*
 * Runs a statement as part of construction, so an existing query has already executed and next()
 * just fetches. The constructors differ in the transaction they use: m_own holds one the query
 * started itself and stays null when it borrows one. A borrowed transaction must stay open while
 * rows are read.
 */
#include "platform/SqlQuery.h"

#include "platform/SqlConnection.h"

SqlQuery::SqlQuery(FbDatabase& db, const QString& sql, const QVariantList& params)
    : m_own(std::make_unique<FbTransaction>(db, readOnly()))
{
    // Must be active before run() executes the statement in it.
    m_own->start();
    run(*m_own, sql, params);
}

SqlQuery::SqlQuery(SqlConnection& connection, const QString& sql, const QVariantList& params)
{
    // Sharing the open transaction lets the query see changes made there and not yet committed.
    if (FbTransaction* open = connection.transaction()) {
        run(*open, sql, params);
    } else {
        m_own = std::make_unique<FbTransaction>(connection.database(), readOnly());
        m_own->start();
        run(*m_own, sql, params);
    }
}

SqlQuery::SqlQuery(FbTransaction& tr, const QString& sql, const QVariantList& params)
{
    run(tr, sql, params);
}

// The statement goes before its own transaction, which then rolls back: it only read.
SqlQuery::~SqlQuery() = default;

void SqlQuery::run(FbTransaction& tr, const QString& sql, const QVariantList& params)
{
    // The statement is prepared on the transaction passed in, whether own or borrowed.
    m_statement = std::make_unique<FbStatement>(tr, sql);
    m_statement->execute(params);
}

bool SqlQuery::next()
{
    return m_statement->fetch();
}

std::optional<QVariant> SqlQuery::firstValue(FbDatabase& db, const QString& sql, const QVariantList& params)
{
    // The query and its transaction end on return; the value is handed out as a QVariant of its
    // own, and later rows are not fetched.
    SqlQuery q(db, sql, params);
    if (!q.next())
        return std::nullopt;
    return q.value(0);
}

bool SqlQuery::exists(FbDatabase& db, const QString& sql, const QVariantList& params)
{
    SqlQuery q(db, sql, params);
    return q.next();
}

FbTransactionOptions SqlQuery::readOnly()
{
    FbTransactionOptions o;
    o.readOnly = true;
    return o;
}
