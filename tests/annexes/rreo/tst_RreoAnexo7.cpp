#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/RreoAnexo7.h"
#include "platform/ClientDataSet.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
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

#include <map>
#include <memory>

namespace {

// A municipality with a legislative power (01, the chamber, entity 2) and an executive one (02, two
// secretariats of entity 1), and the commitments it carries from earlier exercises on the
// unpaid-commitments accounts.
class Restos
{
public:
    explicit Restos(TestDatabase& base) : m_base(base)
    {
        TableSeed(m_base).client().entity(1, "Prefeitura", {{"TIPO", 1}}).entity(2, "Câmara", {{"TIPO", 2}});
        m_base.exec("INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'PODER LEGISLATIVO')");
        m_base.exec("INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO')");
        m_base.exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA) VALUES ('01', '01', 'Câmara Municipal', 2)");
        m_base.exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA) VALUES ('02', '01', 'Gabinete', 1)");
        m_base.exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA) VALUES ('02', '02', 'Finanças', 1)");
        m_base.exec("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Fornecedor')");
    }

    // A carried commitment of the body `codlo` ("0201001"); returns its key. An empty category is
    // stored as NULL.
    int empenho(int empresa, const QString& codlo, const QString& catec, bool processado, const QDate& data,
                double valor, int anulado = 0)
    {
        const int ficha = ++m_fichas;
        TableSeed(m_base).expenseSheet(ficha, {{"EMPRESA", empresa},
                                               {"CODLO", codlo},
                                               {"CATEC", catec.isEmpty() ? QVariant() : QVariant(catec)},
                                               {"EXTRA", "S"},
                                               {"BALCO", processado ? "321110101" : "321110201"},
                                               {"RPROC", processado ? "S" : "N"}});
        const int pkemp = ++m_empenhos;
        m_base.exec("INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM, PKEMPA, CATEC_ANT, CODLO_ANT) "
                    "VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                    {pkemp, ficha, data, QString::number(valor, 'f', 2), anulado ? QVariant(anulado) : QVariant(),
                     catec.isEmpty() ? QVariant() : QVariant(catec), codlo});
        return pkemp;
    }
    // Cancels part of a commitment: a negative commitment on its record.
    void cancela(int pkemp, const QDate& data, double valor)
    {
        m_base.exec("INSERT INTO DESPES (PKEMP, FICHA, CODIF, DATAE, VADEM, PKEMPA, CATEC_ANT, CODLO_ANT) "
                    "SELECT ?, FICHA, 1, ?, ?, PKEMP, CATEC_ANT, CODLO_ANT FROM DESPES WHERE PKEMP = ?",
                    {++m_empenhos, data, QString::number(-valor, 'f', 2), pkemp});
    }
    void liquida(int pkemp, const QDate& data, double valor)
    {
        m_base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, ?)",
                    {pkemp, ++m_liquidacoes, data, QString::number(valor, 'f', 2)});
    }
    void paga(int pkemp, const QDate& data, double valor)
    {
        m_base.exec("INSERT INTO RATEIO_PAGAMENTO (PKEMP, DTLAN, VALOR) VALUES (?, ?, ?)",
                    {pkemp, data, QString::number(valor, 'f', 2)});
    }

private:
    TestDatabase& m_base;
    int m_fichas = 0;
    int m_empenhos = 0;
    int m_liquidacoes = 0;
};

// A stored row: its place, texts and the twelve amounts by column.
struct Linha
{
    QString orgao, descricao, modalidade, tipo;
    QMap<QString, double> v;
};

QMap<QString, Linha> gravadas(FbDatabase& db, const QString& bimestre)
{
    QMap<QString, Linha> linhas;
    SqlQuery q(db, "SELECT * FROM ANEXO_RREO_07 WHERE BIMESTRE = ?", {bimestre});
    while (q.next()) {
        Linha l;
        l.orgao = q.text("ORGAO");
        l.descricao = q.text("DESCRICAO");
        l.modalidade = q.text("TIPO_MODALIDADE");
        l.tipo = q.text("TIPO_ENTIDADE");
        for (const QString& c : RreoAnexo7::colunasValores())
            l.v.insert(c, q.value(c).toDouble());
        linhas.insert(QStringLiteral("%1,%2,%3").arg(q.text("NIVEL_1"), q.text("NIVEL_2"), q.text("NIVEL_3")), l);
    }
    return linhas;
}

