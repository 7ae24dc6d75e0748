/*
 * Runs Qt Test cases over the annex catalogue and over the two helpers that add lines together and
 * build the twelve-month window. Most cases build a fresh catalogue from a year, a layout and a
 * state, then compare its lines, sum lists, statement text or rule conditions with literals
 * written here. Statement text comes from the reference builder under tests, while rules come from
 * the catalogue itself, and one case checks that both bind the same values. The test class has no
 * fields, so the cases share no state and can run in any order or alone.
 */
#include "annexes/engine/JanelaDozeMeses.h"
#include "annexes/engine/SomaDeLinhas.h"
#include "annexes/rreo/MontaAnexo3.h"
#include "platform/ClientDataSet.h"
#include "tests/annexes/referencias/ReferenciaRreo3.h"

#include <QSet>
#include <QTest>

// The catalogue as data: every year, layout and state it serves, its sum lists and the rules
// it writes, checked without a database.
namespace {

// The catalogue of a year, layout and state, as the module builds it in its preparation.
MontaAnexo3 catalogoDe(int ano, const QString& layout, const QString& uf)
{
    // Only the three selectors are set here, with no filters or month, so a case that depends on
    // link lists has to build its own catalogue, as vinculosComPorcento does.
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = layout;
    c.uf = uf;
    return MontaAnexo3(c);
}

// Levels are counted from 1 here and from 0 in the list, so level 3 reads niveis[2]. A line with
// fewer levels gives -1 instead of an out-of-range access.
int nivel(const LinhaAnexo& l, int n)
{
    return l.niveis.value(n - 1, -1);
}

} // namespace

// Qt Test runs each private slot as a case and pairs it with the slot of the same name ending in
// _data, calling it once per row. Renaming one of a pair without the other leaves QFETCH with no
// data to read. A failed QVERIFY or QCOMPARE returns from the slot, so the rest of that row goes
// unchecked.
class TestMontaAnexo3 : public QObject
{
    Q_OBJECT

private slots:
    void catalogo_data();
    void catalogo();
    void semCatalogo_data();
    void semCatalogo();
    void linhasNacionais();
    void listaDeSoma_data();
    void listaDeSoma();
    void somaDeLinhas();
    void janelaDeMeses_data();
    void janelaDeMeses();
    void consultas_data();
    void consultas();
    void vinculosComPorcento_data();
    void vinculosComPorcento();
    void detalheDoMes();
    void impostosDestacados_data();
    void impostosDestacados();
    void edicoesCoerentes();
};

// Six layout and state pairs times four years give 24 rows, each with the exact number of lines
// expected. Adding or removing a catalogue line means changing the count here too.
void TestMontaAnexo3::catalogo_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("quantidade");
    const struct
    {
        QString layout;
        QString uf;
        // Line counts for 2019, 2020, 2021 and 2022 in that order, month-header row included.
        // Another year needs a longer array, a count in each case and a higher loop limit below.
        int porAno[4];
    } casos[] = {
        {"S", "SP", {30, 34, 34, 35}}, {"N", "SP", {16, 20, 20, 21}}, {"N", "RO", {32, 36, 36, 36}},
        {"N", "GO", {28, 28, 28, 33}}, {"N", "PI", {31, 35, 35, 35}}, {"N", "RS", {22, 22, 22, 22}},
    };
    for (const auto& c : casos) {
        for (int i = 0; i < 4; ++i) {
            // The index is the offset from 2019, so i = 3 takes the last count and names its row,
            // for example, "2022 S SP".
            const int ano = 2019 + i;
            QTest::addRow("%d %s %s", ano, qPrintable(c.layout), qPrintable(c.uf))
                << ano << c.layout << c.uf << c.porAno[i];
        }
    }
}

