#include "platform/WorkbookReader.h"
#include "platform/WorkbookWriter.h"
#include "support/WorkbookParts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestWorkbookWriter : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void writesCellsStylesAndFittedWidths()
    {
        const QString path = m_dir.filePath(QStringLiteral("planilha.xlsx"));
        WorkbookWriter w(path, QStringLiteral("CONTRATOS"), QStringLiteral("BRUX 8.0"));
        w.writeText(0, 0, QStringLiteral("RELAÇÃO DE CONTRATOS"), WorkbookWriter::Bold);
        w.writeBlank(0, 1, WorkbookWriter::Bold);
        w.writeText(2, 1, QStringLiteral("EXECUÇÃO DA DESPESA \r\n/ DATA"), WorkbookWriter::Bold);
        w.writeText(3, 0, QStringLiteral("0012"), WorkbookWriter::Text);
        w.writeText(3, 1, QString(), WorkbookWriter::Text);
        w.writeNumber(3, 2, 1234.5);
        w.setColumnWidth(3, 40);
        w.fitColumns();
        QString error;
        QVERIFY2(w.close(&error), qPrintable(error));

        WorkbookReader r;
        QVERIFY(r.open(path));
        QCOMPARE(r.sheetNames(), QStringList{QStringLiteral("CONTRATOS")});
        QCOMPARE(r.text(QStringLiteral("A4")), QStringLiteral("0012"));
        QCOMPARE(r.value(QStringLiteral("C4")), QVariant(1234.5));
        QCOMPARE(r.text(QStringLiteral("B3")), QStringLiteral("EXECUÇÃO DA DESPESA \r\n/ DATA"));

        const auto styles = WorkbookParts::cellStyles(path);
        QVERIFY(styles.value(QStringLiteral("A1")).bold);
        QVERIFY(styles.value(QStringLiteral("B1")).bold);
        QVERIFY(styles.value(QStringLiteral("A4")).text);
        QVERIFY(styles.value(QStringLiteral("B4")).text);
        QVERIFY(!styles.value(QStringLiteral("C4")).text);

        // Each column as wide as its longest line, bold wider; a column nothing was written in keeps
        // its width.
        const QMap<int, double> widths = WorkbookParts::columnWidths(path);
        QVERIFY(widths.value(0) > 20 && widths.value(0) < 25);
        QVERIFY(widths.value(1) > 20 && widths.value(1) < 25);
        QVERIFY(widths.value(2) >= 6 && widths.value(2) < 9);
        QVERIFY(widths.value(3) >= 40 && widths.value(3) < 41);

        QVERIFY(WorkbookParts::part(path, QStringLiteral("docProps/app.xml")).contains("<Application>BRUX 8.0<"));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral(".~planilha.xlsx"))));
    }

    void failureKeepsTheOlderFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("Atas.xlsx"));
        QFile older(path);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
        older.close();
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral(".~Atas.xlsx")));
        WorkbookWriter w(path, QStringLiteral("ATAS"), QStringLiteral("BRUX 8.0"));
        w.writeText(0, 0, QStringLiteral("título"));
        QString error;
        QVERIFY(!w.close(&error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("older"));
    }
};

QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "tst_WorkbookWriter.moc"