// A bimester of 2020, the second unless told.
std::unique_ptr<RreoAnexo7> cria(SqlConnection& conexao, int divisor = 1, int bimestre = 2)
{
    const QDate fim = QDate(2020, 2 * bimestre, 1).addMonths(1).addDays(-1);
    return std::make_unique<RreoAnexo7>(annexRequest(conexao, QDate(2020, 2 * bimestre - 1, 1), fim, bimestre,
                                                     OpcoesAnexo{true, divisor, false, false}));
}

// Every row an annex 7 module computed, in its order: place, texts and amounts (to the last bit).
QStringList computadas(RreoAnexo7& dm)
{
    QStringList linhas;
    ClientDataSet& cds = dm.linhas();
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList l;
        for (const char* c :
             {"NIVEL_1", "NIVEL_2", "NIVEL_3", "ORGAO", "DESCRICAO", "TIPO_MODALIDADE", "TIPO_ENTIDADE"})
            l << cds.field(QLatin1String(c)).asString();
        for (const QString& c : RreoAnexo7::colunasValores())
            l << QString::number(cds.field(c).asFloat(), 'g', 17);
        linhas << l.join(QLatin1Char('|'));
    }
    return linhas;
}

// The rows of the bimester computed from the reading of the carried commitments and from the
// statement, without storing either.
QPair<QStringList, QStringList> dosDoisModos(FbDatabase& db, int ano, int bimestre)
{
    const QDate inicio(ano, 2 * bimestre - 1, 1);
    const auto calcula = [&](bool agrupa) {
        SqlConnection conexao(db);
        RreoAnexo7 dm(annexRequest(conexao, inicio, inicio.addMonths(2).addDays(-1), bimestre,
                                   OpcoesAnexo{true, 1, false, false}));
        dm.usaMovimentosAgrupados(agrupa);
        if (!dm.executa(false, true).ok())
            return QStringList{QStringLiteral("falhou")};
        return computadas(dm);
    };
    return {calcula(true), calcula(false)};
}

// The commitments of most tests: the executive's two secretariats carry processed and unprocessed
// commitments of both earlier years, one intra-budget and one without a category; the chamber one.
void carrega(Restos& r)
{
    const int gabinete = r.empenho(1, "0201001", "3.3.90.39.00", true, QDate(2019, 5, 10), 1000);
    r.paga(gabinete, QDate(2020, 3, 5), 300);
    r.paga(gabinete, QDate(2020, 5, 5), 200); // after the bimester
    const int antigo = r.empenho(1, "0201001", "4.4.90.51.00", false, QDate(2018, 7, 1), 500);
    r.cancela(antigo, QDate(2020, 1, 20), 50);
    r.liquida(antigo, QDate(2020, 2, 10), 200);
    r.paga(antigo, QDate(2020, 3, 1), 150);
    r.empenho(1, "0201001", "", true, QDate(2019, 8, 1), 70); // no previous-year category
    const int intra = r.empenho(1, "0202001", "3.1.91.13.00", true, QDate(2019, 11, 3), 400);
    r.paga(intra, QDate(2020, 4, 30), 100);
    r.empenho(1, "0202001", "3.3.90.30.00", false, QDate(2019, 12, 1), 250);
    r.empenho(2, "0101001", "3.3.90.39.00", true, QDate(2019, 6, 1), 80);
}

} // namespace

class TestRreoAnexo7 : public QObject
{
    Q_OBJECT

private slots:
    void poderesEOrgaos();
    void divisor();
    void semRestos();
    void falhaMantemOResultadoAnterior();
    void recusas_data();
    void recusas();
    void verificaRestos_data();
    void verificaRestos();
    void garanteAnexo();
    void demonstracao();
    void leituraIgualAConsulta_data();
    void leituraIgualAConsulta();
    void leituraIgualAConsultaNaDemo_data();
    void leituraIgualAConsultaNaDemo();
    void relatorio();

private:
    std::map<int, std::unique_ptr<TestDatabase>> m_exercicios;
};

