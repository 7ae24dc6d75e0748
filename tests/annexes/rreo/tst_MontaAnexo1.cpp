/*
 * Checks the catalogue MontaAnexo1 builds for a year, layout, state and period: its lines, its sum
 * steps and the SQL rules behind them. The tests make a catalogue through the small helpers below,
 * then compare lines and sums with fixed values, or search the statement text that
 * referencias::rreo1 writes for that catalogue. Only todasAsConsultasPreparam opens a database,
 * where Firebird prepares the rules' statements next to the ones written by hand. No state passes
 * from one test to another, so each can run alone.
 */
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/MontaAnexo1.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRreo1.h"

#include <QHash>
#include <QTest>

namespace {

using Tipo = MontaAnexo1::PassoSoma::Tipo;

// Sets only the three fields that choose an edition; whatever else ContextoCatalogo holds keeps
// its default.
ContextoCatalogo contexto(int ano, const QString& layout, const QString& uf)
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = layout;
    c.uf = uf;
    return c;
}

// The dates are text in the form dd.mm.yyyy and default to March and April 2021. sextoBimestre is
// not worked out from them: a test that wants the sixth bimester sets the flag itself.
PeriodoAnexo1 periodo(bool receitaIntra, bool despesaIntra, const QString& ini = "01.03.2021",
                      const QString& fim = "30.04.2021")
{
    PeriodoAnexo1 p;
    p.dataIni = ini;
    p.dataFim = fim;
    p.temReceitaIntra = receitaIntra;
    p.temDespesaIntra = despesaIntra;
    return p;
}

// Takes the first line with the code. An absent code gives a default-built LinhaAnexo instead of
// an error, so a missing line shows up in the caller as a mismatch of text or levels.
LinhaAnexo doCodigo(const QVector<LinhaAnexo>& linhas, int codigo)
{
    for (const LinhaAnexo& l : linhas)
        if (l.codigo == codigo)
            return l;
    return {};
}

