/*
 * Checks what annex 1 of the RGF prints: captions, notes, signers, hidden lines, the detailed
 * revenue block and the trajectory sub-reports. Except for demonstracao, which computes the demo's
 * figures, and rclDetalhada, which calls the calculation on plain maps, the tests store rows in
 * ANEXO_RGF_01 by hand and print them without computing. The dialog seam and the viewer are
 * created before the module prints, since they collect the messages and the laid-out texts that
 * the assertions read afterwards.
 */
#include "AmbienteRgf1.h"
#include "ExercicioRgf.h"
#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/RclDetalhada.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rreo/AnexosRreo.h"
#include "platform/ReportLayout.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <memory>

namespace {

using Ambiente = AmbienteRgf1;

// A stored line of annex 1 of the month: the month-label row (code 0), an expense line or a
// revenue line.
void linha(FbDatabase& db, int codigo, const QString& descricao, const QString& tipoRelatorio, const QString& mes,
           const QString& ano = "2020", const QString& escopo = "E", const QString& layout = "S",
           const QVariant& perc1 = {})
{
    // Each row has its own transaction, committed before returning, so the module under test finds
    // it stored when it prints.
    TransactionGuard tr(db);
    FbStatement st(tr, "INSERT INTO ANEXO_RGF_01 (NIVEL_1, CODIGO, DESCRICAO, FILTRO, TIPO_RELATORIO, MES, ANO, "
                       "TIPO_ENTIDADE, LAYOUT_STN, PERC1, MES1, MES2, MES3, MES4, MES5, MES6, MES7, MES8, MES9, MES10, "
                       "MES11, MES12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The code fills both NIVEL_1 and CODIGO. These ten values must keep the order of the column
    // list, because the twelve months are appended after them to complete the 22 placeholders.
    QVariantList v{codigo, codigo, descricao, codigo == 0 ? "MES" : "SQL", tipoRelatorio, mes, ano,
                   escopo, layout, perc1};
    // A month label is month * 10000 + year, and MES12 is the row's own month. Walking back from
    // "04" of 2021, MES12 is 42021, MES9 is 12021, MES8 crosses into 122020 and MES1 is 52020.
    int m = mes.toInt();
    int a = ano.toInt();
    // Thirteen slots let the index be the column number; slot 0 stays unused.
    QVector<double> rotulos(13);
    for (int c = 12; c >= 1; --c) {
        rotulos[c] = m * 10000 + a;
        if (--m == 0) {
            m = 12;
            --a;
        }
    }
    // The label row gets the labels; any other row gets its column number as amount (MES1 = 1,
    // MES12 = 12), so each column holds a different value.
    for (int c = 1; c <= 12; ++c)
        v << (codigo == 0 ? rotulos[c] : double(c));
    st.execute(v);
    tr.commit();
}

// The smallest December 2020 that these tests print: the label row, one expense line and one
// revenue line, all stored under the same scope.
void mesDezembro(FbDatabase& db, const QString& escopo = "E")
{
    linha(db, 0, "MESES", "DESPESA", "12", "2020", escopo);
    linha(db, 1, "DESPESA BRUTA COM PESSOAL (I)", "DESPESA", "12", "2020", escopo);
    linha(db, 17, "RECEITA CORRENTE LÍQUIDA - RCL (IV)", "RCL", "12", "2020", escopo);
}

QString todos(const LayoutViewer& v)
{
    // Joined into one string, so contains() finds a fragment inside a longer text. Calling
    // contains() on the list itself, as other checks do, needs a whole text to be equal.
    return v.layout.texts().join('\n');
}

} // namespace

// Qt Test runs a slot once for each row that its _data namesake adds. No state is kept between
// runs: whatever database, seam and viewer a test needs are local to it.
class TestRgfAnexo1Impressao : public QObject
{
    Q_OBJECT

private slots:
    void demonstracao();
    void cabecalhos_data();
    void cabecalhos();
    void assinantes_data();
    void assinantes();
    void linhasOcultasRo();
    void rclDetalhada_data();
    void rclDetalhada();
    void trajetoria_data();
    void trajetoria();
};

// The demo's December 2020, executive, computed and printed: month captions, period, titles, unit,
// the note of the month and the errata warning, the detailed revenue block with the expense's share;
// the PDF is PDF/A.
void TestRgfAnexo1Impressao::demonstracao()
{
    TestDatabase base;
    base.seedDemo(2020, {});
    // The notes already there are removed, so the two inserted below are the only candidates. They
    // share type and period and differ in annex, which makes the annex the thing that must tell
    // them apart.
    base.exec("DELETE FROM LC101_NOTA");
    base.exec("DELETE FROM PPA_LDO_NOTA");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RGF', 'ANEXO I - Despesa com "
              "Pessoal', '12', 'Nota de dezembro')");
    base.exec("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RGF', 'ANEXO II - Dívida', "
              "'12', 'Nota de outro anexo')");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    Ambiente amb(base);
    auto dm = amb.modulo("12", "E", {}, OpcoesAnexo{true, 1, true, true}, "S", true);
    QVERIFY2(dm->executa(true, false).ok(), qPrintable(seam.messageTexts().join('|')));
    // The whole list is compared, so any dialog besides the errata warning fails the test too.
    QCOMPARE(seam.messageTexts(), QStringList{"Errata não cadastrada no menu Relatórios -> Cadastro de Errata"});
    QCOMPARE(visualizador.shown, 1);
    const QString t = todos(visualizador);
    for (const QString& esperado :
         QStringList{"JAN/2020", "DEZ/2020", "JAN/2020 A DEZ/2020", "DEMONSTRATIVO DA DESPESA COM PESSOAL",
                     "RELATÓRIO DE GESTÃO FISCAL", "R$ 1", "Nota de dezembro", DemoDatabase::clientName(),
                     "DESPESA BRUTA COM PESSOAL", "% DA DESPESA SOBRE A RCL"})
        QVERIFY2(t.contains(esperado), qPrintable(esperado));
    QVERIFY(!t.contains("Nota de outro anexo"));
    // The label row supplies the month captions, but its own description must not appear as a
    // text.
    QVERIFY(!visualizador.layout.texts().contains("MESES"));
    const auto dtp = dm->relatorio().section("dtpDetail")->rows;
    QCOMPARE(dtp->rowCount(), 1);
    // A share of exactly 0 or 100 fails as well, so a month left unfilled is caught.
    for (int k = 1; k <= 12; ++k) {
        const double p = dtp->value(0, QStringLiteral("MES%1").arg(k)).toDouble();
        QVERIFY2(p > 0 && p < 100, qPrintable(QString::number(p)));
    }
    // The detailed block takes the place of the plain revenue section, which must then be hidden.
    QVERIFY(!dm->relatorio().section("rcl")->visible);
    // The month-by-month block prints the total personnel expense month by month, and the period's
    // amount (the months' sum) with its share of the adjusted revenue, as the plain block does.
    const auto det = dm->relatorio().section("rclDetalhada")->rows;
    // Gives the first row whose description starts with the prefix, or -1. The prefix is decoded
    // as UTF-8 because of the accented letters. Within this test the name hides the file's linha
    // function.
    const auto linha = [&det](const char* inicio) {
        for (int i = 0; i < det->rowCount(); ++i)
            if (det->value(i, "DESCRICAO").toString().startsWith(QString::fromUtf8(inicio)))
                return i;
        return -1;
    };
    const int despesaTotal = linha("DESPESA TOTAL COM PESSOAL");
    const int rclAjustada = linha("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA");
    // Checked before the indexes are used, as -1 is no row to read from.
    QVERIFY(despesaTotal >= 0 && rclAjustada >= 0);
    double meses = 0;
    for (int k = 1; k <= 12; ++k)
        meses += det->value(despesaTotal, QStringLiteral("MES%1").arg(k)).toDouble();
    const double valor = det->value(despesaTotal, "VALOR").toDouble();
    // The months are the twelve months' net expense (a) of the plain block; the period's amount adds
    // the unprocessed commitments carried at year end (b).
    const auto despesa = dm->relatorio().section("despesa")->rows;
    // The condition on liquida ends the loop at the first match; -1 after it means that the line
    // is missing.
    int liquida = -1;
    for (int i = 0; i < despesa->rowCount() && liquida < 0; ++i)
        if (despesa->value(i, "DESCRICAO").toString().startsWith("DESPESA LÍQUIDA COM PESSOAL"))
            liquida = i;
    QVERIFY(liquida >= 0);
    const double a = despesa->value(liquida, "TOTAL").toDouble();
    const double b = despesa->value(liquida, "RNPROC").toDouble();
    // The sum must be positive, or a block of zeros would agree with an equally empty plain block.
    // The tolerance is wider than the next check's because twelve amounts are added up here.
    QVERIFY2(meses > 0 && qAbs(meses - a) < 0.05, qPrintable(QString::number(meses, 'f', 2)));
    QVERIFY2(qAbs(a + b - valor) < 0.005, qPrintable(QString::number(valor, 'f', 2)));
    const double parcela = valor / det->value(rclAjustada, "VALOR").toDouble() * 100;
    // Allows for a share rounded to two decimals.
    QVERIFY(qAbs(det->value(despesaTotal, "PERC1").toDouble() - parcela) < 0.01);
    QVERIFY(visualizador.layout.texts().contains("% SOBRE A RCL AJUSTADA"));

