#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/MontaAnexo6.h"
#include "annexes/rreo/RreoAnexo6.h"
#include "platform/ClientDataSet.h"
#include "platform/FbError.h"
#include "platform/FbPerfil.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/LineValues.h"
#include "support/RecordingDialogSeam.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

#include <map>
#include <tuple>

namespace {

// A 2020 exercise of a municipality (entity 1) and its pension fund (entity 2, type 8) whose
// amounts make every computed line of the national statement different from zero, up to June.
//
// Revenue: IPTU forecast 1000 + 200 with a forecast deduction of -100, collected 300 less a
// deduction of 30 (and 50 after June); financial investments 40, other financial revenue 5, sale
// of permanent investments 60. Expense on personnel: appropriation 500 + 100, committed 400,
// liquidated 300, paid 250; earlier years' processed commitments paid 70, non-processed
// liquidated 40 and paid 30. Ledger: interest 15 and 40, debt 1000 and 1100, cash 300 and 500,
// processed unpaid commitments 400 and 250 (an entry of kind 33 of 20 in June), financial assets
// 50 and 80, recognised liabilities 12, exchange variation 3, pension revenue of earlier years 9,
// surplus used 25, pension reserve 11. Targets of 2020: 1234.56 and -789.
void exercicio2020(TestDatabase& base, const QString& uf = QStringLiteral("SP"))
{
    TableSeed seed(base);
    seed.client({{"EST", uf}})
        .entity(1, "Prefeitura", {{"TIPO", 1}})
        .entity(2, "Instituto de Previdência", {{"TIPO", 8}});

    const auto ficha = [&](int f, const char* codre, double previsao) {
        seed.revenueSheet(f, QString::fromLatin1(codre), {{"TOTOR", previsao}});
    };
    const auto recebe = [&](int f, const QDate& d, double valor, const QVariant& deduz = QVariant()) {
        seed.collection(f, d, valor, {{"FICHADEDUZ", deduz}});
    };
    ficha(1, "1118.01.1.1.01.00", 1000);
    ficha(2, "9118.01.1.1.01.00", 0);
    ficha(3, "1321.00.1.1.00.00", 0);
    ficha(4, "1640.03.1.1.00.00", 0);
    ficha(5, "2218.01.2.1.00.00", 0);
    base.exec("INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2020-03-05', 200)");
    base.exec("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR) VALUES ('9118.01.1.1.01.00', 1, -100)");
    recebe(1, QDate(2020, 2, 10), 300);
    recebe(1, QDate(2020, 7, 10), 50);
    recebe(2, QDate(2020, 2, 11), -30, 1);
    recebe(3, QDate(2020, 3, 1), 40);
    recebe(4, QDate(2020, 3, 1), 5);
    recebe(5, QDate(2020, 4, 1), 60);

    const auto dotacao = [&](int f, const char* catec, double valor, const char* extra, const char* balco,
                             const char* rproc) {
        seed.expenseSheet(f, {{"CATEC", QString::fromLatin1(catec)},
                              {"CATEC_STN", QString::fromLatin1(catec)},
                              {"FUNCAO", "04"},
                              {"SUBFUNCAO", "122"},
                              {"DOTAC", valor},
                              {"EXTRA", QString::fromLatin1(extra)},
                              {"BALCO", QString::fromLatin1(balco)},
                              {"RPROC", QString::fromLatin1(rproc)}});
    };
    const auto empenho = [&](int pk, int f, const char* catecAnt, double valor, double liquidado, double pago) {
        base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN, CATEC_ANT) SELECT ?, FICHA, "
                  "'2020-03-01', ?, CATEC, CATEC_STN, ? FROM DESDIS WHERE FICHA = ?",
                  {pk, valor, catecAnt ? QVariant(QString::fromLatin1(catecAnt)) : QVariant(), f});
        if (liquidado)
            base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, '2020-03-10', ?)",
                      {pk, liquidado});
        if (pago)
            base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (?, 1, '2020-04-01', ?)",
                      {pk, pago});
    };
    dotacao(10, "3.1.90.11.00", 500, "N", "", "N");
    dotacao(20, "3.1.90.11.00", 0, "S", "321110000", "S");
    dotacao(21, "3.3.90.39.00", 0, "S", "321120000", "N");
    base.exec("INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (10, '2020-02-01', 100)");
    empenho(1, 10, nullptr, 400, 300, 250);
    empenho(2, 20, "3.1.90.11.00", 80, 0, 70);
    empenho(3, 21, "3.3.90.39.00", 50, 40, 30);
    seed.expenseSheet(30, {{"EMPRESA", 2},
                           {"CATEC", "9.9.99.99.00"},
                           {"CATEC_STN", "9.9.99.99.00"},
                           {"FUNCAO", "99"},
                           {"SUBFUNCAO", "997"}});

    for (const auto& [item, conta] :
         {std::pair{190, "445110100"}, {191, "344110100"}, {200, "222110100"}, {203, "111110100"}, {205, "114110900"}})
        base.exec("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RREO05', '2020', ?, 'S', ?)",
                  {item, QString::fromLatin1(conta)});
    for (const char* conta : {"445110100", "344110100", "222110100", "111110100", "114110900", "632110000", "893130000",
                              "343110200", "521110000", "522130100", "522110000"})
        base.exec("INSERT INTO CONPLA_JUV (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES (?, 'Conta', ?)",
                  {QString::fromLatin1(conta), conta[0] == '1' ? QVariant("F") : QVariant()});
    const auto lanca = [&](const char* conta, int ie, const QDate& d, double debito, double credito,
                           const QVariantMap& outros = {}) {
        base.exec("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, CDCATEC, CODRE, FICHA_DES) "
                  "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {QString::fromLatin1(conta), d, d.month(), ie, debito, credito, outros.value("CDCATEC"),
                   outros.value("CODRE"), outros.value("FICHA_DES")});
    };
    const QDate abertura(2020, 1, 1);
    const QDate maio(2020, 5, 10);
    const QVariantMap pessoal{{"CDCATEC", "3.1.90.11.00"}};
    lanca("445110100", 10, maio, 0, 15);
    lanca("344110100", 10, maio, 40, 0);
    lanca("222110100", 1, abertura, 0, 1000);
    lanca("222110100", 10, maio, 0, 100);
    lanca("111110100", 1, abertura, 300, 0);
    lanca("111110100", 10, maio, 200, 0);
    lanca("632110000", 2, abertura, 0, 400, pessoal);
    lanca("632110000", 10, maio, 150, 0, pessoal);
    lanca("632110000", 33, QDate(2020, 6, 30), 0, 20, pessoal);
    lanca("114110900", 1, abertura, 50, 0);
    lanca("114110900", 10, maio, 30, 0);
    lanca("893130000", 10, maio, 0, 12);
    lanca("343110200", 10, maio, 2, 5);
    lanca("521110000", 1, abertura, 9, 0, {{"CODRE", "9999000000"}});
    lanca("522130100", 10, maio, 25, 0);
    lanca("522110000", 1, abertura, 11, 0, {{"FICHA_DES", 30}});

    base.exec("INSERT INTO LDO_META (ANO, COD, VCRRA) VALUES ('2020', 5, 1234.56)");
    base.exec("INSERT INTO LDO_META (ANO, COD, VCRRA) VALUES ('2020', 6, -789)");
    base.exec("INSERT INTO LDO_META (ANO, COD, VCRRA) VALUES ('2019', 5, 999)");
}