// For membership tests only: a set drops the order and merges repeated codes, so a duplicate has
// to be caught elsewhere, as linhas() does by asking for strictly rising codes.
QSet<int> codigos(const QVector<LinhaAnexo>& linhas)
{
    QSet<int> c;
    for (const LinhaAnexo& l : linhas)
        c.insert(l.codigo);
    return c;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data is not a test: it fills the table for the slot of the same name without the
// suffix.
class TestMontaAnexo1 : public QObject
{
    Q_OBJECT

private slots:
    void linhas_data();
    void linhas();
    void textosDasListas();
    void somasNomeiamLinhasDaLista();
    void consultasDeReceita();
    void consultasDeDespesa();
    void consultasSp();
    void todasAsConsultasPreparam();
    void edicoesCoerentes();
};

void TestMontaAnexo1::linhas_data()
{
    // Column names and types must match the QFETCH calls in linhas() exactly, or the fetch fails
    // when the test runs.
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<bool>("receitaIntra");
    QTest::addColumn<bool>("despesaIntra");
    // Zero stands for a context without an edition: linhas() expects disponivel() to be false
    // exactly when quantas is 0.
    QTest::addColumn<int>("quantas");
    // Not compared when the list is empty. It differs from quantas when a block is left out of the
    // middle of the list.
    QTest::addColumn<int>("ultima");
    QTest::newRow("2019 both intra") << 2019 << "S"
                                     << "SP" << true << true << 175 << 175;
    // Codes are not renumbered when a block falls out. The revenue block runs from 103 to 166, 64
    // lines, so 175 - 64 = 111 lines remain while the last code is still 175.
    QTest::newRow("2019 expense intra alone") << 2019 << "S"
                                              << "MG" << false << true << 111 << 175;
    QTest::newRow("2020 no intra") << 2020 << "S"
                                   << "RS" << false << false << 102 << 102;
    // The opposite case: the 9 intra-budget expense lines close the list, so without them count
    // and last code fall together, 175 - 9 = 166.
    QTest::newRow("2021 revenue intra") << 2021 << "S"
                                        << "SP" << true << false << 166 << 166;
    QTest::newRow("2022 both intra") << 2022 << "S"
                                     << "RO" << true << true << 177 << 177;
    // The list of 2022 has 104 lines before the intra-budget blocks, two more than the 102 of
    // 2020; with both blocks it reaches 104 + 64 + 9 = 177.
    QTest::newRow("2022 no intra") << 2022 << "S"
                                   << "SP" << false << false << 104 << 104;
    // With layout N, RO stays on 175 lines in 2022 while layout S has moved to 177.
    QTest::newRow("RO 2022 takes list 2020") << 2022 << "N"
                                             << "RO" << true << true << 175 << 175;
    // The state's own list ignores both intra flags: they are true here and there are still 37
    // lines.
    QTest::newRow("SP court") << 2021 << "N"
                              << "SP" << true << true << 37 << 37;
    // Layout N has no general fallback: a state without a list of its own gets nothing, even in a
    // year that layout S covers.
    QTest::newRow("MG court") << 2020 << "N"
                              << "MG" << true << true << 0 << 0;
    QTest::newRow("2018") << 2018 << "S"
                          << "SP" << true << true << 0 << 0;
    QTest::newRow("2023") << 2023 << "S"
                          << "SP" << true << true << 0 << 0;
}

// How many lines each year, layout, state and intra flag gives, in ascending codes.
void TestMontaAnexo1::linhas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(bool, receitaIntra);
    QFETCH(bool, despesaIntra);
    QFETCH(int, quantas);
    QFETCH(int, ultima);
    const MontaAnexo1 c(contexto(ano, layout, uf), periodo(receitaIntra, despesaIntra));
    const QVector<LinhaAnexo> l = c.linhas();
    QCOMPARE(l.size(), quantas);
    QCOMPARE(c.disponivel(), quantas > 0);
    // An unavailable catalogue must be empty throughout, sums and rules too. Returning here also
    // keeps constLast() below from being called on an empty vector.
    if (l.isEmpty()) {
        QVERIFY(c.somasDoTipo(1).isEmpty());
        QVERIFY(!c.regraDaLinha(4, 1));
        return;
    }
    QCOMPARE(l.constLast().codigo, ultima);
    // Strictly greater, so this proves both the order and that no code stands twice.
    for (int i = 1; i < l.size(); ++i)
        QVERIFY(l.at(i).codigo > l.at(i - 1).codigo);
    // The second half covers SP's own list, which has no RECEITA_INTRA lines even with the flag
    // on.
    if (!receitaIntra || (layout != "S" && uf != "RO"))
        QVERIFY(c.linhas("RECEITA_INTRA").isEmpty());
    // Both ends of the dropped block are tested, 103 and 166, and the expense block behind it must
    // still be whole.
    if (ano == 2019 && !receitaIntra) {
        QVERIFY(!codigos(l).contains(103) && !codigos(l).contains(166));
        QCOMPARE(c.linhas("DESPESA_INTRA").size(), 9);
    }
}