// Every line list has one month-header row, unique codes, sum lists over existing lines and a sum
// list for every sum line.
void TestMontaAnexo3::catalogo()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, quantidade);

    const QVector<LinhaAnexo> linhas = catalogoDe(ano, layout, uf).linhas();
    QCOMPARE(linhas.size(), quantidade);
    // Filled completely before the sums are looked at, because a sum may refer to a line that
    // comes later in the list.
    QSet<int> codigos;
    int meses = 0;
    for (const LinhaAnexo& l : linhas) {
        // The test for a repeat has to come before the insert, otherwise every code would look
        // like a duplicate.
        QVERIFY2(!codigos.contains(l.codigo), qPrintable(QString::number(l.codigo)));
        codigos.insert(l.codigo);
        QVERIFY(QStringList({"SQL", "SOMA", "MES"}).contains(l.filtro));
        QVERIFY(!l.descricao.isEmpty());
        if (l.filtro == QLatin1String("MES")) {
            ++meses;
            QCOMPARE(l.codigo, 0);
            QCOMPARE(l.descricao, QStringLiteral("MESES"));
        }
    }
    QCOMPARE(meses, 1);

    // Collects the lines that some sum writes to, so that the last loop can find a SOMA line
    // without a list. The reverse is not required: a target only has to exist, whatever its
    // filter.
    QSet<int> alvos;
    for (const SomaAnexo& s : catalogoDe(ano, layout, uf).somas()) {
        QVERIFY2(codigos.contains(s.alvo), qPrintable(QString::number(s.alvo)));
        alvos.insert(s.alvo);
        const QVector<SomaDeLinhas::Termo> termos = SomaDeLinhas::termos(s.lista);
        QVERIFY(!termos.isEmpty());
        QVERIFY2(s.lista.endsWith('+') || s.lista.endsWith('-'), qPrintable(s.lista));
        for (const SomaDeLinhas::Termo& t : termos)
            QVERIFY2(codigos.contains(t.codigo), qPrintable(s.lista));
    }
    for (const LinhaAnexo& l : linhas) {
        if (l.filtro == QLatin1String("SOMA"))
            QVERIFY2(alvos.contains(l.codigo), qPrintable(QString::number(l.codigo)));
    }

    // The year, layout and state has rules; RO, PI and RS list lines for 2022 but no rules.
    const bool temConsultas = catalogoDe(ano, layout, uf).disponivel();
    // Expected to be false in just three of the 24 rows: 2022 with RO, PI or RS in layout N. Those
    // rows still pass the line and sum checks above, so having lines does not imply having rules.
    QCOMPARE(temConsultas, !(ano == 2022 && (uf == "RO" || uf == "PI" || uf == "RS") && layout != "S"));
}

// Covers both edges of the served years, 2018 and 2023, then a state layout with a state that has
// no variant and one with no state at all. Each must give an empty catalogue rather than fall back
// to the national one.
void TestMontaAnexo3::semCatalogo_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::newRow("2018") << 2018 << "S"
                          << "SP";
    QTest::newRow("2023") << 2023 << "S"
                          << "SP";
    QTest::newRow("state without a variant") << 2020 << "N"
                                             << "MG";
    QTest::newRow("state layout, no state") << 2020 << "N"
                                            << "";
}

void TestMontaAnexo3::semCatalogo()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QVERIFY(catalogoDe(ano, layout, uf).linhas().isEmpty());
    QVERIFY(catalogoDe(ano, layout, uf).somas().isEmpty());
    QVERIFY(!catalogoDe(ano, layout, uf).disponivel());
}

