/*
 * Builds the workbook with libxlsxwriter under a temporary name and then puts it in place of the
 * target. Data runs one way: each line of layout.sheet becomes a worksheet row, and each cell
 * takes the number, date or text route, sharing formats made on first use. Widths are gathered
 * while the cells are written and applied after the loop, followed by the page setup.
 * workbook_close then produces the file, so the application field and the replacement must come
 * after it.
 */
#include "platform/ReportXlsxWriter.h"

#include "platform/AtomicFile.h"
#include "platform/CNumericLocale.h"
#include "platform/XlsxWorkbook.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <xlsxwriter.h>

#include <algorithm>

namespace {

QString workbookError(lxw_error code)
{
    return QString::fromUtf8(lxw_strerror(code));
}

// Worksheet names: at most 31 characters, none of []:*?/\ .
QString sheetName(const Report& report)
{
    QString name = report.name.isEmpty() ? QStringLiteral("Relatorio") : report.name;
    for (QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    return name.left(31).isEmpty() ? QStringLiteral("Relatorio") : name.left(31);
}

// The sheet prints as the report does: on its paper, in its orientation and margins, every column
// on the page's width and no more pages down than the report has.
void pageSetup(lxw_worksheet* sheet, const Report& report, int pages)
{
    constexpr uint8_t kLetter = 1;
    constexpr uint8_t kA4 = 9;
    // A page size other than Letter is set up as A4.
    worksheet_set_paper(sheet, report.pageSize == QPageSize::Letter ? kLetter : kA4);
    if (report.orientation == QPageLayout::Landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    constexpr double kMmPerInch = 25.4;
    const QMarginsF& m = report.margins;
    // The library wants inches, in the order left, right, top, bottom; the report holds
    // millimetres, so 12.7 becomes 0.5.
    worksheet_set_margins(sheet, m.left() / kMmPerInch, m.right() / kMmPerInch, m.top() / kMmPerInch,
                          m.bottom() / kMmPerInch);
    // The library reads 0 pages as "no limit", hence the lower bound of 1. The upper bound keeps
    // the cast from wrapping: 65536 would turn into 0.
    worksheet_fit_to_pages(sheet, 1, uint16_t(std::clamp(pages, 1, 65535)));
}

} // namespace

bool ReportXlsxWriter::writeFile(const Report& report, const ReportLayout& layout, const QString& path, QString* error)
{
    // Must live past workbook_close: the library prints numbers through the C runtime, whose
    // decimal separator follows the process locale, and a decimal comma would spoil the sheet's
    // XML.
    const CNumericLocale numbers;
    const QFileInfo target(path);
    // "a.xlsx" is written as ".~a.xlsx". The same folder means the same volume, which a
    // replacement in one step depends on.
    const QString temporary = target.absoluteDir().filePath(QStringLiteral(".~") + target.fileName());
    // Clears what an interrupted export may have left; there is usually nothing to remove, so the
    // result is ignored.
    QFile::remove(temporary);

    const QByteArray fileName = QFile::encodeName(temporary);
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    lxw_workbook* workbook = workbook_new_opt(fileName.constData(), &options);
    if (!workbook) {
        if (error)
            *error = QStringLiteral("Não foi possível criar o arquivo %1.").arg(QDir::toNativeSeparators(path));
        return false;
    }
    const QByteArray title = (report.title.isEmpty() ? report.name : report.title).toUtf8();
    const QByteArray author = report.output.author.toUtf8();
    lxw_doc_properties properties{};
    // The structure has non-const char pointers, but workbook_set_properties just copies the
    // texts, so const can be cast away.
    properties.title = const_cast<char*>(title.constData());
    properties.author = const_cast<char*>(author.constData());
    properties.company = const_cast<char*>(author.constData());
    workbook_set_properties(workbook, &properties);

    const QByteArray name = sheetName(report).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.constData());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    QMap<int, lxw_format*> numberFormats; // decimals * 2 + bold
    // Makes each format once: two decimals in bold give key 5 and "#,##0.00", no decimals in plain
    // give key 0 and "#,##0". The workbook owns the formats, so the map holds bare pointers.
    auto numberFormat = [&](int decimals, bool isBold) {
        const int key = decimals * 2 + (isBold ? 1 : 0);
        if (!numberFormats.contains(key)) {
            lxw_format* f = workbook_add_format(workbook);
            const QByteArray pattern = (decimals > 0 ? QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0'))
                                                     : QStringLiteral("#,##0"))
                                           .toLatin1();
            format_set_num_format(f, pattern.constData());
            if (isBold)
                format_set_bold(f);
            numberFormats.insert(key, f);
        }
        return numberFormats.value(key);
    };

    lxw_format* dateFormats[2] = {};
    auto dateFormat = [&](bool isBold) {
        // A reference to the slot, so the format created below stays in the array for the next
        // date.
        lxw_format*& f = dateFormats[isBold ? 1 : 0];
        if (!f) {
            f = workbook_add_format(workbook);
            format_set_num_format(f, "dd/mm/yyyy");
            if (isBold)
                format_set_bold(f);
        }
        return f;
    };

    // The printed widths are the least each column gets (Excel widths are in characters of the default
    // font, about 2 mm each); a column widens to show its widest amount whole, never as "####".
    XlsxWorkbook::ColumnFit widths;
    // A printed width of 30 mm gives at least 15 characters; a column with no positive width gets
    // 12.
    for (size_t c = 0; c < layout.sheetColumnWidths.size(); ++c)
        widths.setMinimum(int(c), layout.sheetColumnWidths[c] > 0 ? layout.sheetColumnWidths[c] / 2.0 : 12);
    lxw_row_t row = 0;
    for (const ReportLayout::SheetRow& line : layout.sheet) {
        for (const ReportLayout::Cell& cell : line.cells) {
            const lxw_col_t col = lxw_col_t(cell.column);
            // Decimals of 0 or more mark an amount, and this is tested before the value's type.
            // Dates and texts therefore need a negative count to reach their own branches.
            if (cell.decimals >= 0) {
                const double number = cell.value.toString().toDouble();
                worksheet_write_number(sheet, row, col, number, numberFormat(cell.decimals, cell.bold));
                widths.noteNumber(int(col), number, cell.decimals, cell.bold);
            } else if (cell.value.typeId() == QMetaType::QDate) {
                const QDate date = cell.value.toDate();
                lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
                worksheet_write_datetime(sheet, row, col, &when, dateFormat(cell.bold));
                // Qt's month is "MM", while the cell format above uses Excel's "mm"; in Qt "mm"
                // would mean minutes.
                widths.noteText(int(col), date.toString(QStringLiteral("dd/MM/yyyy")), cell.bold);
            } else {
                // Text notes no width, so a long line does not widen its column. A null format
                // means the workbook's default.
                const QByteArray text = cell.value.toString().toUtf8();
                worksheet_write_string(sheet, row, col, text.constData(), cell.bold ? bold : nullptr);
            }
        }
        // Advances for a line without cells too, so the row number stays equal to the line's index
        // in layout.sheet.
        ++row;
    }
    widths.apply(sheet);
    pageSetup(sheet, report, int(layout.pages.size()));

    // Writes the file and frees the workbook, on failure as well: sheet and the formats are
    // dangling from here on. An early return added above this call would have to close the
    // workbook itself.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        QFile::remove(temporary);
        if (error)
            *error = workbookError(result);
        return false;
    }
    // The package names the program that wrote it, never the workbook library.
    const QString application =
        report.output.xlsApplication.isEmpty() ? QCoreApplication::applicationName() : report.output.xlsApplication;
    if (!XlsxWorkbook::setApplication(temporary, application, error)) {
        QFile::remove(temporary);
        return false;
    }
    // The older file stays whole until the new one, on disk, replaces it in one step.
    QString reason;
    if (!AtomicFile::replace(temporary, path, &reason)) {
        if (error)
            *error =
                QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}
