#include "AmbienteRgfPeriodo.h"
#include "ExercicioRgf.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "annexes/rgf/RgfAnexo3.h"
#include "annexes/rgf/RgfAnexo4.h"
#include "platform/SqlQuery.h"
#include "schema/DemoDatabase.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// "SALDO_ANTERIOR QUAD_1 QUAD_2 QUAD_3" of a stored line of the period.
QString linha(TestDatabase& base, int codigo, const QString& quadrimestre, const QString& semestral)
{
    AmbienteRgfPeriodo amb(base);
    return amb.valores("ANEXO_RGF_03", {"SALDO_ANTERIOR", "QUAD_1", "QUAD_2", "QUAD_3"}, codigo, quadrimestre,
                       semestral);
}

// The guarantees of an exercise: the state's internal operation (line 3) carried over and moved in
// March, June, July and November, an external one (line 2) in October, a unit that is no entity
// (left out), and a counter-guarantee received from the state (line 20 of the current catalogue).
void garantias(AmbienteRgfPeriodo& amb, int ano)
{
    amb.lanca("812140101", ano, 0, 1000, 0);
    amb.lanca("812140104", ano, 3, 100, 0);
    amb.lanca("812140122", ano, 6, 250, 50);
    amb.lanca("812140101", ano, 7, 50, 0);
    amb.lanca("812140119", ano, 11, 10, 0);
    amb.lanca("812140204", ano, 10, 4, 0);
    amb.lanca("812140101", ano, 5, 7777, 0, {}, 10, 99);
    amb.lanca("811140301", ano, 0, 500, 0);
    amb.lanca("811140398", ano, 9, 20, 0);
    // Not a guarantee account of the annex.
    amb.lanca("812140102", ano, 2, 999, 0);
}

} // namespace

class TestRgfAnexo3 : public QObject
{
    Q_OBJECT

private slots:
    void periodos_data();
    void periodos();
    void rcl_data();
    void rcl();
    void rcl2019();
    void recusas_data();
    void recusas();
    void falhaDoAnexo3();
    void semAnexo3Proprio_data();
    void semAnexo3Proprio();
    void impressao_data();
    void impressao();
};

void TestRgfAnexo3::periodos_data()
{
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<QString>("quadrimestre");
    QTest::addColumn<QString>("linha3");
    QTest::addColumn<QString>("linha1");
    QTest::addColumn<QString>("linha20");
    QTest::newRow("N1") << "N"
                        << "1"
                        << "1000.00 1100.00 0.00 0.00"
                        << "1000.00 1100.00 0.00 0.00"
                        << "500.00 500.00 0.00 0.00";
    QTest::newRow("N2") << "N"
                        << "2"
                        << "1000.00 1100.00 1350.00 0.00"
                        << "1000.00 1100.00 1350.00 0.00"
                        << "500.00 500.00 500.00 0.00";
    QTest::newRow("N3") << "N"
                        << "3"
                        << "1000.00 1100.00 1350.00 1360.00"
                        << "1000.00 1100.00 1350.00 1364.00"
                        << "500.00 500.00 500.00 520.00";
    QTest::newRow("S1") << "S"
                        << "1"
                        << "1000.00 1300.00 0.00 0.00"
                        << "1000.00 1300.00 0.00 0.00"
                        << "500.00 500.00 0.00 0.00";
    QTest::newRow("S2") << "S"
                        << "2"
                        << "1000.00 1300.00 1360.00 0.00"
                        << "1000.00 1300.00 1364.00 0.00"
                        << "500.00 500.00 520.00 0.00";
}

// The balance carried over and at the end of each period the period reaches (the later columns 0),
// the sums of the sections, the lines without accounts at 0, and the period's rows only.
void TestRgfAnexo3::periodos()
{
    QFETCH(QString, semestral);
    QFETCH(QString, quadrimestre);
    QFETCH(QString, linha3);
    QFETCH(QString, linha1);
    QFETCH(QString, linha20);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "MG");
    AmbienteRgfPeriodo amb(base);
    garantias(amb, 2020);
    for (const QString mes : {"04", "06", "08", "12"})
        amb.rcl(mes, 2020, 1000000, 0);
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo3>(quadrimestre, semestral);
    QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(linha(base, 3, quadrimestre, semestral), linha3);
    QCOMPARE(linha(base, 1, quadrimestre, semestral), linha1);
    QCOMPARE(linha(base, 11, quadrimestre, semestral), linha1);
    QCOMPARE(linha(base, 20, quadrimestre, semestral), linha20);
    QCOMPARE(linha(base, 18, quadrimestre, semestral), linha20);
    QCOMPARE(linha(base, 28, quadrimestre, semestral), linha20);
    for (int vazia : {4, 5, 6, 7, 8, 9, 10, 19, 25, 26, 27})
        QCOMPARE(linha(base, vazia, quadrimestre, semestral), QString("0.00 0.00 0.00 0.00"));
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_03").toInt(), 28);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_03 WHERE TIPO_RELATORIO = 'CONTRA_GARANTIAS'").toInt(), 11);

    // A second run replaces the period's rows.
    QVERIFY(dm->executa(false, false).ok());
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_03").toInt(), 28);
}

