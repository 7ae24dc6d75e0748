#include "Anexo3Simulado.h"
#include "ExercicioRgf.h"
#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/MontaAnexoRgf2.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "annexes/rreo/AnexosRreo.h"
#include "platform/ClientDataSet.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "support/AnnexRequest.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// An exercise of the consolidated debt: the executive (1), the chamber (2) and the pension scheme
// (3, type 8). Securities debt 212110101 (item 2): opening 100, then 10 in April, 22 in August and
// 40 in December; the pension scheme's 500 in May never counts in the periods. Cash 111110101
// (item 22): opening 50, 20 in March and 110 paid out in July, so that the cash availability is
// negative from the second period on. The previous December's RCL stored by annex 3 is 9000, its
// amendments 90; the months' RCL come from the simulated annex 3 (1000 x month, amendments 10 x
// month).
struct Divida
{
    Divida(TestDatabase& base, int ano, const QString& uf = QStringLiteral("MG"), bool itens = true)
        : exercicio(base.db(), ano, uf), conexao(base.db())
    {
        conta(base, "212110101", "Títulos");
        conta(base, "111110101", "Caixa");
        conta(base, "212110102", "Títulos - outros");
        lanca(base, 1, "212110101", QDate(ano, 1, 1), 3, 0, 100);
        lanca(base, 1, "212110101", QDate(ano, 4, 30), 10, 0, 10);
        lanca(base, 1, "212110101", QDate(ano, 8, 31), 10, 0, 22);
        lanca(base, 1, "212110101", QDate(ano, 12, 31), 10, 0, 40);
        lanca(base, 3, "212110101", QDate(ano, 5, 5), 10, 0, 500);
        lanca(base, 1, "111110101", QDate(ano, 1, 1), 3, 50, 0);
        lanca(base, 1, "111110101", QDate(ano, 3, 3), 10, 20, 0);
        lanca(base, 1, "111110101", QDate(ano, 7, 7), 10, 0, 110);
        if (itens) {
            item(base, ano, 2, "212110101");
            item(base, ano, 22, "111110101");
        }
        for (const auto& [codigo, valor] : {std::pair{uf == "SP" ? 19 : 29, 9000.0}, {uf == "SP" ? 20 : 30, 90.0}})
            base.exec("INSERT INTO ANEXO_RREO_03 (CODIGO, MES, ANO, LAYOUT_STN, TIPO_RELATORIO, TOTAL) VALUES (?, "
                      "'12', ?, ?, 'RECEITA', ?)",
                      {codigo, QString::number(ano - 1), uf == "SP" ? "N" : "S", valor});
        registraAnexosRgf(servico);
    }
    static void conta(TestDatabase& base, const char* balco, const char* titulo)
    {
        base.exec("INSERT INTO CONPLA_JUV (BALCO, TITCO, TIPO) VALUES (?, ?, 'A')",
                  {QString::fromLatin1(balco), QString::fromUtf8(titulo)});
    }
    void lanca(TestDatabase& base, int ug, const char* balco, const QDate& data, int ie, double debito, double credito)
    {
        base.exec("INSERT INTO CONDIA_JUV (PK_CONDIA_JUV, UG, BALCO, DATAE, MES, IE, DEBIT, CREDI) VALUES (?, ?, ?, "
                  "?, ?, ?, ?, ?)",
                  {++m_pk, ug, QString::fromLatin1(balco), data, data.month(), ie, debito, credito});
    }
    static void item(TestDatabase& base, int ano, int item, const char* balco)
    {
        base.exec("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RGF02', ?, ?, 'U', ?)",
                  {QString::number(ano), item, QString::fromLatin1(balco)});
    }
    std::unique_ptr<RgfAnexo2> modulo(const QString& quad, const QString& semestral = "N", const QString& layout = "S",
                                      const OpcoesAnexo& opcoes = {}, SqlConnection* anterior = nullptr)
    {
        return std::make_unique<RgfAnexo2>(ledgerRequest(conexao, anterior, &servico, opcoes, layout),
                                           RgfAnexo2::Periodo{quad, semestral});
    }

