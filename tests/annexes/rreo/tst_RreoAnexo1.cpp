#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/MontaAnexo1.h"
#include "annexes/rreo/RreoAnexo1.h"
#include "platform/ClientDataSet.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "schema/DemoDatabase.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/LineValues.h"
#include "support/RecordingDialogSeam.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

void cliente(TestDatabase& base, int ano, const QString& uf = QStringLiteral("SP"))
{
    TableSeed(base).client({{"MEXER", QString::number(ano)}, {"EST", uf}}).entity(1, "Prefeitura", {{"TIPO", 1}});
}

void ficha(TestDatabase& base, int f, const char* codre, double previsao)
{
    TableSeed(base).revenueSheet(f, QString::fromLatin1(codre), {{"TOTOR", previsao}});
}

void recebe(TestDatabase& base, int f, const QDate& d, double valor, const QVariant& deduz = QVariant())
{
    TableSeed(base).collection(f, d, valor, {{"FICHADEDUZ", deduz}});
}

void dotacao(TestDatabase& base, int f, const char* catec, double valor, const char* subfuncao = "122")
{
    TableSeed(base).expenseSheet(f, {{"CATEC", QString::fromLatin1(catec)},
                                     {"CATEC_STN", QString::fromLatin1(catec)},
                                     {"FUNCAO", "04"},
                                     {"SUBFUNCAO", QString::fromLatin1(subfuncao)},
                                     {"DOTAC", valor}});
}

void empenho(TestDatabase& base, int pk, int f, const QDate& d, double valor, double liquidado, double pago,
             const QVariant& tpem = QVariant(), const QVariant& pkempa = QVariant())
{
    base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN, TPEM, PKEMPA) SELECT ?, FICHA, ?, ?, "
              "CATEC, CATEC_STN, ?, ? FROM DESDIS WHERE FICHA = ?",
              {pk, d, valor, tpem, pkempa, f});
    if (liquidado)
        base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, ?)", {pk, d, liquidado});
    if (pago)
        base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (?, 1, ?, ?)", {pk, d, pago});
}

// A 2021 exercise read for its second bimester (March and April).
//
// Taxes (line 4): forecast 1000 with a forecast deduction of -100 and an alteration of 200 in March
// (another of 50 in May); collected 300 in February, 100 in March, 70 in May, less a deduction of 30
// in March. Fees (line 5): no forecast, 40 collected in April. Line 78: a 999 item forecast at 25
// and a deduction of -5 linked to it. Personnel (line 82): appropriation 500 + 60 + 9 (a credit from the surplus),
// committed 400 (liquidated 300 in March, paid 250), a commitment of type RD of 7 and one of 3 pointing to it.
void exercicio2021(TestDatabase& base)
{
    cliente(base, 2021);
    ficha(base, 1, "1112.50.0.1.00.00", 1000);
    ficha(base, 2, "9112.50.0.1.00.00", 0);
    ficha(base, 3, "1121.01.0.1.00.00", 0);
    ficha(base, 4, "9990.01.0.0.00.00", 25);
    ficha(base, 5, "9990.02.0.0.00.00", 0);
    base.exec("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR) VALUES ('9112.50.0.1.00.00', 1, -100)");
    base.exec("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR) VALUES ('9990.02.0.0.00.00', 4, -5)");
    base.exec("INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2021-03-05', 200)");
    base.exec("INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2021-05-05', 50)");
    recebe(base, 1, QDate(2021, 2, 10), 300);
    recebe(base, 1, QDate(2021, 3, 15), 100);
    recebe(base, 1, QDate(2021, 5, 10), 70);
    recebe(base, 2, QDate(2021, 3, 20), -30, 1);
    recebe(base, 3, QDate(2021, 4, 2), 40);

    dotacao(base, 10, "3.1.90.11.00", 500);
    base.exec("INSERT INTO DESALD (FICHA, DTLAN, VALOR, IE) VALUES (10, '2021-02-01', 60, 1)");
    base.exec("INSERT INTO DESALD (FICHA, DTLAN, VALOR, IE) VALUES (10, '2021-04-01', 9, 3)");
    empenho(base, 1, 10, QDate(2021, 3, 10), 400, 300, 250);
    empenho(base, 2, 10, QDate(2021, 3, 11), 7, 0, 0, "RD");
    empenho(base, 3, 10, QDate(2021, 3, 12), 3, 0, 0, "OR", 2);
}

QVariant gravado(TestDatabase& base, int codigo, const char* coluna, const QString& bimestre = "2",
                 const QString& layout = "S")
{
    return base.scalar(
        QStringLiteral("SELECT %1 FROM ANEXO_RREO_01 WHERE CODIGO = ? AND BIMESTRE = ? AND LAYOUT_STN = ?")
            .arg(QLatin1String(coluna)),
        {codigo, bimestre, layout});
}

double valor(TestDatabase& base, int codigo, const char* coluna, const QString& bimestre = "2",
             const QString& layout = "S")
{
    return gravado(base, codigo, coluna, bimestre, layout).toDouble();
}

int linhasGravadas(TestDatabase& base, const QString& bimestre = "2", const QString& condicao = QString())
{
    return base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_01 WHERE BIMESTRE = ? " + condicao, {bimestre}).toInt();
}

std::unique_ptr<RreoAnexo1> modulo(TestDatabase& base, int bimestre, const QString& layout = "S",
                                   const OpcoesAnexo& opcoes = {})
{
    const int ano = base.scalar("SELECT MEXER FROM CADCLI").toInt();
    const QDate inicio(ano, 2 * bimestre - 1, 1);
    return std::make_unique<RreoAnexo1>(
        annexRequest(base.connection(), inicio, inicio.addMonths(2).addDays(-1), bimestre, opcoes, layout));
}

