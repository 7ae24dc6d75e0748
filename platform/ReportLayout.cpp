#include "platform/ReportLayout.h"

#include "platform/Decimal.h"
#include "platform/EventPump.h"
#include "platform/ReportFonts.h"

#include <QDate>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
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
constexpr double kSheetTolerance = 0.5;    // mm a text may start left of the column it is printed over
constexpr int kLayoutDpi = 1200;           // the resolution text is measured and drawn at
// The last rows of a table that go to the next page with what is kept with the table (signers) when
// that does not fit under them: never the signatures alone, never one row alone with them.
constexpr int kRowsKeptWithTable = 2;

// An operand of a formula: a reference ("e", "IX", "XIIIa"), a number ("0,95", "100"), or the
// words "x" and "ou" that join two of them.
bool formulaToken(const QString& token)
{
    static const QRegularExpression operand(QStringLiteral("^(?:[IVXLCDM]+[a-z]?|[A-Za-z]|\\d+(?:[.,]\\d+)?%?|ou)$"));
    return operand.match(token).hasMatch();
}

// "(c + d)", "(h - (i ou j))", "(0,95 x IX)": brackets around references joined by operators.
bool formulaInBrackets(const QString& group)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\\x{00A0}()+\\-=/*]+"));
    static const QRegularExpression operators(QStringLiteral("[+\\-=/*]| x | ou "));
    const QString inner = group.mid(1, group.size() - 2);
    if (!inner.contains(operators))
        return false;
    const QStringList tokens = inner.split(separators, Qt::SkipEmptyParts);
    return !tokens.isEmpty() && std::all_of(tokens.begin(), tokens.end(), formulaToken);
}

// The parts of one line of text (no line breaks) that wrapping must keep whole, as [start, end)
// positions: a formula in brackets, a chain of operands and operators ("(III) = (I) + (II)",
// "e = (a + b) - (c + d)"), and a short reference ending the line with the word before it
// ("RESTOS A PAGAR (I)"), so that "(I)" never stands alone.
std::vector<std::pair<int, int>> spansKeptWhole(const QString& line)
{
    const int n = int(line.size());
    // The formulas in brackets, outermost.
    std::vector<std::pair<int, int>> spans;
    for (int i = 0, depth = 0, open = -1; i < n; ++i) {
        if (line.at(i) == QLatin1Char('(')) {
            if (depth++ == 0)
                open = i;
        } else if (line.at(i) == QLatin1Char(')') && depth > 0 && --depth == 0 &&
                   formulaInBrackets(line.mid(open, i + 1 - open))) {
            spans.push_back({open, i + 1});
        }
    }
    const auto inFormula = [&spans](int i) {
        return std::any_of(spans.begin(), spans.end(), [i](const auto& f) { return f.first < i && i < f.second; });
    };
    // The words, a formula counting as one.
    struct Word
    {
        int start;
        int end;
    };
    std::vector<Word> words;
    for (int i = 0; i < n;) {
        if (line.at(i) == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < n && (line.at(i) != QLatin1Char(' ') || inFormula(i)))
            ++i;
        words.push_back({start, i});
    }
    const auto text = [&line](const Word& w) { return line.mid(w.start, w.end - w.start); };
    // An operand: a reference or number, or brackets around a formula or one word ("(I)", "(b/a)").
    static const QRegularExpression bracketed(QStringLiteral("^[(][^ ]*[)][.,;:]?$"));
    const auto isOperand = [&](const Word& w) {
        const QString t = text(w);
        return formulaToken(t) || bracketed.match(t).hasMatch() ||
               (t.startsWith(QLatin1Char('(')) && inFormula(w.start + 1));
    };
    static const QRegularExpression operatorWord(QStringLiteral("^(?:[+\\-=/*\\x{2013}]|x|ou)$"));
    // Chains: operand (operator operand)+.
    for (size_t a = 0; a < words.size();) {
        size_t b = a;
        if (isOperand(words[a]))
            while (b + 2 < words.size() && operatorWord.match(text(words[b + 1])).hasMatch() && isOperand(words[b + 2]))
                b += 2;
        if (b > a)
            spans.push_back({words[a].start, words[b].end});
        a = b + 1;
    }
    // A short reference at the end holds on to the word before it (from that word's last letter:
    // the word itself may still break at a hyphen).
    static const QRegularExpression reference(QStringLiteral("^[(][A-Za-z0-9]{1,8}[)][.,;:]?$"));
    if (words.size() > 1 && reference.match(text(words.back())).hasMatch())
        spans.push_back({words[words.size() - 2].end - 1, words.back().end});
    return spans;
}

// Font measures in millimetres, taken on a surface of the layout's resolution, the PDF's.
class Measure
{
public:
    // A text wrapped in a box: its lines (the text's own line breaks kept) and the widest one.
    struct Wrapped
    {
        QStringList lines;
        std::vector<int> paragraphOf; // the paragraph (own line) each line belongs to
        std::vector<int> startOf;     // where each line starts in its paragraph
        double widest = 0;
    };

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
    // The text broken into lines of at most `width` mm: greedily at the places a line may break,
    // never inside what spansKeptWhole keeps whole unless that part alone is wider than the box (a
    // word wider than the box stays whole and runs over).
    const Wrapped& wrap(const ReportFont& f, const QString& text, double widthMm) const
    {
        const QString key =
            QStringLiteral("%1|%2|%3|%4|").arg(f.pointSize).arg(f.bold).arg(f.italic).arg(widthMm) + text;
        auto cached = m_wrapped.find(key);
        if (cached != m_wrapped.end())
            return *cached;
        Wrapped out;
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (int p = 0; p < paragraphs.size(); ++p) {
            const QString& paragraph = paragraphs.at(p);
            const int n = int(paragraph.size());
            std::vector<int> breaks; // positions a line may start at, the end included
            QTextBoundaryFinder finder(QTextBoundaryFinder::Line, paragraph);
            for (int at = int(finder.toNextBoundary()); at > 0; at = int(finder.toNextBoundary()))
                breaks.push_back(at);
            if (breaks.empty() || breaks.back() != n)
                breaks.push_back(n);
            const std::vector<std::pair<int, int>> spans = spansKeptWhole(paragraph);
            const auto inside = [&spans](int at) {
                return std::any_of(spans.begin(), spans.end(),
                                   [at](const auto& s) { return s.first < at && at < s.second; });
            };
            const auto lineWidth = [&](int from, int to) {
                QStringView line = QStringView(paragraph).mid(from, to - from);
                while (!line.isEmpty() && line.back().isSpace())
                    line.chop(1);
                return width(f, line.toString());
            };
            int start = 0;
            do {
                // The farthest break outside the spans that fits; else, the part up to the next such
                // break being too wide, the farthest break inside it that fits; else the next break.
                int best = -1;
                int nextOutside = n;
                for (int at : breaks) {
                    if (at <= start || inside(at))
                        continue;
                    if (lineWidth(start, at) > widthMm + 0.01) {
                        nextOutside = at;
                        break;
                    }
                    best = at;
                }
                if (best < 0) {
                    for (int at : breaks) {
                        if (at <= start || at > nextOutside)
                            continue;
                        if (best >= 0 && lineWidth(start, at) > widthMm + 0.01)
                            break;
                        best = at;
                    }
                }
                if (best < 0)
                    best = n;
                QString line = paragraph.mid(start, best - start);
                while (!line.isEmpty() && line.back().isSpace())
                    line.chop(1);
                out.widest = std::max(out.widest, width(f, line));
                out.lines << line;
                out.paragraphOf.push_back(p);
                out.startOf.push_back(start);
                start = best;
            } while (start < n);
        }
        return *m_wrapped.insert(key, out);
    }
    // Height of the text wrapped at `width` mm (line breaks kept).
    double wrappedHeight(const ReportFont& f, const QString& text, double widthMm) const
    {
        const Wrapped& w = wrap(f, text, widthMm);
        const QRectF r = metrics(f).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop,
                                                 w.lines.join(QLatin1Char('\n')));
        return std::max(r.height() / dotsPerMm(), lineHeight(f));
    }

private:
    static double dotsPerMm() { return kLayoutDpi / 25.4; }
    QFontMetricsF metrics(const ReportFont& f) const { return QFontMetricsF(ReportFonts::font(f), &m_surface); }
    QImage m_surface;
    mutable QHash<QString, Wrapped> m_wrapped;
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
        std::vector<ReportSection*> tables;
        for (ReportSection& s : m_report.sections)
            if (s.visible)
                tables.push_back(&s);
        for (ReportSection* s : tables)
            placeSection(*s, keptWithTableHeight(*s, s == tables.back()));
        for (ReportBand& b : m_report.summary)
            placeBand(b, true);
        finishPage();
        numberPages();
        checkSectionWidths();
        m_out.faults.removeDuplicates();
        buildSheet();
    }

private:
    // Tables of one report line up: every visible section with columns is as wide as the first.
    void checkSectionWidths()
    {
        const ReportSection* first = nullptr;
        double width = 0;
        for (const ReportSection& s : m_report.sections) {
            if (!s.visible || s.columns.empty())
                continue;
            const std::vector<double> edges = columnEdges(s);
            const double w = edges.back() - edges.front();
            if (!first) {
                first = &s;
                width = w;
            } else if (std::abs(w - width) > 0.05) {
                m_out.faults << QStringLiteral("section %1 is %2 mm wide, section %3 %4 mm")
                                    .arg(s.name)
                                    .arg(w, 0, 'f', 2)
                                    .arg(first->name)
                                    .arg(width, 0, 'f', 2);
            }
        }
    }

    // Records a text that does not sit in its box (see ReportLayout::faults).
    void checkText(const QString& text, const ReportFont& font, double widthMm, bool wrap)
    {
        if (text.trimmed().isEmpty() || widthMm <= 0)
            return;
        constexpr double tolerance = 0.05;
        const QString shown = QString(text).replace(QLatin1Char('\n'), QLatin1Char('|'));
        if (!wrap) {
            const double w = m_measure.width(font, text);
            if (w > widthMm + tolerance)
                m_out.faults << QStringLiteral("\"%1\" is %2 mm wide in a box of %3 mm")
                                    .arg(shown)
                                    .arg(w, 0, 'f', 2)
                                    .arg(widthMm, 0, 'f', 2);
            return;
        }
        const Measure::Wrapped& wrapped = m_measure.wrap(font, text, widthMm);
        if (wrapped.widest > widthMm + tolerance)
            m_out.faults
                << QStringLiteral("\"%1\" has a word wider than its box of %2 mm").arg(shown).arg(widthMm, 0, 'f', 2);
        // The breaks the wrapping made (the text's own line breaks are the writer's choice) that fall
        // inside what should stay whole: only where that part alone is wider than the box.
        const QStringList own = text.split(QLatin1Char('\n'));
        for (int i = 1; i < wrapped.lines.size(); ++i) {
            const int p = wrapped.paragraphOf[size_t(i)];
            if (p != wrapped.paragraphOf[size_t(i) - 1])
                continue;
            const int at = wrapped.startOf[size_t(i)];
            for (const auto& [start, end] : spansKeptWhole(own.at(p)))
                if (start < at && at < end)
                    m_out.faults
                        << QStringLiteral("\"%1\" breaks inside \"%2\"").arg(shown, own.at(p).mid(start, end - start));
        }
    }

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
            item.lines = m_measure.wrap(e.font, e.text, item.rect.width()).lines.join(QLatin1Char('\n'));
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
        if (e.kind != ReportElement::PageNumber && item.kind == ReportLayout::Item::Text)
            checkText(item.text, item.font, item.rect.width(), item.wrap);
        page().items.push_back(item);
    }

    void addText(const QRectF& rect, const QString& text, const ReportFont& font, ReportAlign align, bool wrap)
    {
        if (text.isEmpty())
            return;
        checkText(text, font, rect.width(), wrap);
        ReportLayout::Item item;
        item.rect = rect;
        item.text = text;
        if (wrap)
            item.lines = m_measure.wrap(font, text, rect.width()).lines.join(QLatin1Char('\n'));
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

    // Where each row of the heads starts, from 0, and (last) their total height. A row is as tall as
    // its tallest head (at least headRowHeight); a head over several rows that needs more makes its
    // last row taller.
    std::vector<double> headRowTops(const ReportSection& s) const
    {
        int rows = 0;
        for (const ReportHead& h : s.heads)
            if (h.visible)
                rows = std::max(rows, h.row + h.rowSpan);
        std::vector<double> heights(size_t(rows), s.headRowHeight);
        const std::vector<double> edges = columnEdges(s);
        const auto need = [&](const ReportHead& h) {
            const int first = visibleIndex(s, h.column);
            const int last = visibleIndex(s, h.column + h.span);
            if (last <= first)
                return 0.0;
            const double w = edges[size_t(last)] - edges[size_t(first)] - 2 * kCellPadding;
            return m_measure.wrappedHeight(headFont(s), h.text, w) + 2 * kCellPadding;
        };
        for (const ReportHead& h : s.heads)
            if (h.visible && h.rowSpan == 1)
                heights[size_t(h.row)] = std::max(heights[size_t(h.row)], need(h));
        for (const ReportHead& h : s.heads) {
            if (!h.visible || h.rowSpan <= 1)
                continue;
            double spanned = 0;
            for (int r = h.row; r < h.row + h.rowSpan; ++r)
                spanned += heights[size_t(r)];
            heights[size_t(h.row + h.rowSpan - 1)] += std::max(0.0, need(h) - spanned);
        }
        std::vector<double> tops{0};
        for (double h : heights)
            tops.push_back(tops.back() + h);
        return tops;
    }

    double headsHeight(const ReportSection& s) const { return headRowTops(s).back(); }

    static ReportFont headFont(const ReportSection& s)
    {
        ReportFont f = s.font;
        f.bold = true;
        return f;
    }

    void placeHeads(const ReportSection& s)
    {
        const std::vector<double> tops = headRowTops(s);
        if (tops.back() <= 0)
            return;
        const std::vector<double> edges = columnEdges(s);
        for (const ReportHead& h : s.heads) {
            if (!h.visible)
                continue;
            const int first = visibleIndex(s, h.column);
            const int last = visibleIndex(s, h.column + h.span);
            if (last <= first)
                continue;
            const QRectF cell(edges[size_t(first)], m_y + tops[size_t(h.row)],
                              edges[size_t(last)] - edges[size_t(first)],
                              tops[size_t(h.row + h.rowSpan)] - tops[size_t(h.row)]);
            addRule(cell.left(), cell.top(), cell.right(), cell.top());
            addRule(cell.left(), cell.bottom(), cell.right(), cell.bottom());
            addRule(cell.left(), cell.top(), cell.left(), cell.bottom());
            addRule(cell.right(), cell.top(), cell.right(), cell.bottom());
            addText(cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding), h.text, headFont(s),
                    ReportAlign::Center, true);
        }
        m_y += tops.back();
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

    // Where the first thing under the page header starts on a new page.
    double pageTop() { return m_top + bandHeight(m_report.pageHeader); }

    // The group lines that open at `row`: one per group from `from` inward that has a header line.
    double groupLinesHeight(ReportSection& s, int from, int row) const
    {
        double h = 0;
        for (int g = std::max(0, from); g < int(s.groups.size()); ++g)
            if (!s.groups[size_t(g)].headerField.isEmpty())
                h += groupLineHeight(s, g, row);
        return h;
    }

    static QString groupTitle(ReportSection& s, const ReportGroup& g, int row)
    {
        const QString value = s.rows->value(row, g.headerField).toString();
        return g.headerPrefix.isEmpty() ? value : g.headerPrefix + QLatin1Char(' ') + value;
    }

    // Where a group line's title ends: at the first column its sums print under, else the table's end.
    double groupTitleRight(const ReportSection& s, const ReportGroup& g) const
    {
        const std::vector<double> edges = columnEdges(s);
        double right = edges.back();
        int v = 0;
        for (const ReportColumn& c : s.columns) {
            if (!c.visible)
                continue;
            if (g.sumFields.contains(c.field, Qt::CaseInsensitive))
                right = std::min(right, edges[size_t(v)]);
            ++v;
        }
        return right;
    }

    // A group's line: one row, or more when its title wraps in the room its sums leave.
    double groupLineHeight(ReportSection& s, int g, int row) const
    {
        ReportFont bold = s.font;
        bold.bold = true;
        const ReportGroup& grupo = s.groups[size_t(g)];
        const double width = groupTitleRight(s, grupo) - m_left - 2 * kCellPadding;
        const double pad = std::max(0.3, (s.rowHeight - m_measure.lineHeight(bold)) / 2);
        return std::max(s.rowHeight, m_measure.wrappedHeight(bold, groupTitle(s, grupo, row), width) + 2 * pad);
    }

    // The outermost group whose value changes at `row` (against the visible row before it), or -1.
    static int changedGroup(ReportSection& s, int row, int previous)
    {
        if (previous < 0)
            return s.groups.empty() ? -1 : 0;
        for (int g = 0; g < int(s.groups.size()); ++g) {
            const QString& f = s.groups[size_t(g)].field;
            if (s.rows->value(row, f).toString() != s.rows->value(previous, f).toString())
                return g;
        }
        return -1;
    }

    // Height of the visible rows from `first` while group g goes on (from `first` to the end of the
    // rows when g is -1), with the group lines that open inside, and the first row's own group lines
    // from group g on.
    // `previous` is the visible row printed before `first` (-1: none), against which the first row's
    // group lines are told.
    double rowsHeight(ReportSection& s, int first, int g, int previous = -1)
    {
        const int count = s.rows ? s.rows->rowCount() : 0;
        double h = 0;
        for (int row = first; row < count; ++row) {
            const ReportRowStyle style = styleOf(s, row);
            if (style.hidden)
                continue;
            if (previous < 0) {
                h += groupLinesHeight(s, g < 0 ? 0 : g, row);
            } else {
                const int changed = changedGroup(s, row, previous);
                if (g >= 0 && changed >= 0 && changed <= g)
                    break;
                if (changed >= 0)
                    h += groupLinesHeight(s, changed, row);
            }
            ReportFont font = s.font;
            font.bold = style.bold;
            h += rowHeightOf(s, row, font);
            previous = row;
        }
        return h;
    }

    // The height of what prints after the section's rows up to and including the last band there
    // that keeps with the table: the section's summary and regions and, after the report's last
    // table, the report's summary regions. 0 when no band there keeps with the table.
    double keptWithTableHeight(ReportSection& s, bool lastTable)
    {
        std::vector<ReportBand*> after{&s.summary};
        for (ReportBand& b : s.summaryRegions)
            after.push_back(&b);
        if (lastTable)
            for (ReportBand& b : m_report.summary)
                after.push_back(&b);
        double height = 0;
        double kept = 0;
        for (ReportBand* b : after) {
            const double h = bandHeight(*b);
            height += h;
            if (h > 0 && b->keepWithTable)
                kept = height;
        }
        return kept;
    }

    // The first of the last kRowsKeptWithTable visible rows, and whether it is the first visible row
    // (the whole table is then kept with what follows); -1 without visible rows.
    int firstRowKeptWithTable(ReportSection& s, bool* wholeTable)
    {
        const int count = s.rows ? s.rows->rowCount() : 0;
        int first = -1;
        int seen = 0;
        for (int row = count - 1; row >= 0 && seen < kRowsKeptWithTable; --row) {
            if (!styleOf(s, row).hidden) {
                first = row;
                ++seen;
            }
        }
        *wholeTable = true;
        for (int row = 0; row < first && *wholeTable; ++row)
            *wholeTable = styleOf(s, row).hidden;
        return first;
    }

    // `keptAfter`: the height of the bands after the rows that keep with the table
    // (keptWithTableHeight); when they do not fit under the last row, the last rows go with them.
    void placeSection(ReportSection& s, double keptAfter)
    {
        const int count = s.rows ? s.rows->rowCount() : 0;
        const double headsH = headsHeight(s);
        const double titleH = bandHeight(s.title);
        bool wholeTableKept = false;
        const int keptFrom = keptAfter > 0 ? firstRowKeptWithTable(s, &wholeTableKept) : -1;
        wholeTableKept = wholeTableKept && keptFrom >= 0;
        const bool atPageTop = m_y <= m_top + m_headerHeightOnPage + 0.01;
        if (m_y + titleH + headsH + s.rowHeight > bottomLimit() && !atPageTop) {
            newPage();
        } else if ((s.keepTogether || wholeTableKept) && !atPageTop) {
            double after = 0;
            if (s.keepTogether) {
                after = bandHeight(s.summary);
                for (ReportBand& region : s.summaryRegions)
                    after += bandHeight(region);
            }
            if (wholeTableKept)
                after = std::max(after, keptAfter);
            const double height = titleH + headsH + rowsHeight(s, 0, -1) + after;
            if (m_y + height > bottomLimit() + 0.01 && pageTop() + height <= bottomLimit() + 0.01)
                newPage();
        }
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
        int previousRow = -1;
        for (int row = 0; row < count; ++row) {
            // A report of thousands of rows takes seconds to lay out: a window waiting on it answers.
            EventPump::beat();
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
            const double groupHeaderHeight = changed >= 0 ? groupLinesHeight(s, changed, row) : 0;
            // A group kept together moves whole to the next page when it fits on one; of groups
            // opening here, the outermost that fits a page decides.
            bool keepGroup = false;
            if (changed >= 0 && m_y > freshTop + 0.01) {
                const double roomOnFreshPage = bottomLimit() - (pageTop() + headsH);
                for (int g = changed; g < int(s.groups.size()) && !keepGroup; ++g) {
                    if (!s.groups[size_t(g)].keepTogether)
                        continue;
                    const double groupHeight = rowsHeight(s, row, g);
                    if (groupHeight <= roomOnFreshPage + 0.01)
                        keepGroup = m_y + groupHeight > bottomLimit() + 0.01;
                }
            }
            // The last rows go to the next page with the bands kept with the table when these do not
            // fit under them here but fit there together.
            bool keepWithAfter = false;
            if (row == keptFrom && !wholeTableKept) {
                const double rest = rowsHeight(s, row, -1, previousRow) + keptAfter;
                keepWithAfter = m_y + rest > bottomLimit() + 0.01 && pageTop() + headsH + rest <= bottomLimit() + 0.01;
            }
            // A row taller than a whole page stays where it is rather than leave empty pages behind.
            if ((keepGroup || keepWithAfter || m_y + height + groupHeaderHeight > bottomLimit()) &&
                m_y > freshTop + 0.01) {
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
                    const double lineHeight = groupLineHeight(s, g, row);
                    int v = 0;
                    for (const ReportColumn& c : s.columns) {
                        if (!c.visible)
                            continue;
                        if (grupo.sumFields.contains(c.field, Qt::CaseInsensitive))
                            addText(QRectF(edges[v] + kCellPadding, m_y, edges[v + 1] - edges[v] - 2 * kCellPadding,
                                           lineHeight),
                                    Report::formatNumber(groupSum(s, g, row, c.field), std::max(0, c.decimals)), bold,
                                    ReportAlign::Right, false);
                        ++v;
                    }
                    addText(QRectF(m_left + kCellPadding, m_y, groupTitleRight(s, grupo) - m_left - 2 * kCellPadding,
                                   lineHeight),
                            groupTitle(s, grupo, row), bold, ReportAlign::Left, true);
                    verticalRules(s, edges, m_y, lineHeight);
                    m_y += lineHeight;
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
            previousRow = row;
        }
        closeColumns(s, edges);
        placeBand(s.summary, true);
        for (ReportBand& region : s.summaryRegions)
            placeBand(region, true);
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
    // left to right), sections their heads and their rows with numbers kept as numbers. The sheet's
    // columns are the page's: one for each place where a section's column begins, so that a head, the
    // amounts printed under it and their total share a column whichever section or band prints them.
    void buildSheet()
    {
        m_sheetEdges.clear();
        for (const ReportSection& s : m_report.sections)
            if (s.visible)
                for (double x : columnEdges(s))
                    m_sheetEdges.push_back(x);
        std::sort(m_sheetEdges.begin(), m_sheetEdges.end());
        m_sheetEdges.erase(std::unique(m_sheetEdges.begin(), m_sheetEdges.end(),
                                       [](double a, double b) { return std::abs(a - b) < kSheetTolerance; }),
                           m_sheetEdges.end());
        m_out.sheetColumnWidths.assign(m_sheetEdges.size() > 2 ? m_sheetEdges.size() - 1 : 1, 0);
        sheetBand(m_report.pageHeader);
        sheetBand(m_report.titleBand);
        for (ReportSection& s : m_report.sections) {
            if (!s.visible)
                continue;
            sheetBand(s.title);
            sheetSection(s);
            sheetBand(s.summary);
            for (ReportBand& region : s.summaryRegions)
                sheetBand(region);
            m_out.sheet.emplace_back();
        }
        for (ReportBand& b : m_report.summary)
            sheetBand(b);
        sheetBand(m_report.pageFooter);
    }

    // The sheet column of what is printed from `x` (mm from the page's edge): the last column that
    // begins at or before it; -1 left of every column or past the last one, and in a report without
    // sections.
    int sheetColumnAt(double x) const
    {
        if (m_sheetEdges.size() < 2 || x + kSheetTolerance < m_sheetEdges.front() ||
            x + kSheetTolerance >= m_sheetEdges.back())
            return -1;
        const auto after = std::upper_bound(m_sheetEdges.begin(), m_sheetEdges.end() - 1, x + kSheetTolerance);
        return int(after - m_sheetEdges.begin()) - 1;
    }

    // The sheet column of a section's visible column `visible` (past its last one: the column after).
    int sheetColumnOf(const ReportSection& s, int visible) const
    {
        const std::vector<double> edges = columnEdges(s);
        const int last = int(edges.size()) - 2;
        if (last < 0)
            return 0;
        if (visible > last)
            return sheetColumnOf(s, last) + visible - last;
        return std::max(0, sheetColumnAt(edges[size_t(visible)]));
    }

    // A band's text as sheet cells, one sheet row per line of elements, left to right, each cell in
    // the column its left edge is printed over (or, past the columns, after the cell before), so
    // that a head stands over its amounts and a total under them. A text that is an amount as the
    // report prints it ("1.234,56", "85.405") becomes a number and a date "dd/mm/yyyy" a date.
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
            std::vector<ReportLayout::Cell>& cells = m_out.sheet.back().cells;
            ReportLayout::Cell cell;
            cell.column = std::max(cells.empty() ? 0 : cells.back().column + 1, sheetColumnAt(m_left + e->rect.left()));
            if (e->kind == ReportElement::PrintDate)
                cell.value = e->text + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            else
                sheetValue(e->text, &cell);
            cell.bold = e->font.bold;
            cells.push_back(cell);
        }
    }

    // A printed text as a sheet value: an amount in the report's form as a number with its decimals,
    // a date as a date, anything else as text.
    static void sheetValue(const QString& text, ReportLayout::Cell* cell)
    {
        static const QRegularExpression amount(
            QStringLiteral("^-?\\d{1,3}(?:\\.\\d{3})*,(\\d+)$|^-?\\d{1,3}(?:\\.\\d{3})+$"));
        const QString trimmed = text.trimmed();
        const QRegularExpressionMatch m = amount.match(trimmed);
        if (m.hasMatch()) {
            cell->decimals = int(m.capturedLength(1));
            cell->value = QString(trimmed).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            return;
        }
        const QDate date = sheetDate(trimmed);
        cell->value = date.isValid() ? QVariant(date) : QVariant(text);
    }

    // A text that is a date as reports print it, "dd/mm/yyyy"; invalid otherwise.
    static QDate sheetDate(const QString& text)
    {
        return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    }

    // The lines that open groups at `row` (from group `from` inward): title and sums, as printed.
    void sheetGroupLines(ReportSection& s, int row, int from)
    {
        for (int g = std::max(0, from); g < int(s.groups.size()); ++g) {
            const ReportGroup& grupo = s.groups[size_t(g)];
            if (grupo.headerField.isEmpty())
                continue;
            ReportLayout::SheetRow line;
            ReportLayout::Cell title;
            const QString value = s.rows->value(row, grupo.headerField).toString();
            title.value = grupo.headerPrefix.isEmpty() ? value : grupo.headerPrefix + QLatin1Char(' ') + value;
            title.bold = true;
            line.cells.push_back(title);
            int v = 0;
            for (const ReportColumn& c : s.columns) {
                if (!c.visible)
                    continue;
                if (v > 0 && grupo.sumFields.contains(c.field, Qt::CaseInsensitive)) {
                    ReportLayout::Cell sum;
                    sum.column = sheetColumnOf(s, v);
                    sum.bold = true;
                    sum.decimals = std::max(0, c.decimals);
                    sum.value = Report::plainNumber(groupSum(s, g, row, c.field), sum.decimals);
                    line.cells.push_back(sum);
                }
                ++v;
            }
            m_out.sheet.push_back(line);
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
                cell.column = sheetColumnOf(s, visibleIndex(s, h.column));
                cell.value = QString(h.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
                cell.bold = true;
                line.cells.push_back(cell);
            }
            m_out.sheet.push_back(line);
        }
        const int count = s.rows ? s.rows->rowCount() : 0;
        int previous = -1;
        for (int row = 0; row < count; ++row) {
            // A report of thousands of rows takes seconds to lay out: a window waiting on it answers.
            EventPump::beat();
            const ReportRowStyle style = styleOf(s, row);
            if (style.hidden)
                continue;
            const int changed = changedGroup(s, row, previous);
            if (changed >= 0)
                sheetGroupLines(s, row, changed);
            previous = row;
            ReportLayout::SheetRow line;
            int v = 0;
            for (const ReportColumn& c : s.columns) {
                if (!c.visible)
                    continue;
                ReportLayout::Cell cell;
                cell.column = sheetColumnOf(s, v);
                cell.bold = style.bold;
                const QVariant value = s.rows->value(row, c.field);
                if (c.decimals >= 0) {
                    cell.decimals = c.decimals;
                    cell.value = Report::plainNumber(value, c.decimals);
                } else if (value.typeId() == QMetaType::QDate ||
                           (value.typeId() == QMetaType::QDateTime && value.toDateTime().time() == QTime(0, 0))) {
                    cell.value = value.toDate();
                } else if (const QDate date = sheetDate(textoDoValor(value)); date.isValid()) {
                    cell.value = date; // a date the statement gave as text
                } else {
                    QString text = textoDoValor(value);
                    if (c.indent)
                        text.prepend(QString(levelOf(s, row) * 2, QLatin1Char(' ')));
                    cell.value = text;
                }
                if (!cell.value.toString().isEmpty())
                    line.cells.push_back(cell);
                double& width = m_out.sheetColumnWidths[size_t(cell.column)];
                width = std::max(width, c.width);
                ++v;
            }
            m_out.sheet.push_back(line);
        }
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
    // Where the sheet's columns begin on the page, and where the last ends (mm).
    std::vector<double> m_sheetEdges;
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
            // Wrapped text comes broken into lines by the layout; only an item made elsewhere wraps here.
            const QString text = item.lines.isEmpty() ? item.text : item.lines;
            if (!item.wrap)
                flags |= Qt::AlignVCenter | Qt::TextDontClip;
            else if (item.lines.isEmpty())
                flags |= Qt::TextWordWrap | Qt::AlignTop;
            else
                flags |= Qt::AlignTop | Qt::TextDontClip;
            QRectF r = px(item.rect);
            if (item.wrap && !item.top && r.height() > 0) {
                // Centre wrapped text vertically when the rectangle is taller than the text.
                const QRectF used = painter.boundingRect(r, flags, text);
                if (used.height() < r.height())
                    r.setTop(r.top() + (r.height() - used.height()) / 2);
            }
            painter.drawText(r, flags, text);
            break;
        }
        }
    }
    painter.restore();
}
