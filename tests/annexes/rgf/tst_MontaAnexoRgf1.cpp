/*
 * Checks the catalogue behind a personnel expense report: which lines a year has, how they add up,
 * and the SQL that fills some of them. contexto builds the input for a year, month and scope, and
 * each test makes its own catalogue from it, so no state passes between tests. From there a test
 * reads the lines and sums directly, or hands the catalogue to referencias::rgf1 with a line
 * number, a pass and a month test to get a statement with its bound values. One test opens a
 * database, to prepare the statements without executing them; the others compare texts and values
 * with literals written here, which have to change together with the catalogue.
 */
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rgf/MontaAnexoRgf1.h"
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"
#include "tests/annexes/referencias/ReferenciaRgf1.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The context the module hands the catalogue for a year, month and scope.
ContextoRgf1 contexto(int ano, const QString& mes, const QString& tipoEntidade = QStringLiteral("E"),
                      const QString& tipoUg = {}, const QString& layout = QStringLiteral("S"))
{
    ContextoRgf1 c;
    c.catalogo.ano = ano;
    c.catalogo.layout = layout;
    c.mes = mes;
    c.tipoEntidade = tipoEntidade;
    c.tipoUg = tipoUg;
    // Scope "C" matches none of the branches, so its company filter stays as constructed and adds
    // no condition. The "UG" branch takes unit 3 whatever tipoUg says, and passes it as a bound
    // value instead of writing it into the text.
    if (tipoEntidade == "E")
        c.filtroEmpresa.sql = "AND C.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ";
    else if (tipoEntidade == "L")
        c.filtroEmpresa.sql = "AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ";
    else if (tipoEntidade == "UG") {
        c.entidade = "3";
        c.filtroEmpresa = {"AND C.EMPRESA = ? ", {"3"}};
    }
    // December takes the unpaid commitments of the year itself, any other month those of the year
    // before: "12" of 2022 gives 2022, "04" of 2022 gives 2021. The extra-budget flag goes the
    // opposite way, set in every month but December.
    const bool dezembro = mes == "12";
    c.anoRestos = dezembro ? ano : ano - 1;
    c.restosExtraorcamentarios = !dezembro;
    return c;
}