    ExercicioRgf exercicio;
    SqlConnection conexao;
    ServicoAnexos servico;
    int m_pk = 0;
};

// The four amounts of the stored line `codigo` of the period.
QVector<double> linha(TestDatabase& base, int codigo, const QString& quad, const QString& semestral = "N",
                      const QString& layout = "S")
{
    TransactionGuard tr(base.db());
    FbStatement st(tr, "SELECT SALDO_ANTERIOR, QUAD_1, QUAD_2, QUAD_3 FROM ANEXO_RGF_02 WHERE CODIGO = ? AND "
                       "QUADRIMESTRE = ? AND SEMESTRAL = ? AND LAYOUT_STN = ?");
    st.execute({codigo, quad, semestral, layout});
    if (!st.fetch())
        return {};
    return {st.value(0).toDouble(), st.value(1).toDouble(), st.value(2).toDouble(), st.value(3).toDouble()};
}

using Valores = QVector<double>;

} // namespace

class TestRgfAnexo2 : public QObject
{
    Q_OBJECT

private slots:
    void periodos_data();
    void periodos();
    void insuficiencia_data();
    void insuficiencia();
    void limites2019();
    void layoutSp();
    void recusas_data();
    void recusas();
    void anexo3Falha();
    void naoSalvaEDivisor();
    void semeadura();
    void semeaduraFalhaNoMeio();
    void periodoDoPedido();
    void anoAnterior_data();
    void anoAnterior();
    void rclNaExecucaoQueGuardaAsColetas();
};

void TestRgfAnexo2::periodos_data()
{
    QTest::addColumn<QString>("quad");
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<Valores>("divida");   // line 2
    QTest::addColumn<Valores>("liquida");  // line 25
    QTest::addColumn<Valores>("rcl");      // line 26
    QTest::addColumn<Valores>("ajustada"); // line 28
    QTest::addColumn<Valores>("dc");       // line 29
    QTest::addColumn<Valores>("limite");   // line 31

    QTest::newRow("1st four months") << "1"
                                     << "N" << Valores{100, 110, 0, 0} << Valores{50, 40, 0, 0}
                                     << Valores{9000, 4000, 0, 0} << Valores{9000, 3960, 0, 0}
                                     << Valores{1.11, 2.78, 0, 0} << Valores{10800, 4752, 0, 0};
    QTest::newRow("2nd four months") << "2"
                                     << "N" << Valores{100, 110, 132, 0} << Valores{50, 40, 132, 0}
                                     << Valores{9000, 4000, 8000, 0} << Valores{9000, 3960, 7920, 0}
                                     << Valores{1.11, 2.78, 1.67, 0} << Valores{10800, 4752, 9504, 0};
    QTest::newRow("3rd four months") << "3"
                                     << "N" << Valores{100, 110, 132, 172} << Valores{50, 40, 132, 172}
                                     << Valores{9000, 4000, 8000, 12000} << Valores{9000, 3960, 7920, 11880}
                                     << Valores{1.11, 2.78, 1.67, 1.45} << Valores{10800, 4752, 9504, 14256};
    QTest::newRow("1st half") << "1"
                              << "S" << Valores{100, 110, 0, 0} << Valores{50, 40, 0, 0} << Valores{9000, 6000, 0, 0}
                              << Valores{9000, 5940, 0, 0} << Valores{1.11, 1.85, 0, 0} << Valores{10800, 7128, 0, 0};
    QTest::newRow("2nd half") << "2"
                              << "S" << Valores{100, 110, 172, 0} << Valores{50, 40, 172, 0}
                              << Valores{9000, 6000, 12000, 0} << Valores{9000, 5940, 11880, 0}
                              << Valores{1.11, 1.85, 1.45, 0} << Valores{10800, 7128, 14256, 0};
}

