#include "ReportFixture.h"

#include "platform/DesktopSeam.h"
#include "platform/DialogSeam.h"
#include "platform/ReportViewer.h"
#include "platform/ui/ReportPreview.h"

#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

namespace {

class Dialogs final : public DialogSeam
{
public:
    QString answer;
    QStringList filters;
    QVector<Message> messages;
    QStringList modals;
    Button message(const Message& m) override
    {
        messages.append(m);
        return Ok;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString& filter) override
    {
        filters << filter;
        return answer;
    }
    QString existingDirectory(const QString&, const QString&) override { return {}; }
    int execModal(QObject* window) override
    {
        modals << QString::fromLatin1(window->metaObject()->className());
        if (auto* preview = qobject_cast<ReportPreview*>(window))
            shownPages = preview->pageCount();
        return 0;
    }
    int shownPages = -1;
};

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

class tst_ReportPreview : public QObject
{
    Q_OBJECT

private:
    Dialogs m_dialogs;
    Desktop m_desktop;
    QTemporaryDir m_dir;

private slots:
    void init()
    {
        m_dialogs = Dialogs();
        m_desktop.opened.clear();
        DialogSeam::install(&m_dialogs);
        DesktopSeam::install(&m_desktop);
    }
    void cleanup()
    {
        DialogSeam::install(nullptr);
        DesktopSeam::install(nullptr);
        ReportViewer::install(nullptr);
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
        QCOMPARE(preview.findChild<QLabel*>(QStringLiteral("lblPagina"))->text().trimmed(), QStringLiteral("Página 1 de 1"));
    }

    void exportsPdfByDefaultAndOpensWorkbooks()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportPreview preview(report);

        m_dialogs.answer = m_dir.filePath(QStringLiteral("anexo"));
        preview.exportReport();
        QVERIFY(m_dialogs.filters.first().startsWith(QLatin1String("Arquivo PDF")));
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("anexo.pdf"))));
        QVERIFY(m_desktop.opened.isEmpty());

        m_dialogs.answer = m_dir.filePath(QStringLiteral("anexo.xlsx"));
        preview.exportReport();
        QCOMPARE(m_desktop.opened, QList<QUrl>{QUrl::fromLocalFile(m_dialogs.answer)});
        QVERIFY(m_dialogs.messages.isEmpty());

        m_dialogs.answer.clear(); // cancelled
        preview.exportReport();
        QCOMPARE(m_desktop.opened.size(), 1);
    }

    void failedExportIsReportedAndNothingOpens()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        ReportPreview preview(report);
        QVERIFY(!preview.exportTo(m_dir.filePath(QStringLiteral("nao/existe.xlsx"))));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(m_dialogs.messages.first().icon, DialogSeam::Critical);
        QVERIFY(m_dialogs.messages.first().text.contains(QLatin1String("existe.xlsx")));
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
        QCOMPARE(m_dialogs.modals, QStringList{QStringLiteral("QPrintDialog")});

        ReportPreview::install();
        ReportViewer::current().show(report);
        QCOMPARE(m_dialogs.modals.last(), QStringLiteral("ReportPreview"));
        QCOMPARE(m_dialogs.shownPages, 1);
    }
};

QTEST_MAIN(tst_ReportPreview)
#include "tst_ReportPreview.moc"
