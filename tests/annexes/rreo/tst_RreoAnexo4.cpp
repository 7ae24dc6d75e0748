/*
 * Checks RreoAnexo4 against small exercises whose sums can be worked out by hand, from the seeded
 * amounts to the rows stored in ANEXO_RREO_04. preenche() fills a database for one exercise,
 * modulo() builds the module for a bimester of the year it reads back from that database,
 * executa() computes the lines, and gravado() and valor() read them; seeding therefore comes
 * before modulo(). In the table a null ANO marks a computed row and a filled one marks values
 * typed for the previous exercise. Two results are shared between tests: a computed 2021, which
 * tests copy before changing, and the demo's exercises 2018 to 2022, which the last comparison
 * adjusts in place for each data row.
 */
#include "annexes/engine/ImpressaoAnexo.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/MontaAnexo4.h"
#include "annexes/rreo/RreoAnexo3.h"
#include "annexes/rreo/RreoAnexo4.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <map>
#include <memory>

namespace {

// An exercise of a municipality (entity 1) and its pension fund (entity 2, type 8) with both plans:
// the capitalised plan's sources '1.410', the pay-as-you-go plan's '1.420', the administration's
// '1.430'. `fator` scales every amount, so the previous exercise is told apart.
//
// Plan 'P': servants' contributions forecast 1000, collected 300 in February (and 50 in March);
// periodic contributions 50, collected 20; retirement appropriation 900 + 100, committed 400,
// liquidated 300, paid 250; ledger contributions 77; cash 500; reserve 45; earlier funds 66.
// Plan 'F': contributions forecast 500, collected 120; pensions appropriation 700, committed 200,
// liquidated 150; ledger contributions 33. Administration: revenue 80 collected 8; expense 60
// committed 30.
struct Base
{
    // `base` is the whole test environment and `db` the one database to fill: its main one, or
    // another added to it as the previous exercise. Both are references, so the struct is passed
    // by value and owns nothing.
    TestDatabase& base;
    FbDatabase& db;
    // The main database goes through the environment's own exec(). Another database gets a
    // transaction of its own, committed here, so the rows are visible to the connection the module
    // later opens on it.
    void exec(const QString& sql, const QVariantList& p = {})
    {
        if (&db == &base.db()) {
            base.exec(sql, p);
            return;
        }
        TransactionGuard tr(db);
        FbStatement st(tr, sql);
        st.execute(p);
        tr.commit();
    }
};

// Seeds one exercise with `k` as the scale factor: with k = 0.5 the forecast of 1000 becomes 500
// and the 300 collected becomes 150. A previous-year column that read the current database by
// mistake would thus show double the expected amount. `uf` is stored as the state, which takes
// part in choosing the lines and the printed layout.
void preenche(Base b, int ano, double k, const QString& uf = QStringLiteral("MG"))
{
    // Dates are built inside the seeded exercise, so the same calls serve the current and the
    // previous year.
    const auto d = [ano](int mes, int dia) { return QDate(ano, mes, dia); };
    TableSeed seed(b.db);
    // MEXER holds the exercise, and modulo() reads it back to work out the period. Entity 2 has
    // plan 'P', which decides the plan of all its sheets in 2019; in 2020 the source decides
    // instead.
    seed.client({{"CGC", "0"}, {"MEXER", QString::number(ano)}, {"EST", uf}})
        .entity(1, "Prefeitura", {{"TIPO", 1}})
        .entity(2, "Instituto", {{"TIPO", 8}, {"TIPO_PLANO_PREV", "P"}});
    // Each revenue sheet belongs to entity 2, the fund, even the administration's one (source
    // 1.430). The source alone therefore has to separate plans and administration within the same
    // entity.
    const auto ficha = [&](int f, const char* codre, const char* fonte, double previsao) {
        seed.revenueSheet(f, QString::fromLatin1(codre),
                          {{"EMPRESA", 2}, {"TOTOR", previsao * k}, {"FONTE_STN", QString::fromLatin1(fonte)}});
    };
    const auto recebe = [&](int f, const QDate& dia, double valor) { seed.collection(f, dia, valor * k); };
    ficha(1, "1218.01.1.1.01.00", "1.410.0000", 1000);
    ficha(2, "1218.01.1.1.01.00", "1.420.0000", 500);
    ficha(3, "7990.01.1.1.00.00", "1.410.0000", 50);
    ficha(4, "1321.00.1.1.00.00", "1.430.0000", 80);
    ficha(5, "9990.00.0.0.00.00", "1.410.0000", 66);
    // The two collections of sheet 1 straddle the end of the first bimester: a run for bimester 1
    // sees 300, and one for bimester 2 or later sees 300 + 50 = 350. In 2020 the period ends on 29
    // February, so 1 March still falls outside it.
    recebe(1, d(2, 28), 300);
    recebe(1, d(3, 1), 50);
    recebe(2, d(2, 10), 120);
    recebe(3, d(2, 10), 20);
    recebe(4, d(1, 20), 8);

    // The default function 09 and subfunction 272 serve the two benefit appropriations. The
    // administration's expense passes 122 as its subfunction, and the reserve passes 99 and 997,
    // so both can be told from benefits by more than their category.
    const auto dotacao = [&](int f, const char* catec, const char* fonte, double valor, const char* funcao = "09",
                             const char* subfuncao = "272") {
        seed.expenseSheet(f, {{"EMPRESA", 2},
                              {"CATEC", QString::fromLatin1(catec)},
                              {"CATEC_STN", QString::fromLatin1(catec)},
                              {"FUNCAO", QString::fromLatin1(funcao)},
                              {"SUBFUNCAO", QString::fromLatin1(subfuncao)},
                              {"DOTAC", valor * k},
                              {"FONTE_STN", QString::fromLatin1(fonte)}});
    };
    // Commitment, liquidation and payment are dated 10, 15 and 20 February, all inside the first
    // bimester. A zero for `liquidado` or `pago` inserts no row at all, so the module also meets
    // commitments with nothing liquidated or paid.
    const auto empenho = [&](int pk, int f, const char* catecStn, double valor, double liquidado, double pago) {
        b.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN) VALUES (?, ?, ?, ?, ?, ?)",
               {pk, f, d(2, 10), valor * k, QString::fromLatin1(catecStn), QString::fromLatin1(catecStn)});
        if (liquidado)
            b.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, ?)",
                   {pk, d(2, 15), liquidado * k});
        if (pago)
            b.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (?, 1, ?, ?)",
                   {pk, d(2, 20), pago * k});
    };
    dotacao(10, "3.1.90.01.00", "1.410.0000", 900);
    // A change dated 1 February raises sheet 10 from 900 to 1000. That keeps the initial
    // appropriation (900) and the updated one (1000) distinct in the expense lines.
    b.exec("INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (10, ?, ?)", {d(2, 1), 100 * k});
    empenho(1, 10, "3.1.90.01.01", 400, 300, 250);
    dotacao(11, "3.1.90.03.00", "1.420.0000", 700);
    empenho(2, 11, "3.1.90.03.01", 200, 150, 0);
    dotacao(12, "3.3.90.39.00", "1.430.0000", 60, "09", "122");
    empenho(3, 12, "3.3.90.39.00", 30, 0, 0);
    // This reserve of 45 has no commitment against it; it shows up only as an appropriation, in
    // section RPPS_ORC.
    dotacao(13, "9.9.99.99.99", "1.410.0000", 45, "99", "997");

    // Ledger entries all go to UG 2, the fund, and MES is taken from the date so the two cannot
    // disagree. Debit and credit are both scaled by `k`.
    const auto lanca = [&](const char* conta, const char* fonte, const QDate& dia, int ie, double debito,
                           double credito) {
        b.exec("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, FONTE_STN) VALUES (2, ?, ?, ?, ?, ?, "
               "?, ?)",
               {QString::fromLatin1(conta), dia, dia.month(), ie, debito * k, credito * k, QString::fromLatin1(fonte)});
    };
    lanca("451320205", "1.410.0000", d(2, 5), 10, 0, 77);
    lanca("451320101", "1.420.0000", d(2, 5), 10, 0, 33);
    // The cash account builds up by date: 400 + 100 = 500 at the end of February and 500 + 1000 =
    // 1500 on 31 December. The last entry lets a test tell a balance at the bimester's end from
    // one at the year's end.
    lanca("111110600", "1.410.0000", d(1, 1), 1, 400, 0);
    lanca("111110600", "1.410.0000", d(2, 5), 10, 100, 0);
    lanca("111110600", "1.410.0000", d(12, 31), 10, 1000, 0);
}

