/*
 * Pins down the functions that turn texts, amounts and sequence numbers into fixed-width fields.
 * Most checks are tables: Qt Test runs a slot once for each row of the _data slot of the same
 * name. Amounts go in as text and come out in cents without a separator, so valorTexto, which
 * gives a number two decimals and a point, produces a form that formataValor accepts.
 */
#include "export/text/CourtTextFormat.h"

#include <QLocale>
#include <QTest>

class TestCourtTextFormat : public QObject
{
    Q_OBJECT
private slots:
    // German writes a decimal comma, so a conversion that followed the default locale would show
    // up in the amounts below.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German)); }

    void formataTexto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("apostrophe") << QStringLiteral("D'ÁGUA") << 8 << QStringLiteral("D ÁGUA  ");
        QTest::newRow("trimmed") << QStringLiteral("  abc  ") << 5 << QStringLiteral("abc  ");
        QTest::newRow("cut") << QString(120, QLatin1Char('x')) << 100 << QString(100, QLatin1Char('x'));
        // CR and LF each turn into one blank: 5 + 2 + 6 characters, then one blank of padding to
        // reach 14.
        QTest::newRow("line break") << QStringLiteral("Rua A\r\nCentro") << 14 << QStringLiteral("Rua A  Centro ");
        QTest::newRow("empty") << QString() << 3 << QStringLiteral("   ");
    }
    void formataTexto()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // The slot has the same name as the function under test, and without the leading :: the
        // call would find the slot.
        QCOMPARE(::formataTexto(text, width), expected);
    }

    void formataTextoDireita()
    {
        // Outer blanks are trimmed before aligning, and the apostrophe stays, unlike in
        // formataTexto.
        QCOMPARE(::formataTextoDireita(QStringLiteral(" D'x "), 6), QStringLiteral("   D'x"));
        // Text that is too long keeps its beginning, even when aligned to the right.
        QCOMPARE(::formataTextoDireita(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
    }

    void formataValor_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("overflow");
        QTest::newRow("positive") << QStringLiteral("1234.56") << QStringLiteral("00000000123456") << false;
        // The sign takes the first of the 14 positions, which leaves 13 for the digits.
        QTest::newRow("negative") << QStringLiteral("-0.50") << QStringLiteral("-0000000000050") << false;
        QTest::newRow("zero") << QStringLiteral("0.00") << QStringLiteral("00000000000000") << false;
        QTest::newRow("comma") << QStringLiteral("-12,30") << QStringLiteral("-0000000001230") << false;
        QTest::newRow("exact width") << QStringLiteral("123456789012.34") << QStringLiteral("12345678901234") << false;
        // In cents this has 15 digits. The leading 1 is dropped, the last 14 are kept and the flag
        // reports the loss.
        QTest::newRow("overflow") << QStringLiteral("1234567890123.45") << QStringLiteral("23456789012345") << true;
    }
    void formataValor()
    {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        QFETCH(bool, overflow);
        // Starts as the opposite of what is expected, so a call that never sets the flag fails
        // too.
        bool over = !overflow;
        QCOMPARE(::formataValor(amount, 14, &over), expected);
        QCOMPARE(over, overflow);
    }

    void valorTexto_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one decimal") << 1234.5 << QStringLiteral("1234.50");
        QTest::newRow("negative") << -12.3 << QStringLiteral("-12.30");
        // The nearest double lies slightly below 2.675, so rounding its exact binary value would
        // give 2.67.
        QTest::newRow("binary half") << 2.675 << QStringLiteral("2.68");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.00");
    }
    void valorTexto()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(::valorTexto(value), expected);
    }

    void temCaracterInvalido_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("plain") << QStringLiteral(" AB12cd ") << false;
        QTest::newRow("accent") << QStringLiteral("AÇÃO") << true;
        // Blanks at the ends are accepted, as in the row "plain", but not between characters.
        QTest::newRow("inner blank") << QStringLiteral("A B") << true;
        QTest::newRow("hyphen") << QStringLiteral("12-3") << true;
    }
    void temCaracterInvalido()
    {
        QFETCH(QString, text);
        QFETCH(bool, invalid);
        QCOMPARE(::temCaracterInvalido(text), invalid);
    }

    void sequenciaEZeros()
    {
        QCOMPARE(formataSequencia(1), QStringLiteral("0000000001"));
        QCOMPARE(formataSequencia(1234567), QStringLiteral("0001234567"));
        // The first argument is how many zeros go in front, not the final width: three zeros and
        // "7" make four characters.
        QCOMPARE(preencheZeros(3, QStringLiteral("7")), QStringLiteral("0007"));
        QCOMPARE(preencheZeros(0, QStringLiteral("7")), QStringLiteral("7"));
    }
};

QTEST_GUILESS_MAIN(TestCourtTextFormat)
#include "tst_CourtTextFormat.moc"
