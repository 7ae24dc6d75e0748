/*
 * Checks the catalogue that MontaAnexo9 builds from an exercise year and an end date, from its
 * line counts down to statements that Firebird runs. Each test builds its own catalogues and
 * shares no state with the others. Only the statement test opens a database, where it executes
 * each rule's SQL with its bound values inside a transaction.
 */
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/MontaAnexo9.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

// Sets the year alone; the other fields keep their defaults, so results here vary only with year
// and date.
ContextoCatalogo contexto(int ano)
{
    ContextoCatalogo c;
    c.ano = ano;
    return c;
}

} // namespace

class TestMontaAnexo9 : public QObject
{
    Q_OBJECT

private slots:
    void catalogoPorAno_data();
    void catalogoPorAno();
    void consultasPreparam();
    void somasBemFormadas();
};

void TestMontaAnexo9::catalogoPorAno_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("linhas");
    // 2018 and 2023 lie just outside the supported range; 2019 and 2022 are its two ends.
    QTest::newRow("2018") << 2018 << 0;
    QTest::newRow("2019") << 2019 << 9;
    QTest::newRow("2022") << 2022 << 9;
    QTest::newRow("2023") << 2023 << 0;
}

// The exercises 2019 to 2022 have the nine lines, rules and sums; any other has nothing.
void TestMontaAnexo9::catalogoPorAno()
{
    QFETCH(int, ano);
    QFETCH(int, linhas);
    // The date stays in 2020 for each row, so the context's year decides what the catalogue holds.
    const MontaAnexo9 c(contexto(ano), QDate(2020, 6, 30));
    QCOMPARE(c.disponivel(), linhas > 0);
    QCOMPARE(c.linhas().size(), linhas);
    QCOMPARE(c.somas().isEmpty(), linhas == 0);
    QCOMPARE(c.regraDoTipo(1, MontaAnexo9::Receita).has_value(), linhas > 0);
    // The checks below index lines and dereference rules, which an empty catalogue cannot give.
    if (linhas == 0)
        return;
    QCOMPARE(c.linhas("RECEITA").size(), 1);
    QCOMPARE(c.linhas("DESPESA").size(), 8);
    QCOMPARE(c.linhas().at(7).descricao, QString("DESPESA DE CAPITAL LÍQUIDA (II) "));
    QCOMPARE(c.linhas().at(6).descricao, QString("(-) Incentivos Fiscais a Contribuinte por Instituições Financeiras"));
    // Only lines 3 to 5 have an expense rule; no other kind has any.
    for (int codigo = 1; codigo <= 9; ++codigo)
        QCOMPARE(c.regraDoTipo(codigo, MontaAnexo9::Despesa).has_value(), codigo >= 3 && codigo <= 5);
    // Code 1 has a revenue rule, so the empty result comes from the type 3.
    QVERIFY(!c.regraDoTipo(1, 3));
    QCOMPARE(c.regraDoTipo(1, MontaAnexo9::Receita)->consulta().values.contains("_.130%"), ano == 2019);
    const regras::Regra investimentos = *c.regraDoTipo(3, MontaAnexo9::Despesa);
    QCOMPARE(investimentos.ate, QDate(2020, 6, 30));
    // The end date must also reach the bound values, not just the rule's field.
    QVERIFY(investimentos.consulta().values.contains(QDate(2020, 6, 30)));
}

// The statement of every rule of every exercise is valid SQL for Firebird and gives its columns.
void TestMontaAnexo9::consultasPreparam()
{
    TestDatabase base;
    TransactionGuard tr(base.db());
    for (int ano = 2019; ano <= 2022; ++ano) {
        const MontaAnexo9 c(contexto(ano), QDate(2020, 12, 31));
        for (const auto& [codigo, tipo] : {std::pair{1, 1}, {3, 2}, {4, 2}, {5, 2}}) {
            const BoundSql consulta = c.regraDoTipo(codigo, tipo)->consulta();
            FbStatement st(tr, consulta.sql);
            st.execute(consulta.values);
            // This test seeds no movements, so each statement must return a row even then.
            QVERIFY(st.fetch());
            if (tipo == MontaAnexo9::Receita) {
                for (const char* coluna : {"VLPREVISTO", "VLATUALIZADO", "VLACUMULADO"})
                    QVERIFY2(st.columnIndex(coluna) >= 0, coluna);
            } else {
                for (const char* coluna : {"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA"})
                    QVERIFY2(st.columnIndex(coluna) >= 0, coluna);
            }
        }
    }
}

// The reading of a list skips what is not a code or a sign: every list must hold only those.
void TestMontaAnexo9::somasBemFormadas()
{
    const MontaAnexo9 c(contexto(2020), QDate(2020, 6, 30));
    const QVector<SomaAnexo> somas = c.somas();
    QCOMPARE(somas.size(), 2);
    for (const SomaAnexo& s : somas)
        QVERIFY2(SomaDeLinhas::bemFormada(s.lista, s.leitura), qPrintable(s.lista));
    QCOMPARE(SomaDeLinhas::termos(somas.at(1).lista), (QVector<SomaDeLinhas::Termo>{{2, 1}, {6, -1}, {7, -1}}));
}

QTEST_MAIN(TestMontaAnexo9)
#include "tst_MontaAnexo9.moc"