// Reads one column of one computed line, found by section, plan, code and bimester, since codes
// repeat between sections and plans. It returns the QVariant itself so that a null column can be
// told from a stored 0. The condition on ANO keeps out the typed rows, which may carry the same
// keys.
QVariant gravado(TestDatabase& base, const char* secao, const char* plano, int codigo, const char* coluna,
                 const QString& bimestre = "1")
{
    // A column name cannot be bound as a statement parameter, so it is placed in the text; the
    // values stay bound in the order section, plan, code, bimester.
    return base.scalar(QStringLiteral("SELECT %1 FROM ANEXO_RREO_04 WHERE TIPO_RELATORIO = ? AND TIPO_PLANO = ? AND "
                                      "CODIGO = ? AND BIMESTRE = ? AND ANO IS NULL")
                           .arg(QLatin1String(coluna)),
                       {QString::fromLatin1(secao), QString::fromLatin1(plano), codigo, bimestre});
}

// A null converts to 0 here, so an expected 0.0 does not prove that a column was filled. Use
// gravado() where null and 0 must be told apart.
double valor(TestDatabase& base, const char* secao, const char* plano, int codigo, const char* coluna,
             const QString& bimestre = "1")
{
    return gravado(base, secao, plano, codigo, coluna, bimestre).toDouble();
}

// `anterior` may be null, which means no previous exercise is offered. The request keeps the
// pointer and not a copy, so the caller's SqlConnection has to outlive the module's run.
std::unique_ptr<RreoAnexo4> modulo(TestDatabase& base, SqlConnection* anterior, int bimestre = 1,
                                   const QString& layout = "S", const OpcoesAnexo& opcoes = {})
{
    const int ano = base.scalar("SELECT MEXER FROM CADCLI").toInt();
    // The bimester's first month is 2 * bimestre - 1, and the end is two months later less one
    // day. Bimester 1 of 2020 gives 1 January to 29 February; bimester 6 gives 1 November to 31
    // December. Going through the next period's first day spares any table of month lengths.
    const QDate inicio(ano, 2 * bimestre - 1, 1);
    PedidoAnexo pedido =
        annexRequest(base.connection(), inicio, inicio.addMonths(2).addDays(-1), bimestre, opcoes, layout);
    pedido.conexaoAnterior = anterior;
    return std::make_unique<RreoAnexo4>(pedido);
}

// Counts both plans together and leaves out typed rows, so a count of 0 means that nothing
// computed is stored for the bimester, even where previous-year values exist.
int linhasDoBimestre(TestDatabase& base, const QString& bimestre = "1")
{
    return base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04 WHERE BIMESTRE = ? AND ANO IS NULL", {bimestre}).toInt();
}

