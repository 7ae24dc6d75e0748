#include "AmbienteRgfPeriodo.h"
#include "ExercicioRgf.h"
#include "annexes/rgf/RgfAnexo4.h"
#include "platform/SqlQuery.h"
#include "schema/DemoDatabase.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// "NO_QUAD ATE_QUAD VALOR PERC_RCL" of a stored line of the period.
QString linha(TestDatabase& base, int codigo, const QString& quadrimestre = "2", const QString& semestral = "N")
{
    AmbienteRgfPeriodo amb(base);
    return amb.valores("ANEXO_RGF_04", {"NO_QUAD", "ATE_QUAD", "VALOR", "PERC_RCL"}, codigo, quadrimestre, semestral);
}

// Internal loans (line 6) carried over and contracted in February, June and October, closing
// entries left out; an operation by anticipation of revenue in November (line 25, and line 6 in the
// last period); operations outside the limit (10 internal in March, 16 external in July); a
// forbidden operation (21) in June; an instalment of taxes (28) in May.
void operacoes(AmbienteRgfPeriodo& amb, int ano)
{
    amb.lanca("621200000", ano, 0, 0, 1000, "21180110");
    amb.lanca("621200000", ano, 2, 0, 100, "21180110");
    amb.lanca("621300000", ano, 6, 0, 200, "21190010");
    amb.lanca("621200000", ano, 10, 0, 300, "21120010");
    amb.lanca("621200000", ano, 12, 5000, 0, "21180110", 34);
    amb.lanca("212110205", ano, 11, 0, 70);
    amb.lanca("621200000", ano, 3, 0, 500, "21180150");
    amb.lanca("621300000", ano, 7, 0, 250, "21280150");
    amb.lanca("893400000", ano, 6, 0, 9000);
    amb.lanca("893310100", ano, 5, 0, 40);
    // Credit operations of other revenue codes belong to no line.
    amb.lanca("621200000", ano, 4, 0, 123, "11110010");
}

} // namespace

class TestRgfAnexo4 : public QObject
{
    Q_OBJECT

private slots:
    void meses_data();
    void meses();
    void periodos_data();
    void periodos();
    void apuracao_data();
    void apuracao();
    void apuracao2019();
    void estado2022_data();
    void estado2022();
    void recusas_data();
    void recusas();
    void impressao_data();
    void impressao();
};

void TestRgfAnexo4::meses_data()
{
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<QString>("quadrimestre");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::newRow("N1") << "N"
                        << "1"
                        << "01"
                        << "04";
    QTest::newRow("N2") << "N"
                        << "2"
                        << "05"
                        << "08";
    QTest::newRow("N3") << "N"
                        << "3"
                        << "09"
                        << "12";
    QTest::newRow("S1") << "S"
                        << "1"
                        << "01"
                        << "06";
    QTest::newRow("S2") << "S"
                        << "2"
                        << "07"
                        << "12";
    QTest::newRow("S3") << "S"
                        << "3"
                        << ""
                        << "";
    QTest::newRow("N4") << "N"
                        << "4"
                        << ""
                        << "";
}

void TestRgfAnexo4::meses()
{
    QFETCH(QString, semestral);
    QFETCH(QString, quadrimestre);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    AmbienteRgfPeriodo amb(base);
    auto dm = amb.modulo<RgfAnexo4>(quadrimestre, semestral);
    QCOMPARE(dm->mesIni(), inicio);
    QCOMPARE(dm->mesFim(), fim);
}

void TestRgfAnexo4::periodos_data()
{
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<QString>("quadrimestre");
    QTest::addColumn<QString>("linha6");
    QTest::addColumn<QString>("linha17");
    QTest::addColumn<QString>("linha25");
    QTest::addColumn<QString>("linha27");
    QTest::newRow("N1") << "N"
                        << "1"
                        << "100.00 1100.00 0.00 0.00"
                        << "600.00 1600.00 0.00 0.00"
                        << "0.00 0.00 0.00 0.00"
                        << "0.00 0.00 0.00 0.00";
    QTest::newRow("N2") << "N"
                        << "2"
                        << "200.00 1300.00 0.00 0.00"
                        << "450.00 2050.00 0.00 0.00"
                        << "0.00 0.00 0.00 0.00"
                        << "40.00 40.00 0.00 0.00";
    // The last period adds the operation by anticipation of revenue to the internal loans.
    QTest::newRow("N3") << "N"
                        << "3"
                        << "370.00 1670.00 0.00 0.00"
                        << "370.00 2420.00 0.00 0.00"
                        << "0.00 0.00 70.00 0.00"
                        << "0.00 40.00 0.00 0.00";
    QTest::newRow("S1") << "S"
                        << "1"
                        << "300.00 1300.00 0.00 0.00"
                        << "800.00 1800.00 0.00 0.00"
                        << "0.00 0.00 0.00 0.00"
                        << "40.00 40.00 0.00 0.00";
    QTest::newRow("S2") << "S"
                        << "2"
                        << "300.00 1600.00 0.00 0.00"
                        << "550.00 2350.00 0.00 0.00"
                        << "0.00 0.00 70.00 0.00"
                        << "0.00 40.00 0.00 0.00";
}

