#include "annexes/engine/ExecucaoAnexos.h"
#include "annexes/engine/ReceitasAgrupadas.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "platform/DateText.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <functional>
#include <limits>

namespace {

using Linhas = QMap<int, QVariantMap>;

Linhas gravadas(FbDatabase& db, const QString& bimestre, const QString& layout = "S")
{
    Linhas linhas;
    SqlQuery q(db, "SELECT * FROM ANEXO_RREO_08 WHERE BIMESTRE = ? AND LAYOUT_STN = ?", {bimestre, layout});
    while (q.next()) {
        QVariantMap valores;
        for (const QString& coluna : RreoAnexo8::colunasValores())
            valores.insert(coluna, q.value(coluna).toDouble());
        linhas.insert(q.value("CODIGO").toInt(), valores);
    }
    return linhas;
}

QString fimDoBimestre(const QString& bimestre)
{
    const int mes = 2 * bimestre.toInt();
    return QDate(2020, mes, 1).addMonths(1).addDays(-1).toString("dd.MM.yyyy");
}

// The request of the annex from `inicio` to `fim` ('dd.mm.yyyy'), of bimester `bimestre`.
PedidoAnexo pedidoAnexo8(TestDatabase& base, const QString& inicio, const QString& fim, const QString& bimestre,
                         const QString& layout = "S", const OpcoesAnexo& opcoes = {})
{
    return annexRequest(base.connection(), DateText::fromStatement(inicio), DateText::fromStatement(fim),
                        bimestre.toInt(), opcoes, layout);
}

bool calcula(TestDatabase& base, const QString& bimestre, const QString& layout = "S")
{
    RreoAnexo8 anexo(pedidoAnexo8(base, "01.01.2020", fimDoBimestre(bimestre), bimestre, layout));
    return anexo.executa(false, false).ok();
}

// The computed lines of a module's last run, not stored, by code.
Linhas calculadas(RreoAnexo8& anexo)
{
    Linhas linhas;
    ClientDataSet& cds = anexo.linhas();
    cds.setFiltered(false);
    for (cds.first(); !cds.eof(); cds.next()) {
        QVariantMap v;
        for (const QString& coluna : RreoAnexo8::colunasValores())
            v.insert(coluna, cds.field(coluna).asFloat());
        linhas.insert(int(cds.field("CODIGO").asInteger()), v);
    }
    return linhas;
}

} // namespace

class TestRreoAnexo8 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void linhas_data();
    void linhas();
    void contasPorTipo();
    void agrupadasComoMovimentos();
    void receitasDaExecucao();
    void ingressoComDeducoes();
    void layoutsEstaduais();
    void fundebDosLayoutsEstaduaisDe2021();
    void semCaixaAteOAPagar();
    void layoutEstadualSemCatalogoNaoApaga_data();
    void layoutEstadualSemCatalogoNaoApaga();
    void garanteUmaVez();
    void fundebPermanente_data();
    void fundebPermanente();
    void consorcioSoNaDepuracao();
    void blocosDeSoma();
    void limiteSemReceitaDeImpostos();
    void relatorio_data();
    void relatorio();
    // Last: it drops a procedure of the database.
    void falhaMantemAsLinhas();

private:
    std::unique_ptr<TestDatabase> m_base;
    QMap<QString, Linhas> m_calculadas; // by bimester
    // The demo's 2020, seeded once for the reports in reais and in thousands.
    SharedDatabase m_demo{[](TestDatabase& base) {
        base.seedDemo(2020, {3, 0.05});
        return true;
    }};
};

void TestRreoAnexo8::initTestCase()
{
    m_base = std::make_unique<TestDatabase>();
    m_base->loadFixture("annexes/rreo/fixtures/anexo8.sql");
    RecordingDialogSeam seam;
    for (const QString& b : {QString("5"), QString("6")}) {
        QVERIFY(calcula(*m_base, b));
        m_calculadas.insert(b, gravadas(m_base->db(), b));
    }
    QCOMPARE(seam.messageTexts(), QStringList());
}

void TestRreoAnexo8::cleanupTestCase()
{
    m_base.reset();
}

