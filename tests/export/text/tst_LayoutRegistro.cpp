/*
 * Checks how a record layout detects widths that do not add up and how it turns a list of values
 * into one fixed-width text. The declared length counts 10 positions for the sequence, which monta
 * leaves out, so the expected texts are shorter than the declared lengths. monta takes one value
 * for each field that is neither constant nor blank, in field order. It refuses a layout whose
 * erro() is not empty, and it names amounts that do not fit in an optional list.
 */
#include "export/text/LayoutRegistro.h"
#include "export/text/OrdemArquivos.h"

#include <QTest>

#include <cmath>

#include <stdexcept>

class TestLayoutRegistro : public QObject
{
    Q_OBJECT

private slots:
    void layoutsDosEscritores();
    void larguraQueNaoFecha_data();
    void larguraQueNaoFecha();
    void camposDeCadaTipo();
    void valorQueNaoCabe();
    void cabecalhoERodape();
};

// Every layout of every writer in the order table fills its declared length exactly.
void TestLayoutRegistro::layoutsDosEscritores()
{
    // Counts the writers checked, so that a table in which no entry has a factory fails instead of
    // passing with nothing tested.
    int escritores = 0;
    for (const ArquivoDaOrdem& a : ordemArquivos()) {
        if (!a.fabrica)
            continue;
        ++escritores;
        for (const LayoutRegistro* l : a.fabrica()->layouts())
            QVERIFY2(l->erro().isEmpty(), qPrintable(a.caixa + QStringLiteral(": ") + l->erro()));
    }
    QVERIFY(escritores > 0);
}

void TestLayoutRegistro::larguraQueNaoFecha_data()
{
    QTest::addColumn<int>("comprimento");
    QTest::addColumn<QString>("fixo");
    QTest::addColumn<QString>("erro");
    // The widths 2 + 4 + 14 and the 10 of the sequence give 30, one less than the declared 31.
    QTest::newRow("fields one short") << 31 << QStringLiteral("1 ")
                                      << QStringLiteral(
                                             "layout X: os campos e a sequência somam 30 posições, o registro tem 31");
    // The total of 30 is right here, so the error can only come from the three-character constant
    // in a two-position field.
    QTest::newRow("constant wider than its field")
        << 30 << QStringLiteral("10 ")
        << QStringLiteral("layout X: a constante \"10 \" não ocupa as 2 posições do campo TIPO");
}

// A layout whose widths do not add up is in error and builds no record.
void TestLayoutRegistro::larguraQueNaoFecha()
{
    QFETCH(int, comprimento);
    QFETCH(QString, fixo);
    QFETCH(QString, erro);
    const LayoutRegistro l(QStringLiteral("X"), comprimento,
                           {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, fixo},
                            {QStringLiteral("NOME"), 4, CampoLayout::Texto},
                            {QStringLiteral("VALOR"), 14, CampoLayout::Valor}});
    QCOMPARE(l.erro(), erro);
    // Two values are the right number for NOME and VALOR, so the exception comes from the layout's
    // error and not from the count.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, l.monta({QStringLiteral("a"), 1.0}));
}

