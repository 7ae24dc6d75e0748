#include "export/xml/ErroXml.h"
#include "export/xml/FormatoXml.h"

#include <QtTest>

#include <cmath>

class TestFormatoXml : public QObject
{
    Q_OBJECT

private slots:
    void dinheiro_data();
    void dinheiro();
    void dataEInteiro();
};

void TestFormatoXml::dinheiro_data()
{
    QTest::addColumn<Decimal>("exato");
    QTest::addColumn<double>("real");
    QTest::addColumn<QString>("texto");
    QTest::newRow("one decimal") << Decimal(12345, 1) << 1234.5 << "1234.50";
    QTest::newRow("zero") << Decimal() << 0.0 << "0.00";
    QTest::newRow("negative") << Decimal(-15, 0) << -15.0 << "-15.00";
    QTest::newRow("below one") << Decimal(5, 2) << 0.05 << "0.05";
    QTest::newRow("no grouping") << Decimal(123456789012, 2) << 1234567890.12 << "1234567890.12";
    QTest::newRow("half away from zero") << Decimal(2675, 3) << 2.675 << "2.68";
    QTest::newRow("half away from zero, negative") << Decimal(-2675, 3) << -2.675 << "-2.68";
    QTest::newRow("negative rounding to zero") << Decimal(-4, 3) << -0.004 << "0.00";
}

void TestFormatoXml::dinheiro()
{
    QFETCH(Decimal, exato);
    QFETCH(double, real);
    QFETCH(QString, texto);
    QCOMPARE(FormatoXml::dinheiro(exato), texto);
    QCOMPARE(FormatoXml::dinheiro(real), texto);
}

void TestFormatoXml::dataEInteiro()
{
    QCOMPARE(FormatoXml::data(QDate(2021, 3, 5)), QStringLiteral("2021-03-05"));
    QCOMPARE(FormatoXml::data(QDate()), QString());
    QCOMPARE(FormatoXml::inteiro(-1234567890123LL), QStringLiteral("-1234567890123"));
    QCOMPARE(FormatoXml::inteiro(7), QStringLiteral("7"));
    QVERIFY_THROWS_EXCEPTION(ErroXml, FormatoXml::dinheiro(std::nan("")));
}

QTEST_GUILESS_MAIN(TestFormatoXml)
#include "tst_FormatoXml.moc"