// The stored value of a line's column; an invalid QVariant for NULL or no such line.
QVariant gravado(TestDatabase& base, int codigo, const char* coluna, const QString& bimestre = "3",
                 const QString& layout = "S")
{
    return base.scalar(
        QStringLiteral("SELECT %1 FROM ANEXO_RREO_06 WHERE CODIGO = ? AND BIMESTRE = ? AND LAYOUT_STN = ?")
            .arg(QLatin1String(coluna)),
        {codigo, bimestre, layout});
}

double valor(TestDatabase& base, int codigo, const char* coluna, const QString& bimestre = "3")
{
    return gravado(base, codigo, coluna, bimestre).toDouble();
}

// A value the module kept in its line set (naoSalva); -1 when there is no such line.
double calculado(RreoAnexo6& dm, int codigo, const char* coluna)
{
    ClientDataSet& cds = dm.linhas();
    cds.setFiltered(false);
    return cds.locate("CODIGO", codigo) ? cds.field(QLatin1String(coluna)).asFloat() : -1.0;
}

std::unique_ptr<RreoAnexo6> modulo(TestDatabase& base, int bimestre = 3, const QString& layout = "S",
                                   const OpcoesAnexo& opcoes = {}, const RreoAnexo6::Valores& valores = {},
                                   ExecucaoAnexos* execucao = nullptr)
{
    const int ano = base.scalar("SELECT MEXER FROM CADCLI").toInt();
    const QDate inicio(ano, 2 * bimestre - 1, 1);
    PedidoAnexo pedido =
        annexRequest(base.connection(), inicio, inicio.addMonths(2).addDays(-1), bimestre, opcoes, layout);
    pedido.execucao = execucao;
    return std::make_unique<RreoAnexo6>(pedido, valores);
}

// The tables of the movements the annex sums.
const QStringList kTabelasDeMovimentos = {"DESALD", "DESPES", "RATEIO_PAGAMENTO", "RECALP", "RECEIT", "VIEWLIQ"};

// The run of `dm` (not stored) inside a run of the court files (whose run of annexes `dm`'s request
// names), which reads the movements of its lines once, in the run's readings: `lidas` the statements
// it ran all the same, a line's or a term's own sum (what a line no reading covers runs) and a reading
// of a movement table made again; `tabelas` the movement tables its statements read. The ledger's
// balances run their rules' statements by design, over the court ledger alone.
bool calculaNaExecucao(RreoAnexo6& dm, QStringList& lidas, QStringList& tabelas)
{
    static const QRegularExpression kMovimentos(
        QStringLiteral("\\b(RECEIT|RECALP|DESPES|VIEWLIQ|RATEIO_PAGAMENTO|DESALD)\\b"));
    fbLigaPerfil(true);
    const bool ok = dm.executa(false, true).ok();
    const QVector<FbPerfilConsulta> perfil = fbPerfil();
    fbLigaPerfil(false);
    for (const FbPerfilConsulta& p : perfil) {
        // A rule's statement, or a term's: one row of sums over the movements.
        const bool propria = (p.sql.startsWith(QLatin1String("SELECT SUM(")) ||
                              p.sql.startsWith(QLatin1String("SELECT CAST(COALESCE(G"))) &&
                             !(p.sql.contains(QLatin1String("CONDIA_JUV")) && !kMovimentos.match(p.sql).hasMatch());
        // The commitments looked up by their keys go in batches of one text.
        const bool deNovo = p.vezes > 1 && !p.sql.contains(QLatin1String("PKEMP IN ("));
        QRegularExpressionMatchIterator m = kMovimentos.globalMatch(p.sql);
        const bool leMovimentos = m.hasNext();
        while (m.hasNext()) {
            const QString tabela = m.next().captured(1);
            if (!tabelas.contains(tabela))
                tabelas << tabela;
        }
        if (propria || (leMovimentos && deNovo))
            lidas << p.sql;
    }
    tabelas.sort();
    return ok;
}

int linhasGravadas(TestDatabase& base, const QString& bimestre = "3")
{
    return base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_06 WHERE BIMESTRE = ?", {bimestre}).toInt();
}

} // namespace

class TestRreoAnexo6 : public QObject
{
    Q_OBJECT

private slots:
    void nacional();
    void ajustesDe2019();
    void divisorNaoDivideAsMetas();
    void segundaEntidadeNaoMultiplica();
    void linha66NoSextoBimestre();
    void institutoForaDasDuasColunas();
    void metas_data();
    void metas();
    void movimentosAgrupadosIguais_data();
    void movimentosAgrupadosIguais();
    void leituraIgualAsConsultasNaDemo_data();
    void leituraIgualAsConsultasNaDemo();
    void falhaMantemOResultadoAnterior();
    void recusas_data();
    void recusas();
    void todasAsConsultasPreparam();
    void todosOsLayoutsCalculam();
    void demonstracao();
    void relatorio_data();
    void relatorio();
    void garanteAnexo();

private:
    // The demo municipality's 2020, seeded.
    SharedDatabase m_demo{[](TestDatabase& base) {
        base.seedDemo(2020, {3, 0.05});
        return true;
    }};
    // The demo's exercises, each seeded once for the comparisons of the reading with the statements.
    std::map<int, std::unique_ptr<TestDatabase>> m_exercicios;
};