// The national lists differ between years in a few places that the court's files depend on.
void TestMontaAnexo3::linhasNacionais()
{
    // Returns a copy of the first line with the code, or a placeholder whose code and levels are
    // -1 and whose texts are empty. An absent line therefore fails the comparison that follows
    // instead of crashing, and comparing the code with -1 proves absence.
    auto porCodigo = [](const QVector<LinhaAnexo>& l, int codigo) {
        for (const LinhaAnexo& x : l) {
            if (x.codigo == codigo)
                return x;
        }
        return LinhaAnexo{{-1, -1, -1}, -1, {}, {}, {}, {}, {}};
    };
    // Layout S is asked for with a state here and without one below: the national layout does not
    // need a state to give its lines.
    const QVector<LinhaAnexo> n19 = catalogoDe(2019, "S", "PI").linhas();
    const QVector<LinhaAnexo> n20 = catalogoDe(2020, "S", "").linhas();
    const QVector<LinhaAnexo> n22 = catalogoDe(2022, "S", "").linhas();

    for (const LinhaAnexo& l : n19)
        QCOMPARE(l.tipoImpressao, QStringLiteral("1"));
    QCOMPARE(porCodigo(n19, 30).codigo, -1);
    QCOMPARE(porCodigo(n20, 29).tipoImpressao, QStringLiteral("2"));
    QCOMPARE(porCodigo(n20, 33).tipoImpressao, QStringLiteral("6"));
    QCOMPARE(nivel(porCodigo(n20, 5), 3), 30);
    QCOMPARE(nivel(porCodigo(n20, 6), 3), 30);
    // Descriptions are compared character by character, so the leading and trailing spaces,
    // missing accents and repeated words are part of the expected value. Tidying a text here or in
    // the catalogue breaks the match.
    QCOMPARE(porCodigo(n20, 22).descricao, QStringLiteral("    Transferencias do FUNDEB "));
    QCOMPARE(porCodigo(n20, 31).descricao,
             QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (V) = "
                            "(III - IV) "));
    QCOMPARE(porCodigo(n20, 30).descricao,
             QStringLiteral("( - ) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, "
                            "§ 1º, da CF) (IV) "));

    // 2022: line 34 between 27 and 28, and 28 one level lower.
    int pos27 = -1;
    for (int i = 0; i < n22.size(); ++i) {
        if (n22.at(i).codigo == 27)
            pos27 = i;
    }
    QCOMPARE(n22.at(pos27 + 1).codigo, 34);
    QCOMPARE(n22.at(pos27 + 1).descricao, QStringLiteral("  Rendimentos de Aplicações de Recursos Previdenciários "));
    QCOMPARE(nivel(porCodigo(n22, 28), 2), 4);
    QCOMPARE(nivel(porCodigo(n20, 28), 2), 3);

    // The state variants keep their own spellings.
    QCOMPARE(porCodigo(catalogoDe(2021, "N", "RO").linhas(), 32).descricao,
             QStringLiteral("( - ) Transferências obrigatórias da União relativas às emendasindividuais (art. 166-A, "
                            "§ 1º, da CF) (IV) "));
    QCOMPARE(porCodigo(catalogoDe(2020, "N", "GO").linhas(), 9).filtro, QStringLiteral("SQL"));
    QCOMPARE(porCodigo(catalogoDe(2019, "N", "RS").linhas(), 52).descricao,
             QStringLiteral("V - RECEITA CORRENTE LÍQUIDA (V = III + IV) "));
    QCOMPARE(porCodigo(catalogoDe(2020, "N", "RS").linhas(), 54).filtro, QStringLiteral("SQL"));
    QCOMPARE(nivel(porCodigo(catalogoDe(2022, "N", "SP").linhas(), 19), 1), 20);
}

void TestMontaAnexo3::listaDeSoma_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("termos");
    QTest::newRow("minus") << "9+14-"
                           << "9+ 14-";
    QTest::newRow("last code without sign is ignored") << "1+2"
                                                       << "1+";
    QTest::newRow("leading zeros compare as numbers") << "01+02+03-"
                                                      << "1+ 2+ 3-";
    QTest::newRow("same code twice") << "22+23-22+"
                                     << "22+ 23- 22+";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("sign without code") << "+5-"
                                       << "5-";
}

