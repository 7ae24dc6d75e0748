/*
 * Checks which line catalogue a year, layout and entity type select for annex 5, and the lines,
 * sums, source conditions and SQL that follow from it. contexto builds a small context, a
 * MontaAnexoRgf5 is made from it, and its answers, or those of the referencias functions fed with
 * it or its plano(), are compared with literal texts. Line codes tie the parts together: sums,
 * source conditions and the state court's groups refer to lines by the codes listed in catalogos.
 * The last test alone opens a database, and it prepares statements without running them.
 */
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/MontaAnexoRgf5.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRgf5.h"

#include <QTest>

namespace {

// Sets just the three values that choose a catalogue. relacao keeps its default, so a test that
// needs related sources adds them to the returned context before building the MontaAnexoRgf5 from
// it.
ContextoRgf5 contexto(int ano, const QString& layout, const QString& tipo)
{
    ContextoRgf5 c;
    c.catalogo.ano = ano;
    c.catalogo.layout = layout;
    c.tipoEntidade = tipo;
    return c;
}

// Flattens a catalogue into one text, code:level1.level2:kind:print type per line, so one
// comparison covers number, order and attributes. The detail line of code 15 at levels 2 and 11
// becomes "15:2.11:SQL:6". The third level is left out, and each line needs at least two levels
// for the at() calls.
QString codigosDe(const QVector<LinhaAnexo>& linhas)
{
    QStringList c;
    for (const LinhaAnexo& l : linhas)
        c << QStringLiteral("%1:%2.%3:%4:%5")
                 .arg(l.codigo)
                 .arg(l.niveis.at(0))
                 .arg(l.niveis.at(1))
                 .arg(l.filtro, l.tipoImpressao);
    return c.join(' ');
}

} // namespace

// QTest pairs a slot with its data by name: despacho runs once per row of despacho_data, and
// fontes once per row of fontes_data. Renaming one of a pair without the other leaves the test
// without its rows.
class TestMontaAnexoRgf5 : public QObject
{
    Q_OBJECT

private slots:
    void despacho_data();
    void despacho();
    void catalogos();
    void somas();
    void fontes_data();
    void fontes();
    void filtroEmpresa();
    void relacao();
    void consultasPreparam();
};

void TestMontaAnexoRgf5::despacho_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("plano");
    QTest::addColumn<int>("linhas");
    QTest::newRow("2019 S E") << 2019 << "S"
                              << "E"
                              << "geral" << 16;
    QTest::newRow("2020 S L") << 2020 << "S"
                              << "L"
                              << "camara" << 11;
    // Type O changes catalogue with the year in the national layout: still the general one in
    // 2020, the consortium's in 2021. Both have 16 lines, so only the name tells them apart here.
    QTest::newRow("2020 S O: general") << 2020 << "S"
                                       << "O"
                                       << "geral" << 16;
    QTest::newRow("2021 S O") << 2021 << "S"
                              << "O"
                              << "consorcio" << 16;
    QTest::newRow("2022 S L") << 2022 << "S"
                              << "L"
                              << "camara" << 11;
    QTest::newRow("2021 N E") << 2021 << "N"
                              << "E"
                              << "estadual" << 16;
    QTest::newRow("2021 N L") << 2021 << "N"
                              << "L"
                              << "estadual" << 16;
    // In 2022 layout N gives the general catalogue, where 2021 gives the state one. Both have 16
    // lines again, so the name is what this row really checks.
    QTest::newRow("2022 N E: general") << 2022 << "N"
                                       << "E"
                                       << "geral" << 16;
    QTest::newRow("2022 N O: general") << 2022 << "N"
                                       << "O"
                                       << "geral" << 16;
    QTest::newRow("2018") << 2018 << "S"
                          << "E" << QString() << 0;
    QTest::newRow("2023") << 2023 << "N"
                          << "E" << QString() << 0;
}