// Which columns fill and which stay 0, up to the revenue, ratio and limit lines; the pension
// scheme's entries stay out of the periods; the previous December is read as annex 3 stored it.
void TestRgfAnexo2::periodos()
{
    QFETCH(QString, quad);
    QFETCH(QString, semestral);
    QFETCH(Valores, divida);
    QFETCH(Valores, liquida);
    QFETCH(Valores, rcl);
    QFETCH(Valores, ajustada);
    QFETCH(Valores, dc);
    QFETCH(Valores, limite);

    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, 2020);
    Anexo3Simulado anexo3(d.servico, base.db(), 2020);
    // In a run of annexes, as the court files run it: annex 3 is computed in the same run.
    ExecucaoAnexos execucao;
    PedidoAnexo pedido = ledgerRequest(d.conexao, nullptr, &d.servico);
    pedido.execucao = &execucao;
    RgfAnexo2 m(pedido, RgfAnexo2::Periodo{quad, semestral});
    QVERIFY(m.executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QVERIFY(!anexo3.pedidos.isEmpty());
    for (const Anexo3Simulado::Pedido& p : anexo3.pedidos)
        QCOMPARE(p.execucao, &execucao);

    QCOMPARE(linha(base, 2, quad, semestral), divida);
    QCOMPARE(linha(base, 1, quad, semestral), divida);
    QCOMPARE(linha(base, 25, quad, semestral), liquida);
    QCOMPARE(linha(base, 26, quad, semestral), rcl);
    QCOMPARE(linha(base, 28, quad, semestral), ajustada);
    QCOMPARE(linha(base, 29, quad, semestral), dc);
    QCOMPARE(linha(base, 31, quad, semestral), limite);
    QCOMPARE(linha(base, 5, quad, semestral), (Valores{0, 0, 0, 0})); // an item without accounts
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_02").toInt(), 41);
}

void TestRgfAnexo2::insuficiencia_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("alvo");
    QTest::addColumn<Valores>("liquida");

    // 2019 counts the pension scheme's entries in the periods too.
    QTest::newRow("2019: line 34") << 2019 << 34 << Valores{50, 40, 632, 672};
    QTest::newRow("2020: line 36") << 2020 << 36 << Valores{50, 40, 132, 172};
    QTest::newRow("2022: no line") << 2022 << 0 << Valores{50, 40, 132, 172};
}

// A negative cash availability becomes 0 and its magnitude the financial insufficiency; the
// deductions and the net debt use the 0.
void TestRgfAnexo2::insuficiencia()
{
    QFETCH(int, ano);
    QFETCH(int, alvo);
    QFETCH(Valores, liquida);

    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, ano);
    Anexo3Simulado anexo3(d.servico, base.db(), ano);
    QVERIFY(d.modulo("3")->executa(false, false).ok());

    QCOMPARE(linha(base, 22, "3"), (Valores{50, 70, -40, -40}));
    QCOMPARE(linha(base, 21, "3"), (Valores{50, 70, 0, 0}));
    QCOMPARE(linha(base, 20, "3"), (Valores{50, 70, 0, 0}));
    QCOMPARE(linha(base, 25, "3"), liquida);
    if (alvo)
        QCOMPARE(linha(base, alvo, "3"), (Valores{0, 0, 40, 40}));
    else
        QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_02 WHERE CODIGO IN (36, 37)").toInt(), 0);
}

// 2019: no amendments; the ratios and limits stand on the RCL itself.
void TestRgfAnexo2::limites2019()
{
    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, 2019);
    Anexo3Simulado anexo3(d.servico, base.db(), 2019);
    QVERIFY(d.modulo("3")->executa(false, false).ok());
    QCOMPARE(linha(base, 26, "3"), (Valores{9000, 4000, 8000, 12000}));
    QCOMPARE(linha(base, 27, "3"), (Valores{1.11, 2.75, 7.9, 5.6}));
    QCOMPARE(linha(base, 28, "3"), (Valores{0.56, 1, 7.9, 5.6}));
    QCOMPARE(linha(base, 29, "3"), (Valores{10800, 4800, 9600, 14400}));
    QCOMPARE(linha(base, 30, "3"), (Valores{9720, 4320, 8640, 12960}));
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_02").toInt(), 39);
}