// What was realised in the period's months (without opening and closing entries) and from January
// up to its end (with the opening, without the closing), the sums over both columns only, and the
// operation by anticipation of revenue in its own line's amount.
void TestRgfAnexo4::periodos()
{
    QFETCH(QString, semestral);
    QFETCH(QString, quadrimestre);
    QFETCH(QString, linha6);
    QFETCH(QString, linha17);
    QFETCH(QString, linha25);
    QFETCH(QString, linha27);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "MG");
    AmbienteRgfPeriodo amb(base);
    operacoes(amb, 2020);
    for (const QString mes : {"04", "06", "08", "12"})
        amb.rcl(mes, 2020, 1000000, 0);
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo4>(quadrimestre, semestral);
    QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base, 6, quadrimestre, semestral), linha6);
    QCOMPARE(linha(base, 17, quadrimestre, semestral), linha17);
    QCOMPARE(linha(base, 25, quadrimestre, semestral).left(linha25.size() - 5), linha25.left(linha25.size() - 5));
    QCOMPARE(linha(base, 27, quadrimestre, semestral), linha27);
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_04").toInt(), 31);
}

void TestRgfAnexo4::apuracao_data()
{
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QStringList>("esperado"); // lines 18 to 26
    QTest::newRow("reais") << 1 << QStringList{"0.00 0.00 1000000.00 0.00", "0.00 0.00 100000.00 0.00",
                                               "0.00 0.00 900000.00 0.00",  "0.00 0.00 9000.00 1.00",
                                               "0.00 0.00 10300.00 1.14",   "0.00 0.00 144000.00 16.00",
                                               "0.00 0.00 129600.00 14.40", "0.00 0.00 0.00 0.00",
                                               "0.00 0.00 63000.00 7.00"};
    QTest::newRow("milhares") << 1000 << QStringList{"0.00 0.00 1000.00 0.00", "0.00 0.00 100.00 0.00",
                                                     "0.00 0.00 900.00 0.00",  "0.00 0.00 9.00 1.00",
                                                     "0.00 0.00 10.30 1.14",   "0.00 0.00 144.00 16.00",
                                                     "0.00 0.00 129.60 14.40", "0.00 0.00 0.00 0.00",
                                                     "0.00 0.00 63.00 7.00"};
}

// The verification of period 2 of 2020: the revenue, the individual amendments and the adjusted
// revenue; the forbidden operations' share; line 22, III (a) + VII - I (a) - II (a), and its share;
// the limits with their bare percentages whatever the divisor.
void TestRgfAnexo4::apuracao()
{
    QFETCH(int, divisor);
    QFETCH(QStringList, esperado);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "MG");
    AmbienteRgfPeriodo amb(base);
    operacoes(amb, 2020);
    amb.rcl("08", 2020, 1000000, 100000);
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo4>("2", "N", OpcoesAnexo{true, divisor, false, false});
    QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QStringList obtido;
    for (int codigo = 18; codigo <= 26; ++codigo)
        obtido << linha(base, codigo);
    QCOMPARE(obtido, esperado);
}