// June 2020 on the fixture: every line the module computes, from the revenue, expense and ledger
// lines the statements fill.
void TestRreoAnexo6::nacional()
{
    TestDatabase base;
    exercicio2020(base);
    RecordingDialogSeam seam;
    RreoAnexo6::Valores valores;
    valores.pagamento = 7;
    valores.ajustesRelativos = 2;
    valores.outrosAjustes = 1;
    auto dm = modulo(base, 3, "S", {}, valores);
    QVERIFY(dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(linhasGravadas(base), 82);
    QCOMPARE(dm->linhaSuperavit(), 81);

    // Revenue: the deduction's forecast and collection go into the line of the revenue it reduces.
    QCOMPARE(valor(base, 3, "DOT_ATUAL"), 1100.0);
    QCOMPARE(valor(base, 3, "PERIODO"), 270.0);
    QCOMPARE(valor(base, 1, "PERIODO"), 315.0);
    QCOMPARE(valor(base, 24, "PERIODO"), 270.0); // 1 - 10 - 22
    QCOMPARE(valor(base, 39, "PERIODO"), 270.0);
    // Expense, with the earlier years' commitments by the category they had.
    QCOMPARE(valor(base, 41, "DOT_ATUAL"), 600.0);
    QCOMPARE(valor(base, 41, "DEMP_ACUMULADA"), 400.0);
    QCOMPARE(valor(base, 41, "DLIQ_ACUMULADA"), 300.0);
    QCOMPARE(valor(base, 41, "DPAG_ACUMULADA"), 250.0);
    QCOMPARE(valor(base, 41, "RP_PROCESSADO_PAGO"), 70.0);
    QCOMPARE(valor(base, 43, "RP_NAO_PROCESSADO_LIQUIDADO"), 40.0);
    QCOMPARE(valor(base, 55, "RP_NAO_PROCESSADO_PAGOS"), 30.0);

    // The primary result: 270 - (250 + 70 + 30), its other expense columns null.
    QCOMPARE(valor(base, 56, "RP_NAO_PROCESSADO_PAGOS"), -80.0);
    for (const char* c : {"DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_PROCESSADO_PAGO",
                          "RP_NAO_PROCESSADO_LIQUIDADO"})
        QVERIFY2(gravado(base, 56, c).isNull(), c);
    QCOMPARE(valor(base, 57, "VALOR"), 1234.56);
    QCOMPARE(valor(base, 58, "SALDO_BIM"), 15.0);
    QCOMPARE(valor(base, 59, "SALDO_BIM"), 40.0);
    QCOMPARE(valor(base, 60, "SALDO_BIM"), -105.0); // 15 - 40 - 80
    QCOMPARE(valor(base, 61, "VALOR"), -789.0);

    // The debt: the cash below the unpaid commitments on 31 December keeps 0 there.
    QCOMPARE(valor(base, 62, "SALDO_ANT"), 1000.0);
    QCOMPARE(valor(base, 62, "SALDO_BIM"), 1100.0);
    QCOMPARE(valor(base, 66, "SALDO_ANT"), 400.0);
    QCOMPARE(valor(base, 66, "SALDO_BIM"), 250.0); // the closing entry of June is left out before bimester 6
    QCOMPARE(valor(base, 64, "SALDO_ANT"), 0.0);
    QCOMPARE(valor(base, 64, "SALDO_BIM"), 250.0);
    QCOMPARE(valor(base, 67, "SALDO_ANT"), 50.0);
    QCOMPARE(valor(base, 63, "SALDO_ANT"), 50.0);
    QCOMPARE(valor(base, 63, "SALDO_BIM"), 330.0);
    QCOMPARE(valor(base, 68, "SALDO_ANT"), 950.0);
    QCOMPARE(valor(base, 68, "SALDO_BIM"), 770.0);
    QVERIFY(gravado(base, 69, "SALDO_ANT").isNull());
    QCOMPARE(valor(base, 69, "SALDO_BIM"), 180.0);

    // The adjustments of 2020, in their order.
    QCOMPARE(valor(base, 71, "SALDO_BIM"), 60.0);
    QCOMPARE(valor(base, 70, "SALDO_BIM"), 150.0);
    QCOMPARE(valor(base, 72, "SALDO_BIM"), 12.0);
    QCOMPARE(valor(base, 73, "SALDO_BIM"), 3.0);
    QCOMPARE(valor(base, 74, "SALDO_BIM"), 7.0);
    QCOMPARE(valor(base, 75, "SALDO_BIM"), 2.0);
    QCOMPARE(valor(base, 76, "SALDO_BIM"), 1.0);
    QCOMPARE(valor(base, 77, "SALDO_BIM"), -19.0); // 180 - 150 - 60 + 12 + 3 - 7 + 2 + 1
    QCOMPARE(valor(base, 78, "SALDO_BIM"), 6.0);   // -19 - (15 - 40)

    // Additional information: the surplus line takes the balance up to the bimester.
    QCOMPARE(valor(base, 80, "SALDO_ANT"), 9.0);
    QCOMPARE(valor(base, 81, "SALDO_ANT"), 25.0);
    QCOMPARE(valor(base, 82, "SALDO_ANT"), 11.0);
    QCOMPARE(valor(base, 79, "SALDO_ANT"), 34.0);
}

// 2019 numbers its adjustments one line fewer: "OUTROS AJUSTES" is 75 and the surplus line 80.
void TestRreoAnexo6::ajustesDe2019()
{
    TestDatabase base;
    exercicio2020(base);
    base.exec("UPDATE CADCLI SET MEXER = '2019'");
    base.exec("UPDATE STN_SQL SET EXERCICIO = '2019'");
    base.exec("UPDATE CONDIA_JUV SET DATAE = DATEADD(-1 YEAR TO DATAE)");
    RecordingDialogSeam seam;
    RreoAnexo6::Valores valores;
    valores.pagamento = 7;
    valores.outrosAjustes = 1;
    valores.ajustesRelativos = 500; // no line of its own in 2019
    auto dm = modulo(base, 3, "S", {}, valores);
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(dm->linhaSuperavit(), 80);
    QCOMPARE(dm->linhas().recordCount(), 81);
    // 2019 counts the closing entry of the unpaid commitments in every bimester.
    QCOMPARE(calculado(*dm, 66, "SALDO_BIM"), 270.0);
    QCOMPARE(calculado(*dm, 69, "SALDO_BIM"), 160.0);
    QCOMPARE(calculado(*dm, 70, "SALDO_BIM"), 130.0);
    QCOMPARE(calculado(*dm, 74, "SALDO_BIM"), 7.0);
    QCOMPARE(calculado(*dm, 75, "SALDO_BIM"), 1.0);
    QCOMPARE(calculado(*dm, 76, "SALDO_BIM"), 160.0 - 130 - calculado(*dm, 71, "SALDO_BIM") + 12 + 3 - 7 - 1);
    QCOMPARE(calculado(*dm, 77, "SALDO_BIM"), calculado(*dm, 76, "SALDO_BIM") + 25);
    QCOMPARE(calculado(*dm, 80, "SALDO_ANT"), 25.0);
    QCOMPARE(calculado(*dm, 78, "SALDO_ANT"), calculado(*dm, 79, "SALDO_ANT") + 25);
    QCOMPARE(calculado(*dm, 57, "VALOR"), 999.0);
}

// Thousands: every amount read is divided and rounded, the computed lines come from divided
// amounts, the targets stay whole.
void TestRreoAnexo6::divisorNaoDivideAsMetas()
{
    TestDatabase base;
    exercicio2020(base);
    base.exec("UPDATE RECEIT SET VAREC = 1234567.891 WHERE FICHA = 3");
    RecordingDialogSeam seam;
    auto dm = modulo(base, 3, "S", OpcoesAnexo{true, 1000, false, false});
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(calculado(*dm, 10, "PERIODO"), 1234.57);
    QCOMPARE(calculado(*dm, 3, "DOT_ATUAL"), 1.1);
    QCOMPARE(calculado(*dm, 56, "RP_NAO_PROCESSADO_PAGOS"), -0.08);
    QCOMPARE(calculado(*dm, 62, "SALDO_BIM"), 1.1);
    QCOMPARE(calculado(*dm, 57, "VALOR"), 1234.56);
    QCOMPARE(calculado(*dm, 61, "VALOR"), -789.0);
}

// A database of several entities has a CADCLI row for each: no amount counts twice.
void TestRreoAnexo6::segundaEntidadeNaoMultiplica()
{
    TestDatabase base;
    exercicio2020(base);
    RecordingDialogSeam seam;
    auto uma = modulo(base);
    QVERIFY(uma->executa(false, true).ok());
    TableSeed(base).client({{"CGC", "00.000.000/0002-00"}, {"CLNT1", "Fundo"}, {"EMPRESA", 2}});
    auto duas = modulo(base);
    QVERIFY(duas->executa(false, true).ok());
    for (const auto& [codigo, coluna] : {std::pair{3, "PERIODO"},
                                         {41, "DOT_ATUAL"},
                                         {41, "RP_PROCESSADO_PAGO"},
                                         {62, "SALDO_BIM"},
                                         {66, "SALDO_ANT"},
                                         {81, "SALDO_ANT"}})
        QCOMPARE(calculado(*duas, codigo, coluna), calculado(*uma, codigo, coluna));
    QCOMPARE(calculado(*duas, 43, "RP_NAO_PROCESSADO_PAGOS"), 30.0);
}

// From 2020 the unpaid commitments count the closing entries (kinds 33 and 34) in the sixth
// bimester only.
void TestRreoAnexo6::linha66NoSextoBimestre()
{
    TestDatabase base;
    exercicio2020(base);
    RecordingDialogSeam seam;
    auto quinto = modulo(base, 5);
    QVERIFY(quinto->executa(false, true).ok());
    QCOMPARE(calculado(*quinto, 66, "SALDO_BIM"), 250.0);
    auto sexto = modulo(base, 6);
    QVERIFY(sexto->executa(false, true).ok());
    QCOMPARE(calculado(*sexto, 66, "SALDO_BIM"), 270.0);
    QCOMPARE(calculado(*sexto, 66, "SALDO_ANT"), 400.0);
}

// The pension institute (an entity of type 8) stays out of the debt, its deductions and the
// financial assets in both columns, 31 December and the bimester: the nominal result below the line
// compares the same entities.
void TestRreoAnexo6::institutoForaDasDuasColunas()
{
    TestDatabase base;
    exercicio2020(base);
    const auto lanca = [&](const char* conta, int ie, const QDate& d, double debito, double credito) {
        base.exec("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, CDCATEC) VALUES (2, ?, ?, ?, ?, "
                  "?, ?, '3.1.90.11.00')",
                  {QString::fromLatin1(conta), d, d.month(), ie, debito, credito});
    };
    const QDate abertura(2020, 1, 1);
    lanca("222110100", 1, abertura, 0, 5000);
    lanca("111110100", 1, abertura, 3000, 0);
    lanca("632110000", 2, abertura, 0, 700);
    lanca("114110900", 1, abertura, 60000, 0);
    lanca("114110900", 10, QDate(2020, 5, 10), 40, 0);
    RecordingDialogSeam seam;
    auto dm = modulo(base, 3);
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    const QList<std::tuple<int, double, double>> esperado{
        {62, 1000, 1100}, {65, 300, 500}, {66, 400, 250}, {67, 50, 80}, {68, 950, 770}};
    for (const auto& [linha, anterior, bimestre] : esperado) {
        QCOMPARE(calculado(*dm, linha, "SALDO_ANT"), anterior);
        QCOMPARE(calculado(*dm, linha, "SALDO_BIM"), bimestre);
    }
    QCOMPARE(calculado(*dm, 69, "SALDO_BIM"), 180.0);
}

void TestRreoAnexo6::metas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("linhaPrimaria");
    QTest::addColumn<int>("linhaNominal");
    QTest::addColumn<double>("primaria");
    QTest::addColumn<double>("nominal");
    // LDO_META holds year * 100 + code for every year and code; AM and PI pass 11 and 22.
    QTest::newRow("2019") << 2019 << "MG"
                          << "S" << 57 << 61 << 201905.0 << 201906.0;
    QTest::newRow("2020") << 2020 << "MG"
                          << "S" << 57 << 61 << 202005.0 << 202006.0;
    QTest::newRow("2021 SP") << 2021 << "SP"
                             << "S" << 57 << 61 << 202105.0 << 202106.0;
    QTest::newRow("2021 other states") << 2021 << "MG"
                                       << "S" << 57 << 61 << 202116.0 << 202119.0;
    QTest::newRow("2022") << 2022 << "SP"
                          << "S" << 57 << 61 << 202216.0 << 202219.0;
    QTest::newRow("AM passes its own") << 2021 << "AM"
                                       << "S" << 57 << 61 << 11.0 << 22.0;
    QTest::newRow("PI passes its own") << 2020 << "PI"
                                       << "S" << 57 << 61 << 11.0 << 22.0;
    QTest::newRow("RO court") << 2021 << "RO"
                              << "N" << 57 << 61 << 202116.0 << 202119.0;
    QTest::newRow("SP court 2019") << 2019 << "SP"
                                   << "N" << 39 << 50 << 201905.0 << 201906.0;
    QTest::newRow("SP court 2022") << 2022 << "SP"
                                   << "N" << 42 << 53 << 202216.0 << 202219.0;
}