void TestMontaAnexo3::listaDeSoma()
{
    QFETCH(QString, lista);
    QFETCH(QString, termos);
    QStringList texto;
    // Printing the code as a number is what shows that "01" became 1, and any sign value that is
    // not positive prints as a minus.
    for (const SomaDeLinhas::Termo& t : SomaDeLinhas::termos(lista))
        texto << QString::number(t.codigo) + (t.sinal > 0 ? "+" : "-");
    QCOMPARE(texto.join(' '), termos);
}

void TestMontaAnexo3::somaDeLinhas()
{
    ClientDataSet linhas;
    linhas.addField("CODIGO", FieldType::Int32);
    linhas.addField("A", FieldType::Float);
    linhas.addField("B", FieldType::Float);
    linhas.createDataSet();
    auto linha = [&](int codigo, double a, double b) {
        linhas.append();
        linhas.field("CODIGO").setInteger(codigo);
        linhas.field("A").setFloat(a);
        linhas.field("B").setFloat(b);
        linhas.post();
    };
    // Reads a column of the first line with the code, moving the dataset's cursor to it. A missing
    // code gives -1, which differs from the results expected below, so a lost line cannot pass as
    // a zero.
    auto valor = [&](int codigo, const char* coluna) {
        return linhas.locate("CODIGO", codigo) ? linhas.field(coluna).asFloat() : -1.0;
    };
    linha(1, 99, 99);
    linha(2, 10.10, 1);
    linha(3, 0.20, 2);
    linha(3, 0.005, 4); // a code carried by two lines adds both
    linha(9, 99, 99);

    SomaDeLinhas::aplica(linhas, 1, "2+3-2+", {"A", "B"});
    QCOMPARE(valor(1, "A"), 20.0); // 10.10 - 0.205 + 10.10 = 19.995, rounded half away from zero
    QCOMPARE(valor(1, "B"), 1.0 - 6.0 + 1.0);

    SomaDeLinhas::aplica(linhas, 9, "7+8-", {"A", "B"}); // only missing codes: the target still gets 0
    QCOMPARE(valor(9, "A"), 0.0);
    QCOMPARE(valor(9, "B"), 0.0);

    SomaDeLinhas::aplica(linhas, 42, "2+", {"A"}); // no target: nothing changes
    QCOMPARE(linhas.recordCount(), 5);
    QCOMPARE(valor(1, "A"), 20.0);
}

// A window is twelve codes, oldest first, ending in the given month. Each code is the month
// followed by the four-digit year with no leading zero, so June 2021 is 62021 and December 2020 is
// 122020. The rows cover a window split across two years, one that is exactly a calendar year, and
// one with eleven months in the previous year.
void TestMontaAnexo3::janelaDeMeses_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("codigos");
    QTest::newRow("june 2021") << 6 << 2021
                               << "72020 82020 92020 102020 112020 122020 12021 22021 32021 42021 52021 62021";
    QTest::newRow("december 2021") << 12 << 2021
                                   << "12021 22021 32021 42021 52021 62021 72021 82021 92021 102021 112021 122021";
    QTest::newRow("january 2020") << 1 << 2020
                                  << "22019 32019 42019 52019 62019 72019 82019 92019 102019 112019 122019 12020";
}

void TestMontaAnexo3::janelaDeMeses()
{
    QFETCH(int, mes);
    QFETCH(int, ano);
    QFETCH(QString, codigos);
    QStringList texto;
    for (int c : JanelaDozeMeses(ano, mes).codigos())
        texto << QString::number(c);
    QCOMPARE(texto.join(' '), codigos);
}

