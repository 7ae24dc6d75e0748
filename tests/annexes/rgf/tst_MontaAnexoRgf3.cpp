/*
 * Checks the annex that MontaAnexoRgf3 builds for a year and a list of period-end months: first
 * its lines and sums, then the rules that fill them, then the SQL made from those rules. The rules
 * are tried on single entries through LancamentoNaRegra with no database in play, and only
 * afterwards run on a test database, so an error in what a rule selects shows apart from an error
 * in its statement. The tests share nothing but the constant month list and the context helper, so
 * they hold in whatever order they run.
 */
#include "LancamentoNaRegra.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/MontaAnexoRgf3.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

ContextoCatalogo contexto(int ano)
{
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = "S";
    return c;
}

// Each entry closes one balance column, in order: "04" feeds SALDO_QUADRIMESTRE_1, "08" the second
// and "12" the third. A shorter list leaves the later columns without entries.
const QStringList kMesesN3{"04", "08", "12"};

} // namespace

class TestMontaAnexoRgf3 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test ties this slot to variantes() by the _data suffix and runs that test once per row.
    // Renaming only one of the two leaves QFETCH without data.
    void variantes_data();
    void variantes();
    void regrasDasLinhas();
    void regrasPreparam();
    void edicoesCoerentes();
};

// The years 2018 and 2020 stand on both sides of 2019, so a variant chosen by "up to" or "from"
// 2019 would fail a row. The codes run on across the sections, which makes primeiraContra always
// garantias + 1.
void TestMontaAnexoRgf3::variantes_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("garantias");
    QTest::addColumn<int>("primeiraContra");
    QTest::newRow("2018") << 2018 << 17 << 18;
    QTest::newRow("2019") << 2019 << 15 << 16;
    QTest::newRow("2020") << 2020 << 17 << 18;
    QTest::newRow("2023") << 2023 << 17 << 18;
}

// 2019 has its own variant, every other year the current one: the two sections in code order, the
// texts as printed (the alert at "<19,8%>", the counter-guarantees' roman numerals two earlier in
// 2019) and well-formed sum lists inside their sections.
void TestMontaAnexoRgf3::variantes()
{
    QFETCH(int, ano);
    QFETCH(int, garantias);
    QFETCH(int, primeiraContra);
    const MontaAnexoRgf3 c(contexto(ano), kMesesN3);
    QVERIFY(c.disponivel());
    const QVector<LinhaAnexo> g = c.linhas(MontaAnexoRgf3::kGarantias);
    const QVector<LinhaAnexo> cg = c.linhas(MontaAnexoRgf3::kContraGarantias);
    // The sizes come before the indexed reads below because a failed QCOMPARE leaves the function,
    // so at(12) is never tried on a list that is too short.
    QCOMPARE(g.size(), garantias);
    QCOMPARE(cg.size(), 11);
    QCOMPARE(c.linhas().size(), garantias + 11);
    // Codes must be 1, 2, 3 and so on without gaps over both sections, since the sum lists refer
    // to lines by code.
    for (int i = 0; i < c.linhas().size(); ++i)
        QCOMPARE(c.linhas().at(i).codigo, i + 1);
    QCOMPARE(cg.first().codigo, primeiraContra);
    QCOMPARE(g.last().descricao, QString("LIMITE DE ALERTA (inciso III do §1º do art. 59 da LRF) - <19,8%>"));
    QCOMPARE(g.at(1).descricao, QString("  Em Operações de Crédito Externas"));
    const bool de2019 = ano == 2019;
    QCOMPARE(cg.first().descricao, QString(de2019 ? "DOS ESTADOS (VII)" : "DOS ESTADOS (IX)"));
    QCOMPARE(cg.last().descricao, QString(de2019 ? "TOTAL CONTRAGARANTIAS RECEBIDAS (XI) = (VII + VIII + IX + X)"
                                                 : "TOTAL CONTRAGARANTIAS RECEBIDAS (XIII) = (IX + X + XI + XII)"));
    QCOMPARE(cg.at(9).descricao, QString(de2019 ? "EM GARANTIAS POR MEIO DE FUNDOS E PROGRAMAS (X)"
                                                : "EM GARANTIAS POR MEIO DE FUNDOS E PROGRAMAS (XII)"));
    // Index 12 is where the variants part: 2019 already has the percentage line there, while the
    // other years have a deduction, which helps explain their two extra lines.
    QCOMPARE(g.at(12).descricao, QString(de2019 ? "% do TOTAL DAS GARANTIAS sobre a RCL"
                                                : "(-) Transferências obrigatórias da União relativas às emendas "
                                                  "individuais (art. 166-A, § 1º, da CF) (VII)"));
    QCOMPARE(g.at(10).tipoImpressao, QString("2"));
    // The number rises from 2 at index 10 to the last line: with 17 lines index 16 gives 8, and
    // with 15 lines index 14 gives 6, which is garantias - 9 in both.
    QCOMPARE(g.last().tipoImpressao, QString::number(garantias - 9));

    for (const QString& secao : {MontaAnexoRgf3::kGarantias, MontaAnexoRgf3::kContraGarantias}) {
        const QVector<SomaAnexo> somas = c.somas(secao);
        QCOMPARE(somas.size(), 4);
        for (const SomaAnexo& s : somas) {
            QVERIFY2(SomaDeLinhas::bemFormada(s.lista), qPrintable(s.lista));
            QCOMPARE(s.tipoRelatorio, secao);
        }
    }
    QCOMPARE(c.somas(MontaAnexoRgf3::kContraGarantias).last().alvo, primeiraContra + 10);
    QCOMPARE(SomaDeLinhas::termos(c.somas(MontaAnexoRgf3::kContraGarantias).last().lista),
             (QVector<SomaDeLinhas::Termo>{
                 {primeiraContra, 1}, {primeiraContra + 3, 1}, {primeiraContra + 6, 1}, {primeiraContra + 9, 1}}));
}