// The targets of the budget-guidelines law: the code by year and state, read for the exercise.
void TestRreoAnexo6::metas()
{
    QFETCH(int, ano);
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    QFETCH(int, linhaPrimaria);
    QFETCH(int, linhaNominal);
    QFETCH(double, primaria);
    QFETCH(double, nominal);

    TestDatabase base;
    TableSeed(base).client(
        {{"CGC", "1"}, {"CLNT1", "Teste"}, {"MEXER", QString::number(ano)}, {"EST", uf}, {"EMPRESA", TableSeed::omit}});
    for (int a = 2019; a <= 2022; ++a)
        for (int cod : {5, 6, 16, 19})
            base.exec("INSERT INTO LDO_META (ANO, COD, VCRRA) VALUES (?, ?, ?)",
                      {QString::number(a), cod, a * 100 + cod});
    RecordingDialogSeam seam;
    RreoAnexo6::Valores passados;
    passados.metaPrimaria = 11;
    passados.metaNominal = 22;
    auto dm = modulo(base, 2, layout, {}, passados);
    QVERIFY(dm->executa(false, true).ok());
    QCOMPARE(calculado(*dm, linhaPrimaria, "VALOR"), primaria);
    QCOMPARE(calculado(*dm, linhaNominal, "VALOR"), nominal);
    QCOMPARE(dm->valores().metaPrimaria, primaria);
}

