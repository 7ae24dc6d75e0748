/*
 * Each test fills an empty or demo database, runs RreoAnexo11 on it and compares the rows stored
 * in ANEXO_RREO_11 with amounts worked out by hand. Alienacao writes the revenue, expense and cash
 * records, cria() builds the module for the third bimester, and gravadas() reads the stored lines
 * back by code. Records must be inserted before executa(), and the dialog seam must exist by then,
 * since its list of messages shows whether the run complained. The table-driven tests insert a
 * single movement and check both its line and the sum above it. The last two tests use the demo
 * data, for every supported year and for the printed report.
 */
#include "annexes/rreo/MontaAnexo11.h"
#include "annexes/rreo/RreoAnexo11.h"
#include "platform/ReportLayout.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "schema/DemoDatabase.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QTest>

namespace {

// Amounts reach the database as text with two decimals and a point, whatever the locale, so
// 1234567.89 is stored to the cent and never in exponent form.
QString dinheiro(double v)
{
    return QString::number(v, 'f', 2);
}

// An exercise with the municipality (entity 1) and its pension fund (entity 3, kind 8): revenue and
// expense records, their movements and the cash book.
class Alienacao
{
public:
    // The year goes into MEXER as text and also into dia(), so a record's default dates fall in
    // the exercise that is calculated. The database is held by reference and must outlive this
    // object.
    Alienacao(TestDatabase& base, int ano) : m_base(base), m_ano(ano)
    {
        TableSeed(m_base)
            .client({{"MEXER", QString::number(ano)}})
            .entity(1, "Prefeitura", {{"TIPO", 1}})
            .entity(3, "Instituto de Previdência", {{"TIPO", 8}});
        // empenha() writes CODIF 1 on every commitment, and this is the supplier it refers to.
        m_base.exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Fornecedor')");
    }

    QDate dia(int mes, int d) const { return QDate(m_ano, mes, d); }

    // Returns the record number that arrecada() and atualiza() need. The counter is shared with
    // dotacao(), so a revenue and an expense record of one fixture never have the same number:
    // after six revenue records the first appropriation is 7.
    int receita(const QString& codre, const QString& fonte, double previsao)
    {
        const int f = ++m_fichas;
        TableSeed(m_base).revenueSheet(f, codre, {{"TOTOR", dinheiro(previsao)}, {"FONTE_STN", fonte}});
        return f;
    }
    // A deduction is collected on its own record with a negative value, and deduz names the record
    // it reduces. Without deduz the column is null and the amount is plain revenue.
    void arrecada(int ficha, const QDate& data, double valor, const QVariant& deduz = QVariant())
    {
        TableSeed(m_base).collection(ficha, data, dinheiro(valor), {{"FICHADEDUZ", deduz}});
    }
    // The value is a signed change to the forecast, not a new total: 200 raises it and -5 on a
    // deduction lowers that of the record in deduz.
    void atualiza(int ficha, const QDate& data, double valor, const QVariant& deduz = QVariant())
    {
        m_base.exec("INSERT INTO RECALP (FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (?, ?, ?, ?)",
                    {ficha, deduz, data, dinheiro(valor)});
    }