// Every power gets a row in both sections, its bodies rows in section 1; the section lines add the
// power rows only, the total the two section lines; a commitment without a previous-year category
// counts once, in section 1.
void TestRreoAnexo7::poderesEOrgaos()
{
    TestDatabase base;
    Restos r(base);
    carrega(r);
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    std::unique_ptr<RreoAnexo7> dm(cria(conexao));
    QVERIFY(dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());

    const QMap<QString, Linha> l = gravadas(base.db(), "2");
    QCOMPARE(l.keys(), (QStringList{"1,0,0", "1,1,0", "1,1,10", "1,2,0", "1,2,10", "1,2,20", "2,0,0", "2,1,0", "2,2,0",
                                    "3,0,0"}));
    QCOMPARE(l["1,0,0"].descricao, QString("RESTOS A PAGAR (EXCETO INTRA-ORÇAMENTÁRIOS) (I)"));
    QCOMPARE(l["2,0,0"].descricao, QString("RESTOS A PAGAR (INTRA-ORÇAMENTÁRIOS) (II)"));
    QCOMPARE(l["3,0,0"].descricao, QString("TOTAL (III) = (I + II)"));
    QCOMPARE(l["3,0,0"].modalidade, QString("SOMA"));
    QCOMPARE(l["2,0,0"].modalidade, QString("SOMA1"));

    // The chamber: a legislative power by its entity and its name.
    QCOMPARE(l["1,1,0"].orgao, QString("01"));
    QCOMPARE(l["1,1,0"].descricao, QString("PODER LEGISLATIVO"));
    QCOMPARE(l["1,1,0"].tipo, QString("L"));
    QCOMPARE(l["1,1,10"].orgao, QString("0101"));
    QCOMPARE(l["1,1,10"].descricao, QString("Câmara Municipal"));
    QCOMPARE(l["1,1,10"].v["RESTOS_PROC_ANO_ANTERIOR"], 80.0);
    QCOMPARE(l["2,1,0"].modalidade, QString("INTRA"));

    const Linha& gabinete = l["1,2,10"];
    QCOMPARE(gabinete.orgao, QString("0201"));
    QCOMPARE(gabinete.modalidade, QString("EXCETO"));
    QCOMPARE(gabinete.tipo, QString("E"));
    QCOMPARE(gabinete.v["RESTOS_PROC_ANO_ANTERIOR"], 1070.0);
    QCOMPARE(gabinete.v["RESTOS_PROC_ANOS_ANTERIORES"], 0.0);
    QCOMPARE(gabinete.v["RESTOS_PROC_PAGOS"], 300.0);
    QCOMPARE(gabinete.v["RESTOS_PROC_SALDO"], 770.0);
    QCOMPARE(gabinete.v["RESTOS_NPROC_ANOS_ANTERIORES"], 500.0);
    QCOMPARE(gabinete.v["RESTOS_NPROC_CANCELADOS"], 50.0);
    QCOMPARE(gabinete.v["RESTOS_NPROC_LIQUIDADOS"], 200.0);
    QCOMPARE(gabinete.v["RESTOS_NPROC_PAGOS"], 150.0);
    QCOMPARE(gabinete.v["RESTOS_NPROC_SALDO"], 300.0);
    QCOMPARE(gabinete.v["RESTOS_SALDO_TOTAL"], 1070.0);
    QCOMPARE(l["1,2,20"].descricao, QString("Finanças"));
    QCOMPARE(l["1,2,20"].v["RESTOS_PROC_ANO_ANTERIOR"], 0.0);
    QCOMPARE(l["1,2,20"].v["RESTOS_NPROC_ANO_ANTERIOR"], 250.0);

    const Linha& executivo = l["1,2,0"];
    QCOMPARE(executivo.orgao, QString("02"));
    QCOMPARE(executivo.v["RESTOS_PROC_ANO_ANTERIOR"], 1070.0);
    QCOMPARE(executivo.v["RESTOS_NPROC_SALDO"], 550.0);
    QCOMPARE(executivo.v["RESTOS_SALDO_TOTAL"], 1320.0);
    const Linha& executivoIntra = l["2,2,0"];
    QCOMPARE(executivoIntra.v["RESTOS_PROC_ANO_ANTERIOR"], 400.0);
    QCOMPARE(executivoIntra.v["RESTOS_PROC_PAGOS"], 100.0);
    QCOMPARE(executivoIntra.v["RESTOS_SALDO_TOTAL"], 300.0);

    // Line 1 is the two section-1 power rows (the bodies are not added again), line 2 the
    // section-2 ones, and line 3 the two lines, column by column.
    for (const QString& c : RreoAnexo7::colunasValores()) {
        QCOMPARE(l["1,0,0"].v[c], l["1,1,0"].v[c] + l["1,2,0"].v[c]);
        QCOMPARE(l["2,0,0"].v[c], l["2,1,0"].v[c] + l["2,2,0"].v[c]);
        QCOMPARE(l["3,0,0"].v[c], l["1,0,0"].v[c] + l["2,0,0"].v[c]);
    }
    QCOMPARE(l["1,0,0"].v["RESTOS_PROC_ANO_ANTERIOR"], 1150.0);
    QCOMPARE(l["3,0,0"].v["RESTOS_PROC_ANO_ANTERIOR"], 1550.0);
    // The fixed lines take the kind of the last row the statement gave (an executive body).
    QCOMPARE(l["3,0,0"].tipo, QString("E"));
}