// A line's value in the module's line set; nullopt for a null column or no line.
std::optional<double> calculado(RreoAnexo1& dm, int codigo, const QString& coluna)
{
    ClientDataSet& cds = dm.linhas();
    cds.setFiltered(false);
    if (!cds.locate("CODIGO", codigo) || cds.field(coluna).isNull())
        return std::nullopt;
    return cds.field(coluna).asFloat();
}

} // namespace

class TestRreoAnexo1 : public QObject
{
    Q_OBJECT

private slots:
    void receitaEDespesa();
    void divisorMil();
    void resultado_data();
    void resultado();
    void amortizacao2021_data();
    void amortizacao2021();
    void movimentosAgrupadosIguais_data();
    void movimentosAgrupadosIguais();
    void despesasLidasComoAsConsultas_data();
    void despesasLidasComoAsConsultas();
    void leituraIgualAsConsultas_data();
    void leituraIgualAsConsultas();
    void cadaLinhaEUmaRegra();
    void falhaMantemOResultadoAnterior();
    void recusas_data();
    void recusas();
    void todosOsLayoutsCalculam();
    void demonstracao();
    void relatorio_data();
    void relatorio();
    void garanteAnexo();
    void secoesIntraorcamentarias_data();
    void secoesIntraorcamentarias();

private:
    // The demo municipality's 2020, seeded.
    SharedDatabase m_demo{[](TestDatabase& base) {
        base.seedDemo(2020, {3, 0.05});
        return true;
    }};
    // A copy of the demo whose year and state the comparisons of the one reading change.
    std::unique_ptr<TestDatabase> m_exercicios;
};

// The second bimester of 2021: revenue with its deductions, the period bounded by both dates and
// the to-date columns by the end date, a line without forecast, line 78, the expense stages.
void TestRreoAnexo1::receitaEDespesa()
{
    TestDatabase base;
    exercicio2021(base);
    RecordingDialogSeam seam;
    auto dm = modulo(base, 2);
    QVERIFY(dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    // No revenue of 7 or 8, no expense of modality 91: no intra-budget section.
    QCOMPARE(linhasGravadas(base), 102);
    QCOMPARE(linhasGravadas(base, "2", "AND TIPO_RELATORIO LIKE '%INTRA'"), 0);

    QCOMPARE(valor(base, 4, "DOT_INICIAL"), 900.0);
    QCOMPARE(valor(base, 4, "DOT_ATUAL"), 1100.0);
    QCOMPARE(valor(base, 4, "PERIODO"), 70.0);
    QCOMPARE(valor(base, 4, "ACUMULADA"), 370.0);
    QCOMPARE(valor(base, 4, "PERC1"), 6.36);
    QCOMPARE(valor(base, 4, "PERC2"), 33.64);
    QCOMPARE(valor(base, 4, "AREALIZAR"), 730.0);
    // No forecast: no percentages, the collection still to realise is negative.
    QCOMPARE(valor(base, 5, "PERIODO"), 40.0);
    QCOMPARE(valor(base, 5, "PERC1"), 0.0);
    QCOMPARE(valor(base, 5, "PERC2"), 0.0);
    QCOMPARE(valor(base, 5, "AREALIZAR"), -40.0);
    // The total recomputes its percentages from its own amounts.
    QCOMPARE(valor(base, 3, "PERIODO"), 110.0);
    QCOMPARE(valor(base, 3, "PERC1"), 10.0);
    QCOMPARE(valor(base, 1, "ACUMULADA"), 410.0);
    // Line 78: the 999 items without the deduction linked to them; its realised columns blank.
    QCOMPARE(valor(base, 78, "DOT_INICIAL"), 25.0);
    QVERIFY(gravado(base, 78, "ACUMULADA").isNull());
    // Line 79: the surplus used up to the end date.
    QCOMPARE(valor(base, 79, "DOT_ATUAL"), 9.0);
    QVERIFY(gravado(base, 79, "DOT_INICIAL").isNull());
    QCOMPARE(valor(base, 77, "DOT_ATUAL"), 34.0);

    // Personnel: commitments of type RD and those pointing to them stay out; one without a type
    // stays in.
    QCOMPARE(valor(base, 82, "DOT_INICIAL"), 500.0);
    QCOMPARE(valor(base, 82, "DOT_ATUAL"), 569.0); // 500 + 60 + the 9 of the surplus
    QCOMPARE(valor(base, 82, "DEMP_BIM"), 400.0);
    QCOMPARE(valor(base, 82, "DEMP_ACUMULADA"), 400.0);
    QCOMPARE(valor(base, 82, "DLIQ_BIM"), 300.0);
    QCOMPARE(valor(base, 82, "DPAG_ACUMULADA"), 250.0);
    QCOMPARE(valor(base, 82, "SALDO_EMP"), 169.0);
    QCOMPARE(valor(base, 82, "DLIQ_SALDO"), 269.0);
    QCOMPARE(valor(base, 82, "RP_NAO_PROCESSADO"), 0.0);
    QCOMPARE(valor(base, 99, "DLIQ_ACUMULADA"), 300.0);
    // Revenue 410 realised against 300 liquidated: a surplus.
    QCOMPARE(valor(base, 100, "DLIQ_ACUMULADA"), 110.0);
    QCOMPARE(valor(base, 101, "DLIQ_ACUMULADA"), 410.0);

    // An expense sum subtracts a code followed by "-", as the revenue sums do: 400 - 400.
    auto emMemoria = modulo(base, 2);
    QVERIFY(emMemoria->executa(false, true).ok());
    emMemoria->fazSomaDespesa("91", "82+99-");
    QCOMPARE(calculado(*emMemoria, 91, "DEMP_ACUMULADA").value_or(-1), 0.0);
}

void TestRreoAnexo1::divisorMil()
{
    TestDatabase base;
    exercicio2021(base);
    RecordingDialogSeam seam;
    QVERIFY(modulo(base, 2, "S", OpcoesAnexo{true, 1000, false, false})->executa(false, false).ok());
    QCOMPARE(valor(base, 4, "DOT_ATUAL"), 1.1);
    QCOMPARE(valor(base, 4, "AREALIZAR"), 0.73);
    QCOMPARE(valor(base, 4, "PERC2"), 33.64);
    QCOMPARE(valor(base, 82, "SALDO_EMP"), 0.17);
}

void TestRreoAnexo1::resultado_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<double>("receita");
    QTest::addColumn<double>("empenhado");
    QTest::addColumn<double>("liquidado");
    QTest::addColumn<double>("pago");
    QTest::addColumn<double>("deficit");
    QTest::addColumn<QVariantList>("superavit"); // DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA
    QTest::newRow("5th, liquidated above revenue: deficit")
        << 2021 << 5 << 1000.0 << 1300.0 << 1200.0 << 100.0 << 200.0 << QVariantList{0.0, 0.0, 0.0};
    QTest::newRow("5th, below: surplus of each stage under the revenue")
        << 2021 << 5 << 1000.0 << 950.0 << 900.0 << 1100.0 << 0.0 << QVariantList{50.0, 100.0, 0.0};
    QTest::newRow("6th compares the committed")
        << 2021 << 6 << 1000.0 << 1200.0 << 900.0 << 800.0 << 200.0 << QVariantList{0.0, 0.0, 0.0};
    QTest::newRow("5th, same amounts: the liquidated decides")
        << 2021 << 5 << 1000.0 << 1200.0 << 900.0 << 800.0 << 0.0 << QVariantList{0.0, 100.0, 200.0};
    QTest::newRow("2022 lines") << 2022 << 6 << 1000.0 << 700.0 << 600.0 << 500.0 << 0.0
                                << QVariantList{300.0, 400.0, 500.0};
}

