/*
 * Checks how the fiscal annexes obtain the net current revenue from RREO annex 3: which months a
 * period needs, which line holds the figure, and when annex 3 has to run first. The lookup cases
 * seed ANEXO_RREO_03, let a simulated annex 3 fill the gaps, and compare both the values read and
 * the requests it received. The last two cases go through annex 1 itself, for a run in thousands
 * and for a refusal by annex 3.
 */
#include "Anexo3Simulado.h"
#include "ExercicioRgf.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/BuscaRcl.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "platform/SqlConnection.h"
#include "support/AnnexRequest.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// Puts a result on one line so that a data row can state it whole: revenue/deduction of the months
// in the order read, then the previous December after "ant". Month 04 stored and 08 computed, with
// no December, would read "500/5 8000/80 ant 0/0".
QString texto(const BuscaRcl::Valores& v)
{
    QStringList partes;
    for (const BuscaRcl::Valor& m : v.meses)
        partes << QString("%1/%2").arg(m.rcl).arg(m.deducao);
    partes << QString("ant %1/%2").arg(v.dezembroAnterior.rcl).arg(v.dezembroAnterior.deducao);
    return partes.join(' ');
}

} // namespace

// QTest runs the private slots as test cases, except that a slot ending in _data supplies the rows
// of its namesake; the two must be renamed together.
class TestBuscaRcl : public QObject
{
    Q_OBJECT

private slots:
    void pedidos_data();
    void pedidos();
    void linhas_data();
    void linhas();
    void anexos_data();
    void anexos();
    void anexo1CalculaOAnexo3UmaVez();
    void anexo3QueFalhaNaoGravaNada();
};

// Periods accumulate: one asks for its own closing month and those of the periods before it in the
// year, so the third four-monthly period gives 04, 08 and 12, and the second six-monthly one 06
// and 12.
void TestBuscaRcl::pedidos_data()
{
    QTest::addColumn<int>("periodo");
    QTest::addColumn<bool>("semestral");
    QTest::addColumn<QStringList>("meses");
    QTest::newRow("first four-monthly") << 1 << false << QStringList{"04"};
    QTest::newRow("third four-monthly") << 3 << false << QStringList{"04", "08", "12"};
    QTest::newRow("first six-monthly") << 1 << true << QStringList{"06"};
    QTest::newRow("second six-monthly") << 2 << true << QStringList{"06", "12"};
}

void TestBuscaRcl::pedidos()
{
    QFETCH(int, periodo);
    QFETCH(bool, semestral);
    QFETCH(QStringList, meses);
    QCOMPARE(BuscaRcl::mesesDosPeriodos(periodo, semestral), meses);
}

void TestBuscaRcl::linhas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("anexo1");
    QTest::addColumn<QString>("anexo2");
    QTest::addColumn<QString>("anexos3e4");
    QTest::newRow("national") << 2020 << "S"
                              << "SP"
                              << "29"
                              << "29"
                              << "29";
    QTest::newRow("SP 2019") << 2019 << "N"
                             << "SP"
                             << "15"
                             << "15"
                             << "15";
    QTest::newRow("SP 2020") << 2020 << "N"
                             << "SP"
                             << "19"
                             << "19"
                             << "15";
    QTest::newRow("SP 2021") << 2021 << "X"
                             << "SP"
                             << "15"
                             << "29"
                             << "29";
    QTest::newRow("SP 2023") << 2023 << "N"
                             << "SP"
                             << "19"
                             << "19"
                             << "15";
    QTest::newRow("MA") << 2020 << "N"
                        << "MA"
                        << "29"
                        << "29"
                        << "29";
    QTest::newRow("RO") << 2020 << "N"
                        << "RO"
                        << "31"
                        << "31"
                        << "31";
    QTest::newRow("RS") << 2022 << "N"
                        << "RS"
                        << "52"
                        << "29"
                        << "29";
    QTest::newRow("a state without a line") << 2020 << "N"
                                            << "BA"
                                            << ""
                                            << "29"
                                            << "29";
}

// The RCL line of annex 3 each annex reads, by year, layout and state.
void TestBuscaRcl::linhas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(QString, anexo1);
    QFETCH(QString, anexo2);
    QFETCH(QString, anexos3e4);
    QCOMPARE(BuscaRcl::linhaAnexo1(ano, layout, uf), anexo1);
    QCOMPARE(BuscaRcl::linhaAnexo2(ano, layout, uf), anexo2);
    QCOMPARE(BuscaRcl::linhaAnexos3e4(layout, uf), anexos3e4);
}

