#include "ReportFixture.h"

#include "platform/ReportLayout.h"
#include "platform/ReportXlsxWriter.h"

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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
        QVERIFY(part(path, QStringLiteral("docProps/custom.xml")).contains("BRUX 8.0"));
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