// The deficit and the surplus: their lines, the totals with them and the blanked columns.
void TestRreoAnexo1::resultado()
{
    QFETCH(int, ano);
    QFETCH(int, bimestre);
    QFETCH(double, receita);
    QFETCH(double, empenhado);
    QFETCH(double, liquidado);
    QFETCH(double, pago);
    QFETCH(double, deficit);
    QFETCH(QVariantList, superavit);

    TestDatabase base;
    cliente(base, ano);
    ficha(base, 1, "1112.50.0.1.00.00", receita);
    recebe(base, 1, QDate(ano, 1, 10), receita);
    dotacao(base, 10, "3.1.90.11.00", 2000);
    empenho(base, 1, 10, QDate(ano, 1, 5), empenhado, liquidado, pago);
    RecordingDialogSeam seam;
    QVERIFY(modulo(base, bimestre)->executa(false, false).ok());
    const QString b = QString::number(bimestre);
    const int linhaSuperavit = ano == 2022 ? 102 : 100;
    const int totalDespesa = ano == 2022 ? 101 : 99;

    QCOMPARE(valor(base, 75, "ACUMULADA", b), deficit);
    QCOMPARE(valor(base, 76, "ACUMULADA", b), receita + deficit);
    const QStringList estagios{"DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray nome = estagios.at(i).toLatin1();
        const char* c = nome.constData();
        QCOMPARE(valor(base, linhaSuperavit, c, b), superavit.at(i).toDouble());
        QCOMPARE(valor(base, linhaSuperavit + 1, c, b), valor(base, totalDespesa, c, b) + superavit.at(i).toDouble());
    }
    QCOMPARE(valor(base, 81, "RP_NAO_PROCESSADO", b), bimestre == 6 ? empenhado - liquidado : 0.0);

    // The columns without meaning on the result lines print blank.
    for (const char* c : {"DOT_INICIAL", "DOT_ATUAL", "PERIODO", "PERC1", "PERC2", "AREALIZAR"})
        QVERIFY2(gravado(base, 75, c, b).isNull(), c);
    for (const char* c :
         {"DOT_INICIAL", "DOT_ATUAL", "DEMP_BIM", "SALDO_EMP", "DLIQ_BIM", "DLIQ_SALDO", "RP_NAO_PROCESSADO"})
        QVERIFY2(gravado(base, linhaSuperavit, c, b).isNull(), c);
    QVERIFY(gravado(base, linhaSuperavit + 1, "SALDO_EMP", b).isNull());
    QVERIFY(!gravado(base, linhaSuperavit + 1, "DOT_ATUAL", b).isNull());
    for (const char* c : {"DEMP_BIM", "DEMP_ACUMULADA", "DLIQ_BIM", "DLIQ_ACUMULADA", "DPAG_ACUMULADA"})
        QVERIFY2(gravado(base, linhaSuperavit + 2, c, b).isNull(), c);
    QVERIFY(!gravado(base, linhaSuperavit + 2, "DOT_ATUAL", b).isNull());
    QVERIFY(gravado(base, 77, "PERIODO", b).isNull());
}

