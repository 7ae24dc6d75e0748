/*
 * Serves report cells by moving the dataset's own cursor, which disableControls bookmarks
 * beforehand and enableControls puts back.
 */
#include "platform/ReportDataSetRows.h"

QVariant ReportDataSetRows::value(int row, const QString& field) const
{
    if (row < 0 || row >= rowCount())
        return {};
    // Rows count from 0, records from 1; the cursor moves only when the row changes.
    if (m_dataSet.recNo() != row + 1)
        m_dataSet.setRecNo(row + 1);
    const DataField* f = m_dataSet.findField(field);
    return f ? f->value() : QVariant();
}

void ReportDataSetRows::disableControls()
{
    m_saved = m_dataSet.isActive() ? m_dataSet.bookmark() : ClientDataSet::Bookmark();
}

void ReportDataSetRows::enableControls()
{
    if (m_saved.isValid() && m_dataSet.isActive())
        m_dataSet.gotoBookmark(m_saved);
    m_saved = {};
}