// A module whose 'F' pass fails on its first line: the run must leave the stored rows as they were.
class FalhaNoPlanoF : public RreoAnexo4
{
public:
    using RreoAnexo4::RreoAnexo4;

protected:
    // The decision rests on the current record of linhas(), which carries the plan of the line
    // being computed. Lines of plan 'P' go on to the real calculation, so the run has finished
    // work in hand when the exception comes.
    void calculaLinha(int codigo, const QString& secao) override
    {
        if (linhas().field("TIPO_PLANO").asString() == "F")
            throw DataSetError(QStringLiteral("Falha forçada no plano F"));
        RreoAnexo4::calculaLinha(codigo, secao);
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name. Members persist across tests of one run, which
// is what lets the seeded results below be reused.
class TestRreoAnexo4 : public QObject
{
    Q_OBJECT

private slots:
    void doisPlanos();
    void previdenciaComoNoAnexo3De2022();
    void sextoBimestre();
    void exercicio2019();
    void semExercicioAnterior();
    void digitadosDoAnoAnterior();
    void falhaNoPlanoFMantemOAnterior();
    void anoOuLayoutSemListas_data();
    void anoOuLayoutSemListas();
    void naoSalva();
    void garanteAnexo();
    void desdobramento();
    void totaisDosElementos_data();
    void totaisDosElementos();
    void impressao_data();
    void impressao();
    void padroes_data();
    void padroes();
    void leituraIgualAsConsultas_data();
    void leituraIgualAsConsultas();

private:
    // The first bimester of 2021, computed and stored without the previous exercise, and the
    // messages of that run.
    QStringList m_mensagens2021;
    // The lambda writes to m_mensagens2021, which is declared earlier and so already exists
    // whenever the lambda runs. Tests call copy() before they look at those messages, because it
    // is this seeding that fills them. Tests work on the copy, so an UPDATE in one does not reach
    // another.
    SharedDatabase m_calculado2021{[this](TestDatabase& base) {
        preenche({base, base.db()}, 2021, 1.0);
        // The seam is not handed to the module; it records dialog messages as long as it is alive,
        // so it has to be created before executa() and read before it goes out of scope.
        RecordingDialogSeam seam;
        const bool calculou = modulo(base, nullptr)->executa(false, false).ok();
        m_mensagens2021 = seam.messageTexts();
        return calculou;
    }};
    // The demo's exercises 2018 to 2022, seeded once for the comparisons of the grouped reading.
    std::unique_ptr<TestDatabase> m_demo;
    // Exercise year to its database. The pointers are borrowed from what m_demo holds, so they are
    // valid only as long as m_demo is, and both are filled in the same step.
    std::map<int, FbDatabase*> m_exercicios;
};

// Both plans of the first bimester of 2020, the previous year from 2019's database: the revenue of
// the plan's own sources, the totals within each section and plan, the result lines and the
// columns that stay null.
// 2022: the servants' contributions, the employer's and the compensation between schemes annex 4 shows
// are what annex 3 deducts from the net current revenue, or leaves out of its contributions, in the
// national layout and in SP's and GO's courts: the classification of 2022 names them alike in every
// annex (a servant's contribution under 1215.01 or 1215.03, the employer's under 1215.02, the
// compensation under 1999.03), and the codes of 2019 (1218.01, 1990.03) count as neither.
void TestRreoAnexo4::previdenciaComoNoAnexo3De2022()
{
    // Annex 4 is computed once, for the whole year, and its sums become the expected values for
    // annex 3 under three state and layout pairs. The amounts all differ, so a code counted on the
    // wrong line changes the sum: with the 2019 servants' code the 460 would be 473, and with the
    // 2019 compensation code the 25 would be 36.
    TestDatabase base;
    TableSeed seed(base.db());
    seed.client({{"CGC", "0"}, {"MEXER", "2022"}, {"EST", "MG"}})
        .entity(1, "Prefeitura", {{"TIPO", 1}})
        .entity(2, "Instituto", {{"TIPO", 8}, {"TIPO_PLANO_PREV", "P"}});
    const struct
    {
        const char* codre;
        const char* fonte;
        double valor;
    } receitas[] = {
        {"1215.01.1.1.00.00", "1.800.0000", 300}, // a servant's, plan P
        {"1215.01.5.1.00.00", "1.801.0000", 120}, // a retired servant's, plan F
        {"1215.03.1.1.00.00", "1.800.0000", 40},  // a servant's, plan P
        {"1215.02.1.1.00.00", "1.800.0000", 70},  // the employer's
        {"7215.02.1.1.00.00", "1.800.0000", 90},  // the employer's, intra-budget
        {"1999.03.1.1.00.00", "1.800.0000", 25},  // the compensation between schemes
        {"1990.03.1.1.00.00", "1.800.0000", 11},  // 2019's compensation code
        {"1218.01.1.1.00.00", "1.800.0000", 13},  // 2019's servants' code
    };
    int ficha = 0;
    for (const auto& r : receitas) {
        // Sheets are numbered 1 to 8 in the order of the list. They have no forecast, since only
        // collected amounts are compared here.
        seed.revenueSheet(++ficha, QString::fromLatin1(r.codre),
                          {{"EMPRESA", 2}, {"FONTE_STN", QString::fromLatin1(r.fonte)}});
        seed.collection(ficha, QDate(2022, 5, 10), r.valor);
    }
    RecordingDialogSeam seam;
    // Bimester 6 accumulates the whole year, which matches month 12 asked of annex 3 below. No
    // previous exercise is given, which 2022 allows.
    QVERIFY(modulo(base, nullptr, 6)->executa(false, false).ok());
    // The lines read from annex 3 do not split by plan, so the two plans of annex 4 are added. For
    // the servants' line that is 300 + 40 = 340 in plan 'P' plus 120 in plan 'F', making 460.
    const auto doAnexo4 = [&](const char* secao, int codigo) {
        return valor(base, secao, "P", codigo, "ACUMULADA", "6") + valor(base, secao, "F", codigo, "ACUMULADA", "6");
    };
    const double servidores = doAnexo4("RECEITA", 2);
    const double patronais = doAnexo4("RECEITA", 6);
    const double compensacao = doAnexo4("RECEITA", 16);
    QCOMPARE(servidores, 460.0);
    // The employer's line takes the intra-budget code as well: 70 + 90 = 160.
    QCOMPARE(patronais, 160.0);
    QCOMPARE(compensacao, 25.0);

    // Annex 3's lines of the servants' contributions, the compensation and the contributions (those
    // of the year's codes but the employer's), by layout.
    const struct
    {
        const char* uf;
        const char* layout;
        int servidores;
        int compensacao;
        int contribuicoes; // 0: the layout has no line of them alone
    } layouts[] = {{"MG", "S", 26, 27, 8}, {"SP", "N", 11, 12, 3}, {"GO", "N", 24, 25, 0}};
    // Only the state and the layout change between rounds; the collections stay as they are. SP
    // and GO both store under layout 'N', with the same year and month, so each round's totals
    // must be read before the next run.
    for (const auto& l : layouts) {
        base.exec("UPDATE CADCLI SET EST = ?", {QString::fromLatin1(l.uf)});
        PedidoAnexo pedido;
        pedido.conexao = &base.connection();
        pedido.periodo.mes = 12;
        pedido.layoutStn = QString::fromLatin1(l.layout);
        QVERIFY(RreoAnexo3(pedido).executa(false, false).ok());
        const auto total = [&](int codigo) {
            return base
                .scalar("SELECT TOTAL FROM ANEXO_RREO_03 WHERE CODIGO = ? AND MES = '12' AND ANO = '2022' AND "
                        "LAYOUT_STN = ? AND TIPO_RELATORIO = 'RECEITA'",
                        {codigo, pedido.layoutStn})
                .toDouble();
        };
        QCOMPARE(total(l.servidores), servidores);
        QCOMPARE(total(l.compensacao), compensacao);
        // The contributions line comes to 460 + 13 = 473: the sheet under 1218.01 is still a
        // contribution here, though not a servant's, while the employer's 70 and 90 stay out.
        if (l.contribuicoes)
            QCOMPARE(total(l.contribuicoes), servidores + 13);
    }
    QCOMPARE(seam.messageTexts(), QStringList());
}

// Two databases hold the same exercise, 2020 at full scale and 2019 at half, so a previous-year
// amount is expected to be half of the current one. The exception is cash, which for the previous
// year is taken at its end. The expected values follow from the amounts listed at the top, and the
// row counts pin the number of lines per plan.
void TestRreoAnexo4::doisPlanos()
{
    TestDatabase base;
    preenche({base, base.db()}, 2020, 1.0);
    FbDatabase& anterior = base.addDatabase("BRUX2019.FDB");
    SqlConnection conexaoAnterior(anterior);
    preenche({base, anterior}, 2019, 0.5);
    RecordingDialogSeam seam;
    auto dm = modulo(base, &conexaoAnterior);
    QVERIFY(dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QVERIFY(dm->temAnoAnterior());

    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04 WHERE TIPO_PLANO = 'P'").toInt(), 55);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04 WHERE TIPO_PLANO = 'F'").toInt(), 53);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04 WHERE ANO IS NULL AND LAYOUT_STN = 'S' AND BIMESTRE = "
                         "'1' AND TIPO_IMPRESSAO IS NULL")
                 .toInt(),
             108);

    // Revenue: forecast, realised up to 29/02 (not the collection of 1 March), and up to 28/02/2019.
    QCOMPARE(valor(base, "RECEITA", "P", 4, "DOT_INICIAL"), 1000.0);
    QCOMPARE(valor(base, "RECEITA", "P", 4, "ACUMULADA"), 300.0);
    QCOMPARE(valor(base, "RECEITA", "P", 4, "ACUMULADA_ANT"), 150.0);
    QCOMPARE(valor(base, "RECEITA", "F", 4, "DOT_INICIAL"), 500.0);
    QCOMPARE(valor(base, "RECEITA", "F", 4, "ACUMULADA"), 120.0);
    QCOMPARE(valor(base, "RECEITA", "F", 4, "ACUMULADA_ANT"), 60.0);
    QVERIFY(gravado(base, "RECEITA", "P", 4, "DOT_PREV").isNull());
    QCOMPARE(gravado(base, "RECEITA", "P", 1, "DOT_PREV").toDouble(), 0.0);
    // The plan's total subtracts its periodic contributions; plan 'F' has none.
    QCOMPARE(valor(base, "RECEITA", "P", 27, "ACUMULADA"), 20.0);
    QCOMPARE(valor(base, "RECEITA", "P", 1, "ACUMULADA"), 320.0);
    QCOMPARE(valor(base, "RECEITA", "P", 33, "ACUMULADA"), 300.0);
    QCOMPARE(valor(base, "RECEITA", "P", 33, "DOT_INICIAL"), 1000.0);
    QCOMPARE(valor(base, "RECEITA", "F", 33, "ACUMULADA"), 120.0);

    // Expense, this year and last; paid amounts are read from 2021 on only.
    QCOMPARE(valor(base, "DESPESA", "P", 2, "DOT_INICIAL"), 900.0);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "DOT_ATUAL"), 1000.0);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "DEMP_ACUMULADA"), 400.0);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "DLIQ_ACUMULADA"), 300.0);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "DEMP_ACUMULADA_ANT"), 200.0);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "DLIQ_ACUMULADA_ANT"), 150.0);
    // Commitments of 400 with 300 liquidated leave 100 open, but the column stays at 0 outside the
    // sixth bimester; sextoBimestre() checks the same line with the 100 in it.
    QCOMPARE(valor(base, "DESPESA", "P", 2, "RP_NAO_PROCESSADO"), 0.0);
    QVERIFY(gravado(base, "DESPESA", "P", 2, "DPAG_ACUMULADA").isNull());
    QCOMPARE(valor(base, "DESPESA", "F", 3, "DEMP_ACUMULADA"), 200.0);
    QCOMPARE(valor(base, "DESPESA", "F", 3, "DLIQ_ACUMULADA"), 150.0);
    QCOMPARE(valor(base, "DESPESA", "F", 2, "DEMP_ACUMULADA"), 0.0);

    // Code 1 of three sections of one plan: each keeps its own sum.
    QCOMPARE(valor(base, "DESPESA", "P", 1, "DEMP_ACUMULADA"), 400.0);
    QCOMPARE(valor(base, "APORTE", "P", 1, "ACUMULADA"), 77.0);
    QCOMPARE(valor(base, "RECEITA", "P", 1, "DOT_INICIAL"), 1050.0);

    // The result: revenue total less expense total, unprocessed commitments at 0.
    QCOMPARE(valor(base, "DESPESA", "P", 13, "DOT_INICIAL"), 100.0);
    QCOMPARE(valor(base, "DESPESA", "P", 13, "DOT_ATUAL"), 0.0);
    QCOMPARE(valor(base, "DESPESA", "P", 13, "DEMP_ACUMULADA"), -100.0);
    QCOMPARE(valor(base, "DESPESA", "P", 13, "DEMP_ACUMULADA_ANT"), -50.0);
    QCOMPARE(valor(base, "DESPESA", "P", 13, "DLIQ_ACUMULADA"), 0.0);
    // The paid column of the expense lines is null in 2020 and counts as nothing in the
    // subtraction, so the whole revenue of 300 remains as the result.
    QCOMPARE(valor(base, "DESPESA", "P", 13, "DPAG_ACUMULADA"), 300.0);
    QCOMPARE(valor(base, "DESPESA", "F", 13, "DEMP_ACUMULADA"), -80.0);

    QCOMPARE(valor(base, "APORTE", "P", 2, "ACUMULADA"), 20.0);
    QCOMPARE(valor(base, "APORTE", "F", 1, "ACUMULADA"), 33.0);
    QCOMPARE(valor(base, "RPPS_ORC", "P", 1, "DOT_INICIAL"), 45.0);
    QCOMPARE(valor(base, "RPPS_ANT", "P", 2, "DOT_INICIAL"), 66.0);
    // The current balance stops at the end of February, 400 + 100 = 500. The previous one runs to
    // 31 December 2019, (400 + 100 + 1000) * 0.5 = 750, even in the first bimester.
    QCOMPARE(valor(base, "DIREITO_RPPS", "P", 1, "ACUMULADA"), 500.0);
    QCOMPARE(valor(base, "DIREITO_RPPS", "P", 1, "ACUMULADA_ANT"), 750.0);

    // The administration: its own sources, in plan 'F'.
    QCOMPARE(valor(base, "REC_ADM", "F", 1, "ACUMULADA"), 8.0);
    QCOMPARE(valor(base, "REC_ADM", "F", 1, "ACUMULADA_ANT"), 4.0);
    QCOMPARE(valor(base, "REC_ADM", "F", 2, "ACUMULADA"), 8.0);
    QCOMPARE(valor(base, "DESP_ADM", "F", 1, "DEMP_ACUMULADA"), 30.0);
    QCOMPARE(valor(base, "DESP_ADM", "F", 3, "DEMP_ACUMULADA"), 30.0);
    QCOMPARE(valor(base, "DESP_ADM", "F", 4, "DEMP_ACUMULADA"), -22.0);
}

