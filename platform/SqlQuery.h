#pragma once

#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class FbDatabase;
class SqlConnection;

// One statement and its rows, read by column name. On a database it runs in a read-only transaction
// of its own that ends with the query; on a connection, inside the connection's open transaction or
// else in such a transaction of its own; on a transaction, in that one. next() returns false only at
// the real end of the rows: an error while fetching, also after the last row, throws FbError, never
// passes for the end of the data.
class SqlQuery
{
public:
    SqlQuery(FbDatabase& db, const QString& sql, const QVariantList& params = {});
    SqlQuery(SqlConnection& connection, const QString& sql, const QVariantList& params = {});
    SqlQuery(FbTransaction& tr, const QString& sql, const QVariantList& params = {});
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    // Moves to the next row; false at the end of the rows.
    bool next();
    // The current row's value (invalid for NULL). Throws FbError for an unknown column.
    QVariant value(const QString& column) const { return m_statement->value(column); }
    QVariant value(int index) const { return m_statement->value(index); }
    // A text column without its trailing and leading blanks; empty for NULL.
    QString text(const QString& column) const { return value(column).toString().trimmed(); }
    // Whether the result has the column (case-insensitive).
    bool hasColumn(const QString& column) const { return m_statement->columnIndex(column) >= 0; }
    const FbStatement& statement() const { return *m_statement; }

    // The first column of the first row; nullopt when there is no row (a NULL is an invalid QVariant).
    static std::optional<QVariant> firstValue(FbDatabase& db, const QString& sql, const QVariantList& params = {});
    // Whether the statement yields a row.
    static bool exists(FbDatabase& db, const QString& sql, const QVariantList& params = {});

    // The options of a transaction that only reads.
    static FbTransactionOptions readOnly();

private:
    void run(FbTransaction& tr, const QString& sql, const QVariantList& params);

    std::unique_ptr<FbTransaction> m_own;
    std::unique_ptr<FbStatement> m_statement;
};