void TestRreoAnexo1::amortizacao2021_data()
{
    QTest::addColumn<QString>("catec");
    QTest::addColumn<QString>("subfuncao");
    QTest::addColumn<int>("linha"); // the line that takes the appropriation
    QTest::newRow("76 in 841: internal securities debt") << "4.6.90.76.00"
                                                         << "841" << 94;
    QTest::newRow("76 in 845: amortisation") << "4.6.90.76.00"
                                             << "845" << 88;
    QTest::newRow("76 in 846: amortisation") << "4.6.90.76.00"
                                             << "846" << 88;
    QTest::newRow("76 in an ordinary subfunction") << "4.6.90.76.00"
                                                   << "122" << 88;
    QTest::newRow("77 in 841: internal contractual debt") << "4.6.90.77.00"
                                                          << "841" << 95;
    QTest::newRow("77 in 845: amortisation") << "4.6.90.77.00"
                                             << "845" << 88;
    QTest::newRow("77 in 846: external contractual debt") << "4.6.90.77.00"
                                                          << "846" << 98;
    QTest::newRow("77 in an ordinary subfunction") << "4.6.90.77.00"
                                                   << "122" << 88;
    QTest::newRow("other amortisation, any subfunction") << "4.6.90.71.00"
                                                         << "841" << 88;
}

// 2021's debt amortisation takes a 76 or 77 appropriation unless a refinancing line takes it.
void TestRreoAnexo1::amortizacao2021()
{
    QFETCH(QString, catec);
    QFETCH(QString, subfuncao);
    QFETCH(int, linha);
    TestDatabase base;
    cliente(base, 2021);
    dotacao(base, 10, qPrintable(catec), 100, qPrintable(subfuncao));
    RecordingDialogSeam seam;
    auto dm = modulo(base, 3);
    QVERIFY(dm->executa(false, true).ok());
    for (const int l : {88, 94, 95, 97, 98})
        QCOMPARE(calculado(*dm, l, "DOT_INICIAL").value_or(-1), l == linha ? 100.0 : 0.0);
}

// A refused store leaves the previous rows of the bimester and gives false.
void TestRreoAnexo1::movimentosAgrupadosIguais_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<QDate>("recebimento");
    QTest::newRow("2nd bimester") << 2 << QDate(2021, 7, 20);
    QTest::newRow("6th bimester") << 6 << QDate(2021, 7, 20);
    // The grouped collections keep their month only: a collection of another year sends them back
    // to their own statements.
    QTest::newRow("collection of the year before") << 2 << QDate(2020, 11, 20);
    QTest::newRow("collection of the year after") << 2 << QDate(2022, 3, 20);
}

// The run that reads its movements grouped gives every line what the statements over the movements
// give, with movements before, in and after the bimester and of the year before about.
void TestRreoAnexo1::movimentosAgrupadosIguais()
{
    QFETCH(int, bimestre);
    QFETCH(QDate, recebimento);
    TestDatabase base;
    exercicio2021(base);
    recebe(base, 3, recebimento, 23);
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2021-05-01', 11)");
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 3, '2021-01-15', 5)");
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 2, '2021-08-01', 13)");
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 3, '2020-12-20', 17)");
    empenho(base, 4, 10, QDate(2021, 11, 3), 29, 29, 29);
    // A commitment without a classification of its own, and an extra-budgetary item's movements.
    empenho(base, 5, 10, QDate(2021, 3, 4), 31, 31, 31);
    base.exec("UPDATE DESPES SET CATEC_STN = NULL WHERE PKEMP = 5");
    TableSeed(base).expenseSheet(11, {{"CATEC", "3.1.90.11.00"},
                                      {"CATEC_STN", "3.1.90.11.00"},
                                      {"FUNCAO", "04"},
                                      {"SUBFUNCAO", "122"},
                                      {"DOTAC", 37},
                                      {"EXTRA", "S"}});
    empenho(base, 6, 11, QDate(2021, 3, 4), 41, 41, 41);
    TableSeed(base).revenueSheet(6, "1112.50.0.1.00.00", {{"TOTOR", 43}, {"EXTRA", "S"}});
    recebe(base, 6, QDate(2021, 3, 15), 47);

    RecordingDialogSeam seam;
    auto agrupado = modulo(base, bimestre);
    QVERIFY(agrupado->executa(false, true).ok());
    auto porLinha = modulo(base, bimestre);
    porLinha->usaMovimentosAgrupados(false);
    QVERIFY(porLinha->executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(lineValues(agrupado->linhas(), MontaAnexo1::colunasReceita() + MontaAnexo1::colunasDespesa()),
             lineValues(porLinha->linhas(), MontaAnexo1::colunasReceita() + MontaAnexo1::colunasDespesa()));
    if (bimestre == 2) {
        QCOMPARE(calculado(*agrupado, 82, "DLIQ_BIM"), 300.0);
        QCOMPARE(calculado(*agrupado, 82, "DLIQ_ACUMULADA"), 305.0);
        QCOMPARE(calculado(*agrupado, 82, "DPAG_ACUMULADA"), 267.0);
    }
}

void TestRreoAnexo1::despesasLidasComoAsConsultas_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::newRow("2nd bimester") << 2;
    QTest::newRow("6th bimester") << 6;
}