// Numbers of the lines filled by a statement, in catalogue order. Lines with another filter, such
// as "MES" or "MANUAL", are passed over because there is no statement of theirs to prepare.
QStringList codigosSql(const MontaAnexoRgf1& catalogo)
{
    QStringList codigos;
    for (const LinhaAnexo& l : catalogo.linhas())
        if (l.filtro == "SQL")
            codigos << QString::number(l.codigo);
    return codigos;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test itself: it supplies the rows for the slot of the same name, which then runs once per row.
class TestMontaAnexoRgf1 : public QObject
{
    Q_OBJECT

private slots:
    void todasAsConsultasPreparam();
    void linhasPorAno_data();
    void linhasPorAno();
    void textosDasLinhas();
    void somas();
    void periodoDaLinha14_data();
    void periodoDaLinha14();
    void entidadeNasLinhasDe2022();
    void cadDespesa_data();
    void cadDespesa();
    void retornaRgfFiltro();
    void tabelasDasCondicoes();
};

// Every statement of every year, line and pass, for every scope and for a window inside the
// exercise and one reaching back into the previous one, over the movements and over the grouped
// movements, prepares against the schema; the values it binds match its placeholders.
void TestMontaAnexoRgf1::todasAsConsultasPreparam()
{
    // Declared before the transaction so that it is destroyed after it; the statements live in
    // inner blocks and are gone before both.
    TestDatabase base;
    TransactionGuard tr(base.db());
    int preparadas = 0;
    QSet<QString> vistas; // a text prepared once is enough
    for (int ano = 2019; ano <= 2022; ++ano) {
        // A scope may carry a unit type after a blank: "UG 2" splits into "UG" and "2", while "E"
        // leaves the second part empty.
        for (const QString escopo : {"E", "L", "C", "UG", "UG 2", "UG 8"}) {
            for (const QString mes : {"04", "12"}) {
                const MontaAnexoRgf1 catalogo(contexto(ano, mes, escopo.section(' ', 0, 0), escopo.section(' ', 1, 1)));
                QVERIFY(catalogo.disponivel());
                for (const QString& codigo : codigosSql(catalogo)) {
                    // The pass number packs two choices: even passes read the current exercise and
                    // odd ones the previous, and from 2 up the tables are the grouped ones. Pass 3
                    // is thus the previous exercise over grouped movements.
                    for (const int passo : {0, 1, 2, 3}) {
                        const bool atual = passo % 2 == 0;
                        // The grouped form differs from the other in its tables alone, whatever the month.
                        const bool agrupado = passo >= 2;
                        // April therefore runs two passes and December four, which is where the
                        // factors 2 * 3 of the final count come from.
                        if (agrupado && mes != "12")
                            continue;
                        // The two passes split the window at the month: for "04" the current
                        // exercise is read up to April and the previous one from month 5 on. For
                        // "12" the previous pass asks for month 13 or later, and that statement
                        // has to prepare too.
                        const BoundSql c = referencias::rgf1(catalogo, codigo.toInt(), atual, atual ? "<=" : ">=",
                                                             atual ? mes : QString::number(mes.toInt() + 1), agrupado);
                        // Counted before the duplicate check, so the total is of combinations
                        // visited and does not depend on how many texts happen to coincide.
                        ++preparadas;
                        // The number of values is part of the key: the same text arriving with a
                        // different number of values is checked again instead of being skipped as
                        // already seen.
                        const QString chave = QString::number(c.values.size()) + ' ' + c.sql;
                        if (vistas.contains(chave))
                            continue;
                        vistas << chave;
                        try {
                            // Constructing the statement is what prepares it; nothing is executed,
                            // so the tables need no rows.
                            FbStatement st(tr, c.sql);
                            QCOMPARE(st.paramCount(), c.values.size());
                        } catch (const FbError& e) {
                            QFAIL(qPrintable(
                                QString("%1 %2 %3 line %4 (%5): %6\n%7")
                                    .arg(ano)
                                    .arg(escopo, mes, codigo,
                                         QString(atual ? "current" : "previous") + (agrupado ? ", grouped" : ""),
                                         e.text(), c.sql)));
                        }
                    }
                }
            }
        }
    }
    // Guards against loops that pass because they had nothing to do. Three years of 11 lines and
    // one of 10 make 43, times 6 scopes, 2 exercises and 3 month and table forms: 1548.
    QCOMPARE(preparadas, (3 * 11 + 10) * 6 * 2 * 3); // 2022 has no lines 5 and 9 but line 25
    // Runs to 2023, a year for which the catalogue has no lines: the commitments' listing must
    // still give a statement that prepares.
    for (int ano = 2019; ano <= 2023; ++ano) {
        const BoundSql c = MontaAnexoRgf1(contexto(ano, "03")).retornaRgfFiltro("03");
        FbStatement st(tr, c.sql);
        QCOMPARE(st.paramCount(), c.values.size());
    }
}

void TestMontaAnexoRgf1::linhasPorAno_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("codigos");
    QTest::addColumn<QString>("sql");
    QTest::newRow("2019") << 2019 << "S"
                          << ""
                          << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 0 17 18 19 20 21 22 23"
                          << "3 4 5 7 8 9 10 12 13 14 15";
    QTest::newRow("2020") << 2020 << "S"
                          << ""
                          << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 0 17 18 19 20 21 22 23 24"
                          << "3 4 5 7 8 9 10 12 13 14 15";
    QTest::newRow("2021, line 25 typed") << 2021 << "S"
                                         << ""
                                         << "1 2 3 4 5 6 7 8 9 10 25 11 12 13 14 15 16 0 17 18 19 20 21 22 23 24"
                                         << "3 4 5 7 8 9 10 12 13 14 15";
    QTest::newRow("2022, lines 5 and 9 gone, 25 from the ledger")
        << 2022 << "S"
        << ""
        << "1 2 3 4 6 7 8 10 25 11 12 13 14 15 16 0 17 18 19 20 21 22 23 24"
        << "3 4 7 8 10 25 12 13 14 15";
    QTest::newRow("2023") << 2023 << "S"
                          << ""
                          << ""
                          << "";
    QTest::newRow("2018") << 2018 << "S"
                          << ""
                          << ""
                          << "";
    QTest::newRow("state layout without a variant") << 2020 << "N"
                                                    << "BA"
                                                    << ""
                                                    << "";
}