    // An appropriation record; an extra-budget one carries earlier exercises' commitments.
    int dotacao(int empresa, const QString& catec, const QVariant& fonte, double valor, bool extra = false)
    {
        const int f = ++m_fichas;
        // An extra-budget record has no CATEC_STN and is marked by EXTRA, RPROC and BALCO. Its
        // category and source for the annex then have to come from the commitment, so the caller
        // passes a null source here and fills the last two arguments of empenha().
        TableSeed(m_base).expenseSheet(f, {{"EMPRESA", empresa},
                                           {"CATEC", catec},
                                           {"CATEC_STN", extra ? QVariant() : QVariant(catec)},
                                           {"DOTAC", dinheiro(valor)},
                                           {"EXTRA", extra ? "S" : "N"},
                                           {"BALCO", extra ? QVariant("321110101") : QVariant()},
                                           {"RPROC", extra ? QVariant("S") : QVariant()},
                                           {"FONTE_STN", fonte}});
        return f;
    }
    // Adds to the appropriation from its date on: 800 with 100 in April gives 900 at the end of
    // June.
    void altera(int ficha, const QDate& data, double valor)
    {
        m_base.exec("INSERT INTO DESALD (FICHA, DTLAN, VALOR, IE) VALUES (?, ?, ?, 1)", {ficha, data, dinheiro(valor)});
    }
    // A commitment; one of an earlier exercise keeps its category and source in CATEC_ANT, FONTE_STN.
    int empenha(int ficha, const QVariant& catecStn, const QDate& data, double valor,
                const QVariant& catecAnt = QVariant(), const QVariant& fonte = QVariant())
    {
        // The number returned is the only link that liquida() and paga() have to the commitment.
        const int pkemp = ++m_empenhos;
        m_base.exec("INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM, CATEC_STN, CATEC_ANT, FONTE_STN) "
                    "VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                    {pkemp, ficha, data, dinheiro(valor), catecStn, catecAnt, fonte});
        return pkemp;
    }
    // NUMSUB comes from one counter for all commitments, so several liquidations of the same
    // commitment stay distinct.
    void liquida(int pkemp, const QDate& data, double valor)
    {
        m_base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, ?)",
                    {pkemp, ++m_liquidacoes, data, dinheiro(valor)});
    }
    // A payment is tied to the commitment and not to a liquidation. Nothing here compares the
    // amounts, so the caller keeps paid within liquidated and liquidated within committed.
    void paga(int pkemp, const QDate& data, double valor)
    {
        m_base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, DTLAN, VALOR) VALUES (?, ?, ?)",
                    {pkemp, data, dinheiro(valor)});
    }
    // A bank account of one source and an entry of its cash book.
    void conta(int conta, const QString& fonte)
    {
        m_base.exec("INSERT INTO DESCON (CONTA, NOME) VALUES (?, 'Conta')", {conta});
        // The source belongs to the detail row, not to the account. caixa() writes the same CONTAD
        // 1, which ties its entries to this source.
        m_base.exec("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONTE_STN) VALUES (?, 1, ?)", {conta, fonte});
    }
    // The credit comes before the debit in the arguments, though the statement lists the debit
    // first. An opening balance is a credit, so most calls leave the debit out.
    void caixa(int conta, const QDate& data, const QString& nome, double credito, double debito = 0)
    {
        m_base.exec("INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, NOME, DEBIT, CREDI) VALUES (?, 1, ?, ?, ?, ?)",
                    {conta, data, nome, dinheiro(debito), dinheiro(credito)});
    }

private:
    TestDatabase& m_base;
    int m_ano;
    // The counters are raised before use, so numbering starts at 1. They belong to this object, so
    // a second Alienacao on the same database would repeat the numbers.
    int m_fichas = 0;
    int m_empenhos = 0;
    int m_liquidacoes = 0;
};

using Linhas = QMap<int, QMap<QString, double>>;

// Lines are keyed by CODIGO and then by column name. A null column reads as 0, so a comparison
// with 0 does not tell an empty column from a stored zero.
Linhas gravadas(FbDatabase& db, const QString& bimestre = "3")
{
    Linhas linhas;
    SqlQuery q(db, "SELECT * FROM ANEXO_RREO_11 WHERE BIMESTRE = ?", {bimestre});
    while (q.next())
        for (const QString& c : RreoAnexo11::colunasValores())
            linhas[q.value("CODIGO").toInt()].insert(c, q.value(c).toDouble());
    return linhas;
}

// The third bimester of the year, up to 30 June.
std::unique_ptr<RreoAnexo11> cria(SqlConnection& conexao, int ano, int divisor = 1)
{
    // The period starts in May, yet the accumulated columns take in movements since January, which
    // is why the tests can date theirs in February. The third option turns on the explanatory
    // note, as relatorio() does.
    return std::make_unique<RreoAnexo11>(
        annexRequest(conexao, QDate(ano, 5, 1), QDate(ano, 6, 30), 3, OpcoesAnexo{true, divisor, false, false}));
}

} // namespace