// The sixth bimester: the expense statements carry the unprocessed commitments, this year and last;
// the holdings are taken at 31 December.
void TestRreoAnexo4::sextoBimestre()
{
    TestDatabase base;
    preenche({base, base.db()}, 2020, 1.0);
    FbDatabase& anterior = base.addDatabase("BRUX2019.FDB");
    SqlConnection conexaoAnterior(anterior);
    preenche({base, anterior}, 2019, 0.5);
    RecordingDialogSeam seam;
    QVERIFY(modulo(base, &conexaoAnterior, 6)->executa(false, false).ok());
    // The unprocessed amount is what was committed less what was liquidated: 400 - 300 = 100 for
    // plan 'P', half of that in 2019, and 200 - 150 = 50 for plan 'F'.
    QCOMPARE(valor(base, "DESPESA", "P", 2, "RP_NAO_PROCESSADO", "6"), 100.0);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "RP_NAO_PROCESSADO_ANT", "6"), 50.0);
    QCOMPARE(valor(base, "DESPESA", "F", 3, "RP_NAO_PROCESSADO", "6"), 50.0);
    QCOMPARE(valor(base, "DESPESA", "P", 1, "RP_NAO_PROCESSADO", "6"), 100.0);
    QCOMPARE(valor(base, "DESPESA", "P", 13, "RP_NAO_PROCESSADO", "6"), 0.0);
    QCOMPARE(valor(base, "DIREITO_RPPS", "P", 1, "ACUMULADA", "6"), 1500.0);
    QCOMPARE(valor(base, "RECEITA", "P", 4, "ACUMULADA", "6"), 350.0);
    // A run stores rows for its own bimester and no other.
    QCOMPARE(linhasDoBimestre(base, "1"), 0);
}

// 2019 tells the plans apart by the entity's plan, and moves the previous year's date by the year only.
void TestRreoAnexo4::exercicio2019()
{
    TestDatabase base;
    preenche({base, base.db()}, 2019, 1.0);
    FbDatabase& anterior = base.addDatabase("BRUX2018.FDB");
    SqlConnection conexaoAnterior(anterior);
    preenche({base, anterior}, 2018, 0.5);
    RecordingDialogSeam seam;
    QVERIFY(modulo(base, &conexaoAnterior)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(linhasDoBimestre(base), 59 + 51);
    // 300 from source 1.410 and 120 from 1.420 add up to 420 on the same line, because in 2019 the
    // source does not split the plans.
    QCOMPARE(valor(base, "RECEITA", "P", 4, "ACUMULADA"), 420.0);
    QCOMPARE(valor(base, "RECEITA", "F", 4, "ACUMULADA"), 0.0);
    QCOMPARE(valor(base, "DESPESA", "P", 6, "DEMP_ACUMULADA"), 400.0);
    // The previous year by the appropriation's own classification: 3._.90.01.
    QCOMPARE(valor(base, "DESPESA", "P", 6, "DEMP_ACUMULADA_ANT"), 200.0);
    // In 2019 the administration is part of the plan's totals: the expense is 400 + 200 + 30 =
    // 630, and the result 420 + 8 - 630 = -202. The 20 of periodic contributions does not enter
    // the result.
    QCOMPARE(valor(base, "DESPESA", "P", 16, "DEMP_ACUMULADA"), 400.0 + 200.0 + 30.0);
    QCOMPARE(valor(base, "DESPESA", "P", 17, "DEMP_ACUMULADA"), 420.0 + 8.0 - 630.0);
    QCOMPARE(valor(base, "DIREITO_RPPS", "P", 1, "ACUMULADA"), 500.0);
    QCOMPARE(valor(base, "DIREITO_RPPS", "P", 1, "ACUMULADA_ANT"), 750.0);
}

// Before 2021 the run is refused without the previous exercise nor its typed values, and the stored
// result stays; from 2021 the previous-year columns are simply 0.
void TestRreoAnexo4::semExercicioAnterior()
{
    TestDatabase base;
    preenche({base, base.db()}, 2020, 1.0);
    // A stored row with an amount that no calculation here would give. If the refused run deleted
    // or rewrote the bimester, either the row count or the 12.34 would change.
    base.exec("INSERT INTO ANEXO_RREO_04 (BIMESTRE, CODIGO, TIPO_RELATORIO, TIPO_PLANO, ACUMULADA) VALUES ('1', 4, "
              "'RECEITA', 'P', 12.34)");
    RecordingDialogSeam seam;
    // Here the connection is present but its database was given no file, as opposed to a null
    // pointer; both have to be taken as having no previous exercise.
    FbDatabase semBase;
    SqlConnection conexaoSemBase(semBase);
    QVERIFY(!modulo(base, &conexaoSemBase)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(),
             QStringList{"A base de 2019, bem como os valores digitados não foram encontrados.\rPor favor, digite os "
                         "valores do ano anterior para o ANEXO IV na aba Digitação -> Digitação para Preenchimento de "
                         "Dados do Exercício Anterior."});
    QCOMPARE(linhasDoBimestre(base), 1);
    QCOMPARE(valor(base, "RECEITA", "P", 4, "ACUMULADA"), 12.34);

    const auto copia2021 = m_calculado2021.copy();
    QVERIFY(copia2021);
    TestDatabase& base2021 = *copia2021;
    QCOMPARE(m_mensagens2021, QStringList());
    QCOMPARE(valor(base2021, "RECEITA", "P", 3, "ACUMULADA"), 300.0);
    QCOMPARE(valor(base2021, "RECEITA", "P", 3, "ACUMULADA_ANT"), 0.0);
    QCOMPARE(valor(base2021, "DESPESA", "P", 2, "DPAG_ACUMULADA"), 250.0);
    QCOMPARE(valor(base2021, "DESPESA", "P", 8, "DPAG_ACUMULADA"), 300.0 - 250.0);
    QCOMPARE(valor(base2021, "RPPS_ANT", "P", 1, "DOT_INICIAL"), 66.0);
    QCOMPARE(valor(base2021, "RPPS_ORC", "P", 2, "DOT_INICIAL"), 45.0);
}

// Without the previous exercise, the values typed for it: same bimester, code, section, plan and
// layout (the administration's under the plan's sections in 2020), divided like every amount.
void TestRreoAnexo4::digitadosDoAnoAnterior()
{
    TestDatabase base;
    preenche({base, base.db()}, 2020, 1.0);
    // The liquidated amount is half of the committed one, so the two columns cannot be swapped
    // unnoticed. The 7000 of unprocessed commitments is filled in on each row and should not show
    // up in the first bimester.
    const auto digita = [&](const char* secao, const char* plano, int codigo, double acumulada, double empenhada,
                            const char* bimestre = "1") {
        base.exec(
            "INSERT INTO ANEXO_RREO_04 (BIMESTRE, ANO, CODIGO, TIPO_RELATORIO, TIPO_PLANO, ACUMULADA_ANT, "
            "DEMP_ACUMULADA_ANT, DLIQ_ACUMULADA_ANT, RP_NAO_PROCESSADO_ANT) VALUES (?, '2019', ?, ?, ?, ?, ?, ?, ?)",
            {QString::fromLatin1(bimestre), codigo, QString::fromLatin1(secao), QString::fromLatin1(plano), acumulada,
             empenhada, empenhada / 2, 7000.0});
    };
    digita("RECEITA", "P", 4, 1234567.891, 0);
    digita("DESPESA", "P", 2, 0, 5000);
    digita("RECEITA", "F", 1, 999, 0);
    digita("RECEITA", "F", 4, 8888, 0, "2");
    RecordingDialogSeam seam;
    QVERIFY(modulo(base, nullptr, 1, "S", OpcoesAnexo{true, 1000, false, false})->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    // Division comes first and rounding to cents after it: 1234567.891 / 1000 = 1234.567891,
    // stored as 1234.57. The current year goes through the same division, 300 / 1000 = 0.3.
    QCOMPARE(valor(base, "RECEITA", "P", 4, "ACUMULADA_ANT"), 1234.57);
    QCOMPARE(valor(base, "RECEITA", "P", 4, "ACUMULADA"), 0.3);
    QCOMPARE(valor(base, "RECEITA", "F", 4, "ACUMULADA_ANT"), 0.0);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "DEMP_ACUMULADA_ANT"), 5.0);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "DLIQ_ACUMULADA_ANT"), 2.5);
    QCOMPARE(valor(base, "DESPESA", "P", 2, "RP_NAO_PROCESSADO_ANT"), 0.0); // the sixth bimester's only
    QCOMPARE(valor(base, "REC_ADM", "F", 1, "ACUMULADA_ANT"), 1.0);
    // Storing the result replaces computed rows only; the four typed ones must survive, since a
    // later run needs them again.
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04 WHERE ANO = '2019'").toInt(), 4);
}

