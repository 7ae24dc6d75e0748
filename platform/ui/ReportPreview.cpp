/*
 * Shows a laid-out report in a modal dialog, from which it can be printed or saved as PDF or xlsx.
 * The dialog builds the layout once, and the preview widget, both file writers and the print loop
 * work from that one result, so page breaks agree between them. Positions are held in millimetres;
 * screen and printer differ in the dots per millimetre they pass to ReportLayout::paint. install()
 * has to run before reports can reach this dialog through ReportViewer, and prompts go through
 * DialogSeam.
 */
#include "platform/ui/ReportPreview.h"

#include "platform/DesktopSeam.h"
#include "platform/DialogSeam.h"
#include "platform/ReportPdfWriter.h"
#include "platform/ReportViewer.h"
#include "platform/ReportXlsxWriter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kGap = 12; // pixels between pages and around them

} // namespace

// Draws the pages one under the other.
class ReportPreviewPages : public QWidget
{
public:
    ReportPreviewPages(const ReportLayout& layout, QWidget* parent) : QWidget(parent), m_layout(layout)
    {
        // Qt does not erase the background of an opaque widget, so paintEvent has to fill the
        // whole exposed area itself, the gaps included.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Fixes the widget's size to the page stack at this zoom. Each page brings one gap below it
    // and the first has one more above, hence count * (height + kGap) + kGap.
    void setZoom(int percent)
    {
        m_zoom = percent;
        const QSize page = pageSize();
        const int count = int(m_layout.pages.size());
        setFixedSize(page.width() + 2 * kGap, count * (page.height() + kGap) + kGap);
        update();
    }
    // Screen scale with the zoom in it: at 96 dpi, 100 percent gives 3.78 dots per millimetre and
    // 50 percent gives 1.89.
    double dotsPerMm() const { return logicalDpiX() / 25.4 * m_zoom / 100.0; }
    QSize pageSize() const
    {
        return QSize(qRound(m_layout.pageSize.width() * dotsPerMm()), qRound(m_layout.pageSize.height() * dotsPerMm()));
    }
    // Index from 0 of the page at height y, where the gap below a page counts as part of that
    // page. With A4 at 96 dpi and 100 percent a page is 1123 pixels high, so pages start 1135
    // apart: y = 1146 gives 0 and y = 1147 gives 1. Values beyond either end are held to the first
    // or last page.
    int pageAt(int y) const
    {
        return qBound(0, (y - kGap) / (pageSize().height() + kGap), int(m_layout.pages.size()) - 1);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QSize page = pageSize();
        for (int i = 0; i < int(m_layout.pages.size()); ++i) {
            const QRect r(kGap, kGap + i * (page.height() + kGap), page.width(), page.height());
            // Pages outside the exposed area are skipped, so scrolling a long report draws just
            // the pages in view.
            if (!r.intersects(event->rect()))
                continue;
            painter.fillRect(r, Qt::white);
            ReportLayout::paint(painter, m_layout.pages[i], dotsPerMm(), r.topLeft());
        }
    }

private:
    // A reference to the dialog's layout, not a copy; it must stay alive as long as this widget
    // can paint.
    const ReportLayout& m_layout;
    int m_zoom = 100;
};

namespace {

class PreviewViewer final : public ReportViewer
{
public:
    void show(Report& report) override
    {
        ReportPreview preview(report);
        DialogSeam::current().execModal(&preview);
    }
};

} // namespace

ReportPreview::ReportPreview(Report& report, QWidget* parent) : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    m_layout = ReportLayout::build(report);
    // A zoom of zero or less means none was set and falls back to 100 percent.
    m_zoom = report.output.zoomPercent > 0 ? report.output.zoomPercent : 100;
    setWindowTitle(report.title.isEmpty() ? report.name : report.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* toolbar = new QToolBar(this);
    QAction* print = toolbar->addAction(QStringLiteral("Imprimir"), this, &ReportPreview::printReport);
    print->setObjectName(QStringLiteral("actImprimir"));
    QAction* save = toolbar->addAction(QStringLiteral("Salvar em arquivo"), this, &ReportPreview::exportReport);
    save->setObjectName(QStringLiteral("actSalvar"));
    toolbar->addSeparator();
    QAction* close = toolbar->addAction(QStringLiteral("Fechar"), this, &QDialog::accept);
    close->setObjectName(QStringLiteral("actFechar"));
    toolbar->addSeparator();
    m_pageLabel = new QLabel(toolbar);
    m_pageLabel->setObjectName(QStringLiteral("lblPagina"));
    toolbar->addWidget(m_pageLabel);

    m_pages = new ReportPreviewPages(m_layout, this);
    // Sizes the widget before it goes into the scroll area; the width read for resize() below
    // depends on it.
    m_pages->setZoom(m_zoom);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollPaginas"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_pages);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ReportPreview::updatePageLabel);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(toolbar);
    box->addWidget(m_scroll);
    // The window opens maximized, so this is the size it takes when the user restores it.
    resize(m_pages->width() + 40, 700);
    setWindowState(Qt::WindowMaximized);
    updatePageLabel();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::updatePageLabel()
{
    // The page counted as current is the one a third of the way down the viewport, not the one at
    // its top edge. With a viewport 600 high scrolled to 950, the point tested is 1150, which with
    // the A4 figures above is already page 2.
    const int page = m_pages->pageAt(m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3);
    m_pageLabel->setText(QStringLiteral("  Página %1 de %2").arg(page + 1).arg(pageCount()));
}

// Completes a file name so that its suffix names a format that can be written. A known suffix wins
// over workbookType: "a.pdf" stays as it is even with the workbook type chosen. "a.xls" becomes
// "a.xlsx", and "rel.2024" with the PDF type becomes "rel.2024.pdf". Completing a finished name
// again changes nothing.
QString ReportPreview::exportFileName(const QString& chosen, bool workbookType)
{
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (suffix == QLatin1String("xls"))
        return chosen + QLatin1Char('x');
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("pdf"))
        return chosen;
    return chosen + (workbookType ? QStringLiteral(".xlsx") : QStringLiteral(".pdf"));
}

void ReportPreview::exportReport()
{
    const QString base = m_report.name.isEmpty() ? QStringLiteral("Relatorio") : m_report.name;
    const QString pdf = QStringLiteral("Arquivo PDF (*.pdf)");
    const QString workbook = QStringLiteral("Planilha do Excel (*.xlsx)");
    const bool workbookFirst =
        m_report.output.defaultFileDevice.compare(QLatin1String("XLS"), Qt::CaseInsensitive) == 0;
    // Goes in as the preselected type and comes back as the user's choice. It is compared with the
    // workbook text below, so both must match the filter entries exactly.
    QString type = workbookFirst ? workbook : pdf;
    const QString filter =
        workbookFirst ? workbook + QStringLiteral(";;") + pdf : pdf + QStringLiteral(";;") + workbook;
    const QString chosen = DialogSeam::current().saveFileNameAndType(QStringLiteral("Salvar relatório"),
                                                                     QDir::home().filePath(base), filter, &type);
    if (chosen.isEmpty())
        return;
    const QString path = exportFileName(chosen, type == workbook);
    // Tested on the completed name, since the suffix added above may lead to an existing file the
    // user did not type.
    if (QFileInfo::exists(path)) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("Atenção");
        m.text = QStringLiteral("O arquivo %1 já existe.\rDeseja substituí-lo?").arg(QDir::toNativeSeparators(path));
        m.icon = DialogSeam::Question;
        m.buttons = DialogSeam::Yes | DialogSeam::No;
        m.defaultButton = DialogSeam::No;
        if (DialogSeam::current().message(m) != DialogSeam::Yes)
            return;
    }
    exportTo(path);
}