// No state is shared between the tests: each builds its own database, so they can run alone or in
// any order. Qt Test pairs a slot with the one of the same name ending in _data and runs it once
// for each row.
class TestRreoAnexo11 : public QObject
{
    Q_OBJECT

private slots:
    void linhasDe2020();
    void condicoesDaReceita_data();
    void condicoesDaReceita();
    void condicoesDaLinha12_data();
    void condicoesDaLinha12();
    void exercicioSemCatalogo();
    void divisor();
    void todosOsExerciciosCalculam();
    void relatorio();
};

// 2020: the disposal revenue with its forecast update and its deduction, the capital and pension
// expense paid from it and the earlier exercises' commitments paid, the sums, and the balance from
// the opening cash of the disposal source and the year's movements. Nothing after 30 June counts.
void TestRreoAnexo11::linhasDe2020()
{
    TestDatabase base;
    Alienacao a(base, 2020);
    const int moveis = a.receita("2210.00.1.1.00.00", "1.930.0000", 1000);
    a.atualiza(moveis, a.dia(3, 5), 200);
    a.arrecada(moveis, a.dia(2, 10), 300);
    a.arrecada(moveis, a.dia(7, 10), 100);
    // In 2020 an intra-budget code (8210) and group 2 of the source count on the same line as
    // 2210.
    a.arrecada(a.receita("8210.00.1.1.00.00", "2.930.0000", 0), a.dia(3, 10), 50);
    // The deduction's own record has a forecast of 0. Its forecast of -10 is in RECORC_DEDUCOES,
    // tied to the reduced record by FICHA, while its collection and update name that record in
    // their last argument.
    const int deducao = a.receita("9210.00.1.1.00.00", "1.930.0000", 0);
    base.exec("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR) VALUES ('9210.00.1.1.00.00', ?, -10)", {moveis});
    a.arrecada(deducao, a.dia(4, 15), -20, moveis);
    a.atualiza(deducao, a.dia(4, 15), -5, moveis);
    // The same revenue code from another source: 999 would stand out in any total it wrongly
    // reached.
    a.arrecada(a.receita("2210.00.1.1.00.00", "1.100.0000", 999), a.dia(2, 1), 999);
    a.arrecada(a.receita("2220.00.1.1.00.00", "1.930.0000", 500), a.dia(5, 2), 120);
    a.arrecada(a.receita("1321.00.1.1.00.00", "1.930.0000", 40), a.dia(6, 30), 15);

    const int obras = a.dotacao(1, "4.4.90.51.00", "1.930.0000", 800);
    a.altera(obras, a.dia(4, 1), 100);
    a.altera(obras, a.dia(8, 1), 50);
    const int obra = a.empenha(obras, "4.4.90.51.01", a.dia(2, 10), 500);
    a.liquida(obra, a.dia(3, 10), 300);
    a.paga(obra, a.dia(3, 20), 250);
    a.empenha(obras, "4.4.90.51.01", a.dia(7, 5), 70);
    const int divida = a.dotacao(1, "4.6.90.71.00", "1.930.0000", 100);
    const int parcela = a.empenha(divida, "4.6.90.71.01", a.dia(1, 10), 100);
    a.liquida(parcela, a.dia(1, 10), 100);
    a.paga(parcela, a.dia(1, 10), 100);
    a.empenha(a.dotacao(1, "4.4.90.52.00", "1.100.0000", 900), "4.4.90.52.01", a.dia(1, 10), 900);
    const int restos = a.dotacao(1, "4.4.90.51.00", QVariant(), 0, true);
    a.paga(a.empenha(restos, QVariant(), QDate(2019, 9, 1), 80, "4.4.90.51.00", "1.930.0000"), a.dia(5, 10), 30);
    const int previdencia = a.dotacao(3, "3.1.90.01.00", "1.930.0000", 60);
    const int aposentadoria = a.empenha(previdencia, "3.1.90.01.01", a.dia(2, 1), 60);
    a.liquida(aposentadoria, a.dia(2, 1), 40);
    a.paga(aposentadoria, a.dia(2, 1), 40);

    a.conta(6, "1.930.0000");
    a.conta(1, "1.100.0000");
    // Only this entry makes up the opening balance of 1000. The next one has the same name but is
    // dated 2 January, and the third belongs to an account of another source.
    a.caixa(6, a.dia(1, 1), "SALDO DE BALANCO", 1000);
    a.caixa(6, a.dia(1, 2), "SALDO DE BALANCO", 7);
    a.caixa(1, a.dia(1, 1), "SALDO DE BALANCO", 5000);

    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    QVERIFY(cria(conexao, 2020)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    Linhas l = gravadas(base.db());
    // Counted before any line is looked up: l is not const, so reading an absent code with []
    // would add it to the map.
    QCOMPARE(l.keys().size(), 13);

    // Line 2: forecast 1000 less the deduction's 10, updated by 200 less 5; realised 300 + 50 - 20.
    QCOMPARE(l[2]["DOT_ATUAL"], 1185.0);
    QCOMPARE(l[2]["ACUMULADA"], 330.0);
    QCOMPARE(l[2]["SALDO"], 855.0);
    QCOMPARE(l[3]["DOT_ATUAL"], 500.0);
    QCOMPARE(l[3]["ACUMULADA"], 120.0);
    QCOMPARE(l[4]["DOT_ATUAL"], 0.0);
    QCOMPARE(l[5]["ACUMULADA"], 15.0);
    QCOMPARE(l[1]["DOT_ATUAL"], 1725.0);
    QCOMPARE(l[1]["ACUMULADA"], 465.0);
    QCOMPARE(l[1]["SALDO"], 1260.0);

    // 800 + 100 appropriated less 500 committed gives the balance of 400, and 500 less 300
    // liquidated gives the 200 unprocessed.
    QCOMPARE(l[8]["DOT_ATUAL"], 900.0);
    QCOMPARE(l[8]["DEMP_ACUMULADA"], 500.0);
    QCOMPARE(l[8]["DLIQ_ACUMULADA"], 300.0);
    QCOMPARE(l[8]["DPAG_ACUMULADA"], 250.0);
    QCOMPARE(l[8]["RP_NAO_PROCESSADOS"], 200.0);
    QCOMPARE(l[8]["RP_PAGOS"], 30.0);
    QCOMPARE(l[8]["SALDO"], 400.0);
    QCOMPARE(l[9]["DOT_ATUAL"], 0.0);
    QCOMPARE(l[10]["DPAG_ACUMULADA"], 100.0);
    QCOMPARE(l[12]["DEMP_ACUMULADA"], 60.0);
    QCOMPARE(l[12]["RP_NAO_PROCESSADOS"], 20.0);
    for (const QString& c : MontaAnexo11::colunasSomadas()) {
        QCOMPARE(l[7][c], l[8][c] + l[9][c] + l[10][c]);
        QCOMPARE(l[11][c], l[12][c]);
        QCOMPARE(l[6][c], l[7][c] + l[11][c]);
    }
    // 250 of works, 100 of debt and 40 of pensions.
    QCOMPARE(l[6]["DPAG_ACUMULADA"], 390.0);

    // Opening balance 1000; the year's 465 less 390 paid and 30 of unpaid commitments paid.
    QCOMPARE(l[13]["DOT_EXERCICIO_ANT"], 1000.0);
    QCOMPARE(l[13]["VALOR_EXERC_ATUAL"], 45.0);
    QCOMPARE(l[13]["SALDO"], 1045.0);
    QCOMPARE(l[1]["VALOR"], 0.0);

    SqlQuery q(base.db(), "SELECT CODIGO, NIVEL_1, NIVEL_2, NIVEL_3, DESCRICAO, FILTRO, TIPO_RELATORIO, LAYOUT_STN "
                          "FROM ANEXO_RREO_11 WHERE CODIGO IN (1, 8, 11, 13) ORDER BY CODIGO");
    // The first arg() replaces its seven markers in one pass, so a percent sign inside a value is
    // not taken for a marker. The second then fills the one left, %8. The brackets make the
    // leading spaces of the captions visible.
    QStringList linhas;
    while (q.next())
        linhas << QStringLiteral("%1 %2.%3.%4 [%5] %6 %7 %8")
                      .arg(q.text("CODIGO"), q.text("NIVEL_1"), q.text("NIVEL_2"), q.text("NIVEL_3"),
                           q.value("DESCRICAO").toString(), q.text("FILTRO"), q.text("TIPO_RELATORIO"))
                      .arg(q.value("LAYOUT_STN").isNull() ? "null" : "set");
    QCOMPARE(linhas, (QStringList{"1 1.0.0 [RECEITAS DE ALIENAÇÃO DE ATIVOS (I)] SOMA RECEITA null",
                                  "8 2.1.10 [   Investimentos] SQL DESPESA null",
                                  "11 2.2.0 [ Despesas Correntes dos Regimes de Previdência] SOMA DESPESA null",
                                  "13 1.0.0 [VALOR (III)] SQL SALDO null"}));
}

// Each row is one revenue of 10: linha is the line it would belong to, and conta tells whether the
// year's conditions let it in.
void TestRreoAnexo11::condicoesDaReceita_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("codre");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<int>("linha");
    QTest::addColumn<bool>("conta");
    // Group 2 of source 930 is left out in 2019, while the next row shows group 1 counted. From
    // 2020 both groups count.
    QTest::newRow("2019 any group of the source") << 2019 << "2210.00.1.1.00.00"
                                                  << "2.930.0000" << 2 << false;
    QTest::newRow("2019 group 1") << 2019 << "2210.00.1.1.00.00"
                                  << "1.930.0000" << 2 << true;
    QTest::newRow("2020 intra-budget") << 2020 << "8220.00.1.1.00.00"
                                       << "2.930.0000" << 3 << true;
    QTest::newRow("2020 other source") << 2020 << "2230.00.1.1.00.00"
                                       << "1.100.0000" << 4 << false;
    QTest::newRow("2021 any source") << 2021 << "2230.00.1.1.00.00"
                                     << "1.100.0000" << 4 << true;
    QTest::newRow("2022 source 800 left out") << 2022 << "2210.00.1.1.00.00"
                                              << "1.800.0000" << 2 << false;
    QTest::newRow("2022 other source") << 2022 << "2210.00.1.1.00.00"
                                       << "1.100.0000" << 2 << true;
    QTest::newRow("2022 other interest") << 2022 << "1329.00.1.1.00.00"
                                         << "1.756.0000" << 5 << true;
    QTest::newRow("2021 other interest") << 2021 << "1329.00.1.1.00.00"
                                         << "1.930.0000" << 5 << false;
}