void TestRreoAnexo8::linhas_data()
{
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<double>("esperado");

    auto caso = [](const char* nome, const char* b, int codigo, const char* coluna, double v) {
        QTest::newRow(nome) << QString(b) << codigo << QString(coluna) << v;
    };
    // Revenue: no extra-budget record, nothing after the period's end.
    caso("IPTU realizado", "5", 3, "ACUMULADA", 1500);
    caso("IPTU de novembro no 6º", "6", 3, "ACUMULADA", 2499);
    caso("IPTU percentual", "5", 3, "PERC1", 50);
    // A deduction 91... against the FPM lowers line 14; one of 95... is the FUNDEB share of line 39.
    caso("FPM previsto menos a dedução 91", "5", 14, "DOT_INICIAL", 990);
    caso("FPM realizado menos a dedução 91", "5", 14, "ACUMULADA", 495);
    caso("FPM ao FUNDEB positivo", "5", 39, "DOT_ATUAL", 200);
    caso("FPM ao FUNDEB realizado", "5", 39, "ACUMULADA", 100);
    caso("FPM ao FUNDEB percentual", "5", 39, "PERC1", 50);
    caso("transferência do FUNDEB", "5", 46, "ACUMULADA", 300);
    caso("destinadas ao FUNDEB", "5", 38, "ACUMULADA", 100);
    caso("resultado líquido 46 - 38", "5", 49, "ACUMULADA", 200);
    caso("resultado líquido percentual", "5", 49, "PERC1", 50);
    caso("salário-educação", "5", 26, "ACUMULADA", 200);
    caso("receita de impostos", "5", 23, "ACUMULADA", 1995);
    // Expense by source, stage and subfunction; the 'RD' commitment and its annulment out of the
    // committed column, its liquidation in.
    caso("creche 60% dotação atualizada", "5", 51, "DOT_ATUAL", 1200);
    caso("creche 60% empenhada sem RD", "5", 51, "DEMP_ACUMULADA", 400);
    caso("creche 60% liquidada com RD", "5", 51, "DLIQ_ACUMULADA", 370);
    caso("creche 60% paga", "5", 51, "DPAG_ACUMULADA", 260);
    caso("creche 60% percentual empenhado", "5", 51, "PERC1", 33.33);
    caso("creche 60% percentual liquidado", "5", 51, "PERC2", 30.83);
    caso("não processado só no 6º", "5", 51, "RP_NAO_PROCESSADO", 0);
    caso("não processado no 6º", "6", 51, "RP_NAO_PROCESSADO", 30);
    caso("creche 40%", "5", 54, "DEMP_ACUMULADA", 500);
    caso("creche 40% não processado", "6", 54, "RP_NAO_PROCESSADO", 300);
    caso("fundamental 40% complementação", "5", 55, "DLIQ_ACUMULADA", 60);
    caso("total FUNDEB liquidado", "5", 56, "DLIQ_ACUMULADA", 630);
    caso("creche FUNDEB", "5", 72, "DEMP_ACUMULADA", 900);
    caso("fundamental impostos 111 e 001 ED", "5", 79, "DEMP_ACUMULADA", 350);
    caso("total MDE", "5", 84, "DEMP_ACUMULADA", 1340);
    // FUNDEB deductions: without cash only in bimester 6; the previous surplus paid from bank
    // accounts of group 2.
    caso("16.1 no 5º", "5", 58, "VALOR", 0);
    caso("16.2 no 5º", "5", 59, "VALOR", 0);
    caso("16.2 no 6º com a complementação", "6", 59, "VALOR", 340);
    caso("16.1 no 6º com caixa", "6", 58, "VALOR", 0);
    caso("17.1", "5", 61, "VALOR", 60);
    caso("18", "5", 63, "VALOR", 60);
    caso("19", "5", 64, "VALOR", 570);
    caso("19 no 6º empenhado", "6", 64, "VALOR", 590);
    caso("19.1", "5", 65, "VALOR", 103.33);
    caso("19.2", "5", 66, "VALOR", 86.67);
    caso("19.3", "5", 67, "VALOR", -90);
    caso("20 saldo não utilizado", "5", 68, "VALOR", 2650);
    caso("21 pagos até 31 de março", "5", 69, "VALOR", 140);
    caso("21 pagos até 31 de março no 6º", "6", 69, "VALOR", 140);
    // The constitutional limit's deductions.
    caso("29", "5", 85, "VALOR", 200);
    caso("30 liquidado", "5", 86, "VALOR", 60);
    caso("30 empenhado no 6º", "6", 86, "VALOR", 90);
    caso("33 no 5º", "5", 89, "VALOR", 0);
    caso("33 no 6º", "6", 89, "VALOR", 250);
    caso("34 cancelados", "5", 90, "VALOR", 150);
    caso("35", "5", 91, "VALOR", 410);
    caso("36", "5", 92, "VALOR", 220);
    caso("37", "5", 93, "VALOR", 11.03);
    // Carried-over commitments.
    caso("44.1 pelo CFPRO_ANT", "5", 101, "SALDO_BIMESTRE", 300);
    caso("44.2 a pagar", "5", 102, "SALDO_BIMESTRE", 200);
    caso("44.2 cancelados", "5", 102, "CANCELADO_EXER", 150);
    caso("44", "5", 100, "SALDO_BIMESTRE", 500);
    // Cash, the bank accounts told apart by their source.
    caso("45 FUNDEB", "5", 103, "FUNDEB", 3150);
    caso("45 salário", "5", 103, "SALARIO_EDUCACAO", 300);
    caso("46 FUNDEB", "5", 104, "FUNDEB", 300);
    caso("46 salário", "5", 104, "SALARIO_EDUCACAO", 200);
    caso("47.1", "5", 106, "FUNDEB", 360);
    caso("47.2", "5", 107, "FUNDEB", 150);
    caso("49 FUNDEB", "5", 109, "FUNDEB", 2940);
    caso("49 salário", "5", 109, "SALARIO_EDUCACAO", 500);
    caso("50.1 retenções pela fonte", "5", 111, "FUNDEB", -110);
    caso("50.2 a recuperar", "5", 112, "SALARIO_EDUCACAO", 70);
    caso("50.3 outros", "5", 113, "FUNDEB", -20);
    caso("50.4 sem a conta encerrada", "5", 114, "FUNDEB", 25);
    caso("50.4 salário", "5", 114, "SALARIO_EDUCACAO", 15);
    caso("50.4 conciliado em novembro", "6", 114, "FUNDEB", 1025);
    caso("50 = 50.1 - 50.2 + 50.3 + 50.4", "5", 110, "FUNDEB", -105);
    caso("50 salário", "5", 110, "SALARIO_EDUCACAO", -55);
    caso("51 FUNDEB", "5", 115, "FUNDEB", 2835);
    caso("51 salário", "5", 115, "SALARIO_EDUCACAO", 445);
}

