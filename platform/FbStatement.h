#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

class FbTransaction;
class FbStatementPrivate;

// What a column of a result (or a parameter) is, as the server describes it.
struct FbColumn
{
    enum Type {
        SmallInt,
        Integer,
        BigInt,
        Numeric,
        Float,
        Double,
        Char,
        VarChar,
        Date,
        Time,
        Timestamp,
        BlobText,
        BlobBinary,
        Boolean
    };
    QString name;     // alias as the statement gives it (upper case unless quoted)
    QString field;    // column name in the table
    QString relation; // table (empty for expressions)
    Type type = VarChar;
    int length = 0; // characters for CHAR/VARCHAR, bytes otherwise
    int scale = 0;  // decimals of NUMERIC/DECIMAL (positive)
    bool nullable = true;
};

// A statement prepared once on a transaction and run any number of times with positional
// parameters (0-based). Values travel as QVariant:
//   NULL                 an invalid or null QVariant (the indicator is set, so NOT NULL is enforced)
//   SMALLINT..BIGINT     qint64 (int on read for SMALLINT/INTEGER)
//   NUMERIC/DECIMAL      Decimal (exact); a double or text parameter is converted exactly to the column's scale
//   FLOAT/DOUBLE         double
//   CHAR/VARCHAR         QString (CHAR right-trimmed on read), converted with the connection's charset
//   DATE/TIME/TIMESTAMP  QDate / QTime / QDateTime; a TIMESTAMP is a wall-clock value and reads back
//                        as a QDateTime in Qt::UTC, so no daylight-saving rule of the host moves it
//                        (a midnight skipped in Sao Paulo stays midnight); on write the QDateTime's
//                        own date() and time() are stored, whatever its time spec
//   BOOLEAN              bool
//   BLOB text / binary   QString / QByteArray, written and read in segments
// A text longer than its parameter, a number out of range or a text that is no number or date
// throws FbError with the server's codes for it (string truncation, arithmetic exception,
// conversion error) before anything reaches the server.
// Results are read by index or by column name (case-insensitive; of two equal names the first).
// Every failure throws FbError; fetch() returns false only at the real end of the data.
// Constructing a statement does not start the transaction; execute() starts it when it is not
// active (its owner still ends it). value() and BLOB parameters need the transaction running.
// The attachment keeps the reading statements (SELECT) it has prepared, up to 1024 by last use, until
// it detaches: a text made again, in any transaction, is not prepared again unless a statement of that
// text is still in use. Statements that write are prepared each time. A change of metadata run
// through the layer (a DDL statement, FbDatabase::executeImmediate) first lets the kept statements go.
// Another attachment's change of metadata is not seen by a kept statement, which runs as it was
// prepared, and that attachment's drop of a table waits while a kept statement reads it.
// While a window waits on the calling thread (an EventPump scope), the calls that may keep the engine
// busy for long (preparing, running, the first fetch of a cursor and any fetch after a slow one) run
// on the scope's worker and the window answers meanwhile; each call still ends before the next
// begins, on the same attachment, and every other fetch runs on the caller's thread.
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

    // Runs the statement with the current parameters. For a SELECT it opens the cursor; for
    // EXECUTE PROCEDURE or a RETURNING clause the one row is current at once (fetch() also
    // yields it once). Parameters keep their values for the next run until set again.
    void execute();
    // Convenience: sets the parameters in order and runs.
    void execute(const QVariantList& values);
    bool fetch();
    void close();

    const QVector<FbColumn>& columns() const;
    int columnIndex(const QString& name) const; // -1 when absent
    // The current row's value; an invalid QVariant for NULL. Throws FbError with no current row.
    QVariant value(int index) const;
    QVariant value(const QString& name) const; // throws FbError when the column is absent
    bool isNull(int index) const;
    // Raw reads of the current row for loops over many rows, without a QVariant. False for NULL
    // (`out` left alone); FbError for a column of another type, a bad index or no current row.
    // integer(): of SMALLINT, INTEGER and BIGINT the value; of NUMERIC/DECIMAL the scaled integer as
    // stored (12.34 in a NUMERIC(18,2) gives 1234; columns().at(index).scale says the scale).
    bool integer(int index, qint64& out) const;
    // julianDay(): of a DATE, its Julian day (QDate::fromJulianDay gives it back).
    bool julianDay(int index, qint64& out) const;
    // bytes(): of a CHAR or VARCHAR, its characters as the connection's character set encodes them
    // (a CHAR with its padding), valid until the next fetch; value() gives them as text.
    bool bytes(int index, QByteArrayView& out) const;

    // Rows changed by the last INSERT/UPDATE/DELETE.
    int rowsAffected() const;
    // The plan Firebird chose, for benchmarks and index checks.
    QString plan() const;

private:
    std::unique_ptr<FbStatementPrivate> m_d;
};