    // A second print does not fill the header again.
    seam.clear();
    // The errata warning of the first print was cleared above, so a message here could come only
    // from this second print.
    dm->imprimir();
    QCOMPARE(seam.messageTexts(), QStringList());

    // Every text in its box, no formula broken, the tables alike wide.
    QCOMPARE(visualizador.layout.faults, QStringList());
    // An empty string from gravaPdfA is the expected outcome; any text it returns is shown by the
    // failed comparison.
    QCOMPARE(visualizador.gravaPdfA(dm->relatorio(), base.filePath("anexo1.pdf")), QString());
}

void TestRgfAnexo1Impressao::cabecalhos_data()
{
    QTest::addColumn<QString>("escopo");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");
    // JUL/2020 checks a caption from the middle of the window: column 7 of the label row holds
    // 72020. The search is case-sensitive, so "CONSOLIDADO" is ruled out in capitals.
    QTest::newRow("executive") << "E" << 1
                               << QStringList{"DEMONSTRATIVO DA DESPESA COM PESSOAL", "R$ 1", "Prefeitura de Teste",
                                              "JAN/2020 A DEZ/2020", "JUL/2020"}
                               << QStringList{"CONSOLIDADO", "R$ Milhares"};
    // The absent "R$ 1" also rules out a unit caption such as "R$ 1.000", since the search accepts
    // fragments.
    QTest::newRow("consolidated, thousands")
        << "C" << 1000 << QStringList{"DEMONSTRATIVO CONSOLIDADO DA DESPESA COM PESSOAL", "R$ Milhares"}
        << QStringList{"R$ 1"};
    QTest::newRow("legislative") << "L" << 1 << QStringList{"Câmara"} << QStringList{"Prefeitura de Teste"};
}