// In thousands: every amount and both balances are divided (the balances from the amounts as read)
// and the total is the sum of the two balances as stored.
void TestRreoAnexo7::divisor()
{
    TestDatabase base;
    Restos r(base);
    const int e = r.empenho(1, "0201001", "3.3.90.39.00", true, QDate(2019, 5, 10), 1234567.89);
    r.paga(e, QDate(2020, 1, 10), 1000.49);
    r.empenho(1, "0201001", "3.3.90.39.00", false, QDate(2017, 5, 10), 2500.51);
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    std::unique_ptr<RreoAnexo7> dm(cria(conexao, 1000));
    QVERIFY(dm->executa(false, false).ok());
    const Linha l = gravadas(base.db(), "2")["1,1,10"];
    QCOMPARE(l.v["RESTOS_PROC_ANO_ANTERIOR"], 1234.57);
    QCOMPARE(l.v["RESTOS_PROC_PAGOS"], 1.0);
    QCOMPARE(l.v["RESTOS_PROC_SALDO"], 1233.57); // 1233567.40, not 1234.57 - 1.00
    QCOMPARE(l.v["RESTOS_NPROC_SALDO"], 2.5);
    QCOMPARE(l.v["RESTOS_SALDO_TOTAL"], 1236.07);
}

// A bimester without carried commitments stores the three fixed lines at zero.
void TestRreoAnexo7::semRestos()
{
    TestDatabase base;
    Restos r(base);
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    std::unique_ptr<RreoAnexo7> dm(cria(conexao));
    QVERIFY(dm->executa(false, false).ok());
    const QMap<QString, Linha> l = gravadas(base.db(), "2");
    QCOMPARE(l.keys(), (QStringList{"1,0,0", "2,0,0", "3,0,0"}));
    for (const Linha& linha : l) {
        QCOMPARE(linha.tipo, QString());
        for (double v : linha.v)
            QCOMPARE(v, 0.0);
    }
}

// The database refuses a row while the new lines are stored: the run gives false, one message, and
// the bimester keeps its previous rows.
void TestRreoAnexo7::falhaMantemOResultadoAnterior()
{
    TestDatabase base;
    Restos r(base);
    carrega(r);
    RecordingDialogSeam seam;
    {
        SqlConnection conexao(base.db());
        std::unique_ptr<RreoAnexo7> dm(cria(conexao));
        QVERIFY(dm->executa(false, false).ok());
    }
    r.empenho(1, "0202001", "3.3.90.30.00", true, QDate(2019, 12, 1), 999);
    base.db().executeImmediate("CREATE EXCEPTION E_TESTE 'linha recusada'");
    base.db().executeImmediate("CREATE TRIGGER T_RECUSA FOR ANEXO_RREO_07 BEFORE INSERT AS BEGIN "
                               "IF (NEW.NIVEL_3 = 20) THEN EXCEPTION E_TESTE; END");
    SqlConnection conexao(base.db());
    std::unique_ptr<RreoAnexo7> dm(cria(conexao));
    QVERIFY(!dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY2(seam.messageTexts().first().contains("linha recusada"), qPrintable(seam.messageTexts().first()));
    const QMap<QString, Linha> l = gravadas(base.db(), "2");
    QCOMPARE(l.size(), 10);
    QCOMPARE(l["1,2,20"].v["RESTOS_PROC_ANO_ANTERIOR"], 0.0);
}

void TestRreoAnexo7::recusas_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QString>("texto");
    QTest::newRow("bimester 7") << 7 << QDate(2020, 12, 31) << "Bimestre inválido para o ANEXO VII - RREO: \"7\".";
    QTest::newRow("bimester 0") << 0 << QDate(2020, 2, 29) << "Bimestre inválido para o ANEXO VII - RREO: \"0\".";
    QTest::newRow("no last day") << 1 << QDate() << "O período do ANEXO VII - RREO não tem data final.";
}