void TestMontaAnexo1::textosDasListas()
{
    const QVector<LinhaAnexo> l2019 = MontaAnexo1(contexto(2019, "S", "SP"), periodo(true, true)).linhas();
    QCOMPARE(doCodigo(l2019, 74).descricao, QStringLiteral("SUBTOTAL COM REFINANCIAMENTO (V) = (III + IV)"));
    QCOMPARE(doCodigo(l2019, 104).descricao, QStringLiteral("  RECEITAS CORRENTES"));
    QCOMPARE(doCodigo(l2019, 104).tipoRelatorio, QStringLiteral("RECEITA_INTRA"));
    QCOMPARE(doCodigo(l2019, 166).descricao, QStringLiteral("      Demais Receitas de Capital"));
    QCOMPARE(doCodigo(l2019, 175).descricao, QStringLiteral("    AMORTIZAÇÃO DA DÍVIDA"));
    QCOMPARE(doCodigo(l2019, 10).niveis, (QVector<int>{1, 1, 2, 30}));
    for (const LinhaAnexo& x : l2019)
        QCOMPARE(x.tipoImpressao, QStringLiteral("1"));

    // Without the intra-budget blocks, which is enough here: the codes read are all below 103.
    const QVector<LinhaAnexo> l2021 = MontaAnexo1(contexto(2021, "S", "SP"), periodo(false, false)).linhas();
    QCOMPARE(doCodigo(l2021, 76).descricao, QStringLiteral("TOTAL COM DÉFICIT (VII) = (V + VI)"));
    QCOMPARE(doCodigo(l2021, 98).descricao, QStringLiteral("    Dívida Contratual"));

    const QVector<LinhaAnexo> l2022 = MontaAnexo1(contexto(2022, "S", "SP"), periodo(true, true)).linhas();
    QCOMPARE(doCodigo(l2022, 35).descricao, QStringLiteral("      Demais Transferências Correntes"));
    QCOMPARE(doCodigo(l2022, 40).descricao, QStringLiteral("      Multas e Juros de Mora das Receitas de Capital"));
    QCOMPARE(doCodigo(l2022, 85).niveis, (QVector<int>{1, 1, 4, 10}));
    QCOMPARE(doCodigo(l2022, 101).descricao, QStringLiteral("TOTAL DAS DESPESAS (XII) = (X + XI)"));
    QCOMPARE(doCodigo(l2022, 102).descricao, QStringLiteral("SUPERÁVIT (XIII)"));
    QCOMPARE(doCodigo(l2022, 104).descricao, QStringLiteral("RESERVA DO RPPS"));
    QCOMPARE(doCodigo(l2022, 139).descricao, QStringLiteral("      Demais Tranferências Correntes"));
    QCOMPARE(doCodigo(l2022, 144).niveis.at(3), 50);
    QCOMPARE(doCodigo(l2022, 145).niveis.at(3), 40);
    QCOMPARE(doCodigo(l2022, 145).descricao, QStringLiteral("      Demais Receitas Correntes"));
    QCOMPARE(doCodigo(l2022, 174).descricao, QStringLiteral("  DESPESAS DE CAPITAL"));
    QCOMPARE(doCodigo(l2022, 177).descricao, QStringLiteral("    AMORTIZAÇÃO DA DÍVIDA"));

    const QVector<LinhaAnexo> sp = MontaAnexo1(contexto(2020, "N", "SP"), periodo(true, true)).linhas();
    // The comparison is exact: the space at the end belongs to the expected text, as do the
    // leading spaces of the indented captions.
    QCOMPARE(doCodigo(sp, 18).descricao, QStringLiteral("SUBTOTAL DAS RECEITAS (I) "));
    QCOMPARE(doCodigo(sp, 18).tipoImpressao, QStringLiteral("2"));
    QCOMPARE(doCodigo(sp, 22).tipoImpressao, QStringLiteral("4"));
    QCOMPARE(doCodigo(sp, 23).tipoRelatorio, QStringLiteral("DESPESA"));
    QCOMPARE(doCodigo(sp, 32).descricao, QStringLiteral("DESPESAS INTRAORÇAMENTARIAS"));
}