void TestRreoAnexo6::movimentosAgrupadosIguais_data()
{
    QTest::addColumn<QDate>("recebimento");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::newRow("collections of the exercise") << QDate(2020, 12, 20) << "SP"
                                                 << "S";
    // Every collection up to the end date counts, of whatever year it is dated.
    QTest::newRow("collection of the year before") << QDate(2019, 11, 20) << "SP"
                                                   << "S";
    QTest::newRow("collection of the year after") << QDate(2021, 2, 20) << "SP"
                                                  << "S";
    QTest::newRow("RO court") << QDate(2019, 11, 20) << "RO"
                              << "N";
}

// The run that reads its movements once gives every line what the statements over the movements
// give, with movements after the bimester and of the year before about, and the cases a condition
// read in memory could get wrong: classifications left null (the sheet's CATEC then), the reserve's
// function and subfunction, a sheet outside the budget, a code that only starts like a line's, a
// deducted sheet reached by two deductions and a deduction code written with trailing blanks.
// Inside a run of the court files, whose grouped collections and expense movements it then sums
// instead, it gives the same again: annulments, a classification written with a trailing blank,
// collections of other years and movements after the bimester included.
void TestRreoAnexo6::movimentosAgrupadosIguais()
{
    QFETCH(QDate, recebimento);
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    TestDatabase base;
    exercicio2020(base, uf);
    base.exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, ?, 23)", {recebimento});
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 2, '2020-07-01', 11)");
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 2, '2020-08-01', 13)");
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 2, '2019-12-20', 17)");
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 2, '2020-11-10', 19)");
    base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN) VALUES (4, 10, '2020-09-01', 29, "
              "'3.1.90.11.00', '3.1.90.11.00')");

    // Expense: a sheet of its CATEC only, a commitment without its classification, the reserve, a
    // sheet outside the budget, and an investment of a modality of the lists.
    TableSeed seed(base);
    seed.expenseSheet(40, {{"CATEC", "3.3.90.30.00"}, {"FUNCAO", "10"}, {"SUBFUNCAO", "301"}, {"DOTAC", "77.77"}});
    for (const auto& [ficha, catec, funcao, subfuncao, dotac, extra] :
         {std::tuple{41, "9.9.99.99.00", "99", "999", "31.01", "N"},
          {42, "3.1.90.11.00", "04", "122", "64.64", "S"},
          {43, "4.5.90.92.63", "04", "122", "12.12", "N"}})
        seed.expenseSheet(ficha, {{"CATEC", catec},
                                  {"CATEC_STN", catec},
                                  {"FUNCAO", funcao},
                                  {"SUBFUNCAO", subfuncao},
                                  {"DOTAC", dotac},
                                  {"EXTRA", extra}});
    base.exec("INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (40, '2020-05-01', 2.22)");
    for (const auto& [pk, ficha, catec, valor] : {std::tuple{5, 40, QVariant(), 33.33},
                                                  {6, 41, QVariant("9.9.99.99.00"), 21.21},
                                                  {7, 42, QVariant("3.1.90.11.00"), 44.44},
                                                  {8, 43, QVariant("4.5.90.92.63"), 5.55}}) {
        base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN, CATEC_ANT) VALUES (?, ?, "
                  "'2020-02-01', ?, '3.3.90.30.00', ?, ?)",
                  {pk, ficha, valor, catec, catec});
        base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, '2020-02-02', ?)", {pk, valor - 1});
        base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (?, 1, '2020-02-03', ?)",
                  {pk, valor - 2});
    }
    // Revenue: a code that starts like IPTU's but is another, a sheet outside the budget, and a
    // second deduction of the IPTU sheet under a code written with trailing blanks.
    seed.revenueSheet(6, "1118.011.1.01.00", {{"TOTOR", 5}});
    seed.revenueSheet(7, "1118.01.1.1.02.00", {{"TOTOR", 6}, {"EXTRA", "S"}});
    base.exec("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR) VALUES ('9118.01.1.1.01.00  ', 1, -7.5)");
    for (int ficha : {6, 7})
        base.exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (?, '2020-03-03', 8.88)", {ficha});
    base.exec("INSERT INTO RECALP (FICHA, FICHA_DEDUZ, DTLAN, VALOR) VALUES (2, 1, '2020-03-05', -3.33)");
    // Annulments of a commitment, a liquidation and a payment, a commitment whose classification
    // differs from another's by a trailing blank only, one without movements, and a deduction
    // collected in the month after the bimester.
    base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA, CATEC, CATEC_STN) VALUES (9, 10, '2020-06-30', "
              "-4.44, 1, '3.1.90.11.00', '3.1.90.11.00 ')");
    base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (9, 1, '2020-06-30', -1.11)");
    base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (9, 3, '2020-05-31', -0.07)");
    base.exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, CATEC, CATEC_STN, CATEC_ANT) VALUES (10, 21, "
              "'2020-01-02', 0, '3.3.90.39.00', '3.3.90.39.00', '3.3.90.39.00')");
    base.exec("INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (2, 1, '2020-07-01', -0.01)");

    RecordingDialogSeam seam;
    auto agrupado = modulo(base, 3, layout);
    QVERIFY(agrupado->executa(false, true).ok());
    auto porLinha = modulo(base, 3, layout);
    porLinha->usaMovimentosAgrupados(false);
    QVERIFY(porLinha->executa(false, true).ok());
    QStringList lidas, tabelas;
    ExecucaoAnexos execucao;
    execucao.guardaColetas();
    const auto naExecucao = modulo(base, 3, layout, {}, {}, &execucao);
    QVERIFY(calculaNaExecucao(*naExecucao, lidas, tabelas));
    QCOMPARE(lidas, QStringList());
    QCOMPARE(tabelas, kTabelasDeMovimentos);
    QCOMPARE(seam.messageTexts(), QStringList());
    const QMap<QString, QVector<double>> valores = lineValues(porLinha->linhas(), RreoAnexo6::colunasValores());
    QCOMPARE(lineValues(agrupado->linhas(), RreoAnexo6::colunasValores()), valores);
    QCOMPARE(lineValues(naExecucao->linhas(), RreoAnexo6::colunasValores()), valores);
    QCOMPARE(calculado(*agrupado, 3, "PERIODO"), recebimento.year() == 2019 ? 293.0 : 270.0);
    QCOMPARE(calculado(*agrupado, 3, "DOT_ATUAL"), 1000 + 200 - 100 - 7.5 - 3.33);
    QCOMPARE(calculado(*agrupado, 41, "DEMP_ACUMULADA"), 400 - 4.44);
    QCOMPARE(calculado(*agrupado, 41, "DPAG_ACUMULADA"), 250 - 0.07);
    QCOMPARE(calculado(*agrupado, 41, "RP_PROCESSADO_PAGO"), 87.0);
    QCOMPARE(calculado(*agrupado, 43, "RP_NAO_PROCESSADO_LIQUIDADO"), 40.0);
    QCOMPARE(calculado(*agrupado, 43, "DOT_ATUAL"), 77.77 + 2.22);
    QCOMPARE(calculado(*agrupado, 54, "DEMP_ACUMULADA"), 21.21);
}