// A period the module cannot read is refused before anything changes.
void TestRreoAnexo7::recusas()
{
    QFETCH(int, bimestre);
    QFETCH(QDate, fim);
    QFETCH(QString, texto);
    TestDatabase base;
    Restos r(base);
    base.exec("INSERT INTO ANEXO_RREO_07 (BIMESTRE, NIVEL_1, NIVEL_2, NIVEL_3) VALUES (?, 1, 0, 0)",
              {QString::number(bimestre)});
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    RreoAnexo7 dm(annexRequest(conexao, QDate(2020, 1, 1), fim, bimestre));
    QVERIFY(!dm.executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{texto});
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_07").toInt(), 1);
}

void TestRreoAnexo7::verificaRestos_data()
{
    QTest::addColumn<QString>("codlo");
    QTest::addColumn<QString>("catec");
    QTest::addColumn<bool>("falta");
    QTest::newRow("complete") << "0201001"
                              << "3.3.90.39.00" << false;
    QTest::newRow("no unit") << "0201"
                             << "3.3.90.39.00" << true;
    QTest::newRow("no local code") << ""
                                   << "3.3.90.39.00" << true;
    QTest::newRow("no category") << "0201001"
                                 << "" << true;
}

// Whether some carried commitment lacks a code the annex groups by.
void TestRreoAnexo7::verificaRestos()
{
    QFETCH(QString, codlo);
    QFETCH(QString, catec);
    QFETCH(bool, falta);
    TestDatabase base;
    Restos r(base);
    const int e = r.empenho(1, "0201001", catec, true, QDate(2019, 5, 10), 10);
    base.exec("UPDATE DESPES SET CODLO_ANT = ? WHERE PKEMP = ?", {codlo.isEmpty() ? QVariant() : QVariant(codlo), e});
    SqlConnection conexao(base.db());
    std::unique_ptr<RreoAnexo7> dm(cria(conexao));
    QCOMPARE(dm->verificaRestos(), falta);
}

// The service computes the bimester only while it has no rows, with the request's dates.
void TestRreoAnexo7::garanteAnexo()
{
    TestDatabase base;
    Restos r(base);
    carrega(r);
    RecordingDialogSeam seam;
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    SqlConnection conexao(base.db());
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo.bimestre = 1;
    pedido.periodo.inicio = QDate(2020, 1, 1);
    pedido.periodo.fim = QDate(2020, 2, 29);

    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo7, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    // Up to February: the March payment is not yet made.
    QCOMPARE(gravadas(base.db(), "1")["1,2,10"].v["RESTOS_PROC_PAGOS"], 0.0);
    base.exec("UPDATE ANEXO_RREO_07 SET DESCRICAO = 'alterada' WHERE NIVEL_3 = 10");
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo7, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(gravadas(base.db(), "1")["1,2,10"].descricao, QString("alterada"));
    QCOMPARE(seam.messageTexts(), QStringList());
}