// SP's court layout: own account patterns, RCL line 19 of annex 3's layout "N", the limits of
// lines 11 to 14 and the negative deductions moved to line 25 after the net debt was taken.
void TestRgfAnexo2::layoutSp()
{
    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, 2020, "SP", false);
    Anexo3Simulado anexo3(d.servico, base.db(), 2020, 19);
    QVERIFY(d.modulo("3", "N", "N")->executa(false, false).ok());
    QCOMPARE(linha(base, 2, "3", "N", "N"), (Valores{100, 110, 132, 172}));
    QCOMPARE(linha(base, 7, "3", "N", "N"), (Valores{50, 70, -40, -40}));
    QCOMPARE(linha(base, 6, "3", "N", "N"), (Valores{50, 70, 0, 0}));
    QCOMPARE(linha(base, 10, "3", "N", "N"), (Valores{50, 40, 172, 212}));
    QCOMPARE(linha(base, 25, "3", "N", "N"), (Valores{0, 0, 40, 40}));
    QCOMPARE(linha(base, 11, "3", "N", "N"), (Valores{9000, 4000, 8000, 12000}));
    QCOMPARE(linha(base, 12, "3", "N", "N"), (Valores{1.11, 2.75, 1.65, 1.43}));
    QCOMPARE(linha(base, 13, "3", "N", "N"), (Valores{0.56, 1, 2.15, 1.77}));
    QCOMPARE(linha(base, 14, "3", "N", "N"), (Valores{10800, 4800, 9600, 14400}));
    QCOMPARE(linha(base, 23, "3", "N", "N"), (Valores{0, 0, 40, 40}));
}

void TestRgfAnexo2::recusas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("quad");
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("2023") << 2023 << "1"
                          << "N"
                          << "O ANEXO II - RGF não está disponível para o exercício de 2023 no layout nacional (STN).";
    QTest::newRow("4th four months") << 2020 << "4"
                                     << "N"
                                     << "Período inválido para o ANEXO II - RGF: 4 quadrimestre (use de 1 a 3).";
    QTest::newRow("3rd half") << 2020 << "3"
                              << "S"
                              << "Período inválido para o ANEXO II - RGF: 3 semestre (use de 1 a 2).";
    QTest::newRow("period 0") << 2020 << "0"
                              << "N"
                              << "Período inválido para o ANEXO II - RGF: 0 quadrimestre (use de 1 a 3).";
}

// Refused before anything is deleted: the period's stored rows stay.
void TestRgfAnexo2::recusas()
{
    QFETCH(int, ano);
    QFETCH(QString, quad);
    QFETCH(QString, semestral);
    QFETCH(QString, mensagem);

    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, ano);
    base.exec("INSERT INTO ANEXO_RGF_02 (CODIGO, QUADRIMESTRE, LAYOUT_STN, SEMESTRAL, QUAD_1) VALUES (1, ?, 'S', ?, "
              "7)",
              {quad, semestral});
    const ResultadoAnexo r = d.modulo(quad, semestral)->executa(false, false);
    QCOMPARE(r.situacao(), ResultadoAnexo::Situacao::Recusado);
    QCOMPARE(seam.messageTexts(), QStringList{mensagem});
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_02").toInt(), 1);
}

// Annex 3 cannot give the revenue: false, its own message only, the stored rows as they were.
void TestRgfAnexo2::anexo3Falha()
{
    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, 2020);
    Anexo3Simulado anexo3(d.servico, base.db(), 2020);
    anexo3.falha = true;
    base.exec("INSERT INTO ANEXO_RGF_02 (CODIGO, QUADRIMESTRE, LAYOUT_STN, SEMESTRAL) VALUES (1, '1', 'S', 'N')");
    QVERIFY(!d.modulo("1")->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_02").toInt(), 1);
}