// Titles, entity and unit captions of the scope and divisor, from stored rows without computing.
void TestRgfAnexo1Impressao::cabecalhos()
{
    QFETCH(QString, escopo);
    QFETCH(int, divisor);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    TestDatabase base;
    // Not read again; it is built for the exercise it sets up in the database.
    ExercicioRgf ex(base.db(), 2020);
    mesDezembro(base.db(), escopo);
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    Ambiente amb(base);
    amb.modulo("12", escopo, {}, OpcoesAnexo{true, divisor, false, false})->imprimir();
    const QString t = todos(visualizador);
    for (const QString& p : presentes)
        QVERIFY2(t.contains(p), qPrintable(p));
    for (const QString& a : ausentes)
        QVERIFY2(!t.contains(a), qPrintable(a));
    // The last two options are off in this test and no message is expected, unlike in
    // demonstracao, where both are on and the errata warning appears.
    QCOMPARE(seam.messageTexts(), QStringList());
}

void TestRgfAnexo1Impressao::assinantes_data()
{
    QTest::addColumn<QString>("escopo");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("assinante");
    QTest::newRow("executive") << "E"
                               << ""
                               << "Prefeito";
    QTest::newRow("legislative") << "L"
                                 << ""
                                 << "Presidente";
    // Scope C finds no signer row 0, so the lowest ID, -5, is taken.
    QTest::newRow("consolidated: no row 0, the first by ID") << "C"
                                                             << ""
                                                             << "Primeiro";
    // For a unit the entity number is the row's ID: unit 2 has row 2, while unit 3 below has none
    // and falls back to -5.
    QTest::newRow("unit with its row") << "UG"
                                       << "2"
                                       << "Presidente";
    QTest::newRow("unit without a row") << "UG"
                                        << "3"
                                        << "Primeiro";
}