void TestRreoAnexo8::linhas()
{
    QFETCH(QString, bimestre);
    QFETCH(int, codigo);
    QFETCH(QString, coluna);
    QFETCH(double, esperado);
    const Linhas& l = m_calculadas[bimestre];
    QCOMPARE(l.size(), 115);
    QCOMPARE(l.value(codigo).value(coluna).toDouble(), esperado);
}

// Accounts told apart by their type: the account without one drops out of the retentions.
void TestRreoAnexo8::contasPorTipo()
{
    m_base->exec("UPDATE PARAMSTN SET TIPO_CONTA = 'S'");
    RecordingDialogSeam seam;
    QVERIFY(calcula(*m_base, "5"));
    const Linhas l = gravadas(m_base->db(), "5");
    QCOMPARE(l.value(111).value("FUNDEB").toDouble(), -70.0);
    QCOMPARE(l.value(112).value("SALARIO_EDUCACAO").toDouble(), 70.0);
    QCOMPARE(l.value(114).value("FUNDEB").toDouble(), 25.0);
    QCOMPARE(l.value(110).value("FUNDEB").toDouble(), -65.0);
    m_base->exec("UPDATE PARAMSTN SET TIPO_CONTA = 'N'");
    QVERIFY(calcula(*m_base, "5"));
    QCOMPARE(gravadas(m_base->db(), "5"), m_calculadas["5"]);
}

// The expense lines sum the run's grouped movements; over the movements themselves every line is the
// same to the cent, with commitments of the payroll, one without a TPEM, one annulling a payroll
// commitment, and movements on the bimester's last day and on the day after it.
void TestRreoAnexo8::agrupadasComoMovimentos()
{
    m_base->exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, FONTE_STN) VALUES (104, 10, '2020-03-07', "
                 "70.00, NULL, '1.112.0000')");
    m_base->exec("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, FONTE_STN) VALUES (105, 12, '2020-10-31', "
                 "45.00, 'OR', '1.111.0000')");
    m_base->exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR) VALUES (105, 1, '2020-10-31', 45.00, "
                 "45.00)");
    m_base->exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR) VALUES (104, 1, '2020-11-01', 70.00, "
                 "70.00)");
    m_base->exec("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR, CONTA, CONTAD) VALUES "
                 "(901, 105, '2020-11-01', 45.00, 2, 1)");
    RecordingDialogSeam seam;
    for (const QString& bimestre : {QString("5"), QString("6")}) {
        QMap<bool, Linhas> porForma;
        for (const bool agrupado : {true, false}) {
            RreoAnexo8 anexo(pedidoAnexo8(*m_base, "01.01.2020", fimDoBimestre(bimestre), bimestre));
            anexo.usaMovimentosAgrupados(agrupado);
            QVERIFY(anexo.executa(false, true).ok());
            porForma.insert(agrupado, calculadas(anexo));
        }
        QCOMPARE(porForma[true].size(), 115);
        QCOMPARE(porForma[true], porForma[false]);
    }
    // The commitment without a TPEM stays out of line 51 as the payroll's do; the last day's counts.
    RreoAnexo8 anexo(pedidoAnexo8(*m_base, "01.01.2020", fimDoBimestre("5"), "5"));
    QVERIFY(anexo.executa(false, true).ok());
    QCOMPARE(calculadas(anexo).value(51), m_calculadas["5"].value(51));
    QCOMPARE(calculadas(anexo).value(79).value("DLIQ_ACUMULADA").toDouble(),
             m_calculadas["5"].value(79).value("DLIQ_ACUMULADA").toDouble() + 45.0);
    QCOMPARE(seam.messageTexts(), QStringList());
    m_base->exec("DELETE FROM RATEIO_PAGAMENTO WHERE PK_RATEIO_PAGAMENTO = 901");
    m_base->exec("DELETE FROM VIEWLIQ WHERE PKEMP IN (104, 105)");
    m_base->exec("DELETE FROM DESPES WHERE PKEMP IN (104, 105)");
}

