#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class FbTransaction;
class FbStatementPrivate;

// What a column of a result (or a parameter) is, as the server describes it.
struct FbColumn
{
    enum Type { SmallInt, Integer, BigInt, Numeric, Float, Double, Char, VarChar, Date, Time, Timestamp,
                BlobText, BlobBinary, Boolean };
    QString name;      // alias as the statement gives it (upper case unless quoted)
    QString field;     // column name in the table
    QString relation;  // table (empty for expressions)
    Type type = VarChar;
    int length = 0;    // characters for CHAR/VARCHAR, bytes otherwise
    int scale = 0;     // decimals of NUMERIC/DECIMAL (positive)
    bool nullable = true;
};

// A statement prepared once on a transaction and run any number of times with positional
// parameters (0-based). Values travel as QVariant:
//   NULL                 an invalid or null QVariant (the indicator is set, so NOT NULL is enforced)
//   SMALLINT..BIGINT     qint64 (int on read for SMALLINT/INTEGER)
//   NUMERIC/DECIMAL      Decimal (exact); a double or text parameter is converted exactly to the column's scale
//   FLOAT/DOUBLE         double
//   CHAR/VARCHAR         QString (CHAR right-trimmed on read), converted with the connection's charset
//   DATE/TIME/TIMESTAMP  QDate / QTime / QDateTime
//   BLOB text / binary   QString / QByteArray
// Results are read by index or by column name (case-insensitive). Every failure throws FbError;
// fetch() returns false only at the real end of the data.
class FbStatement
{
public:
    FbStatement(FbTransaction& tr, const QString& sql);
    ~FbStatement();
    FbStatement(const FbStatement&) = delete;
    FbStatement& operator=(const FbStatement&) = delete;

    int paramCount() const;
    const QVector<FbColumn>& params() const;
    void setParam(int index, const QVariant& value);
    void clearParams();

    // Runs the statement with the current parameters. For a SELECT it opens the cursor.
    void execute();
    // Convenience: sets the parameters in order and runs.
    void execute(const QVariantList& values);
    bool fetch();
    void close();

    const QVector<FbColumn>& columns() const;
    int columnIndex(const QString& name) const; // -1 when absent
    QVariant value(int index) const;
    QVariant value(const QString& name) const; // throws FbError when the column is absent
    bool isNull(int index) const;

    // Rows changed by the last INSERT/UPDATE/DELETE.
    int rowsAffected() const;
    // The plan Firebird chose, for benchmarks and index checks.
    QString plan() const;

private:
    std::unique_ptr<FbStatementPrivate> m_d;
};
