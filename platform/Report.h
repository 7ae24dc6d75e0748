#pragma once

#include "platform/ReportRowSource.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A banded report described in code. Every printed report of the program (annexes, statements,
// registrations) builds one of these and hands it to imprimeRelatorio; the same model goes to the
// preview, the printer, PDF (PDF/A-1b) and the spreadsheet export.
//
// Page: page header (every page) / title (first page) / sections / summary regions / page footer.
// A section is what a sub-report is elsewhere: its own rows, column heads (which may span several
// columns and rows), detail rows indented by level and styled by a print-style field, optional
// groups, and a band printed after its rows. Positions and sizes are millimetres; font sizes points.

enum class ReportAlign { Left, Center, Right };

struct ReportFont
{
    double pointSize = 7.0;
    bool bold = false;
    bool italic = false;
};

class Report;

// One thing printed in a band: a fixed label, a memo (wrapping text that makes its band grow),
// an image, a horizontal rule, the page number or the print date.
struct ReportElement
{
    enum Kind { Label, Memo, Image, Rule, PageNumber, PrintDate };

    Kind kind = Label;
    QString name; // how code finds it: report.element("ppPERI")
    QRectF rect;  // in the band, mm
    QString text;
    ReportFont font;
    ReportAlign align = ReportAlign::Left;
    bool visible = true;
    QImage image;
    // Runs right before the element is laid out (each time), so its text can be filled then.
    std::function<void(ReportElement&)> onPrint;
};

// A horizontal strip of elements. A hidden band takes no room. Memos stretch the band.
struct ReportBand
{
    QString name;
    double height = 0; // mm
    bool visible = true;
    // The band never starts a page on its own after a table: when it (with whatever prints between
    // the table and it) does not fit under the table's last row, the table's last rows go to the next
    // page with it. Signer regions are made so.
    bool keepWithTable = false;
    std::deque<ReportElement> elements;

    ReportElement& addLabel(const QString& name, const QRectF& rect, const QString& text, const ReportFont& font = {},
                            ReportAlign align = ReportAlign::Left);
    ReportElement& addMemo(const QString& name, const QRectF& rect, const QString& text, const ReportFont& font = {});
    ReportElement& addRule(const QString& name, const QRectF& rect);
    ReportElement& addImage(const QString& name, const QRectF& rect, const QImage& image);
    ReportElement& add(ReportElement::Kind kind, const QString& name, const QRectF& rect);
    ReportElement* element(const QString& name);
};

// A column of the detail: a field of the rows, printed as text or as a number.
struct ReportColumn
{
    QString field;
    double width = 20; // mm
    ReportAlign align = ReportAlign::Left;
    int decimals = -1;   // -1: text; 0 or more: number with thousands points and that many decimals
    bool wrap = false;   // text that does not fit continues on further lines of the same row
    bool indent = false; // indented by the row's level (see ReportSection::levelFields)
    bool visible = true;
};

// A cell of the column heads, over columns first .. first + span - 1 and rows row .. row + rowSpan - 1.
struct ReportHead
{
    QString name;
    int row = 0;
    int column = 0;
    int span = 1;
    int rowSpan = 1;
    QString text; // may hold line breaks
    bool visible = true;
};

// How a detail row prints; chosen by the row's print-style value, then adjusted by beforeRow.
struct ReportRowStyle
{
    bool bold = false;
    bool hidden = false;
    bool ruleAbove = false; // a total line
    QColor background;      // opaque shading behind the row (invalid: none)
};

struct ReportGroup
{
    QString field{};       // a new group starts where this field's value changes
    QString headerField{}; // when set, a bold line with this field's value opens the group
    bool ruleAfter = true;
    // Printed ahead of the header field's value on the group's line ("EXERCÍCIO:").
    QString headerPrefix{};
    // Columns whose sums over the group's rows the group's line carries, each under its column,
    // computed before the rows print (a numeric column's decimals; NULL counts 0).
    QStringList sumFields{};
    // The group starts on the next page when it does not fit in what is left of this one but fits
    // on a page of its own (under the page header and the column heads); a group taller than a
    // page starts where it is and flows over the pages.
    bool keepTogether = false;
};

