/*
 * Builds a one-sheet workbook through libxlsxwriter and puts it in place of the target in a single
 * step at the end. The constructor creates a temporary beside the target. The write methods pass
 * cells to the library and note their widths, and close() applies those widths, writes the
 * package, sets its application field and only then replaces the target. The order matters: the
 * library frees the sheet and its formats when the workbook closes, so nothing may be written
 * afterwards. When the workbook could not be created, writes do nothing and close() reports the
 * failure.
 */
#include "platform/WorkbookWriter.h"

#include "platform/AtomicFile.h"

#include "platform/CNumericLocale.h"
#include "platform/DataField.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace {

QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

WorkbookWriter::WorkbookWriter(const QString& path, const QString& sheetName, const QString& application)
    : m_path(path), m_application(application)
{
    // For "saldo.xlsx" the temporary is ".~saldo.xlsx" in the same folder, hence on the same file
    // system as the target. A leftover of that name is removed first.
    const QFileInfo target(path);
    m_temporary = target.absoluteDir().filePath(QStringLiteral(".~") + target.fileName());
    QFile::remove(m_temporary);
    lxw_workbook_options options{};
    // With constant memory on, the library would demand rows in ascending order; off, cells may be
    // written in any order.
    options.constant_memory = LXW_FALSE;
    m_workbook = workbook_new_opt(QFile::encodeName(m_temporary).constData(), &options);
    if (!m_workbook)
        return;
    const QByteArray name = sheetName.toUtf8();
    // A null name makes the library pick its default sheet name. A name it refuses leaves m_sheet
    // null, which close() reports.
    m_sheet = workbook_add_worksheet(m_workbook, name.isEmpty() ? nullptr : name.constData());
}

WorkbookWriter::~WorkbookWriter()
{
    if (!m_closed && m_workbook) {
        // Never closed: the library still owns the workbook; closing writes the temporary, which goes.
        const CNumericLocale numbers;
        workbook_close(m_workbook);
        QFile::remove(m_temporary);
    }
}

lxw_format* WorkbookWriter::format(Styles styles)
{
    if (!m_workbook || styles == Plain)
        return nullptr;
    // The three style flags index the cache directly: Bold | Amount is 1 + 4 = slot 5. Each
    // combination is created once, and the workbook owns the format.
    lxw_format*& f = m_formats[int(styles) & 7];
    if (!f) {
        f = workbook_add_format(m_workbook);
        if (styles & Bold)
            format_set_bold(f);
        // Text wins when Text and Amount are both given, as a cell has one number format.
        if (styles & Text)
            format_set_num_format(f, "@");
        else if (styles & Amount)
            format_set_num_format(f, "#,##0.00");
    }
    return f;
}

void WorkbookWriter::writeText(int row, int column, const QString& text, Styles styles)
{
    if (!m_sheet)
        return;
    if (text.isEmpty()) {
        writeBlank(row, column, styles);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format(styles));
    m_widths.noteText(column, text, styles & Bold);
}

void WorkbookWriter::writeNumber(int row, int column, double value, Styles styles)
{
    if (!m_sheet)
        return;
    worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format(styles));
    // Two decimals match the "#,##0.00" that format() gives an Amount cell, so the noted width is
    // that of the shown number.
    if (styles & Amount)
        m_widths.noteNumber(column, value, 2, styles & Bold);
    else // General shows the shortest digits that read back as the value.
        m_widths.noteText(column, DataField::formatFloat(value, 15, QLatin1Char(',')), styles & Bold);
}

void WorkbookWriter::writeTitle(int row, int first, int last, const QString& text, Styles styles)
{
    if (!m_sheet)
        return;
    const QByteArray utf8 = text.toUtf8();
    // The library refuses to merge a single cell, so a title over one column is written as an
    // ordinary string.
    if (last > first)
        worksheet_merge_range(m_sheet, lxw_row_t(row), lxw_col_t(first), lxw_row_t(row), lxw_col_t(last),
                              utf8.constData(), format(styles));
    else
        worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(first), utf8.constData(), format(styles));
}

void WorkbookWriter::fitToPageWidth()
{
    if (!m_sheet)
        return;
    worksheet_set_landscape(m_sheet);
    worksheet_fit_to_pages(m_sheet, 1, 0);
}

void WorkbookWriter::writeBlank(int row, int column, Styles styles)
{
    // A blank cell exists only to carry a format; without a style there is nothing to write.
    if (m_sheet && styles != Plain)
        worksheet_write_blank(m_sheet, lxw_row_t(row), lxw_col_t(column), format(styles));
}

void WorkbookWriter::setColumnWidth(int column, double width)
{
    if (m_sheet)
        worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), width, nullptr);
}

bool WorkbookWriter::close(QString* error)
{
    if (m_closed) {
        if (error)
            *error = failure(m_path, QStringLiteral("a pasta de trabalho já foi fechada."));
        return false;
    }
    // Set before anything can fail: workbook_close() frees the workbook even when it returns an
    // error, and neither a second close() nor the destructor may touch it again.
    m_closed = true;
    if (!m_workbook || !m_sheet) {
        if (error)
            *error = failure(m_path, QStringLiteral("não foi possível criar a pasta de trabalho."));
        // A workbook whose sheet was refused must still be closed to free it, and the file that
        // writes is dropped.
        if (m_workbook) {
            workbook_close(m_workbook);
            QFile::remove(m_temporary);
        }
        return false;
    }
    // Has to come before workbook_close(), which frees the sheet.
    if (m_fit)
        m_widths.apply(m_sheet);
    lxw_error result = LXW_NO_ERROR;
    {
        // The library formats the numbers while it closes the workbook, and the XML needs a
        // decimal point whatever the process's locale.
        const CNumericLocale numbers;
        result = workbook_close(m_workbook);
    }
    if (result != LXW_NO_ERROR) {
        QFile::remove(m_temporary);
        if (error)
            *error = failure(m_path, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    QString reason;
    if (!XlsxWorkbook::setApplication(m_temporary, m_application, &reason)) {
        QFile::remove(m_temporary);
        // The reason names the temporary, so its path is swapped for the one the caller asked for.
        if (error)
            *error = reason.replace(QDir::toNativeSeparators(m_temporary), QDir::toNativeSeparators(m_path));
        return false;
    }
    // One step, once on disk: the older file stays whole until the new one replaces it.
    if (!AtomicFile::replace(m_temporary, m_path, &reason)) {
        if (error)
            *error = failure(m_path, reason);
        return false;
    }
    return true;
}