// Each row names a line and base, a fragment its statement must contain and one it must not; an
// empty second fragment means no such check. With atual false the statement is for the previous
// year's base, so 2020 with false concerns 2019.
void TestMontaAnexo3::consultas_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("atual");
    QTest::addColumn<QString>("contem");
    QTest::addColumn<QString>("naoContem");

    // The two spaces before AND are where the line's own conditions would go, so the fragment
    // proves that none were written. Fragments are matched exactly, and a change of spacing in the
    // statement fails the row.
    QTest::newRow("sum line: no conditions") << 2020 << "S"
                                             << "" << 9 << true << "WHERE Y.EXTRA = 'N'  AND EXTRACT"
                                             << "CODRE";
    QTest::newRow("Fundeb deductions only through their own sheets")
        << 2020 << "S"
        << "" << 28 << true << "WHERE Y.EXTRA = 'N'  AND (Y.CODRE LIKE '-1')"
        << "LIKE '9%'";
    QTest::newRow("other lines leave out 95, 97 and 999")
        << 2020 << "S"
        << "" << 17 << true << "(Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%')"
        << "";
    QTest::newRow("2020 amendments on the 2019 base") << 2020 << "S"
                                                      << "" << 30 << false << "'1718.08%'"
                                                      << "COMPFR_STN";
    QTest::newRow("2021 amendments on the 2020 base") << 2021 << "S"
                                                      << "" << 30 << false << "(Y.COMPFR_STN LIKE '3110')"
                                                      << "1718.08";
    QTest::newRow("2021 IPTU forecast counts 9110") << 2021 << "S"
                                                    << "" << 3 << true << "OR (Y.CODRE LIKE '9110%')"
                                                    << "";
    QTest::newRow("2019 transfers on edition A") << 2019 << "S"
                                                 << "" << 17 << true << "'1728.01.1.1%'"
                                                 << "";
    // This row and the one before it differ only in year. The % right after the shared prefix
    // keeps the patterns apart: '1728.01.1%' is not found inside '1728.01.1.1%', so each row
    // recognises its own edition.
    QTest::newRow("2020 transfers on edition B") << 2020 << "S"
                                                 << "" << 17 << true << "'1728.01.1%'"
                                                 << "'1728.01.1.1%'";
    QTest::newRow("2022 pension income, previous base") << 2022 << "S"
                                                        << "" << 34 << false << "(Y.CODRE = '-1')"
                                                        << "1321";
    QTest::newRow("2019 PI compensation on the 2018 base") << 2019 << "S"
                                                           << "PI" << 27 << false << "Y.TIPO='CF'"
                                                           << "";
    QTest::newRow("SP has no forecast") << 2020 << "N"
                                        << "SP" << 2 << true << "VALOR_DESCONTO"
                                        << "RECALP";
    // The catalogue is built without filters, so the link list is empty and the line must get a
    // condition on code '-1' rather than lose its restriction.
    QTest::newRow("PI link list missing selects nothing") << 2020 << "N"
                                                          << "PI" << 29 << true << "(Y.CODRE = '-1')"
                                                          << "";
    QTest::newRow("RS deductions only on line 2") << 2020 << "N"
                                                  << "RS" << 2 << true << "(X.CODRE LIKE '1%')"
                                                  << "";
}

void TestMontaAnexo3::consultas()
{
    QFETCH(int, ano);
    QFETCH(QString, layout);
    QFETCH(QString, uf);
    QFETCH(int, codigo);
    QFETCH(bool, atual);
    QFETCH(QString, contem);
    QFETCH(QString, naoContem);

    // Both bases are asked for a window ending in June: months up to 06 on the current one and
    // from 7 on the previous one.
    const QString sql =
        referencias::rreo3(catalogoDe(ano, layout, uf), codigo, atual, atual ? "<=" : ">=", atual ? "06" : "7").sql;
    QVERIFY2(sql.contains(contem), qPrintable(sql));
    // An empty text is contained in any string, so without this guard every row with no forbidden
    // fragment would fail.
    if (!naoContem.isEmpty())
        QVERIFY2(!sql.contains(naoContem), qPrintable(sql));
}