// A failure in the second plan stores neither plan: the previous result is intact.
void TestRreoAnexo4::falhaNoPlanoFMantemOAnterior()
{
    const auto copia = m_calculado2021.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    QCOMPARE(m_mensagens2021, QStringList());
    RecordingDialogSeam seam;
    const int antes = linhasDoBimestre(base);
    // The computed value here is 300. Setting it to 1 makes a rewrite of plan 'P' visible, because
    // a recalculated row would bring the 300 back while the row count stayed the same.
    base.exec("UPDATE ANEXO_RREO_04 SET ACUMULADA = 1 WHERE TIPO_RELATORIO = 'RECEITA' AND CODIGO = 3 AND TIPO_PLANO "
              "= 'P'");

    FalhaNoPlanoF dm(annexRequest(base.connection(), QDate(2021, 1, 1), QDate(2021, 2, 28), 1));
    QVERIFY(!dm.executa(false, false).ok());
    // One failure gives one message, and the text of the exception must reach it.
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY(seam.messageTexts().constFirst().contains("Falha forçada no plano F"));
    QCOMPARE(linhasDoBimestre(base), antes);
    QCOMPARE(valor(base, "RECEITA", "P", 3, "ACUMULADA"), 1.0);
}

// Three ways to be refused: a year without lists, the court layout in 2021, and the court layout
// in 2022 for a state that has no lists. The message names the national layout in the first case
// and the state's court in the others. SP with layout 'N' in 2022 is accepted, as impressao()
// shows.
void TestRreoAnexo4::anoOuLayoutSemListas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("texto");
    QTest::newRow("2023") << 2023 << "S"
                          << "MG"
                          << "O ANEXO IV - RREO não está disponível para o exercício de 2023 no layout nacional (STN).";
    QTest::newRow("2021 court") << 2021 << "N"
                                << "SP"
                                << "O ANEXO IV - RREO não está disponível para o exercício de 2021 no layout do "
                                   "Tribunal de Contas - SP.";
    QTest::newRow("2022 court MG") << 2022 << "N"
                                   << "MG"
                                   << "O ANEXO IV - RREO não está disponível para o exercício de 2022 no layout do "
                                      "Tribunal de Contas - MG.";
}

// A year, layout or state without lists is refused by name, and nothing stored changes.
void TestRreoAnexo4::anoOuLayoutSemListas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(QString, texto);
    TestDatabase base;
    // The years used are all after 2020, so the null previous connection is no reason for refusal
    // and the one message expected is about the lists.
    preenche({base, base.db()}, ano, 1.0, uf);
    // The stored row carries the requested layout, so a run that cleared the old rows before
    // checking for lists would be caught deleting it.
    base.exec("INSERT INTO ANEXO_RREO_04 (BIMESTRE, CODIGO, TIPO_RELATORIO, TIPO_PLANO, LAYOUT_STN) VALUES ('1', 1, "
              "'RECEITA', 'P', ?)",
              {layout});
    RecordingDialogSeam seam;
    QVERIFY(!modulo(base, nullptr, 1, layout)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{texto});
    QCOMPARE(linhasDoBimestre(base), 1);
}

// Computed, not stored: both plans stay in the line set.
void TestRreoAnexo4::naoSalva()
{
    TestDatabase base;
    preenche({base, base.db()}, 2021, 1.0);
    RecordingDialogSeam seam;
    auto dm = modulo(base, nullptr);
    // The second argument asks for the calculation without storing. The lines stay in linhas(), 48
    // of plan 'P' and 40 of plan 'F', and can be read until the module goes away;
    // leituraIgualAsConsultas() depends on this.
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(linhasDoBimestre(base), 0);
    QCOMPARE(dm->linhas().recordCount(), 48 + 40);
}

// The service runs the module only for a bimester without computed national rows.
void TestRreoAnexo4::garanteAnexo()
{
    TestDatabase base;
    preenche({base, base.db()}, 2020, 1.0);
    FbDatabase& anterior = base.addDatabase("BRUX2019.FDB");
    preenche({base, anterior}, 2019, 0.5);
    // A typed row for the same bimester. It must not pass for a computed result, or the first
    // request would answer JaGravado with no annex behind it.
    base.exec("INSERT INTO ANEXO_RREO_04 (BIMESTRE, ANO, CODIGO, TIPO_RELATORIO, TIPO_PLANO) VALUES ('2', '2019', 1, "
              "'RECEITA', 'P')");
    RecordingDialogSeam seam;
    ServicoAnexos servico;
    // The service knows no annex until its modules are registered, so this goes before
    // garanteAnexo().
    registraAnexosRreo(servico);
    SqlConnection conexao(base.db());
    SqlConnection conexaoAnt(anterior);
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.conexaoAnterior = &conexaoAnt;
    pedido.periodo.bimestre = 2;
    pedido.periodo.inicio = QDate(2020, 3, 1);
    pedido.periodo.fim = QDate(2020, 4, 30);
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo4, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(linhasDoBimestre(base, "2"), 108);
    // The second bimester reaches to 30 April, so the collection of 1 March is in: 300 + 50 = 350.
    QCOMPARE(valor(base, "RECEITA", "P", 4, "ACUMULADA", "2"), 350.0);
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo4, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
}