void TestLayoutRegistro::camposDeCadaTipo()
{
    // The leading 10 is the sequence and the other terms are the field widths in order; a field
    // added below needs its width added here too.
    const LayoutRegistro l(QStringLiteral("todos"), 10 + 2 + 6 + 6 + 14 + 14 + 4 + 3 + 5 + 3,
                           {{QStringLiteral("TIPO"), 2, CampoLayout::Fixo, QStringLiteral("1 ")},
                            {QStringLiteral("NOME"), 6, CampoLayout::Texto},
                            {QStringLiteral("CODIGO"), 6, CampoLayout::TextoDireita},
                            {QStringLiteral("VALOR"), 14, CampoLayout::Valor},
                            {QStringLiteral("EXATO"), 14, CampoLayout::Valor},
                            {QStringLiteral("SEQ"), 4, CampoLayout::Numero},
                            {QString(), 3, CampoLayout::Brancos},
                            {QStringLiteral("COD"), 5, CampoLayout::Bruto},
                            {QStringLiteral("NULO"), 3, CampoLayout::Texto}});
    QVERIFY(l.erro().isEmpty());
    // Nine fields less the constant and the blanks leave seven values.
    QCOMPARE(l.quantidadeValores(), 7);
    QCOMPARE(l.registroNoLog(), QStringLiteral("1"));
    QStringList estouros;
    const QString r = l.monta({QStringLiteral(" D'Água do Norte"), QStringLiteral("x'1"), -12.3,
                               QVariant::fromValue(Decimal(123456, 3)), 7, QStringLiteral("AB"), QVariant()},
                              &estouros);
    // Texto drops the leading blank, turns the apostrophe into a blank and cuts to 6; TextoDireita
    // keeps the apostrophe and pads on the left. Amounts are written in cents with the sign in the
    // first position: -12.3 ends in 1230, and 123.456 is rounded to 12346. Bruto writes "AB"
    // without filling its 5 positions, and the null gives 3 blanks.
    QCOMPARE(r, QStringLiteral("1 D Água   x'1-0000000001230000000000123460007   AB   "));
    QVERIFY(estouros.isEmpty());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, l.monta({QStringLiteral("a")}));
}

// An amount too wide for its field keeps its last characters and is named, by the record's name
// for it when it has one; a value no amount can hold (NaN) gives zeros and is named too.
void TestLayoutRegistro::valorQueNaoCabe()
{
    const LayoutRegistro l(QStringLiteral("valores"), 10 + 14 + 14 + 14,
                           {{QStringLiteral("A"), 14, CampoLayout::Valor},
                            {QStringLiteral("B"), 14, CampoLayout::Valor},
                            {QStringLiteral("C"), 14, CampoLayout::Valor}});
    QStringList estouros;
    const QString r =
        l.monta({1e13, ValorCampo(std::nan("")).rotulo(QStringLiteral("MES1 DA LINHA 3")), 0.5}, &estouros);
    // 1e13 is 1000000000000000 in cents, 16 digits of which the last 14 are all zeros; 0.5 fits
    // and ends in 50.
    QCOMPARE(r, QStringLiteral("000000000000000000000000000000000000000050"));
    QCOMPARE(estouros, (QStringList{QStringLiteral("A"), QStringLiteral("MES1 DA LINHA 3")}));
}

void TestLayoutRegistro::cabecalhoERodape()
{
    const LayoutRegistro cabecalho = LayoutRegistro::cabecalho(QStringLiteral("A12_"), 161, 10, QStringLiteral("00"));
    QVERIFY(cabecalho.erro().isEmpty());
    // The same lengths without the fourth argument leave the header in error.
    QVERIFY(!LayoutRegistro::cabecalho(QStringLiteral("A03_"), 161, 10).erro().isEmpty());
    const QString r = cabecalho.monta({QStringLiteral("A12_202001"), QStringLiteral("202001"), QStringLiteral("O"),
                                       QStringLiteral("05/03/2020"), QStringLiteral("09:07:03"), QStringLiteral("0123"),
                                       QStringLiteral("Prefeitura")});
    // The record has 151 characters, the declared 161 less the sequence: 41 up to the number 0123,
    // then the name and blanks.
    QCOMPARE(r, QStringLiteral("00A12_202001202001O05/03/202009:07:030123Prefeitura") +
                    QString(90 + 10, QLatin1Char(' ')));

    const LayoutRegistro rodape = LayoutRegistro::rodape(QStringLiteral("A06_"), 418, QStringLiteral("10"));
    QVERIFY(rodape.erro().isEmpty());
    QCOMPARE(rodape.monta({}), QStringLiteral("10") + QString(406, QLatin1Char(' ')));
}

QTEST_GUILESS_MAIN(TestLayoutRegistro)
#include "tst_LayoutRegistro.moc"
