#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// One term of a sum list: a line code and its sign (+1 or -1).
struct SumTerm
{
    int codigo = 0;
    int sinal = 1;
    friend bool operator==(const SumTerm& a, const SumTerm& b) { return a.codigo == b.codigo && a.sinal == b.sinal; }
};

// The lines of one annex run, held in memory until they are stored in the annex table in one
// transaction. Rows are addressed by index; columns by name (case-insensitive). Every column the
// set declares is written when the rows are stored; a null value is stored as NULL.
class AnnexLineSet
{
public:
    AnnexLineSet(const QString& table, const QStringList& columns);

    const QString& table() const { return m_table; }
    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& name) const; // -1 when absent

    void clear() { m_rows.clear(); }
    int rowCount() const { return m_rows.size(); }
    // Appends a row of nulls and returns its index.
    int append();
    QVariant value(int row, const QString& column) const;
    double number(int row, const QString& column) const; // 0 for null
    void setValue(int row, const QString& column, const QVariant& value);
    const QVector<QVariant>& row(int row) const { return m_rows.at(row); }

    // Rows whose CODIGO equals codigo, in insertion order.
    QVector<int> rowsWithCode(int codigo) const;
    // First row whose CODIGO equals codigo, or -1.
    int findCode(int codigo) const;

    // Parses a sum list: a code in digits followed by its sign, repeated ("9+14-"). Digits after the
    // last sign are ignored, so a last code written without its sign does not count; any character
    // other than a digit or a sign is ignored too.
    static QVector<SumTerm> parseSumList(const QString& lista);

    // Writes into the first line carrying the code `alvo` the signed sum, column by column, of the
    // lines the list names, rounded to 2 decimals. A code without a line adds 0; a code carried by
    // two lines adds both; an absent target leaves everything as it was.
    void applySum(int alvo, const QString& lista, const QStringList& sumColumns);

private:
    QString m_table;
    QStringList m_columns;
    QHash<QString, int> m_index;
    QVector<QVector<QVariant>> m_rows;
};
