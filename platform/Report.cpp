#include "platform/Report.h"

#include "platform/Decimal.h"

#include <QPageSize>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

ReportElement& ReportBand::add(ReportElement::Kind kind, const QString& name, const QRectF& rect)
{
    ReportElement e;
    e.kind = kind;
    e.name = name;
    e.rect = rect;
    elements.push_back(e);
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

ReportElement& ReportBand::addMemo(const QString& name, const QRectF& rect, const QString& text,
                                   const ReportFont& font)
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
    for (ReportElement& e : elements)
        if (e.name == elementName)
            return &e;
    return nullptr;
}

ReportColumn* ReportSection::column(const QString& field)
{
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
    const int perRow = count <= 4 ? count : 3;
    const double cellWidth = printableWidthMm() / std::max(1, perRow);
    constexpr double rowHeight = 21;
    ReportBand& band = addSummary(bandName, ((count + perRow - 1) / std::max(1, perRow)) * rowHeight);
    ReportFont bold;
    bold.bold = true;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int inRow = i % perRow;
        const int inThisRow = std::min(perRow, count - row * perRow);
        // A short last row is centred under the first.
        const double left = (printableWidthMm() - inThisRow * cellWidth) / 2 + inRow * cellWidth;
        const double top = row * rowHeight + 9;
        const QString n = QString::number(i + 1);
        band.addRule(QStringLiteral("LINHA") + n, QRectF(left + cellWidth * 0.12, top, cellWidth * 0.76, 0));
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
    ReportBand& band = addSummary(bandName, 10);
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

ReportBand* Report::band(const QString& bandName)
{
    for (ReportBand* b : {&pageHeader, &titleBand, &pageFooter})
        if (b->name == bandName)
            return b;
    for (ReportBand& b : summary)
        if (b.name == bandName)
            return &b;
    for (ReportSection& s : sections) {
        if (s.title.name == bandName && !bandName.isEmpty())
            return &s.title;
        if (s.summary.name == bandName && !bandName.isEmpty())
            return &s.summary;
    }
    return nullptr;
}

ReportElement* Report::element(const QString& elementName)
{
    std::vector<ReportBand*> bands{&pageHeader, &titleBand};
    for (ReportSection& s : sections) {
        bands.push_back(&s.title);
        bands.push_back(&s.summary);
    }
    for (ReportBand& b : summary)
        bands.push_back(&b);
    bands.push_back(&pageFooter);
    for (ReportBand* b : bands)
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
    for (const ReportSection& s : sections)
        if (s.visible && s.rows && s.rows->rowCount() > 0)
            return true;
    return false;
}

QSizeF Report::pageSizeMm() const
{
    const QSizeF a4 = QPageSize::size(QPageSize::A4, QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? a4.transposed() : a4;
}

double Report::printableWidthMm() const
{
    return pageSizeMm().width() - margins.left() - margins.right();
}

namespace {

// The exact decimal digits of a value, "-1234.5678" style, or empty when it is not a number.
// A double is first reduced to 15 significant digits, so that binary noise (2.675 held as
// 2.67499999...) rounds as the number was written.
QString exactText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (qstrcmp(value.typeName(), "Decimal") == 0) {
        const Decimal& d = *static_cast<const Decimal*>(value.constData());
        const bool negative = d.scaled() < 0;
        const quint64 magnitude = negative ? quint64(-(d.scaled() + 1)) + 1 : quint64(d.scaled());
        QString digits = QString::number(magnitude);
        if (d.scale() > 0) {
            digits = digits.rightJustified(d.scale() + 1, QLatin1Char('0'));
            digits.insert(digits.size() - d.scale(), QLatin1Char('.'));
        }
        return negative ? QLatin1Char('-') + digits : digits;
    }
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return {};
    const QString e = QString::number(std::fabs(v), 'e', 14); // d.dddddddddddddde+XX
    const QString mantissa = e.left(1) + e.mid(2, 14);
    const int exponent = e.mid(e.indexOf(QLatin1Char('e')) + 1).toInt();
    const int intDigits = exponent + 1;
    QString digits;
    if (intDigits <= 0)
        digits = QStringLiteral("0.") + QString(-intDigits, QLatin1Char('0')) + mantissa;
    else if (intDigits >= mantissa.size())
        digits = mantissa + QString(intDigits - mantissa.size(), QLatin1Char('0'));
    else
        digits = mantissa.left(intDigits) + QLatin1Char('.') + mantissa.mid(intDigits);
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

// Rounds exact decimal text half away from zero to `decimals` places.
QString roundText(const QString& exact, int decimals)
{
    const bool negative = exact.startsWith(QLatin1Char('-'));
    QString digits = negative ? exact.mid(1) : exact;
    const int point = digits.indexOf(QLatin1Char('.'));
    QString intPart = point < 0 ? digits : digits.left(point);
    QString frac = point < 0 ? QString() : digits.mid(point + 1);
    const bool roundUp = frac.size() > decimals && frac.at(decimals) >= QLatin1Char('5');
    frac = frac.left(decimals).leftJustified(decimals, QLatin1Char('0'));
    QString all = intPart + frac;
    if (roundUp) {
        int i = all.size() - 1;
        for (; i >= 0; --i) {
            if (all.at(i) == QLatin1Char('9')) {
                all[i] = QLatin1Char('0');
            } else {
                all[i] = QChar(all.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            all.prepend(QLatin1Char('1'));
    }
    intPart = all.left(all.size() - decimals);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    frac = all.right(decimals);
    const bool zero = !intPart.contains(QRegularExpression(QStringLiteral("[1-9]")))
                      && !frac.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString text = (negative && !zero ? QStringLiteral("-") : QString()) + intPart;
    if (decimals > 0)
        text += QLatin1Char('.') + frac;
    return text;
}

} // namespace

QString Report::plainNumber(const QVariant& value, int decimals)
{
    const QString exact = exactText(value);
    return exact.isEmpty() ? QString() : roundText(exact, qMax(0, decimals));
}

QString Report::formatNumber(const QVariant& value, int decimals)
{
    const QString plain = plainNumber(value, decimals);
    if (plain.isEmpty())
        return {};
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString digits = negative ? plain.mid(1) : plain;
    QString fraction;
    const int point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        fraction = digits.mid(point + 1);
        digits.truncate(point);
    }
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += QLatin1Char('.');
        grouped += digits.at(i);
    }
    QString text = (negative ? QStringLiteral("-") : QString()) + grouped;
    if (!fraction.isEmpty())
        text += QLatin1Char(',') + fraction;
    return text;
}