// In a run of the court files that already keeps the collections grouped (annex 3's file groups them
// first), the revenue lines sum the kept groups with the grouped option off: the lines are those the
// collections give, to the cent, and a collection stored after the grouping is not seen until the
// run ends. A run whose grouping gave up reads the collections.
void TestRreoAnexo8::receitasDaExecucao()
{
    const auto calculaAgora = [this](const QString& bimestre, ExecucaoAnexos* execucao) {
        PedidoAnexo pedido = pedidoAnexo8(*m_base, "01.01.2020", fimDoBimestre(bimestre), bimestre);
        pedido.execucao = execucao;
        RreoAnexo8 anexo(pedido);
        return anexo.executa(false, true).ok() ? calculadas(anexo) : Linhas();
    };
    // Annex 8 in a run that grouped the collections with `amostra` before `entretanto` ran.
    const auto naExecucao = [&](const QString& bimestre, const ReceitasAgrupadas::Amostra& amostra,
                                const std::function<void()>& entretanto) {
        ExecucaoAnexos execucao;
        execucao.guardaColetas(amostra);
        TransactionGuard tr(m_base->db());
        execucao.coletasGuardadas(tr.transaction());
        tr.rollback();
        if (entretanto)
            entretanto();
        return calculaAgora(bimestre, &execucao);
    };
    RecordingDialogSeam seam;
    for (const QString& bimestre : {QString("5"), QString("6")}) {
        const Linhas sozinho = calculaAgora(bimestre, nullptr);
        QCOMPARE(sozinho.size(), 115);
        QCOMPARE(naExecucao(bimestre, {}, {}), sozinho);
    }
    // Line 46's FUNDEB takes sheet 4's collections.
    const Linhas antes = calculaAgora("5", nullptr);
    const auto recebe = [this] {
        m_base->exec("INSERT INTO RECEIT (FICHA, DTLAN, VAREC, CONTA, CONTAD) VALUES (4, '2020-04-11', 10.00, 2, 1)");
    };
    const auto devolve = [this] { m_base->exec("DELETE FROM RECEIT WHERE FICHA = 4 AND DTLAN = '2020-04-11'"); };
    const Linhas guardadas = naExecucao("5", {}, recebe);
    devolve();
    // A sample that gives up on the first run closed: the memory keeps nothing.
    const Linhas lidas = naExecucao("5", {1, std::numeric_limits<qint64>::max()}, recebe);
    devolve();
    QCOMPARE(guardadas, antes);
    QCOMPARE(lidas.value(104).value("FUNDEB").toDouble(), antes.value(104).value("FUNDEB").toDouble() + 10.0);
    QCOMPARE(seam.messageTexts(), QStringList());
}

