/*
 * Builds and searches the in-memory model of a printed report, and turns values into number text.
 * Callers add sections and bands, fill the elements they get back or find them later by name, and
 * the layout then reads the finished model. Lookups return pointers into the report itself, so a
 * change made through them is what prints. formatNumber starts from the text of plainNumber, so
 * printed and exported amounts are rounded alike.
 */
#include "platform/Report.h"

#include "platform/Decimal.h"

#include <QPageSize>
#include <algorithm>
#include <cmath>

ReportElement& ReportBand::add(ReportElement::Kind kind, const QString& name, const QRectF& rect)
{
    ReportElement e;
    e.kind = kind;
    e.name = name;
    e.rect = rect;
    elements.push_back(e);
    // The reference is to the stored element, not the local copy. It stays valid while more
    // elements are appended, because a deque does not move its items on push_back.
    return elements.back();
}

ReportElement& ReportBand::addLabel(const QString& name, const QRectF& rect, const QString& text,
                                    const ReportFont& font, ReportAlign align)
{
    ReportElement& e = add(ReportElement::Label, name, rect);
    e.text = text;
    e.font = font;
    e.align = align;
    return e;
}

ReportElement& ReportBand::addMemo(const QString& name, const QRectF& rect, const QString& text, const ReportFont& font)
{
    ReportElement& e = add(ReportElement::Memo, name, rect);
    e.text = text;
    e.font = font;
    return e;
}

ReportElement& ReportBand::addRule(const QString& name, const QRectF& rect)
{
    return add(ReportElement::Rule, name, rect);
}

ReportElement& ReportBand::addImage(const QString& name, const QRectF& rect, const QImage& image)
{
    ReportElement& e = add(ReportElement::Image, name, rect);
    e.image = image;
    return e;
}

ReportElement* ReportBand::element(const QString& elementName)
{
    // Names need not be unique; the first element added under a name wins.
    for (ReportElement& e : elements)
        if (e.name == elementName)
            return &e;
    return nullptr;
}