// The lines of each year in the catalogue's order, and which of them a statement fills.
void TestMontaAnexoRgf1::linhasPorAno()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(QString, codigos);
    QFETCH(QString, sql);
    ContextoRgf1 c = contexto(ano, "12", "E", {}, layout);
    // Set afterwards because contexto takes no state; it has to be in place before the catalogue
    // is built from the context.
    c.catalogo.uf = uf;
    const MontaAnexoRgf1 catalogo(c);
    QStringList lidos;
    QStringList deSql;
    for (const LinhaAnexo& l : catalogo.linhas()) {
        lidos << QString::number(l.codigo);
        if (l.filtro == "SQL")
            deSql << QString::number(l.codigo);
    }
    QCOMPARE(lidos.join(' '), codigos);
    QCOMPARE(catalogo.disponivel(), !codigos.isEmpty());
    // Lines and sums come together or not at all: a catalogue without lines may not offer sums.
    QCOMPARE(catalogo.somas().isEmpty(), codigos.isEmpty());
    // Order was already settled by the comparison of all the lines, so only membership counts
    // here. Both lists are sorted as text, which puts "10" before "3" on both sides alike.
    deSql.sort();
    // Skipping empty parts turns an empty string into an empty list; otherwise it would give one
    // empty element and never match a year without lines.
    QStringList esperado = sql.split(' ', Qt::SkipEmptyParts);
    esperado.sort();
    QCOMPARE(deSql, esperado);
    // Asking an unavailable catalogue for a line that other years do have must give an empty
    // statement.
    if (codigos.isEmpty())
        QVERIFY(referencias::rgf1(catalogo, 3, true, "<=", "12").sql.isEmpty());
}

// Descriptions, levels and print styles as the report prints them, leading blanks included.
void TestMontaAnexoRgf1::textosDasLinhas()
{
    const auto linha = [](int ano, int codigo) {
        for (const LinhaAnexo& l : MontaAnexoRgf1(contexto(ano, "12")).linhas())
            if (l.codigo == codigo)
                return l;
        // A number the year lacks gives a default line, whose empty texts then fail the comparison
        // with the expected ones.
        return LinhaAnexo();
    };
    QCOMPARE(linha(2019, 3).descricao, QString("        Vencimentos, Vantagens e Outras Despesas Variáveis"));
    QCOMPARE(linha(2019, 3).niveis, QVector<int>({1, 1, 10}));
    QCOMPARE(linha(2019, 2).descricao, QString("    Pessoal Ativo"));
    QCOMPARE(linha(2019, 16).tipoImpressao, QString("2"));
    QCOMPARE(linha(2019, 0).filtro, QString("MES"));
    QCOMPARE(linha(2019, 0).tipoRelatorio, QString("DESPESA"));
    QCOMPARE(linha(2019, 22).descricao,
             QString("LIMITE PRUDENCIAL (IX) =  (0,95 x VIII) (parágrafo único do art. 22 da LRF)"));
    QCOMPARE(linha(2019, 23).tipoImpressao, QString("5"));
    // The blank at the end belongs to the expected text, just like the leading ones elsewhere;
    // trimming it would break the match.
    QCOMPARE(linha(2020, 18).descricao, QString("(-) Transferências obrigatórias da União relativas às emendas "
                                                "individuais (art. 166-A, § 1º, da CF) (V) "));
    QCOMPARE(linha(2020, 24).niveis, QVector<int>({8, 0, 0}));
    QCOMPARE(linha(2020, 24).tipoRelatorio, QString("RCL"));
    QCOMPARE(linha(2021, 25).filtro, QString("MANUAL"));
    QCOMPARE(linha(2021, 25).descricao, QString("    Despesa com Pessoal não Executada Orçamentariamente"));
    QCOMPARE(linha(2021, 25).niveis, QVector<int>({1, 4, 0}));
    QCOMPARE(linha(2022, 25).filtro, QString("SQL"));
}

void TestMontaAnexoRgf1::somas()
{
    QStringList listas;
    for (const SomaAnexo& s : MontaAnexoRgf1(contexto(2020, "12")).somas()) {
        listas << QString("%1=%2").arg(s.alvo).arg(s.lista);
        QCOMPARE(s.colunas, MontaAnexoRgf1::colunasSoma());
        QVERIFY(SomaDeLinhas::bemFormada(s.lista));
    }
    QCOMPARE(listas.join(' '), QString("2=3+4+5+ 6=7+8+9+ 1=2+6+10+ 11=12+13+14+15+ 16=1+11-"));
    listas.clear();
    for (const SomaAnexo& s : MontaAnexoRgf1(contexto(2022, "12")).somas())
        listas << QString("%1=%2").arg(s.alvo).arg(s.lista);
    QCOMPARE(listas.join(' '), QString("2=3+4+5+ 6=7+8+9+ 1=2+6+10+25+ 11=12+13+14+15+ 16=1+11-"));
}