// Line 46 takes, besides the FUNDEB and salário-educação sheets' own receipts, the deductions booked
// against them up to the bimester's end (a code of 9 but not of 95 or 97), and nothing twice.
void TestRreoAnexo8::ingressoComDeducoes()
{
    TableSeed(*m_base)
        .revenueSheet(8, "9171.8.05.1.1.00", {{"FONTE_STN", "1.120.0000"}})
        .revenueSheet(9, "9517.58.01.1.1.00", {{"FONTE_STN", "1.112.0000"}});
    for (const char* valores : {"(8, 5, '2020-04-15', -20.00, 1, 1)", "(8, 4, '2020-05-15', -30.00, 1, 1)",
                                "(9, 4, '2020-05-15', -50.00, 1, 1)", "(8, 4, '2020-11-01', -7.00, 1, 1)"})
        m_base->exec(QStringLiteral("INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC, CONTA, CONTAD) VALUES ") +
                     QLatin1String(valores));
    RecordingDialogSeam seam;
    RreoAnexo8 anexo(pedidoAnexo8(*m_base, "01.01.2020", fimDoBimestre("5"), "5"));
    QVERIFY(anexo.executa(false, true).ok());
    const QVariantMap l46 = calculadas(anexo).value(104);
    m_base->exec("DELETE FROM RECEIT WHERE FICHA IN (8, 9)");
    m_base->exec("DELETE FROM RECDIS WHERE FICHA IN (8, 9)");
    QCOMPARE(l46.value("FUNDEB").toDouble(), 300.0 - 30.0);
    QCOMPARE(l46.value("SALARIO_EDUCACAO").toDouble(), 200.0 - 20.0);
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The state courts' layouts: GO's list with its own blocks (the creche lines by nobody, item 22 is
// the pre-school alone), PI's the national one with line 30 bounded by the union's complement; each
// stored under its layout, the national rows untouched.
void TestRreoAnexo8::layoutsEstaduais()
{
    RecordingDialogSeam seam;
    m_base->exec("UPDATE CADCLI SET EST = 'GO', MEXER = '2021'");
    QVERIFY(calcula(*m_base, "5", "N"));
    const Linhas go = gravadas(m_base->db(), "5", "N");
    QCOMPARE(go.size(), 119);
    for (int codigo : {74, 75, 76})
        QCOMPARE(go.value(codigo).value("DEMP_ACUMULADA").toDouble(), 0.0);
    QCOMPARE(go.value(73).value("DEMP_ACUMULADA"), go.value(77).value("DEMP_ACUMULADA"));
    // Items 19 and 36 from the committed expense in GO's layout.
    QCOMPARE(go.value(67).value("VALOR").toDouble(),
             go.value(56).value("DEMP_ACUMULADA").toDouble() - go.value(66).value("VALOR").toDouble());

    m_base->exec("UPDATE CADCLI SET EST = 'PI', MEXER = '2020'");
    QVERIFY(calcula(*m_base, "5", "N"));
    const Linhas pi = gravadas(m_base->db(), "5", "N");
    QCOMPARE(pi.size(), 115);
    QCOMPARE(pi.value(86).value("VALOR").toDouble(), 0.0); // no complement received
    QCOMPARE(pi.value(51), m_calculadas["5"].value(51));
    QCOMPARE(seam.messageTexts(), QStringList());
    m_base->exec("UPDATE CADCLI SET EST = 'SP'");
    QCOMPARE(gravadas(m_base->db(), "5"), m_calculadas["5"]);
}

// PI's list of 2021 (GO's alike) is the 2019 list: line 56 is the FUNDEB expense's total (13 + 14),
// never the surplus typed for the national list's item 23, and item 19 (line 64) follows it.
void TestRreoAnexo8::fundebDosLayoutsEstaduaisDe2021()
{
    RecordingDialogSeam seam;
    m_base->exec("UPDATE CADCLI SET EST = 'PI', MEXER = '2021'");
    const bool calculou = calcula(*m_base, "6", "N");
    m_base->exec("UPDATE CADCLI SET EST = 'SP', MEXER = '2020'");
    QVERIFY(calculou);
    QCOMPARE(seam.messageTexts(), QStringList());
    const Linhas l = gravadas(m_base->db(), "6", "N");
    const auto v = [&l](int codigo, const char* coluna) { return l.value(codigo).value(coluna).toDouble(); };
    const double total = v(50, "DEMP_ACUMULADA") + v(53, "DEMP_ACUMULADA");
    QCOMPARE(total, 990.0); // 400 on FUNDEB 60 %, 500 + 90 on 40 %
    QCOMPARE(v(56, "DEMP_ACUMULADA"), total);
    QCOMPARE(v(56, "DLIQ_ACUMULADA"), v(50, "DLIQ_ACUMULADA") + v(53, "DLIQ_ACUMULADA"));
    QCOMPARE(v(64, "VALOR"), total - v(63, "VALOR"));
}

// Commitments of the year registered without cash: where the source's cash at the year's end is
// negative, the deduction is the amount still payable, not that amount plus the overdraft; the
// totals and the limit's percentage follow.
void TestRreoAnexo8::semCaixaAteOAPagar()
{
    // 1.112 (FUNDEB 60 %): 2000 - 3000; 1.111 (own taxes): 100 - 1100.
    m_base->exec("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, NOME, DEBIT) VALUES (90, 2, 1, '2020-12-15', "
                 "'SAQUE', 3000.00)");
    m_base->exec("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, NOME, DEBIT) VALUES (91, 3, 1, '2020-12-15', "
                 "'SAQUE', 1100.00)");
    RecordingDialogSeam seam;
    QVERIFY(calcula(*m_base, "6"));
    const Linhas l = gravadas(m_base->db(), "6");
    const auto v = [&l](int codigo, const char* coluna = "VALOR") { return l.value(codigo).value(coluna).toDouble(); };
    QCOMPARE(v(58), 210.0); // 400 - 260 paid, and the 'RD' commitment's 100 - 30
    QCOMPARE(v(59), m_calculadas["6"].value(59).value("VALOR").toDouble());
    QCOMPARE(v(57), v(58) + v(59));
    QCOMPARE(v(89), 350.0); // 300 of 1.111 and 50 of 1.001 marked 'ED', all unpaid
    QCOMPARE(v(91), v(85) + v(86) + v(87) + v(88) + v(89) + v(90));
    QCOMPARE(v(93), std::round(v(92) / v(23, "ACUMULADA") * 10000) / 100);

    m_base->exec("DELETE FROM ORDCAI WHERE PK_ORDCAI IN (90, 91)");
    QVERIFY(calcula(*m_base, "6"));
    QCOMPARE(gravadas(m_base->db(), "6"), m_calculadas["6"]);
    QCOMPARE(seam.messageTexts(), QStringList());
}

void TestRreoAnexo8::layoutEstadualSemCatalogoNaoApaga_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("SP estadual") << "SP"
                                 << "2020"
                                 << "N"
                                 << "O ANEXO VIII - RREO não está disponível para o exercício de 2020 no layout do "
                                    "Tribunal de Contas - SP.";
    QTest::newRow("GO de 2022") << "GO"
                                << "2022"
                                << "N"
                                << "O ANEXO VIII - RREO não está disponível para o exercício de 2022 no layout do "
                                   "Tribunal de Contas - GO.";
    QTest::newRow("nacional de 2023") << "SP"
                                      << "2023"
                                      << "S"
                                      << "O ANEXO VIII - RREO não está disponível para o exercício de 2023 no layout "
                                         "nacional (STN).";
}

// A refusal names year, layout and state and leaves the stored rows as they were.
void TestRreoAnexo8::layoutEstadualSemCatalogoNaoApaga()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, layout);
    QFETCH(QString, mensagem);
    m_base->exec("INSERT INTO ANEXO_RREO_08 (BIMESTRE, LAYOUT_STN, CODIGO, VALOR) VALUES ('5', ?, 1, 7)", {layout});
    m_base->exec("UPDATE CADCLI SET EST = ?, MEXER = ?", {uf, ano});
    RecordingDialogSeam seam;
    QVERIFY(!calcula(*m_base, "5", layout));
    QCOMPARE(seam.messageTexts(), QStringList{mensagem});
    m_base->exec("UPDATE CADCLI SET EST = 'SP', MEXER = '2020'");
    QCOMPARE(m_base
                 ->scalar("SELECT COUNT(*) FROM ANEXO_RREO_08 WHERE LAYOUT_STN = ? AND BIMESTRE = '5' AND VALOR = 7",
                          {layout})
                 .toInt(),
             1);
    m_base->exec("DELETE FROM ANEXO_RREO_08 WHERE VALOR = 7 AND CODIGO = 1 AND DOT_ATUAL IS NULL");
}

