#include "export/xml/ErroXml.h"
#include "export/xml/FormatoXml.h"

#include <QTest>

#include <cmath>

class TestFormatoXml : public QObject
{
    Q_OBJECT

private slots:
    void dinheiro_data();
    void dinheiro();
    void dataEInteiro();
    void unidades_data();
    void unidades();
    void unidadesDoValorLido();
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

void TestFormatoXml::unidades_data()
{
    QTest::addColumn<qint64>("escalado");
    QTest::addColumn<int>("escala");
    QTest::addColumn<qint64>("unidades");

    // The nearest unit; an exact half goes to the even neighbour, on both sides of zero.
    QTest::newRow("2,49") << qint64(249) << 2 << qint64(2);
    QTest::newRow("2,50") << qint64(250) << 2 << qint64(2);
    QTest::newRow("2,51") << qint64(251) << 2 << qint64(3);
    QTest::newRow("3,50") << qint64(350) << 2 << qint64(4);
    QTest::newRow("0,50") << qint64(50) << 2 << qint64(0);
    QTest::newRow("0,4") << qint64(4) << 1 << qint64(0);
    QTest::newRow("-2,50") << qint64(-250) << 2 << qint64(-2);
    QTest::newRow("-3,50") << qint64(-350) << 2 << qint64(-4);
    QTest::newRow("-2,51") << qint64(-251) << 2 << qint64(-3);
    QTest::newRow("2,5000001") << qint64(25000001) << 7 << qint64(3);
    QTest::newRow("inteiro") << qint64(-1234567) << 0 << qint64(-1234567);
    QTest::newRow("maior NUMERIC(18,2)") << std::numeric_limits<qint64>::max() << 2 << qint64(92233720368547758LL);
    QTest::newRow("escala 18") << qint64(1500000000000000000LL) << 18 << qint64(2);
}

void TestFormatoXml::unidades()
{
    QFETCH(qint64, escalado);
    QFETCH(int, escala);
    QFETCH(qint64, unidades);
    QCOMPARE(FormatoXml::unidades(Decimal(escalado, escala)), unidades);
}

// A column's value as the database hands it: NUMERIC exactly, integers as they are, null as 0.
void TestFormatoXml::unidadesDoValorLido()
{
    QCOMPARE(FormatoXml::unidades(QVariant()), qint64(0));
    QCOMPARE(FormatoXml::unidades(QVariant::fromValue(Decimal(123550, 2))), qint64(1236));
    QCOMPARE(FormatoXml::unidades(QVariant::fromValue(Decimal(-750, 2))), qint64(-8));
    QCOMPARE(FormatoXml::unidades(QVariant(qint64(3000000000LL))), qint64(3000000000LL));
    QCOMPARE(FormatoXml::unidades(QVariant(7)), qint64(7));
    QCOMPARE(FormatoXml::unidades(QVariant(1234.5)), qint64(1234));
    QVERIFY_THROWS_EXCEPTION(ErroXml, FormatoXml::unidades(QVariant(QStringLiteral("doze"))));
}

QTEST_GUILESS_MAIN(TestFormatoXml)
#include "tst_FormatoXml.moc"
