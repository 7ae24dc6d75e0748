/*
 * Checks how report numbers become text and how a report finds its bands and elements by name. One
 * table drives both number formats: formatNumber puts dots between thousands and a comma before
 * decimals, plainNumber has no grouping and a decimal point, so a row pins the same rounding in
 * both. The lookup test builds a small report and searches it without laying it out.
 */
#include "platform/Decimal.h"
#include "platform/Report.h"

#include <QTest>

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void formatNumber_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("grouping") << QVariant(1234567.891) << 2 << "1.234.567,89"
                                  << "1234567.89";
        QTest::newRow("binary noise rounds as written") << QVariant(2.675) << 2 << "2,68"
                                                        << "2.68";
        QTest::newRow("negative half away from zero") << QVariant(-2.675) << 2 << "-2,68"
                                                      << "-2.68";
        // The sum is stored as 0.30000000000000004; the noise must not reach the text.
        QTest::newRow("sum noise") << QVariant(0.1 + 0.2) << 2 << "0,30"
                                   << "0.30";
        // The value rounds to zero, and the minus sign must go with the lost digits.
        QTest::newRow("no negative zero") << QVariant(-0.004) << 2 << "0,00"
                                          << "0.00";
        // Rounding turns six integer digits into seven, so the grouping has to count digits after
        // the carry, not before.
        QTest::newRow("carry into new digit") << QVariant(999999.995) << 2 << "1.000.000,00"
                                              << "1000000.00";
        QTest::newRow("thousands without decimals") << QVariant(1234.5) << 0 << "1.235"
                                                    << "1235";
        QTest::newRow("small") << QVariant(0.000123) << 2 << "0,00"
                               << "0.00";
        QTest::newRow("large") << QVariant(1e12) << 2 << "1.000.000.000.000,00"
                               << "1000000000000.00";
        QTest::newRow("integer") << QVariant(-1500) << 2 << "-1.500,00"
                                 << "-1500.00";
        QTest::newRow("text number") << QVariant(QStringLiteral("12.5")) << 1 << "12,5"
                                     << "12.5";
        // -123456789 at scale 3 is -123456.789, which rounds to -123456.79.
        QTest::newRow("decimal exact") << QVariant::fromValue(Decimal(-123456789, 3)) << 2 << "-123.456,79"
                                       << "-123456.79";
        QTest::newRow("null prints nothing") << QVariant() << 2 << ""
                                             << "";
        // Text that cannot be read as a number gives an empty string, as null does, not a zero.
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 2 << ""
                                      << "";
    }

    void formatNumber()
    {
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(Report::formatNumber(value, decimals), text);
        QCOMPARE(Report::plainNumber(value, decimals), plain);
    }

    void lookupFindsPartsInEveryBand()
    {
        Report r;
        r.pageHeader.addLabel(QStringLiteral("ppPERI"), QRectF(0, 0, 10, 4), QStringLiteral("x"));
        ReportSection& s = r.addSection(QStringLiteral("receita"));
        s.summary.name = QStringLiteral("fimReceita");
        s.summary.addLabel(QStringLiteral("total"), QRectF(0, 0, 10, 4), QString());
        // This reference is held while another region is added; the address comparison below fails
        // if adding one moves the band.
        ReportBand& signers = r.addSignerRegion(QStringLiteral("ppRegionAssinatura"), 5);
        r.addNoteRegion(QStringLiteral("ppRegionNota"), QStringLiteral("Nota Explicativa"));

        QVERIFY(r.element(QStringLiteral("ppPERI")));
        QVERIFY(r.element(QStringLiteral("total")));
        // Comparing addresses proves that the lookup returns the section's own summary, under the
        // name set after the section was added, and not a copy.
        QCOMPARE(r.band(QStringLiteral("fimReceita")), &r.section(QStringLiteral("receita"))->summary);
        QCOMPARE(r.band(QStringLiteral("ppRegionAssinatura")), &signers); // still valid after more regions
        // Signers are numbered from 1: five of them with four parts each give twenty elements,
        // NOME1 to LINHA5.
        for (int n = 1; n <= 5; ++n)
            for (const char* part : {"NOME", "CARGO", "CPF", "LINHA"})
                QVERIFY(signers.element(QString::fromLatin1(part) + QString::number(n)));
        QVERIFY(!signers.element(QStringLiteral("NOME6")));
        QVERIFY(r.band(QStringLiteral("ppRegionNota"))->element(QStringLiteral("TEXTO")));
    }
};

QTEST_MAIN(TestReport)
#include "tst_Report.moc"