// The commitments walked in key order beside their liquidations and payments give what the joins of
// the statements give: keys of zero and below, a commitment pointing to an RD one of a higher key, an
// RD commitment's own liquidations and payments, a commitment dated after the end liquidated and paid
// before it, a payment without a liquidation, and two classifications on one item.
void TestRreoAnexo1::despesasLidasComoAsConsultas()
{
    QFETCH(int, bimestre);
    TestDatabase base;
    exercicio2021(base);
    dotacao(base, 12, "3.3.90.39.00", 800, "122");
    empenho(base, -4, 12, QDate(2021, 3, 1), 53, 53, 50);
    empenho(base, 0, 12, QDate(2021, 4, 1), 59, 0, 0);
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (0, 1, '2021-04-10', 19)");
    empenho(base, 7, 12, QDate(2021, 3, 2), 61, 0, 0, "OR", 9);
    empenho(base, 8, 12, QDate(2021, 3, 3), 67, 67, 0);
    empenho(base, 9, 12, QDate(2021, 3, 4), 71, 71, 71, "RD");
    base.exec("UPDATE DESPES SET CATEC_STN = '3.3.90.30.00' WHERE PKEMP = 8");
    empenho(base, 20, 12, QDate(2021, 12, 20), 73, 0, 0);
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (20, 1, '2021-03-20', 79)");
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (20, 1, '2021-04-20', 83)");

    RecordingDialogSeam seam;
    auto lido = modulo(base, bimestre);
    QVERIFY(lido->executa(false, true).ok());
    auto porLinha = modulo(base, bimestre);
    porLinha->usaMovimentosAgrupados(false);
    QVERIFY(porLinha->executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    const QStringList colunas = MontaAnexo1::colunasDespesa();
    QCOMPARE(lineValues(lido->linhas(), colunas), lineValues(porLinha->linhas(), colunas));
    if (bimestre == 2) {
        // Line 84 (other current expenses): 53 + 59 + 67 committed (61 points to RD, 71 is RD, 73 comes
        // after the end); liquidated 53 + 67 + 71 + 79; paid 50 + 19 + 71 + 83.
        QCOMPARE(calculado(*lido, 84, "DEMP_ACUMULADA"), 179.0);
        QCOMPARE(calculado(*lido, 84, "DLIQ_ACUMULADA"), 270.0);
        QCOMPARE(calculado(*lido, 84, "DPAG_ACUMULADA"), 223.0);
    }
}

void TestRreoAnexo1::leituraIgualAsConsultas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("bimestre");
    // Every year's national lists (RS's revenue code in 2022), RO's court, SP's court ledger (each set
    // of codes of the credit operations); bimesters 1, 3 and 6 (with the unprocessed balance).
    const std::tuple<int, const char*, const char*, int> casos[] = {
        {2019, "S", "MG", 6}, {2020, "S", "MG", 1}, {2021, "S", "MG", 3}, {2022, "S", "RS", 6},
        {2021, "N", "RO", 6}, {2020, "N", "SP", 2}, {2022, "N", "SP", 6}};
    for (const auto& [ano, layout, uf, b] : casos)
        QTest::addRow("%d %s %s %d", ano, layout, uf, b)
            << ano << QString::fromLatin1(layout) << QString::fromLatin1(uf) << b;
}

// The one reading gives every line, revenue and expense and both intra-budget sections, the amounts
// each line's own statement gives, to the cent, on the demo's movements read under each year's lists.
void TestRreoAnexo1::leituraIgualAsConsultas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, bimestre);
    if (!m_exercicios)
        m_exercicios = m_demo.copy();
    QVERIFY(m_exercicios);
    TestDatabase& base = *m_exercicios;
    base.exec("UPDATE CADCLI SET MEXER = ?, EST = ?", {QString::number(ano), uf});
    // The demo's movements are of 2020: the bimester is read there whatever the year of the lists.
    const QDate inicio(2020, 2 * bimestre - 1, 1);
    const auto modulo = [&] {
        return std::make_unique<RreoAnexo1>(
            annexRequest(base.connection(), inicio, inicio.addMonths(2).addDays(-1), bimestre, {}, layout));
    };
    RecordingDialogSeam seam;
    auto lido = modulo();
    QVERIFY(lido->executa(false, true).ok());
    auto porLinha = modulo();
    porLinha->usaMovimentosAgrupados(false);
    QVERIFY(porLinha->executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QVERIFY(lido->temReceitaIntra() && lido->temDespesaIntra());
    const QStringList colunas = MontaAnexo1::colunasReceita() + MontaAnexo1::colunasDespesa();
    const QMap<QString, QVector<double>> esperado = lineValues(porLinha->linhas(), colunas);
    QCOMPARE(lineValues(lido->linhas(), colunas), esperado);
    // Not a comparison of zeros: the bimester's collections and commitments reach the totals (SP's:
    // the revenue realised and the expense committed up to the bimester).
    if (uf == QLatin1String("SP")) {
        QVERIFY(esperado.value(QStringLiteral("RECEITA1")).at(colunas.indexOf("ACUMULADA")) != 0);
        QVERIFY(esperado.value(QStringLiteral("DESPESA23")).at(colunas.indexOf("DEMP_ACUMULADA")) != 0);
        return;
    }
    QVERIFY(esperado.value(QStringLiteral("RECEITA1")).at(colunas.indexOf("PERIODO")) != 0);
    QVERIFY(esperado.value(QStringLiteral("DESPESA80")).at(colunas.indexOf("DEMP_BIM")) != 0);
}