// Years, layouts and entity types choose the catalogue; a year outside 2019 to 2022 has none.
void TestMontaAnexoRgf5::despacho()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, tipo);
    QFETCH(QString, plano);
    QFETCH(int, linhas);
    const MontaAnexoRgf5 m(contexto(ano, layout, tipo));
    // plano() is a null pointer when no catalogue fits, so it is tested before its name is read;
    // the 2018 and 2023 rows take that path and expect 0 lines with disponivel() false.
    QCOMPARE(m.plano() ? QString::fromLatin1(m.plano()->nome) : QString(), plano);
    QCOMPARE(m.linhas().size(), linhas);
    QCOMPARE(m.disponivel(), linhas > 0);
    for (const LinhaAnexo& l : m.linhas())
        QCOMPARE(l.tipoRelatorio, QStringLiteral("RESTOS"));
}

// The four catalogues: codes, levels, kinds and print types, and the texts as printed.
void TestMontaAnexoRgf5::catalogos()
{
    const auto geral = MontaAnexoRgf5::linhasGeral();
    // Codes run from 1 in list order, so code n stands at index n - 1. A section's total has
    // second level 0 and its details count from 1: code 4 is 2.0, and codes 5 to 15 are 2.1 to
    // 2.11.
    QCOMPARE(codigosDe(geral), QStringLiteral("1:1.0:SOMA:1 2:1.1:SQL:2 3:1.2:SQL:2 4:2.0:SOMA:5 5:2.1:SQL:6 "
                                              "6:2.2:SQL:6 7:2.3:SQL:6 8:2.4:SQL:6 9:2.5:SQL:6 10:2.6:SQL:6 "
                                              "11:2.7:SQL:6 12:2.8:SQL:6 13:2.9:SQL:6 14:2.10:SQL:6 15:2.11:SQL:6 "
                                              "16:3.0:SOMA:7"));
    QCOMPARE(geral.at(0).descricao, QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS - Contrato de Rateio (I)"));
    // Descriptions are compared character by character, so the three leading spaces of a detail
    // line are part of the expected value.
    QCOMPARE(geral.at(1).descricao, QStringLiteral("   Recursos Ordinários"));
    QCOMPARE(geral.at(11).descricao, QStringLiteral("   Recursos Vinculados  ao RPPS - Plano Financeiro"));
    QCOMPARE(geral.at(12).descricao,
             QStringLiteral("   Recursos de Operações de Crédito (exceto vinculados à Educação e à Saúde)"));
    QCOMPARE(geral.at(15).descricao, QStringLiteral("TOTAL (III) = (I + II)"));
    for (const LinhaAnexo& l : geral)
        QCOMPARE(l.niveis.at(2), 0);

    const auto camara = MontaAnexoRgf5::linhasCamara();
    // The chamber keeps six details in its second section where the general list has eleven, so
    // its grand total is code 11, not 16. A code therefore means something only together with its
    // catalogue.
    QCOMPARE(codigosDe(camara), QStringLiteral("1:1.0:SOMA:1 2:1.1:SQL:2 3:1.2:SQL:2 4:2.0:SOMA:5 5:2.1:SQL:6 "
                                               "6:2.2:SQL:6 7:2.3:SQL:6 8:2.4:SQL:6 9:2.5:SQL:6 10:2.6:SQL:6 "
                                               "11:3.0:SOMA:7"));
    QCOMPARE(camara.at(7).descricao, QStringLiteral("   Recursos Vinculados a Precatórios"));

    const auto consorcio = MontaAnexoRgf5::linhasConsorcio();
    QCOMPARE(codigosDe(consorcio), QStringLiteral("1:1.0:SOMA:1 2:1.1:SQL:2 3:1.2:SQL:2 4:2.0:SOMA:3 5:2.1:SQL:2 "
                                                  "6:3.0:SOMA:5 7:3.1:SQL:6 8:3.2:SQL:6 9:3.3:SQL:6 10:3.4:SQL:6 "
                                                  "11:3.5:SQL:6 12:3.6:SQL:6 13:3.7:SQL:6 14:3.8:SQL:6 15:3.9:SQL:6 "
                                                  "16:4.0:SOMA:7"));
    QCOMPARE(consorcio.at(4).descricao, QStringLiteral("   Recursos Póprios dos Consórcios Públicos"));
    QCOMPARE(consorcio.at(11).descricao, QStringLiteral("   Recursos Vinculados à Assistência Social"));
    QCOMPARE(consorcio.at(12).descricao, geral.at(12).descricao);
    QCOMPARE(consorcio.at(15).descricao, QStringLiteral("TOTAL (IV) = (I + II + III)"));

    const auto estadual = MontaAnexoRgf5::linhasEstadual();
    // State lines carry code 0 throughout and are told apart by their levels, which match the
    // general list's line by line, as do the print types. The kinds differ: SOMA for the details,
    // SOMA2 for the section totals and SOMA3 for the grand total.
    QCOMPARE(codigosDe(estadual), QStringLiteral("0:1.0:SOMA2:1 0:1.1:SOMA:2 0:1.2:SOMA:2 0:2.0:SOMA2:5 0:2.1:SOMA:6 "
                                                 "0:2.2:SOMA:6 0:2.3:SOMA:6 0:2.4:SOMA:6 0:2.5:SOMA:6 0:2.6:SOMA:6 "
                                                 "0:2.7:SOMA:6 0:2.8:SOMA:6 0:2.9:SOMA:6 0:2.10:SOMA:6 0:2.11:SOMA:6 "
                                                 "0:3.0:SOMA3:7"));
    for (int i = 0; i < geral.size(); ++i)
        QCOMPARE(estadual.at(i).descricao, geral.at(i).descricao);

    // The court's groups: codes 2 and 3 under (1, 1) and (1, 2), codes 5 to 15 under (2, 1) .. (2, 11).
    QStringList grupos;
    // A group's code is the general list's code for the same levels. Code 4 is a total and gets no
    // group, so the code is the group plus 1 for groups 1 and 2 and plus 2 from group 3 on: group
    // 3 is code 5, group 13 code 15.
    for (const auto& g : MontaAnexoRgf5::gruposEstaduais())
        grupos << QStringLiteral("%1>%2@%3.%4").arg(g.codigo).arg(g.grupo).arg(g.nivel1).arg(g.nivel2);
    QCOMPARE(grupos.join(' '), QStringLiteral("2>1@1.1 3>2@1.2 5>3@2.1 6>4@2.2 7>5@2.3 8>6@2.4 9>7@2.5 10>8@2.6 "
                                              "11>9@2.7 12>10@2.8 13>11@2.9 14>12@2.10 15>13@2.11"));
}

// The national sums, in order; every list well formed and naming lines of its own catalogue.
void TestMontaAnexoRgf5::somas()
{
    // Writes each sum as target=list and adds a "?" when SomaDeLinhas rejects the list, so the
    // comparisons below check content and form together.
    const auto texto = [](const QVector<SomaAnexo>& s) {
        QStringList t;
        for (const SomaAnexo& x : s)
            t << QStringLiteral("%1=%2%3").arg(x.alvo).arg(x.lista, SomaDeLinhas::bemFormada(x.lista) ? "" : "?");
        return t.join(' ');
    };
    // The grand total adds the section totals and not their details, so no amount counts twice: 16
    // takes 1 and 4, which already hold 2 to 3 and 5 to 15. Each code in a list is followed by a
    // plus sign, the last one too.
    QCOMPARE(texto(MontaAnexoRgf5::somasGeral()), QStringLiteral("1=2+3+ 4=5+6+7+8+9+10+11+12+13+14+15+ 16=1+4+"));
    QCOMPARE(texto(MontaAnexoRgf5::somasCamara()), QStringLiteral("1=2+3+ 4=5+6+7+8+9+10+ 11=1+4+"));
    QCOMPARE(texto(MontaAnexoRgf5::somasConsorcio()),
             QStringLiteral("1=2+3+ 4=5+ 6=7+8+9+10+11+12+13+14+15+ 16=1+4+6+"));
    // State lines share code 0, so a list of codes could not name them.
    QVERIFY(MontaAnexoRgf5(contexto(2020, "N", "E")).somas().isEmpty());
}

void TestMontaAnexoRgf5::fontes_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("condicao");
    // In LIKE, the underscore stands for exactly one character and the percent sign for any
    // ending, so '_.001%' takes 1.001 and 2.00105 but not 1.101. The surrounding spaces belong to
    // the expected text.
    QTest::newRow("2020 line 2") << 2020 << "E" << 2 << " (Y.FONTE_STN LIKE '_.001%') ";
    QTest::newRow("2019 line 5") << 2019 << "C" << 5
                                 << " ((Y.FONTE_STN LIKE '_.111%') OR (Y.FONTE_STN LIKE '_.150%')) ";
    QTest::newRow("2021 line 6 takes 118, 119, 129")
        << 2021 << "E" << 6
        << " ((Y.FONTE_STN LIKE '_.112%') OR (Y.FONTE_STN LIKE '_.113%') OR (Y.FONTE_STN LIKE '_.114%') OR "
           "(Y.FONTE_STN LIKE '_.115%') OR (Y.FONTE_STN LIKE '_.151%') OR (Y.FONTE_STN LIKE '_.152%') OR "
           "(Y.FONTE_STN LIKE '_.116%') OR (Y.FONTE_STN LIKE '_.117%') OR (Y.FONTE_STN LIKE '_.118%') OR "
           "(Y.FONTE_STN LIKE '_.119%') OR (Y.FONTE_STN LIKE '_.129%')) ";
    // The source 500 of 2022 by its complement: what lines 5 and 8 take stays out of line 2.
    const QString ordinarios = " (Y.FONTE_STN LIKE '_.500%' AND NOT (COALESCE(Y.COMPFR_STN, '') IN ('1001', '1002'))) ";
    const QString educacao = " (Y.FONTE_STN LIKE '_.500%' AND Y.COMPFR_STN = '1001') ";
    const QString saude = " (Y.FONTE_STN LIKE '_.500%' AND Y.COMPFR_STN = '1002') ";
    QTest::newRow("2022 line 2 without the complements") << 2022 << "E" << 2 << ordinarios;
    QTest::newRow("2022 line 5 complement") << 2022 << "E" << 5 << educacao;
    QTest::newRow("2022 line 8 complement") << 2022 << "E" << 8 << saude;
    QTest::newRow("2022 consortium line 2 without 501") << 2022 << "O" << 2 << ordinarios;
    QTest::newRow("2022 consortium line 7 as line 5") << 2022 << "O" << 7 << educacao;
    QTest::newRow("2022 consortium line 10 as line 8") << 2022 << "O" << 10 << saude;
    QTest::newRow("2021 consortium line 5") << 2021 << "O" << 5 << " (Y.FONTE_STN LIKE '_.910%') ";
    QTest::newRow("2019 chamber line 10")
        << 2019 << "L" << 10
        << " ((Y.FONTE_STN LIKE '_.979%') OR (Y.FONTE_STN LIKE '_.980%') OR (Y.FONTE_STN LIKE '_.990%')) ";
    QTest::newRow("2022 chamber line 9") << 2022 << "L" << 9 << " (Y.FONTE_STN LIKE '_.861%') ";
    // Code 4 is a SOMA line of the general catalogue, filled from other lines and not from
    // sources.
    QTest::newRow("sum line") << 2020 << "E" << 4 << "";
}