void TestBuscaRcl::anexos_data()
{
    QTest::addColumn<QString>("anexo");
    QTest::addColumn<int>("ano");
    QTest::addColumn<bool>("temAnoAnterior");
    QTest::addColumn<QString>("calculados"); // months annex 3 was run for ("12/2019": the previous December)
    QTest::addColumn<QString>("valores");
    // Month 04 is stored (with a typed transfer row of line 29 that is never the RCL); the others are
    // computed, the previous December afresh.
    QTest::newRow("annex 1") << "1" << 2020 << false << "08"
                             << "8000/0 ant 0/0";
    // December 2019 is seeded as 777, yet 12000 is expected because it is computed again; its
    // deduction is 0 because 2019 lies before 2020.
    QTest::newRow("annex 2, third period") << "2" << 2020 << true << "08 12 12/2019"
                                           << "500/5 8000/80 12000/120 ant 12000/0";
    QTest::newRow("annex 2 in 2021") << "2" << 2021 << true << "08 12 12/2020"
                                     << "500/5 8000/80 12000/120 ant 12000/120";
    // Without the previous exercise's database December 2018 is not computed, and the seeded 777
    // is read. The deduction of 5 stored for month 04 is left out in 2019.
    QTest::newRow("annex 2 in 2019") << "2" << 2019 << false << "08 12"
                                     << "500/0 8000/0 12000/0 ant 777/0";
    QTest::newRow("annex 3, without the previous database") << "3" << 2020 << false << "08 12"
                                                            << "500/5 8000/80 12000/120 ant 777/0";
    QTest::newRow("annex 4") << "4" << 2020 << false << "08"
                             << "8000/80 ant 0/0";
    QTest::newRow("annex 4, a stored month") << "4" << 2020 << false << ""
                                             << "500/5 ant 0/0";
}

// Each annex's row of the table: the months read, annex 3 computed for those missing only (always
// in reais, with the annex's deletion option), the deduction from 2020 on, the previous December.
void TestBuscaRcl::anexos()
{
    QFETCH(QString, anexo);
    QFETCH(int, ano);
    QFETCH(bool, temAnoAnterior);
    QFETCH(QString, calculados);
    QFETCH(QString, valores);

    TestDatabase base;
    ExercicioRgf ex(base.db(), ano);
    ex.rcl("04", 500, 29, "RECEITA", ano);
    ex.rcl("04", 5, 30, "RECEITA", ano);
    ex.rcl("04", 99999, 29, "TRANSF", ano);
    // The previous December's typed row (read when it is not computed).
    ex.rcl("12", 777, 29, "RECEITA", ano - 1);
    // Typed transfers alone do not make a month stored.
    ex.rcl("08", 55555, 29, "TRANSF_BANCADA", ano);
    ServicoAnexos servico;
    Anexo3Simulado anexo3(servico, base.db(), ano);
    SqlConnection conexao(base.db());
    ExecucaoAnexos execucao;
    BuscaRcl busca(servico, conexao, nullptr, false, nullptr, &execucao);

    // Annexes 2 and 3 ask by period, here the third; annexes 1 and 4 name a month. The two annex 4
    // rows are told apart by their tag: "annex 4" takes the missing month 08, the other the stored
    // 04.
    BuscaRcl::Pedido pedido;
    if (anexo == "1")
        pedido = BuscaRcl::anexo1(ano, "S", "SP", false, "08");
    else if (anexo == "2")
        pedido = BuscaRcl::anexo2(ano, "S", "SP", 3, false, temAnoAnterior);
    else if (anexo == "3")
        pedido = BuscaRcl::anexo3(ano, "S", "SP", 3, false, temAnoAnterior);
    else
        pedido = BuscaRcl::anexo4(ano, "S", "SP", QTest::currentDataTag() == QString("annex 4") ? "08" : "04");

    BuscaRcl::Valores lidos;
    // JaGravado is the successful answer whether or not annex 3 had to run first.
    QCOMPARE(busca.busca(pedido, lidos).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(texto(lidos), valores);
    // The joined list checks the order as well as the number of requests: months of the exercise
    // first, then the previous December with its year, as in "08 12 12/2019".
    QStringList meses;
    for (const Anexo3Simulado::Pedido& p : anexo3.pedidos) {
        meses << QString("%1").arg(p.mes, 2, 10, QChar('0')) + (p.anoReferencia.isEmpty() ? "" : "/" + p.anoReferencia);
        QCOMPARE(p.divisor, 1);
        QCOMPARE(p.layout, QString("S"));
        // Only the request with a reference year asks for a recalculation, since that December may
        // already be stored.
        QCOMPARE(p.recalcula, !p.anoReferencia.isEmpty());
        // In the asking annex's run, whose kept collections every month and December read.
        QCOMPARE(p.execucao, &execucao);
    }
    QCOMPARE(meses.join(' '), calculados);
}

// Annex 1 in thousands: annex 3 is computed once for the missing month, in reais, and the revenue
// line divided once; a chamber's typed revenue never runs annex 3 (see the module's tests).
void TestBuscaRcl::anexo1CalculaOAnexo3UmaVez()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "MA");
    ServicoAnexos servico;
    Anexo3Simulado anexo3(servico, base.db(), 2020);
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    ExecucaoAnexos execucao;
    // The divisor of 1000 is for annex 1 alone; passed on to annex 3 it would divide the revenue
    // twice.
    PedidoAnexo pedido = ledgerRequest(conexao, nullptr, &servico, OpcoesAnexo{true, 1000, false, false});
    pedido.execucao = &execucao;
    RgfAnexo1 dm(pedido);
    QVERIFY2(dm.executa(false, true).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(anexo3.pedidos.size(), 1);
    QCOMPARE(anexo3.pedidos.first().mes, 12);
    QCOMPARE(anexo3.pedidos.first().divisor, 1);
    QCOMPARE(anexo3.pedidos.first().execucao, &execucao);
    QVERIFY(anexo3.pedidos.first().apaga);
    QVERIFY(dm.linhas().locate("CODIGO", 17));
    // Annex 3 stored 1000 x 12 = 12000 for December, which divided by 1000 is 12; a second
    // division would give 0.012.
    QCOMPARE(dm.linhas().field("VALOR").asFloat(), 12.0);
    // The first run left December in ANEXO_RREO_03, so repeating annex 1 adds no request.
    QVERIFY(dm.executa(false, true).ok());
    QCOMPARE(anexo3.pedidos.size(), 1);
    // Kept in memory only: nothing of annex 1 was stored.
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_01").toInt(), 0);
}

