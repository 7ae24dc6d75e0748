/*
 * Checks Decimal, a scaled 64-bit integer with a number of decimals, through parsing, rounding,
 * conversion from double, arithmetic and QVariant. Expected results are compared mainly as text,
 * which shows the scale as well as the value: 1.5 and 1.50 are equal as numbers but print
 * differently. Bad input is reported through a flag and a zero result, while arithmetic that
 * leaves the 64-bit range throws.
 */
#include "platform/Decimal.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

class TestDecimal : public QObject
{
    Q_OBJECT

private slots:
    void fromString_data();
    void fromString();
    void rescaledRoundsHalfAwayFromZero_data();
    void rescaledRoundsHalfAwayFromZero();
    void fromDouble_data();
    void fromDouble();
    void arithmeticAcrossScales();
    void overflowIsReported();
    void variantConversions();
};

void TestDecimal::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    QTest::newRow("point") << "-1234.56" << true << "-1234.56";
    QTest::newRow("comma") << "1234,56" << true << "1234.56";
    QTest::newRow("integer") << "1234" << true << "1234";
    QTest::newRow("plus and blanks") << " +0.05 " << true << "0.05";
    // The limit of 18 digits counts from the first significant one, so these zeros do no harm.
    QTest::newRow("leading zeros do not count") << "000000000000000000001.5" << true << "1.5";
    // 16 digits before the point and 2 after make 18, the most accepted. The "19 digits" row has
    // one more and fails.
    QTest::newRow("18 digits") << "9999999999999999.99" << true << "9999999999999999.99";
    // The sign is lost but the two decimals stay.
    QTest::newRow("negative zero") << "-0.00" << true << "0.00";
    QTest::newRow("19 digits") << "99999999999999999.99" << false << "0";
    QTest::newRow("empty") << "" << false << "0";
    QTest::newRow("sign only") << "-" << false << "0";
    // Thousands marks are not understood here, although a single comma is taken as the decimal
    // sign.
    QTest::newRow("two separators") << "1.234,56" << false << "0";
    QTest::newRow("letters") << "12a" << false << "0";
    QTest::newRow("exponent") << "1e5" << false << "0";
}

void TestDecimal::fromString()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
    // fails the test.
    bool parsed = !ok;
    const Decimal d = Decimal::fromString(text, &parsed);
    QCOMPARE(parsed, ok);
    QCOMPARE(d.toString(), expected);
}

void TestDecimal::rescaledRoundsHalfAwayFromZero_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("half up") << "1.005" << 2 << "1.01";
    QTest::newRow("half negative") << "-1.005" << 2 << "-1.01";
    // The value must be rounded once from all its digits. In steps, 1.00499 would become 1.005 and
    // then 1.01.
    QTest::newRow("below half") << "1.00499" << 2 << "1.00";
    QTest::newRow("below half negative") << "-1.00499" << 2 << "-1.00";
    QTest::newRow("to units") << "2.5" << 0 << "3";
    QTest::newRow("to units negative") << "-2.5" << 0 << "-3";
    QTest::newRow("zero point five") << "0.5" << 0 << "1";
    QTest::newRow("carry through nines") << "9.995" << 2 << "10.00";
    // The carry runs through all 16 nines and the result has 17 digits before the point.
    QTest::newRow("largest to units") << "9999999999999999.99" << 0 << "10000000000000000";
    QTest::newRow("more decimals") << "1.23" << 4 << "1.2300";
    QTest::newRow("same scale") << "-7.10" << 2 << "-7.10";
}

void TestDecimal::rescaledRoundsHalfAwayFromZero()
{
    QFETCH(QString, value);
    QFETCH(int, scale);
    QFETCH(QString, expected);
    const Decimal d = Decimal::fromString(value).rescaled(scale);
    QCOMPARE(d.scale(), scale);
    QCOMPARE(d.toString(), expected);
}

void TestDecimal::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    // The nearest double to 2.675 lies slightly below it, so rounding its exact binary value would
    // give 2.67. The conversion has to round the decimal number that was meant; 1.005 is the same
    // case.
    QTest::newRow("binary noise below half") << 2.675 << 2 << true << "2.68";
    QTest::newRow("binary noise negative") << -2.675 << 2 << true << "-2.68";
    QTest::newRow("1.005") << 1.005 << 2 << true << "1.01";
    QTest::newRow("sum") << 0.1 + 0.2 << 2 << true << "0.30";
    QTest::newRow("large") << 123456789012.34 << 2 << true << "123456789012.34";
    QTest::newRow("tiny") << 1e-30 << 2 << true << "0.00";
    QTest::newRow("zero") << 0.0 << 3 << true << "0.000";
    // A failed conversion gives zero at the scale asked for, whereas a failed parse gives a plain
    // 0.
    QTest::newRow("too large") << 1e30 << 2 << false << "0.00";
    QTest::newRow("nan") << std::nan("") << 2 << false << "0.00";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << false << "0.00";
}

void TestDecimal::fromDouble()
{
    QFETCH(double, value);
    QFETCH(int, scale);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    bool converted = !ok;
    QCOMPARE(Decimal::fromDouble(value, scale, &converted).toString(), expected);
    QCOMPARE(converted, ok);
}

void TestDecimal::arithmeticAcrossScales()
{
    const Decimal a = Decimal::fromString(QStringLiteral("1.5"));
    const Decimal b = Decimal::fromString(QStringLiteral("1.50"));
    // Equality goes by value, not by scale, and the less-than checks must agree with it.
    QVERIFY(a == b);
    QVERIFY(Decimal::fromString(QStringLiteral("1.49")) < a);
    QVERIFY(!(a < b));
    // A sum takes the larger scale of the two, here 3; the subtraction below likewise gives two
    // decimals.
    QCOMPARE((a + Decimal::fromString(QStringLiteral("0.005"))).toString(), QStringLiteral("1.505"));
    QCOMPARE((Decimal::fromInt(1) - b).toString(), QStringLiteral("-0.50"));
    QCOMPARE((-b).toString(), QStringLiteral("-1.50"));
    QCOMPARE(Decimal::fromString(QStringLiteral("-1234.56")).toDouble(), -1234.56);
    // The smallest 64-bit integer has no positive counterpart, so text made by simply negating it
    // would go wrong.
    QCOMPARE(Decimal(std::numeric_limits<qint64>::min(), 2).toString(), QStringLiteral("-92233720368547758.08"));
}

void TestDecimal::overflowIsReported()
{
    const Decimal largest = Decimal::fromString(QStringLiteral("9999999999999999.99"));
    // The scaled value is 10^18 - 1. Two more decimals multiply it by 100, far beyond the 64-bit
    // limit of about 9.2 * 10^18.
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, largest.rescaled(4));
    QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal(std::numeric_limits<qint64>::max(), 0) + Decimal::fromInt(1));
    // Twice the largest value still fits into 64 bits: the limit of 18 digits holds for parsing,
    // not for intermediate results.
    QCOMPARE((largest + largest - largest).toString(), QStringLiteral("9999999999999999.99"));
}

void TestDecimal::variantConversions()
{
    // QVariant can turn a type of its own into text or a double only through converters registered
    // for it.
    const QVariant v = QVariant::fromValue(Decimal::fromString(QStringLiteral("-0.05")));
    QCOMPARE(v.toString(), QStringLiteral("-0.05"));
    QCOMPARE(v.toDouble(), -0.05);
}

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_Decimal.moc"
