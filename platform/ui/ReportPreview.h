#pragma once

#include "platform/ReportLayout.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class ReportPreviewPages;

// The report preview: every page one under the other at 100 %, with print, PDF and spreadsheet
// output. Dialogs (file name, printer, errors) go through the dialog seam and an exported workbook
// is opened through the desktop seam, so the window can be driven by a test without blocking.
class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    // Lays the report out at once (its print handlers run here).
    explicit ReportPreview(Report& report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const ReportLayout& layout() const { return m_layout; }
    int zoomPercent() const { return m_zoom; }
    int pageCount() const { return int(m_layout.pages.size()); }

    // Asks for a file name and type (PDF first, the house default, unless the report prefers the
    // workbook) and writes the report there. A name without the extension of one of the types gets
    // the chosen type's; an existing file is replaced only when the user says so.
    void exportReport();
    // Writes the report to `path`, as a workbook when it ends in .xlsx or .xls, else as PDF;
    // a workbook is opened afterwards when the report asks for it (a message says so when it cannot
    // be). Shows the error and returns false when the file cannot be written.
    bool exportTo(const QString& path);
    // The name an export writes: .xls becomes .xlsx, .pdf and .xlsx stay, any other name gets the
    // extension of the type (.xlsx for a workbook, else .pdf).
    static QString exportFileName(const QString& chosen, bool workbookType);
    // The printer dialog, then the pages on the chosen printer.
    void printReport();

    // Makes this window the way every report of the program is shown.
    static void install();

private:
    void updatePageLabel();

    Report& m_report;
    ReportLayout m_layout;
    int m_zoom = 100;
    QScrollArea* m_scroll = nullptr;
    ReportPreviewPages* m_pages = nullptr;
    QLabel* m_pageLabel = nullptr;
};