void TestRreoAnexo6::leituraIgualAsConsultasNaDemo_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("bimestre");
    for (int ano = 2019; ano <= 2022; ++ano)
        for (int b : {1, 3, 6})
            QTest::addRow("%d %d", ano, b) << ano << "SP"
                                           << "S" << b;
    QTest::newRow("RO 2019 6") << 2019 << "RO"
                               << "N" << 6;
    QTest::newRow("RO 2021 3") << 2021 << "RO"
                               << "N" << 3;
}

// On the demo's exercises, the lines read from the movements once equal their statements' to the
// cent, in every year's lists and bimester.
void TestRreoAnexo6::leituraIgualAsConsultasNaDemo()
{
    QFETCH(int, ano);
    QFETCH(QString, uf);
    QFETCH(QString, layout);
    QFETCH(int, bimestre);
    std::unique_ptr<TestDatabase>& base = m_exercicios[ano];
    if (!base) {
        base = std::make_unique<TestDatabase>();
        base->seedDemo(ano, {1, 0.2});
    }
    base->exec("UPDATE CADCLI SET EST = ?", {uf});
    RecordingDialogSeam seam;
    auto agrupado = modulo(*base, bimestre, layout);
    QVERIFY(agrupado->executa(false, true).ok());
    auto porLinha = modulo(*base, bimestre, layout);
    porLinha->usaMovimentosAgrupados(false);
    QVERIFY(porLinha->executa(false, true).ok());
    QStringList lidas, tabelas;
    ExecucaoAnexos execucao;
    execucao.guardaColetas();
    auto naExecucao = modulo(*base, bimestre, layout, {}, {}, &execucao);
    QVERIFY(calculaNaExecucao(*naExecucao, lidas, tabelas));
    QCOMPARE(lidas, QStringList());
    QCOMPARE(tabelas, kTabelasDeMovimentos);
    QCOMPARE(seam.messageTexts(), QStringList());
    const QMap<QString, QVector<double>> valores = lineValues(agrupado->linhas(), RreoAnexo6::colunasValores());
    QCOMPARE(valores, lineValues(porLinha->linhas(), RreoAnexo6::colunasValores()));
    QCOMPARE(lineValues(naExecucao->linhas(), RreoAnexo6::colunasValores()), valores);
    QVERIFY(calculado(*agrupado, 1, "PERIODO") > 0);
    QVERIFY(calculado(*agrupado, 55, "DPAG_ACUMULADA") > 0);
}