struct ReportSection
{
    QString name;
    bool visible = true;
    ReportBand title; // above the column heads
    std::vector<ReportHead> heads;
    double headRowHeight = 4.0;
    std::vector<ReportColumn> columns;
    std::shared_ptr<ReportRowSource> rows;
    double rowHeight = 3.8;
    ReportFont font;
    // The row's level is the number of these fields holding a non-zero value, less one;
    // indented columns move right by indentPerLevel per level.
    QStringList levelFields;
    double indentPerLevel = 2.5;
    QString styleField; // e.g. TIPO_IMPRESSAO
    QMap<QString, ReportRowStyle> styles;
    std::function<void(int row, ReportRowStyle&)> beforeRow;
    std::vector<ReportGroup> groups; // outermost first
    bool gridLines = true;
    ReportBand summary; // after the section's last row
    // Further regions after the summary, in order (a sub-report's own signers and notes).
    std::deque<ReportBand> summaryRegions;
    // The whole section (title, heads, rows, summary and its regions) starts on the next page when
    // it does not fit in what is left of this one but fits on a page of its own; a section taller
    // than a page starts where it is.
    bool keepTogether = false;

    ReportColumn* column(const QString& field);
    ReportHead* head(const QString& name);
};

struct ReportOutputSettings
{
    bool continuousPages = true;
    int zoomPercent = 100;
    QString defaultFileDevice = QStringLiteral("PDF");
    bool pdfA = true;
    QString author;
    QString xlsApplication;
    bool openAfterExport = true;
    bool blankWhenNoData = true;
    QString printerDialogTitle;
};

class Report
{
public:
    explicit Report(const QString& name = {});

    QString name;
    QString title; // document title (PDF metadata, preview window)
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QPageSize::PageSizeId pageSize = QPageSize::A4; // A4 or Letter
    QMarginsF margins{6.35, 6.35, 6.35, 6.35};      // mm

    ReportBand pageHeader;              // every page
    ReportBand titleBand;               // first page only, under the page header
    std::deque<ReportSection> sections; // deques: references stay valid as parts are added
    std::deque<ReportBand> summary;     // regions after the last section (signers, notes, errata)
    ReportBand pageFooter;              // every page
    ReportOutputSettings output;

    // Runs once at the start of every print run (preview, printer, file), before any layout.
    std::function<void(Report&)> beforePrint;

    ReportSection& addSection(const QString& name);
    ReportBand& addSummary(const QString& name, double height);
    // A region of signers, up to four in a row (five and six in two rows of three), each with a
    // signature line and the labels NOMEn (bold), CARGOn and CPFn, n = 1 .. count, whose texts the
    // caller fills; LINHAn is the line. Spans the printable width and keeps with the table above it
    // (ReportBand::keepWithTable). The add form appends it to the report's summary regions.
    ReportBand signerRegion(const QString& name, int count) const;
    ReportBand& addSignerRegion(const QString& name, int count);
    // A region with a bold title label TITULO and a memo TEXTO that grows with its text.
    ReportBand noteRegion(const QString& name, const QString& title) const;
    ReportBand& addNoteRegion(const QString& name, const QString& title);
    ReportSection* section(const QString& name);
    // The first band of that name: page header/footer, title, summaries, section bands and regions.
    ReportBand* band(const QString& name);
    // Every band of that name, in print order (a region repeated under several sections).
    std::vector<ReportBand*> bands(const QString& name);
    ReportElement* element(const QString& name); // the first element of that name in any band

    // The rows of the first section: the report's main data.
    std::shared_ptr<ReportRowSource> mainRows() const;
    bool hasData() const; // some visible section has at least one row

    QSizeF pageSizeMm() const; // the paper in the report's orientation
    double printableWidthMm() const;

    // Brazilian number text: thousands point, decimal comma, minus sign in front. Values are
    // rounded half away from zero to `decimals` after reduction to 15 significant digits, so that
    // a double that holds 2.675 prints 2,68. NULL prints nothing.
    static QString formatNumber(const QVariant& value, int decimals);
    // The value as text with exactly `decimals` decimals and a point ("-1234.57"), for exports.
    static QString plainNumber(const QVariant& value, int decimals);
};
