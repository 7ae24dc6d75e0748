/*
 * Prints a small in-memory dataset through a report section and compares the laid-out texts with
 * what the index and filter leave visible. Index, filter and cursor are set first; the row source
 * is then made from the dataset and handed to the section that the layout prints. The cursor is
 * bookmarked before the run and compared after it.
 */
#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"
#include "platform/ReportDataSetRows.h"
#include "platform/ReportLayout.h"

#include <QTest>

class TestReportDataSetRows : public QObject
{
    Q_OBJECT

private slots:
    // The report sees the dataset as the user does (index order, filter), amounts exact, and the
    // user's record is current again after the print run.
    void followsOrderFilterAndRestoresCursor()
    {
        ClientDataSet ds;
        ds.addField(QStringLiteral("NIVEL_1"), FieldType::Int32);
        ds.addField(QStringLiteral("DESCRICAO"), FieldType::String, 100);
        ds.addField(QStringLiteral("VALOR"), FieldType::Bcd, 2, false, 15);
        ds.createDataSet();
        // Entered out of order, so the index has to put level 1 ahead of level 2; the filter drops
        // level 3.
        const QList<std::tuple<int, QString, Decimal>> rows{{2, QStringLiteral("segunda"), Decimal(1234567, 2)},
                                                            {1, QStringLiteral("primeira"), Decimal(-5, 2)},
                                                            {3, QStringLiteral("filtrada"), Decimal(1, 2)}};
        for (const auto& [nivel, descricao, valor] : rows) {
            ds.append();
            ds.field(QStringLiteral("NIVEL_1")).setInteger(nivel);
            ds.field(QStringLiteral("DESCRICAO")).setString(descricao);
            ds.field(QStringLiteral("VALOR")).setDecimal(valor);
            ds.post();
        }
        ds.setIndexFieldNames(QStringLiteral("NIVEL_1"));
        ds.setFilter([](const ClientDataSet& d) { return d.field(QStringLiteral("NIVEL_1")).asInteger() < 3; });
        ds.setFiltered(true);
        ds.last();
        const ClientDataSet::Bookmark userRecord = ds.bookmark();

        Report report;
        ReportSection& s = report.addSection(QStringLiteral("dados"));
        auto source = std::make_shared<ReportDataSetRows>(ds);
        s.rows = source;
        s.columns = {{QStringLiteral("DESCRICAO"), 60}, {QStringLiteral("VALOR"), 30, ReportAlign::Right, 2}};
        // Controls stay off during the build and are on again before the bookmark is compared.
        source->disableControls();
        const QStringList texts = ReportLayout::build(report).texts();
        source->enableControls();

        QCOMPARE(source->rowCount(), 2);
        // Texts come row by row, columns from left to right: -5 at scale 2 prints as -0,05 and
        // 1234567 as 12.345,67.
        QCOMPARE(texts, (QStringList{QStringLiteral("primeira"), QStringLiteral("-0,05"), QStringLiteral("segunda"),
                                     QStringLiteral("12.345,67")}));
        QCOMPARE(ds.bookmark(), userRecord);
        QVERIFY(!source->value(0, QStringLiteral("NAO_EXISTE")).isValid());
        // Two rows pass the filter, so index 5 is out of range and gives an invalid variant, as an
        // unknown field does.
        QVERIFY(!source->value(5, QStringLiteral("DESCRICAO")).isValid());
    }
};

QTEST_MAIN(TestReportDataSetRows)
#include "tst_ReportDataSetRows.moc"
