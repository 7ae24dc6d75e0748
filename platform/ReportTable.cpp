/*
 * Stores each row as a list of values positioned like the field names, so reading and sorting both
 * first turn a name into a column through indexOf. Sorting reorders the stored rows themselves, so
 * a row index taken before sortBy may mean another row afterwards.
 */
#include "platform/ReportTable.h"

#include <algorithm>

void ReportTable::append(const QVariantList& values)
{
    QVariantList row = values;
    while (row.size() < m_fields.size())
        row.append(QVariant());
    m_rows.append(row);
}

int ReportTable::indexOf(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportTable::value(int row, const QString& field) const
{
    const int column = indexOf(field);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return {};
    return m_rows.at(row).value(column);
}

namespace {

int compareValues(const QVariant& a, const QVariant& b)
{
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    bool aNumber = false;
    bool bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    // Strings compare as text even when they hold digits: the strings "10" and "9" put "10" first,
    // the integers 10 and 9 put 9 first.
    if (aNumber && bNumber && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return x < y ? -1 : (x > y ? 1 : 0);
    return QString::compare(a.toString(), b.toString());
}

} // namespace

void ReportTable::sortBy(const QStringList& fields)
{
    QVector<int> columns;
    for (const QString& f : fields) {
        const int c = indexOf(f);
        // An unknown field drops out of the sort key; with no column left, every row ties and the
        // order stays as it was.
        if (c >= 0)
            columns.append(c);
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [&columns](const QVariantList& a, const QVariantList& b) {
        for (int c : columns) {
            const int r = compareValues(a.value(c), b.value(c));
            if (r != 0)
                return r < 0;
        }
        return false;
    });
}