// Every sum list is well formed and names lines of its own list; the result routines come in the
// order the totals need them.
void TestMontaAnexo1::somasNomeiamLinhasDaLista()
{
    for (const auto& [ano, layout, uf] : {std::tuple{2019, "S", "SP"},
                                          {2020, "S", "SP"},
                                          {2021, "N", "RO"},
                                          {2022, "S", "SP"},
                                          {2022, "N", "RO"},
                                          {2022, "N", "SP"}}) {
        // Both intra flags are on so that the list is complete; otherwise a sum naming an
        // intra-budget line could be reported only because its block was left out.
        const MontaAnexo1 c(contexto(ano, layout, uf), periodo(true, true));
        const QSet<int> existentes = codigos(c.linhas());
        const QString caso = QString("%1 %2 %3").arg(ano).arg(layout, uf);
        for (int secao = 1; secao <= 4; ++secao) {
            for (const MontaAnexo1::PassoSoma& p : c.somasDoTipo(secao)) {
                // Steps of other kinds are the result routines; their order is checked further
                // down.
                if (p.tipo != Tipo::Soma && p.tipo != Tipo::SomaDespesa)
                    continue;
                // The form is checked before termos() takes the list apart. Then the target and
                // each term must be codes of this same edition, so a sum inherited from another
                // year fails if its line is gone.
                QVERIFY2(SomaDeLinhas::bemFormada(p.lista), qPrintable(caso + " " + p.lista));
                QVERIFY2(existentes.contains(p.alvo), qPrintable(caso + " " + QString::number(p.alvo)));
                for (const SomaDeLinhas::Termo& t : SomaDeLinhas::termos(p.lista))
                    QVERIFY2(existentes.contains(t.codigo), qPrintable(caso + " " + p.lista));
            }
        }
        QVector<Tipo> resultado;
        for (const MontaAnexo1::PassoSoma& p : c.somasDoTipo(2))
            if (p.tipo != Tipo::Soma && p.tipo != Tipo::SomaDespesa)
                resultado << p.tipo;
        // layout and uf are const char* here. Wrapping them in QString compares the text; a bare
        // == would compare pointers.
        if (QString(layout) == "N" && QString(uf) == "SP")
            QCOMPARE(resultado, (QVector<Tipo>{Tipo::SuperavitDeficitJuvyk, Tipo::AjustaCamposJuvyk}));
        else
            QCOMPARE(resultado, (QVector<Tipo>{Tipo::SuperavitDeficit, Tipo::AjustaCampos}));
        // The module finds the result lines of the expense by the codes the edition gives them.
        if (!(QString(layout) == "N" && QString(uf) == "SP")) {
            const MontaAnexo1::LinhasDoResultado r = c.linhasDoResultado();
            QHash<int, QString> textos;
            for (const LinhaAnexo& l : c.linhas())
                textos.insert(l.codigo, l.descricao);
            QVERIFY2(textos.value(r.subtotal).contains("(XII) = (X + XI)"), qPrintable(caso));
            QVERIFY2(textos.value(r.superavit).startsWith("SUPERÁVIT (XIII)"), qPrintable(caso));
            QVERIFY2(textos.value(r.total).contains("(XIV) = (XII + XIII)"), qPrintable(caso));
            QVERIFY2(textos.value(r.reserva).startsWith("RESERVA DO RPPS"), qPrintable(caso));
        }
    }
    // SP's subtotal adds the intra-budget revenue and subtracts the deductions.
    const MontaAnexo1 sp(contexto(2021, "N", "SP"), periodo(false, false));
    QCOMPARE(SomaDeLinhas::termos(sp.somasDoTipo(1).at(2).lista),
             (QVector<SomaDeLinhas::Termo>{{1, 1}, {10, 1}, {16, -1}, {17, 1}}));
    // Lines 85 and 86 of 2022 stand in no sum.
    for (const MontaAnexo1::PassoSoma& p : MontaAnexo1(contexto(2022, "S", "SP"), periodo(true, true)).somasDoTipo(2))
        QVERIFY(!p.lista.contains("85+") && !p.lista.contains("86+"));
}