// The demo municipality's carried commitments: several bodies of the executive and the chamber. The
// employer's contributions, its only intra-budget expense, are paid within their exercise (the pension
// fund's intra-budget revenue is the expense liquidated in the year), so nothing intra-budget is
// carried.
void TestRreoAnexo7::demonstracao()
{
    TestDatabase base;
    base.seedDemo(2020, {});
    RecordingDialogSeam seam;
    SqlConnection conexao(base.db());
    std::unique_ptr<RreoAnexo7> dm(cria(conexao, 1, 6));
    QVERIFY(dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    const QMap<QString, Linha> l = gravadas(base.db(), "6");
    int orgaos = 0;
    for (auto it = l.cbegin(); it != l.cend(); ++it)
        orgaos += it.key().endsWith(",0") ? 0 : 1;
    QVERIFY2(orgaos >= 4, qPrintable(QString::number(orgaos)));
    QCOMPARE(l["1,1,10"].tipo, QString("L"));
    QCOMPARE(l["2,0,0"].v["RESTOS_NPROC_ANO_ANTERIOR"], 0.0);
    QVERIFY(l["1,0,0"].v["RESTOS_PROC_PAGOS"] > 0);
    QVERIFY(l["1,0,0"].v["RESTOS_NPROC_LIQUIDADOS"] > 0);
    QVERIFY(!dm->verificaRestos());
}

void TestRreoAnexo7::leituraIgualAConsulta_data()
{
    QTest::addColumn<int>("bimestre");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("6") << 6;
}

// The reading of the carried commitments gives the statement's rows to the cent: movements on both
// sides of the end date and on it, annulled liquidations, partial payments and cancellations, the
// exercise's own commitments on the carried sheets, sheets without RPROC, categories too short to
// hold a modality, bodies and powers without a name, commitments without a body, a legislative
// power by its name alone.
void TestRreoAnexo7::leituraIgualAConsulta()
{
    QFETCH(int, bimestre);
    TestDatabase base;
    Restos r(base);
    carrega(r);
    base.exec("INSERT INTO TABPODER (PODER, NOME) VALUES ('03', 'LEGISLATIVO - CONSÓRCIO')");
    base.exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA) VALUES ('03', '01', 'Consórcio', 1)");

    const int abril = r.empenho(1, "0202001", "3.3.90.39.00", false, QDate(2019, 3, 1), 900);
    r.liquida(abril, QDate(2020, 4, 30), 400); // the last day of bimester 2
    r.liquida(abril, QDate(2020, 5, 1), 100);
    r.liquida(abril, QDate(2020, 4, 30), -40); // an annulled part
    r.paga(abril, QDate(2020, 4, 30), 360);
    r.cancela(abril, QDate(2020, 12, 31), 400);
    r.cancela(abril, QDate(2019, 12, 20), 10); // cancelled in the year it was inscribed
    const int intraNproc = r.empenho(1, "0202001", "3.1.91.13.00", false, QDate(2017, 2, 1), 310.55);
    r.liquida(intraNproc, QDate(2020, 1, 15), 310.55);
    r.paga(intraNproc, QDate(2020, 11, 3), 300.01);
    r.empenho(1, "0202001", "3.3.9", true, QDate(2019, 4, 4), 12.34);     // modality too short: not intra
    r.empenho(1, "0202001", "3.3.91", true, QDate(2019, 4, 4), 45.67);    // just long enough: intra
    r.empenho(1, "0201001", "3.3.90.39.00", true, QDate(2020, 1, 5), 99); // of the exercise itself
    const int doExercicio = r.empenho(1, "0201001", "3.3.90.39.00", false, QDate(2020, 3, 5), -25);
    r.paga(doExercicio, QDate(2020, 3, 6), 1);
    r.empenho(1, "0209001", "3.3.90.39.00", true, QDate(2019, 2, 2), 777); // a body without a name
    r.empenho(1, "0901001", "3.3.90.39.00", true, QDate(2019, 2, 2), 888); // a power without a name
    r.empenho(1, "0301001", "3.3.90.39.00", false, QDate(2018, 2, 2), 55); // legislative by its name
    const int semOrgao = r.empenho(1, "0202001", "3.3.90.39.00", true, QDate(2019, 2, 2), 44);
    base.exec("UPDATE DESPES SET CODLO_ANT = NULL WHERE PKEMP = ?", {semOrgao});
    const int semRproc = r.empenho(1, "0202001", "3.3.90.39.00", true, QDate(2019, 2, 2), 33);
    base.exec("UPDATE DESDIS SET RPROC = NULL WHERE FICHA = (SELECT FICHA FROM DESPES WHERE PKEMP = ?)", {semRproc});
    // A commitment of an ordinary sheet is no carried one.
    const int comum = r.empenho(1, "0202001", "3.3.90.39.00", true, QDate(2019, 2, 2), 5000);
    base.exec("UPDATE DESDIS SET BALCO = '522910000' WHERE FICHA = (SELECT FICHA FROM DESPES WHERE PKEMP = ?)",
              {comum});

    RecordingDialogSeam seam;
    const auto [lidas, consultadas] = dosDoisModos(base.db(), 2020, bimestre);
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(lidas, consultadas);
    // Three section lines, the executive and the two legislative powers in both sections, the
    // bodies with a name: two of the executive, one of each legislative power.
    QCOMPARE(lidas.size(), 3 + 6 + 4);
}

