/*
 * Holds an annex's lines in memory and evaluates signed sum lists over them. Column names go
 * through an upper-cased index to a position, for reads and writes alike. A sum list becomes
 * terms, each term finds its rows by CODIGO, and the totals land in the target line. Sums read the
 * values present at that moment, so a list naming another sum line needs that line summed first.
 */
#include "annexes/rreo/AnnexLineSet.h"

#include "app/funcoes.h"

AnnexLineSet::AnnexLineSet(const QString& table, const QStringList& columns) : m_table(table), m_columns(columns)
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns.at(i).toUpper(), i);
}

int AnnexLineSet::columnIndex(const QString& name) const
{
    return m_index.value(name.toUpper(), -1);
}

int AnnexLineSet::append()
{
    m_rows.append(QVector<QVariant>(m_columns.size()));
    return m_rows.size() - 1;
}

QVariant AnnexLineSet::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    // An unknown column stops a debug build; with assertions off it reads as null, and setValue()
    // ignores it.
    Q_ASSERT_X(c >= 0, "AnnexLineSet::value", qPrintable(column));
    return c < 0 ? QVariant() : m_rows.at(row).at(c);
}

double AnnexLineSet::number(int row, const QString& column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? 0.0 : v.toDouble();
}

void AnnexLineSet::setValue(int row, const QString& column, const QVariant& value)
{
    const int c = columnIndex(column);
    Q_ASSERT_X(c >= 0, "AnnexLineSet::setValue", qPrintable(column));
    if (c >= 0)
        m_rows[row][c] = value;
}

QVector<int> AnnexLineSet::rowsWithCode(int codigo) const
{
    QVector<int> found;
    const int c = columnIndex(QStringLiteral("CODIGO"));
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant& v = m_rows.at(r).at(c);
        // A null code is skipped, otherwise it would match code 0.
        if (!v.isNull() && v.toInt() == codigo)
            found.append(r);
    }
    return found;
}

int AnnexLineSet::findCode(int codigo) const
{
    const QVector<int> rows = rowsWithCode(codigo);
    return rows.isEmpty() ? -1 : rows.first();
}

QVector<SumTerm> AnnexLineSet::parseSumList(const QString& lista)
{
    QVector<SumTerm> terms;
    QString digits;
    for (const QChar ch : lista) {
        // Digits gather until a sign closes the term: "9+14-" gives 9 with +1, then 14 with -1.
        if (ch.isDigit()) {
            digits.append(ch);
        } else if (ch == QLatin1Char('+') || ch == QLatin1Char('-')) {
            // "01" names line 1: codes are compared as numbers. A sign without a code adds nothing.
            if (!digits.isEmpty())
                terms.append({digits.toInt(), ch == QLatin1Char('+') ? 1 : -1});
            digits.clear();
        }
    }
    return terms;
}

void AnnexLineSet::applySum(int alvo, const QString& lista, const QStringList& sumColumns)
{
    // Totals are complete before the target is written, so a list naming its own target uses the
    // old value.
    QVector<double> totals(sumColumns.size(), 0.0);
    for (const SumTerm& term : parseSumList(lista)) {
        for (int r : rowsWithCode(term.codigo)) {
            for (int i = 0; i < sumColumns.size(); ++i)
                totals[i] += term.sinal * number(r, sumColumns.at(i));
        }
    }
    const int target = findCode(alvo);
    if (target < 0)
        return;
    for (int i = 0; i < sumColumns.size(); ++i)
        setValue(target, sumColumns.at(i), Arredonda(totals.at(i), 2));
}