void TestMontaAnexo3::vinculosComPorcento_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("atual");
    QTest::addColumn<QString>("pacsReDesp");
    QTest::newRow("RO PACS/PSF by revenue, 2018 base") << "RO" << 2019 << 30 << false << "R";
    QTest::newRow("RO PACS/PSF by expenditure, 2018 base") << "RO" << 2019 << 30 << false << "D";
    QTest::newRow("PI health programmes") << "PI" << 2020 << 29 << true << "R";
    QTest::newRow("PI health programmes, previous base") << "PI" << 2020 << 29 << false << "R";
}

// Link list items with a '%' of their own are bound as they are, closed by the list's '%', in the
// line's statement and in its rule: the lines that read the lists are rules whatever their items.
void TestMontaAnexo3::vinculosComPorcento()
{
    QFETCH(QString, uf);
    QFETCH(int, ano);
    QFETCH(int, codigo);
    QFETCH(bool, atual);
    QFETCH(QString, pacsReDesp);
    // The link lists of both states and both bases get the same three items, so one set of
    // expected values serves every row.
    FiltrosAnexo3 f;
    f.irrfRo = f.pacsRo = "S";
    f.pacsReDespRo = pacsReDesp;
    f.vinculoPacsRo = f.vinculoPi = f.vinculoPiAnterior = {"0%1", "%", "1_%2"};
    // Each item with the list's closing % appended: "0%1" becomes "0%1%" and a lone "%" becomes
    // "%%". The item's own wildcards must arrive neither escaped nor removed.
    const QVariantList padroes{"0%1%", "%%", "1_%2%"};
    ContextoCatalogo c;
    c.ano = ano;
    c.layout = "N";
    c.uf = uf;
    const MontaAnexo3 catalogo(c, f, 6);
    // Statement and rule are built from the same catalogue, line and base, with month limits that
    // agree, 6 or 7, so the values they bind can be compared with the same list.
    const BoundSql consulta = referencias::rreo3(catalogo, codigo, atual, atual ? "<=" : ">=", atual ? "06" : "7");
    const std::optional<regras::Regra> regra = catalogo.regraDaLinha(codigo, atual, atual, atual ? 6 : 7);
    // Checked before the rule is dereferenced on the next line, since a line without a rule gives
    // an empty optional.
    QVERIFY(regra);
    const QVariantList daRegra = regra->consulta().values;
    for (const QVariant& p : padroes) {
        QVERIFY2(consulta.values.contains(p), qPrintable(p.toString()));
        QVERIFY2(daRegra.contains(p), qPrintable(p.toString()));
    }
}

// The month of the detail's statement is bound; a text that is no month gives no statement.
void TestMontaAnexo3::detalheDoMes()
{
    QVERIFY(catalogoDe(2022, "S", "").retornaRclFiltro("06' OR '1' = '1").isEmpty());
    const BoundSql junho = catalogoDe(2022, "S", "").retornaRclFiltro("06");
    QVERIFY2(junho.sql.contains("EXTRACT(MONTH FROM M.DTLAN)"), qPrintable(junho.sql));
    // Searches the whole statement, so any other "06" in its text, even inside a code, would fail
    // this check too.
    QVERIFY(!junho.sql.contains("06"));
    // The month is bound as text without its leading zero: "06" goes in and "6" is bound.
    QVERIFY(junho.values.contains(QVariant(QStringLiteral("6"))));
}

