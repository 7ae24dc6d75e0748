#include "annexes/rreo/RreoAnexo10.h"
#include "app/ConvertError.h"
#include "app/ModuloDados.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "support/LayoutViewer.h"
#include "support/ProcessSettings.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// A stored row of a plan: ANO, RECEITA, DESPESA, RESULTADO, SALDO.
struct Linha
{
    QString ano;
    double receita = 0, despesa = 0, resultado = 0, saldo = 0;
    QDateTime data;
};

QMap<int, Linha> gravadas(FbDatabase& db, const QString& plano)
{
    QMap<int, Linha> linhas;
    SqlQuery q(db, "SELECT * FROM ANEXO_RREO_10 WHERE TIPO_PLANO = ?", {plano});
    while (q.next())
        linhas.insert(q.value("CODIGO").toInt(),
                      {q.text("ANO"), q.value("RECEITA").toDouble(), q.value("DESPESA").toDouble(),
                       q.value("RESULTADO").toDouble(), q.value("SALDO").toDouble(),
                       q.value(plano == "P" ? "DATA_PREVI" : "DATA_FINAN").toDateTime()});
    return linhas;
}

// Types revenue and expense into a row of a plan's dataset.
void digita(ClientDataSet& cds, int codigo, double receita, double despesa)
{
    QVERIFY(cds.locate("CODIGO", codigo));
    cds.edit();
    cds.field("RECEITA").setFloat(receita);
    cds.field("DESPESA").setFloat(despesa);
    cds.post();
}

// What the preview showed of the last print.
struct Impresso
{
    QMap<QString, int> linhas; // per plan; -1 for a plan not printed
    QMap<QString, double> primeiroSaldo;
    QString periodo, unidade, notas;
    bool financeiroNumaPagina = false; // the financial plan starts a page when it fits one

    void le(Report& report)
    {
        for (const QString secao : {"previdenciario", "financeiro"}) {
            const ReportSection* s = report.section(secao);
            linhas[secao] = s->visible ? s->rows->rowCount() : -1;
            primeiroSaldo[secao] = s->visible && s->rows->rowCount() > 0 ? s->rows->value(0, "SALDO").toDouble() : 0;
        }
        periodo = report.element("ppPERI")->text;
        unidade = report.element("ppunid")->text;
        notas = report.section("previdenciario")->summary.element("ppNotas")->text;
        financeiroNumaPagina = report.section("financeiro")->keepTogether;
    }
};

} // namespace

class TestRreoAnexo10 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void semeiaOsDoisPlanos();
    void saldoCorrente();
    void planoFinanceiroDe2093();
    void imprimeEmMilharesSemAlterarOsDados();
    void exercicioDoPedido_data();
    void exercicioDoPedido();
    void dataDeAvaliacao_data();
    void dataDeAvaliacao();

private:
    std::unique_ptr<TestDatabase> m_base;
    std::unique_ptr<SqlConnection> m_conexao;
    std::unique_ptr<RreoAnexo10> m_dm;
};

void TestRreoAnexo10::init()
{
    m_base = std::make_unique<TestDatabase>();
    TableSeed(*m_base).client({{"CGC", "0"}, {"MEXER", "2021"}, {"EST", TableSeed::omit}});
    m_conexao = std::make_unique<SqlConnection>(m_base->db());
    PedidoAnexo pedido;
    pedido.conexao = m_conexao.get();
    m_dm = std::make_unique<RreoAnexo10>(pedido);
    RreoAnexo10::Parametros& p = m_dm->m_parametros;
    p.tipoPrevidenciario = p.tipoFinanceiro = "S";
    p.saldoAnterior = 1000.12345;
    p.saldoAnteriorF = -50;
    p.dataAvaliacao = "31/03/2021";
    p.dataAvaliacaoF = "15/04/2021 10:30";
}

void TestRreoAnexo10::cleanup()
{
    m_dm.reset();
    m_conexao.reset();
    m_base.reset();
}