// The revenue conditions change with the year: the source, the intra-budget codes and, in 2022,
// the sources 800 to 803 left out and the other interest counted.
void TestRreoAnexo11::condicoesDaReceita()
{
    QFETCH(int, ano);
    QFETCH(QString, codre);
    QFETCH(QString, fonte);
    QFETCH(int, linha);
    QFETCH(bool, conta);
    TestDatabase base;
    Alienacao a(base, ano);
    a.arrecada(a.receita(codre, fonte, 100), a.dia(2, 1), 10);
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    QVERIFY(cria(conexao, ano)->executa(false, false).ok());
    const Linhas l = gravadas(base.db());
    QCOMPARE(l[linha]["ACUMULADA"], conta ? 10.0 : 0.0);
    QCOMPARE(l[1]["ACUMULADA"], conta ? 10.0 : 0.0);
}

void TestRreoAnexo11::condicoesDaLinha12_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("catec");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<bool>("conta");
    // Only the month and day of these dates are used. The test puts them in the row's own year, so
    // 2000 is just a placeholder.
    const QDate fev = QDate(2000, 2, 10);
    QTest::newRow("2019 any current expense") << 2019 << 3 << "3.3.90.39.01"
                                              << "1.930.0000" << fev << true;
    QTest::newRow("2019 not the pension fund") << 2019 << 1 << "3.3.90.39.01"
                                               << "1.930.0000" << fev << false;
    QTest::newRow("2020 list A") << 2020 << 3 << "3.1.90.05.01"
                                 << "1.930.0000" << fev << true;
    QTest::newRow("2020 outside list A") << 2020 << 3 << "3.3.90.39.01"
                                         << "1.930.0000" << fev << false;
    QTest::newRow("2020 3.3.91.97 of another source") << 2020 << 3 << "3.3.91.97.01"
                                                      << "1.100.0000" << fev << false;
    // In 2021 this element counts from any source. The rows below change one condition at a time,
    // the date or the entity, to show that the exception waives the source only.
    QTest::newRow("2021 3.3.91.97 of any source") << 2021 << 3 << "3.3.91.97.01"
                                                  << "1.100.0000" << fev << true;
    QTest::newRow("2021 list A after the bimester") << 2021 << 3 << "3.1.90.01.01"
                                                    << "1.930.0000" << QDate(2000, 7, 15) << false;
    QTest::newRow("2021 3.3.91.97 after the bimester") << 2021 << 3 << "3.3.91.97.01"
                                                       << "1.100.0000" << QDate(2000, 7, 15) << false;
    QTest::newRow("2021 3.3.91.97 not the pension fund") << 2021 << 1 << "3.3.91.97.01"
                                                         << "1.100.0000" << fev << false;
    // Element 05 counted in 2020 but is outside the 2022 list. The last two rows change the
    // source: 756 counts in 2022 and 930 no longer does.
    QTest::newRow("2022 outside list B") << 2022 << 3 << "3.1.90.05.01"
                                         << "1.755.0000" << fev << false;
    QTest::newRow("2022 list B") << 2022 << 3 << "3.1.91.13.02.01"
                                 << "2.756.0000" << fev << true;
    QTest::newRow("2022 source 930") << 2022 << 3 << "3.1.90.01.01"
                                     << "1.930.0000" << fev << false;
}

