#include "ReportFixture.h"

#include "platform/DesktopSeam.h"
#include "platform/ReportViewer.h"
#include "platform/ui/ReportPreview.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/WorkbookParts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Desktop final : public DesktopSeam
{
public:
    QList<QUrl> opened;
    bool accepts = true;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return accepts;
    }
};

// A user who picks the file type from the save dialog's list; everything else goes to the
// recording seam.
class TypeChoice final : public DialogSeam
{
public:
    QString type;    // the type picked (empty: the one preselected)
    QString offered; // the type the dialog preselected
    explicit TypeChoice(RecordingDialogSeam& inner) : m_inner(inner) {}

protected:
    Button showMessage(const Message& m) override { return m_inner.message(m); }
    QString chooseOpenFile(const QString& c, const QString& d, const QString& f) override
    {
        return m_inner.openFileName(c, d, f);
    }
    QString chooseSaveFile(const QString& c, const QString& d, const QString& f) override
    {
        return m_inner.saveFileName(c, d, f);
    }
    QString chooseSaveFileAndType(const QString& c, const QString& d, const QString& f, QString* chosen) override
    {
        offered = *chosen;
        if (!type.isEmpty())
            *chosen = type;
        return m_inner.saveFileName(c, d, f);
    }
    QString chooseDirectory(const QString& c, const QString& d) override { return m_inner.existingDirectory(c, d); }
    int runModal(QObject* window) override { return m_inner.execModal(window); }

private:
    RecordingDialogSeam& m_inner;
    ScopedSeam<DialogSeam> m_installed{*this};
};

QByteArray head(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
}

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
        // It prints as the report does: in landscape, on one page.
        const QMap<QString, QString> setup = WorkbookParts::pageSetup(workbook);
        QCOMPARE(setup.value(QStringLiteral("orientation")), QStringLiteral("landscape"));
        QCOMPARE(setup.value(QStringLiteral("fitToPage")), QStringLiteral("1"));
        QCOMPARE(setup.value(QStringLiteral("fitToHeight"), QStringLiteral("1")), QStringLiteral("1"));

        preview.exportReport(); // cancelled
        QCOMPARE(m_desktop.opened.size(), 1);
    }

    // The type picked in the dialog decides the format and gives a bare name its extension; an
    // extension typed for one of the types wins.
    void chosenTypeDecidesTheFormat_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        const QString pdf = QStringLiteral("Arquivo PDF (*.pdf)");
        const QString xlsx = QStringLiteral("Planilha do Excel (*.xlsx)");
        QTest::newRow("workbook without extension") << xlsx << "anexo"
                                                    << "anexo.xlsx";
        QTest::newRow("pdf without extension") << pdf << "anexo"
                                               << "anexo.pdf";
        QTest::newRow("workbook, other dots") << xlsx << "anexo.2020"
                                              << "anexo.2020.xlsx";
        QTest::newRow("typed workbook over pdf") << pdf << "anexo.xlsx"
                                                 << "anexo.xlsx";
        QTest::newRow("old workbook extension") << xlsx << "anexo.xls"
                                                << "anexo.xlsx";
    }
    void chosenTypeDecidesTheFormat()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportPreview preview(report);
        TypeChoice choice(*m_dialogs);
        choice.type = type;
        QTemporaryDir dir;
        m_dialogs->answerPath(dir.filePath(typed));
        preview.exportReport();
        QCOMPARE(choice.offered, QStringLiteral("Arquivo PDF (*.pdf)"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QCOMPARE(head(dir.filePath(written)), QByteArray(written.endsWith(".pdf") ? "%PDF" : "PK\x03\x04"));
        QVERIFY(m_dialogs->messages().isEmpty());
    }

    void existingFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportPreview preview(report);
        TypeChoice choice(*m_dialogs);
        const QString file = m_dir.filePath(QStringLiteral("existente.pdf"));
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("antigo");
        }
        m_dialogs->answerPath(m_dir.filePath(QStringLiteral("existente")));
        m_dialogs->answerMessage(DialogSeam::No);
        preview.exportReport();
        QCOMPARE(m_dialogs->messages().size(), 1);
        const DialogSeam::Message question = m_dialogs->messages().first();
        QVERIFY(question.text.contains(QLatin1String("existente.pdf")));
        QCOMPARE(question.defaultButton, DialogSeam::No);
        QCOMPARE(head(file), QByteArray("anti"));

        m_dialogs->answerPath(m_dir.filePath(QStringLiteral("existente.pdf")));
        m_dialogs->answerMessage(DialogSeam::Yes);
        preview.exportReport();
        QCOMPARE(m_dialogs->messages().size(), 2);
        QCOMPARE(head(file), QByteArray("%PDF"));
    }

    void workbookThatCannotBeOpenedSaysSo()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportPreview preview(report);
        m_desktop.accepts = false;
        const QString workbook = m_dir.filePath(QStringLiteral("sem_programa.xlsx"));
        QVERIFY(preview.exportTo(workbook));
        m_desktop.accepts = true;
        QVERIFY(QFile::exists(workbook));
        QCOMPARE(m_desktop.opened.size(), 1);
        QCOMPARE(m_dialogs->messages().size(), 1);
        QCOMPARE(m_dialogs->messages().first().icon, DialogSeam::Warning);
        QVERIFY(m_dialogs->messages().first().text.contains(QLatin1String("sem_programa.xlsx")));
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
