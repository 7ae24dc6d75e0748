#pragma once

#include <QString>
#include <QVariant>

// Where a report section takes its rows from. A dataset, a query result or a plain table in
// memory is wrapped in one of these; the report only ever reads rows by index and fields by name.
class ReportRowSource
{
public:
    virtual ~ReportRowSource() = default;

    virtual int rowCount() const = 0;
    // The value of a field (name compared without regard to case) of row 0 .. rowCount() - 1;
    // an invalid QVariant for NULL or for a field the source does not have.
    virtual QVariant value(int row, const QString& field) const = 0;

    // Called around a print run, so that screens bound to the same data do not follow the
    // report as it walks the rows. A source with no screens attached ignores them.
    virtual void disableControls() {}
    virtual void enableControls() {}
};