// The pension line by year: the elements of lists A and B, the sources, the pension entities, and
// in 2021 the pension entities' element 3.3.91.97 whatever its source, still up to the bimester's
// end only.
void TestRreoAnexo11::condicoesDaLinha12()
{
    QFETCH(int, ano);
    QFETCH(int, empresa);
    QFETCH(QString, catec);
    QFETCH(QString, fonte);
    QFETCH(QDate, data);
    QFETCH(bool, conta);
    TestDatabase base;
    Alienacao a(base, ano);
    const int ficha = a.dotacao(empresa, catec.left(8) + ".00", fonte, 0);
    // The commitment holds the full category of the row and its date moved to the tested year. The
    // appropriation can be 0 because only the committed column is compared.
    a.empenha(ficha, catec, QDate(ano, data.month(), data.day()), 10);
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    QVERIFY(cria(conexao, ano)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    const Linhas l = gravadas(base.db());
    QCOMPARE(l[12]["DEMP_ACUMULADA"], conta ? 10.0 : 0.0);
    QCOMPARE(l[6]["DEMP_ACUMULADA"], conta ? 10.0 : 0.0);
}

// A year without lines is refused, naming it, and the stored bimester stays as it was.
void TestRreoAnexo11::exercicioSemCatalogo()
{
    TestDatabase base;
    Alienacao a(base, 2023);
    // Stored under bimester 3, the one cria() asks for, so a run that deleted before checking the
    // year would lose this 42.
    base.exec("INSERT INTO ANEXO_RREO_11 (BIMESTRE, CODIGO, ACUMULADA) VALUES ('3', 2, 42)");
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    QVERIFY(!cria(conexao, 2023)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{"O ANEXO XI - RREO não está disponível para o exercício de 2023."});
    const Linhas l = gravadas(base.db());
    QCOMPARE(l.keys(), QList<int>{2});
    QCOMPARE(l[2]["ACUMULADA"], 42.0);
}

// In thousands, the opening balance like every other amount; the balances from the amounts as read.
void TestRreoAnexo11::divisor()
{
    TestDatabase base;
    Alienacao a(base, 2020);
    const int moveis = a.receita("2210.00.1.1.00.00", "1.930.0000", 2000.49);
    a.arrecada(moveis, a.dia(2, 10), 1000.51);
    a.conta(6, "1.930.0000");
    a.caixa(6, a.dia(1, 1), "SALDO DE BALANCO", 1234567.89);
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    QVERIFY(cria(conexao, 2020, 1000)->executa(false, false).ok());
    const Linhas l = gravadas(base.db());
    QCOMPARE(l[2]["DOT_ATUAL"], 2.0);
    QCOMPARE(l[2]["ACUMULADA"], 1.0);
    QCOMPARE(l[2]["SALDO"], 1.0); // 999.98, not 2.00 - 1.00
    // 1234567.89 / 1000 rounded to two decimals.
    QCOMPARE(l[13]["DOT_EXERCICIO_ANT"], 1234.57);
    QCOMPARE(l[13]["VALOR_EXERC_ATUAL"], 1.0);
    // Worked from the full amounts: 1234567.89 + 1000.51 = 1235568.40, which gives 1235.57 in
    // thousands.
    QCOMPARE(l[13]["SALDO"], 1235.57);
}

// Every year's statements run on the demo municipality (its 2020 disposal revenue, capital
// expense and opening balance), and the sums hold.
void TestRreoAnexo11::todosOsExerciciosCalculam()
{
    TestDatabase base;
    base.seedDemo(2020, {});
    RecordingDialogSeam seam;
    for (int ano = 2019; ano <= 2022; ++ano) {
        // Only the exercise changes. The movements and the period asked for stay in 2020, so the
        // other years prove that their statements run and their sums hold, and amounts above zero
        // are required for 2020 alone.
        base.exec("UPDATE CADCLI SET MEXER = ?", {QString::number(ano)});
        SqlConnection conexao(base.db());
        RreoAnexo11 dm(annexRequest(conexao, QDate(2020, 11, 1), QDate(2020, 12, 31), 6));
        QVERIFY2(dm.executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
        const Linhas l = gravadas(base.db(), "6");
        QCOMPARE(l.size(), 13);
        for (const QString& c : MontaAnexo11::colunasSomadas()) {
            QCOMPARE(l[1][c], l[2][c] + l[3][c] + l[4][c] + l[5][c]);
            QCOMPARE(l[6][c], l[7][c] + l[11][c]);
        }
        if (ano == 2020) {
            QVERIFY(l[2]["ACUMULADA"] > 0);
            QVERIFY(l[8]["DPAG_ACUMULADA"] > 0);
            QVERIFY(l[13]["DOT_EXERCICIO_ANT"] > 0);
        }
    }
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The demo's stored sixth bimester, read back for the report: titles, the period without the year,
// the years of the balance heads, the three parts; the PDF is PDF/A.
void TestRreoAnexo11::relatorio()
{
    TestDatabase base;
    base.seedDemo(2020, {});
    // Clears the notes of the demo data, so that the one inserted next is the only one the report
    // can show.
    base.exec("DELETE FROM LC101_NOTA");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO XI - ALIENAÇÃO', "
              "'6', 'Nota da alienação')");
    RecordingDialogSeam seam;
    // Has to exist before executa(true, ...), since it takes the place where the report is shown
    // and keeps the layout that is examined below.
    LayoutViewer visualizador;
    SqlConnection conexao(base.db());
    RreoAnexo11 dm(
        annexRequest(conexao, QDate(2020, 11, 1), QDate(2020, 12, 31), 6, OpcoesAnexo{true, 1, true, false}));
    QVERIFY(dm.executa(true, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(visualizador.shown, 1);
    // contains() compares whole texts and not fragments, so a title with one character more or
    // less fails, and the failure names the text that is absent.
    const QStringList textos = visualizador.layout.texts();
    for (const QString& t : QStringList{"DEMONSTRATIVO DA RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS",
                                        "RREO – ANEXO 11(LRF, art. 53, § 1º, inciso III )",
                                        "PERIODO: Janeiro a Dezembro", "2019", "2020", "R$ 1", "Nota da alienação",
                                        "RECEITAS DE ALIENAÇÃO DE ATIVOS (I)", "Investimentos", "VALOR (III)"})
        QVERIFY2(textos.contains(t), qPrintable(t));

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    // An empty string means that the file was written; otherwise the returned text appears in the
    // failure.
    QCOMPARE(visualizador.gravaPdfA(dm.relatorio(), base.filePath("anexo11.pdf")), QString());
}

// Supplies main() with the application object. The moc file is included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestRreoAnexo11)
#include "tst_RreoAnexo11.moc"