void TestMontaAnexoRgf5::fontes()
{
    QFETCH(int, ano);
    QFETCH(QString, tipo);
    QFETCH(int, linha);
    QFETCH(QString, condicao);
    // plano() is dereferenced without a test, so each data row must name a year that has a
    // national catalogue.
    QCOMPARE(referencias::fontesRgf5(*MontaAnexoRgf5(contexto(ano, "S", tipo)).plano(), linha), condicao);
}

// 2021's line 15 lists 550 and 560 twice; 2022's consortium line 15 drops the general list's 757.
// The chamber never reads the insufficiency.
void TestMontaAnexoRgf5::filtroEmpresa()
{
    QCOMPARE(referencias::empresaRgf5("C"), QString());
    QCOMPARE(referencias::empresaRgf5("E"),
             QStringLiteral("AND Y.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) "));
    QCOMPARE(referencias::empresaRgf5("O"),
             QStringLiteral("AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 11) "));
    // A type that is not recognised gets the same company filter as L.
    QCOMPARE(referencias::empresaRgf5("L"), referencias::empresaRgf5("X"));

    const QString l15 = referencias::fontesRgf5(*MontaAnexoRgf5(contexto(2021, "S", "E")).plano(), 15);
    // The repeated source is pinned as text; a condition repeated under OR selects the same rows
    // as one.
    QCOMPARE(l15.count("'_.550%'"), 2);
    QVERIFY(l15.contains("'_.961%'"));
    QVERIFY(referencias::fontesRgf5(*MontaAnexoRgf5(contexto(2022, "S", "E")).plano(), 15).contains("'_.757%'"));
    QVERIFY(!referencias::fontesRgf5(*MontaAnexoRgf5(contexto(2022, "S", "O")).plano(), 15).contains("'_.757%'"));
    QCOMPARE(MontaAnexoRgf5::problemasDasEdicoes(), QStringList());
    // The chamber's statement still returns the RESTOS_INSU column, as a constant 0, so it can be
    // read by name like the other scopes' column.
    QVERIFY(referencias::rgf5(MontaAnexoRgf5(contexto(2020, "S", "L")), 5).contains(" 0 AS RESTOS_INSU, "));
    QVERIFY(referencias::rgf5(MontaAnexoRgf5(contexto(2020, "S", "E")), 5).contains("'8535%'"));
    // The year's dates and the previous exercise.
    const QString sql = referencias::rgf5(MontaAnexoRgf5(contexto(2021, "S", "E")), 2);
    QVERIFY(sql.contains("<= '2020'"));
    QVERIFY(sql.contains("'31.12.2021'"));
}