// The breakdown: 54 fixed rows per plan, stored without touching the annex; a plan is saved only when
// every element is fully distributed.
void TestRreoAnexo4::desdobramento()
{
    TestDatabase base;
    preenche({base, base.db()}, 2020, 1.0);
    // Element 3.1.90.91.00 gets 100 of appropriation and 10 of change in January. These are the
    // two amounts that have to be distributed among its sub-elements.
    TableSeed(base).expenseSheet(
        20, {{"EMPRESA", 2}, {"CATEC", "3.1.90.91.00"}, {"DOTAC", 100}, {"FONTE_STN", "1.410.0000"}});
    base.exec("INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (20, '2020-01-15', 10)");
    // One annex row, counted again after the rows are created, to show that ANEXO_RREO_04 is left
    // alone.
    base.exec("INSERT INTO ANEXO_RREO_04 (BIMESTRE, CODIGO, TIPO_RELATORIO, TIPO_PLANO) VALUES ('1', 1, 'RECEITA', "
              "'P')");
    RecordingDialogSeam seam;
    auto dm = modulo(base, nullptr);
    QVERIFY(dm->montaTabelaAuxiliarDotacao("P"));
    QVERIFY(dm->montaTabelaAuxiliarDotacao("F"));
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04_AUXILIAR WHERE TIPO_PLANO = 'P'").toInt(), 54);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04_AUXILIAR WHERE TIPO_PLANO = 'F'").toInt(), 54);
    // The count covers both plans, so the element 3.1.90.92.00 has 16 sub-elements in each.
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04_AUXILIAR WHERE CATEC = '3.1.90.92.00'").toInt(), 32);
    // The descriptions are stored with a leading space, and the comparison includes it.
    QCOMPARE(base.scalar("SELECT DESCRICAO FROM ANEXO_RREO_04_AUXILIAR WHERE CATEC_DESDOBRO = '3.1.90.91.01' AND "
                         "TIPO_PLANO = 'P'")
                 .toString(),
             QStringLiteral(" PRECATORIOS - ATIVO CIVIL"));
    QCOMPARE(base.scalar("SELECT DESCRICAO FROM ANEXO_RREO_04_AUXILIAR WHERE CATEC_DESDOBRO = '3.1.90.94.14' AND "
                         "TIPO_PLANO = 'F'")
                 .toString(),
             QStringLiteral(" COMPENSACAO PECUNIÁRIA - LEI 7.963/1989"));
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04").toInt(), 1);

    // Creating the rows again: the database refuses, one message, nothing more stored.
    QVERIFY(!dm->montaTabelaAuxiliarDotacao("P"));
    QCOMPARE(seam.messageTexts().size(), 1);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04_AUXILIAR").toInt(), 108);
    // Clears the refusal's message so that the later exact comparison of the message list starts
    // from nothing.
    seam.clear();

    // Loads the elements with their totals and the sub-elements of the one being shown. `dot`
    // refers to the module's own data set, so later changes made by the module can be read through
    // it without loading again.
    dm->buscaDadosAuxiliar();
    ClientDataSet& dot = dm->cdsDotCatec();
    QCOMPARE(dot.recordCount(), 3);
    QCOMPARE(dot.field("CATEGORIA").asString(), QStringLiteral("3.1.90.91.00"));
    QCOMPARE(dot.field("VALOR_TOTAL_DOT_RESTANTE").asFloat(), 100.0);
    QCOMPARE(dot.field("VALOR_TOTAL_ALT_RESTANTE").asFloat(), 10.0);
    QCOMPARE(dm->cdsGeral().recordCount(), 28);
    QCOMPARE(dm->cdsGeral().field("CATEC_DESDOBRO").asString(), QStringLiteral("3.1.90.91.01"));

    // The amounts go to the current row of cdsGeral and the remainders are updated at once: 100 -
    // 60 = 40 of appropriation and 10 - 4 = 6 of changes.
    dm->alteraAuxiliar(0, 60, 4);
    QCOMPARE(dot.field("VALOR_TOTAL_DOT_RESTANTE").asFloat(), 40.0);
    QCOMPARE(dot.field("VALOR_TOTAL_ALT_RESTANTE").asFloat(), 6.0);
    QVERIFY(!dm->salvaBancoAuxiliar());
    QCOMPARE(seam.messageTexts(),
             QStringList{"Os valores da dotação restante e da alteração restantes devem estar zeradas!"});
    // The refused save wrote nothing; the 60 entered exists only in memory.
    QCOMPARE(base.scalar("SELECT SUM(DOT_INICIAL) FROM ANEXO_RREO_04_AUXILIAR").toDouble(), 0.0);

    // Moves to the next sub-element and gives it exactly what is left, 40 and 6. Without the move
    // the same row would be overwritten instead of a second one filled.
    dm->cdsGeral().next();
    dm->alteraAuxiliar(0, 40, 6);
    QCOMPARE(dot.field("VALOR_TOTAL_DOT_RESTANTE").asFloat(), 0.0);
    QVERIFY(dm->salvaBancoAuxiliar());
    QCOMPARE(seam.messageTexts().last(), QStringLiteral("Salvo com sucesso!"));
    QCOMPARE(base.scalar("SELECT SUM(DOT_INICIAL) FROM ANEXO_RREO_04_AUXILIAR WHERE TIPO_PLANO = 'P'").toDouble(),
             100.0);
    // With bimester 1 as the module's period, the changes 4 + 6 = 10 are found in DOT_ALTER_1.
    QCOMPARE(base.scalar("SELECT SUM(DOT_ALTER_1) FROM ANEXO_RREO_04_AUXILIAR WHERE TIPO_PLANO = 'P'").toDouble(),
             10.0);

    // After the reset the element has to be shown again before its figures are read; the remainder
    // is then back at the full 100 and the current row at 0.
    dm->zeraRegistro(1);
    dm->zeraRegistro(0);
    dm->mostraElemento(0);
    QCOMPARE(dot.field("VALOR_TOTAL_DOT_RESTANTE").asFloat(), 100.0);
    QCOMPARE(dm->cdsGeral().field("DOT_INICIAL").asFloat(), 0.0);

    // Deletes the breakdown of both plans, all 108 rows, and not only the plan last shown.
    dm->apagaTabela();
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_04_AUXILIAR").toInt(), 0);
}

// What the breakdown distributes: each element's appropriation and changes in the sheets of a plan, the
// plan told by its entity until 2019 and by the sheet's source after; only the element itself, within
// the budget. Plan 'P' takes the changes from the first of January, plan 'F' from the bimester's start.
void TestRreoAnexo4::totaisDosElementos_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QVector<double>>("planoP"); // appropriation and changes of 3.1.90.91.00
    QTest::addColumn<QVector<double>>("planoF");
    QTest::newRow("2019, pela entidade") << 2019 << QVector<double>{300, 33} << QVector<double>{0, 0};
    QTest::newRow("2020, pela fonte") << 2020 << QVector<double>{100, 30} << QVector<double>{200, 2};
    QTest::newRow("2022, pelas fontes novas") << 2022 << QVector<double>{7, 3} << QVector<double>{9, 0};
}

void TestRreoAnexo4::totaisDosElementos()
{
    QFETCH(int, ano);
    QFETCH(QVector<double>, planoP);
    QFETCH(QVector<double>, planoF);
    TestDatabase base;
    TableSeed seed(base);
    seed.client({{"CGC", "0"}, {"MEXER", QString::number(ano)}, {"EST", "MG"}})
        .entity(1, "Prefeitura", {{"TIPO", 1}})
        .entity(2, "Instituto", {{"TIPO", 8}, {"TIPO_PLANO_PREV", "P"}});
    // `extra` marks a sheet outside the budget when 'S'. The amounts of the sheets that must not
    // count, 1000 and 5000, are far larger than the others, so a wrongly included one is easy to
    // recognise in a failure.
    const auto ficha = [&](int f, int empresa, const char* catec, const char* fonte, double dotacao,
                           const char* extra = "N") {
        seed.expenseSheet(f, {{"EMPRESA", empresa},
                              {"CATEC", QString::fromLatin1(catec)},
                              {"DOTAC", dotacao},
                              {"FONTE_STN", QString::fromLatin1(fonte)},
                              {"EXTRA", QString::fromLatin1(extra)}});
    };
    const auto altera = [&](int f, int mes, double valor) {
        base.exec("INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (?, ?, ?)", {f, QDate(ano, mes, 10), valor});
    };
    ficha(20, 2, "3.1.90.91.00", "1.410.0000", 100);
    altera(20, 1, 10);
    altera(20, 3, 20);
    altera(20, 6, 40); // after the bimester
    ficha(21, 2, "3.1.90.91.00", "1.420.0000", 200);
    altera(21, 1, 1);
    altera(21, 3, 2);
    ficha(22, 2, "3.1.90.91.00", "1.410.0000", 1000, "S"); // outside the budget
    ficha(23, 2, "3.1.90.91.01", "1.410.0000", 5000);      // a sub-element, not the element
    ficha(24, 1, "3.1.90.91.00", "1.800.0000", 7);
    altera(24, 3, 3);
    ficha(25, 1, "3.1.90.91.00", "2.801.0000", 9);

    RecordingDialogSeam seam;
    // Bimester 2 runs from 1 March to 30 April. That puts the January changes before its start and
    // the June one after its end, which is what separates the two plans' rules.
    auto dm = modulo(base, nullptr, 2);
    dm->buscaDadosAuxiliar();
    QCOMPARE(seam.messageTexts(), QStringList());
    // The same checks run on both plans' data sets. The element 3.1.90.92.00 has no sheet at all,
    // yet it must be present with an appropriation of 0, so locate() is checked before the value.
    for (auto [cds, esperado] : {std::pair{&dm->cdsDotCatec(), planoP}, std::pair{&dm->cdsDotCatecF(), planoF}}) {
        QVERIFY(cds->locate("CATEGORIA", QString("3.1.90.91.00")));
        QCOMPARE(cds->field("DOTACAO").asFloat(), esperado.at(0));
        QCOMPARE(cds->field("VALOR_ALTER").asFloat(), esperado.at(1));
        QVERIFY(cds->locate("CATEGORIA", QString("3.1.90.92.00")));
        QCOMPARE(cds->field("DOTACAO").asFloat(), 0.0);
    }
}

