#pragma once

#include "platform/XlsxWorkbook.h"

#include <QFlags>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes a workbook of one named sheet cell by cell: text and numbers, bold, the text number format
// "@" (the cell keeps what it is given as text: codes keep their leading zeros), fixed column widths
// or widths fitted to what the columns show. The package is written whole under a temporary name in
// the target's folder and only then takes the target's name, so a failure leaves an older file as it
// was. Positions are zero-based (row 0, column 0 is A1).
class WorkbookWriter
{
public:
    // Amount: a number shown with thousands points and two decimals ("#,##0.00").
    enum Style { Plain = 0x0, Bold = 0x1, Text = 0x2, Amount = 0x4 };
    Q_DECLARE_FLAGS(Styles, Style)

    // `application` is what the package's application field names (the program's name).
    WorkbookWriter(const QString& path, const QString& sheetName, const QString& application);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // An empty text writes a blank cell that still carries the style.
    void writeText(int row, int column, const QString& text, Styles styles = Plain);
    void writeNumber(int row, int column, double value, Styles styles = Plain);
    void writeBlank(int row, int column, Styles styles);
    // A title over columns first .. last of its row: written in the first, the cells merged, and
    // left out of the fitted widths (a long title does not widen its column).
    void writeTitle(int row, int first, int last, const QString& text, Styles styles = Plain);
    // Width in characters of the default font.
    void setColumnWidth(int column, double width);
    // At close, every column written to gets the width of its longest line (bold counted wider),
    // header and title cells included; a fixed width set before is replaced.
    void fitColumns() { m_fit = true; }
    // Prints in landscape with every column on the page's width (as many pages down as it takes).
    void fitToPageWidth();

    // Writes the package and puts it in place. False with *error (a Portuguese message naming the
    // file and the reason) when anything fails; the target is then untouched.
    bool close(QString* error = nullptr);

private:
    lxw_format* format(Styles styles);

    QString m_path;
    QString m_temporary;
    QString m_application;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_formats[8] = {};
    XlsxWorkbook::ColumnFit m_widths;
    bool m_fit = false;
    bool m_closed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WorkbookWriter::Styles)