void TestRgfAnexo3::rcl_data()
{
    QTest::addColumn<int>("divisor");
    QTest::addColumn<bool>("dezembro");        // annex 3 holds the previous December
    QTest::addColumn<QStringList>("esperado"); // lines 11 to 17
    QTest::newRow("reais") << 1 << true
                           << QStringList{"1000.00 1100.00 1350.00 1364.00",
                                          "50000.00 100000.00 300000.00 0.00",
                                          "0.00 10000.00 0.00 0.00",
                                          "50000.00 90000.00 300000.00 0.00",
                                          "2.00 1.22 0.45 0.00",
                                          "11000.00 19800.00 66000.00 0.00",
                                          "9900.00 17820.00 59400.00 0.00"};
    QTest::newRow("milhares") << 1000 << true << QStringList{"1.00 1.10 1.35 1.36",  "50.00 100.00 300.00 0.00",
                                                             "0.00 10.00 0.00 0.00", "50.00 90.00 300.00 0.00",
                                                             "2.00 1.22 0.45 0.00",  "11.00 19.80 66.00 0.00",
                                                             "9.90 17.82 59.40 0.00"};
    // Neither stored nor to be computed (the previous exercise's database does not answer): that
    // column of the revenue, the share and the limits is stored empty (read here as 0.00).
    QTest::newRow("sem dezembro anterior")
        << 1 << false
        << QStringList{
               "1000.00 1100.00 1350.00 1364.00", "0.00 100000.00 300000.00 0.00", "0.00 10000.00 0.00 0.00",
               "0.00 90000.00 300000.00 0.00",    "0.00 1.22 0.45 0.00",           "0.00 19800.00 66000.00 0.00",
               "0.00 17820.00 59400.00 0.00"};
}

// 2020: the net current revenue of the previous December and of each period's last month, the
// individual amendments of the periods (not of the previous December, before 2021), the adjusted
// revenue, the guarantees' share of it and the two limits; a period without revenue gives 0, a
// previous December that cannot be had an empty column.
void TestRgfAnexo3::rcl()
{
    QFETCH(int, divisor);
    QFETCH(bool, dezembro);
    QFETCH(QStringList, esperado);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "MG");
    AmbienteRgfPeriodo amb(base);
    garantias(amb, 2020);
    if (dezembro)
        amb.rcl("12", 2019, 50000, 5000);
    amb.rcl("04", 2020, 100000, 10000);
    amb.rcl("08", 2020, 300000, 0);
    amb.rcl("12", 2020, 0, 0);
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo3>("3", "N", OpcoesAnexo{true, divisor, false, false});
    QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QStringList obtido;
    for (int codigo = 11; codigo <= 17; ++codigo)
        obtido << linha(base, codigo, "3", "N");
    QCOMPARE(obtido, esperado);
    for (int codigo = 12; codigo <= 17; ++codigo)
        QCOMPARE(base.scalar("SELECT SALDO_ANTERIOR FROM ANEXO_RGF_03 WHERE CODIGO = ?", {codigo}).isNull(), !dezembro);
}