void TestMontaAnexo3::impostosDestacados_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("nacional");    // the national line that sums it where IRRF's codes are apart
    QTest::addColumn<int>("irrfInteiro"); // where other taxes leaves out the whole income tax (0: none)
    QTest::addColumn<int>("go");
    QTest::newRow("IPTU") << "1118.01.1.1.00" << 3 << 3 << 3;
    QTest::newRow("ISS") << "1118.02.3.1.00" << 4 << 4 << 4;
    QTest::newRow("ISS withheld") << "1118.02.4.1.00" << 4 << 4 << 4;
    QTest::newRow("ITBI") << "1118.01.4.1.00" << 5 << 5 << 5;
    QTest::newRow("IRRF") << "1113.03.1.1.00" << 6 << 6 << 6;
    QTest::newRow("IRRF, other") << "1113.03.4.1.00" << 6 << 6 << 6;
    QTest::newRow("income tax of no line of its own") << "1113.03.9.1.00" << 7 << 0 << 6;
    QTest::newRow("other tax") << "1119.99.0.1.00" << 7 << 7 << 7;
    QTest::newRow("IPTU's deduction sheet") << "9110.00.0.0.00" << 0 << 0 << 0;
}

// A tax code is summed by one line of 3 to 7 at most, in the national layout and GO's, on the databases
// of every year: a code of a line of its own is left out of other taxes, whatever its form.
void TestMontaAnexo3::impostosDestacados()
{
    QFETCH(QString, codigo);
    QFETCH(int, nacional);
    QFETCH(int, irrfInteiro);
    QFETCH(int, go);
    // Four years, two layouts and two bases make 16 catalogues per code. The empty state selects
    // the national layout and "GO" the state one.
    for (int ano = 2019; ano <= 2022; ++ano)
        for (const char* uf : {"", "GO"})
            for (bool atual : {true, false}) {
                ContextoCatalogo c;
                c.ano = ano;
                c.layout = *uf ? "N" : "S";
                c.uf = uf;
                const MontaAnexo3 catalogo(c);
                // Other taxes leaves out the whole income tax on the databases of 2019 and 2020's previous one.
                const bool inteiro = ano == 2019 || (ano == 2020 && !atual);
                const int esperada = *uf ? go : inteiro ? irrfInteiro : nacional;
                // Gathers every line that accepts the code instead of stopping at the first, so a
                // code counted twice shows up as two entries.
                QList<int> linhas;
                for (int linha = 3; linha <= 7; ++linha) {
                    const std::optional<regras::Regra> r = catalogo.regraDaLinha(linha, atual, atual, atual ? 1 : 12);
                    QVERIFY(r);
                    // The collections of the rule's first month.
                    const regras::Condicao& coletas = r->valores.first().parcelas.first().condicao;
                    // Stands in for a database row: the condition asks for a column and gets the
                    // value under test. The return type is spelled out because the branches return
                    // different types. Columns not listed give an empty value, so a condition that
                    // starts to read a new column needs a case here.
                    const auto valor = [&](regras::Coluna coluna) -> QVariant {
                        switch (coluna) {
                        case regras::Coluna::CodigoReceita:
                            return codigo;
                        case regras::Coluna::ExtraReceita:
                            return QStringLiteral("N");
                        case regras::Coluna::MesArrecadacao:
                            // Must be the same month as the one passed to regraDaLinha above,
                            // given as text without a leading zero; if the two drift apart, the
                            // month condition may reject every code.
                            return QString::number(atual ? 1 : 12);
                        default:
                            return {};
                        }
                    };
                    // A condition that cannot be decided from the supplied columns counts as not
                    // matching.
                    if (coletas.avalia(valor).value_or(false))
                        linhas << linha;
                }
                // Comparing whole lists rejects a wrong line, a missing one and a second one
                // alike; an expected 0 becomes an empty list.
                QCOMPARE(linhas, esperada ? QList<int>{esperada} : QList<int>());
            }
}

// Every change of an edition's line and sum tables names a line or sum the table it changes has.
void TestMontaAnexo3::edicoesCoerentes()
{
    // Called on the class without a context, as the check is not tied to one year or state. Every
    // problem found is printed, one per line, so a single run shows them all.
    const QStringList problemas = MontaAnexo3::problemasDasEdicoes();
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
}

// Generates a main function that needs no graphical session. The generated file included after it
// is required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestMontaAnexo3)
#include "tst_MontaAnexo3.moc"