bool ReportPreview::exportTo(const QString& chosen)
{
    // For a name from exportReport this changes nothing; a caller passing a name without a known
    // suffix gets a PDF.
    const QString path = exportFileName(chosen, false);
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool workbook = suffix == QLatin1String("xlsx");
    QString error;
    const bool ok = workbook ? ReportXlsxWriter::writeFile(m_report, m_layout, path, &error)
                             : ReportPdfWriter::writeFile(m_report, m_layout, path, &error);
    if (!ok) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("Erro");
        m.text = QStringLiteral("Não foi possível gravar o arquivo %1:\r%2").arg(QDir::toNativeSeparators(path), error);
        m.icon = DialogSeam::Critical;
        DialogSeam::current().message(m);
        return false;
    }
    // Only workbooks are opened after saving. A failure to open is a warning and the result stays
    // true, because the file has been written.
    if (workbook && m_report.output.openAfterExport && !DesktopSeam::current().openUrl(QUrl::fromLocalFile(path))) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("Atenção");
        m.text = QStringLiteral("O arquivo %1 foi gravado, mas não foi possível abri-lo.")
                     .arg(QDir::toNativeSeparators(path));
        m.icon = DialogSeam::Warning;
        DialogSeam::current().message(m);
    }
    return true;
}

void ReportPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(m_report.pageSize));
    printer.setPageOrientation(m_report.orientation);
    // Puts the painter's origin at the corner of the paper instead of the printable area, so that
    // the layout's positions count from the paper's edge.
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    if (DialogSeam::current().execModal(&dialog) != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer)) {
        DialogSeam::Message m;
        m.caption = QStringLiteral("Erro");
        m.text = QStringLiteral("Não foi possível iniciar a impressão.");
        m.icon = DialogSeam::Critical;
        DialogSeam::current().message(m);
        return;
    }
    // Qt reports 0 for a range that is not set, which here means from the first page or to the
    // last. The numbers start at 1, so a range of 2 to 3 draws pages[1] and pages[2].
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last = printer.toPage() > 0 ? printer.toPage() : pageCount();
    const double dotsPerMm = printer.resolution() / 25.4;
    for (int i = first; i <= last && i <= pageCount(); ++i) {
        // begin() has already opened the first sheet; a new one is asked for only between pages,
        // which avoids a blank sheet at either end.
        if (i > first)
            printer.newPage();
        ReportLayout::paint(painter, m_layout.pages[i - 1], dotsPerMm);
    }
    painter.end();
}

void ReportPreview::install()
{
    // Static because its address is handed over and must stay valid after this function returns.
    static PreviewViewer viewer;
    ReportViewer::install(&viewer);
}