// Kept in memory without storing (and without deleting the stored rows); amounts in thousands.
void TestRgfAnexo2::naoSalvaEDivisor()
{
    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, 2020);
    Anexo3Simulado anexo3(d.servico, base.db(), 2020);
    base.exec("INSERT INTO ANEXO_RGF_02 (CODIGO, QUADRIMESTRE, LAYOUT_STN, SEMESTRAL) VALUES (1, '3', 'S', 'N')");
    OpcoesAnexo milhares;
    milhares.divisor = 1000;
    auto m = d.modulo("3", "N", "S", milhares);
    QCOMPARE(m->executa(false, true).situacao(), ResultadoAnexo::Situacao::Calculado);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_02").toInt(), 1);
    ClientDataSet& cds = m->linhas();
    QVERIFY(cds.locate("CODIGO", 2));
    QCOMPARE(cds.field("QUAD_3").asFloat(), 0.17);
    QVERIFY(cds.locate("CODIGO", 28));
    QCOMPARE(cds.field("QUAD_3").asFloat(), 11.88);
    QVERIFY(cds.locate("CODIGO", 29)); // 0.17 of 11.88
    QCOMPARE(cds.field("QUAD_3").asFloat(), 1.43);
}

// From 2021 the national run maps the chart onto the items once: numbered after the highest ID,
// 'S' rows of the exercise; a second run adds nothing; the debt is read through them.
void TestRgfAnexo2::semeadura()
{
    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, 2021, "MG", false);
    Anexo3Simulado anexo3(d.servico, base.db(), 2021);
    base.exec("INSERT INTO STN_SQL (ID, ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES (7, 'RREO05', '2021', 190, 'S', "
              "'1')");
    QVERIFY(d.modulo("1")->executa(false, false).ok());
    const QString itens = "SELECT LIST(ID || ':' || ITEM || ':' || TRIM(BALCO) || ':' || TIPO || ':' || EXERCICIO, "
                          "' ') FROM (SELECT * FROM STN_SQL WHERE ANEXO = 'RGF02' ORDER BY ID)";
    QCOMPARE(base.scalar(itens).toString(),
             QString("8:2:212110101:S:2021 9:2:212110102:S:2021 10:22:111110101:S:2021"));
    QCOMPARE(linha(base, 2, "1"), (Valores{100, 110, 0, 0}));
    QCOMPARE(linha(base, 22, "1"), (Valores{50, 70, 0, 0}));

    QVERIFY(d.modulo("2")->executa(false, false).ok());
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM STN_SQL WHERE ANEXO = 'RGF02'").toInt(), 3);
    QCOMPARE(seam.messageTexts(), QStringList());
}

// A failure while seeding is shown, fails the run and leaves neither item rows nor annex rows.
void TestRgfAnexo2::semeaduraFalhaNoMeio()
{
    RecordingDialogSeam seam;
    TestDatabase base;
    Divida d(base, 2021, "MG", false);
    Anexo3Simulado anexo3(d.servico, base.db(), 2021);
    base.exec("CREATE EXCEPTION E_TESTE_STN 'falha de teste'");
    base.exec("CREATE TRIGGER T_TESTE_STN FOR STN_SQL BEFORE INSERT AS BEGIN IF (NEW.ITEM = 22) THEN EXCEPTION "
              "E_TESTE_STN; END");
    const ResultadoAnexo r = d.modulo("1")->executa(false, false);
    QCOMPARE(r.situacao(), ResultadoAnexo::Situacao::Falhou);
    QCOMPARE(seam.messageTexts().size(), 1);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM STN_SQL").toInt(), 0);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_02").toInt(), 0);
}