// Exactly the "SQL" lines have a rule, each the debit balance of its accounts' entries of an entity
// there is, the opening ones carried over; the period reaches its columns (the others are 0), the
// last period by the months 4, 8 and 12.
void TestMontaAnexoRgf3::regrasDasLinhas()
{
    using regras::Coluna;
    for (int ano : {2019, 2020}) {
        const MontaAnexoRgf3 c(contexto(ano), kMesesN3);
        for (const LinhaAnexo& l : c.linhas()) {
            const std::optional<regras::Regra> r = c.regraDoTipo(l.codigo, 0);
            QCOMPARE(bool(r), l.filtro == "SQL");
            if (!r)
                continue;
            QVERIFY(!c.contas(l.codigo).isEmpty());
            for (const QString& conta : c.contas(l.codigo)) {
                // The added "01" makes the entry's account longer than the one in the table, so
                // the rule has to match by prefix. An entry that counts gives -1 here, one left
                // out gives 0.
                const LancamentoNaRegra abertura(conta + "01", 1, 3);
                QCOMPARE(abertura.em(*r, "SALDO_ANT"), -1);
                QCOMPARE(abertura.em(*r, "SALDO_QUADRIMESTRE_1"), -1);
                // May lies after April, so it misses the first column, yet it counts in both later
                // ones: the columns accumulate and do not hold one period each.
                const LancamentoNaRegra maio(conta + "01", 5);
                QCOMPARE(maio.em(*r, "SALDO_ANT"), 0);
                QCOMPARE(maio.em(*r, "SALDO_QUADRIMESTRE_1"), 0);
                QCOMPARE(maio.em(*r, "SALDO_QUADRIMESTRE_2"), -1);
                QCOMPARE(maio.em(*r, "SALDO_QUADRIMESTRE_3"), -1);
                QCOMPARE(LancamentoNaRegra(conta, 12).com(Coluna::EntidadeRazao, {}).em(*r, "SALDO_QUADRIMESTRE_3"), 0);
            }
            QCOMPARE(LancamentoNaRegra("999999999", 1).em(*r, "SALDO_QUADRIMESTRE_3"), 0);
        }
    }
    const MontaAnexoRgf3 atual(contexto(2020), kMesesN3);
    QCOMPARE(atual.contas(19), (QStringList{"811140401", "811140403", "811140405", "811140498"}));
    QCOMPARE(MontaAnexoRgf3(contexto(2019), kMesesN3).contas(17), atual.contas(19));
    QCOMPARE(atual.contas(3).size(), 8);
    QVERIFY(atual.contas(3).contains("812140122"));
    QCOMPARE(atual.contas(2).size(), 7);
    QVERIFY(atual.contas(8).isEmpty());
    // The first six-monthly period: June's entries in, nothing in the later columns.
    const std::optional<regras::Regra> s1 = MontaAnexoRgf3(contexto(2020), {"06"}).regraDoTipo(2, 0);
    QVERIFY(s1);
    const QString conta = atual.contas(2).first();
    QCOMPARE(LancamentoNaRegra(conta, 6).em(*s1, "SALDO_QUADRIMESTRE_1"), -1);
    QCOMPARE(LancamentoNaRegra(conta, 7).em(*s1, "SALDO_QUADRIMESTRE_1"), 0);
    // The later columns stay in the rule with no terms, so a reader of the result still finds them
    // by name.
    for (const regras::ValorRegra& v : s1->valores)
        QCOMPARE(v.parcelas.isEmpty(), v.nome == "SALDO_QUADRIMESTRE_2" || v.nome == "SALDO_QUADRIMESTRE_3");
    QVERIFY(!MontaAnexoRgf3(contexto(2020), {}).regraDoTipo(2, 0));
}

// Every rule's statement of both variants and every period prepares and runs on Firebird and gives
// the four columns.
void TestMontaAnexoRgf3::regrasPreparam()
{
    // The guard is declared after the database it works on, so it is destroyed first, while the
    // connection still exists.
    TestDatabase base;
    TransactionGuard tr(base.db());
    const QVector<QStringList> periodos{{"04"}, {"04", "08"}, kMesesN3, {"06"}, {"06", "12"}};
    for (int ano : {2019, 2020}) {
        for (const QStringList& meses : periodos) {
            const MontaAnexoRgf3 c(contexto(ano), meses);
            for (const LinhaAnexo& l : c.linhas()) {
                if (l.filtro != "SQL")
                    continue;
                // The filter check above keeps this dereference away from lines that have no rule.
                const BoundSql consulta = c.regraDoTipo(l.codigo, 0)->consulta();
                FbStatement st(tr, consulta.sql);
                st.execute(consulta.values);
                QVERIFY(st.fetch());
                for (const char* coluna :
                     {"SALDO_ANT", "SALDO_QUADRIMESTRE_1", "SALDO_QUADRIMESTRE_2", "SALDO_QUADRIMESTRE_3"})
                    QVERIFY2(st.columnIndex(coluna) >= 0, coluna);
            }
        }
    }
}

// Every change of an edition of the account table names a line the table it changes has.
void TestMontaAnexoRgf3::edicoesCoerentes()
{
    QCOMPARE(MontaAnexoRgf3::problemasDasEdicoes(), QStringList());
}

// Because the Q_OBJECT class is defined in a .cpp file, the generated .moc must be included after
// it; otherwise the meta-object code is missing at link time.
QTEST_MAIN(TestMontaAnexoRgf3)
#include "tst_MontaAnexoRgf3.moc"