// The signers' row by scope, and the first row by ID when the scope's row does not exist.
void TestRgfAnexo1Impressao::assinantes()
{
    QFETCH(QString, escopo);
    QFETCH(QString, entidade);
    QFETCH(QString, assinante);
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020);
    // Row -5 goes in last and has the lowest ID, so a fallback that followed insertion order would
    // pick "Prefeito" and fail.
    for (const auto& [id, nome] : {std::pair{1, "Prefeito"}, {2, "Presidente"}, {-5, "Primeiro"}})
        base.exec("INSERT INTO PARAMRELATORIO (ID, NOME1, CARGO1, ASSINA1) VALUES (?, ?, 'Cargo', 'S')",
                  {id, QString::fromUtf8(nome)});
    base.exec("UPDATE ANEXO_RGF_01 SET ENTIDADE = ?", {entidade});
    mesDezembro(base.db(), escopo);
    // linha does not fill ENTIDADE, so a unit's rows get it here, after mesDezembro has inserted
    // them.
    if (escopo == "UG")
        base.exec("UPDATE ANEXO_RGF_01 SET ENTIDADE = ?", {entidade});
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    Ambiente amb(base);
    amb.modulo("12", escopo, entidade)->imprimir();
    // All three names are looked for, so a second signer printed beside the right one fails the
    // comparison too.
    QStringList nomes;
    for (const char* n : {"Prefeito", "Presidente", "Primeiro"})
        if (visualizador.layout.texts().contains(QString::fromUtf8(n)))
            nomes << QString::fromUtf8(n);
    QCOMPARE(nomes, QStringList{assinante});
}

// The RO court's lines 16 to 18 print only when their switches are on.
void TestRgfAnexo1Impressao::linhasOcultasRo()
{
    TestDatabase base;
    ExercicioRgf ex(base.db(), 2020, "RO");
    base.exec("UPDATE PARAMSTN SET IRRF = 'N', PACS = 'S', VERBAS = 'N'");
    linha(base.db(), 0, "MESES", "DESPESA", "12", "2020", "E", "N");
    for (int codigo = 15; codigo <= 18; ++codigo)
        linha(base.db(), codigo, QStringLiteral("Linha %1").arg(codigo), "DESPESA", "12", "2020", "E", "N");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    Ambiente amb(base);
    // The rows were stored with layout "N", so the module is asked for the same layout.
    amb.modulo("12", "E", {}, {}, "N")->imprimir();
    const QStringList t = visualizador.layout.texts();
    QVERIFY(t.contains("Linha 15"));
    QVERIFY(!t.contains("Linha 16"));
    QVERIFY(t.contains("Linha 17"));
    QVERIFY(!t.contains("Linha 18"));
}

void TestRgfAnexo1Impressao::rclDetalhada_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QStringList>("esperado"); // MES1 of each revenue line, then the share of MES1
    // Annex-3 rows carry MES1 = 1000, 100, 50, 30, 820; transfers of MES1 = 200; expense of MES1 = 410.
    // The expense's own line shows the expense.
    QTest::newRow("2019 SP") << int(RclDetalhada::Caso::Sp2019)
                             << QStringList{"1000", "410", "540", "513", "486", "41"};
    // The limits stay on the full 1000 (54% is 540), while the share is taken on the revenue less
    // transfers: 1000 - 200 = 800, and 410 / 800 is 51.25%.
    QTest::newRow("2019") << int(RclDetalhada::Caso::Outro2019)
                          << QStringList{"1000", "200", "800", "410", "540", "513", "486", "51.25"};
    // The second position stays empty, and the expense comes between the 51.3% and 48.6% limits.
    // The share is 410 / 1000 = 41%.
    QTest::newRow("SP") << int(RclDetalhada::Caso::Sp) << QStringList{"1000", "", "540", "513", "410", "486", "41"};
    // Limits and share both stand on the adjusted 820: 54% is 442.8, 51.3% is 420.66, 48.6% is
    // 398.52, and 410 / 820 is 50%. The annex-3 row of 50 is not among the lines.
    QTest::newRow("from 2020") << int(RclDetalhada::Caso::Outro)
                               << QStringList{"1000", "100", "30", "820", "410", "442.8", "420.66", "398.52", "50"};
}

// Position by position: copies of annex 3's rows, transfers, limits and the expense's share.
void TestRgfAnexo1Impressao::rclDetalhada()
{
    QFETCH(int, caso);
    QFETCH(QStringList, esperado);
    QVector<QVariantMap> anexo3;
    for (double v : {1000.0, 100.0, 50.0, 30.0, 820.0})
        anexo3 << QVariantMap{{"MES1", v}};
    QVector<QVariantMap> rcl(9);
    // Indexed by month number from 1, hence 13 slots; only month 1 is given an amount.
    QVector<double> transf(13, 0.0), despesa(13, 0.0);
    transf[1] = 200;
    despesa[1] = 410;
    const std::optional<QVariantMap> d =
        RclDetalhada::preenche(RclDetalhada::Caso(caso), rcl, anexo3, transf, despesa, {54, 51.3, 48.6});
    QStringList obtido;
    // The last expected value is the share, which comes back in d and not as a row of rcl, so the
    // loop stops one short.
    for (int i = 0; i < esperado.size() - 1; ++i)
        obtido << rcl.at(i).value("MES1").toString();
    // d must hold a value before it is dereferenced below.
    QVERIFY(d);
    obtido << d->value("MES1").toString();
    QCOMPARE(obtido, esperado);
    QCOMPARE(d->value("DESCRICAO").toString(), QStringLiteral("% DA DESPESA SOBRE A RCL"));
}

