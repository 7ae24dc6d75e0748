/*
 * Keeps the widest content seen in each column and rewrites the application field of a finished
 * package. ColumnFit turns text and numbers into character counts and holds one maximum per column
 * until apply() hands them to the sheet, which must happen before the workbook is closed.
 * setApplication() works on the closed file instead: it copies the archive entry by entry into a
 * second file, changes only docProps/app.xml and renames the copy over the original. A failure
 * along the way removes the copy and leaves the original as it was.
 */
#include "platform/XlsxWorkbook.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <unzip.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// Room for the cell's padding; bold digits are a little wider than regular ones.
constexpr double kPadding = 1.0;
constexpr double kBoldFactor = 1.1;
constexpr double kMaxWidth = 255.0;

// Eight characters give 8 + 1 = 9 regular, or 8 * 1.1 + 1 = 9.8 in bold.
double shownWidth(qsizetype characters, bool bold)
{
    return double(characters) * (bold ? kBoldFactor : 1.0) + kPadding;
}

const char kAppPart[] = "docProps/app.xml";

// The application element of the package's app.xml set to `application`; added before the end of
// the properties when the part has none.
QByteArray withApplication(const QByteArray& appXml, const QString& application)
{
    // The name goes into XML, so characters such as & and < must be escaped first.
    const QByteArray value = application.toHtmlEscaped().toUtf8();
    const QByteArray open = "<Application>";
    const QByteArray close = "</Application>";
    const qsizetype start = appXml.indexOf(open);
    const qsizetype end = start < 0 ? -1 : appXml.indexOf(close, start);
    // Keeps everything up to and including the opening tag and everything from the closing tag on:
    // "<Application>A</Application>" with B becomes "<Application>B</Application>".
    if (start >= 0 && end >= 0)
        return appXml.left(start + open.size()) + value + appXml.mid(end);
    const qsizetype properties = appXml.lastIndexOf("</Properties>");
    // A part without the closing properties tag is returned unchanged, and the copy still goes
    // ahead.
    if (properties < 0)
        return appXml;
    return appXml.left(properties) + open + value + close + appXml.mid(properties);
}

// Reads the current entry of `in` whole: decompressed, or as stored when `raw`.
bool readEntry(unzFile in, bool raw, QByteArray* data, int* method, int* level)
{
    // In raw mode the compressed bytes come out untouched, and method and level receive what the
    // new entry must declare to match them.
    if (unzOpenCurrentFile2(in, method, level, raw ? 1 : 0) != UNZ_OK)
        return false;
    char buffer[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(in, buffer, sizeof buffer)) > 0)
        data->append(buffer, n);
    // The loop ends on 0 at the end of the entry and on a negative number for an error. Closing an
    // unpacked entry also checks its CRC, so that result counts too.
    const bool ok = n == 0;
    return unzCloseCurrentFile(in) == UNZ_OK && ok;
}

// Copies every entry of the package `source` into `target`, replacing the application field of
// app.xml. The other entries travel compressed, exactly as they were.
bool copyPackage(unzFile in, zipFile out, const QString& application)
{
    int r = unzGoToFirstFile(in);
    for (; r == UNZ_OK; r = unzGoToNextFile(in)) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        zip_fileinfo zi{};
        zi.tmz_date.tm_sec = info.tmu_date.tm_sec;
        zi.tmz_date.tm_min = info.tmu_date.tm_min;
        zi.tmz_date.tm_hour = info.tmu_date.tm_hour;
        zi.tmz_date.tm_mday = info.tmu_date.tm_mday;
        zi.tmz_date.tm_mon = info.tmu_date.tm_mon;
        zi.tmz_date.tm_year = info.tmu_date.tm_year;
        zi.dosDate = info.dosDate;
        zi.internal_fa = info.internal_fa;
        zi.external_fa = info.external_fa;
        // Only this entry is unpacked, because its text has to change; the others are read raw.
        const bool isApp = qstrcmp(name, kAppPart) == 0;
        QByteArray data;
        int method = 0;
        int level = 0;
        if (!readEntry(in, !isApp, &data, &method, &level))
            return false;
        if (isApp) {
            data = withApplication(data, application);
            // The new text has another size and checksum, so the entry is compressed afresh and
            // the library works both out.
            if (zipOpenNewFileInZip64(out, name, &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0) != ZIP_OK ||
                zipWriteInFileInZip(out, data.constData(), unsigned(data.size())) != ZIP_OK ||
                zipCloseFileInZip(out) != ZIP_OK)
                return false;
        } else {
            // The 1 after the level marks the data as already compressed. The library cannot
            // derive the original size and CRC from such bytes, so they are passed on from the
            // source entry when this one is closed.
            if (zipOpenNewFileInZip2_64(out, name, &zi, nullptr, 0, nullptr, 0, nullptr, method, level, 1, 0) !=
                    ZIP_OK ||
                (!data.isEmpty() && zipWriteInFileInZip(out, data.constData(), unsigned(data.size())) != ZIP_OK) ||
                zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc) != ZIP_OK)
                return false;
        }
    }
    // Leaving the loop for a reason other than the end of the list means an entry could not be
    // reached, and the copy is incomplete.
    return r == UNZ_END_OF_LIST_OF_FILE;
}

} // namespace