// `presentes` lists texts expected from the layout on each row, besides those common to them all.
// The two rows of 2022 share the state SP and differ by layout only, which shows that the state
// alone does not select the court's report.
void TestRreoAnexo4::impressao_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("presentes");
    QTest::newRow("2020") << 2020 << "S"
                          << "MG"
                          << "Relatorio" << QStringList{"RECEITAS DA ADMINISTRAÇÃO - RPPS", "Jan a Fev 2019"};
    QTest::newRow("2021") << 2021 << "S"
                          << "MG"
                          << "relatorio_2021"
                          << QStringList{"FUNDO EM REPARTIÇÃO (PLANO FINANCEIRO)", "DESPESAS\nPAGAS",
                                         "BENEFÍCIOS MANTIDOS PELO TESOURO\nRECEITAS"};
    QTest::newRow("2022") << 2022 << "S"
                          << "SP"
                          << "relatorio_2022" << QStringList{"BENS E DIREITOS - ADMINISTRAÇÃO DO RPPS", "Em 2021"};
    QTest::newRow("2022 SP") << 2022 << "N"
                             << "SP"
                             << "relatorio_2022_Juvyk" << QStringList{"RECEITAS PREVISTAS", "ANUAL ATUALIZADA"};
}

// Each layout: chosen by year, layout and state, its header, its column heads, the signers by their
// own flags, and its PDF/A export.
void TestRreoAnexo4::impressao()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(QString, nome);
    QFETCH(QStringList, presentes);
    TestDatabase base;
    preenche({base, base.db()}, ano, 1.0, uf);
    FbDatabase& anterior = base.addDatabase(QStringLiteral("ANTERIOR.FDB"));
    SqlConnection conexaoAnterior(anterior);
    preenche({base, anterior}, ano - 1, 0.5, uf);
    // Ana and Bruno are flagged to sign and Carla is not, although her name is filled in. The name
    // alone must therefore not bring a signer onto the page.
    base.exec("INSERT INTO PARAMRELATORIO (ID, NOME1, CARGO1, ASSINA1, NOME4, CARGO4, ASSINA4, NOME5, ASSINA5) VALUES "
              "(1, 'Ana', 'Prefeita', 'S', 'Bruno', 'Contador', 'S', 'Carla', 'N')");
    // The note is tied to the annex and to period '1', the bimester printed here.
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO IV - RPPS', '1', "
              "'Nota do anexo 4')");
    RecordingDialogSeam seam;
    // The viewer is not passed to the module; it receives the report because it exists when
    // executa() shows it. Create it before the run and keep it until the layout has been examined.
    LayoutViewer visualizador;
    auto dm = modulo(base, &conexaoAnterior, 1, layout, OpcoesAnexo{true, 1000, true, false});
    // The first argument asks for the report, which the viewer must receive exactly once.
    QVERIFY(dm->executa(true, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(visualizador.shown, 1);
    QVERIFY(dm->passou());
    Report& rel = dm->relatorioDoAno();
    QCOMPARE(rel.name, nome);
    const QString todos = visualizador.layout.texts().join('\n');
    // The texts are searched in the finished layout, so they prove that headers, signers and note
    // were drawn and not just set. "R$ Milhares" follows from the divisor of 1000 in the options.
    for (const QString& t :
         QStringList{"DO REGIME PRÓPRIO DOS SERVIDORES PÚBLICOS", "RREO – ANEXO 4 (LRF, art. 53, inciso II)",
                     QStringLiteral("PERIODO: Janeiro a Fevereiro %1/BIMESTRE 02").arg(ano), "R$ Milhares",
                     "Prefeitura de Teste", "Nota do anexo 4", "Ana", "Bruno"} +
             presentes)
        QVERIFY2(todos.contains(t), qPrintable(t));
    QVERIFY(!todos.contains("Carla"));
    // The band with five signature places is the one in use and the band with four stays hidden.
    // An unused place such as NOME2 is hidden, and NOME4 is expected at the left edge of NOME5.
    ReportBand* assinaturas = rel.band(ImpressaoAnexo::kAssinatura5);
    QVERIFY(assinaturas->visible);
    QVERIFY(!rel.band(ImpressaoAnexo::kAssinatura4)->visible);
    QVERIFY(!assinaturas->element("NOME2")->visible);
    QCOMPARE(assinaturas->element("NOME4")->rect.left(), assinaturas->element("NOME5")->rect.left());

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(visualizador.gravaPdfA(rel, base.filePath("anexo4.pdf")), QString());
}

// Each row gives a pattern, a column value and whether they match. A semicolon separates items,
// '!' excludes, '&' joins conditions within one item, and "[1,7]" accepts either first digit.
// "1124_07" rejects "112407" because '_' uses up the 0 and the next expected character, 0, meets
// the 7. "[2,8];![2,8]2" rejects "8200": the first item accepts it and the exclusion of 82 takes
// it out.
void TestRreoAnexo4::padroes_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("casa");
    // A default QVariant stands for a null column.
    const QVariant nulo;
    QTest::newRow("prefix") << "3.1.90.01" << QVariant("3.1.90.01.01") << true;
    QTest::newRow("prefix, other") << "3.1.90.01" << QVariant("3.1.90.03.01") << false;
    QTest::newRow("wildcard is one character") << "3.1.__.05" << QVariant("3.1.91.05.99") << true;
    QTest::newRow("wildcard needs a character") << "1124_07" << QVariant("112407") << false;
    QTest::newRow("exact") << "=121110303" << QVariant("121110303") << true;
    QTest::newRow("exact, longer") << "=121110303" << QVariant("1211103031") << false;
    QTest::newRow("pair, second digit") << "[1,7]218.01.1" << QVariant("7218.01.1.1") << true;
    QTest::newRow("pair, neither") << "[1,7]218.01.1" << QVariant("2218.01.1.1") << false;
    QTest::newRow("prefix less another") << "3.1&!3.1.90" << QVariant("3.1.71.01") << true;
    QTest::newRow("prefix less another, the other") << "3.1&!3.1.90" << QVariant("3.1.90.01") << false;
    QTest::newRow("exclusion of any alternative") << "[1,7]9;!1990.03.1" << QVariant("1990.03.1.1") << false;
    QTest::newRow("exclusion, kept") << "[1,7]9;!1990.03.1" << QVariant("7990.03.1.1") << true;
    QTest::newRow("exclusions only") << "!22;!23" << QVariant("24") << true;
    QTest::newRow("exclusions only, excluded") << "!22;!23" << QVariant("2301") << false;
    QTest::newRow("excluded pair") << "[2,8];![2,8]2" << QVariant("8200") << false;
    QTest::newRow("null, pattern") << "3" << nulo << false;
    QTest::newRow("null, exclusions only") << "!3" << nulo << false;
    QTest::newRow("null, no items") << "" << nulo << true;
}

// The catalogue's pattern language as the lines' rules read it, with the statements' rules: a prefix
// per item, '_' one character, '=' the whole value, exclusions against every alternative, and a null
// column passing nothing but an empty pattern.
void TestRreoAnexo4::padroes()
{
    QFETCH(QString, padrao);
    QFETCH(QVariant, valor);
    QFETCH(bool, casa);
    // The column named here is of no importance to the test: the lambda below answers any column
    // with the value of the row. Comparing the result with true means that anything else a null
    // may give counts as no match.
    const regras::Condicao c = MontaAnexo4::condicaoDoPadrao(regras::Coluna::ClasseEmpenho, padrao);
    QCOMPARE(c.avalia([&valor](regras::Coluna) { return valor; }) == true, casa);
}

void TestRreoAnexo4::leituraIgualAsConsultas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("bimestre");
    // 2019's own previous-year expense and the sixth bimester's unprocessed column, 2020's changes of
    // the breakdown up to the bimester, 2021's and 2022's lists, and RS's revenue codes of 2022.
    const std::tuple<int, const char*, const char*> casos[] = {
        {2019, "MG", "6"}, {2020, "MG", "1"}, {2021, "MG", "6"}, {2022, "MG", "6"}, {2022, "RS", "3"}};
    // The row's tag joins the three values, for example "2019 MG 6", so a failure names its case.
    for (const auto& [ano, uf, b] : casos)
        QTest::addRow("%d %s %s", ano, uf, b) << ano << QString::fromLatin1(uf) << QString::fromLatin1(b);
}