// A run that fails while storing leaves the previous result in place and says so.
void TestRreoAnexo6::falhaMantemOResultadoAnterior()
{
    TestDatabase base;
    exercicio2020(base);
    RecordingDialogSeam seam;
    QVERIFY(modulo(base)->executa(false, false).ok());
    base.exec("UPDATE RECEIT SET VAREC = VAREC * 2");
    base.exec("CREATE EXCEPTION E_ANEXO6 'recusado'");
    base.exec("CREATE TRIGGER T_RECUSA FOR ANEXO_RREO_06 BEFORE INSERT AS BEGIN IF (NEW.CODIGO = 40) THEN EXCEPTION "
              "E_ANEXO6; END");
    QVERIFY(!modulo(base)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts().size(), 1);
    QCOMPARE(linhasGravadas(base), 82);
    QCOMPARE(valor(base, 3, "PERIODO"), 270.0);
}

void TestRreoAnexo6::recusas_data()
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
                          << "O ANEXO VI - RREO não está disponível para o exercício de 2023 no layout nacional (STN).";
    QTest::newRow("GO's court") << "2020"
                                << "GO"
                                << "N" << QDate(2020, 6, 30) << 3
                                << "O ANEXO VI - RREO não está disponível para o exercício de 2020 no layout do "
                                   "Tribunal de Contas - GO.";
    QTest::newRow("no last day") << "2020"
                                 << "SP"
                                 << "S" << QDate() << 3 << "Data final do período inválida para o ANEXO VI: \"\".";
    QTest::newRow("bimester 7") << "2020"
                                << "SP"
                                << "S" << QDate(2020, 6, 30) << 7 << "Bimestre inválido para o ANEXO VI: \"7\".";
}

// A year, layout or period the annex cannot compute is refused before anything changes: the
// stored rows of the bimester stay.
void TestRreoAnexo6::recusas()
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
    base.exec("INSERT INTO ANEXO_RREO_06 (BIMESTRE, CODIGO, LAYOUT_STN, SALDO_BIM) VALUES (?, 1, ?, 5)",
              {QString::number(bimestre), layout});
    RecordingDialogSeam seam;
    RreoAnexo6 dm(annexRequest(base.connection(), QDate(ano.toInt(), 5, 1), dataFim, bimestre, {}, layout));
    QVERIFY(!dm.executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{texto});
    QCOMPARE(linhasGravadas(base, QString::number(bimestre)), 1);
}

// Every line read from the database has its rule, and every rule's statement of every year, layout,
// state and bimester prepares against the schema. The rules bind their codes and dates: lines of one
// shape share a text, prepared once.
void TestRreoAnexo6::todasAsConsultasPreparam()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    int regras = 0;
    int preparadas = 0;
    QSet<QString> vistas; // a text shared by several lines, years or layouts is prepared once
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const char* par : {"S SP", "S RS", "N RO", "N SP"}) {
            for (const char* bimestre : {"1", "6"}) {
                ContextoCatalogo c;
                c.ano = ano;
                c.layout = QString(par).section(' ', 0, 0);
                c.uf = QString(par).section(' ', 1, 1);
                const MontaAnexo6 catalogo(c, {"31.12." + QString::number(ano), bimestre, "01.01.2020"});
                for (const LinhaAnexo& l : catalogo.linhas()) {
                    const int tipo = catalogo.tipoDaSecao(l.tipoRelatorio);
                    if (l.filtro != "SQL" || !tipo)
                        continue;
                    const QString caso = QString("%1 %2 line %3").arg(ano).arg(par).arg(l.codigo);
                    QVERIFY2(catalogo.regraDoTipo(l.codigo, tipo), qPrintable(caso));
                    for (int t : {tipo, int(MontaAnexo6::kDividaAnteriorSp)}) {
                        const std::optional<regras::Regra> regra = catalogo.regraDoTipo(l.codigo, t);
                        if (!regra)
                            continue;
                        ++regras;
                        const QString sql = regra->consulta().sql;
                        if (vistas.contains(sql))
                            continue;
                        vistas.insert(sql);
                        try {
                            FbStatement st(tr, sql);
                            ++preparadas;
                        } catch (const FbError& e) {
                            QFAIL(qPrintable(caso + QString(": %1\n%2").arg(e.text(), sql)));
                        }
                    }
                }
            }
        }
    }
    QVERIFY2(regras > 400, qPrintable(QString::number(regras)));
    QVERIFY2(preparadas > 100, qPrintable(QString::number(preparadas)));
}