// Every line of every year and layout is a rule of the catalogue, with the columns its section's pass
// reads.
void TestRreoAnexo1::cadaLinhaEUmaRegra()
{
    PeriodoAnexo1 p;
    p.dataIni = QStringLiteral("01.11.2021");
    p.dataFim = QStringLiteral("31.12.2021");
    p.temReceitaIntra = p.temDespesaIntra = p.sextoBimestre = true;
    const QStringList kNomesReceita{"VLPREVISTO", "VLATUALIZADO", "VLPERIODO", "VLACUMULADO"};
    const QStringList kNomesDespesa{"DOT_INICIAL", "DOT_ATUAL",      "DEMP_BIM",       "DEMP_ACUMULADA",
                                    "DLIQ_BIM",    "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "NPROCESSADA"};
    const QStringList kNomesReceitaSp{"DOT_INICIAL", "DOT_ATUAL", "REALIZADA", "SALDO"};
    const QStringList kNomesDespesaSp{"DOT_INICIAL", "CREDITO",        "DOT_ATUAL",      "EMPENHADO",  "LIQUIDADO",
                                      "PAGO",        "SALDO_EMPENHAR", "SALDO_LIQUIDAR", "SALDO_PAGAR"};
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const char* par : {"S MG", "S RS", "N RO", "N SP"}) {
            const MontaAnexo1 c(
                ContextoCatalogo{ano, QString(par).section(' ', 0, 0), QString(par).section(' ', 1, 1), {}}, p);
            for (const LinhaAnexo& l : c.linhas()) {
                if (l.filtro != QLatin1String("SQL"))
                    continue;
                const int tipo = l.tipoRelatorio.startsWith(QLatin1String("RECEITA")) ? 1 : 2;
                const QString onde = QString("%1 %2 line %3").arg(ano).arg(par).arg(l.codigo);
                const std::optional<regras::Regra> regra = c.regraDaLinha(l.codigo, tipo);
                QVERIFY2(regra, qPrintable(onde));
                QStringList nomes;
                for (const regras::ValorRegra& v : regra->valores)
                    nomes << v.nome.toUpper();
                const bool sp = QString(par) == QLatin1String("N SP");
                const QStringList esperados =
                    tipo == 1 ? (sp ? kNomesReceitaSp : kNomesReceita) : (sp ? kNomesDespesaSp : kNomesDespesa);
                QCOMPARE(nomes, esperados);
                // SP's revenue forecast up to the bimester is a rule of its own.
                const std::optional<regras::Regra> previsao = c.regraDaPrevisaoSp(l.codigo, tipo);
                QCOMPARE(bool(previsao), sp && tipo == 1);
                if (previsao)
                    QCOMPARE(previsao->valores.size(), 1);
            }
        }
    }
}

void TestRreoAnexo1::falhaMantemOResultadoAnterior()
{
    TestDatabase base;
    exercicio2021(base);
    RecordingDialogSeam seam;
    QVERIFY(modulo(base, 2)->executa(false, false).ok());
    base.exec("UPDATE RECEIT SET VAREC = VAREC * 2");
    base.exec("CREATE EXCEPTION E_ANEXO1 'recusado'");
    base.exec("CREATE TRIGGER T_RECUSA FOR ANEXO_RREO_01 BEFORE INSERT AS BEGIN IF (NEW.CODIGO = 80) THEN EXCEPTION "
              "E_ANEXO1; END");
    QVERIFY(!modulo(base, 2)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts().size(), 1);
    QCOMPARE(linhasGravadas(base), 102);
    QCOMPARE(valor(base, 4, "PERIODO"), 70.0);
}

void TestRreoAnexo1::recusas_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QDate>("dataFim");
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<QString>("texto");
    QTest::newRow("2023") << "2023"
                          << "SP"
                          << "S" << QDate(2023, 6, 30) << 3
                          << "O ANEXO I - RREO não está disponível para o exercício de 2023 no layout nacional (STN).";
    QTest::newRow("MG's court") << "2020"
                                << "MG"
                                << "N" << QDate(2020, 6, 30) << 3
                                << "O ANEXO I - RREO não está disponível para o exercício de 2020 no layout do "
                                   "Tribunal de Contas - MG.";
    QTest::newRow("no last day") << "2020"
                                 << "SP"
                                 << "S" << QDate() << 3 << "Data final do período inválida para o ANEXO I: \"\".";
    QTest::newRow("bimester 7") << "2020"
                                << "SP"
                                << "S" << QDate(2020, 6, 30) << 7 << "Bimestre inválido para o ANEXO I: \"7\".";
}

// A year, layout or period the annex cannot compute is refused before anything changes.
void TestRreoAnexo1::recusas()
{
    QFETCH(QString, ano);
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    QFETCH(QDate, dataFim);
    QFETCH(int, bimestre);
    QFETCH(QString, texto);

    TestDatabase base;
    TableSeed(base).client(
        {{"CGC", "1"}, {"CLNT1", "Teste"}, {"MEXER", ano}, {"EST", uf}, {"EMPRESA", TableSeed::omit}});
    base.exec("INSERT INTO ANEXO_RREO_01 (BIMESTRE, CODIGO, LAYOUT_STN, ACUMULADA) VALUES (?, 1, ?, 5)",
              {QString::number(bimestre), layout});
    RecordingDialogSeam seam;
    RreoAnexo1 dm(annexRequest(base.connection(), QDate(ano.toInt(), 5, 1), dataFim, bimestre, {}, layout));
    QVERIFY(!dm.executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{texto});
    QCOMPARE(linhasGravadas(base, QString::number(bimestre)), 1);
}