void TestRgfAnexo1Impressao::trajetoria_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<double>("participacao");
    QTest::addColumn<int>("subRelatorio");
    QTest::addColumn<QStringList>("variaveis"); // name=value
    // 57.6 is 3.6 above the 54% limit; a third of that is 1.2, and 57.6 - 1.2 gives the 56.4
    // expected next.
    QTest::newRow("December of the excess")
        << 2020 << "12" << 57.6 << 1 << QStringList{"Qd1=3º Quadrimestre", "NAno1=2020",       "ppLMT1=54%",
                                                    "ppVariable3=3,6%",    "ppVariable4=1,2%", "ppVariable2=56,4%"};
    // 56,4% and 1,2% stand in the stored trajectory row. 0,4% and 57,2% do not, so the module has
    // to work them out.
    QTest::newRow("first return period") << 2021 << "04" << 53.0 << 2
                                         << QStringList{"Qd3=1º Quadrimestre", "NAno3=2021",       "ppLMT2=56,4%",
                                                        "ppVariable5=1,2%",    "ppVariable6=0,4%", "ppVariable1=57,2%"};
    QTest::newRow("second return period")
        << 2021 << "08" << 53.0 << 3 << QStringList{"Qd6=2º Quadrimestre", "NAno6=2021", "ppVariable7=1,5%"};
    // The third four months lie beyond both return periods, so no sub-report is expected.
    QTest::newRow("after the return") << 2021 << "12" << 53.0 << 0 << QStringList{};
}

// The trajectory row and sub-report by where the month stands in the row's return periods.
void TestRgfAnexo1Impressao::trajetoria()
{
    QFETCH(int, ano);
    QFETCH(QString, mes);
    QFETCH(double, participacao);
    QFETCH(int, subRelatorio);
    QFETCH(QStringList, variaveis);
    TestDatabase base;
    ExercicioRgf ex(base.db(), ano);
    const QString a = QString::number(ano);
    linha(base.db(), 0, "MESES", "DESPESA", mes, a);
    // The last argument goes to PERC1, the share of the month that the excess is judged by.
    linha(base.db(), 21, "DESPESA TOTAL COM PESSOAL - DTP", "RCL", mes, a, "E", "S", participacao);
    // The 2021 cases need the excess recorded in 2020. Its PRAZO names the two return periods as
    // number and year: 12021 is the first four months of 2021, 22021 the second. The 2020 case
    // runs without such a row.
    if (ano == 2021)
        base.exec("INSERT INTO ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, PRAZO, DTP_E, DTP_M, EXED, RM, DTP_L, "
                  "DTP_2, RR, PIB, LAYOUT_STN, SEMESTRAL) VALUES (3, 2020, 'E', '12021/22021', '57,6%', '54%', "
                  "'3,6%', '1,2%', '56,4%', '55,5%', '1,5%', 'N', 'S', 'N')");
    RecordingDialogSeam seam;
    LayoutViewer visualizador;
    Ambiente amb(base);
    auto dm = amb.modulo(mes);
    dm->imprimir();
    QCOMPARE(dm->subRelatorioTrajetoria(), subRelatorio);
    const QStringList t = visualizador.layout.texts();
    for (const QString& par : variaveis) {
        const QString nome = par.section('=', 0, 0);
        const QString valor = par.section('=', 1);
        // The value must be right in the module's variables and also appear as a whole text on the
        // page.
        QCOMPARE(dm->variaveisTrajetoria().value(nome), valor);
        QVERIFY2(t.contains(valor), qPrintable(valor));
    }
    // At most one of the three sections is visible; with subRelatorio 0 all of them must be
    // hidden.
    for (int s = 1; s <= 3; ++s)
        QCOMPARE(dm->relatorio().section(QStringLiteral("trajetoria%1").arg(s))->visible, s == subRelatorio);
    QCOMPARE(seam.messageTexts(), QStringList());
}

// Supplies main() with an application object. The .moc is included below because the Q_OBJECT
// class is declared in this source and not in a header.
QTEST_MAIN(TestRgfAnexo1Impressao)
#include "tst_RgfAnexo1Impressao.moc"
