#pragma once

#include "platform/ClientDataSet.h"
#include "platform/ReportRowSource.h"

// A client dataset as the rows of a report section: its visible records, in its index order and
// through its filter. Reading a row moves the dataset's cursor there; the cursor goes back to the
// record it was on when the print run ends (disableControls/enableControls). The dataset is not
// owned and must outlive the report's use of it.
class ReportDataSetRows : public ReportRowSource
{
public:
    explicit ReportDataSetRows(ClientDataSet& dataSet) : m_dataSet(dataSet) {}

    int rowCount() const override { return m_dataSet.isActive() ? m_dataSet.recordCount() : 0; }
    QVariant value(int row, const QString& field) const override;
    void disableControls() override;
    void enableControls() override;

private:
    ClientDataSet& m_dataSet;
    ClientDataSet::Bookmark m_saved;
};
