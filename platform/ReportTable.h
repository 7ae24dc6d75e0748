#pragma once

#include "platform/ReportRowSource.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

// Rows kept in memory: the simplest row source, filled by code (or copied from a query) and
// ordered by fields the way a client dataset's index orders its rows.
class ReportTable : public ReportRowSource
{
public:
    ReportTable() = default;
    explicit ReportTable(const QStringList& fields) : m_fields(fields) {}

    const QStringList& fields() const { return m_fields; }
    // Appends a row; missing trailing values are NULL.
    void append(const QVariantList& values);
    void clear() { m_rows.clear(); }

    // Stable sort by the fields in order, ascending; NULL sorts first, numbers compare as numbers.
    void sortBy(const QStringList& fields);

    int rowCount() const override { return m_rows.size(); }
    QVariant value(int row, const QString& field) const override;

private:
    int indexOf(const QString& field) const;

    QStringList m_fields;
    QVector<QVariantList> m_rows;
};