// 75 years per plan from the year before the exercise, the opening balance (kept to four decimals)
// and the valuation date on the first; a plan not handled is left alone.
void TestRreoAnexo10::semeiaOsDoisPlanos()
{
    m_dm->m_parametros.tipoFinanceiro.clear();
    m_dm->confere(RreoAnexo10::Previdenciario);
    m_dm->confere(RreoAnexo10::Financeiro);
    QCOMPARE(m_dm->ano(), 2020);
    const QMap<int, Linha> p = gravadas(m_base->db(), "P");
    QCOMPARE(p.size(), 75);
    QCOMPARE(p.value(1).ano, QString("2020"));
    QCOMPARE(p.value(75).ano, QString("2094"));
    QCOMPARE(p.value(1).saldo, 1000.1235);
    QCOMPARE(p.value(1).data.toString("dd/MM/yyyy HH:mm"), QString("31/03/2021 00:00"));
    QCOMPARE(p.value(2).saldo, 0.0);
    QVERIFY(!p.value(2).data.isValid());
    QVERIFY(gravadas(m_base->db(), "F").isEmpty());

    m_dm->m_parametros.tipoFinanceiro = "S";
    m_dm->confere(RreoAnexo10::Financeiro);
    const QMap<int, Linha> f = gravadas(m_base->db(), "F");
    QCOMPARE(f.size(), 75);
    QCOMPARE(f.value(1).saldo, -50.0);
    QCOMPARE(f.value(1).data.toString("dd/MM/yyyy HH:mm"), QString("15/04/2021 10:30"));
}

// Typed revenue and expense: every row's result, and each balance the previous one plus the
// result, from the opening balance; stored by the next check.
void TestRreoAnexo10::saldoCorrente()
{
    m_dm->confere(RreoAnexo10::Previdenciario);
    digita(m_dm->cdsGeral(), 1, 300, 100);
    digita(m_dm->cdsGeral(), 2, 50, 80);
    QVERIFY(m_dm->salvar(RreoAnexo10::Previdenciario));
    QCOMPARE(gravadas(m_base->db(), "P").value(2).resultado, -30.0);

    m_dm->m_parametros.saldoAnterior = 1000;
    m_dm->confere(RreoAnexo10::Previdenciario);
    const QMap<int, Linha> p = gravadas(m_base->db(), "P");
    QCOMPARE(p.value(1).resultado, 200.0);
    QCOMPARE(p.value(1).saldo, 1200.0);
    QCOMPARE(p.value(2).saldo, 1170.0);
    QCOMPARE(p.value(75).saldo, 1170.0);
    QCOMPARE(p.size(), 75);
}

// A financial plan stored from 2093 on is replaced, the delete and the new rows in one transaction;
// any other first year is kept.
void TestRreoAnexo10::planoFinanceiroDe2093()
{
    for (int codigo = 1; codigo <= 3; ++codigo)
        m_base->exec("INSERT INTO ANEXO_RREO_10 (CODIGO, ANO, RECEITA, DESPESA, SALDO, TIPO_PLANO) "
                     "VALUES (?, ?, 10, 0, 0, 'F')",
                     {codigo, QString::number(2092 + codigo)});

    // A new row the database refuses: the old plan stays as it was.
    m_base->exec("CREATE EXCEPTION E_ANEXO10 'linha recusada'");
    m_base->exec("CREATE TRIGGER T_ANEXO10 FOR ANEXO_RREO_10 BEFORE INSERT AS BEGIN "
                 "IF (NEW.CODIGO = 75) THEN EXCEPTION E_ANEXO10; END");
    m_dm->confere(RreoAnexo10::Financeiro);
    QMap<int, Linha> f = gravadas(m_base->db(), "F");
    QCOMPARE(f.size(), 3);
    QCOMPARE(f.value(1).ano, QString("2093"));

    m_base->exec("DROP TRIGGER T_ANEXO10");
    m_dm->confere(RreoAnexo10::Financeiro);
    f = gravadas(m_base->db(), "F");
    QCOMPARE(f.size(), 75);
    QCOMPARE(f.value(1).ano, QString("2020"));
    QCOMPARE(f.value(1).saldo, -50.0);

    // Seeded now from 2020: kept, its balance refreshed.
    m_dm->m_parametros.saldoAnteriorF = 7;
    m_dm->confere(RreoAnexo10::Financeiro);
    f = gravadas(m_base->db(), "F");
    QCOMPARE(f.size(), 75);
    QCOMPARE(f.value(75).saldo, 7.0);
}

