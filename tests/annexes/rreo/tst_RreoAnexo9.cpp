#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rreo/AnexosRreo.h"
#include "annexes/rreo/RreoAnexo9.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "support/AnnexRequest.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// One stored line: DOT_ATUAL, ACUMULADA, DEMP_ACUMULADA, SALDO_NAO.
using Valores = QVector<double>;

QMap<int, Valores> gravadas(FbDatabase& db, const QString& bimestre)
{
    QMap<int, Valores> linhas;
    SqlQuery q(db,
               "SELECT CODIGO, DOT_ATUAL, ACUMULADA, DEMP_ACUMULADA, SALDO_NAO FROM ANEXO_RREO_09 WHERE BIMESTRE = ?",
               {bimestre});
    while (q.next())
        linhas.insert(q.value(0).toInt(),
                      {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()});
    return linhas;
}

// The third bimester of 2020 with the typed incentives of lines 6 (10 and 4) and 7 (20 and 5).
std::unique_ptr<RreoAnexo9> anexo(SqlConnection& conexao, const OpcoesAnexo& opcoes = {})
{
    return std::make_unique<RreoAnexo9>(annexRequest(conexao, QDate(2020, 1, 1), QDate(2020, 6, 30), 3, opcoes),
                                        RreoAnexo9::Incentivos{10.0, 20.0, 4.0, 5.0});
}

QString texto(Report& r, const QString& elemento)
{
    ReportElement* e = r.element(elemento);
    return e ? e->text : QString();
}

} // namespace

class TestRreoAnexo9 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linhasDoBimestre();
    void fonteDeCredito2019();
    void divisorNaoAlcancaOsDigitados();
    void anoSemCatalogoNaoApaga();
    void falhaAoGravarMantemAsLinhas();
    void relatorio();
    void garanteAnexo();

private:
    std::unique_ptr<TestDatabase> m_base;
    std::unique_ptr<SqlConnection> m_conexao;
};

void TestRreoAnexo9::init()
{
    m_base = std::make_unique<TestDatabase>();
    m_base->loadFixture("annexes/rreo/fixtures/anexo9.sql");
    m_conexao = std::make_unique<SqlConnection>(m_base->db());
}

void TestRreoAnexo9::cleanup()
{
    m_conexao.reset();
    m_base.reset();
}

