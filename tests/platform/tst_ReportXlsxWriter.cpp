#include "ReportFixture.h"

#include "platform/ReportLayout.h"
#include "platform/ReportTable.h"
#include "platform/ReportXlsxWriter.h"
#include "support/WorkbookParts.h"

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Reads the workbook back through the archive tool and checks what a spreadsheet program would show.
class TestReportXlsxWriter : public QObject
{
    Q_OBJECT

private:
    static QByteArray part(const QString& workbook, const QString& name)
    {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), workbook, name});
        p.waitForFinished(30000);
        return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
    }

    // Cell reference -> shown value (shared strings resolved, numbers as written).
    static QMap<QString, QString> cells(const QString& workbook)
    {
        QDomDocument strings;
        strings.setContent(part(workbook, QStringLiteral("xl/sharedStrings.xml")));
        QStringList shared;
        const QDomNodeList si = strings.elementsByTagName(QStringLiteral("si"));
        for (int i = 0; i < si.size(); ++i)
            shared << si.at(i).toElement().text();
        QDomDocument sheet;
        sheet.setContent(part(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
        QMap<QString, QString> out;
        const QDomNodeList c = sheet.elementsByTagName(QStringLiteral("c"));
        for (int i = 0; i < c.size(); ++i) {
            const QDomElement e = c.at(i).toElement();
            const QString v = e.firstChildElement(QStringLiteral("v")).text();
            out.insert(e.attribute(QStringLiteral("r")),
                       e.attribute(QStringLiteral("t")) == QLatin1String("s") ? shared.value(v.toInt()) : v);
        }
        return out;
    }

    QTemporaryDir m_dir;

private slots:
    void holdsTextsAndExactNumbers()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        const ReportLayout layout = ReportLayout::build(report);
        const QString path = m_dir.filePath(QStringLiteral("anexo.xlsx"));
        QString error;
        QVERIFY2(ReportXlsxWriter::writeFile(report, layout, path, &error), qPrintable(error));

        const QMap<QString, QString> c = cells(path);
        QVERIFY2(!c.isEmpty(), "the workbook could not be read");
        const QStringList values = c.values();
        for (const char* text : {"PREFEITURA MUNICIPAL DE TESTE", "ESPECIFICAÇÃO", "RECEITAS CORRENTES (I)",
                                 "MARIA DA SILVA", "Valores conforme balancete do período."})
            QVERIFY2(values.contains(QString::fromUtf8(text)), text);
        QVERIFY(!values.contains(QStringLiteral("    Linha oculta")));

        // The detail rows follow the heads; numbers are numbers, rounded as printed.
        const QString first = c.key(QStringLiteral("RECEITAS CORRENTES (I)"));
        const int row = first.mid(1).toInt();
        QCOMPARE(c.value(QStringLiteral("B%1").arg(row)), QStringLiteral("1234567.89"));
        QCOMPARE(c.value(QStringLiteral("C%1").arg(row)), QStringLiteral("2.68"));
        QCOMPARE(c.value(QStringLiteral("C%1").arg(row + 1)), QStringLiteral("-2.68"));
        QCOMPARE(c.value(QStringLiteral("B%1").arg(row + 2)), QStringLiteral("0.3"));
        QCOMPARE(c.value(QStringLiteral("C%1").arg(row + 2)), QStringLiteral("1000000000"));

        const QByteArray core = part(path, QStringLiteral("docProps/core.xml"));
        QVERIFY(core.contains("<dc:creator>Autor de Teste</dc:creator>"));
        const QByteArray app = part(path, QStringLiteral("docProps/app.xml"));
        QVERIFY2(app.contains("<Application>BRUX 8.0</Application>"), app.constData());
        QVERIFY(!app.contains("Microsoft"));
    }

    // Every amount shows whole: a column printed narrow widens to its widest amount.
    void columnsFitTheirWidestAmount()
    {
        auto lines = ReportFixture::annexLines();
        lines->append({3, 0, 0, QStringLiteral("TOTAL GERAL"), 93255021.36, -1234567.8, QStringLiteral("2")});
        Report report;
        ReportFixture::build(report, lines);
        for (ReportColumn& c : report.sections.front().columns)
            if (c.field != QLatin1String("DESCRICAO"))
                c.width = 14;
        const ReportLayout layout = ReportLayout::build(report);
        const QString path = m_dir.filePath(QStringLiteral("largura.xlsx"));
        QString error;
        QVERIFY2(ReportXlsxWriter::writeFile(report, layout, path, &error), qPrintable(error));

        QDomDocument sheet;
        sheet.setContent(part(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        QMap<int, double> widths; // 1-based column -> characters
        const QDomNodeList cols = sheet.elementsByTagName(QStringLiteral("col"));
        for (int i = 0; i < cols.size(); ++i) {
            const QDomElement col = cols.at(i).toElement();
            for (int n = col.attribute("min").toInt(); n <= col.attribute("max").toInt(); ++n)
                widths.insert(n, col.attribute("width").toDouble());
        }
        // "93,255,021.36" and the bold "-1,234,567.80" with the cell's padding.
        QVERIFY2(widths.value(2) >= 13 + 1, qPrintable(QString::number(widths.value(2))));
        QVERIFY2(widths.value(3) >= 13 * 1.1 + 1 - 0.01, qPrintable(QString::number(widths.value(3))));
        // The description keeps its printed width.
        QVERIFY(qAbs(widths.value(1) - 75) < 1);
    }

    // What the report prints as totals in bands are numbers under their columns, group lines carry
    // their sums as numbers, and dates are dates shown dd/mm/yyyy, in the detail and in bands.
    void totalsAndDatesAreValues()
    {
        Report report;
        report.pageHeader.height = 5;
        report.pageHeader.addLabel(QStringLiteral("data"), QRectF(0, 0, 40, 4), QStringLiteral("31/12/2020"));
        report.pageHeader.addLabel(QStringLiteral("ano"), QRectF(50, 0, 40, 4), QStringLiteral("2020"));
        auto rows = std::make_shared<ReportTable>(
            QStringList{QStringLiteral("GRUPO"), QStringLiteral("DATA"), QStringLiteral("VALOR")});
        rows->append({QStringLiteral("X"), QDate(2020, 3, 5), 85405384.76});
        rows->append({QStringLiteral("X"), QDateTime(QDate(2020, 4, 1), QTime(0, 0)), 0.24});
        rows->append({QStringLiteral("X"), QStringLiteral("20/05/2020"), 0.0}); // a date given as text
        ReportSection& s = report.addSection(QStringLiteral("s"));
        s.rows = rows;
        s.columns = {{QStringLiteral("DATA"), 30}, {QStringLiteral("VALOR"), 30, ReportAlign::Right, 2}};
        ReportGroup group;
        group.field = group.headerField = QStringLiteral("GRUPO");
        group.sumFields = {QStringLiteral("VALOR")};
        s.groups.push_back(group);
        s.summary.height = 5;
        s.summary.addLabel(QStringLiteral("total"), QRectF(0, 0, 30, 4), QStringLiteral("TOTAL"));
        s.summary.addLabel(QStringLiteral("soma"), QRectF(30, 0, 30, 4), QStringLiteral("85.405.385,00"), {},
                           ReportAlign::Right);
        s.summary.addLabel(QStringLiteral("mil"), QRectF(60, 0, 30, 4), QStringLiteral("-85.405"));
        const ReportLayout layout = ReportLayout::build(report);
        const QString path = m_dir.filePath(QStringLiteral("totais.xlsx"));
        QString error;
        QVERIFY2(ReportXlsxWriter::writeFile(report, layout, path, &error), qPrintable(error));

        const QMap<QString, QString> c = cells(path);
        const QMap<QString, WorkbookParts::Style> styles = WorkbookParts::cellStyles(path);
        const auto f = [&styles](const char* cell) { return styles.value(QLatin1String(cell)).format; };
        // Header: the date as a date (its serial number), the year stays text.
        QCOMPARE(c.value(QStringLiteral("A1")), QStringLiteral("44196"));
        QCOMPARE(f("A1"), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(c.value(QStringLiteral("B1")), QStringLiteral("2020"));
        QCOMPARE(f("B1"), QString());
        // The group's line, then the rows: dates and amounts.
        QCOMPARE(c.value(QStringLiteral("A2")), QStringLiteral("X"));
        QCOMPARE(c.value(QStringLiteral("B2")), QStringLiteral("85405385"));
        QCOMPARE(f("B2"), QStringLiteral("#,##0.00"));
        QCOMPARE(c.value(QStringLiteral("A3")), QStringLiteral("43895"));
        QCOMPARE(f("A3"), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(c.value(QStringLiteral("A4")), QStringLiteral("43922"));
        QCOMPARE(c.value(QStringLiteral("A5")), QStringLiteral("43971"));
        QCOMPARE(f("A5"), QStringLiteral("dd/mm/yyyy"));
        // The total under its column, as a number; an amount in thousands without decimals too.
        QCOMPARE(c.value(QStringLiteral("A6")), QStringLiteral("TOTAL"));
        QCOMPARE(c.value(QStringLiteral("B6")), QStringLiteral("85405385"));
        QCOMPARE(f("B6"), QStringLiteral("#,##0.00"));
        QCOMPARE(c.value(QStringLiteral("C6")), QStringLiteral("-85405"));
        QCOMPARE(f("C6"), QStringLiteral("#,##0"));
    }

    // The sheet prints like the report: its paper, orientation and margins, every column on the
    // page's width, and no more pages down than the report has.
    void printsOnTheReportsPages_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("shownOrientation");
        QTest::addColumn<QString>("paperCode");
        QTest::newRow("A4 landscape, one page") << int(QPageLayout::Landscape) << int(QPageSize::A4) << 0 << "landscape"
                                                << "9";
        QTest::newRow("A4 portrait, several pages")
            << int(QPageLayout::Portrait) << int(QPageSize::A4) << 150 << "portrait"
            << "9";
        QTest::newRow("Letter landscape") << int(QPageLayout::Landscape) << int(QPageSize::Letter) << 60 << "landscape"
                                          << "1";
    }
    void printsOnTheReportsPages()
    {
        QFETCH(int, orientation);
        QFETCH(int, paper);
        QFETCH(int, lines);
        QFETCH(QString, shownOrientation);
        QFETCH(QString, paperCode);
        auto rows = ReportFixture::annexLines();
        for (int i = 0; i < lines; ++i)
            rows->append({3, 1, i, QStringLiteral("Linha %1").arg(i), i, i, QStringLiteral("1")});
        Report report;
        report.orientation = QPageLayout::Orientation(orientation);
        report.pageSize = QPageSize::PageSizeId(paper);
        report.margins = QMarginsF(12.7, 6.35, 25.4, 10);
        ReportFixture::build(report, rows);
        report.sections.front().columns.front().width = report.printableWidthMm() - 70;
        const ReportLayout layout = ReportLayout::build(report);
        QCOMPARE(layout.pages.size() > 1, lines > 0);
        const QString path = m_dir.filePath(QStringLiteral("pagina.xlsx"));
        QString error;
        QVERIFY2(ReportXlsxWriter::writeFile(report, layout, path, &error), qPrintable(error));

        const QMap<QString, QString> setup = WorkbookParts::pageSetup(path);
        QCOMPARE(setup.value(QStringLiteral("orientation")), shownOrientation);
        QCOMPARE(setup.value(QStringLiteral("paperSize")), paperCode);
        QCOMPARE(setup.value(QStringLiteral("fitToPage")), QStringLiteral("1"));
        QCOMPARE(setup.value(QStringLiteral("fitToWidth"), QStringLiteral("1")), QStringLiteral("1"));
        QCOMPARE(setup.value(QStringLiteral("fitToHeight"), QStringLiteral("1")), QString::number(layout.pages.size()));
        const QMap<QString, double> inches{{QStringLiteral("left"), 0.5},
                                           {QStringLiteral("top"), 0.25},
                                           {QStringLiteral("right"), 1.0},
                                           {QStringLiteral("bottom"), 10 / 25.4}};
        for (auto m = inches.begin(); m != inches.end(); ++m)
            QVERIFY2(qAbs(setup.value(m.key()).toDouble() - m.value()) < 0.001, qPrintable(m.key()));
    }

    void failedWriteLeavesNoFile()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        const ReportLayout layout = ReportLayout::build(report);
        const QString path = m_dir.filePath(QStringLiteral("falta/anexo.xlsx"));
        QString error;
        QVERIFY(!ReportXlsxWriter::writeFile(report, layout, path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestReportXlsxWriter)
#include "tst_ReportXlsxWriter.moc"
