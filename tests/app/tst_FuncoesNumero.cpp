#include "app/FuncoesNumero.h"
#include "app/FuncoesTexto.h"
#include "platform/Money.h"
#include "support/ProcessSettings.h"

#include <QLocale>
#include <QTest>
#include <clocale>

class TestFuncoesNumero : public QObject
{
    Q_OBJECT

private slots:
    void zeroEsquerda_data();
    void zeroEsquerda();
    void independeDoLocale();
};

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
        QCOMPARE(Money::round(2.675, 2), 2.68);
        QCOMPARE(::formataCampoXML("V", 0, "1234,5"), QStringLiteral("1234.50"));
        QCOMPARE(::formataCampoXML("D-", 0, "01/02/2021"), QStringLiteral("2021-02-01"));
        QCOMPARE(floatToStrBR(1234.5), QStringLiteral("1234,5"));
        QCOMPARE(strToFloatBR("1.234,5"), 1234.5);
    }
}

QTEST_GUILESS_MAIN(TestFuncoesNumero)
#include "tst_FuncoesNumero.moc"