// The limit is the first day of the twelve months that end with the given month: May 2020 reaches
// back to 1 June 2019, while December stays inside its own year and gives 1 January.
void TestMontaAnexoRgf1::periodoDaLinha14_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("limite");
    QTest::newRow("May 2020") << 2020 << "05" << QDate(2019, 6, 1);
    QTest::newRow("December 2019") << 2019 << "12" << QDate(2019, 1, 1);
    QTest::newRow("April 2022") << 2022 << "04" << QDate(2021, 5, 1);
    QTest::newRow("December 2021") << 2021 << "12" << QDate(2021, 1, 1);
}

// The expense of earlier periods is the commitments accrued before the window's first day, bound as
// a date, on the current and the previous exercise's pass alike; no other line has the bound.
void TestMontaAnexoRgf1::periodoDaLinha14()
{
    QFETCH(int, ano);
    QFETCH(QString, mes);
    QFETCH(QDate, limite);
    const MontaAnexoRgf1 catalogo(contexto(ano, mes));
    // The second statement asks for months from "05" on in every row and must still bind the row's
    // own limit, so the date has to come from the catalogue's context and not from the month
    // passed with the call.
    for (const BoundSql& c :
         {referencias::rgf1(catalogo, 14, true, "<=", mes), referencias::rgf1(catalogo, 14, false, ">=", "05")}) {
        // The comparison is strict: a commitment accrued on the window's first day is not counted
        // as an earlier period's.
        QVERIFY(c.sql.contains(" AND B.DT_APURACAO < ? "));
        QVERIFY(c.values.contains(QVariant(limite)));
    }
    QVERIFY(!referencias::rgf1(catalogo, 13, true, "<=", mes).sql.contains("DT_APURACAO"));
}

// 2022: on lines 7, 8 and 15 the chamber's and the executive's statements name their entities
// themselves, without the scope's condition, which the next line has again.
void TestMontaAnexoRgf1::entidadeNasLinhasDe2022()
{
    const MontaAnexoRgf1 camara(contexto(2022, "12", "L"));
    // Must repeat the "L" condition of contexto to the letter, less its "AND ". If the two drifted
    // apart, the check for its absence would pass for nothing, and those for its presence would
    // fail.
    const QString escopo = "C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ";
    QVERIFY(!referencias::rgf1(camara, 7, true, "<=", "12").sql.contains("AND " + escopo));
    QVERIFY(referencias::rgf1(camara, 7, true, "<=", "12").sql.contains("C.COMPFR_STN LIKE '1121%'"));
    QVERIFY(referencias::rgf1(camara, 8, true, "<=", "12").sql.contains("A.COMPFR_STN LIKE '2121%'"));
    QVERIFY(referencias::rgf1(camara, 7, false, ">=", "13").sql.contains("AND " + escopo));
    QVERIFY(referencias::rgf1(camara, 10, true, "<=", "12").sql.contains("AND " + escopo));
    QVERIFY(referencias::rgf1(camara, 15, true, "<=", "12").sql.contains("Z.TIPO = 8"));

    const MontaAnexoRgf1 unidade(contexto(2022, "12", "UG"));
    const BoundSql ug = referencias::rgf1(unidade, 7, true, "<=", "12");
    // The unit is tested under two table aliases, C and Y, so its value has to be bound more than
    // once.
    QVERIFY(ug.sql.contains("AND C.EMPRESA = ? "));
    QVERIFY(ug.sql.contains("AND Y.EMPRESA = ? "));
    // The month, the unit, then the unpaid commitments' extra-budget mark and year (and the year
    // before, which 2022 leaves out) bound in each of their parts.
    QCOMPARE(ug.values, QVariantList({12, "3", "N", 2022, 2021, "3", "N", 2022, "3"}));
    QCOMPARE(referencias::rgf1(unidade, 25, true, "<=", "12").values, QVariantList({12, "3"}));

    const MontaAnexoRgf1 consolidado(contexto(2022, "12", "C"));
    QVERIFY(!referencias::rgf1(consolidado, 7, true, "<=", "12").sql.contains("COMPFR_STN"));
    QVERIFY(referencias::rgf1(consolidado, 12, true, "<=", "12").sql.contains("(C.FONTE_STN NOT LIKE '_.803%')"));
}

