#include "app/ImprimeRelatorio.h"
#include "platform/Report.h"
#include "platform/ReportTable.h"
#include "platform/ReportViewer.h"
#include "support/ScopedSeam.h"

#include <QTest>
#include <stdexcept>

namespace {

// A data source that records what was done to the screens bound to it.
class BoundRows final : public ReportTable
{
public:
    using ReportTable::ReportTable;
    QStringList calls;
    void disableControls() override { calls << QStringLiteral("disable"); }
    void enableControls() override { calls << QStringLiteral("enable"); }
};

class Viewer final : public ReportViewer
{
public:
    ReportOutputSettings seen;
    QStringList callsWhileShown;
    std::shared_ptr<BoundRows> rows;
    bool fail = false;
    void show(Report& report) override
    {
        seen = report.output;
        callsWhileShown = rows->calls;
        if (fail)
            throw std::runtime_error("falha no preview");
    }
};

} // namespace

class TestImprimeRelatorio : public QObject
{
    Q_OBJECT

private slots:
    void houseSettingsAndControls_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<QStringList>("whileShown");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("with rows") << 2 << false << QStringList{"disable"} << QStringList{"disable", "enable"};
        QTest::newRow("empty: controls stay enabled") << 0 << false << QStringList{} << QStringList{"enable"};
        QTest::newRow("preview fails: controls come back")
            << 1 << true << QStringList{"disable"} << QStringList{"disable", "enable"};
    }

    void houseSettingsAndControls()
    {
        QFETCH(int, rows);
        QFETCH(bool, fail);
        QFETCH(QStringList, whileShown);
        QFETCH(QStringList, after);

        Viewer viewer;
        viewer.fail = fail;
        viewer.rows = std::make_shared<BoundRows>(QStringList{QStringLiteral("DESCRICAO")});
        for (int i = 0; i < rows; ++i)
            viewer.rows->append({QStringLiteral("linha")});
        ScopedSeam<ReportViewer> installed(viewer);
        Report report;
        report.output.zoomPercent = 150;
        report.output.pdfA = false;
        report.output.blankWhenNoData = false;
        report.addSection(QStringLiteral("dados")).rows = viewer.rows;

        if (fail)
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, imprimeRelatorio(report));
        else
            imprimeRelatorio(report);

        QCOMPARE(viewer.callsWhileShown, whileShown);
        QCOMPARE(viewer.rows->calls, after);
        QVERIFY(viewer.seen.continuousPages);
        QCOMPARE(viewer.seen.zoomPercent, 100);
        QCOMPARE(viewer.seen.defaultFileDevice, QStringLiteral("PDF"));
        QVERIFY(viewer.seen.pdfA);
        QCOMPARE(viewer.seen.author, QString::fromUtf8(kAutorRelatorios));
        QCOMPARE(viewer.seen.xlsApplication, QStringLiteral("BRUX 8.0"));
        QVERIFY(viewer.seen.openAfterExport);
        QVERIFY(viewer.seen.blankWhenNoData);
    }
};

QTEST_MAIN(TestImprimeRelatorio)
#include "tst_ImprimeRelatorio.moc"
