#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// Reads the cells of a spreadsheet workbook: the Office Open XML package (.xlsx, .xlsm) through our
// own reader, the legacy binary format (.xls) through libfreexl. The file's contents decide which,
// not its name. Cells are reached by sheet and address ("J5"), as the user sees them (shown text) or
// as they are stored (value).
//
// What the reader understands of a package: the workbook's sheets and their relationships, shared
// and inline strings (rich-text runs joined, phonetic runs left out), numbers, booleans, errors,
// cached formula results (a formula itself is never evaluated), and the number formats that decide
// how a number shows: General, fixed decimals, thousands groups, percentages, scientific, text ("@")
// and dates and times. Shown text follows the Brazilian conventions (decimal comma, thousands point,
// dd/mm/yyyy), as the court's workbooks show on the desktops that fill them. A legacy workbook
// carries no format the library exposes: its numbers show in General, its dates as dd/mm/yyyy.
class WorkbookReader
{
public:
    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // Opens the workbook and selects its first sheet. False with *error (a Portuguese message
    // naming the file) when the file is missing or is no workbook this reader understands.
    bool open(const QString& path, QString* error = nullptr);
    bool isOpen() const { return m_open; }

    // Sheet names in workbook order.
    const QStringList& sheetNames() const { return m_sheetNames; }
    // Makes the sheet of that name, compared without regard to letter case, the one cells are read
    // from. False (the selection unchanged) when the workbook has no such sheet, or with *error when
    // the sheet cannot be read.
    bool selectSheet(const QString& name, QString* error = nullptr);
    QString selectedSheet() const { return m_selected; }

    // The cell as the sheet shows it, through its number format; empty for an empty cell, an
    // address outside the sheet or an invalid address.
    QString text(const QString& address) const;
    // The stored value: QString for text, double for a number, QDate or QDateTime for a number
    // formatted as a date, bool for a boolean, the error's text for an error; invalid when empty.
    QVariant value(const QString& address) const;
    // The value as text the way the program turns any value into text: numbers in the platform's
    // general form with a decimal comma, dates dd/mm/yyyy (and the time when it is not midnight).
    QString valueText(const QString& address) const;

    // The most a part of a package (a sheet, the shared strings) may inflate to, and the most a legacy
    // workbook file may hold: a workbook beyond it is refused with a message naming the file.
    static constexpr qint64 kMaxPartSize = 32 * 1024 * 1024;
    // The most cells a code table's workbook may hold: the filled cells of the sheet read, the texts
    // a package shares among its sheets, and the cells and texts a legacy workbook declares (which
    // its library sets aside as it opens the file). A workbook beyond it is refused, with a message
    // naming the file, before that memory is taken.
    static constexpr qint64 kMaxCells = 500000;
    // The most sheets a workbook may list; a package part's relationships may be a few more.
    static constexpr int kMaxSheets = 1000;

    // "B12" as zero-based row 11 and column 1 (letters without regard to case, at most "XFD").
    static bool parseAddress(const QString& address, int* row, int* column);

    // The shown text of a number in a number format code ("#,##0.00", "dd/mm/yyyy", "General"...).
    static QString formatNumber(double value, const QString& formatCode);

    struct Cell
    {
        QVariant value;
        QString shown;
    };

private:
    class Package;
    class Legacy;

    const Cell* cell(const QString& address) const;

    bool m_open = false;
    QString m_path;
    QStringList m_sheetNames;
    QString m_selected;
    int m_selectedIndex = -1;
    QHash<quint64, Cell> m_cells;
    std::unique_ptr<Package> m_package;
    std::unique_ptr<Legacy> m_legacy;
};