ReportColumn* ReportSection::column(const QString& field)
{
    // Field names match in any case, unlike the names of heads, bands and elements, which must
    // match exactly.
    for (ReportColumn& c : columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

ReportHead* ReportSection::head(const QString& headName)
{
    for (ReportHead& h : heads)
        if (h.name == headName)
            return &h;
    return nullptr;
}

Report::Report(const QString& reportName) : name(reportName)
{
    // These fixed names let band() find the three bands that every report has.
    pageHeader.name = QStringLiteral("pageHeader");
    titleBand.name = QStringLiteral("title");
    pageFooter.name = QStringLiteral("pageFooter");
}

ReportSection& Report::addSection(const QString& sectionName)
{
    ReportSection s;
    s.name = sectionName;
    sections.push_back(s);
    return sections.back();
}

ReportBand& Report::addSummary(const QString& bandName, double height)
{
    ReportBand b;
    b.name = bandName;
    b.height = height;
    summary.push_back(b);
    return summary.back();
}

ReportBand& Report::addSignerRegion(const QString& bandName, int count)
{
    summary.push_back(signerRegion(bandName, count));
    return summary.back();
}

// Builds the region without attaching it, so a caller can also put it among a section's own
// summaryRegions.
ReportBand Report::signerRegion(const QString& bandName, int count) const
{
    // Up to four signers share one row and more go three to a row. The height below rounds the row
    // count up: for five, (5 + 3 - 1) / 3 = 2 rows, or 42 mm.
    const int perRow = count <= 4 ? count : 3;
    const double cellWidth = printableWidthMm() / std::max(1, perRow);
    constexpr double rowHeight = 21;
    ReportBand band;
    band.name = bandName;
    band.height = ((count + perRow - 1) / std::max(1, perRow)) * rowHeight;
    band.keepWithTable = true;
    ReportFont bold;
    bold.bold = true;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int inRow = i % perRow;
        // With five signers the second row holds 5 - 3 = 2, so its first cell starts (W - 2W/3) /
        // 2 = W/6 in, half a cell.
        const int inThisRow = std::min(perRow, count - row * perRow);
        // A short last row is centred under the first.
        const double left = (printableWidthMm() - inThisRow * cellWidth) / 2 + inRow * cellWidth;
        // Leaves 9 mm above the line to sign in. The last label ends at 9 + 7.5 + 3.5 = 20 mm,
        // inside the 21 mm row.
        const double top = row * rowHeight + 9;
        const QString n = QString::number(i + 1);
        band.addRule(QStringLiteral("LINHA") + n, QRectF(left + cellWidth * 0.12, top, cellWidth * 0.76, 0));
        // Each region numbers its labels from 1, so with several regions Report::element finds
        // only the first NOME1; search the band itself for the others. A label left empty prints
        // nothing.
        band.addLabel(QStringLiteral("NOME") + n, QRectF(left, top + 0.5, cellWidth, 3.5), QString(), bold,
                      ReportAlign::Center);
        band.addLabel(QStringLiteral("CARGO") + n, QRectF(left, top + 4, cellWidth, 3.5), QString(), {},
                      ReportAlign::Center);
        band.addLabel(QStringLiteral("CPF") + n, QRectF(left, top + 7.5, cellWidth, 3.5), QString(), {},
                      ReportAlign::Center);
    }
    return band;
}

ReportBand& Report::addNoteRegion(const QString& bandName, const QString& noteTitle)
{
    summary.push_back(noteRegion(bandName, noteTitle));
    return summary.back();
}

ReportBand Report::noteRegion(const QString& bandName, const QString& noteTitle) const
{
    ReportBand band;
    band.name = bandName;
    band.height = 10;
    ReportFont bold;
    bold.bold = true;
    band.addLabel(QStringLiteral("TITULO"), QRectF(0, 2, printableWidthMm(), 3.5), noteTitle, bold);
    band.addMemo(QStringLiteral("TEXTO"), QRectF(0, 6, printableWidthMm(), 3.5), QString());
    return band;
}

ReportSection* Report::section(const QString& sectionName)
{
    for (ReportSection& s : sections)
        if (s.name == sectionName)
            return &s;
    return nullptr;
}

namespace {

// Every band of the report in print order.
std::vector<ReportBand*> allBands(Report& r)
{
    // Hidden bands and sections are listed too, so code can find a band by name in order to show
    // it.
    std::vector<ReportBand*> out{&r.pageHeader, &r.titleBand};
    for (ReportSection& s : r.sections) {
        out.push_back(&s.title);
        out.push_back(&s.summary);
        for (ReportBand& b : s.summaryRegions)
            out.push_back(&b);
    }
    for (ReportBand& b : r.summary)
        out.push_back(&b);
    out.push_back(&r.pageFooter);
    return out;
}

} // namespace

ReportBand* Report::band(const QString& bandName)
{
    const std::vector<ReportBand*> found = bands(bandName);
    return found.empty() ? nullptr : found.front();
}

std::vector<ReportBand*> Report::bands(const QString& bandName)
{
    std::vector<ReportBand*> out;
    // Section titles and summaries have no name unless the caller sets one, so an empty name would
    // match all the unnamed ones.
    if (bandName.isEmpty())
        return out;
    for (ReportBand* b : allBands(*this))
        if (b->name == bandName)
            out.push_back(b);
    return out;
}

ReportElement* Report::element(const QString& elementName)
{
    for (ReportBand* b : allBands(*this))
        if (ReportElement* e = b->element(elementName))
            return e;
    return nullptr;
}

std::shared_ptr<ReportRowSource> Report::mainRows() const
{
    return sections.empty() ? nullptr : sections.front().rows;
}

bool Report::hasData() const
{
    // Hidden sections do not count: if only they have rows, the layout yields a single blank page
    // when blankWhenNoData is set.
    for (const ReportSection& s : sections)
        if (s.visible && s.rows && s.rows->rowCount() > 0)
            return true;
    return false;
}

QSizeF Report::pageSizeMm() const
{
    const QSizeF papel = QPageSize::size(pageSize, QPageSize::Millimeter);
    // The paper size comes upright, so landscape swaps its sides: A4 becomes 297 x 210 mm.
    return orientation == QPageLayout::Landscape ? papel.transposed() : papel;
}

double Report::printableWidthMm() const
{
    // A4 landscape with the default margins leaves 297 - 6.35 - 6.35 = 284.3 mm.
    return pageSizeMm().width() - margins.left() - margins.right();
}

// An empty result stands for null and for a value that cannot be read as a number; formatNumber
// passes it on as empty text.
QString Report::plainNumber(const QVariant& value, int decimals)
{
    if (!value.isValid() || value.isNull())
        return {};
    // A negative count, such as the -1 of a text column, is taken as 0.
    decimals = std::max(0, decimals);
    bool ok = false;
    Decimal d;
    if (value.userType() == qMetaTypeId<Decimal>()) {
        d = value.value<Decimal>().rescaled(decimals);
        ok = true;
    } else if (value.typeId() == QMetaType::QString) {
        // Text that does not parse leaves ok false, so the rescaled result is dropped at the end.
        d = Decimal::fromString(value.toString().trimmed(), &ok).rescaled(decimals);
    } else {
        const double number = value.toDouble(&ok);
        if (ok)
            d = Decimal::fromDouble(number, decimals, &ok);
    }
    return ok ? d.toString() : QString();
}

QString Report::formatNumber(const QVariant& value, int decimals)
{
    const QString plain = plainNumber(value, decimals);
    if (plain.isEmpty())
        return {};
    // The sign comes off before grouping because it would count as a digit: "-123456" would turn
    // into "-.123.456".
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString digits = negative ? plain.mid(1) : plain;
    QString fraction;
    const int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        // The fraction must be copied before truncate cuts it off.
        fraction = digits.mid(point + 1);
        digits.truncate(point);
    }
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // A point goes in wherever a multiple of three digits remains: "1234567.50" gets one
        // before index 1 and index 4, giving "1.234.567" and finally "1.234.567,50".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    QString text = (negative ? QStringLiteral("-") : QString()) + grouped;
    if (!fraction.isEmpty())
        text += QLatin1Char(',') + fraction;
    return text;
}