// The relation condition: one bound LIKE per related source of the group, a condition that
// matches nothing for a group without sources.
void TestMontaAnexoRgf5::relacao()
{
    ContextoRgf5 c = contexto(2020, "N", "E");
    // Group 3 gets two sources, group 4 one and the others none, which covers the repeated, the
    // single and the empty case. The state catalogue applies because the context is layout N in
    // 2020.
    c.relacao = {{3, "01005"}, {3, "02000"}, {4, "03000"}};
    const MontaAnexoRgf5 m(c);
    const BoundSql g3 = referencias::relacaoRgf5(m, 3, "Y.FONGRUPO||Y.FONCODIGO||Y.FONRO");
    QCOMPARE(g3.sql, QStringLiteral("(((Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) LIKE (?)) OR "
                                    "((Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) LIKE (?))) "));
    QCOMPARE(g3.values, (QVariantList{"01005", "02000"}));
    const BoundSql g5 = referencias::relacaoRgf5(m, 5, "Y.FONGRUPO||Y.FONCODIGO||Y.FONRO");
    // With no source to compare, the condition is still complete SQL and binds nothing.
    QCOMPARE(g5.sql, QStringLiteral("((Y.FONGRUPO||Y.FONCODIGO||Y.FONRO) LIKE (-1)) "));
    QVERIFY(g5.values.isEmpty());
    // Line 5 is the court's group 3: each of its seven parts binds the relation, some twice, and the
    // exercise's years and last day are bound too, none written in the text.
    const BoundSql sql = referencias::rgf5Estadual(m, 5);
    QCOMPARE(sql.sql.count('?'), sql.values.size());
    // Two related sources bound in eleven places make 22 values, and the exercise's dates and
    // years add 8, so 30 in all. A new use of the relation in the statement adds 2 for this
    // context.
    QCOMPARE(sql.values.size(), 2 * 11 + 8);
    QCOMPARE(sql.values.count(QDate(2020, 12, 31)), 4);
    QCOMPARE(sql.values.count(2019), 2);
    QVERIFY(!sql.sql.contains("31.12") && !sql.sql.contains("2020"));
    QVERIFY(sql.sql.contains("Z.FRG||Z.FRC||Z.FONRO"));
    QVERIFY(referencias::rgf5Estadual(m, 4).sql.isEmpty());
    // The group's rule takes the same two related texts, on the source of each kind of row; a group
    // without related sources has no rule, and a line of no group no statement.
    const BoundSql regra = m.consultaDaLinha(5);
    QVERIFY(regra.values.contains("01005") && regra.values.contains("02000"));
    QVERIFY(!regra.values.contains("03000"));
    QVERIFY(regra.sql.contains("E.FRG") && regra.sql.contains("C.FONRO") && regra.sql.contains("L.FONGRUPO"));
    QVERIFY(m.consultaDaLinha(7).sql.isEmpty());
    QVERIFY(!m.regraEstadual(5));
    QVERIFY(m.consultaDaLinha(4).sql.isEmpty());
}