void TestRgfAnexo2::periodoDoPedido()
{
    const auto periodo = [](int m1, int m2) {
        PeriodoAnexo p;
        p.inicio = QDate(2020, m1, 1);
        p.fim = QDate(2020, m2, 1).addMonths(1).addDays(-1);
        const auto r = RgfAnexo2::periodoRgf(p);
        return r ? r->quadrimestre + r->semestral : QString("-");
    };
    QCOMPARE(periodo(1, 4), QString("1N"));
    QCOMPARE(periodo(5, 8), QString("2N"));
    QCOMPARE(periodo(9, 12), QString("3N"));
    QCOMPARE(periodo(1, 6), QString("1S"));
    QCOMPARE(periodo(7, 12), QString("2S"));
    QCOMPARE(periodo(3, 6), QString("-"));
    QCOMPARE(periodo(11, 12), QString("-"));
}

void TestRgfAnexo2::anoAnterior_data()
{
    QTest::addColumn<QString>("quad");
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<bool>("existe");    // the previous exercise's database answers
    QTest::addColumn<bool>("guardado");  // annex 3 holds the previous December
    QTest::addColumn<bool>("recalcula"); // the module computes it again whatever is stored
    QTest::addColumn<bool>("calcula");   // annex 3 is run for it
    QTest::addColumn<double>("rcl");     // line 26's SALDO_ANTERIOR; -1: empty

    QTest::newRow("1st four months, database there") << "1"
                                                     << "N" << true << true << true << true << 12000.0;
    QTest::newRow("1st half, database there") << "1"
                                              << "S" << true << true << true << true << 12000.0;
    QTest::newRow("last four months") << "3"
                                      << "N" << true << true << false << false << 9000.0;
    QTest::newRow("last half") << "2"
                               << "S" << true << true << false << false << 9000.0;
    QTest::newRow("database missing") << "1"
                                      << "N" << false << true << false << false << 9000.0;
    QTest::newRow("last four months, December never computed") << "3"
                                                               << "N" << true << false << false << true << 12000.0;
    QTest::newRow("last four months, nothing to compute it from") << "3"
                                                                  << "N" << false << false << false << false << -1.0;
}