// The years, layouts and states run on the demo's data, each catalogue line is there, and each
// total is the signed sum of its lines (columns blanked afterwards aside).
void TestRreoAnexo1::todosOsLayoutsCalculam()
{
    const auto copia = m_demo.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    RecordingDialogSeam seam;
    // Every year of the national layout, RO's court in a year of its own list and in 2022, SP's court.
    const std::pair<int, const char*> casos[] = {{2019, "S SP"}, {2020, "S RS"}, {2021, "S SP"}, {2022, "S RS"},
                                                 {2020, "N RO"}, {2022, "N RO"}, {2021, "N SP"}};
    for (const auto& [ano, par] : casos) {
        {
            const QString layout = QString(par).section(' ', 0, 0);
            const QString uf = QString(par).section(' ', 1, 1);
            base.exec("UPDATE CADCLI SET MEXER = ?, EST = ?", {QString::number(ano), uf});
            const QString caso = QString("%1 %2").arg(ano).arg(par);
            auto dm = modulo(base, 6, layout);
            QVERIFY2(dm->executa(false, true).ok(), qPrintable(caso + ": " + seam.messageTexts().join('|')));
            PeriodoAnexo1 p;
            p.temReceitaIntra = dm->temReceitaIntra();
            p.temDespesaIntra = dm->temDespesaIntra();
            QVERIFY(p.temReceitaIntra && p.temDespesaIntra);
            const MontaAnexo1 catalogo(ContextoCatalogo{ano, layout, uf, {}}, p);
            QCOMPARE(dm->linhas().recordCount(), catalogo.linhas().size());
            for (const SomaAnexo& soma : catalogo.somas()) {
                for (const QString& coluna : soma.colunas) {
                    const std::optional<double> total = calculado(*dm, soma.alvo, coluna);
                    double esperado = 0;
                    bool branco = !total;
                    for (const SomaDeLinhas::Termo& t : SomaDeLinhas::termos(soma.lista)) {
                        const std::optional<double> v = calculado(*dm, t.codigo, coluna);
                        branco = branco || !v;
                        esperado += t.sinal * v.value_or(0);
                    }
                    if (!branco)
                        QVERIFY2(qAbs(*total - esperado) < 0.005,
                                 qPrintable(caso + " line " + QString::number(soma.alvo) + " " + coluna));
                }
            }
        }
    }
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The demo municipality's sixth bimester of 2020: revenue, expense, both intra-budget sections and
// the surplus or deficit, stored.
void TestRreoAnexo1::demonstracao()
{
    const auto copia = m_demo.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    RecordingDialogSeam seam;
    QVERIFY(modulo(base, 6)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(linhasGravadas(base, "6"), 175);
    for (const auto& [codigo, coluna] : {std::pair{1, "ACUMULADA"},
                                         {4, "ACUMULADA"},
                                         {29, "DOT_ATUAL"},
                                         {82, "DEMP_ACUMULADA"},
                                         {80, "DPAG_ACUMULADA"},
                                         {90, "DEMP_ACUMULADA"},
                                         {103, "ACUMULADA"},
                                         {167, "DEMP_ACUMULADA"}})
        QVERIFY2(valor(base, codigo, coluna, "6") != 0, qPrintable(QString("%1 %2").arg(codigo).arg(coluna)));
    QVERIFY(valor(base, 75, "ACUMULADA", "6") + valor(base, 100, "DEMP_ACUMULADA", "6") != 0);
}

void TestRreoAnexo1::relatorio_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("nomeRelatorio");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    QTest::newRow("national")
        << "S"
        << "SP"
        << "Relatorio"
        << QStringList{"PREVISÃO ATUALIZADA",      "(b/a)", "JAN A JUN", "Impostos", "DESPESAS INTRA-ORÇAMENTÁRIAS",
                       "Nota do terceiro bimestre"}
        << QStringList{"Nota de outro bimestre", "RECEITAS REALIZADAS"};
    QTest::newRow("RO court") << "N"
                              << "RO"
                              << "Relatorio" << QStringList{"JAN A JUN", "Nota do terceiro bimestre"}
                              << QStringList{"Nota de outro bimestre"};
    QTest::newRow("SP court") << "N"
                              << "SP"
                              << "RelJuvyk"
                              << QStringList{"RECEITAS REALIZADAS", "SALDO A PAGAR", "Impostos, Taxas e Contribuições",
                                             "Nota de outro bimestre"}
                              << QStringList{"JAN A JUN", "Nota do terceiro bimestre"};
}

// Both layouts of the demo's third bimester from its stored rows: heads, period, the months of the
// "up to the bimester" heads, the note (by bimester on the national statement, the first of the
// annex on the court's), the fourth signer in the fifth's place, and a PDF/A export.
void TestRreoAnexo1::relatorio()
{
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(QString, nomeRelatorio);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);

    const auto copia = m_demo.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    base.exec("UPDATE CADCLI SET EST = ?", {uf});
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO I - BO', '5', "
              "'Nota de outro bimestre')");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO I - BO', '3', "
              "'Nota do terceiro bimestre')");
    base.exec("UPDATE PARAMRELATORIO SET NOME4 = 'DANIEL CONTROLE', ASSINA4 = 'S', NOME5 = 'EVA QUINTA', ASSINA5 = "
              "'N'");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    auto dm = modulo(base, 3, layout, OpcoesAnexo{true, 1, true, false});
    QVERIFY(dm->executa(true, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(visualizador.shown, 1);
    QVERIFY(dm->passou());

    Report& rel = nomeRelatorio == "Relatorio" ? dm->relatorio() : dm->relJuvyk();
    QCOMPARE(rel.name, nomeRelatorio);
    const QString todos = visualizador.layout.texts().join('\n');
    for (const QString& t :
         QStringList{"BALANÇO ORÇAMENTÁRIO",
                     "RREO – ANEXO 1 (LRF, Art. 52, inciso I, alíneas “a” e “b” do inciso II e § 1º)",
                     "PERIODO: Janeiro a Junho 2020/BIMESTRE 3", "R$ 1"} +
             presentes)
        QVERIFY2(todos.contains(t), qPrintable(t));
    for (const QString& t : ausentes)
        QVERIFY2(!todos.contains(t), qPrintable(t));

    // Every text in its box, no head broken inside its formula, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    const QStringList textos = visualizador.layout.texts();
    if (nomeRelatorio == "Relatorio") {
        // Signer 5 does not sign: the five-signer region, signer 4 in the middle of its row, in each
        // of the four signature blocks.
        for (ReportBand* cinco : rel.bands(ImpressaoAnexo::kAssinatura5)) {
            QVERIFY(cinco->visible);
            QVERIFY(!cinco->element("NOME5")->visible);
            QVERIFY(qAbs(cinco->element("NOME4")->rect.center().x() - rel.printableWidthMm() / 2) < 0.01);
        }
        QVERIFY(rel.band("ppRegionNota2")->visible);
        // Four statements, each with its signers under it.
        QCOMPARE(textos.count("DANIEL CONTROLE"), 4);
        int depois = -1;
        for (const char* cabeca : {"DESPESAS", "RECEITAS INTRA-ORÇAMENTÁRIAS", "DESPESAS INTRA-ORÇAMENTÁRIAS"}) {
            const int assinatura = int(textos.indexOf("DANIEL CONTROLE", depois + 1));
            const int seguinte = int(textos.indexOf(QString::fromUtf8(cabeca)));
            QVERIFY2(assinatura > depois && assinatura < seguinte, cabeca);
            depois = seguinte;
        }
        QVERIFY(textos.lastIndexOf("DANIEL CONTROLE") > depois);
    } else {
        QCOMPARE(textos.count("DANIEL CONTROLE"), 1);
    }

    QCOMPARE(visualizador.gravaPdfA(rel, base.filePath("anexo1.pdf")), QString());

    if (layout == "S") {
        // Without intra-budget lines neither intra-budget statement prints, nor its signers.
        base.exec("DELETE FROM ANEXO_RREO_01 WHERE TIPO_RELATORIO LIKE '%INTRA'");
        dm->imprimir();
        const QStringList semIntra = visualizador.layout.texts();
        QCOMPARE(semIntra.count("DANIEL CONTROLE"), 2);
        QVERIFY(semIntra.contains("DESPESAS"));
        QVERIFY(!semIntra.contains(QStringLiteral("RECEITAS INTRA-ORÇAMENTÁRIAS")));
        QVERIFY(!semIntra.contains(QStringLiteral("DESPESAS INTRA-ORÇAMENTÁRIAS")));
    }
}

// The service runs the module only for a bimester without rows of the national layout.
void TestRreoAnexo1::garanteAnexo()
{
    TestDatabase base;
    exercicio2021(base);
    RecordingDialogSeam seam;
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    SqlConnection conexao(base.db());
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo.bimestre = 2;
    pedido.periodo.inicio = QDate(2021, 3, 1);
    pedido.periodo.fim = QDate(2021, 4, 30);
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo1, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(valor(base, 4, "PERIODO"), 70.0);
    base.exec("UPDATE ANEXO_RREO_01 SET PERIODO = 1 WHERE CODIGO = 4");
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo1, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(valor(base, 4, "PERIODO"), 1.0);
}

QTEST_MAIN(TestRreoAnexo1)
// The intra-budget sections come with a revenue sheet of the codes 7 or 8, and with an expense sheet
// whose class, the federal one where it has one, else its own, is of modality 91 (the third and fourth
// characters of the class after the group's and category's digits).
void TestRreoAnexo1::secoesIntraorcamentarias_data()
{
    QTest::addColumn<QString>("codre");
    QTest::addColumn<QVariant>("catecStn");
    QTest::addColumn<QString>("catec");
    QTest::addColumn<bool>("receita");
    QTest::addColumn<bool>("despesa");
    QTest::newRow("código 7, classe federal 91")
        << "7210.01.1.1.00.00" << QVariant("3.1.91.13.00") << "3.1.90.11.00" << true << true;
    QTest::newRow("código 8, classe própria 91") << "8111.00.2.1.00.00" << QVariant() << "4.4.91.51.00" << true << true;
    QTest::newRow("nenhuma: 91 no elemento, ou só na classe própria")
        << "1112.50.1.1.00.00" << QVariant("3.3.90.91.00") << "3.3.91.39.00" << false << false;
}

void TestRreoAnexo1::secoesIntraorcamentarias()
{
    QFETCH(QString, codre);
    QFETCH(QVariant, catecStn);
    QFETCH(QString, catec);
    QFETCH(bool, receita);
    QFETCH(bool, despesa);
    TestDatabase base;
    TableSeed(base)
        .client({{"MEXER", "2021"}})
        .entity(1, "Prefeitura", {{"TIPO", 1}})
        .revenueSheet(1, codre, {{"EMPRESA", 1}})
        .expenseSheet(1, {{"EMPRESA", 1}, {"CATEC", catec}, {"CATEC_STN", catecStn}});
    const BoundSql r = MontaAnexo1::consultaDaReceitaIntra();
    const BoundSql d = MontaAnexo1::consultaDaDespesaIntra();
    QCOMPARE(SqlQuery::exists(base.db(), r.sql, r.values), receita);
    QCOMPARE(SqlQuery::exists(base.db(), d.sql, d.values), despesa);
}

#include "tst_RreoAnexo1.moc"
