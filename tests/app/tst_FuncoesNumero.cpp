#include "app/FuncoesNumero.h"
#include "app/FuncoesTexto.h"
#include "support/ProcessSettings.h"

#include <QLocale>
#include <QTest>
#include <clocale>

class TestFuncoesNumero : public QObject
{
    Q_OBJECT

private slots:
    void arredonda_data();
    void arredonda();
    void zeroEsquerda_data();
    void zeroEsquerda();
    void independeDoLocale();
};

void TestFuncoesNumero::arredonda_data()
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
    QTest::newRow("meio negativo") << -0.5 << 0 << -1.0;
    QTest::newRow("vai um") << 999.995 << 2 << 1000.0;
    QTest::newRow("abaixo da casa") << 0.004 << 2 << 0.0;
    QTest::newRow("muito pequeno") << 1e-20 << 2 << 0.0;
    QTest::newRow("ja arredondado") << 10.5 << 2 << 10.5;
    QTest::newRow("grande") << 9999999999999.99 << 2 << 9999999999999.99;
}

void TestFuncoesNumero::arredonda()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(double, esperado);
    QCOMPARE(::arredonda(valor, casas), esperado);
}

void TestFuncoesNumero::zeroEsquerda_data()
{
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("completa") << qint64(7) << 3 << "007";
    QTest::newRow("corta a esquerda") << qint64(12345) << 3 << "345";
    QTest::newRow("negativo") << qint64(-5) << 3 << "0-5";
    QTest::newRow("exato") << qint64(123) << 3 << "123";
    QTest::newRow("largura zero") << qint64(5) << 0 << "";
}

void TestFuncoesNumero::zeroEsquerda()
{
    QFETCH(qint64, numero);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QCOMPARE(::zeroEsquerda(numero, tamanho), esperado);
}

// The Brazilian conventions hold whatever locale the host (or Qt's default) has.
void TestFuncoesNumero::independeDoLocale()
{
    ProcessSettings settings;
    settings.undoWith([] { std::setlocale(LC_ALL, "C"); });
    for (const char* nome : {"de_DE.UTF-8", "en_US.UTF-8", "C"}) {
        std::setlocale(LC_ALL, nome);
        settings.setDefaultLocale(QLocale(QString::fromLatin1(nome).section('.', 0, 0)));
        QCOMPARE(::arredonda(2.675, 2), 2.68);
        QCOMPARE(::formataCampoXML("V", 0, "1234,5"), QStringLiteral("1234.50"));
        QCOMPARE(::formataCampoXML("D-", 0, "01/02/2021"), QStringLiteral("2021-02-01"));
        QCOMPARE(floatToStrBR(1234.5), QStringLiteral("1234,5"));
        QCOMPARE(strToFloatBR("1.234,5"), 1234.5);
    }
}

QTEST_GUILESS_MAIN(TestFuncoesNumero)
#include "tst_FuncoesNumero.moc"
