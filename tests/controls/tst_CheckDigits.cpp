/*
 * Checks validaCPF and validaCNPJ against tables of numbers, each with the verdict it must get.
 * The tables cover wrong check digits, wrong lengths, repeated digits, stray characters and blank
 * input. The whole set runs once per global locale row, because init installs that locale as the
 * default before each test, and the verdict must be the same under both.
 */
#include "controls/CheckDigits.h"

#include <QLocale>
#include <QTest>

class TestCheckDigits : public QObject
{
    Q_OBJECT

private slots:
    // Rows added here are global: Qt Test repeats the test slots for each of them, and init reads
    // the current one with QFETCH_GLOBAL.
    void initTestCase_data()
    {
        QTest::addColumn<QLocale>("hostLocale");
        QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil);
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    }
    void init()
    {
        QFETCH_GLOBAL(QLocale, hostLocale);
        QLocale::setDefault(hostLocale);
    }

    void cpf_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("punctuated") << "529.982.247-25" << true;
        QTest::newRow("digits only") << "52998224725" << true;
        QTest::newRow("second check digit wrong") << "529.982.247-24" << false;
        QTest::newRow("first check digit wrong") << "529.982.247-35" << false;
        QTest::newRow("another valid") << "123.456.789-09" << true;
        QTest::newRow("check digits 00 wrong") << "123.456.789-00" << false;
        // The check digits do fit here: the weighted sums are 54 and 65, and ten times either
        // leaves 1 modulo 11. A separate rule on repeated digits has to refuse it.
        QTest::newRow("all digits equal") << "111.111.111-11" << false;
        QTest::newRow("all zeros") << "000.000.000-00" << false;
        QTest::newRow("ten digits") << "529.982.247-2" << false;
        QTest::newRow("twelve digits") << "529.982.247-255" << false;
        QTest::newRow("empty") << "" << true;
        // An untouched input mask counts as empty, and an empty number is valid, so an optional
        // field can be left blank.
        QTest::newRow("blank mask") << "___.___.___-__" << true;
        QTest::newRow("punctuation and blanks") << " ./-_ " << true;
        QTest::newRow("letter") << "529.982.247-2X" << false;
        // Has no digits, like the blank rows above, yet a letter is not punctuation and must not
        // pass as empty.
        QTest::newRow("letter alone") << "a" << false;
        QTest::newRow("comma") << "529,982,247-25" << false;
        QTest::newRow("character above 255") << QString::fromUtf8("529.982.247-25€") << false;
        // Check digit 0 from a remainder of 10: the rule takes the remainder mod 10.
        QTest::newRow("remainder ten") << "100.000.001-08" << true;
    }
    void cpf()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(validaCPF(number), valid);
    }

    void cnpj_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("punctuated") << "11.222.333/0001-81" << true;
        QTest::newRow("digits only") << "11222333000181" << true;
        QTest::newRow("second check digit wrong") << "11.222.333/0001-80" << false;
        QTest::newRow("first check digit wrong") << "11.222.333/0001-91" << false;
        // Zero sums give zero check digits, so the arithmetic alone would accept this number.
        QTest::newRow("all zeros") << "00.000.000/0000-00" << false;
        QTest::newRow("all digits equal") << "11.111.111/1111-11" << false;

        QTest::newRow("thirteen digits") << "11.222.333/0001-8" << false;
        QTest::newRow("a CPF is not a CNPJ") << "529.982.247-25" << false;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blank mask") << "__.___.___/____-__" << true;
        QTest::newRow("letter") << "11.222.333/0001-8a" << false;
    }
    void cnpj()
    {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(validaCNPJ(number), valid);
    }
};

QTEST_GUILESS_MAIN(TestCheckDigits)
#include "tst_CheckDigits.moc"