// Thousands are the report's: two prints show the same figures, and a save afterwards stores reais.
void TestRreoAnexo10::imprimeEmMilharesSemAlterarOsDados()
{
    m_dm->confere(RreoAnexo10::Previdenciario);
    m_dm->confere(RreoAnexo10::Financeiro);
    digita(m_dm->cdsGeral(), 1, 123456, 0);
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    Impresso impresso;
    visualizador.onShow = [&impresso](Report& r) { impresso.le(r); };
    m_dm->m_parametros.divisor = 1000;
    m_dm->imprimir();
    m_dm->imprimir();
    QCOMPARE(visualizador.shown, 2);
    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(impresso.primeiroSaldo.value("previdenciario"), 1.0); // 1000.1235 / 1000
    QCOMPARE(impresso.linhas.value("financeiro"), 75);
    QVERIFY(impresso.financeiroNumaPagina);
    QCOMPARE(impresso.periodo, QString("PERIODO: 2020 a 2094"));
    QCOMPARE(impresso.unidade, QString("R$ Milhares"));
    QVERIFY(impresso.notas.contains("1. Projeção atuarial elaborada em 31/03/2021 e oficialmente enviada"));

    QVERIFY(m_dm->salvar(RreoAnexo10::Previdenciario));
    const Linha l = gravadas(m_base->db(), "P").value(1);
    QCOMPARE(l.receita, 123456.0);
    QCOMPARE(l.resultado, 123456.0);
    QCOMPARE(l.saldo, 1000.1235);

    m_dm->m_parametros.divisor = 0;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, m_dm->imprimir());
    QCOMPARE(visualizador.shown, 2);
}

void TestRreoAnexo10::exercicioDoPedido_data()
{
    QTest::addColumn<int>("global");
    QTest::addColumn<int>("anoDoPedido"); // 0: a request without a period
    QTest::addColumn<QString>("primeiroAnoFinanceiro");
    QTest::addColumn<QString>("periodo");
    QTest::newRow("CADCLI's exercise") << 0 << 0 << "2020"
                                       << "PERIODO: 2020 a 2094";
    QTest::newRow("CADCLI's, another in the process") << 2019 << 0 << "2020"
                                                      << "PERIODO: 2020 a 2094";
    QTest::newRow("the request's") << 2021 << 2022 << "2021"
                                   << "PERIODO: 2021 a 2095";
    QTest::newRow("the request's, none in the process") << 0 << 2022 << "2021"
                                                        << "PERIODO: 2021 a 2095";
}

// The financial plan and the printed period count from the exercise of the request, whatever exercise
// the process was started for; the pension plan from CADCLI's.
void TestRreoAnexo10::exercicioDoPedido()
{
    QFETCH(int, global);
    QFETCH(int, anoDoPedido);
    QFETCH(QString, primeiroAnoFinanceiro);
    QFETCH(QString, periodo);
    ProcessSettings settings;
    settings.set(anoExercicio, global);
    PedidoAnexo pedido;
    pedido.conexao = m_conexao.get();
    if (anoDoPedido != 0)
        pedido.periodo = PeriodoAnexo::doBimestre(anoDoPedido, 6, 12);
    RreoAnexo10 dm(pedido);
    dm.m_parametros = m_dm->m_parametros;
    dm.confere(RreoAnexo10::Previdenciario);
    dm.confere(RreoAnexo10::Financeiro);
    QCOMPARE(gravadas(m_base->db(), "P").value(1).ano, QString("2020"));
    QCOMPARE(gravadas(m_base->db(), "F").value(1).ano, primeiroAnoFinanceiro);

    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    Impresso impresso;
    visualizador.onShow = [&impresso](Report& r) { impresso.le(r); };
    dm.imprimir();
    QCOMPARE(impresso.periodo, periodo);
}

void TestRreoAnexo10::dataDeAvaliacao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDateTime>("data");
    QTest::addColumn<bool>("valida");
    QTest::newRow("date") << "05/01/2021" << QDateTime(QDate(2021, 1, 5), QTime(0, 0)) << true;
    QTest::newRow("with seconds") << "05/01/2021 08:09:10" << QDateTime(QDate(2021, 1, 5), QTime(8, 9, 10)) << true;
    QTest::newRow("empty") << "  " << QDateTime() << true;
    QTest::newRow("month first") << "01/31/2021" << QDateTime() << false;
    QTest::newRow("ISO") << "2021-01-05" << QDateTime() << false;
}

// The valuation date is read as the Brazilian form whatever the host's locale.
void TestRreoAnexo10::dataDeAvaliacao()
{
    QFETCH(QString, texto);
    QFETCH(QDateTime, data);
    QFETCH(bool, valida);
    if (valida)
        QCOMPARE(dataAvaliacaoAtuarial(texto), data);
    else
        QVERIFY_THROWS_EXCEPTION(ConvertError, dataAvaliacaoAtuarial(texto));
}

QTEST_MAIN(TestRreoAnexo10)
#include "tst_RreoAnexo10.moc"