// Every line of the bimester as the fixture gives it by hand: the deduction lowers the credit
// revenue, the 1 July movements count nowhere, the sums and the golden rule follow.
void TestRreoAnexo9::linhasDoBimestre()
{
    RecordingDialogSeam seam;
    QVERIFY(anexo(*m_conexao)->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList());

    const QMap<int, Valores> l = gravadas(m_base->db(), "3");
    QCOMPARE(l.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Forecast 2000 + 500 - 100, updated by 300 and -10; realised 800 + 100 - 40.
    QCOMPARE(l.value(1), (Valores{2690, 860, 0, 1830}));
    QCOMPARE(l.value(3), (Valores{1200, 0, 550, 650}));
    QCOMPARE(l.value(4), (Valores{300, 0, 120, 180}));
    QCOMPARE(l.value(5), (Valores{400, 0, 400, 0}));
    QCOMPARE(l.value(2), (Valores{1900, 0, 1070, 830}));
    // The typed incentives, each where its name says.
    QCOMPARE(l.value(6), (Valores{10, 0, 4, 6}));
    QCOMPARE(l.value(7), (Valores{20, 0, 5, 15}));
    QCOMPARE(l.value(8), (Valores{1870, 0, 1061, 809}));
    // Net capital expense less credit revenue; the committed expense against the realised revenue.
    QCOMPARE(l.value(9), (Valores{-820, 0, 201, -1021}));

    QCOMPARE(m_base->scalar("SELECT DESCRICAO FROM ANEXO_RREO_09 WHERE CODIGO = 9").toString(),
             QString("RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (II – I) "));
    QCOMPARE(m_base
                 ->scalar("SELECT COUNT(*) FROM ANEXO_RREO_09 WHERE TIPO_RELATORIO = 'RECEITA' AND FILTRO = 'SQL' "
                          "AND NIVEL_1 = 1 AND NIVEL_2 = 0")
                 .toInt(),
             1);

    // Without the typed values (the court-file generator's run) line 8 is line 2.
    RreoAnexo9 gerador(annexRequest(*m_conexao, QDate(2020, 1, 1), QDate(2020, 6, 30), 3));
    QVERIFY(gerador.executa(false, false).ok());
    const QMap<int, Valores> g = gravadas(m_base->db(), "3");
    QCOMPARE(g.size(), 9);
    QCOMPARE(g.value(8), g.value(2));
    QCOMPARE(g.value(6), (Valores{0, 0, 0, 0}));
}

// 2019 counted credit revenue only from the credit sources, on the records and on the deductions.
void TestRreoAnexo9::fonteDeCredito2019()
{
    m_base->exec("UPDATE CADCLI SET MEXER = '2019'");
    RecordingDialogSeam seam;
    auto dm = anexo(*m_conexao);
    QVERIFY(dm->executa(false, true).ok());
    QVERIFY(dm->linhas().locate("CODIGO", 1));
    QCOMPARE(dm->linhas().field("DOT_ATUAL").asFloat(), 2190.0); // 2000 - 100 + 300 - 10
    QCOMPARE(dm->linhas().field("ACUMULADA").asFloat(), 760.0);  // 800 - 40
    QCOMPARE(dm->linhas().field("SALDO_NAO").asFloat(), 1430.0);
    // Kept in memory only.
    QCOMPARE(gravadas(m_base->db(), "3").size(), 0);
}

// Thousands: what is read is divided (the balance from the unrounded amounts); the typed
// incentives are taken as typed.
void TestRreoAnexo9::divisorNaoAlcancaOsDigitados()
{
    m_base->exec("UPDATE RECEIT SET VAREC = 800.60 WHERE FICHA = 1 AND VAREC = 800");
    RecordingDialogSeam seam;
    QVERIFY(anexo(*m_conexao, {true, 1000, false, false})->executa(false, false).ok());
    const QMap<int, Valores> l = gravadas(m_base->db(), "3");
    QCOMPARE(l.value(1), (Valores{2.69, 0.86, 0, 1.83})); // 1829.40 / 1000, not 2.69 - 0.86
    QCOMPARE(l.value(6), (Valores{10, 0, 4, 6}));
    QCOMPARE(l.value(8), (Valores{-28.1, 0, -7.93, -20.17})); // 1.90 - 10 - 20, 1.07 - 4 - 5, 0.83 - 6 - 15
}

// A year without the catalogue is refused before anything is deleted.
void TestRreoAnexo9::anoSemCatalogoNaoApaga()
{
    m_base->exec("INSERT INTO ANEXO_RREO_09 (BIMESTRE, CODIGO, DOT_ATUAL) VALUES ('3', 1, 123)");
    m_base->exec("UPDATE CADCLI SET MEXER = '2018'");
    RecordingDialogSeam seam;
    QVERIFY(!anexo(*m_conexao)->executa(true, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{"O ANEXO IX - RREO não está disponível para o exercício de 2018."});
    QCOMPARE(gravadas(m_base->db(), "3"), (QMap<int, Valores>{{1, {123, 0, 0, 0}}}));
}

// A row the database refuses: the error is shown once, the bimester keeps its previous rows.
void TestRreoAnexo9::falhaAoGravarMantemAsLinhas()
{
    m_base->exec("INSERT INTO ANEXO_RREO_09 (BIMESTRE, CODIGO, DOT_ATUAL) VALUES ('3', 1, 123)");
    m_base->exec("CREATE EXCEPTION E_ANEXO9 'linha recusada'");
    m_base->exec("CREATE TRIGGER T_ANEXO9 FOR ANEXO_RREO_09 BEFORE INSERT AS BEGIN "
                 "IF (NEW.CODIGO = 9) THEN EXCEPTION E_ANEXO9; END");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    QVERIFY(!anexo(*m_conexao)->executa(true, false).ok());
    QCOMPARE(seam.messageTexts().size(), 1);
    QVERIFY2(seam.messageTexts().first().contains("linha recusada"), qPrintable(seam.messageTexts().first()));
    QCOMPARE(visualizador.shown, 0);
    QCOMPARE(gravadas(m_base->db(), "3"), (QMap<int, Valores>{{1, {123, 0, 0, 0}}}));
}

// The preview of the stored bimester: period, the months of the "Até o Bimestre" heads, the three
// sections, the fixed notes and the explanatory note of the bimester; the report goes to PDF/A.
void TestRreoAnexo9::relatorio()
{
    m_base->exec("INSERT INTO LC101_NOTA (PK_LC101_NOTA, TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES "
                 "(1, 'RRE', 'ANEXO IX - OPERAÇÕES DE CRÉDITO', '3', 'Nota do terceiro bimestre')");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    auto dm = anexo(*m_conexao, {true, 1, true, true});
    QVERIFY(dm->executa(true, false).ok());
    QCOMPARE(visualizador.shown, 1);
    QCOMPARE(seam.messageTexts(), QStringList{"Errata não cadastrada no menu Relatórios -> Cadastro de Errata"});

    Report& r = dm->relatorio();
    QCOMPARE(r.orientation, QPageLayout::Portrait);
    QCOMPARE(texto(r, "ppPERI"), QString("PERIODO: Janeiro a Junho 2020/BIMESTRE 3"));
    QCOMPARE(texto(r, "ppCliente"), QString("Prefeitura de Teste"));
    QCOMPARE(texto(r, "ppunid"), QString("R$ 1"));
    QCOMPARE(r.section("receita")->head("ppLabel9")->text, QString("JAN A JUN"));
    QCOMPARE(r.section("despesa")->head("ppLabel20")->text, QString("JAN A JUN"));
    QCOMPARE(r.section("receita")->rows->rowCount(), 1);
    QCOMPARE(r.section("despesa")->rows->rowCount(), 7);
    QCOMPARE(r.section("total")->rows->rowCount(), 1);
    QCOMPARE(r.section("total")->rows->value(0, "DEMP_ACUMULADA").toDouble(), 201.0);
    QVERIFY(r.band("ppNotas")->visible);
    QVERIFY(r.band("ppNotas")->element("TEXTO")->text.startsWith("1 < Operações de Crédito"));
    QVERIFY(r.band("ppRegionNota")->visible);
    QCOMPARE(r.band("ppRegionNota")->element("TEXTO")->text, QString("Nota do terceiro bimestre"));

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(visualizador.gravaPdfA(r, m_base->filePath("anexo9.pdf")), QString());
}

// The service computes, stores and shows a bimester without rows, and leaves a stored one alone.
void TestRreoAnexo9::garanteAnexo()
{
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    ServicoAnexos servico;
    registraAnexosRreo(servico);
    SqlConnection conexao(m_base->db());
    PedidoAnexo pedido;
    pedido.conexao = &conexao;
    pedido.periodo = {6, 3, QDate(2020, 5, 1), QDate(2020, 6, 30)};

    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo9, pedido).situacao(), ResultadoAnexo::Situacao::Gravado);
    QCOMPARE(visualizador.shown, 1);
    QCOMPARE(gravadas(m_base->db(), "3").value(1), (Valores{2690, 860, 0, 1830}));

    m_base->exec("UPDATE ANEXO_RREO_09 SET DOT_ATUAL = 1 WHERE CODIGO = 1");
    QCOMPARE(servico.garanteAnexo(Anexo::RreoAnexo9, pedido).situacao(), ResultadoAnexo::Situacao::JaGravado);
    QCOMPARE(visualizador.shown, 1);
    QCOMPARE(gravadas(m_base->db(), "3").value(1).first(), 1.0);
    QCOMPARE(seam.messageTexts(), QStringList());
}

QTEST_MAIN(TestRreoAnexo9)
#include "tst_RreoAnexo9.moc"