void TestMontaAnexo1::consultasDeReceita()
{
    const MontaAnexo1 c2021(contexto(2021, "S", "SP"), periodo(true, true));
    // The period's collection between both dates in both members; alterations and the collection
    // to date up to the end.
    const QString l4 = referencias::rreo1(c2021, 4, 1);
    // Case is ignored because the word "and" may be written either way; the dates and their form
    // must match as they stand.
    QCOMPARE(l4.count("BETWEEN '01.03.2021' and '30.04.2021'", Qt::CaseInsensitive), 2);
    QCOMPARE(l4.count("<= '30.04.2021'"), 4);
    QVERIFY(l4.contains("AND (A.CODRE LIKE '111%')"));
    QVERIFY(l4.contains("AND (A.CODRE LIKE '9%') AND (C.CODRE LIKE '111%')"));
    // Capital lines leave out the other current revenues.
    QVERIFY(referencias::rreo1(c2021, 50, 1).contains("(Y.CODRE NOT LIKE '23__.__._.8%')"));
    // Line 78: 999 codes and no deduction.
    const QString l78 = referencias::rreo1(c2021, 78, 1);
    QVERIFY(l78.contains("(Y.CODRE LIKE '999%')"));
    // The pattern '-1%' fills the place of the deduction's condition: no code that begins with a
    // digit matches it, so the deduction adds nothing.
    QVERIFY(l78.contains("(Y.CODRE LIKE '-1%')"));
    // The intra-budget twins: 7 and 8 for 1 and 2, refinancing codes included.
    QVERIFY(referencias::rreo1(c2021, 106, 1).contains("(Y.CODRE LIKE '711%')"));
    QVERIFY(referencias::rreo1(c2021, 146, 1).contains("(Y.CODRE NOT LIKE  '8118.01.6%')"));
    QVERIFY(referencias::rreo1(c2021, 152, 1).contains("(Y.CODRE NOT LIKE '83__.__._.2%')"));
    QVERIFY(referencias::rreo1(c2021, 143, 1).contains("(Y.CODRE LIKE '8___.__._.7%')"));

    // 2022: line 35 by state, its intra twin always 779.
    QVERIFY(
        referencias::rreo1(MontaAnexo1(contexto(2022, "S", "RS"), periodo(true, true)), 35, 1).contains("LIKE '177%'"));
    const MontaAnexo1 c2022(contexto(2022, "S", "SP"), periodo(true, true));
    QVERIFY(referencias::rreo1(c2022, 35, 1).contains("LIKE '179%'"));
    // In 2022 the distance to the twin is 104, the length of the list before the intra-budget
    // blocks: 35 + 104 = 139.
    QVERIFY(referencias::rreo1(c2022, 139, 1).contains("LIKE '779%'"));
    QVERIFY(referencias::rreo1(c2022, 40, 1).contains("LIKE '194%'"));
    QVERIFY(referencias::rreo1(c2022, 59, 1).contains("(Y.CODRE NOT LIKE '249_.__._.8%')"));
    QVERIFY(referencias::rreo1(c2022, 162, 1).contains("LIKE '847%'"));
    QVERIFY(!referencias::rreo1(c2022, 162, 1).contains("8491"));

    // RO: lower-case conditions and refinancing codes with the points RECDIS carries.
    const MontaAnexo1 ro(contexto(2020, "N", "RO"), periodo(true, true));
    // The search is case-sensitive, so the lower-case letters are being checked too.
    QVERIFY(referencias::rreo1(ro, 70, 1).contains("(y.codre like '2118.01.6.1%')"));
    QVERIFY(referencias::rreo1(ro, 44, 1).contains("NOT LIKE '2111.00.2.1%'"));
    QVERIFY(referencias::rreo1(ro, 146, 1).contains("NOT LIKE '8111.00.2.1%'"));
    QVERIFY(referencias::rreo1(ro, 47, 1).contains("(A.codre like '221%')"));
    QVERIFY(!referencias::rreo1(ro, 47, 1).contains("NOT LIKE"));
}