// 2019: the revenue, the share of it and the limits on lines 12 to 15; the counter-guarantees from
// line 16, with their own accounts.
void TestRgfAnexo3::rcl2019()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2019, "MG");
    AmbienteRgfPeriodo amb(base);
    garantias(amb, 2019);
    amb.rcl("12", 2018, 20000, 0);
    amb.rcl("04", 2019, 110000, 99999);
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo3>("1", "N");
    QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base, 12, "1", "N"), QString("20000.00 110000.00 0.00 0.00"));
    QCOMPARE(linha(base, 13, "1", "N"), QString("5.00 1.00 0.00 0.00"));
    QCOMPARE(linha(base, 14, "1", "N"), QString("4400.00 24200.00 0.00 0.00"));
    QCOMPARE(linha(base, 15, "1", "N"), QString("3960.00 21780.00 0.00 0.00"));
    QCOMPARE(linha(base, 18, "1", "N"), QString("500.00 500.00 0.00 0.00"));
    QCOMPARE(linha(base, 16, "1", "N"), QString("500.00 500.00 0.00 0.00"));
    QCOMPARE(linha(base, 26, "1", "N"), QString("500.00 500.00 0.00 0.00"));
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_03").toInt(), 26);
    QCOMPARE(base.scalar("SELECT DESCRICAO FROM ANEXO_RGF_03 WHERE CODIGO = 26").toString(),
             QString("TOTAL CONTRAGARANTIAS RECEBIDAS (XI) = (VII + VIII + IX + X)"));
}

void TestRgfAnexo3::recusas_data()
{
    QTest::addColumn<QString>("quadrimestre");
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("quarto quadrimestre") << "4"
                                         << "N"
                                         << "Quadrimestre inválido para o ANEXO III - RGF: \"4\".";
    QTest::newRow("terceiro semestre") << "3"
                                       << "S"
                                       << "Semestre inválido para o ANEXO III - RGF: \"3\".";
    QTest::newRow("zero") << "0"
                          << "N"
                          << "Quadrimestre inválido para o ANEXO III - RGF: \"0\".";
    QTest::newRow("tipo") << "1"
                          << "X"
                          << "Tipo de período inválido para o ANEXO III - RGF: \"X\". Use S (semestral) ou N "
                             "(quadrimestral).";
}

// A period out of its kind's range is refused once, before anything is read or deleted.
void TestRgfAnexo3::recusas()
{
    QFETCH(QString, quadrimestre);
    QFETCH(QString, semestral);
    QFETCH(QString, mensagem);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    AmbienteRgfPeriodo amb(base);
    base.exec("INSERT INTO ANEXO_RGF_03 (CODIGO, QUADRIMESTRE, SEMESTRAL, LAYOUT_STN) VALUES (1, ?, ?, 'S')",
              {quadrimestre, semestral});
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo3>(quadrimestre, semestral);
    QVERIFY(!dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{mensagem});
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_03").toInt(), 1);
}

// Annex 3 of the RREO cannot be computed for a month without rows: the run answers false and the
// period's stored rows stay.
void TestRgfAnexo3::falhaDoAnexo3()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    AmbienteRgfPeriodo amb(base);
    base.exec(
        "INSERT INTO ANEXO_RGF_03 (CODIGO, QUADRIMESTRE, SEMESTRAL, LAYOUT_STN, QUAD_1) VALUES (1, '2', 'N', 'S', "
        "12.5)");
    amb.rcl("04", 2020, 1000, 0);
    QStringList meses;
    amb.servico.registra(Anexo::RreoAnexo3, [&meses](const PedidoAnexo& p) {
        meses << QString::number(p.periodo.mes);
        return ResultadoAnexo::recusado("sem receita");
    });
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo3>("2", "N");
    QVERIFY(!dm->executa(false, false).ok());
    QCOMPARE(meses, QStringList{"8"});
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_03").toInt(), 1);
    QCOMPARE(base.scalar("SELECT QUAD_1 FROM ANEXO_RGF_03").toDouble(), 12.5);
}

void TestRgfAnexo3::semAnexo3Proprio_data()
{
    QTest::addColumn<QString>("anexo");
    QTest::newRow("II") << "II";
    QTest::newRow("III") << "III";
    QTest::newRow("IV") << "IV";
}

// MA's court keeps no annex 3 of its own: the fiscal-management annexes that read its net current
// revenue in that court's layout are refused by their own name and why, without running annex 3 for a
// layout it does not have.
void TestRgfAnexo3::semAnexo3Proprio()
{
    QFETCH(QString, anexo);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2021, "MA");
    AmbienteRgfPeriodo amb(base);
    RecordingDialogSeam seam;
    std::unique_ptr<AnnexModule> dm;
    if (anexo == "II")
        dm = amb.modulo<RgfAnexo2>("1", "N", {}, "N");
    else if (anexo == "III")
        dm = amb.modulo<RgfAnexo3>("1", "N", {}, "N");
    else
        dm = amb.modulo<RgfAnexo4>("1", "N", {}, "N");
    QVERIFY(!dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(),
             QStringList{"O ANEXO " + anexo +
                         " - RGF não está disponível para o exercício de 2021 no layout do Tribunal de Contas - MA: "
                         "esse tribunal não tem ANEXO III - RREO próprio, de onde viria a receita corrente líquida."});
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RREO_03").toInt(), 0);
}