// A code is translated by exercise, and one code may become several, separated by commas: 15 gives
// "7,8" in 2021 but stays 15 in 2020. The columns are text so that a code or year that is not a
// number can be tried; the code then comes back unchanged.
void TestMontaAnexoRgf1::cadDespesa_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<QString>("codigos");
    QTest::newRow("15 of 2021") << "15"
                                << "2021"
                                << "7,8";
    QTest::newRow("15 of 2020") << "15"
                                << "2020"
                                << "15";
    QTest::newRow("28 of 2022") << "28"
                                << "2022"
                                << "25";
    QTest::newRow("16 of 2022") << "16"
                                << "2022"
                                << "6";
    QTest::newRow("7 of 2022") << "7"
                               << "2022"
                               << "7";
    QTest::newRow("not a number") << "x"
                                  << "2022"
                                  << "x";
    QTest::newRow("year not a number") << "15"
                                       << "ano"
                                       << "15";
}

void TestMontaAnexoRgf1::cadDespesa()
{
    QFETCH(QString, codigo);
    QFETCH(QString, exercicio);
    QFETCH(QString, codigos);
    // Both layouts must give the same translation.
    QCOMPARE(MontaAnexoRgf1::cadDespesa(codigo, "S", exercicio), codigos);
    QCOMPARE(MontaAnexoRgf1::cadDespesa(codigo, "N", exercicio), codigos);
}

// The month's personnel commitments: the listing's classes, the budget records only, every class,
// source and the month bound as values; 2020 and 2021 count the outsourcing of earlier periods once more
// (line 14's list of the exercise), 2022 reads the classes of its chart.
void TestMontaAnexoRgf1::retornaRgfFiltro()
{
    // The classes and sources bound, alone ("3.1.__.92%") or as lists of one length ("|3.1.20|3.1.22|").
    const auto prefixos = [](const BoundSql& c) {
        // Flattens every bound value into single prefixes: "|3.1.20|3.1.22|" gives two entries and
        // "3.1.__.92%" gives one without its percent sign. Repeats are kept, since the checks
        // below count them, and the month ends up in the list as well.
        QStringList p;
        for (const QVariant& v : c.values)
            for (const QString& x : v.toString().split(QLatin1Char('|'), Qt::SkipEmptyParts))
                p << (x.endsWith(QLatin1Char('%')) ? x.chopped(1) : x);
        return p;
    };
    const BoundSql c2020 = MontaAnexoRgf1(contexto(2020, "12")).retornaRgfFiltro("03");
    QVERIFY(c2020.sql.startsWith("SELECT DESPES.*, (SELECT Z.ID_AD_REQ FROM AD_REQUISICAO Z WHERE Z.PK_AD_REQ = "
                                 "DESPES.PK_AD_REQ) AS ID_AD_REQ,"));
    QVERIFY(c2020.sql.contains("DESDIS.EXTRA"));
    QVERIFY(c2020.sql.contains("EXTRACT(MONTH FROM DESPES.DATAE)"));
    // The catalogue was built for December, yet the month bound last is the argument "03", without
    // its leading zero.
    QCOMPARE(c2020.values.last(), QVariant("3"));
    // The class appears twice in 2020 and once in 2019, which shows the extra count of earlier
    // periods' outsourcing.
    QCOMPARE(prefixos(c2020).count("3.3.90.92.34"), 2);
    QCOMPARE(prefixos(c2020).count("3.1.90.92.05"), 2); // line 5's list and the pensions of the linked sources
    QCOMPARE(prefixos(c2020).count("_.410"), 1);
    QCOMPARE(prefixos(MontaAnexoRgf1(contexto(2019, "12")).retornaRgfFiltro("03")).count("3.3.90.92.34"), 1);
    const QStringList p2022 = prefixos(MontaAnexoRgf1(contexto(2022, "12")).retornaRgfFiltro("03"));
    // The pattern asks for "3." at the start, which leaves out the bound month "3" and the sources
    // such as "_.800". The 124 includes repeated classes.
    QCOMPARE(p2022.filter(QRegularExpression(QStringLiteral("^3\\."))).size(), 124);
    QVERIFY(p2022.contains("_.800") && p2022.contains("_.801"));
}

// The slot defined further down still runs, because the generated code included next needs only
// its declaration in the class.
QTEST_MAIN(TestMontaAnexoRgf1)
#include "tst_MontaAnexoRgf1.moc"

// Each edition of the lines and of their conditions changes only lines the one it follows has.
void TestMontaAnexoRgf1::tabelasDasCondicoes()
{
    // Both functions return a list of the problems found, so an empty list is the passing result.
    QCOMPARE(MontaAnexoRgf1::problemasDasCondicoes(), QStringList());
    QCOMPARE(MontaAnexoRgf1::problemasDasLinhas(), QStringList());
}
