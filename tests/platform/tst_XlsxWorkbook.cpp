#include "platform/XlsxWorkbook.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

class TestXlsxWorkbook : public QObject
{
    Q_OBJECT

private:
    static QByteArray unzip(const QStringList& arguments, int* exitCode = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral("unzip"), arguments);
        p.waitForFinished(30000);
        if (exitCode)
            *exitCode = p.exitCode();
        return p.readAllStandardOutput();
    }
    static QByteArray part(const QString& workbook, const QString& name)
    {
        return unzip({QStringLiteral("-p"), workbook, name});
    }

    // A workbook as libxlsxwriter leaves it: one sheet with a text and a number.
    static bool writeWorkbook(const QString& path)
    {
        lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Planilha");
        worksheet_write_string(sheet, 0, 0, "Receita", nullptr);
        worksheet_write_number(sheet, 1, 0, 93255021.36, nullptr);
        return workbook_close(workbook) == LXW_NO_ERROR;
    }

    QTemporaryDir m_dir;

private slots:
    void columnFit_data()
    {
        QTest::addColumn<QString>("text");  // noted as text when not empty
        QTest::addColumn<double>("number"); // noted as a number otherwise
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("minimum"); // 0: none
        QTest::addColumn<double>("width");
        QTest::newRow("text") << "Receita" << 0.0 << 0 << false << 0.0 << 8.0;
        QTest::newRow("longest line") << "RECEITAS\nCORRENTES (I)" << 0.0 << 0 << false << 0.0 << 14.0;
        QTest::newRow("amount with thousands") << "" << 93255021.36 << 2 << false << 0.0 << 14.0;
        QTest::newRow("negative amount") << "" << -1234.5 << 2 << false << 0.0 << 10.0;
        QTest::newRow("bold amount") << "" << 1000000.0 << 0 << true << 0.0 << 10.9;
        QTest::newRow("minimum kept") << "" << 7.0 << 2 << false << 17.5 << 17.5;
        QTest::newRow("minimum exceeded") << "" << 93255021.36 << 2 << false << 10.0 << 14.0;
        QTest::newRow("at most 255") << QString(300, QLatin1Char('x')) << 0.0 << 0 << false << 0.0 << 255.0;
    }

    void columnFit()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(int, decimals);
        QFETCH(bool, bold);
        QFETCH(double, minimum);
        QFETCH(double, width);
        XlsxWorkbook::ColumnFit fit;
        if (minimum > 0)
            fit.setMinimum(2, minimum);
        if (!text.isEmpty())
            fit.noteText(2, text, bold);
        else
            fit.noteNumber(2, number, decimals, bold);
        QCOMPARE(fit.columnCount(), 3);
        QCOMPARE(fit.width(0), 0.0);
        QVERIFY2(qAbs(fit.width(2) - width) < 1e-9, qPrintable(QString::number(fit.width(2))));
    }

    // The library's name in the application field gives way to the program's; the rest of the
    // package is untouched and the archive stays sound.
    void setApplicationRewritesTheField()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pasta.xlsx"));
        QVERIFY(writeWorkbook(path));
        const QByteArray sheet = part(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(!sheet.isEmpty());
        QVERIFY(part(path, QStringLiteral("docProps/app.xml")).contains("<Application>"));

        QString error;
        QVERIFY2(XlsxWorkbook::setApplication(path, QStringLiteral("BRUX 8.0 & Cia"), &error), qPrintable(error));
        const QByteArray app = part(path, QStringLiteral("docProps/app.xml"));
        QVERIFY2(app.contains("<Application>BRUX 8.0 &amp; Cia</Application>"), app.constData());
        QVERIFY(!app.contains("Microsoft"));
        QCOMPARE(part(path, QStringLiteral("xl/worksheets/sheet1.xml")), sheet);
        int code = -1;
        unzip({QStringLiteral("-tq"), path}, &code);
        QCOMPARE(code, 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pasta.xlsx")});
    }

    void setApplicationRefusesWhatIsNoWorkbook()
    {
        const QString path = m_dir.filePath(QStringLiteral("texto.xlsx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("não é um pacote");
        f.close();
        QString error;
        QVERIFY(!XlsxWorkbook::setApplication(path, QStringLiteral("BRUX 8.0"), &error));
        QVERIFY(error.contains(QStringLiteral("texto.xlsx")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("não é um pacote"));
    }
};

QTEST_GUILESS_MAIN(TestXlsxWorkbook)
#include "tst_XlsxWorkbook.moc"
