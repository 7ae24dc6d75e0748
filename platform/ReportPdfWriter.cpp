#include "platform/ReportPdfWriter.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int kResolution = 1200; // dpi of the PDF's coordinate space; matches the layout's measures

QString xmlText(const QString& text)
{
    return text.toHtmlEscaped();
}

// The XMP packet takes the creation date the writer stamps on the Info dictionary from its own
// reading of the clock: it is written with this placeholder of the same length, and the date goes
// in once the document is complete, so both metadata sets agree (PDF/A-1) and no byte moves.
const char kDatePlaceholder[] = "0000-00-00T00:00:00+00:00";

// The Info dictionary's "D:YYYYMMDDHHmmSS" + "Z" or "+HH'mm'" as "YYYY-MM-DDTHH:mm:SS+HH:mm";
// empty when the document has none.
QByteArray infoCreationDate(const QByteArray& pdf)
{
    const QByteArray key = "/CreationDate (D:";
    const qsizetype at = pdf.indexOf(key);
    if (at < 0)
        return {};
    const QByteArray d = pdf.mid(at + key.size(), 21);
    if (d.size() < 15)
        return {};
    for (int i = 0; i < 14; ++i)
        if (d[i] < '0' || d[i] > '9')
            return {};
    QByteArray zone;
    if (d[14] == 'Z')
        zone = "+00:00";
    else if ((d[14] == '+' || d[14] == '-') && d.size() >= 21 && d[17] == '\'')
        zone = d.mid(14, 3) + ':' + d.mid(18, 2);
    else
        return {};
    return d.mid(0, 4) + '-' + d.mid(4, 2) + '-' + d.mid(6, 2) + 'T' + d.mid(8, 2) + ':' + d.mid(10, 2) + ':' +
           d.mid(12, 2) + zone;
}

void stampXmpDates(QByteArray& pdf)
{
    QByteArray date = infoCreationDate(pdf);
    if (date.size() != qsizetype(sizeof kDatePlaceholder - 1))
        date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss+00:00")).toLatin1();
    pdf.replace(kDatePlaceholder, date);
}

// The document's XMP packet: title, author and the PDF/A-1b identification. The writer's own
// packet has no author, and the author is what the house settings ask for.
QByteArray xmpMetadata(const QString& title, const QString& author, const QString& creatorTool)
{
    const QString now = QString::fromLatin1(kDatePlaceholder);
    QString xmp =
        QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "<rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n");
    xmp = xmp.arg(xmlText(title));
    if (!author.isEmpty())
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n").arg(xmlText(author));
    xmp += QStringLiteral(
               "</rdf:Description>\n"
               "<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" xmp:CreatorTool=\"%1\" "
               "xmp:CreateDate=\"%2\" xmp:ModifyDate=\"%2\"/>\n"
               "<rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\" pdf:Producer=\"Qt %3\"/>\n"
               "<rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\" pdfaid:part=\"1\" "
               "pdfaid:conformance=\"B\"/>\n"
               "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>")
               .arg(xmlText(creatorTool), now, QString::fromLatin1(qVersion()));
    return xmp.toUtf8();
}

bool paintDocument(const Report& report, const ReportLayout& layout, QIODevice& device, QString* error)
{
    QPdfWriter writer(&device);
    writer.setPdfVersion(report.output.pdfA ? QPagedPaintDevice::PdfVersion_A1b : QPagedPaintDevice::PdfVersion_1_4);
    writer.setResolution(kResolution);
    const QString title = report.title.isEmpty() ? report.name : report.title;
    const QString creator =
        report.output.xlsApplication.isEmpty() ? report.output.author : report.output.xlsApplication;
    writer.setTitle(title);
    writer.setCreator(creator);
    if (report.output.pdfA)
        writer.setDocumentXmpMetadata(xmpMetadata(title, report.output.author, creator));
    writer.setPageLayout(
        QPageLayout(QPageSize(report.pageSize), report.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = device.errorString();
        return false;
    }
    const double dotsPerMm = kResolution / 25.4;
    for (size_t i = 0; i < layout.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        ReportLayout::paint(painter, layout.pages[i], dotsPerMm);
    }
    if (!painter.end()) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}

} // namespace

bool ReportPdfWriter::write(const Report& report, const ReportLayout& layout, QIODevice& device, QString* error)
{
    if (!report.output.pdfA)
        return paintDocument(report, layout, device, error);
    // Built in memory first: the XMP dates are stamped once the Info dictionary holds its own.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!paintDocument(report, layout, buffer, error))
        return false;
    QByteArray pdf = buffer.data();
    stampXmpDates(pdf);
    if (device.write(pdf) != pdf.size()) {
        if (error)
            *error = device.errorString();
        return false;
    }
    return true;
}

bool ReportPdfWriter::writeFile(const Report& report, const ReportLayout& layout, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!AtomicFile::open(file, error))
        return false;
    if (!write(report, layout, file, error)) {
        file.cancelWriting();
        return false;
    }
    return AtomicFile::commit(file, error);
}
