/*
 * Checks WorkbookReader by opening workbooks and comparing the shown text and the typed value of
 * known cells. Two files with the same cells are written once, before the first case, into a
 * temporary directory, one with its strings in a shared part and one with them inside the sheet,
 * and the cell cases run on both. Others read an old .xls file, or build broken and oversized
 * files that open() must refuse with an error naming the path. Number formats and cell addresses
 * are also checked on their own, without a workbook.
 */
#include "platform/WorkbookReader.h"
#include "support/HostileWorkbook.h"
#include "support/TestDatabase.h"
#include "support/WorkbookParts.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

// Workbooks written here through the workbook library (shared strings by default, inline strings
// in its constant-memory mode) and the committed legacy workbook of the converter's tests.
class TestWorkbookReader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_shared;
    QString m_inline;

    static lxw_format* numberFormat(lxw_workbook* book, const char* code)
    {
        // The format belongs to the workbook, which frees it on closing, so nothing is released
        // here.
        lxw_format* f = workbook_add_format(book);
        format_set_num_format(f, code);
        return f;
    }

    // Cells of every kind on the second sheet, "NOVO EMENTÁRIO 2020".
    static void write(const QString& path, bool constantMemory)
    {
        lxw_workbook_options options{};
        // In constant-memory mode the library writes a row out once a later one is begun, so the
        // cells below have to be written in row order.
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        lxw_worksheet* capa = workbook_add_worksheet(book, "Capa");
        worksheet_write_string(capa, 0, 0, "capa", nullptr);
        lxw_worksheet* s = workbook_add_worksheet(book, "NOVO EMENTÁRIO 2020");
        // Rows and columns count from 0 here, while the cases name cells as in a sheet: (1, 0) is
        // A2 and (3, 2) is C4.
        worksheet_write_string(s, 0, 0, "Código", nullptr);
        worksheet_write_string(s, 0, 1, "linha um\r\nlinha dois", nullptr);
        worksheet_write_number(s, 1, 0, 1234.5, numberFormat(book, "#,##0.00"));
        worksheet_write_number(s, 1, 1, 1234.5, nullptr);
        worksheet_write_number(s, 1, 2, 0.125, numberFormat(book, "0.00%"));
        worksheet_write_number(s, 1, 3, -1234, numberFormat(book, "#,##0 ;(#,##0)"));
        worksheet_write_number(s, 1, 4, 12, numberFormat(book, "@"));
        lxw_datetime dia = {2020, 3, 15, 0, 0, 0};
        worksheet_write_datetime(s, 2, 0, &dia, numberFormat(book, "dd/mm/yyyy"));
        lxw_datetime momento = {2020, 3, 15, 10, 30, 0};
        worksheet_write_datetime(s, 2, 1, &momento, numberFormat(book, "dd/mm/yyyy hh:mm"));
        // The library does not calculate; the result stored beside the formula is given by hand:
        // B2 is 1234.5, twice that is 2469.
        worksheet_write_formula_num(s, 3, 0, "=B2*2", nullptr, 2469);
        worksheet_write_formula_str(s, 3, 1, "=A1&\"!\"", nullptr, "Código!");
        worksheet_write_boolean(s, 3, 2, 1, nullptr);
        lxw_format* negrito = workbook_add_format(book);
        format_set_bold(negrito);
        lxw_rich_string_tuple parte1 = {negrito, const_cast<char*>("Receita ")};
        lxw_rich_string_tuple parte2 = {nullptr, const_cast<char*>("Corrente")};
        // The library reads the parts up to the null pointer, which must stay last. The reader is
        // expected to join them as "Receita Corrente".
        lxw_rich_string_tuple* rica[] = {&parte1, &parte2, nullptr};
        worksheet_write_rich_string(s, 3, 3, rica, nullptr);
        workbook_close(book);
    }