void TestMontaAnexo1::consultasDeDespesa()
{
    PeriodoAnexo1 sexto = periodo(true, true, "01.11.2021", "31.12.2021");
    // Set by hand, since the dates alone do not turn it on; the NPROCESSADA column is looked for
    // below with this flag set.
    sexto.sextoBimestre = true;
    const MontaAnexo1 c(contexto(2021, "S", "SP"), sexto);
    const QString l82 = referencias::rreo1(c, 82, 2);
    // The same category test must stand on both aliases, B and D. COALESCE takes CATEC_STN and
    // falls back to CATEC where it is null.
    QVERIFY(l82.contains("COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1%'"));
    QVERIFY(l82.contains("COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%'"));
    QVERIFY(l82.contains(") AS NPROCESSADA"));
    // COALESCE keeps commitments whose TPEM is null: a plain comparison of null with 'RD' is
    // unknown in SQL and would drop the row.
    QCOMPARE(l82.count("COALESCE(Y.TPEM, '') <> 'RD'"), 2); // the commitments only
    // 2021's debt amortisation: 76 leaves with 841 to 844, 77 also with 846.
    const QString l88 = referencias::rreo1(c, 88, 2);
    // The closing bracket tells the lists apart: without it the text with four codes would also be
    // found inside the one with five.
    QVERIFY(l88.contains("IN ('841', '842', '843', '844')"));
    QVERIFY(l88.contains("IN ('841', '842', '843', '844', '846')"));
    QVERIFY(l88.contains("COALESCE(B.SUBFUNCAO, '')"));
    // The period is still that of 2021; the checks on this catalogue look only at category and
    // modality patterns, not at dates.
    const MontaAnexo1 c2022(contexto(2022, "S", "SP"), sexto);
    QVERIFY(referencias::rreo1(c2022, 90, 2).contains("IN ('841', '842', '843', '844', '846')"));
    QVERIFY(referencias::rreo1(c2022, 85, 2).contains("LIKE '3.3.40.81%'"));
    QVERIFY(referencias::rreo1(c2022, 177, 2).contains("LIKE '4.6.91%'"));
    QVERIFY(referencias::rreo1(MontaAnexo1(contexto(2020, "N", "RO"), sexto), 88, 2).contains("NOT LIKE '4.6.__.77%'"));
}

void TestMontaAnexo1::consultasSp()
{
    // The month comes from the end date and is written without a leading zero: 30.04.2021 gives
    // '4' and 31.10.2021 gives '10'.
    for (const auto& [fim, mes] : {std::pair{"30.04.2021", "(P.MES <= '4')"}, {"31.10.2021", "(P.MES <= '10')"}}) {
        const MontaAnexo1 c(contexto(2021, "N", "SP"), periodo(false, false, "01.01.2021", fim));
        const QString l2 = referencias::rreo1(c, 2, 1);
        QVERIFY(l2.contains(mes));
        // RDB$DATABASE is Firebird's system table with a single row, so selecting from it gives
        // one row of totals.
        QVERIFY(l2.contains("FROM RDB$DATABASE"));
        QVERIFY(!l2.contains("CADCLI"));
        // Line 3 reads line 2's accounts; line 16 reverses the balances.
        QVERIFY(referencias::rreo1(c, 3, 1).contains("(P.BALCO LIKE '5212101%')"));
        const QString l16 = referencias::rreo1(c, 16, 1);
        QVERIFY(l16.contains("CAST(COALESCE(SUM(P.CREDI) - SUM(P.DEBIT), 0) AS NUMERIC(14,2))) FROM CONDIA_JUV P "
                             "WHERE  (P.BALCO LIKE '52112%')"));
        QVERIFY(l16.contains("CAST(COALESCE(SUM(P.DEBIT) - SUM(P.CREDI), 0) AS NUMERIC(14,2))) FROM CONDIA_JUV P "
                             "WHERE (P.BALCO LIKE '6213%')"));
        QVERIFY(referencias::rreo1(c, 24, 2).contains("(P.BALCO LIKE '6221304%')"));
        QVERIFY(referencias::rreo1(c, 30, 2).contains("(P.BALCO LIKE '6221304%')"));
    }
    const MontaAnexo1 c2022(contexto(2022, "N", "SP"), periodo(false, false, "01.01.2022", "28.02.2022"));
    QVERIFY(referencias::rreo1(c2022, 11, 1).contains("not like '21125501%'"));
    QVERIFY(referencias::rreo1(c2022, 19, 1).contains("like '21225501%'"));
    // A line's statement reads its group's accounts whatever was asked for before it: a line asked for
    // first, or after another group's, is the one the walk in code order gets.
    const auto texto = [](int codigo, int tipo, std::initializer_list<std::pair<int, int>> antes) {
        // A new catalogue for each call, so that only the requests in antes can have gone before
        // the one compared.
        const MontaAnexo1 c(contexto(2021, "N", "SP"), periodo(false, false, "01.01.2021", "30.04.2021"));
        // The statements are thrown away; only the act of asking for them matters.
        for (const auto& [l, t] : antes)
            referencias::rreo1(c, l, t);
        return referencias::rreo1(c, codigo, tipo);
    };
    QCOMPARE(texto(3, 1, {}), texto(3, 1, {{2, 1}}));
    QCOMPARE(texto(15, 1, {{17, 1}}), texto(15, 1, {{2, 1}}));
    QCOMPARE(texto(19, 1, {}), texto(19, 1, {{17, 1}}));
    QCOMPARE(texto(25, 2, {}), texto(25, 2, {{24, 2}}));
}