// A database failure in the middle of the run leaves the previous rows of the period.
void TestRreoAnexo8::falhaMantemAsLinhas()
{
    m_base->exec("UPDATE CADCLI SET MEXER = '2020'");
    m_base->exec("DROP PROCEDURE CONCILIA");
    RecordingDialogSeam seam;
    QVERIFY(!calcula(*m_base, "5"));
    QCOMPARE(seam.messageTexts().size(), 1);
    QCOMPARE(gravadas(m_base->db(), "5"), m_calculadas["5"]);
}

// Through the annex service: computed once, then found stored.
void TestRreoAnexo8::garanteUmaVez()
{
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    SqlConnection conexao(m_base->db());
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo.bimestre = 2;
    pedido.periodo.inicio = QDate(2020, 3, 1);
    pedido.periodo.fim = QDate(2020, 4, 30);
    RecordingDialogSeam seam;
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo8, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(gravadas(m_base->db(), "2").size(), 115);
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo8, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(seam.messageTexts(), QStringList());
}

namespace {

// A run of the 2021 exercise of the fixture, not stored: its lines by code.
Linhas calcula2021(TestDatabase& base, const QString& bimestre, bool depuracao = false,
                   const RreoAnexo8::Valores& valores = {})
{
    const QString fim = bimestre == "6" ? QStringLiteral("31.12.2021") : QStringLiteral("30.06.2021");
    RreoAnexo8 anexo(pedidoAnexo8(base, "01.01.2021", fim, bimestre), valores);
    anexo.defineDepuracao(depuracao);
    if (!anexo.executa(false, true).ok())
        return {};
    return calculadas(anexo);
}

} // namespace

void TestRreoAnexo8::fundebPermanente_data()
{
    QTest::addColumn<QString>("bimestre");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<double>("esperado");
    auto caso = [](const char* nome, const char* b, int codigo, const char* coluna, double v) {
        QTest::newRow(nome) << QString(b) << codigo << QString(coluna) << v;
    };
    caso("IPTU", "3", 2, "ACUMULADA", 1000);
    caso("receita de impostos", "3", 16, "ACUMULADA", 1500);
    // Block K: 25 % of IPTU and 5 % of the FPM's alínea B.
    caso("mínimo além do FUNDEB previsto", "3", 18, "DOT_ATUAL", 550);
    caso("mínimo além do FUNDEB realizado", "3", 18, "ACUMULADA", 275);
    caso("destinado ao FUNDEB positivo", "3", 17, "ACUMULADA", 100);
    caso("resultado líquido do FUNDEB", "3", 29, "ACUMULADA", 500);
    caso("profissionais creche liquidado", "3", 36, "DLIQ_ACUMULADA", 400);
    caso("profissionais creche pago", "3", 36, "DPAG_ACUMULADA", 350);
    caso("total FUNDEB", "3", 44, "DEMP_ACUMULADA", 500);
    caso("não processado só no 6º", "3", 45, "RP_NAO_PROCESSADO", 0);
    caso("não processado no 6º", "6", 45, "RP_NAO_PROCESSADO", 100);
    // Block H on line 51: 70 % of the FUNDEB received, applied = liquidated less unprocessed.
    caso("mínimo de 70%", "3", 51, "VALOR", 420);
    caso("70% aplicado", "3", 51, "ACUMULADA", 400);
    caso("70% percentual", "3", 51, "PERC1", 66.67);
    caso("70% no 6º pelo empenhado", "6", 51, "ACUMULADA", 500);
    caso("não aplicado", "3", 54, "ACUMULADA", 200);
    caso("típicas fundamental", "3", 61, "DLIQ_ACUMULADA", 300);
    // Block I, the limit's sum (block 7) and block J.
    caso("despesas de MDE com impostos", "3", 63, "VALOR", 700);
    caso("resultado líquido deduzido", "3", 64, "VALOR", 500);
    caso("total para o limite", "3", 68, "VALOR", 160);
    caso("25% da receita de impostos", "3", 69, "VALOR", 375);
    caso("aplicado no limite", "3", 69, "ACUMULADA", 160);
    caso("percentual do limite", "3", 69, "PERC1", 10.67);
    caso("restos empenhados", "3", 71, "DEMP_ACUMULADA", 360);
    caso("restos pagos", "3", 71, "DOT_INICIAL", 100);
    caso("restos cancelados", "3", 71, "CANCELADO_EXER", 40);
    caso("restos saldo", "3", 71, "SALDO_BIMESTRE", 220);
    caso("cancelados deduzidos", "3", 67, "VALOR", 40);
    caso("salário-educação", "3", 75, "ACUMULADA", 200);
    caso("receitas adicionais sem a 84 dobrada", "3", 84, "ACUMULADA", 200);
    caso("despesas com receitas adicionais", "3", 92, "DLIQ_ACUMULADA", 100);
    caso("total geral outras correntes", "3", 98, "DLIQ_ACUMULADA", 400);
}