void TestRreoAnexo7::leituraIgualAConsultaNaDemo_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("bimestre");
    for (int ano = 2019; ano <= 2022; ++ano)
        for (int b : {1, 3, 6})
            QTest::addRow("%d %d", ano, b) << ano << b;
}

// On the demo's exercises the reading gives the statement's rows to the cent, in every bimester.
void TestRreoAnexo7::leituraIgualAConsultaNaDemo()
{
    QFETCH(int, ano);
    QFETCH(int, bimestre);
    std::unique_ptr<TestDatabase>& base = m_exercicios[ano];
    if (!base) {
        base = std::make_unique<TestDatabase>();
        base->seedDemo(ano, {1, 0.2});
    }
    RecordingDialogSeam seam;
    const auto [lidas, consultadas] = dosDoisModos(base->db(), ano, bimestre);
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(lidas, consultadas);
    QVERIFY2(lidas.size() > 8, qPrintable(lidas.join(QLatin1Char('\n'))));
}

// The stored sixth bimester of the demo, read back for the report: titles, period, the heads of
// the previous year, bodies indented and plain, the other rows shaded; the PDF is PDF/A.
void TestRreoAnexo7::relatorio()
{
    TestDatabase base;
    base.seedDemo(2020, {});
    base.exec("DELETE FROM LC101_NOTA");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', 'ANEXO VII - RESTOS', "
              "'6', 'Nota do sexto bimestre')");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    SqlConnection conexao(base.db());
    RreoAnexo7 dm(annexRequest(conexao, QDate(2020, 11, 1), QDate(2020, 12, 31), 6, OpcoesAnexo{true, 1, true, false}));
    QVERIFY(dm.executa(true, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(visualizador.shown, 1);

    const QStringList textos = visualizador.layout.texts();
    for (const QString& t : QStringList{
             "RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA", "DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO",
             "RREO – Anexo 7 (LRF, art. 53, inciso V)", "PERIODO: Janeiro a Dezembro 2020/BIMESTRE 6", "PODER / ORGÃO",
             "Em 31 de Dezembro 2019", "R$ 1", "Nota do sexto bimestre", "TOTAL (III) = (I + II)",
             "Secretaria Municipal de Educação", DemoDatabase::clientName()})
        QVERIFY2(textos.contains(t), qPrintable(t));
    QCOMPARE(textos.count("Em 31 de Dezembro 2019"), 2);

    // A body sits 1.56 mm to the right of its power, code and name alike.
    const auto x = [&](const QString& texto) {
        for (const ReportLayout::Page& p : visualizador.layout.pages)
            for (const ReportLayout::Item& i : p.items)
                if (i.kind == ReportLayout::Item::Text && i.text == texto)
                    return i.rect.x();
        return -1.0;
    };
    QCOMPARE(qRound((x("0203") - x("02")) * 1000), 1560);
    QCOMPARE(qRound((x("Secretaria Municipal de Educação") - x("PODER EXECUTIVO")) * 1000), 1560);
    QCOMPARE(qRound((x("PODER EXECUTIVO") - x("02")) * 1000), 9789);

    int sombreadas = 0;
    for (const ReportLayout::Item& i : visualizador.layout.pages.front().items)
        sombreadas += i.kind == ReportLayout::Item::Fill ? 1 : 0;
    const int naoOrgaos =
        base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_07 WHERE BIMESTRE = '6' AND NIVEL_3 = 0").toInt();
    QCOMPARE(sombreadas, naoOrgaos);

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(visualizador.gravaPdfA(dm.relatorio(), base.filePath("anexo7.pdf")), QString());
}

QTEST_MAIN(TestRreoAnexo7)
#include "tst_RreoAnexo7.moc"