// Every line of every year, layout, state, section and bimester kind has its rule, and every rule's
// statement, and the statement written by hand it is compared with, prepares on Firebird.
void TestMontaAnexo1::todasAsConsultasPreparam()
{
    // Declared before the transaction so that it outlives it: locals are destroyed in reverse
    // order, and the transaction has to end while the database is still open.
    TestDatabase base;
    TransactionGuard tr(base.db());
    int preparadas = 0;
    QSet<QString> vistas;
    // QVERIFY2 and QFAIL return only from this lambda, not from the test, which is why the loop
    // below asks currentTestFailed() after its calls.
    const auto prepara = [&](const QString& sql, const QString& caso) {
        QVERIFY2(!sql.isEmpty(), qPrintable(caso));
        // Many lines share a statement across the loops. A text is prepared once, so preparadas
        // counts distinct statements, not lines.
        if (vistas.contains(sql))
            return;
        vistas.insert(sql);
        try {
            // Building the statement is what prepares it; it is never executed, so the tables need
            // no rows.
            FbStatement st(tr, sql);
            ++preparadas;
        } catch (const FbError& e) {
            QFAIL(qPrintable(caso + QString(": %1\n%2").arg(e.text(), sql)));
        }
    };
    // Four years, four pairs of layout and state and two kinds of bimester make 32 catalogues.
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const char* par : {"S SP", "S RS", "N RO", "N SP"}) {
            for (const int forma : {0, 1}) {
                PeriodoAnexo1 p = periodo(true, true, "01.01." + QString::number(ano), "31.12." + QString::number(ano));
                p.sextoBimestre = forma > 0;
                const MontaAnexo1 c(contexto(ano, QString(par).section(' ', 0, 0), QString(par).section(' ', 1, 1)), p);
                for (const LinhaAnexo& l : c.linhas()) {
                    // Only lines whose filtro is SQL must have a rule; the others are passed over.
                    if (l.filtro != "SQL")
                        continue;
                    // The prefix also catches RECEITA_INTRA; everything else is asked for as
                    // expense.
                    const int tipo = l.tipoRelatorio.startsWith("RECEITA") ? 1 : 2;
                    const QString caso = QString("%1 %2 line %3").arg(ano).arg(par).arg(l.codigo);
                    const std::optional<regras::Regra> regra = c.regraDaLinha(l.codigo, tipo);
                    // Leaves the test when there is no rule, so the optional is never dereferenced
                    // empty.
                    QVERIFY2(regra, qPrintable(caso));
                    prepara(regra->consulta().sql, caso);
                    // Not every line has this second rule, so its absence is no failure.
                    if (const std::optional<regras::Regra> previsao = c.regraDaPrevisaoSp(l.codigo, tipo))
                        prepara(previsao->consulta().sql, caso);
                    prepara(referencias::rreo1(c, l.codigo, tipo), caso + " (à mão)");
                    // Stops at the first refused statement; without this the loops would go on and
                    // pile up failures.
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
    }
    // Guards against a run that passes because the loops had nothing to do, for instance if the
    // lists came back empty.
    QVERIFY2(preparadas > 900, qPrintable(QString::number(preparadas)));
}

// Every change of an edition's tables (and of the statements' written by hand) names a line, sum step or
// condition the table it changes has, and no table lists a code twice (the intra-budget copies included).
void TestMontaAnexo1::edicoesCoerentes()
{
    const QStringList problemas = MontaAnexo1::problemasDasEdicoes() + referencias::problemasDasReferenciasRreo1();
    // All problems are joined into one message, one to a line, so a single run shows the whole
    // list.
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp: without
// it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestMontaAnexo1)
#include "tst_MontaAnexo1.moc"
