#pragma once

#include <QString>
#include <vector>

struct lxw_worksheet;

// What every workbook the program writes through libxlsxwriter shares beyond the library itself:
// columns as wide as what they show, and the program's name in the package's own application field.
class XlsxWorkbook
{
public:
    class ColumnFit;

    // Writes `application` into the standard application field (docProps/app.xml) of a closed
    // workbook, which libxlsxwriter always fills with a name of its own. Every other part of the
    // package is copied as it is. The file is replaced only when the new package is complete; false
    // with *error (the system's or the archive's reason) when it cannot be.
    static bool setApplication(const QString& path, const QString& application, QString* error = nullptr);
};

// Widths of one worksheet's columns fitted to what the cells show, in characters of the default
// font (a digit's width). A writer notes each cell as it writes it and applies the widths before
// the workbook is closed; a column nothing was noted in keeps the sheet's default width.
class XlsxWorkbook::ColumnFit
{
public:
    // Text as written; its longest line counts.
    void noteText(int column, const QString& text, bool bold = false);
    // A number as the sheet shows it with the thousands format of `decimals` ("#,##0.00").
    void noteNumber(int column, double value, int decimals, bool bold = false);
    // The column is never narrower than `width` characters.
    void setMinimum(int column, double width);
    // The width the column gets; 0 when nothing was noted in it.
    double width(int column) const;
    int columnCount() const { return int(m_widths.size()); }
    // Sets the width of every column noted (at most 255 characters, the format's limit).
    void apply(lxw_worksheet* sheet) const;

private:
    void widen(int column, double width);

    std::vector<double> m_widths;
};
