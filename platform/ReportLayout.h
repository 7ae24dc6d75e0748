#pragma once

#include "platform/Report.h"

#include <QVariant>
#include <vector>

class QPainter;

// What one print run of a report produces: the laid-out pages (drawn the same way on the preview,
// the printer and the PDF) and the report's text and numbers as spreadsheet rows.
class ReportLayout
{
public:
    struct Item
    {
        enum Kind { Text, Rule, Fill, Picture };
        Kind kind = Text;
        QRectF rect; // mm from the page's top-left corner
        QString text;
        ReportFont font;
        ReportAlign align = ReportAlign::Left;
        bool wrap = false;
        bool top = false; // wrapped text starts at the top instead of being centred
        // Wrapped text as the layout broke it into lines ('\n' between them): at the places a line may
        // break, never inside a formula ("(c + d)", "(III) = (I) + (II)") nor before a closing
        // reference ("... (I)") unless that part alone is wider than the box. Empty: `text` wraps
        // as it is drawn.
        QString lines;
        QColor color; // Fill
        QImage image;
    };
    struct Page
    {
        std::vector<Item> items;
    };
    struct Cell
    {
        int column = 0;
        QVariant value;    // QString, a QDate, or the number's exact text for a numeric cell
        int decimals = -1; // -1: text
        bool bold = false;
    };
    struct SheetRow
    {
        std::vector<Cell> cells;
    };

    // Runs the report's beforePrint and the elements' print handlers, then lays it out.
    // A report without rows gives one empty page when its output settings ask for a blank report.
    static ReportLayout build(Report& report);

    QSizeF pageSize; // mm
    std::vector<Page> pages;
    std::vector<SheetRow> sheet;
    std::vector<double> sheetColumnWidths; // mm, per spreadsheet column
    // What does not sit where it should at the report's fonts, one line each: a text wider than its
    // box (a label, a single-line cell even at the smallest size, a word of a wrapped text), a
    // wrapped text broken inside a formula or before its closing reference because that part alone
    // is wider than the box (see Item::lines), and tables of one report of different widths. Empty
    // for a sound layout; for the report's tests, nothing is shown to a user.
    QStringList faults;

    // All text of page `index` (or of every page when -1) in drawing order, one item per line.
    QStringList texts(int index = -1) const;

    // Draws a page on any paint device; `deviceDotsPerMm` is the device's resolution (a preview's zoom
    // included), `origin` the page's top-left corner in device pixels. Text is laid out as it was
    // measured, so every device breaks and places it alike.
    static void paint(QPainter& painter, const Page& page, double deviceDotsPerMm, const QPointF& origin = {});
};
