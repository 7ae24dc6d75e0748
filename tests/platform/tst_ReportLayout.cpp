#include "ReportFixture.h"

#include "platform/ReportFonts.h"
#include "platform/ReportLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <QTest>

namespace {

// A paint device of a given resolution that keeps the text drawn on it: each run of text with the
// top-left of the page in millimetres where it starts.
class TextRecorder final : public QPaintDevice, public QPaintEngine
{
public:
    struct Run
    {
        QString text;
        QPointF mm;
    };
    explicit TextRecorder(int dpi) : m_dpi(dpi) {}
    QVector<Run> runs;

    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(this); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QPointF at = painter()->transform().map(p) / (m_dpi / 25.4);
        runs.append({item.text(), at});
    }
    Type type() const override { return User; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmWidth:
            return m_dpi * 12;
        case PdmHeight:
            return m_dpi * 9;
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    int m_dpi;
};

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT

private:
    static std::shared_ptr<ReportTable> manyLines(int count)
    {
        auto t = ReportFixture::annexLines();
        for (int i = 0; i < count; ++i)
            t->append({3, 1, i, QStringLiteral("Linha %1").arg(i), i, i, QStringLiteral("1")});
        return t;
    }

    // Rows "<group> <n>" of the groups given as (name, row count), in one section grouped on GRUPO
    // with a line opening each group.
    static ReportSection& groupedSection(Report& report, const QVector<QPair<QString, int>>& groups)
    {
        report.output.blankWhenNoData = false;
        auto rows = std::make_shared<ReportTable>(QStringList{QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO")});
        for (const auto& [name, count] : groups)
            for (int i = 0; i < count; ++i)
                rows->append({name, QStringLiteral("%1 %2").arg(name).arg(i)});
        ReportSection& s = report.addSection(QStringLiteral("s"));
        s.rows = rows;
        s.columns = {{QStringLiteral("DESCRICAO"), 60}};
        s.heads = {{QStringLiteral("h"), 0, 0, 1, 1, QStringLiteral("CABEÇA")}};
        ReportGroup group;
        group.field = group.headerField = QStringLiteral("GRUPO");
        s.groups.push_back(group);
        return s;
    }

    // Page (0-based) of the first item with that text; -1 when none.
    static int pageOf(const ReportLayout& layout, const QString& text)
    {
        for (int p = 0; p < int(layout.pages.size()); ++p)
            if (layout.texts(p).contains(text))
                return p;
        return -1;
    }

private slots:
    // A group kept together that does not fit in what is left of a page starts the next page whole;
    // a group taller than a page starts where it is and flows. Without the setting the group starts
    // at once.
    void keepsGroupsTogether()
    {
        for (bool together : {true, false}) {
            Report report;
            ReportSection& s = groupedSection(
                report, {{QStringLiteral("A"), 40}, {QStringLiteral("B"), 20}, {QStringLiteral("C"), 200}});
            s.groups.front().keepTogether = together;
            const ReportLayout layout = ReportLayout::build(report);
            QCOMPARE(pageOf(layout, QStringLiteral("A 39")), 0);
            QCOMPARE(pageOf(layout, QStringLiteral("B 0")), together ? 1 : 0);
            QCOMPARE(pageOf(layout, QStringLiteral("B 19")), 1);
            QCOMPARE(pageOf(layout, QStringLiteral("C")), 1); // the group's line, after B's rows
            QCOMPARE(pageOf(layout, QStringLiteral("C 0")), 1);
            QVERIFY(pageOf(layout, QStringLiteral("C 199")) >= 3);
            QCOMPARE(layout.texts(1).first(), QStringLiteral("CABEÇA"));
        }
    }

    // A section kept together starts on a page of its own when the rest of this one cannot hold it.
    void keepsSectionsTogether()
    {
        for (bool together : {true, false}) {
            Report report;
            groupedSection(report, {{QStringLiteral("A"), 40}});
            ReportSection& second = report.addSection(QStringLiteral("segunda"));
            second.rows = report.sections.front().rows;
            second.columns = report.sections.front().columns;
            second.title.height = 5;
            second.title.addLabel(QStringLiteral("t"), QRectF(0, 0, 60, 4), QStringLiteral("SEGUNDA"));
            second.summary.height = 5;
            second.summary.addLabel(QStringLiteral("fim"), QRectF(0, 0, 60, 4), QStringLiteral("FIM DA SEGUNDA"));
            second.keepTogether = together;
            // 40 rows leave room for some of the second's rows, not for all of them.
            auto rows = std::make_shared<ReportTable>(QStringList{QStringLiteral("DESCRICAO")});
            for (int i = 0; i < 20; ++i)
                rows->append({QStringLiteral("S %1").arg(i)});
            second.rows = rows;
            const ReportLayout layout = ReportLayout::build(report);
            QCOMPARE(pageOf(layout, QStringLiteral("SEGUNDA")), together ? 1 : 0);
            QCOMPARE(pageOf(layout, QStringLiteral("S 0")), together ? 1 : 0);
            QCOMPARE(pageOf(layout, QStringLiteral("FIM DA SEGUNDA")), 1);
        }
    }

    // The signers never stand alone on a page after their table: wherever the table ends near a page's
    // foot, its last two rows go over with them, heads repeated; a table of two rows goes over whole,
    // its title with it. Where the signers fit under the table nothing moves, and no page is added.
    void signersKeepWithTheTablesLastRows()
    {
        for (const bool shortTable : {false, true}) {
            int alone = 0; // layouts in which, but for the rule, the signers would stand alone on a page
            for (int n = 20; n < 70; ++n) {
                Report report;
                ReportFixture::build(report, manyLines(n));
                QStringList lastRows{QStringLiteral("Linha %1").arg(n - 2), QStringLiteral("Linha %1").arg(n - 1)};
                if (shortTable) {
                    ReportSection second = report.sections.front();
                    second.name = QStringLiteral("curta");
                    auto rows = std::make_shared<ReportTable>(ReportFixture::annexLines()->fields());
                    lastRows = QStringList{QStringLiteral("Fim 0"), QStringLiteral("Fim 1")};
                    for (const QString& row : lastRows)
                        rows->append({3, 1, 0, row, 1, 1, QStringLiteral("1")});
                    second.rows = rows;
                    second.title.height = 5;
                    second.title.addLabel(QStringLiteral("t"), QRectF(0, 0, 60, 4), QStringLiteral("CURTA"));
                    report.sections.push_back(second);
                }
                const ReportLayout kept = ReportLayout::build(report);
                report.band(QStringLiteral("ppRegAss2"))->keepWithTable = false;
                const ReportLayout loose = ReportLayout::build(report);
                const QString row = QStringLiteral("%1 rows").arg(n);

                const int signers = pageOf(kept, QStringLiteral("MARIA DA SILVA"));
                for (const QString& last : lastRows) {
                    QVERIFY2(pageOf(kept, last) == signers, qPrintable(row));
                    QVERIFY2(kept.texts().count(last) == 1, qPrintable(row));
                }
                QVERIFY2(kept.pages.size() == loose.pages.size(), qPrintable(row));
                const int looseSigners = pageOf(loose, QStringLiteral("MARIA DA SILVA"));
                if (pageOf(loose, lastRows.first()) == looseSigners && pageOf(loose, lastRows.last()) == looseSigners) {
                    for (int p = 0; p < int(kept.pages.size()); ++p)
                        QVERIFY2(kept.texts(p) == loose.texts(p), qPrintable(row));
                    continue;
                }
                alone += pageOf(loose, lastRows.last()) < looseSigners;
                QVERIFY2(kept.texts(signers).contains(QStringLiteral("ESPECIFICAÇÃO")), qPrintable(row));
                if (shortTable)
                    QVERIFY2(pageOf(kept, QStringLiteral("CURTA")) == signers, qPrintable(row));
            }
            QVERIFY(alone > 0);
        }
    }

    // What does not sit in its box at the report's fonts is told; a sound report tells nothing.
    void findsTextsOutsideTheirBoxes()
    {
        Report sound;
        ReportFixture::build(sound, ReportFixture::annexLines());
        QCOMPARE(ReportLayout::build(sound).faults, QStringList());

        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        report.pageHeader.addLabel(QStringLiteral("estreito"), QRectF(0, 20, 10, 4),
                                   QStringLiteral("UM TEXTO MAIS LARGO QUE A CAIXA"));
        // A head too narrow for its formula: it breaks inside.
        ReportSection& s = *report.section(QStringLiteral("receita"));
        s.head(QStringLiteral("hTot"))->text = QStringLiteral("k = (f + g + h + i + j)");
        s.columns[2].width = 12;
        // A second table narrower than the first.
        ReportSection& outra = report.addSection(QStringLiteral("outra"));
        outra.rows = s.rows;
        outra.columns = {{QStringLiteral("DESCRICAO"), 100}};

        const QStringList faults = ReportLayout::build(report).faults;
        const QString all = faults.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QStringLiteral("\"UM TEXTO MAIS LARGO QUE A CAIXA\" is")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("\"k = (f + g + h + i + j)\" breaks inside \"(f + g + h + i + j)\"")),
                 qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("section outra is 100.00 mm wide")), qPrintable(all));
        for (const QString& f : faults)
            QVERIFY2(f.contains(QLatin1String("UM TEXTO")) || f.contains(QLatin1String("k = ")) ||
                         f.contains(QLatin1String("section outra")),
                     qPrintable(f));
    }

    // Wrapping keeps formulas and closing references whole where they fit: "(I)" stays with the word
    // before it, "(c + d)" and "(III) = (I) + (II)" are never cut.
    void keepsFormulasAndReferencesWhole()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportSection& s = *report.section(QStringLiteral("receita"));
        QImage surface(8, 8, QImage::Format_RGB32);
        surface.setDotsPerMeterX(qRound(1200 / 0.0254));
        surface.setDotsPerMeterY(qRound(1200 / 0.0254));
        const auto widthMm = [&surface, &s](const QString& text) {
            return QFontMetricsF(ReportFonts::font(s.font), &surface).horizontalAdvance(text) / (1200 / 25.4);
        };
        // Room for the description without its reference: the reference would go alone.
        const QString restos = QStringLiteral("RESTOS A PAGAR EXCETO INTRAORÇAMENTÁRIOS");
        s.columns[0].width = widthMm(restos) + 2 * 0.8 + 1;
        auto rows = ReportFixture::annexLines();
        const QStringList texts{restos + QStringLiteral(" (I)"),
                                QStringLiteral("TOTAL (III) = (I) + (II) DAS RECEITAS E TRANSFERÊNCIAS LEGAIS"),
                                QStringLiteral("SALDO e = (a + b) - (c + d) DAS DESPESAS DE PESSOAL E ENCARGOS")};
        for (const QString& t : texts)
            rows->append({3, 0, 0, t, 1, 1, QStringLiteral("1")});
        s.rows = rows;
        const ReportLayout layout = ReportLayout::build(report);
        QCOMPARE(layout.faults, QStringList());
        const QStringList whole{QStringLiteral("INTRAORÇAMENTÁRIOS (I)"), QStringLiteral("(III) = (I) + (II)"),
                                QStringLiteral("e = (a + b) - (c + d)")};
        int wrapped = 0;
        for (const ReportLayout::Item& item : layout.pages.front().items) {
            const int i = int(texts.indexOf(item.text));
            if (i < 0)
                continue;
            QVERIFY2(item.lines.count(QLatin1Char('\n')) >= 1, qPrintable(item.lines)); // it wraps
            QVERIFY2(item.lines.contains(whole.at(i)), qPrintable(item.lines));         // but not there
            ++wrapped;
        }
        QCOMPARE(wrapped, 3);
    }

    void breaksPagesRepeatingHeadsAndNumbering()
    {
        Report report;
        ReportFixture::build(report, manyLines(150));
        const ReportLayout layout = ReportLayout::build(report);
        const int pages = int(layout.pages.size());
        QVERIFY(pages >= 3);
        const double bottom = layout.pageSize.height() - report.margins.bottom() + 0.01;
        for (int p = 0; p < pages; ++p) {
            const QStringList texts = layout.texts(p);
            QVERIFY(texts.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
            const bool hasLines = std::any_of(texts.begin(), texts.end(),
                                              [](const QString& t) { return t.startsWith(QLatin1String("Linha ")); });
            QCOMPARE(texts.contains(QStringLiteral("ESPECIFICAÇÃO")), hasLines || p == 0);
            QVERIFY(texts.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages)));
            for (const ReportLayout::Item& item : layout.pages[p].items)
                QVERIFY2(item.rect.bottom() <= bottom, qPrintable(item.text));
        }
        // Every line printed exactly once, in order.
        QStringList all = layout.texts();
        QCOMPARE(all.count(QStringLiteral("Linha 149")), 1);
        QVERIFY(all.indexOf(QStringLiteral("Linha 10")) < all.indexOf(QStringLiteral("Linha 11")));
        // Signers and note after the last line.
        QVERIFY(all.indexOf(QStringLiteral("Linha 149")) < all.indexOf(QStringLiteral("MARIA DA SILVA")));
    }

    void stylesColumnsAndRowHandler()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportSection& s = *report.section(QStringLiteral("receita"));
        s.column(QStringLiteral("DOT_ATUAL"))->visible = false;
        s.head(QStringLiteral("hDot"))->visible = true; // a head over a hidden column only vanishes
        s.beforeRow = [](int row, ReportRowStyle& style) {
            if (row == 2)
                style.hidden = true;
            if (row == 0)
                style.background = QColor(0xE8, 0xE8, 0xE8);
        };
        const ReportLayout layout = ReportLayout::build(report);
        const QStringList texts = layout.texts();
        QVERIFY(!texts.contains(QStringLiteral("IPTU")));         // hidden by the handler
        QVERIFY(!texts.contains(QStringLiteral("Linha oculta"))); // hidden by its print style
        QVERIFY(!texts.contains(QStringLiteral("1.234.567,89"))); // hidden column
        QVERIFY(!texts.contains(QStringLiteral("PREVISÃO\nATUALIZADA")));
        QVERIFY(texts.contains(QStringLiteral("EVOLUÇÃO DA RECEITA"))); // spans the one column left
        QVERIFY(texts.contains(QStringLiteral("2,68")));

        int fills = 0;
        double boldRows = 0;
        for (const ReportLayout::Item& item : layout.pages.front().items) {
            fills += item.kind == ReportLayout::Item::Fill;
            if (item.kind == ReportLayout::Item::Text && item.text == QLatin1String("RECEITAS CORRENTES (I)"))
                boldRows += item.font.bold;
        }
        QCOMPARE(fills, 1);
        QCOMPARE(boldRows, 1.0);
        // Indentation by level: the level-2 line starts right of the level-0 line.
        auto left = [&layout](const QString& text) {
            for (const ReportLayout::Item& item : layout.pages.front().items)
                if (item.text == text)
                    return item.rect.left();
            return -1.0;
        };
        QVERIFY(left(QStringLiteral("Impostos, Taxas e Contribuições de Melhoria")) >
                left(QStringLiteral("RECEITAS CORRENTES (I)")));
    }

    void handlersFillTextsAndMemosGrow()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        int runs = 0;
        report.beforePrint = [&runs](Report& r) {
            ++runs;
            r.element(QStringLiteral("ppPERI"))->text = QStringLiteral("PERIODO: Janeiro a Abril");
        };
        report.element(QStringLiteral("ppunid"))->onPrint = [](ReportElement& e) {
            e.text = QStringLiteral("R$ Milhares");
        };
        ReportBand& note = *report.band(QStringLiteral("ppRegionNota"));
        note.element(QStringLiteral("TEXTO"))->text =
            QString(40, QLatin1Char('x')).append(QLatin1Char(' ')).repeated(30);
        note.addMemo(QStringLiteral("segunda"), QRectF(0, 10, 80, 3.5), QStringLiteral("yyyyyyyyyy ").repeated(60));
        note.addLabel(QStringLiteral("depois"), QRectF(0, 14, 50, 4), QStringLiteral("abaixo da nota"));

        const ReportLayout layout = ReportLayout::build(report);
        QCOMPARE(runs, 1);
        const QStringList texts = layout.texts();
        QVERIFY(texts.contains(QStringLiteral("PERIODO: Janeiro a Abril")));
        QVERIFY(texts.contains(QStringLiteral("R$ Milhares")));
        QRectF memo;
        QRectF second;
        QRectF below;
        for (const ReportLayout::Page& page : layout.pages)
            for (const ReportLayout::Item& item : page.items) {
                if (item.text.startsWith(QLatin1String("xxxx")))
                    memo = item.rect;
                if (item.text.startsWith(QLatin1String("yyyy")))
                    second = item.rect;
                if (item.text == QLatin1String("abaixo da nota"))
                    below = item.rect;
            }
        QVERIFY(memo.height() > 3 * 3.5); // several lines
        QVERIFY(second.height() > 3 * 3.5);
        // Each moved down by what grew above it, nothing overprinted.
        QVERIFY(second.top() >= memo.bottom() - 0.01);
        QVERIFY(below.top() >= second.bottom() - 0.01);
    }

    void groupsOpenWithTheirHeader()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportSection& s = *report.section(QStringLiteral("receita"));
        s.groups.push_back({QStringLiteral("NIVEL_1"), QStringLiteral("NIVEL_1"), true});
        const QStringList texts = ReportLayout::build(report).texts();
        QCOMPARE(texts.count(QStringLiteral("1")), 1);
        QCOMPARE(texts.count(QStringLiteral("2")), 1);
        QVERIFY(texts.indexOf(QStringLiteral("2")) > texts.indexOf(QStringLiteral("IPTU")));
    }

    void tallRowsBreakOnlyWhereThatHelps()
    {
        Report report;
        report.output.blankWhenNoData = false;
        auto rows = std::make_shared<ReportTable>(QStringList{QStringLiteral("DESCRICAO")});
        rows->append({QStringLiteral("primeira")});
        rows->append({QStringLiteral("palavra ").repeated(2500)}); // taller than a page
        rows->append({QStringLiteral("depois")});
        ReportSection& s = report.addSection(QStringLiteral("s"));
        s.rows = rows;
        s.columns = {{QStringLiteral("DESCRICAO"), 60, ReportAlign::Left, -1, true}};
        s.heads = {{QStringLiteral("h"), 0, 0, 1, 1, QStringLiteral("CABEÇA")}};
        const ReportLayout layout = ReportLayout::build(report);
        // The tall row moves once to a page of its own, and nothing is left on an empty page.
        QCOMPARE(layout.pages.size(), size_t(3));
        QVERIFY(layout.texts(0).contains(QStringLiteral("primeira")));
        QVERIFY(layout.texts(1).last().startsWith(QLatin1String("palavra")));
        QVERIFY(layout.texts(2).contains(QStringLiteral("depois")));
    }

    // A bold total of tens of millions in a narrow month column: it stays inside its cell.
    void wideAmountsShrinkIntoTheirCell()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportSection& s = *report.section(QStringLiteral("receita"));
        s.columns[1].width = 12;
        const ReportLayout layout = ReportLayout::build(report);
        QImage surface(8, 8, QImage::Format_RGB32);
        surface.setDotsPerMeterX(qRound(1200 / 0.0254));
        surface.setDotsPerMeterY(qRound(1200 / 0.0254));
        const auto widthMm = [&surface](const ReportLayout::Item& item) {
            return QFontMetricsF(ReportFonts::font(item.font), &surface).horizontalAdvance(item.text) / (1200 / 25.4);
        };
        int checked = 0;
        for (const ReportLayout::Item& item : layout.pages.front().items) {
            if (item.text == QLatin1String("1.234.567,89")) {
                QVERIFY(item.font.bold);
                QVERIFY2(widthMm(item) <= item.rect.width(), qPrintable(QString::number(widthMm(item))));
                QVERIFY(item.font.pointSize < s.font.pointSize);
                ++checked;
            } else if (item.text == QLatin1String("0,30")) {
                QCOMPARE(item.font.pointSize, s.font.pointSize); // what fits keeps its size
                ++checked;
            }
        }
        QCOMPARE(checked, 2);
    }

    // A screen's fonts come in whole pixels, so their text is wider or narrower than the PDF's; the
    // preview still breaks a caption at the same places and shows every line of it.
    void textIsLaidOutAlikeOnEveryDevice()
    {
        ReportLayout::Page page;
        ReportLayout::Item caption;
        caption.text =
            QStringLiteral("RECEITAS CORRENTES LÍQUIDAS AJUSTADAS PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO");
        caption.font.pointSize = 8;
        caption.wrap = true;
        caption.top = true;
        caption.rect = QRectF(10, 20, 135, 4);
        page.items.push_back(caption);
        ReportLayout::Item amount;
        amount.text = QStringLiteral("93.255.021,36");
        amount.font.pointSize = 7;
        amount.align = ReportAlign::Right;
        amount.rect = QRectF(150, 20, 30, 4);
        page.items.push_back(amount);

        QVector<TextRecorder::Run> pdf;
        for (int dpi : {1200, 96, 72}) {
            TextRecorder device(dpi);
            QPainter painter(&device);
            ReportLayout::paint(painter, page, dpi / 25.4 * (dpi == 72 ? 1.5 : 1.0));
            painter.end();
            const double zoom = dpi == 72 ? 1.5 : 1.0;
            if (dpi == 1200) {
                pdf = device.runs;
                QCOMPARE(pdf.size(), 2);
                continue;
            }
            QCOMPARE(device.runs.size(), pdf.size());
            for (int i = 0; i < pdf.size(); ++i) {
                QCOMPARE(device.runs[i].text, pdf[i].text);
                const QPointF off = device.runs[i].mm / zoom - pdf[i].mm;
                QVERIFY2(qAbs(off.x()) < 0.3 && qAbs(off.y()) < 0.3,
                         qPrintable(QStringLiteral("%1: %2 mm, %3 mm").arg(pdf[i].text).arg(off.x()).arg(off.y())));
            }
        }
    }

    void noDataGivesBlankPageUnlessAskedOtherwise()
    {
        Report report;
        ReportFixture::build(report, std::make_shared<ReportTable>(QStringList{QStringLiteral("DESCRICAO")}));
        ReportLayout layout = ReportLayout::build(report);
        QCOMPARE(layout.pages.size(), size_t(1));
        QVERIFY(layout.pages.front().items.empty());
        QVERIFY(layout.sheet.empty());

        report.output.blankWhenNoData = false;
        layout = ReportLayout::build(report);
        QCOMPARE(layout.pages.size(), size_t(1));
        QVERIFY(layout.texts().contains(QStringLiteral("ESPECIFICAÇÃO")));
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_ReportLayout.moc"