// Annex 3 refuses: its message is the only one, the annex gives false and stores nothing, and the
// earlier result stays.
void TestBuscaRcl::anexo3QueFalhaNaoGravaNada()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    // An earlier result marked with 42: were it cleared, rewritten or added to despite the
    // refusal, the count or the value checked below would change.
    ex.exec("INSERT INTO ANEXO_RGF_01 (CODIGO, MES, ANO, TIPO_ENTIDADE, LAYOUT_STN, MES1) VALUES (3, '12', '2020', "
            "'E', 'S', 42)");
    ServicoAnexos servico;
    Anexo3Simulado anexo3(servico, base.db(), 2020);
    anexo3.falha = true;
    SqlConnection conexao(base.db());
    RecordingDialogSeam seam;
    RgfAnexo1 dm(ledgerRequest(conexao, nullptr, &servico));
    const ResultadoAnexo r = dm.executa(false, false);
    QCOMPARE(r.situacao(), ResultadoAnexo::Situacao::Recusado);
    QCOMPARE(r.texto(), QString("A base de 2019 não foi encontrada."));
    // The refusal travels in the returned result; a dialog opened on the way would be a second
    // message.
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_01").toInt(), 1);
    QCOMPARE(base.scalar("SELECT MES1 FROM ANEXO_RGF_01").toDouble(), 42.0);

    // The same through the lookup of the other annexes: no values.
    BuscaRcl busca(servico, conexao, nullptr, true);
    BuscaRcl::Valores lidos;
    QCOMPARE(busca.busca(BuscaRcl::anexo2(2020, "S", "", 2, false, false), lidos).situacao(),
             ResultadoAnexo::Situacao::Recusado);
    // This database has no stored month, so the lookup depends on annex 3, and a refusal must
    // leave the list empty rather than filled with zeros that could pass for revenue.
    QVERIFY(lidos.meses.isEmpty());
}

QTEST_MAIN(TestBuscaRcl)
#include "tst_BuscaRcl.moc"