// Every national statement of every variant and year, and the state court's of every group, with
// and without related sources, prepares against the schema.
void TestMontaAnexoRgf5::consultasPreparam()
{
    TestDatabase base;
    // Preparing makes Firebird resolve each table and column named, so a wrong name fails here
    // although the tables need no rows.
    TransactionGuard tr(base.db());
    int preparadas = 0;
    QSet<QString> vistas; // a text prepared once is enough
    for (int ano = 2019; ano <= 2022; ++ano) {
        for (const QString tipo : {"E", "C", "L", "O"}) {
            const MontaAnexoRgf5 m(contexto(ano, "S", tipo));
            for (const LinhaAnexo& l : m.linhas()) {
                if (l.filtro != QLatin1String("SQL"))
                    continue;
                const QString sql = referencias::rgf5(m, l.codigo);
                QVERIFY(!sql.isEmpty());
                // Counted before the repeated texts are skipped, so the closing total depends on
                // the catalogues and not on how many texts happen to be equal.
                ++preparadas;
                if (vistas.contains(sql))
                    continue;
                vistas << sql;
                try {
                    FbStatement st(tr, sql);
                } catch (const std::exception& e) {
                    // The message names year, type and line, since the exception alone does not
                    // say which pass of the loops failed.
                    QFAIL(
                        qPrintable(QStringLiteral("%1 %2 line %3: %4").arg(ano).arg(tipo).arg(l.codigo).arg(e.what())));
                }
            }
        }
    }
    for (const bool comRelacao : {false, true}) {
        ContextoRgf5 c = contexto(2020, "N", "O");
        if (comRelacao)
            for (int g = 1; g <= 13; ++g)
                c.relacao << FonteRelacionada{g, "01000"};
        const MontaAnexoRgf5 m(c);
        for (const auto& g : MontaAnexoRgf5::gruposEstaduais()) {
            FbStatement referencia(tr, referencias::rgf5Estadual(m, g.codigo).sql);
            const BoundSql sql = m.consultaDaLinha(g.codigo);
            // Without related sources the line's own statement is empty and there is nothing to
            // prepare; the reference statement is prepared in both passes.
            QCOMPARE(sql.sql.isEmpty(), !comRelacao);
            if (comRelacao)
                FbStatement st(tr, sql.sql);
            ++preparadas;
        }
    }
    // Guards against loops that silently skip lines. The general list has 13 SQL lines, the
    // chamber's 8 and the consortium's 12: 47 a year for 2019 and 2020, 46 for 2021 and 2022, plus
    // 13 state groups in two passes, 212 in all.
    QCOMPARE(preparadas, 2 * (13 + 13 + 8 + 13) + 2 * (13 + 13 + 8 + 12) + 26);
}

QTEST_MAIN(TestMontaAnexoRgf5)
#include "tst_MontaAnexoRgf5.moc"