void TestRgfAnexo3::impressao_data()
{
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<QString>("quadrimestre");
    QTest::addColumn<QString>("periodo");
    QTest::addColumn<bool>("terceira");
    QTest::newRow("quadrimestral") << "N"
                                   << "2"
                                   << "JANEIRO/2020 A AGOSTO/2020" << true;
    QTest::newRow("semestral") << "S"
                               << "2"
                               << "JANEIRO/2020 A DEZEMBRO/2020" << false;
}

// The demo's annex printed through the preview: titles, period, year of the balances, the period
// captions (a six-monthly report has no third column), signer 4 in the middle when signer 5 does
// not sign, the missing note's warning; a second print keeps the first's header; the PDF is PDF/A.
void TestRgfAnexo3::impressao()
{
    QFETCH(QString, semestral);
    QFETCH(QString, quadrimestre);
    QFETCH(QString, periodo);
    QFETCH(bool, terceira);
    TestDatabase base;
    base.seedDemo(2020, {});
    base.exec("DELETE FROM LC101_NOTA");
    base.exec("UPDATE PARAMRELATORIO SET ASSINA4 = 'S', ASSINA5 = 'N'");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    AmbienteRgfPeriodo amb(base);
    // The revenue of the months before December reaches into 2019, which the demo does not build here.
    for (const QString mes : {"04", "06", "08"})
        amb.rcl(mes, 2020, 5000000, 100000);
    auto dm = amb.modulo<RgfAnexo3>(quadrimestre, semestral, OpcoesAnexo{true, 1, true, false});
    QVERIFY2(dm->executa(true, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(seam.messageTexts(),
             QStringList{"Nota Explicativa não cadastrada no menu Relatórios -> Nota Explicativa"});
    QCOMPARE(visualizador.shown, 1);
    const QStringList textos = visualizador.layout.texts();
    const QString t = textos.join('\n');
    for (const QString& esperado :
         QStringList{"DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES", "RELATÓRIO DE GESTÃO FISCAL",
                     "GARANTIAS CONCEDIDAS", "CONTRAGARANTIAS RECEBIDAS", periodo, "SALDO DO EXERCÍCIO DE 2020", "R$ 1",
                     "AOS ESTADOS (I)", "TOTAL CONTRAGARANTIAS RECEBIDAS (XIII) = (IX + X + XI + XII)",
                     "RGF – ANEXO 3 (LRF, art. 55, inciso I, alínea \"c\" e art. 40, § 1º)"})
        QVERIFY2(t.contains(esperado), qPrintable(esperado));
    QCOMPARE(textos.contains("3º Quadrimestre"), terceira);
    QCOMPARE(textos.contains("2º Semestre"), !terceira);
    Report& r = dm->relatorio();
    QCOMPARE(r.section("cdsGARANTIAS")->column("QUAD_3")->visible, terceira);
    QCOMPARE(r.section("cdsGARANTIAS")->rows->rowCount(), 17);
    QCOMPARE(r.section("cdsCONTRA_GARANTIAS")->rows->rowCount(), 11);
    QCOMPARE(r.section("cdsGARANTIAS")->rows->value(0, "CODIGO").toInt(), 1);
    // Each print group stays on one page.
    for (const char* secao : {"cdsGARANTIAS", "cdsCONTRA_GARANTIAS"})
        QVERIFY(r.section(secao)->groups.at(0).keepTogether);
    ReportBand* assinantes = r.band("ppRegionAssinatura");
    QVERIFY(assinantes->element("NOME4")->visible);
    QVERIFY(!assinantes->element("NOME5")->visible);
    QCOMPARE(assinantes->element("NOME4")->rect.left(), 71.431);

    seam.clear();
    dm->imprimir();
    QCOMPARE(seam.messageTexts(), QStringList());

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(visualizador.gravaPdfA(r, base.filePath("anexo3.pdf")), QString());
}

QTEST_MAIN(TestRgfAnexo3)
#include "tst_RgfAnexo3.moc"
