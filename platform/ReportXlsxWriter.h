#pragma once

#include "platform/ReportLayout.h"

// Writes the text and numbers of a laid-out report as a workbook of one worksheet: every printed
// line of text in a row of its own, the column heads, and each detail row with its amounts as
// numbers (exact to the decimals the report prints, shown with the same thousands format), dates
// as dates shown dd/mm/yyyy, totals and other amounts printed in bands as numbers too, each
// column at least as wide as printed and wide enough for its widest amount. The sheet prints like
// the report: same paper, orientation and margins, every column on the page's width and at most as
// many pages down as the laid-out report. The document properties carry the report's author, and the
// package's application field the program's name.
class ReportXlsxWriter
{
public:
    // The file is written through a temporary next to it and renamed at the end, so a failed
    // export leaves no half-written workbook under the chosen name. False with *error on failure.
    static bool writeFile(const Report& report, const ReportLayout& layout, const QString& path,
                          QString* error = nullptr);
};
