/*
 * Checks rounding of doubles, their conversion to a two-place Decimal, and the reading of a
 * variant as whole cents. Qt Test runs a slot once per row of its _data slot, and QFETCH reads the
 * row's columns by name, so names and types must agree in both. Doubles are compared with Qt's
 * small relative tolerance, while toCents is compared as text, digit by digit.
 */
#include "platform/Money.h"

#include <QTest>
#include <cmath>
#include <limits>

// The rounding of amounts: half away from zero on the written number, exact cents for NUMERIC.
class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void round_data();
    void round();
    void toCents_data();
    void toCents();
    void cents_data();
    void cents();
};

void TestMoney::round_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<double>("esperado");
    // Values a binary double holds just below the half: written amounts must round up.
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
    QTest::newRow("1234.565") << 1234.565 << 2 << 1234.57;
    QTest::newRow("milhares") << 1234567.891 / 1000 << 2 << 1234.57;
    QTest::newRow("meio para zero casas") << 2.5 << 0 << 3.0;
    // floor(x + 0.5) would give 0 here; away from zero gives -1.
    QTest::newRow("meio negativo") << -0.5 << 0 << -1.0;
    // The carry runs through all the digits: 99999.5 cents become 100000.
    QTest::newRow("vai um") << 999.995 << 2 << 1000.0;
    QTest::newRow("abaixo da casa") << 0.004 << 2 << 0.0;
    QTest::newRow("muito pequeno") << 1e-20 << 2 << 0.0;
    QTest::newRow("ja arredondado") << 10.5 << 2 << 10.5;
    QTest::newRow("grande") << 9999999999999.99 << 2 << 9999999999999.99;
}

void TestMoney::round()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(double, esperado);
    QCOMPARE(Money::round(valor, casas), esperado);
}

void TestMoney::toCents_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<bool>("cabe");
    QTest::addColumn<QString>("texto");
    QTest::newRow("meio acima") << 2.675 << true << "2.68";
    QTest::newRow("meio negativo") << -1.005 << true << "-1.01";
    QTest::newRow("inteiro") << 1234.0 << true << "1234.00";
    QTest::newRow("grande") << 9999999999999.99 << true << "9999999999999.99";
    QTest::newRow("NaN") << std::nan("") << false << "0.00";
    QTest::newRow("infinito") << std::numeric_limits<double>::infinity() << false << "0.00";
    // 1e30 is 1e32 cents, past the signed 64-bit limit of about 9.2e18: ok must be false and the
    // result a zero of scale 2.
    QTest::newRow("além de 64 bits") << 1e30 << false << "0.00";
}

void TestMoney::toCents()
{
    QFETCH(double, valor);
    QFETCH(bool, cabe);
    QFETCH(QString, texto);
    // Starts as the opposite of the expected flag, so the comparison fails if toCents leaves ok
    // untouched.
    bool ok = !cabe;
    const Decimal d = Money::toCents(valor, &ok);
    QCOMPARE(ok, cabe);
    QCOMPARE(d.scale(), 2);
    QCOMPARE(d.toString(), texto);
}

void TestMoney::cents_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<qint64>("esperado");
    QTest::newRow("nulo") << QVariant() << qint64(0);
    QTest::newRow("numeric de 2 casas") << QVariant::fromValue(Decimal(123456, 2)) << qint64(123456);
    // -12350 at scale 4 is -1.2350, or -123.5 cents; the half goes away from zero to -124.
    QTest::newRow("numeric de 4 casas, meio") << QVariant::fromValue(Decimal(-12350, 4)) << qint64(-124);
    // Eighteen digits exceed the 53-bit precision of a double, so a detour through one would
    // change the amount.
    QTest::newRow("numeric grande, exato")
        << QVariant::fromValue(Decimal(Q_INT64_C(999999999999999999), 2)) << Q_INT64_C(999999999999999999);
    QTest::newRow("inteiro") << QVariant(qint64(42)) << qint64(4200);
    QTest::newRow("double") << QVariant(10.25) << qint64(1025);
}

void TestMoney::cents()
{
    QFETCH(QVariant, valor);
    QFETCH(qint64, esperado);
    QCOMPARE(Money::cents(valor), esperado);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_Money.moc"