// Every year, layout and state runs on the demo's data and keeps its sum lists: each total is the
// signed sum of its lines.
void TestRreoAnexo6::todosOsLayoutsCalculam()
{
    const auto copia = m_demo.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    RecordingDialogSeam seam;
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const char* par : {"S SP", "S RS", "N RO", "N SP"}) {
            const QString layout = QString(par).section(' ', 0, 0);
            const QString uf = QString(par).section(' ', 1, 1);
            base.exec("UPDATE CADCLI SET MEXER = ?, EST = ?", {QString::number(ano), uf});
            const QString caso = QString("%1 %2").arg(ano).arg(par);
            auto dm = modulo(base, 6, layout);
            QVERIFY2(dm->executa(false, true).ok(), qPrintable(caso + ": " + seam.messageTexts().join('|')));
            ContextoCatalogo c;
            c.ano = ano;
            c.layout = layout;
            c.uf = uf;
            const MontaAnexo6 catalogo(c, {});
            QCOMPARE(dm->linhas().recordCount(), catalogo.linhas().size());
            for (const SomaAnexo& soma : catalogo.somas()) {
                for (const QString& coluna : soma.colunas) {
                    double esperado = 0;
                    for (const SomaDeLinhas::Termo& t : SomaDeLinhas::termos(soma.lista))
                        esperado += t.sinal * calculado(*dm, t.codigo, qPrintable(coluna));
                    QVERIFY2(qAbs(calculado(*dm, soma.alvo, qPrintable(coluna)) - esperado) < 0.005,
                             qPrintable(caso + " line " + QString::number(soma.alvo) + " " + coluna));
                }
            }
        }
    }
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The demo municipality's sixth bimester of 2020: revenue, expense, balances and targets.
void TestRreoAnexo6::demonstracao()
{
    const auto copia = m_demo.copy();
    QVERIFY(copia);
    TestDatabase& base = *copia;
    RecordingDialogSeam seam;
    QVERIFY(modulo(base, 6)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    for (const auto& [codigo, coluna] : {std::pair{1, "PERIODO"},
                                         {3, "PERIODO"},
                                         {13, "PERIODO"},
                                         {39, "PERIODO"},
                                         {41, "DEMP_ACUMULADA"},
                                         {55, "DPAG_ACUMULADA"},
                                         {57, "VALOR"},
                                         {58, "SALDO_BIM"},
                                         {61, "VALOR"},
                                         {62, "SALDO_BIM"},
                                         {65, "SALDO_BIM"}})
        QVERIFY2(valor(base, codigo, coluna, "6") != 0, qPrintable(QString("%1 %2").arg(codigo).arg(coluna)));
    QVERIFY(valor(base, 56, "RP_NAO_PROCESSADO_PAGOS", "6") != 0);
}

void TestRreoAnexo6::relatorio_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("nomeRelatorio");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    QTest::newRow("national") << "S"
                              << "Relatorio"
                              << QStringList{"RREO - ANEXO 6 (LRF, art 53, inciso III)",
                                             "RECEITAS PRIMÁRIAS",
                                             "Em 31/Dez/2019 (a)",
                                             "Jan a Fev/2020 (b)",
                                             "Jan a Fev/2020",
                                             "IPTU",
                                             "RESULTADO PRIMÁRIO",
                                             "Nota do primeiro bimestre"}
                              << QStringList{"Nota de outro bimestre", "RECEITAS FISCAIS"};
    QTest::newRow("SP court") << "N"
                              << "RelJuvyk" << QStringList{"RREO – Anexo 6 (LDB, Art. 72)",
                                                           "RECEITAS FISCAIS",
                                                           "Nov a Dez/2019",
                                                           "Jan a Fev/2020",
                                                           "Receita Tributária",
                                                           "Nota de outro bimestre"}
                              << QStringList{"RECEITAS PRIMÁRIAS", "Nota do primeiro bimestre"};
}

// Both layouts of the first bimester: heads, period, the heads that name the period, the note of
// the bimester (the court's report takes the first note of the annex), and a PDF/A export.
void TestRreoAnexo6::relatorio()
{
    QFETCH(QString, layout);
    QFETCH(QString, nomeRelatorio);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);

    TestDatabase base;
    exercicio2020(base);
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO VI - RPN', '5', "
              "'Nota de outro bimestre')");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO VI - RPN', '1', "
              "'Nota do primeiro bimestre')");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    // The codes of the expense lines and of the primary result's own section, as they print.
    QMap<QString, QList<int>> codigos;
    visualizador.onShow = [&](Report& r) {
        for (const char* nome : {"despesa", "primario"}) {
            if (const ReportSection* s = r.section(nome))
                for (int i = 0; i < s->rows->rowCount(); ++i)
                    codigos[nome] << s->rows->value(i, "CODIGO").toInt();
        }
    };
    auto dm = modulo(base, 1, layout, OpcoesAnexo{true, 1, true, false});
    QVERIFY(dm->executa(true, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(visualizador.shown, 1);
    QVERIFY(dm->passou());

    Report& rel = layout == "S" ? dm->relatorio() : dm->relJuvyk();
    QCOMPARE(rel.name, nomeRelatorio);
    const QString todos = visualizador.layout.texts().join('\n');
    for (const QString& t : QStringList{"DEMONSTRATIVO DOS RESULTADOS PRIMÁRIO E NOMINAL",
                                        "PERIODO: Janeiro a Fevereiro 2020/BIMESTRE 1", "R$ 1", "Prefeitura de Teste"} +
                                presentes)
        QVERIFY2(todos.contains(t), qPrintable(t));
    for (const QString& t : ausentes)
        QVERIFY2(!todos.contains(t), qPrintable(t));
    // The period's heads, boxed over their columns.
    const auto cabeca = [&rel](const char* secao, const char* nome) {
        return rel.section(QLatin1String(secao))->head(QLatin1String(nome))->text;
    };
    if (layout == "N") {
        QCOMPARE(cabeca("calculo", "ppLabel55"), QStringLiteral("Nov a Dez/2019"));
        QCOMPARE(cabeca("calculo", "ppLabel52"), QStringLiteral("Jan a Fev/2020"));
    } else {
        QCOMPARE(cabeca("calculo", "ppLabel47"), QStringLiteral("Em 31/Dez/2019 (a)"));
        QCOMPARE(cabeca("receita", "ppLabel88"), QStringLiteral("Jan a Fev/2020"));
        // The primary result above the line prints on its own, not in the column of the
        // non-processed commitments paid.
        QCOMPARE(codigos.value("primario"), QList<int>{56});
        QVERIFY(!codigos.value("despesa").contains(56));
        QVERIFY(codigos.value("despesa").contains(55));
        const ReportSection* primario = rel.section("primario");
        QCOMPARE(primario->columns.size(), size_t(2));
        QCOMPARE(primario->columns.at(1).field, QString("RP_NAO_PROCESSADO_PAGOS"));
    }

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(visualizador.gravaPdfA(rel, base.filePath("anexo6.pdf")), QString());
}

// The service runs the module only for a bimester without rows of the national layout.
void TestRreoAnexo6::garanteAnexo()
{
    TestDatabase base;
    exercicio2020(base);
    RecordingDialogSeam seam;
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    SqlConnection conexao(base.db());
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo.bimestre = 3;
    pedido.periodo.inicio = QDate(2020, 5, 1);
    pedido.periodo.fim = QDate(2020, 6, 30);
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo6, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(valor(base, 3, "PERIODO"), 270.0);
    QCOMPARE(valor(base, 57, "VALOR"), 1234.56);
    base.exec("UPDATE ANEXO_RREO_06 SET PERIODO = 1 WHERE CODIGO = 3");
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo6, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(valor(base, 3, "PERIODO"), 1.0);
}

QTEST_MAIN(TestRreoAnexo6)
#include "tst_RreoAnexo6.moc"
