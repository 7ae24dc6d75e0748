#include "ReportFixture.h"

#include "platform/DesktopSeam.h"
#include "platform/ReportViewer.h"
#include "platform/ui/ReportPreview.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"

#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class Desktop final : public DesktopSeam
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RecordingDialogSeam> m_dialogs;
    Desktop m_desktop;
    std::unique_ptr<ScopedSeam<DesktopSeam>> m_desktopInstalled;
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        m_dialogs = std::make_unique<RecordingDialogSeam>();
        m_desktop.opened.clear();
        m_desktopInstalled = std::make_unique<ScopedSeam<DesktopSeam>>(m_desktop);
    }
    void cleanup()
    {
        // ReportPreview::install() puts the program's own viewer in place.
        ReportViewer::install(nullptr);
        m_desktopInstalled.reset();
        m_dialogs.reset();
    }

    void showsEveryPageAtFullSize()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportPreview preview(report);
        QCOMPARE(preview.pageCount(), 1);
        QCOMPARE(preview.zoomPercent(), 100);
        auto* pages = preview.findChild<QWidget*>(QStringLiteral("scrollPaginas"));
        QVERIFY(pages);
        const QWidget* canvas = static_cast<QScrollArea*>(pages)->widget();
        const double a4Width = 297.0 / 25.4 * canvas->logicalDpiX();
        QVERIFY(qAbs(canvas->width() - a4Width) < 40);
        QCOMPARE(preview.findChild<QLabel*>(QStringLiteral("lblPagina"))->text().trimmed(),
                 QStringLiteral("Página 1 de 1"));
    }

    void exportsPdfByDefaultAndOpensWorkbooks()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportPreview preview(report);

        m_dialogs->answerPath(m_dir.filePath(QStringLiteral("anexo")));
        preview.exportReport();
        QCOMPARE(m_dialogs->requests().size(), 1);
        QCOMPARE(m_dialogs->requests().first().kind, RecordingDialogSeam::SaveFile);
        QVERIFY(m_dialogs->requests().first().filter.startsWith(QLatin1String("Arquivo PDF")));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("anexo.pdf"))));
        QVERIFY(m_desktop.opened.isEmpty());

        const QString workbook = m_dir.filePath(QStringLiteral("anexo.xlsx"));
        m_dialogs->answerPath(workbook);
        preview.exportReport();
        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(workbook)});
        QVERIFY(m_dialogs->messages().isEmpty());

        preview.exportReport(); // cancelled
        QCOMPARE(m_desktop.opened.size(), 1);
    }

    void failedExportIsReportedAndNothingOpens()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportPreview preview(report);
        QVERIFY(!preview.exportTo(m_dir.filePath(QStringLiteral("nao/existe.xlsx"))));
        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(m_dialogs->messages().first().icon, DialogSeam::Critical);
        QVERIFY(m_dialogs->messages().first().text.contains(QLatin1String("existe.xlsx")));
        QVERIFY(m_desktop.opened.isEmpty());
    }

    void printAsksThroughTheSeamAndInstalledViewerShowsPreview()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        {
            ReportPreview preview(report);
            preview.printReport(); // the recorded dialog is cancelled
        }
        QCOMPARE(m_dialogs->requests().size(), 1);
        QCOMPARE(m_dialogs->requests().first().windowClass, QStringLiteral("QPrintDialog"));

        // Accepted: the pages go to the chosen printer (here one that prints to a file).
        const QString printed = m_dir.filePath(QStringLiteral("impresso.pdf"));
        m_dialogs->answerModal([&printed](QObject* window) {
            auto* dialog = qobject_cast<QPrintDialog*>(window);
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(printed);
            return int(QDialog::Accepted);
        });
        {
            ReportPreview preview(report);
            preview.printReport();
        }
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        QVERIFY(text.readAllStandardOutput().contains("MARIA DA SILVA"));

        int shownPages = -1;
        m_dialogs->answerModal([&shownPages](QObject* window) {
            shownPages = qobject_cast<ReportPreview*>(window)->pageCount();
            return 0;
        });
        ReportPreview::install();
        ReportViewer::current().show(report);
        QCOMPARE(m_dialogs->requests().last().windowClass, QStringLiteral("ReportPreview"));
        QCOMPARE(shownPages, 1);
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_ReportPreview.moc"
