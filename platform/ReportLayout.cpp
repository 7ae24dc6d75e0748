#include "platform/ReportLayout.h"

#include "platform/Decimal.h"
#include "platform/ReportFonts.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// A text column's value as the user reads it: dates as dd/mm/yyyy (a timestamp at midnight as its
// date), whatever the host's locale.
QString textoDoValor(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

constexpr double kCellPadding = 0.8;       // mm between a cell's border and its text
constexpr double kRuleWidth = 0.2;         // mm
constexpr double kSmallestPointSize = 3.5; // a cell's text is never shrunk below this
constexpr int kLayoutDpi = 1200;           // the resolution text is measured and drawn at

// Font measures in millimetres, taken on a surface of the layout's resolution, the PDF's.
class Measure
{
public:
    Measure() : m_surface(8, 8, QImage::Format_RGB32)
    {
        m_surface.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        m_surface.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
    }
    double lineHeight(const ReportFont& f) const { return metrics(f).lineSpacing() / dotsPerMm(); }
    double width(const ReportFont& f, const QString& text) const
    {
        return metrics(f).horizontalAdvance(text) / dotsPerMm();
    }
    // Height of the text wrapped at `width` mm (line breaks kept).
    double wrappedHeight(const ReportFont& f, const QString& text, double widthMm) const
    {
        const QRectF r = metrics(f).boundingRect(QRectF(0, 0, widthMm * dotsPerMm(), 1e6),
                                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return std::max(r.height() / dotsPerMm(), lineHeight(f));
    }

private:
    static double dotsPerMm() { return kLayoutDpi / 25.4; }
    QFontMetricsF metrics(const ReportFont& f) const { return QFontMetricsF(ReportFonts::font(f), &m_surface); }
    QImage m_surface;
};

class Builder
{
public:
    Builder(Report& report, ReportLayout& out) : m_report(report), m_out(out)
    {
        m_page = report.pageSizeMm();
        m_left = report.margins.left();
        m_top = report.margins.top();
        m_width = report.printableWidthMm();
    }

    void run()
    {
        m_out.pageSize = m_page;
        if (!m_report.hasData() && m_report.output.blankWhenNoData) {
            m_out.pages.emplace_back();
            return;
        }
        m_footerHeight = bandHeight(m_report.pageFooter);
        newPage();
        placeBand(m_report.titleBand, true);
        for (ReportSection& s : m_report.sections)
            if (s.visible)
                placeSection(s);
        for (ReportBand& b : m_report.summary)
            placeBand(b, true);
        finishPage();
        numberPages();
        buildSheet();
    }

private:
    double bottomLimit() const { return m_page.height() - m_report.margins.bottom() - m_footerHeight; }
    ReportLayout::Page& page() { return m_out.pages.back(); }

    void newPage()
    {
        if (!m_out.pages.empty())
            finishPage();
        m_out.pages.emplace_back();
        m_y = m_top;
        placeBand(m_report.pageHeader, false);
    }

    void finishPage()
    {
        if (m_pageFinished == m_out.pages.size())
            return;
        m_pageFinished = m_out.pages.size();
        const double y = m_page.height() - m_report.margins.bottom() - m_footerHeight;
        const double saved = m_y;
        m_y = y;
        placeBand(m_report.pageFooter, false);
        m_y = saved;
    }

    void numberPages()
    {
        const int total = int(m_out.pages.size());
        for (int i = 0; i < total; ++i)
            for (ReportLayout::Item& item : m_out.pages[i].items)
                if (item.text.contains(QLatin1String("\x01PAGE\x01")))
                    item.text.replace(QLatin1String("\x01PAGE\x01"), QString::number(i + 1))
                        .replace(QLatin1String("\x01TOTAL\x01"), QString::number(total));
    }

    // Elements after their print handlers, with memos grown to their text and what lies below a
    // memo moved down by its growth. Returns the band's height.
    double prepareBand(ReportBand& band, std::vector<ReportElement>* laid)
    {
        if (!band.visible)
            return 0;
        for (ReportElement& e : band.elements)
            if (e.onPrint)
                e.onPrint(e);
        std::vector<ReportElement> elements;
        for (const ReportElement& e : band.elements)
            if (e.visible)
                elements.push_back(e);
        // Shifts are decided on the positions as designed, so memos above one another add up and
        // memos side by side do not.
        const std::vector<ReportElement> designed = elements;
        std::vector<double> shift(elements.size(), 0);
        std::vector<double> grown(elements.size(), 0);
        for (size_t m = 0; m < designed.size(); ++m) {
            const ReportElement& memo = designed[m];
            if (memo.kind != ReportElement::Memo)
                continue;
            grown[m] =
                std::max(0.0, m_measure.wrappedHeight(memo.font, memo.text, memo.rect.width()) - memo.rect.height());
            for (size_t j = 0; j < designed.size(); ++j)
                if (j != m && designed[j].rect.top() >= memo.rect.bottom() - 0.01)
                    shift[j] += grown[m];
        }
        double height = band.height;
        for (size_t j = 0; j < elements.size(); ++j) {
            elements[j].rect.translate(0, shift[j]);
            elements[j].rect.setHeight(elements[j].rect.height() + grown[j]);
            height = std::max(height, band.height + shift[j] + grown[j]);
        }
        for (const ReportElement& e : elements)
            height = std::max(height, e.rect.bottom());
        if (laid)
            *laid = elements;
        return height;
    }

    double bandHeight(ReportBand& band)
    {
        ReportBand copy = band; // measuring must not run handlers twice on the real band
        for (ReportElement& e : copy.elements)
            e.onPrint = nullptr;
        return prepareBand(copy, nullptr);
    }

    void placeBand(ReportBand& band, bool breakPages)
    {
        std::vector<ReportElement> elements;
        const double height = prepareBand(band, &elements);
        if (height <= 0)
            return;
        if (breakPages && m_y + height > bottomLimit() + 0.01 && m_y > m_top + m_headerHeightOnPage + 0.01)
            newPage();
        for (const ReportElement& e : elements)
            emitElement(e, m_y);
        m_y += height;
        if (&band == &m_report.pageHeader)
            m_headerHeightOnPage = height;
    }

    void emitElement(const ReportElement& e, double top)
    {
        ReportLayout::Item item;
        item.rect = e.rect.translated(m_left, top);
        item.font = e.font;
        item.align = e.align;
        switch (e.kind) {
        case ReportElement::Label:
            item.text = e.text;
            break;
        case ReportElement::Memo:
            item.text = e.text;
            item.wrap = true;
            item.top = true;
            break;
        case ReportElement::Image:
            if (e.image.isNull())
                return;
            item.kind = ReportLayout::Item::Picture;
            item.image = e.image;
            break;
        case ReportElement::Rule:
            item.kind = ReportLayout::Item::Rule;
            break;
        case ReportElement::PageNumber:
            item.text = e.text.isEmpty() ? QStringLiteral("Página \x01PAGE\x01 de \x01TOTAL\x01")
                                         : QString(e.text)
                                               .replace(QLatin1String("%1"), QLatin1String("\x01PAGE\x01"))
                                               .replace(QLatin1String("%2"), QLatin1String("\x01TOTAL\x01"));
            break;
        case ReportElement::PrintDate:
            item.text = e.text + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            break;
        }
        if (item.kind == ReportLayout::Item::Text && item.text.isEmpty())
            return;
        page().items.push_back(item);
    }

    void addText(const QRectF& rect, const QString& text, const ReportFont& font, ReportAlign align, bool wrap)
    {
        if (text.isEmpty())
            return;
        ReportLayout::Item item;
        item.rect = rect;
        item.text = text;
        item.font = font;
        item.align = align;
        item.wrap = wrap;
        page().items.push_back(item);
    }

    void addRule(double x1, double y1, double x2, double y2)
    {
        ReportLayout::Item item;
        item.kind = ReportLayout::Item::Rule;
        item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        page().items.push_back(item);
    }

    // x of each visible column's left edge, plus the right edge at the end.
    std::vector<double> columnEdges(const ReportSection& s) const
    {
        std::vector<double> edges{m_left};
        for (const ReportColumn& c : s.columns)
            if (c.visible)
                edges.push_back(edges.back() + c.width);
        return edges;
    }

    // Index among visible columns of a model column index (or of the next visible one).
    static int visibleIndex(const ReportSection& s, int column)
    {
        int v = 0;
        for (int i = 0; i < column && i < int(s.columns.size()); ++i)
            if (s.columns[i].visible)
                ++v;
        return v;
    }

    double headsHeight(const ReportSection& s, double* rowHeight) const
    {
        int rows = 0;
        double row = s.headRowHeight;
        const std::vector<double> edges = columnEdges(s);
        for (const ReportHead& h : s.heads) {
            if (!h.visible)
                continue;
            rows = std::max(rows, h.row + h.rowSpan);
            const int first = visibleIndex(s, h.column);
            const int last = visibleIndex(s, h.column + h.span);
            if (last <= first)
                continue;
            const double w = edges[last] - edges[first] - 2 * kCellPadding;
            const double need = m_measure.wrappedHeight(headFont(s), h.text, w) + 2 * kCellPadding;
            row = std::max(row, need / h.rowSpan);
        }
        *rowHeight = row;
        return rows * row;
    }

    static ReportFont headFont(const ReportSection& s)
    {
        ReportFont f = s.font;
        f.bold = true;
        return f;
    }

    void placeHeads(const ReportSection& s)
    {
        double row = 0;
        const double height = headsHeight(s, &row);
        if (height <= 0)
            return;
        const std::vector<double> edges = columnEdges(s);
        for (const ReportHead& h : s.heads) {
            if (!h.visible)
                continue;
            const int first = visibleIndex(s, h.column);
            const int last = visibleIndex(s, h.column + h.span);
            if (last <= first)
                continue;
            const QRectF cell(edges[first], m_y + h.row * row, edges[last] - edges[first], h.rowSpan * row);
            addRule(cell.left(), cell.top(), cell.right(), cell.top());
            addRule(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            addRule(cell.left(), cell.top(), cell.left(), cell.bottom());
            addRule(cell.right(), cell.top(), cell.right(), cell.bottom());
            addText(cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding), h.text, headFont(s),
                    ReportAlign::Center, true);
        }
        m_y += height;
    }

    ReportRowStyle styleOf(ReportSection& s, int row) const
    {
        ReportRowStyle style;
        if (!s.styleField.isEmpty()) {
            const QString key = s.rows->value(row, s.styleField).toString().trimmed();
            style = s.styles.value(key);
        }
        if (s.beforeRow)
            s.beforeRow(row, style);
        return style;
    }

    int levelOf(const ReportSection& s, int row) const
    {
        int level = 0;
        for (const QString& f : s.levelFields)
            if (s.rows->value(row, f).toInt() != 0)
                ++level;
        return std::max(0, level - 1);
    }

    QString cellText(const ReportSection& s, const ReportColumn& c, int row) const
    {
        const QVariant v = s.rows->value(row, c.field);
        if (c.decimals >= 0)
            return Report::formatNumber(v, c.decimals);
        return textoDoValor(v);
    }

    // How far a cell's text starts right of the cell: its level and, in a wrapping column, its
    // leading blanks, which become a hanging indent so that continuation lines stay in line.
    double indentOf(const ReportSection& s, const ReportColumn& c, int row, const ReportFont& font, QString* text) const
    {
        double indent = c.indent ? levelOf(s, row) * s.indentPerLevel : 0;
        if (c.wrap) {
            int blanks = 0;
            while (blanks < text->size() && text->at(blanks) == QLatin1Char(' '))
                ++blanks;
            if (blanks > 0) {
                indent += m_measure.width(font, text->left(blanks));
                text->remove(0, blanks);
            }
        }
        return indent;
    }

    double rowHeightOf(const ReportSection& s, int row, const ReportFont& font) const
    {
        double h = s.rowHeight;
        const double pad = (s.rowHeight - m_measure.lineHeight(font)) / 2;
        for (const ReportColumn& c : s.columns) {
            if (!c.visible || !c.wrap)
                continue;
            QString text = cellText(s, c, row);
            const double indent = indentOf(s, c, row, font, &text);
            const double w = c.width - 2 * kCellPadding - indent;
            h = std::max(h, m_measure.wrappedHeight(font, text, w) + 2 * std::max(0.3, pad));
        }
        return h;
    }

    // The sum of a field over the rows of group g that starts at `first` (the group runs while
    // the values of this group and the groups outside it stay the same), as exact decimals.
    static QVariant groupSum(const ReportSection& s, int g, int first, const QString& field)
    {
        const int count = s.rows->rowCount();
        QStringList chave;
        for (int k = 0; k <= g; ++k)
            chave << s.rows->value(first, s.groups[size_t(k)].field).toString();
        Decimal soma;
        for (int row = first; row < count; ++row) {
            QStringList atual;
            for (int k = 0; k <= g; ++k)
                atual << s.rows->value(row, s.groups[size_t(k)].field).toString();
            if (atual != chave)
                break;
            const QVariant v = s.rows->value(row, field);
            if (!v.isValid() || v.isNull())
                continue;
            bool ok = true;
            Decimal d;
            if (v.userType() == qMetaTypeId<Decimal>())
                d = v.value<Decimal>();
            else if (v.typeId() == QMetaType::QString)
                d = Decimal::fromString(v.toString().trimmed(), &ok);
            else
                d = Decimal::fromDouble(v.toDouble(&ok), 4, &ok);
            if (ok)
                soma = soma + d;
        }
        return QVariant::fromValue(soma);
    }

    void placeSection(ReportSection& s)
    {
        const int count = s.rows ? s.rows->rowCount() : 0;
        double headRow = 0;
        const double headsH = headsHeight(s, &headRow);
        const double titleH = bandHeight(s.title);
        if (m_y + titleH + headsH + s.rowHeight > bottomLimit() && m_y > m_top + m_headerHeightOnPage + 0.01)
            newPage();
        const bool freshPage = m_y <= m_top + m_headerHeightOnPage + 0.01;
        placeBand(s.title, false);
        placeHeads(s);
        const std::vector<double> edges = columnEdges(s);
        const double right = edges.back();
        std::vector<QString> groupValues(s.groups.size());
        bool any = false;
        double groupRuleY = -1;
        // Where rows start on a page that holds nothing else yet (heads aside); -1: not such a page.
        double freshTop = freshPage ? m_y : -1;
        for (int row = 0; row < count; ++row) {
            const ReportRowStyle style = styleOf(s, row);
            if (style.hidden)
                continue;
            ReportFont font = s.font;
            font.bold = style.bold;

            // Group breaks: the outermost changed group closes every group inside it.
            int changed = -1;
            for (int g = 0; g < int(s.groups.size()); ++g) {
                const QString v = s.rows->value(row, s.groups[g].field).toString();
                if (changed < 0 && (!any || v != groupValues[g]))
                    changed = g;
                if (changed >= 0)
                    groupValues[g] = v;
            }
            if (any && changed >= 0 && s.groups[changed].ruleAfter)
                groupRuleY = m_y;
            double height = rowHeightOf(s, row, font);
            double groupHeaderHeight = 0;
            if (changed >= 0)
                for (int g = changed; g < int(s.groups.size()); ++g)
                    if (!s.groups[g].headerField.isEmpty())
                        groupHeaderHeight += s.rowHeight;
            // A row taller than a whole page stays where it is rather than leave empty pages behind.
            if (m_y + height + groupHeaderHeight > bottomLimit() && m_y > freshTop + 0.01) {
                closeColumns(s, edges);
                newPage();
                placeHeads(s);
                groupRuleY = -1;
                freshTop = m_y;
            }
            if (groupRuleY >= 0) {
                addRule(m_left, groupRuleY, right, groupRuleY);
                groupRuleY = -1;
            }
            if (changed >= 0) {
                for (int g = changed; g < int(s.groups.size()); ++g) {
                    if (s.groups[g].headerField.isEmpty())
                        continue;
                    ReportFont bold = s.font;
                    bold.bold = true;
                    const ReportGroup& grupo = s.groups[g];
                    double textRight = right;
                    for (const QString& campo : grupo.sumFields) {
                        int v = 0;
                        for (const ReportColumn& c : s.columns) {
                            if (!c.visible)
                                continue;
                            if (c.field.compare(campo, Qt::CaseInsensitive) == 0) {
                                textRight = std::min(textRight, edges[v]);
                                addText(QRectF(edges[v] + kCellPadding, m_y, edges[v + 1] - edges[v] - 2 * kCellPadding,
                                               s.rowHeight),
                                        Report::formatNumber(groupSum(s, g, row, campo), std::max(0, c.decimals)), bold,
                                        ReportAlign::Right, false);
                            }
                            ++v;
                        }
                    }
                    const QString titulo =
                        grupo.headerPrefix.isEmpty()
                            ? s.rows->value(row, grupo.headerField).toString()
                            : grupo.headerPrefix + QLatin1Char(' ') + s.rows->value(row, grupo.headerField).toString();
                    addText(QRectF(m_left + kCellPadding, m_y, textRight - m_left - 2 * kCellPadding, s.rowHeight),
                            titulo, bold, ReportAlign::Left, false);
                    verticalRules(s, edges, m_y, s.rowHeight);
                    m_y += s.rowHeight;
                }
            }
            any = true;
            if (style.background.isValid()) {
                ReportLayout::Item fill;
                fill.kind = ReportLayout::Item::Fill;
                fill.rect = QRectF(m_left, m_y, right - m_left, height);
                fill.color = style.background;
                page().items.push_back(fill);
            }
            if (style.ruleAbove)
                addRule(m_left, m_y, right, m_y);
            int v = 0;
            for (const ReportColumn& c : s.columns) {
                if (!c.visible)
                    continue;
                QString text = cellText(s, c, row);
                const double indent = indentOf(s, c, row, font, &text);
                const QRectF cell(edges[v] + kCellPadding + indent, m_y,
                                  edges[v + 1] - edges[v] - 2 * kCellPadding - indent, height);
                addText(cell, text, c.wrap ? font : fitted(font, text, cell.width()), c.align, c.wrap);
                ++v;
            }
            verticalRules(s, edges, m_y, height);
            m_y += height;
        }
        closeColumns(s, edges);
        placeBand(s.summary, true);
    }

    // A single-line cell whose text is wider than the cell gets a smaller font, so that a large
    // amount never runs over the rule into the next column.
    ReportFont fitted(const ReportFont& font, const QString& text, double widthMm) const
    {
        const double needed = m_measure.width(font, text);
        if (needed <= widthMm || needed <= 0 || widthMm <= 0)
            return font;
        ReportFont smaller = font;
        smaller.pointSize = std::max(kSmallestPointSize, font.pointSize * widthMm / needed * 0.98);
        return smaller;
    }

    void verticalRules(const ReportSection& s, const std::vector<double>& edges, double top, double height)
    {
        if (!s.gridLines)
            return;
        for (double x : edges)
            addRule(x, top, x, top + height);
    }

    void closeColumns(const ReportSection& s, const std::vector<double>& edges)
    {
        if (s.gridLines && edges.size() > 1)
            addRule(edges.front(), m_y, edges.back(), m_y);
    }

    // The report as rows of a worksheet: bands give one row per line of elements (cells ordered
    // left to right), sections their heads and their rows with numbers kept as numbers.
    void buildSheet()
    {
        int widest = 1;
        for (const ReportSection& s : m_report.sections) {
            if (!s.visible)
                continue;
            int n = 0;
            for (const ReportColumn& c : s.columns)
                if (c.visible)
                    ++n;
            widest = std::max(widest, n);
        }
        m_out.sheetColumnWidths.assign(widest, 0);
        sheetBand(m_report.pageHeader);
        sheetBand(m_report.titleBand);
        for (ReportSection& s : m_report.sections) {
            if (!s.visible)
                continue;
            sheetBand(s.title);
            sheetSection(s);
            sheetBand(s.summary);
        }
        for (ReportBand& b : m_report.summary)
            sheetBand(b);
        sheetBand(m_report.pageFooter);
    }

    void sheetBand(ReportBand& band)
    {
        std::vector<ReportElement> elements;
        if (prepareBand(band, &elements) <= 0)
            return;
        std::vector<const ReportElement*> texts;
        for (const ReportElement& e : elements)
            if ((e.kind == ReportElement::Label || e.kind == ReportElement::Memo ||
                 e.kind == ReportElement::PrintDate) &&
                !e.text.trimmed().isEmpty())
                texts.push_back(&e);
        std::stable_sort(texts.begin(), texts.end(), [](const ReportElement* a, const ReportElement* b) {
            if (std::abs(a->rect.top() - b->rect.top()) > 1.0)
                return a->rect.top() < b->rect.top();
            return a->rect.left() < b->rect.left();
        });
        double lineTop = -1e9;
        for (const ReportElement* e : texts) {
            if (std::abs(e->rect.top() - lineTop) > 1.0) {
                m_out.sheet.emplace_back();
                lineTop = e->rect.top();
            }
            ReportLayout::Cell cell;
            cell.column = int(m_out.sheet.back().cells.size());
            cell.value = e->kind == ReportElement::PrintDate
                             ? e->text + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                             : e->text;
            cell.bold = e->font.bold;
            m_out.sheet.back().cells.push_back(cell);
        }
    }

    void sheetSection(ReportSection& s)
    {
        int rows = 0;
        for (const ReportHead& h : s.heads)
            if (h.visible)
                rows = std::max(rows, h.row + h.rowSpan);
        for (int r = 0; r < rows; ++r) {
            ReportLayout::SheetRow line;
            for (const ReportHead& h : s.heads) {
                if (!h.visible || h.row != r)
                    continue;
                ReportLayout::Cell cell;
                cell.column = visibleIndex(s, h.column);
                cell.value = QString(h.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
                cell.bold = true;
                line.cells.push_back(cell);
            }
            m_out.sheet.push_back(line);
        }
        const int count = s.rows ? s.rows->rowCount() : 0;
        for (int row = 0; row < count; ++row) {
            const ReportRowStyle style = styleOf(s, row);
            if (style.hidden)
                continue;
            ReportLayout::SheetRow line;
            int v = 0;
            for (const ReportColumn& c : s.columns) {
                if (!c.visible)
                    continue;
                ReportLayout::Cell cell;
                cell.column = v;
                cell.bold = style.bold;
                if (c.decimals >= 0) {
                    cell.decimals = c.decimals;
                    cell.value = Report::plainNumber(s.rows->value(row, c.field), c.decimals);
                } else {
                    QString text = textoDoValor(s.rows->value(row, c.field));
                    if (c.indent)
                        text.prepend(QString(levelOf(s, row) * 2, QLatin1Char(' ')));
                    cell.value = text;
                }
                if (!cell.value.toString().isEmpty())
                    line.cells.push_back(cell);
                m_out.sheetColumnWidths[v] = std::max(m_out.sheetColumnWidths[v], c.width);
                ++v;
            }
            m_out.sheet.push_back(line);
        }
        m_out.sheet.emplace_back();
    }

    Report& m_report;
    ReportLayout& m_out;
    Measure m_measure;
    QSizeF m_page;
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_y = 0;
    double m_footerHeight = 0;
    double m_headerHeightOnPage = 0;
    size_t m_pageFinished = 0;
};

} // namespace

ReportLayout ReportLayout::build(Report& report)
{
    if (report.beforePrint)
        report.beforePrint(report);
    ReportLayout layout;
    Builder(report, layout).run();
    return layout;
}

QStringList ReportLayout::texts(int index) const
{
    QStringList out;
    for (int i = 0; i < int(pages.size()); ++i) {
        if (index >= 0 && i != index)
            continue;
        for (const Item& item : pages[i].items)
            if (item.kind == Item::Text)
                out << item.text;
    }
    return out;
}

void ReportLayout::paint(QPainter& painter, const Page& page, double deviceDotsPerMm, const QPointF& origin)
{
    // Every device draws in the layout's own space, scaled to its resolution: the text takes the
    // widths it was measured with and wraps at the same places on the screen, whose fonts come in
    // whole pixels, as on the printer and in the PDF.
    painter.save();
    painter.translate(origin);
    const double dotsPerMm = kLayoutDpi / 25.4;
    painter.scale(deviceDotsPerMm / dotsPerMm, deviceDotsPerMm / dotsPerMm);
    // A point size becomes pixels at the device's resolution: sized so that it gives the layout's.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : kLayoutDpi;
    const double fontScale = deviceDpi > 0 ? double(kLayoutDpi) / deviceDpi : 1.0;
    auto px = [&](const QRectF& mm) {
        return QRectF(mm.left() * dotsPerMm, mm.top() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
    };
    // Fills first, so that rules and text stay on top of a shaded row.
    for (const Item& item : page.items) {
        if (item.kind != Item::Fill)
            continue;
        // PDF/A-1 allows no transparency: a translucent shade is mixed with the white page here, so the
        // preview, the printer and the file all show the same opaque colour.
        QColor c = item.color.toRgb();
        const double a = c.alphaF();
        c = QColor::fromRgbF(c.redF() * a + (1 - a), c.greenF() * a + (1 - a), c.blueF() * a + (1 - a));
        painter.fillRect(px(item.rect), c);
    }
    QPen pen(Qt::black);
    pen.setWidthF(kRuleWidth * dotsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    for (const Item& item : page.items) {
        switch (item.kind) {
        case Item::Fill:
            break;
        case Item::Rule: {
            painter.setPen(pen);
            const QRectF r = px(item.rect);
            painter.drawLine(r.topLeft(), QPointF(r.right(), r.height() > 0 && r.width() > 0 ? r.top() : r.bottom()));
            break;
        }
        case Item::Picture: {
            // PDF/A-1 allows no transparency: flatten the image on white first.
            QImage flat(item.image.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter p(&flat);
            p.drawImage(0, 0, item.image);
            p.end();
            const QRectF target = px(item.rect);
            const QSizeF fitted = QSizeF(flat.size()).scaled(target.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(target.topLeft(), fitted), flat);
            break;
        }
        case Item::Text: {
            painter.setPen(Qt::black);
            QFont font = ReportFonts::font(item.font);
            font.setPointSizeF(font.pointSizeF() * fontScale);
            painter.setFont(font);
            int flags = item.align == ReportAlign::Left    ? Qt::AlignLeft
                        : item.align == ReportAlign::Right ? Qt::AlignRight
                                                           : Qt::AlignHCenter;
            flags |= item.wrap ? (Qt::TextWordWrap | Qt::AlignTop) : (Qt::AlignVCenter | Qt::TextDontClip);
            QRectF r = px(item.rect);
            if (item.wrap && !item.top && r.height() > 0) {
                // Centre wrapped text vertically when the rectangle is taller than the text.
                const QRectF used = painter.boundingRect(r, flags, item.text);
                if (used.height() < r.height())
                    r.setTop(r.top() + (r.height() - used.height()) / 2);
            }
            painter.drawText(r, flags, item.text);
            break;
        }
        }
    }
    painter.restore();
}