// 2019: no deduction; the revenue with 100 %, the forbidden operations (19), the total (20), the
// limits (21, 22, 24) and the operations by anticipation (23); the other operations from line 25.
// A revenue of 0 leaves every share at 0 and the limits at 0.
void TestRgfAnexo4::apuracao2019()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2019, "MG");
    AmbienteRgfPeriodo amb(base);
    operacoes(amb, 2019);
    amb.rcl("08", 2019, 900000, 55555);
    amb.rcl("04", 2019, 0, 0);
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo4>("2", "N");
    QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base, 18), QString("0.00 0.00 900000.00 100.00"));
    QCOMPARE(linha(base, 19), QString("0.00 0.00 9000.00 1.00"));
    QCOMPARE(linha(base, 20), QString("0.00 0.00 10300.00 1.14"));
    QCOMPARE(linha(base, 21), QString("0.00 0.00 144000.00 16.00"));
    QCOMPARE(linha(base, 22), QString("0.00 0.00 129600.00 14.40"));
    QCOMPARE(linha(base, 24), QString("0.00 0.00 63000.00 7.00"));
    QCOMPARE(linha(base, 26), QString("40.00 40.00 0.00 0.00"));
    QCOMPARE(linha(base, 25), QString("40.00 40.00 0.00 0.00"));
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_04").toInt(), 29);

    RecordingDialogSeam seam1;
    auto primeiro = amb.modulo<RgfAnexo4>("1", "N");
    QVERIFY(primeiro->executa(false, false).ok());
    for (int codigo = 18; codigo <= 24; ++codigo) {
        const QString l = linha(base, codigo, "1");
        QVERIFY2(l.endsWith(codigo == 21   ? " 16.00"
                            : codigo == 22 ? " 14.40"
                            : codigo == 24 ? " 7.00"
                                           : " 0.00"),
                 qPrintable(QString("%1: %2").arg(codigo).arg(l)));
    }
    QCOMPARE(linha(base, 21, "1"), QString("0.00 0.00 0.00 16.00"));
}

void TestRgfAnexo4::estado2022_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("linha2");
    QTest::addColumn<QString>("linha6");
    QTest::newRow("RS") << "RS"
                        << "0.00 100.00 0.00 0.00"
                        << "0.00 30.00 0.00 0.00";
    QTest::newRow("MG") << "MG"
                        << "0.00 200.00 0.00 0.00"
                        << "0.00 60.00 0.00 0.00";
}

// 2022 reads the credit operations by that exercise's revenue codes, those of "RS" apart; line 32
// joins the instalments of line 27.
void TestRgfAnexo4::estado2022()
{
    QFETCH(QString, uf);
    QFETCH(QString, linha2);
    QFETCH(QString, linha6);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2022, uf);
    AmbienteRgfPeriodo amb(base);
    amb.lanca("621200000", 2022, 0, 0, 100, "21110010");
    amb.lanca("621200000", 2022, 0, 0, 200, "21110110");
    amb.lanca("621200000", 2022, 0, 0, 30, "21120010");
    amb.lanca("621200000", 2022, 0, 0, 60, "21120110");
    amb.lanca("863150101", 2022, 2, 0, 5);
    amb.lanca("863150199", 2022, 3, 0, 7);
    amb.rcl("04", 2022, 1000, 0);
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo4>("1", "N");
    QVERIFY2(dm->executa(false, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(linha(base, 2, "1"), linha2);
    QCOMPARE(linha(base, 6, "1"), linha6);
    QCOMPARE(linha(base, 32, "1"), QString("7.00 7.00 0.00 0.00"));
    QCOMPARE(linha(base, 27, "1"), QString("12.00 12.00 0.00 0.00"));
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_04").toInt(), 32);
}

void TestRgfAnexo4::recusas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("quadrimestre");
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("2023") << 2023 << "1"
                          << "N"
                          << "O ANEXO IV - RGF não está disponível para o exercício de 2023 no layout nacional (STN).";
    QTest::newRow("2018") << 2018 << "2"
                          << "S"
                          << "O ANEXO IV - RGF não está disponível para o exercício de 2018 no layout nacional (STN).";
    QTest::newRow("terceiro semestre") << 2020 << "3"
                                       << "S"
                                       << "Semestre inválido para o ANEXO IV - RGF: \"3\".";
}

// A year without lines or a period out of range is refused once; the period's rows stay.
void TestRgfAnexo4::recusas()
{
    QFETCH(int, ano);
    QFETCH(QString, quadrimestre);
    QFETCH(QString, semestral);
    QFETCH(QString, mensagem);
    TestDatabase base;
    ExercicioRgf ex(base.db(), ano);
    AmbienteRgfPeriodo amb(base);
    base.exec("INSERT INTO ANEXO_RGF_04 (CODIGO, QUADRIMESTRE, SEMESTRAL, LAYOUT_STN) VALUES (1, ?, ?, 'S')",
              {quadrimestre, semestral});
    RecordingDialogSeam seam;
    auto dm = amb.modulo<RgfAnexo4>(quadrimestre, semestral);
    QVERIFY(!dm->executa(false, false).ok());
    QCOMPARE(seam.messageTexts(), QStringList{mensagem});
    QCOMPARE(base.scalar("SELECT COUNT(*) FROM ANEXO_RGF_04").toInt(), 1);
}