void TestRreoAnexo8::fundebPermanente()
{
    QFETCH(QString, bimestre);
    QFETCH(int, codigo);
    QFETCH(QString, coluna);
    QFETCH(double, esperado);
    static QMap<QString, Linhas> calculadas;
    if (!calculadas.contains(bimestre)) {
        TestDatabase base;
        base.loadFixture("annexes/rreo/fixtures/anexo8_2021.sql");
        RecordingDialogSeam seam;
        calculadas.insert(bimestre, calcula2021(base, bimestre));
        QCOMPARE(seam.messageTexts(), QStringList());
    }
    const Linhas& l = calculadas[bimestre];
    QCOMPARE(l.size(), 108);
    QCOMPARE(l.value(codigo).value(coluna).toDouble(), esperado);
}

// The consortium group's lines exist only with the debug switch; the typed item-23 values land on
// lines 56 and 57.
void TestRreoAnexo8::consorcioSoNaDepuracao()
{
    TestDatabase base;
    base.loadFixture("annexes/rreo/fixtures/anexo8_2021.sql");
    RecordingDialogSeam seam;
    RreoAnexo8::Valores valores;
    valores.linha23Superavit = 12.5;
    valores.linha232Aplicado = 7;
    const Linhas l = calcula2021(base, "3", true, valores);
    QCOMPARE(l.size(), 133);
    QCOMPARE(l.value(111).value("DLIQ_ACUMULADA").toDouble(), 400.0);
    QCOMPARE(l.value(109).value("DLIQ_ACUMULADA").toDouble(), 800.0);
    QCOMPARE(l.value(56).value("DEMP_ACUMULADA").toDouble(), 12.5);
    QCOMPARE(l.value(57).value("DLIQ_ACUMULADA").toDouble(), 7.0);
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The permanent FUNDEB's sum blocks on lines set by hand: line 29 is 21 less 17, line 84 adds its own list
// while it still holds 0, the cash lines add and subtract by their signs.
void TestRreoAnexo8::blocosDeSoma()
{
    TestDatabase base;
    base.loadFixture("annexes/rreo/fixtures/anexo8_2021.sql");
    RecordingDialogSeam seam;
    RreoAnexo8 anexo(pedidoAnexo8(base, "01.01.2021", "30.06.2021", "3"));
    QVERIFY(anexo.executa(false, true).ok());
    ContextoCatalogo contexto;
    contexto.ano = 2021;
    contexto.layout = "S";
    const MontaAnexo8 c(contexto, "30.06.2021", "3", anexo.pecas());
    auto valor = [&](int codigo, const QString& coluna) { return anexo.valorLinha(codigo, coluna); };

    for (const QString& coluna : MontaAnexo8::colunasSoma()) {
        anexo.atribuiLinha(21, {{coluna, 1000}});
        anexo.atribuiLinha(17, {{coluna, 200}});
    }
    anexo.aplicaSomas(c.somasDoBloco(2));
    for (const QString& coluna : MontaAnexo8::colunasSoma())
        QCOMPARE(valor(29, coluna), 800.0);

    const QList<QPair<int, double>> adicionais{{74, 10}, {80, 20}, {81, 30}, {82, 40}, {83, 50}, {84, 0}};
    for (const auto& [codigo, v] : adicionais)
        anexo.atribuiLinha(codigo, {{"ACUMULADA", v}});
    anexo.aplicaSomas({c.somasDoBloco(9).at(1)});
    QCOMPARE(valor(84, "ACUMULADA"), 150.0);

    const QList<QPair<int, double>> caixa{{102, 500}, {103, 300}, {104, 200}, {106, 50}, {107, 30}};
    for (const auto& [codigo, v] : caixa)
        anexo.atribuiLinha(codigo, {{"FUNDEB", v}});
    anexo.aplicaSomas(c.somasDoBloco(12));
    QCOMPARE(valor(105, "FUNDEB"), 600.0);
    QCOMPARE(valor(108, "FUNDEB"), 620.0);
}

// Without tax revenue the constitutional limit's percentage stays 0 (never a division by zero), as the
// other percentage lines do.
void TestRreoAnexo8::limiteSemReceitaDeImpostos()
{
    TestDatabase base;
    TableSeed(base).client({{"CGC", "0"}, {"CLNT1", "Prefeitura"}, {"MEXER", "2022"}, {"EST", "RS"}});
    RecordingDialogSeam seam;
    const QString fim = QStringLiteral("30.06.2022");
    RreoAnexo8 anexo(pedidoAnexo8(base, "01.05.2022", fim, "3"));
    QVERIFY(anexo.executa(false, true).ok());
    QCOMPARE(anexo.linhas().recordCount(), 108);
    QCOMPARE(anexo.valorLinha(69, "PERC1"), 0.0);
    QCOMPARE(anexo.valorLinha(51, "PERC1"), 0.0);
    QCOMPARE(seam.messageTexts(), QStringList());
}

void TestRreoAnexo8::relatorio_data()
{
    QTest::addColumn<int>("divisor");
    QTest::newRow("reais") << 1;
    QTest::newRow("milhares") << 1000;
}

// Both reports preview and go to PDF/A: the demo's annex of 2020 and the 2021 fixture's, with their
// periods, units and the heads their handlers set; a second print keeps the first captions.
void TestRreoAnexo8::relatorio()
{
    QFETCH(int, divisor);
    auto texto = [](Report& r, const QString& nome) {
        ReportElement* e = r.element(nome);
        return e ? e->text : QString();
    };
    const QString unidade = divisor == 1 ? QStringLiteral("R$ 1") : QStringLiteral("R$ Milhares");
    const int casas = divisor == 1 ? 2 : 0;
    {
        const auto copia = m_demo.copy();
        QVERIFY(copia);
        TestDatabase& base = *copia;
        RecordingDialogSeam seam;
        LayoutViewer visualizador;
        RreoAnexo8 anexo(pedidoAnexo8(base, "01.11.2020", "31.12.2020", "6", "S", {true, divisor}));
        QVERIFY(anexo.executa(true, false).ok());
        QCOMPARE(visualizador.shown, 1);
        Report& r = anexo.relatorio();
        QCOMPARE(r.name, QString("Relatorio"));
        QCOMPARE(texto(r, "ppPERI"), QString("PERIODO: Janeiro a Dezembro 2020/BIMESTRE 6"));
        QCOMPARE(texto(r, "ppunid"), unidade);
        QCOMPARE(r.section("cdsReceitaImpostos")->head("ppLabel29")->text, QString("JAN A DEZ"));
        QCOMPARE(r.section("cdsRestos")->head("ppLabel115")->text, QString("CANCELADO EM '2020' (j)"));
        QCOMPARE(r.section("cdsReceitaImpostos")->rows->rowCount(), 23);
        QCOMPARE(r.section("cdsDispFin")->rows->rowCount(), 13);
        QVERIFY(!r.section("cdsTipicasCons")->visible);
        QCOMPARE(r.section("cdsDespesaFundeb")->column("PERC1")->decimals, casas);
        // Every text in its box, no formula broken, the tables alike wide.
        QCOMPARE(visualizador.layout.faults, QStringList());
        QCOMPARE(visualizador.gravaPdfA(r, base.filePath("anexo8.pdf")), QString());
    }
    {
        TestDatabase base;
        base.loadFixture("annexes/rreo/fixtures/anexo8_2021.sql");
        base.exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES "
                  "(1, 'RRE', 'ANEXO VIII - MDE', '1', 'Nota do primeiro bimestre')");
        RecordingDialogSeam seam;
        LayoutViewer visualizador;
        RreoAnexo8 anexo(pedidoAnexo8(base, "01.01.2021", "28.02.2021", "1", "S", {true, divisor, true}));
        QVERIFY(anexo.executa(true, false).ok());
        QCOMPARE(visualizador.shown, 1);
        Report& r = anexo.relatorio();
        QCOMPARE(r.name, QString("Relatorio_2021"));
        QCOMPARE(r.sections.size(), size_t(17));
        QCOMPARE(texto(r, "ppPERI"), QString("PERIODO: Janeiro a Fevereiro 2021/BIMESTRE 1"));
        QCOMPARE(texto(r, "ppCliente"), QString("Prefeitura de Teste"));
        QCOMPARE(texto(r, "ppunid"), unidade);
        QCOMPARE(r.section("cds1")->head("ppLabel29")->text, QString("JAN A FEV"));
        QCOMPARE(r.section("cds13")->head("ppLabel226")->text,
                 QString("DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA \nFINANCIAMENTO DO ENSINO"));
        QVERIFY(r.section("cds7")->head("ppLabel331")->visible);
        QCOMPARE(r.section("cds1")->rows->rowCount(), 18);
        QCOMPARE(r.section("cds6")->rows->rowCount(), 3);
        QCOMPARE(r.section("cds16")->rows->rowCount(), 1);
        QCOMPARE(r.section("cds16")->rows->value(0, "CODIGO").toInt(), 54);
        QCOMPARE(r.section("cds17")->rows->rowCount(), 0);
        QCOMPARE(r.section("cds4")->column("DOT_ATUAL")->decimals, casas);
        QVERIFY(r.band("ppRegionNota")->visible);
        QCOMPARE(r.band("ppRegionNota")->element("TEXTO")->text, QString("Nota do primeiro bimestre"));
        QVERIFY(!r.band("ppRegionErrata")->visible);
        // Every text in its box, no formula broken, the tables alike wide.
        QCOMPARE(visualizador.layout.faults, QStringList());
        QCOMPARE(visualizador.gravaPdfA(r, base.filePath("anexo8_2021.pdf")), QString());

        // The header is prepared once: another name of the client does not reach the second print.
        base.exec("UPDATE CADCLI SET CLNT1 = 'Outro nome'");
        anexo.imprimir();
        QCOMPARE(visualizador.shown, 2);
        QCOMPARE(texto(r, "ppCliente"), QString("Prefeitura de Teste"));
        QCOMPARE(texto(r, "ppPERI"), QString("PERIODO: Janeiro a Fevereiro 2021/BIMESTRE 1"));
        QCOMPARE(seam.messageTexts(), QStringList());
    }
}

QTEST_MAIN(TestRreoAnexo8)
#include "tst_RreoAnexo8.moc"
