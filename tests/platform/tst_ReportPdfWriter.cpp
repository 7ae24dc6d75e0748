#include "ReportFixture.h"

#include "platform/ReportLayout.h"
#include "platform/ReportPdfWriter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestReportPdfWriter : public QObject
{
    Q_OBJECT

private:
    static QString run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString writeReport(Report& report, const QString& name)
    {
        const QString path = m_dir.filePath(name);
        const ReportLayout layout = ReportLayout::build(report);
        QString error;
        if (!ReportPdfWriter::writeFile(report, layout, path, &error))
            qWarning() << error;
        return path;
    }

    QTemporaryDir m_dir;

private slots:
    void declaresPdfA1bAndEmbedsFonts()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        // Translucent inputs must not become transparency in the file.
        QImage logo(40, 40, QImage::Format_ARGB32);
        logo.fill(QColor(0, 100, 0, 100));
        report.element(QStringLiteral("LogoBrasao1"))->image = logo;
        report.section(QStringLiteral("receita"))->beforeRow = [](int, ReportRowStyle& style) {
            style.background = QColor(200, 200, 200, 120);
        };
        const QString path = writeReport(report, QStringLiteral("anexo.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-1.4"));
        QVERIFY(pdf.contains("pdfaid:part>1<") || pdf.contains("pdfaid:part=\"1\""));
        QVERIFY(pdf.contains("pdfaid:conformance>B<") || pdf.contains("pdfaid:conformance=\"B\""));
        QVERIFY(pdf.contains("<dc:creator><rdf:Seq><rdf:li>Autor de Teste</rdf:li>"));
        QCOMPARE(pdf.count("/SMask"), pdf.count("/SMask /None")); // soft masks only switched off
        for (const char* transparency : {"/ca 0", "/CA 0", "/ca .", "/CA ."})
            QVERIFY2(!pdf.contains(transparency), transparency);

        const QStringList fonts = run(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(fonts.size() > 2, qPrintable(fonts.join(QLatin1Char('\n'))));
        for (const QString& line : fonts.mid(2)) {
            // name type encoding emb sub uni object ID
            const QStringList cols = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            QVERIFY2(cols.size() >= 7 && cols.at(cols.size() - 5) == QLatin1String("yes"), qPrintable(line));
            QVERIFY2(line.contains(QLatin1String("Liberation")) || line.contains(QLatin1String("DejaVu")),
                     qPrintable(line));
        }
    }

    // The XMP packet and the Info dictionary tell one creation date, from one reading of the clock,
    // and the producer of the Qt that wrote the file.
    void metadataSetsAgree()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        QFile file(writeReport(report, QStringLiteral("datas.pdf")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        const QRegularExpression info(
            QStringLiteral("/CreationDate \\(D:(\\d{4})(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)(\\d\\d)"
                           "(Z|[+-]\\d\\d'\\d\\d')"));
        const QRegularExpressionMatch i = info.match(QString::fromLatin1(pdf));
        QVERIFY(i.hasMatch());
        QString zone = i.captured(7) == QLatin1String("Z") ? QStringLiteral("+00:00") : i.captured(7);
        zone.replace(QLatin1Char('\''), QLatin1Char(':'));
        zone.chop(zone.endsWith(QLatin1Char(':')) ? 1 : 0);
        const QString expected =
            QStringLiteral("%1-%2-%3T%4:%5:%6%7")
                .arg(i.captured(1), i.captured(2), i.captured(3), i.captured(4), i.captured(5), i.captured(6), zone);
        QVERIFY2(pdf.contains(("xmp:CreateDate=\"" + expected + "\"").toLatin1()), qPrintable(expected));
        QVERIFY(pdf.contains(("xmp:ModifyDate=\"" + expected + "\"").toLatin1()));
        QVERIFY(pdf.contains(QByteArray("pdf:Producer=\"Qt ") + qVersion() + '"'));
    }

    void textHoldsHeaderLinesSignersAndNote()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        report.element(QStringLiteral("ppPERI"))->text = QStringLiteral("PERIODO: Janeiro a Abril 2020/BIMESTRE 2");
        const QString text =
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), writeReport(report, QStringLiteral("t.pdf")), QStringLiteral("-")});
        for (const char* expected :
             {"PREFEITURA MUNICIPAL DE TESTE", "RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA",
              "PERIODO: Janeiro a Abril 2020/BIMESTRE 2", "ESPECIFICAÇÃO", "RECEITAS CORRENTES (I)",
              "Impostos, Taxas e Contribuições de Melhoria", "1.234.567,89", "2,68", "-2,68", "1.000.000.000,00",
              "MARIA DA SILVA", "CPF: 987.654.321-00", "Nota Explicativa", "Valores conforme balancete do período.",
              "Página 1 de 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QLatin1String("Linha oculta")));
        // Deeper lines start further right than their parents.
        const QStringList lines = text.split(QLatin1Char('\n'));
        auto column = [&lines](const QString& what) -> qsizetype {
            for (const QString& l : lines)
                if (l.contains(what))
                    return l.indexOf(what);
            return -1;
        };
        QVERIFY(column(QStringLiteral("RECEITAS CORRENTES")) < column(QStringLiteral("Impostos, Taxas")));
        QVERIFY(column(QStringLiteral("Impostos, Taxas")) < column(QStringLiteral("IPTU")));
    }

    void emptyDataGivesOneBlankPage()
    {
        Report report;
        ReportFixture::build(report, std::make_shared<ReportTable>(QStringList{QStringLiteral("DESCRICAO")}));
        const QString path = writeReport(report, QStringLiteral("vazio.pdf"));
        QVERIFY(run(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        QCOMPARE(run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).trimmed(), QString());
    }

    void failedWriteLeavesNoFile()
    {
        Report report;
        ReportFixture::build(report, ReportFixture::annexLines());
        const ReportLayout layout = ReportLayout::build(report);
        const QString path = m_dir.filePath(QStringLiteral("nao/existe/anexo.pdf"));
        QString error;
        QVERIFY(!ReportPdfWriter::writeFile(report, layout, path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(TestReportPdfWriter)
#include "tst_ReportPdfWriter.moc"