void TestRgfAnexo4::impressao_data()
{
    QTest::addColumn<QString>("semestral");
    QTest::addColumn<QString>("quadrimestre");
    QTest::addColumn<QString>("periodo");
    QTest::newRow("quadrimestral") << "N"
                                   << "3"
                                   << "JANEIRO/2020 A DEZEMBRO/2020";
    QTest::newRow("semestral") << "S"
                               << "1"
                               << "JANEIRO/2020 A JUNHO/2020";
}

// The demo's annex printed through the preview: titles, sections, the period captions ("No
// Semestre;" of the other operations with its semicolon), signer 4 in the middle, the errata; the
// PDF is PDF/A.
void TestRgfAnexo4::impressao()
{
    QFETCH(QString, semestral);
    QFETCH(QString, quadrimestre);
    QFETCH(QString, periodo);
    TestDatabase base;
    base.seedDemo(2020, {});
    base.exec("DELETE FROM PPA_LDO_NOTA");
    base.exec("INSERT INTO PPA_LDO_NOTA (TIPO, ANEXO, NOTAEXPLICATIVA) VALUES ('RGF', 'ANEXO IV - Operações de "
              "Crédito', 'Errata do anexo 4')");
    base.exec("UPDATE PARAMRELATORIO SET ASSINA4 = 'S', ASSINA5 = 'N'");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    AmbienteRgfPeriodo amb(base);
    // The revenue of the months before December reaches into 2019, which the demo does not build here.
    for (const QString mes : {"04", "06", "08"})
        amb.rcl(mes, 2020, 5000000, 100000);
    auto dm = amb.modulo<RgfAnexo4>(quadrimestre, semestral, OpcoesAnexo{true, 1000, false, true});
    QVERIFY2(dm->executa(true, false).ok(), qPrintable(seam.messageTexts().join('|')));
    QCOMPARE(seam.messageTexts(), QStringList());
    QCOMPARE(visualizador.shown, 1);
    const QStringList textos = visualizador.layout.texts();
    const QString t = textos.join('\n');
    for (const QString& esperado :
         QStringList{"DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO", "OPERAÇÕES DE CRÉDITO",
                     "APURAÇÃO DO CUMPRIMENTO DOS LIMITES", "OUTRAS OPERAÇÕES QUE INTEGRAM A DÍVIDA CONSOLIDADA",
                     periodo, "R$ Milhares", "Errata do anexo 4", "VALOR REALIZADO", "% SOBRE A RCL",
                     "RGF – ANEXO 4 (LRF, art. 55, inciso I, alínea \"d\" e inciso III alínea \"c\")"})
        QVERIFY2(t.contains(esperado), qPrintable(esperado));
    if (semestral == "S") {
        QVERIFY(textos.contains("No Semestre;"));
        QVERIFY(textos.contains("No Semestre"));
        QVERIFY(!textos.contains("No Quadrimestre"));
    } else {
        QVERIFY(textos.contains("No Quadrimestre"));
        QVERIFY(!textos.contains("No Semestre;"));
    }
    Report& r = dm->relatorio();
    QCOMPARE(r.section("cdsOP_CREDITOS")->rows->rowCount(), 17);
    QCOMPARE(r.section("cdsAPURACAO")->rows->rowCount(), 9);
    QCOMPARE(r.section("cdsOUTRAS_OP")->rows->rowCount(), 5);
    QCOMPARE(r.section("cdsOP_CREDITOS")->rows->value(5, "CODIGO").toInt(), 6);
    QVERIFY(r.section("cdsAPURACAO")->groups.at(0).keepTogether); // each print group on one page
    ReportBand* assinantes = r.band("ppRegionAssinatura");
    QVERIFY(assinantes->element("NOME4")->visible);
    QCOMPARE(assinantes->element("NOME4")->rect.left(), 71.226);

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    QCOMPARE(visualizador.gravaPdfA(r, base.filePath("anexo4.pdf")), QString());
}

QTEST_MAIN(TestRgfAnexo4)
#include "tst_RgfAnexo4.moc"