// The previous December's revenue is computed again from the previous exercise's database when the
// period is not the last and that database answers; otherwise it is read as stored, and computed
// when annex 3 never stored it. When it cannot be had, its column of the revenue, ratio and limit
// lines is stored empty, never as a 0 that would pass for a revenue; the periods' columns are there.
void TestRgfAnexo2::anoAnterior()
{
    QFETCH(QString, quad);
    QFETCH(QString, semestral);
    QFETCH(bool, existe);
    QFETCH(bool, guardado);
    QFETCH(bool, recalcula);
    QFETCH(bool, calcula);
    QFETCH(double, rcl);

    RecordingDialogSeam seam;
    TestDatabase base;
    if (existe)
        base.addDatabase("BRUX2019.FDB");
    Divida d(base, 2020);
    if (!guardado)
        base.exec("DELETE FROM ANEXO_RREO_03 WHERE ANO = '2019'");
    Anexo3Simulado anexo3(d.servico, base.db(), 2020);
    SqlConnection anterior;
    anterior.setLocation(base.filePath("BRUX2019.FDB"));
    auto m = d.modulo(quad, semestral, "S", {}, &anterior);
    QVERIFY(m->executa(false, false).ok());
    QCOMPARE(m->temAnoAnterior(), recalcula);
    bool pediu = false;
    for (const Anexo3Simulado::Pedido& p : anexo3.pedidos)
        pediu = pediu || (p.anoReferencia == "2019" && p.mes == 12 && p.recalcula);
    QCOMPARE(pediu, calcula);
    const auto saldoAnterior = [&](int codigo) {
        return base.scalar("SELECT SALDO_ANTERIOR FROM ANEXO_RGF_02 WHERE CODIGO = ? AND QUADRIMESTRE = ? AND "
                           "SEMESTRAL = ?",
                           {codigo, quad, semestral});
    };
    if (rcl < 0) {
        for (int codigo : {26, 27, 28, 29, 30, 31, 32})
            QVERIFY2(saldoAnterior(codigo).isNull(), qPrintable(QString::number(codigo)));
        QCOMPARE(linha(base, 26, quad, semestral), (Valores{0, 4000, 8000, 12000}));
        QCOMPARE(saldoAnterior(2).toDouble(), 100.0);
    } else {
        QCOMPARE(saldoAnterior(26).toDouble(), rcl);
    }
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The second half on the demo, the net current revenue computed by annex 3 itself (June, December
// and the previous exercise's December, whose windows reach both databases' collections, deductions
// and the months' first and last days): in a run that keeps each database's collections grouped,
// as the court files' run does, annex 3 takes them from the run, and stores what it stores alone.
void TestRgfAnexo2::rclNaExecucaoQueGuardaAsColetas()
{
    const int ano = 2022;
    TestDatabase base(QStringLiteral("BRUX%1.FDB").arg(ano));
    base.seedDemo(ano, {1, 0.05});
    FbDatabase& atual = base.db();
    FbDatabase& anterior = base.addDatabase(QStringLiteral("BRUX%1.FDB").arg(ano - 1));
    base.seedDemo(anterior, ano - 1, {1, 0.05});
    SqlConnection conexao(atual), conexaoAnt(anterior);
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    registraAnexosRgf(servico);
    RecordingDialogSeam seam;

    // What annex 3 and the annex stored, then emptied for the next run.
    const auto gravados = [&] {
        QStringList linhas;
        TransactionGuard tr(atual);
        for (const char* sql : {"SELECT ANO, MES, LAYOUT_STN, TIPO_RELATORIO, CODIGO, MES1, MES6, MES7, MES12, TOTAL, "
                                "DOT_ATUAL FROM ANEXO_RREO_03 ORDER BY 1, 2, 3, 4, 5",
                                "SELECT CODIGO, SALDO_ANTERIOR, QUAD_1, QUAD_2, QUAD_3 FROM ANEXO_RGF_02 ORDER BY 1"}) {
            FbStatement st(tr, QString::fromLatin1(sql));
            st.execute();
            while (st.fetch()) {
                QStringList campos;
                for (int i = 0; i < st.columns().size(); ++i)
                    campos << st.value(i).toString();
                linhas << campos.join(QLatin1Char('|'));
            }
        }
        for (const char* tabela : {"ANEXO_RREO_03", "ANEXO_RGF_02", "ANEXO_EXECUCAO"}) {
            FbStatement apaga(tr, QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela));
            apaga.execute();
        }
        tr.commit();
        return linhas;
    };
    const auto executa = [&](ExecucaoAnexos* execucao) {
        PedidoAnexo pedido = ledgerRequest(conexao, &conexaoAnt, &servico);
        pedido.execucao = execucao;
        RgfAnexo2 m(pedido, RgfAnexo2::Periodo{QStringLiteral("2"), QStringLiteral("S")});
        return m.executa(false, false).ok();
    };

    QVERIFY(executa(nullptr));
    const QStringList sozinho = gravados();
    // June and December of the exercise, December of the one before: line 29, the revenue.
    for (const QString& mes :
         {QStringLiteral("%1|06|").arg(ano), QStringLiteral("%1|12|").arg(ano), QStringLiteral("%1|12|").arg(ano - 1)})
        QCOMPARE(sozinho.filter(mes + QStringLiteral("S|RECEITA|29|")).size(), 1);

    ExecucaoAnexos execucao;
    execucao.guardaColetas();
    QVERIFY(executa(&execucao));
    QVERIFY(execucao.guardouColetas(atual));
    QVERIFY(execucao.guardouColetas(anterior));
    QCOMPARE(gravados(), sozinho);
    QCOMPARE(seam.messageTexts(), QStringList());
}

QTEST_GUILESS_MAIN(TestRgfAnexo2)
#include "tst_RgfAnexo2.moc"