// The grouped reading gives every line of both plans, with the previous exercise's columns, the
// amounts each line's own statement gives, to the cent, on the demo's exercises with deductions of the
// fund's revenue and the dotation breakdown typed in (a row with a change left null among them).
void TestRreoAnexo4::leituraIgualAsConsultas()
{
    QFETCH(int, ano);
    QFETCH(QString, uf);
    QFETCH(QString, bimestre);
    // Seeding five exercises is done for the first data row and kept for the rest. 2018 is needed
    // only as the previous year of 2019.
    if (!m_demo) {
        m_demo = std::make_unique<TestDatabase>(QStringLiteral("BRUX2022.FDB"));
        for (int a = 2018; a <= 2022; ++a) {
            FbDatabase& db = a == 2022 ? m_demo->db() : m_demo->addDatabase(QStringLiteral("BRUX%1.FDB").arg(a));
            m_demo->seedDemo(db, a, {1, 0.2});
            m_exercicios[a] = &db;
            // The demo deducts nothing from the fund's revenue: a deduction sheet (9-code) for each of
            // its revenue sheets, with a forecast deduction, an update and two deducted collections,
            // one in January and one in December.
            TransactionGuard tr(db);
            // The order of the statements matters: the first creates deduction sheets numbered
            // 100000 above the fund's own, and the others find them by FICHA > 100000 and subtract
            // 100000 to get back to the original sheet. The first digit of the code is replaced by
            // 9, so 1218 becomes 9218. The two RECEIT inserts use different key bases, as one
            // sheet gets a row from each. Adding 14 days to 1 January gives the 15th; adding 348
            // gives 15 December, or the 14th in a leap year.
            for (const char* sql :
                 {"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, TOTOR, EXTRA, FONTE_STN) SELECT R.FICHA + 100000, "
                  "R.EMPRESA, '9' || SUBSTRING(R.CODRE FROM 2), 0, 'N', R.FONTE_STN FROM RECDIS R INNER JOIN "
                  "TABEMPRESA T ON T.EMPRESA = R.EMPRESA WHERE T.TIPO = 8 AND R.CODRE STARTING WITH '1' AND "
                  "R.EXTRA = 'N'",
                  "INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, CODRE_REF, FICHA, VALOR) SELECT 2000000000 + "
                  "A.FICHA, A.CODRE, A.FICHA - 100000, -12.34 FROM RECDIS A WHERE A.FICHA > 100000",
                  "INSERT INTO RECALP (PK_RECALP, FICHA, FICHA_DEDUZ, DTLAN, VALOR) SELECT 2000000000 + A.FICHA, "
                  "A.FICHA, A.FICHA - 100000, DATEADD(14 DAY TO CAST(? AS DATE)), -1.11 FROM RECDIS A WHERE A.FICHA "
                  "> 100000",
                  "INSERT INTO RECEIT (PK_RECEIT, FICHA, FICHADEDUZ, DTLAN, VAREC) SELECT 2000000000 + A.FICHA, "
                  "A.FICHA, A.FICHA - 100000, DATEADD(14 DAY TO CAST(? AS DATE)), -5.67 FROM RECDIS A WHERE A.FICHA "
                  "> 100000",
                  "INSERT INTO RECEIT (PK_RECEIT, FICHA, FICHADEDUZ, DTLAN, VAREC) SELECT 2100000000 + A.FICHA, "
                  "A.FICHA, A.FICHA - 100000, DATEADD(348 DAY TO CAST(? AS DATE)), -7.89 FROM RECDIS A WHERE "
                  "A.FICHA > 100000"}) {
                FbStatement st(tr, QString::fromLatin1(sql));
                // The first two statements have no date parameter, so binding depends on what the
                // statement itself reports.
                if (st.paramCount() > 0)
                    st.execute({QDate(a, 1, 1)});
                else
                    st.execute();
            }
            // The five statements of an exercise are committed together, before the next exercise
            // is seeded.
            tr.commit();
        }
    }
    FbDatabase& db = *m_exercicios.at(ano);
    FbDatabase& anterior = *m_exercicios.at(ano - 1);
    const auto exec = [&db](const QString& sql, const QVariantList& p = {}) {
        TransactionGuard tr(db);
        FbStatement(tr, sql).execute(p);
        tr.commit();
    };
    // The demo databases are shared by the data rows, so the state is set on each one: 2022 runs
    // first as MG and then as RS. The breakdown is emptied for the same reason, since rows left by
    // an earlier case would be counted twice or clash.
    exec("UPDATE CADCLI SET EST = ?", {uf});
    exec("DELETE FROM ANEXO_RREO_04_AUXILIAR");
    // The plan 'P' row has a different amount for each of the six changes, so a sum that takes one
    // bimester too many or too few gives another total. The plan 'F' row leaves the last three
    // null.
    exec("INSERT INTO ANEXO_RREO_04_AUXILIAR (CATEC, CATEC_DESDOBRO, TIPO_PLANO, DOT_INICIAL, DOT_ALTER_1, "
         "DOT_ALTER_2, DOT_ALTER_3, DOT_ALTER_4, DOT_ALTER_5, DOT_ALTER_6) VALUES ('3.1.90.91.00', '3.1.90.91.09', "
         "'P', 1234.56, 10.1, 20.2, 30.3, 40.4, 50.5, 60.6)");
    exec("INSERT INTO ANEXO_RREO_04_AUXILIAR (CATEC, CATEC_DESDOBRO, TIPO_PLANO, DOT_INICIAL, DOT_ALTER_1, "
         "DOT_ALTER_2, DOT_ALTER_3) VALUES ('3.1.90.92.00', '3.1.90.92.03', 'F', 700.07, 1.01, 2.02, 3.03)");

    RecordingDialogSeam seam;
    const int b = bimestre.toInt();
    const QDate inicio(ano, 2 * b - 1, 1);
    // Each call builds its own connections and module, so nothing read in one mode is left for the
    // other. A failed run returns an empty map, which the checks below report. The connections are
    // declared before the module and so outlive it.
    const auto calcula = [&](bool agrupa) {
        SqlConnection conexao(db);
        SqlConnection conexaoAnterior(anterior);
        PedidoAnexo pedido = annexRequest(conexao, inicio, inicio.addMonths(2).addDays(-1), b);
        pedido.conexaoAnterior = &conexaoAnterior;
        RreoAnexo4 m(pedido);
        // The mode has to be chosen before executa(), which does the reading.
        m.usaMovimentosAgrupados(agrupa);
        if (!m.executa(false, true).ok())
            return QMap<QString, QStringList>();
        QMap<QString, QStringList> linhas;
        ClientDataSet& cds = m.linhas();
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList valores;
            // Nulls are written as "-" and amounts with two decimals, so a null in one mode
            // against 0.00 in the other is a difference, while noise below a cent is not. The two
            // columns added are checked besides those in colunasValores().
            for (const QString& coluna : RreoAnexo4::colunasValores() + QStringList{"DOT_PREV", "DPAG_ACUMULADA"})
                valores << (cds.field(coluna).isNull() ? QStringLiteral("-")
                                                       : QString::number(cds.field(coluna).asFloat(), 'f', 2));
            // Plan, section and code together identify a line, for example "P RECEITA 4"; code
            // alone would let lines overwrite each other in the map.
            linhas.insert(QStringLiteral("%1 %2 %3")
                              .arg(cds.field("TIPO_PLANO").asString(), cds.field("TIPO_RELATORIO").asString())
                              .arg(cds.field("CODIGO").asInteger()),
                          valores);
        }
        return linhas;
    };
    const QMap<QString, QStringList> porLinha = calcula(false);
    const QMap<QString, QStringList> agrupado = calcula(true);
    QCOMPARE(seam.messageTexts(), QStringList());
    QVERIFY(!porLinha.isEmpty());
    // The keys are compared first, so a line present in only one mode fails here instead of as a
    // puzzling empty value below.
    QCOMPARE(agrupado.keys(), porLinha.keys());
    int comValor = 0;
    for (auto it = porLinha.cbegin(); it != porLinha.cend(); ++it) {
        QVERIFY2(agrupado.value(it.key()) == it.value(),
                 qPrintable(it.key() + ": " + agrupado.value(it.key()).join(' ') + " / " + it.value().join(' ')));
        // Counts the amounts that are neither null nor zero, since two runs that both found
        // nothing would also agree.
        for (const QString& v : it.value())
            comValor += v != "-" && v.toDouble() != 0;
    }
    // Enough of the lines carry amounts for the comparison to mean something.
    QVERIFY2(comValor > 40, qPrintable(QString::number(comValor)));
}

// The class is declared in this .cpp with Q_OBJECT, so the generated .moc has to be included after
// it for the program to link.
QTEST_MAIN(TestRreoAnexo4)
#include "tst_RreoAnexo4.moc"