void XlsxWorkbook::ColumnFit::widen(int column, double width)
{
    if (column < 0)
        return;
    // Noting column 3 first makes four entries; columns 0 to 2 stay at 0.0, which means nothing
    // noted.
    if (size_t(column) >= m_widths.size())
        m_widths.resize(size_t(column) + 1, 0.0);
    // A width only grows, up to the limit, so the order in which cells are noted does not matter.
    m_widths[size_t(column)] = std::max(m_widths[size_t(column)], std::min(width, kMaxWidth));
}

void XlsxWorkbook::ColumnFit::noteText(int column, const QString& text, bool bold)
{
    qsizetype longest = 0;
    // "ab\r\ncde" counts as lines of 2 and 3 characters, so the longest is 3 and the regular width
    // 4. The carriage return takes no room.
    for (const QString& line : text.split(QLatin1Char('\n')))
        longest = std::max(longest, QString(line).remove(QLatin1Char('\r')).size());
    if (longest > 0)
        widen(column, shownWidth(longest, bold));
}

void XlsxWorkbook::ColumnFit::noteNumber(int column, double value, int decimals, bool bold)
{
    // Infinity and NaN have no digits to measure.
    if (!std::isfinite(value))
        return;
    // Only the number of characters matters: any locale with a thousands separator shows as many.
    const QString shown = QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', std::max(0, decimals));
    // 1234.5 with two decimals is "1,234.50": 8 characters, so 9 wide.
    widen(column, shownWidth(shown.size(), bold));
}

void XlsxWorkbook::ColumnFit::setMinimum(int column, double width)
{
    // Goes through the same maximum as the cells, so it may be called before or after them and
    // wider content still wins.
    widen(column, width);
}

double XlsxWorkbook::ColumnFit::width(int column) const
{
    return column >= 0 && size_t(column) < m_widths.size() ? m_widths[size_t(column)] : 0.0;
}

void XlsxWorkbook::ColumnFit::apply(lxw_worksheet* sheet) const
{
    // Columns left at 0 are skipped, so they keep the sheet's default width.
    for (size_t c = 0; c < m_widths.size(); ++c)
        if (m_widths[c] > 0)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), m_widths[c], nullptr);
}

bool XlsxWorkbook::setApplication(const QString& path, const QString& application, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error =
                QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    const QFileInfo info(path);
    // The copy lies beside the original, so the final rename stays within one file system.
    const QString rewritten = info.absoluteDir().filePath(QStringLiteral(".~app~") + info.fileName());
    QFile::remove(rewritten);

    unzFile in = unzOpen64(QFile::encodeName(path).constData());
    if (!in)
        return fail(QStringLiteral("o arquivo não é uma pasta de trabalho legível."));
    zipFile out = zipOpen64(QFile::encodeName(rewritten).constData(), APPEND_STATUS_CREATE);
    if (!out) {
        unzClose(in);
        return fail(QStringLiteral("não foi possível criar o arquivo temporário."));
    }
    const bool copied = copyPackage(in, out, application);
    // Both archives are closed whether or not the copy worked, and before the rename. zipClose()
    // writes the archive's central directory, without which the package cannot be read, so its
    // failure counts like a failed copy.
    unzClose(in);
    const bool closed = zipClose(out, nullptr) == ZIP_OK;
    if (!copied || !closed) {
        QFile::remove(rewritten);
        return fail(QStringLiteral("o pacote da pasta de trabalho não pôde ser copiado."));
    }
    // Replaces the old file in one step.
    if (std::rename(QFile::encodeName(rewritten).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(rewritten);
        return fail(QStringLiteral("não foi possível substituir o arquivo."));
    }
    return true;
}