private slots:
    void initTestCase()
    {
        m_shared = m_dir.filePath(QStringLiteral("compartilhadas.xlsx"));
        m_inline = m_dir.filePath(QStringLiteral("embutidas.xlsx"));
        write(m_shared, false);
        write(m_inline, true);
        // The two ways a package holds its strings.
        QVERIFY(WorkbookParts::part(m_shared, QStringLiteral("xl/sharedStrings.xml")).contains("<si>"));
        // sheet2.xml is the second sheet. Without these two checks, a change in how the library
        // stores strings could leave both kinds of file testing the same path.
        QVERIFY(WorkbookParts::part(m_inline, QStringLiteral("xl/worksheets/sheet2.xml")).contains("inlineStr"));
    }

    void cells_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("value");
        for (const char* kind : {"shared", "inline"}) {
            const QString path = qstrcmp(kind, "shared") == 0 ? m_shared : m_inline;
            auto row = [&](const char* address, const char* shown, const QVariant& value) {
                QTest::addRow("%s %s", kind, address)
                    << path << QString::fromLatin1(address) << QString::fromUtf8(shown) << value;
            };
            row("A1", "Código", QStringLiteral("Código"));
            row("b1", "linha um\r\nlinha dois", QStringLiteral("linha um\r\nlinha dois"));
            // The text follows the cell's format, with "." for thousands and "," for decimals,
            // while the value stays the plain number. Without a format, as in B2, no thousands are
            // marked.
            row("A2", "1.234,50", 1234.5);
            row("B2", "1234,5", 1234.5);
            row("C2", "12,50%", 0.125);
            row("D2", "(1.234)", -1234.0);
            row("E2", "12", 12.0);
            row("A3", "15/03/2020", QDate(2020, 3, 15));
            // A cell states no time zone and the expected moment is in UTC; QDateTime compares
            // instants, so an expected value in local time could differ by machine.
            row("B3", "15/03/2020 10:30", QDateTime(QDate(2020, 3, 15), QTime(10, 30), Qt::UTC));
            row("A4", "2469", 2469.0);
            row("B4", "Código!", QStringLiteral("Código!"));
            row("C4", "VERDADEIRO", true);
            row("D4", "Receita Corrente", QStringLiteral("Receita Corrente"));
            // An empty cell and, below, an address that cannot be read give the same result: no
            // text and an invalid QVariant.
            row("Z99", "", QVariant());
            row("4A", "", QVariant());
        }
    }
    void cells()
    {
        QFETCH(QString, path);
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QFETCH(QVariant, value);
        WorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(path, &error), qPrintable(error));
        QCOMPARE(reader.sheetNames(), (QStringList{QStringLiteral("Capa"), QStringLiteral("NOVO EMENTÁRIO 2020")}));
        QCOMPARE(reader.selectedSheet(), QStringLiteral("Capa"));
        // open() leaves the first sheet selected. The name asked for here is in lower case, Á
        // included, and still finds the sheet, whose own spelling is then returned.
        QVERIFY(reader.selectSheet(QStringLiteral("novo ementário 2020")));
        QCOMPARE(reader.selectedSheet(), QStringLiteral("NOVO EMENTÁRIO 2020"));
        QCOMPARE(reader.text(address), shown);
        QCOMPARE(reader.value(address), value);
    }

    void sheetMissingKeepsSelection()
    {
        WorkbookReader reader;
        QVERIFY(reader.open(m_shared));
        QVERIFY(reader.selectSheet(QStringLiteral("NOVO EMENTÁRIO 2020")));
        QVERIFY(!reader.selectSheet(QStringLiteral("NOVO EMENTÁRIO 2021")));
        QCOMPARE(reader.selectedSheet(), QStringLiteral("NOVO EMENTÁRIO 2020"));
        QCOMPARE(reader.text(QStringLiteral("A2")), QStringLiteral("1.234,50"));
    }

    void legacyWorkbook()
    {
        WorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(TestDatabase::testsPath(QStringLiteral("statements/fixtures/RECEITA_2020.xls")), &error),
                 qPrintable(error));
        QCOMPARE(reader.sheetNames(), (QStringList{QStringLiteral("Capa"), QStringLiteral("NOVO EMENTÁRIO 2020")}));
        QCOMPARE(reader.text(QStringLiteral("A2")), QStringLiteral("1234,5"));
        QCOMPARE(reader.value(QStringLiteral("A2")), QVariant(1234.5));
        QCOMPARE(reader.text(QStringLiteral("A3")), QStringLiteral("15/03/2020"));
        QCOMPARE(reader.value(QStringLiteral("A3")), QVariant(QDate(2020, 3, 15)));
        QVERIFY(reader.selectSheet(QStringLiteral("Novo Ementário 2020")));
        QCOMPARE(reader.text(QStringLiteral("K3")), QStringLiteral("ESPECIFICAÇÃO"));
        // text() keeps the blanks around a code, so a caller that compares codes has to trim.
        QCOMPARE(reader.text(QStringLiteral("J6")), QStringLiteral("  1.1.0.0.00.0.0.00.00  "));
        QCOMPARE(reader.valueText(QStringLiteral("K8")), QStringLiteral("2020"));
        QCOMPARE(reader.text(QStringLiteral("I10")), QString());
    }

    void refusesWhatIsNoWorkbook_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("text") << QByteArray("Codigo;Descricao\r\n");
        // The first four bytes are the signature of a zip file, so a look at the start alone would
        // accept it.
        QTest::newRow("broken package") << QByteArray("PK\x03\x04 not really a package");
    }
    void refusesWhatIsNoWorkbook()
    {
        QFETCH(QByteArray, contents);
        const QString path = m_dir.filePath(QStringLiteral("RECEITA.xlsx"));
        // The rows share one path; a file left by another row would stand in for the missing one.
        QFile::remove(path);
        if (!contents.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        WorkbookReader reader;
        QString error;
        QVERIFY(!reader.open(path, &error));
        QVERIFY(!reader.isOpen());
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        QCOMPARE(reader.text(QStringLiteral("A1")), QString());
    }

    // A package part that would inflate beyond the cap is refused, by the size the archive states
    // (before anything is inflated) or by what the inflating yields, naming the file, whichever part
    // it is: a workbook of 1.5 MB whose sheet inflated to 1.5 GB took minutes and gigabytes.
    void refusesAPartBeyondTheCap_data()
    {
        QTest::addColumn<QByteArray>("parte");
        QTest::addColumn<quint64>("declarado");
        QTest::addColumn<QByteArray>("folha");
        QTest::addColumn<QString>("motivo");
        const QByteArray folha = "<worksheet><sheetData><row r=\"5\"><c r=\"I5\" t=\"s\"><v>0</v></c></row>"
                                 "</sheetData></worksheet>";
        // 40 MB of blanks goes over the cap of 32 MB once inflated, yet packs down to very little.
        const QByteArray bomba =
            "<worksheet><sheetData>" + QByteArray(40 * 1024 * 1024, ' ') + "</sheetData></worksheet>";
        QTest::newRow("sheet said to be 1.5 GB")
            << QByteArray("xl/worksheets/sheet1.xml") << quint64(1536) * 1024 * 1024 << folha << "passa de 32 MB";
        // The quint64 comes first so that the whole product is 64 bits wide: 3 GB is 3221225472,
        // more than a 32-bit int holds.
        QTest::newRow("shared strings said to be 3 GB")
            << QByteArray("xl/sharedStrings.xml") << quint64(3) * 1024 * 1024 * 1024 << folha << "passa de 32 MB";
        // The stated 200 bytes are under the cap, so the refusal has to come from the inflating,
        // and with another message.
        QTest::newRow("sheet inflating beyond what is said")
            << QByteArray("xl/worksheets/sheet1.xml") << quint64(200) << bomba << "não pôde ser lida";
    }
    void refusesAPartBeyondTheCap()
    {
        QFETCH(QByteArray, parte);
        QFETCH(quint64, declarado);
        QFETCH(QByteArray, folha);
        QFETCH(QString, motivo);
        const QString path = m_dir.filePath(QStringLiteral("RECEITA_hostil.xlsx"));
        QFile::remove(path);
        QVERIFY(HostileWorkbook::package(path, folha, "<sst><si><t>1.1.0</t></si></sst>", parte, declarado));
        QVERIFY(QFileInfo(path).size() < 1024 * 1024);
        WorkbookReader reader;
        QString error;
        QVERIFY(!reader.open(path, &error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)) && error.contains(motivo), qPrintable(error));

        // The same package with honest sizes reads.
        const QByteArray honesta = "<worksheet><sheetData><row r=\"5\"><c r=\"I5\" t=\"s\"><v>0</v></c></row>"
                                   "</sheetData></worksheet>";
        // Same path and same reader: the refusal above must not leave the reader unable to open a
        // good file. I5 holds index 0 of the shared strings.
        QVERIFY(HostileWorkbook::package(path, honesta));
        QVERIFY2(reader.open(path, &error), qPrintable(error));
        QCOMPARE(reader.text(QStringLiteral("I5")), QStringLiteral("1.1.0"));
    }

    void formatNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        // The sum is 0.30000000000000004 as a double; General must not show that tail.
        QTest::newRow("general") << 0.1 + 0.2 << "General"
                                 << "0,3";
        QTest::newRow("thousands") << 1234567.891 << "#,##0.00"
                                   << "1.234.567,89";
        QTest::newRow("half away") << 2.5 << "0"
                                   << "3";
        // As a double, -2.675 lies slightly nearer to zero, and rounding that exact value would
        // give -2,67; the digits as written decide.
        QTest::newRow("negative") << -2.675 << "0.00"
                                  << "-2,68";
        // The second section supplies the parentheses, so no minus sign is added; the colour in
        // brackets is not shown.
        QTest::newRow("negative section") << -1234.5 << "#,##0.00;[Red](#,##0.00)"
                                          << "(1.234,50)";
        QTest::newRow("zero section") << 0.0 << "#,##0.00;-#,##0.00;\"-\""
                                      << "-";
        QTest::newRow("percent") << 0.5 << "0%"
                                 << "50%";
        QTest::newRow("scientific") << 12345.0 << "0.00E+00"
                                    << "1,23E+04";
        QTest::newRow("literal") << 7.0 << "\"R$ \"#,##0.00"
                                 << "R$ 7,00";
        QTest::newRow("month") << 43905.0 << "mmm-yy"
                               << "mar-20";
        QTest::newRow("long date") << 43905.0 << "d \"de\" mmmm \"de\" yyyy"
                                   << "15 de março de 2020";
        // The value is a part of a day, 0.5 being noon, and mm after h means minutes, not the
        // month.
        QTest::newRow("time") << 0.5 << "h:mm"
                              << "12:00";
        QTest::newRow("text") << 12.0 << "@"
                              << "12";
    }
    void formatNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(WorkbookReader::formatNumber(value, format), shown);
    }

    void parseAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("A1") << "A1" << 0 << 0;
        QTest::newRow("lower") << "j5" << 4 << 9;
        // Letters count in base 26 from A = 1, then less one: AA is 26 + 1 = 27, so column 26.
        QTest::newRow("two letters") << "AA10" << 9 << 26;
        QTest::newRow("last") << "XFD1048576" << 1048575 << 16383;
        // -1 in the row stands for an address that must be refused.
        QTest::newRow("no row") << "A" << -1 << -1;
        QTest::newRow("row 0") << "A0" << -1 << -1;
        QTest::newRow("digits first") << "5A" << -1 << -1;
        // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column of a sheet; XFE is one past it.
        QTest::newRow("beyond XFD") << "XFE1" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
    }
    void parseAddress()
    {
        QFETCH(QString, address);
        QFETCH(int, row);
        QFETCH(int, column);
        int r = -1;
        int c = -1;
        QCOMPARE(WorkbookReader::parseAddress(address, &r, &c), row >= 0);
        // On a refused address only the return value is checked, not what r and c hold.
        if (row >= 0) {
            QCOMPARE(r, row);
            QCOMPARE(c, column);
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "tst_WorkbookReader.moc"
