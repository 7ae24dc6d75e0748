/*
 * Turns one line of a health-spending annex and a statement kind into a complete SQL statement
 * with its bound values. The entry point picks the edition for the catalogue's year, layout and
 * state, builds a statement writer on it and dispatches on the kind. An expense line is made in
 * two stages: first a condition written on the aliases D (budget record) and Y (commitment), then
 * a template that splices it into several subqueries and rewrites the aliases where the select has
 * no such table. The catalogue says what a line reads; the edition tables say how that is spelt in
 * SQL. An empty statement means that there is nothing to compare for that line, kind or context.
 */
#include "tests/annexes/referencias/ReferenciaRreo12.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"

// Annex 12's statements as they were written by hand, each line's sums in SQL: the reference its rules
// are compared with. Nothing here is run by the program.
namespace {

using Linha = MontaAnexo12::DespesaDaLinha;

// Every `de` of a condition written as `para` (plain text, as the statements reuse a condition on
// another alias).
QString troca(QString texto, const char* de, const char* para)
{
    // The text is a copy, so the caller keeps its condition and can rewrite it again for another
    // alias. The replacement is case-sensitive and blind to SQL, so a short pattern such as "Y."
    // hits each place where those two characters stand; a longer name that needs its own rewriting
    // has to be replaced first.
    return texto.replace(QLatin1String(de), QLatin1String(para));
}

// "((col LIKE 'a%') OR (col LIKE 'b%'))" and "((col NOT LIKE 'a%') AND (col NOT LIKE 'b%'))".
QString algum(const QString& coluna, const QStringList& prefixos)
{
    // A '_' in a prefix is LIKE's wildcard for one character: "_.212" takes both 1.212 and 2.212.
    // The list must have at least one entry, since an empty one gives "()", which is no condition;
    // receita tests its lists before calling.
    QStringList t;
    for (const QString& p : prefixos)
        t << QStringLiteral("(") + coluna + QStringLiteral(" LIKE '") + p + QStringLiteral("%')");
    return QStringLiteral("(") + t.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// The exact opposite of algum for a column that has a value. For a NULL column both tests are
// unknown, so the record is taken by neither; conditions that must keep such records wrap the
// column in COALESCE.
QString nenhum(const QString& coluna, const QStringList& prefixos)
{
    QStringList t;
    for (const QString& p : prefixos)
        t << QStringLiteral("(") + coluna + QStringLiteral(" NOT LIKE '") + p + QStringLiteral("%')");
    return QStringLiteral("(") + t.join(QStringLiteral(" AND ")) + QStringLiteral(")");
}

// The deduction condition's fixed part: deduction records, less the restitutions and the other
// deductions that do not reduce the base.
const char kDeducao[] = " AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') AND "
                        "(Y.CODRE NOT LIKE '97%') ";

// Carries its own parentheses because it is put straight after NOT IN.
const char* const kSubfuncoes = "('301','302','303','304','305','306')";

// The commitments of personnel expense ('RD') and those that refer to one stay out of health spending.
const char kComDespesaPessoal[] = "AND NOT Y.TPEM = 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = "
                                  "COALESCE(Y.PKEMPA, 0) AND A.TPEM = 'RD') ";
// Starts with a comma because it is appended to a finished select list, and reads the inner column
// names of the WITH query. The payments cancel out, leaving committed less liquidated: with 100
// committed, 70 liquidated and 50 paid, (100 - 50) - (70 - 50) = 30.
const char kSqlRpNaoProcessado[] = ", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - "
                                   "((DESPESA_LIQ_ACUMULADA) - (DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ";

// ---------------------------------------------------------------------------------------------
// The resources of the expense by subfunction, as the statements test them on the record D
// ---------------------------------------------------------------------------------------------

struct RecursosSql
{
    QString proprios;  // counted towards the minimum
    QString outros;    // the other resources of health
    QString categoria; // the commitment's class as the conditions test it
};

// The own resources of health from 2022 on the record D: the source 500 with the complement 1002,
// of the exercise's resources ("1.500") or, with `qualquerExercicio`, of any exercise ("_.500").
QString propriosSaude(bool qualquerExercicio)
{
    // Only the %1 is a place marker for arg; the other percent signs are LIKE wildcards and
    // survive because no digit follows them. With false the source test reads '1.500%', with true
    // '_.500%'.
    return QStringLiteral("((D.FONTE_STN LIKE '%1.500%') AND (D.COMPFR_STN LIKE '1002%'))")
        .arg(qualquerExercicio ? QStringLiteral("_") : QStringLiteral("1"));
}

// A constant built at start-up, in the order of definition within this file, so it must stay above
// the resource tables that concatenate it.
const QString kOutrosComunsTexto = algum(QStringLiteral("D.FONTE_STN"), {"_.212", "_.213", "_.214", "_.215", "_.220",
                                                                         "_.230", "_.240", "_.250", "_.290", "_.560"});
// This and the next two fragments begin with OR, so they fit only inside an open parenthesis after
// a first condition; outside one, the OR would escape the ANDs around it.
const char kOutrosAnterior[] = " OR (D.FONTE_STN LIKE '2.211%') ";
// Source 001 is shared out by TIPO_MSC: 'N' goes to the other resources, while 'SD' is tested by
// the own resources.
const char kOutrosOrdinarios[] = " OR ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'N'))";
// Needed only where the own resources stop at '1.001%'; it picks up the 'SD' records of 2.001 that
// they leave out.
const char kOutrosAnteriorOrdinarios[] = " OR ((D.FONTE_STN LIKE '2.001%') AND (D.TIPO_MSC = 'SD'))";

// The first digit of the source decides the side here: 1.211 counts as own, 2.211 as other, and
// 001 with 'SD' is split the same way. Moving a prefix between the two texts without removing it
// from the other would count a record twice.
const RecursosSql kRecursos2020Sql{
    "((D.FONTE_STN LIKE '1.211%')  OR ((D.FONTE_STN LIKE '1.001%') AND (D.TIPO_MSC = 'SD')))",
    "(" + kOutrosComunsTexto + kOutrosAnterior + kOutrosOrdinarios + kOutrosAnteriorOrdinarios + ")",
    "Y.CATEC_STN",
};

// The own resources take any first digit ('_.211%', '_.001%'), so the two fragments for 2.211 and
// 2.001 with 'SD' are left out of the others; with them a 2.211 record would fall on both sides.
const RecursosSql kRecursosRoSql{
    "((D.FONTE_STN LIKE '_.211%')  OR ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'SD')))",
    "(" + kOutrosComunsTexto + kOutrosOrdinarios + ")",
    "Y.CATEC_STN",
};

// Source 500 is divided by the complement: 1.500 with 1002 is own, 500 without 1002 is other.
// COALESCE turns a missing complement into an empty text, which is NOT LIKE '1002%', so the record
// lands in the others instead of vanishing. A 2.500 record with 1002 matches neither text.
const RecursosSql kRecursos2022Sql{
    propriosSaude(false),
    "(" +
        algum(QStringLiteral("D.FONTE_STN"), {"_.600", "_.601", "_.602", "_.603", "_.621", "_.622", "_.631", "_.632",
                                              "_.633", "_.634", "_.635", "_.659", "_.707"}) +
        " OR ((D.FONTE_STN LIKE '_.500%') AND (COALESCE(D.COMPFR_STN, '') NOT LIKE '1002%')))",
    "Y.CATEC_STN",
};

// Here the others are the plain negation of the own resources, with both columns under COALESCE,
// so each record falls on exactly one side even when its source or complement is NULL. The class
// falls back to Y.CATEC, and despesaPorFicha has to be given this whole expression to find it
// again.
const RecursosSql kRecursos1506Sql{
    propriosSaude(true),
    "(NOT ((COALESCE(D.FONTE_STN, '') LIKE '_.500%') AND (COALESCE(D.COMPFR_STN, '') LIKE '1002%')))",
    "COALESCE(Y.CATEC_STN, Y.CATEC)",
};

// ---------------------------------------------------------------------------------------------
// The conditions of the expense by economic class (on D and Y), of the lines that are not a class's
// ---------------------------------------------------------------------------------------------

using CondicoesSql = EdicaoDeTabela<QString>;
using MudancaDeCondicao = Mudanca<QString>;

// GO classifies sources by group, code and tie of the record.
QString fonteGo(const QStringList& prefixos)
{
    // The prefix is matched against the three columns joined, so it may run across their borders.
    // In standard SQL a NULL in one of them makes the joined text NULL, and the record then
    // matches no prefix.
    return algum(QStringLiteral("(D.FONGRUPO || D.FONCODIGO || D.VINGRUPO)"), prefixos);
}

// Keyed by line code. Each text begins with a blank, as it is put right after WHERE, and ends with
// a blank or a closing parenthesis, as "AND B.EXTRA" is appended to it directly. Only columns of D
// are tested in this table, so a single rewriting to B is enough for the select on the budget
// records.
const CondicoesSql kDespesasPorClasseSql{
    {38, " (D.CFPRO LIKE '10%') AND ((D.ELEMENTO = '01') OR (D.ELEMENTO = '03'))  AND (D.FONTE_STN LIKE '_.001%') AND "
         "(D.TIPO_MSC = 'N') "},
    // Matches nothing.
    {39, " (D.CATEC LIKE '-1') "},
    {41, " (D.CFPRO LIKE '10%') AND ((D.FONTE_STN LIKE '_.212%') OR (D.FONTE_STN LIKE '_.213%')  OR (D.FONTE_STN LIKE "
         "'_.214%') OR (D.FONTE_STN LIKE '_.215%')) "},
    {42, " (D.CFPRO LIKE '10%') AND (D.FONTE_STN LIKE '_.230%') "},
    {43, " (D.CFPRO LIKE '10%') AND ((D.FONTE_STN LIKE '_.220%')  OR (D.FONTE_STN LIKE '_.240%') OR (D.FONTE_STN LIKE "
         "'_.250%') OR (D.FONTE_STN LIKE '_.290%')) "},
    {44, " (D.CFPRO LIKE '10%') AND ((D.ELEMENTO <> '01') AND (D.ELEMENTO <> '03'))  AND (((D.FONTE_STN LIKE '_.001%') "
         "AND (D.TIPO_MSC = 'N')) OR (D.FONTE_STN LIKE '_.990%')) "},
    {46, " (D.CFPRO LIKE '10%') AND (((D.FONTE_STN LIKE '_.001%')  AND (D.TIPO_MSC = 'SD')) OR (D.FONTE_STN LIKE "
         "'_.211%'))  "},
    {47, " (D.CFPRO LIKE '10%') AND ((D.FONTE_STN LIKE '2.211%')  OR ((D.FONTE_STN LIKE '2.001%') AND (D.TIPO_MSC = "
         "'SD')))  "},
};

const CondicoesSql kDespesasPorClasseRoSql(
    kDespesasPorClasseSql,
    {
        MudancaDeCondicao::troca(
            44, " (D.CFPRO LIKE '10%') AND ((D.ELEMENTO <> '01') AND (D.ELEMENTO <> '03')) AND (D.MODALIDADE NOT "
                "IN('35','36','45', '46', '75', '76', '95', '96'))  AND (((D.FONTE_STN LIKE '_.001%') AND "
                "(D.TIPO_MSC = 'N')) OR (D.FONTE_STN LIKE '2.001%') OR (D.FONTE_STN LIKE '2.211%'))"),
        MudancaDeCondicao::troca(46, " (D.CFPRO LIKE '10%') AND (D.MODALIDADE IN ('35', '45', '75', '95'))  AND "
                                     "((D.FONTE_STN LIKE '_.001%') OR (D.FONTE_STN LIKE '_.211%')) "),
        MudancaDeCondicao::troca(47, " (D.CFPRO LIKE '10%') AND (D.MODALIDADE IN ('36', '46', '76', '96'))  AND "
                                     "((D.FONTE_STN LIKE '_.001%') OR (D.FONTE_STN LIKE '_.211%')) "),
    });

const CondicoesSql kDespesasPorClasseGoSql(
    kDespesasPorClasseSql,
    {
        MudancaDeCondicao::troca(
            38, " (D.CFPRO LIKE '10%') AND ((D.ELEMENTO = '01') OR (D.ELEMENTO = '03') OR (D.ELEMENTO = '05'))  AND " +
                    fonteGo({"102"}) +
                    "  AND D.SUBFUNCAO NOT IN ('241', '242', '243', '244', '511', '512', '451', '541', '542', '543', "
                    "'544', '545')"),
        MudancaDeCondicao::troca(41, " (D.CFPRO LIKE '10%') AND " + fonteGo({"114", "131", "121", "125"}) + " "),
        MudancaDeCondicao::troca(42, " (D.CFPRO LIKE '10%') AND " + fonteGo({"190023", "191027"}) + " "),
        MudancaDeCondicao::troca(43, " (D.CFPRO LIKE '10%')  AND " + fonteGo({"112"}) + " "),
        MudancaDeCondicao::troca(44, " (D.CFPRO LIKE '10%') AND (Y.CATEC LIKE '3.3.90.30.07%') AND " +
                                         fonteGo({"102"}) + " "),
        MudancaDeCondicao::troca(46, " (D.CFPRO LIKE '10%')  AND " + fonteGo({"_02"}) + "  AND (D.MODALIDADE = '95') "),
        MudancaDeCondicao::troca(47, " (D.CFPRO LIKE '10%')  AND " + fonteGo({"_02"}) + "  AND (D.MODALIDADE = '96') "),
    });

// The subfunction lines of the calculation by economic class, asked by NIVEL_1 (8: the whole
// function 10).
QString condicaoDaSubfuncao(int nivel)
{
    // The subfunction is 300 plus the level: level 3 gives SUBFUNCAO = '303'.
    if (nivel >= 1 && nivel <= 6)
        return QStringLiteral(" (D.FUNCAO = '10') AND (D.SUBFUNCAO = '%1') ").arg(300 + nivel);
    // The NOT IN sits inside the subquery but tests the outer record D: for a record of 301 the
    // subquery returns no row and the IN fails. The inner table goes by its full name, DESDIS, so
    // rewriting "D." to another alias changes the outer references and leaves the inner ones
    // alone.
    if (nivel == 7)
        return QStringLiteral(" (D.FUNCAO = '10') AND (D.SUBFUNCAO IN (SELECT SUBFUNCAO FROM DESDIS WHERE "
                              "(DESDIS.FUNCAO = '10')  AND D.SUBFUNCAO NOT IN ('301', '302', '303', '304', '305', "
                              "'306'))) ");
    if (nivel == 8)
        return QStringLiteral(" (D.FUNCAO = '10') AND ((D.SUBFUNCAO IN ('301', '302', '303', '304', '305', '306') OR "
                              "D.SUBFUNCAO IN (SELECT SUBFUNCAO FROM DESDIS WHERE DESDIS.FUNCAO = '10'))) ");
    // An empty condition tells despesaPorClasse that the code is not a level and has to be looked
    // up as a line.
    return {};
}

// ---------------------------------------------------------------------------------------------
// The editions
// ---------------------------------------------------------------------------------------------

// What each edition's statements are written with; what each line reads is the catalogue's.
struct EdicaoReferencia12
{
    // The calculation by subfunction: the resources, and LAYOUT1506's where the edition has it.
    const RecursosSql* recursos = nullptr;
    // Null means that the edition writes the line with `recursos` even when the catalogue asks for
    // layout 1506.
    const RecursosSql* recursos1506 = nullptr;
    // The calculation by economic class: the lines' own conditions, the commitment's class as the
    // lines of the classes test it, and whether each statement is one total of every matching record.
    const CondicoesSql* despesasPorClasse = nullptr;
    // Has to agree with the template used: despesaPorFicha rewrites Y.CATEC_STN for the budget
    // records by default, despesaTotal rewrites Y.CATEC.
    const char* colunaDaClasse = "Y.CATEC_STN";
    // Chooses despesaTotal over despesaPorFicha, and also the form of the payments column in
    // retornaFiltro.
    bool totalUnico = false;
};

// The rows with a class table leave the resources null and the others leave the class table null.
// Both pointers are used without a test, so the catalogue's calculation must be PorClasse exactly
// for the contexts that the first three rows cover. A new row has to fill the side its years
// calculate by.
const Edicao<EdicaoReferencia12> kEdicoesReferencia12[] = {
    {2019, 2019, layouts::kNacional, {nullptr, nullptr, &kDespesasPorClasseSql}},
    {2019, 2019, "RO", {nullptr, nullptr, &kDespesasPorClasseRoSql}},
    {2019, 2022, "GO", {nullptr, nullptr, &kDespesasPorClasseGoSql, "Y.CATEC", true}},
    {2020, 2021, layouts::kNacional, {&kRecursos2020Sql}},
    {2022, 2022, layouts::kNacional, {&kRecursos2022Sql, &kRecursos1506Sql}},
    {2020, 2022, "RO", {&kRecursosRoSql}},
};

// ---------------------------------------------------------------------------------------------
// The statements
// ---------------------------------------------------------------------------------------------

// The statements of one catalogue: its period and choices, and the edition's way of writing them.
class ConsultasAMao
{
public:
    ConsultasAMao(const MontaAnexo12& catalogo, const EdicaoReferencia12& edicao)
        : m_catalogo(catalogo), m_edicao(edicao), m_saude(catalogo.saude())
    {
    }

    // The four public builders return an empty statement for a code the catalogue or the edition
    // does not know, except restosPorAnoDeInscricao, which takes no code.
    BoundSql receita(int codigo) const;
    BoundSql despesa(int codigo) const;
    BoundSql controle(int codigo, MontaAnexo12::Tipo tipo) const;
    BoundSql restosPorAnoDeInscricao() const;

private:
    // Each use adds one placeholder together with its own copy of the closing date, so a statement
    // can repeat the date as often as it needs without counting parameters.
    BoundSql fim() const { return {QStringLiteral("?"), {m_saude.dataFim}}; }
    // Despite the name, the text it adds takes personnel spending out; it is empty unless the
    // catalogue sets semFolha.
    QString comDespesaPessoal() const { return m_saude.semFolha ? QString::fromLatin1(kComDespesaPessoal) : QString(); }
    // When empty, the row ends at DPAG_ACUMULADA; otherwise it has NPROCESSADA as an extra last
    // column.
    QString sqlRpNaoProcessado() const
    {
        return m_saude.naoProcessada ? QString::fromLatin1(kSqlRpNaoProcessado) : QString();
    }
    BoundSql despesaPorClasse(int codigo) const;
    BoundSql despesaPorSubfuncao(int codigo) const;
    BoundSql receitaDaCondicao(const QString& r) const;
    BoundSql retornaFiltro(const QString& filtroDespesa) const;
    // The per-record expense statement; `categoriaDaConta` is the commitment's category as the
    // condition writes it, rewritten to the record B where the records are selected.
    BoundSql despesaPorFicha(const QString& c, const QString& categoriaDaConta = QStringLiteral("Y.CATEC_STN")) const;
    // GO's single-total expense statement: every matching record's appropriation and the line's
    // commitments, liquidations and payments in one row.
    BoundSql despesaTotal(const QString& c) const;
    BoundSql despesaDoRazao() const;
    BoundSql controleDa(const BoundSql& k) const;

    // Held by reference, like the two members below: the catalogue and the edition must outlive
    // this object. In rreo12 it is a local that is gone before either of them.
    const MontaAnexo12& m_catalogo;
    const EdicaoReferencia12& m_edicao;
    const ContextoSaude& m_saude;
};

// Writes the line as an OR of terms, each an AND of up to three tests: codes taken, codes
// excepted, sources. A term with codes 11 and 12 and exception 119 becomes (((Y.CODRE LIKE '11%')
// OR (Y.CODRE LIKE '12%')) AND ((Y.CODRE NOT LIKE '119%'))). An exception belongs to its own term,
// so another term can still bring the code back.
BoundSql ConsultasAMao::receita(int codigo) const
{
    const std::optional<QVector<MontaAnexo12::TermoReceita>> linha = m_catalogo.termosDaReceita(codigo);
    // An unknown line has no statement at all, while a known line with no terms gets one that
    // matches no record.
    if (!linha)
        return {};
    const QString codre = QStringLiteral("Y.CODRE");
    const QString fonte = QStringLiteral("Y.FONTE_STN");
    QStringList termos;
    // Empty lists are skipped, since they would write "()". For the same reason a term needs at
    // least one list that is not empty.
    for (const MontaAnexo12::TermoReceita& t : *linha) {
        QStringList partes;
        if (!t.codigos.isEmpty())
            partes << algum(codre, t.codigos);
        if (!t.excecoes.isEmpty())
            partes << nenhum(codre, t.excecoes);
        if (!t.fontes.isEmpty())
            partes << algum(fonte, t.fontes);
        termos << QStringLiteral("(") + partes.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    // No code is such: always 0.
    const QString c = termos.isEmpty()
                          ? QStringLiteral("(Y.CODRE LIKE '-1')")
                          : QStringLiteral("(") + termos.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    // The deduction branch tests the same condition on the deducted line (X).
    return receitaDaCondicao(QStringLiteral(" AND ") + c + QStringLiteral(" "));
}

BoundSql ConsultasAMao::despesa(int codigo) const
{
    // Every calculation other than PorClasse goes by subfunction; Nenhum has already been turned
    // away by rreo12.
    return m_catalogo.calculo() == MontaAnexo12::Calculo::PorClasse ? despesaPorClasse(codigo)
                                                                    : despesaPorSubfuncao(codigo);
}

BoundSql ConsultasAMao::despesaPorClasse(int codigo) const
{
    // Asked by NIVEL_1 (1 to 8) these are the subfunction lines; no line of list 1 has such a code
    // asked with this kind.
    QString c = condicaoDaSubfuncao(codigo);
    // The condition is sought in a fixed order: a subfunction level, then the class the catalogue
    // gives the line, then the edition's own table. The first hit wins, so a table entry has no
    // effect for a line that has a class.
    if (c.isEmpty()) {
        const QString coluna = QLatin1String(m_edicao.colunaDaClasse);
        if (const std::optional<MontaAnexo12::ClasseDaLinha> classe = m_catalogo.classeDaLinha(codigo)) {
            // Sources attached to a class are written by fonteGo, on GO's joined columns, so a
            // class with sources suits only editions that read those columns.
            if (classe->fontes.isEmpty())
                c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (") + coluna + QStringLiteral(" LIKE '") +
                    classe->classe + QStringLiteral("%') ");
            else
                c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (") + coluna + QStringLiteral(" LIKE '") +
                    classe->classe + QStringLiteral("%') AND ") + fonteGo(classe->fontes) + QStringLiteral(" ");
        } else if (const std::optional<QString> condicao = m_edicao.despesasPorClasse->valor(codigo)) {
            c = *condicao;
        } else {
            return {};
        }
    }
    // The two templates rewrite different spellings of the class, so the condition must carry the
    // edition's column: Y.CATEC_STN for despesaPorFicha, Y.CATEC for despesaTotal.
    return m_edicao.totalUnico ? despesaTotal(c) : despesaPorFicha(c);
}

BoundSql ConsultasAMao::despesaPorSubfuncao(int codigo) const
{
    const std::optional<Linha> linha = m_catalogo.despesaDaLinha(codigo);
    if (!linha)
        return {};
    // A ledger line ignores the subfunction, resource and class choices below; its accounts and
    // filters come from the catalogue's ledger description.
    if (linha->doRazao)
        return despesaDoRazao();
    // The 1506 resources need both the catalogue's flag and an edition that has them; otherwise
    // the regular ones apply.
    const RecursosSql& r = m_saude.layout1506 && m_edicao.recursos1506 ? *m_edicao.recursos1506 : *m_edicao.recursos;

    QString c;
    // A subfunction number wins over a list of programmes, and the list wins over kOutras; with
    // none of them the whole of '10%' is taken. Subfunction 301 gives CFPRO LIKE '10.301%'. Each
    // branch ends in AND, because a resource test follows.
    if (linha->subfuncao >= 0)
        c = QStringLiteral(" (D.CFPRO LIKE '10.%1%') AND ").arg(linha->subfuncao);
    else if (!linha->programas.isEmpty())
        c = QStringLiteral(" ") + algum(QStringLiteral("D.CFPRO"), linha->programas) + QStringLiteral(" AND ");
    else if (linha->subfuncao == Linha::kOutras)
        c = QStringLiteral(" (D.CFPRO LIKE '10%') AND (D.SUBFUNCAO NOT IN %1) AND ").arg(QLatin1String(kSubfuncoes));
    else
        c = QStringLiteral(" (D.CFPRO LIKE '10%') AND ");
    if (!linha->modalidades.isEmpty())
        c += QStringLiteral("(D.MODALIDADE IN ('") + linha->modalidades.join(QStringLiteral("','")) +
             QStringLiteral("'))  AND ");

    // Own and other resources are spelt by the edition, while transfers bring their prefixes from
    // the line itself. Exactly one of them has to be written here, as the text so far ends in AND.
    switch (linha->recursos) {
    case Linha::Proprios:
        c += r.proprios;
        break;
    case Linha::Outros:
        c += r.outros;
        break;
    case Linha::Transferencias:
        c += algum(QStringLiteral("D.FONTE_STN"), linha->fontes);
        break;
    }

    // Closes the condition. Current spending is class 3 and capital class 4, tested on the
    // edition's class expression; classesFora then takes subclasses out of that class. Each case
    // leaves a blank or a closing parenthesis at the end for the AND that the template adds.
    switch (linha->classe) {
    case Linha::Corrente:
    case Linha::Capital:
        c += QStringLiteral(" AND (") + r.categoria +
             (linha->classe == Linha::Corrente ? QStringLiteral(" LIKE '3%') ") : QStringLiteral(" LIKE '4%') "));
        if (!linha->classesFora.isEmpty())
            c += QStringLiteral(" AND ") + nenhum(r.categoria, linha->classesFora) + QStringLiteral(" ");
        break;
    case Linha::CorrenteOuCapital:
        c += QStringLiteral(" AND ((Y.CATEC_STN LIKE '3%') OR (Y.CATEC_STN LIKE '4%'))");
        break;
    case Linha::QualquerClasse:
        c += QStringLiteral(" ");
        break;
    }
    // The class expression travels with the condition because despesaPorFicha finds it by its
    // exact text when it rewrites the condition for the budget records.
    return despesaPorFicha(c, r.categoria);
}

BoundSql ConsultasAMao::controle(int codigo, MontaAnexo12::Tipo tipo) const
{
    const std::optional<MontaAnexo12::ControleSaude> linha = m_catalogo.controle(codigo, tipo);
    if (!linha)
        return {};
    // For 2021, a line of the previous exercise asks for ANO_REF = '2020' and the other kind for
    // ANO_REF <= '2019', so the two never share a year. The comparison is between texts, which
    // orders four-digit years correctly.
    const int ano = m_catalogo.contexto().ano;
    const QString modalidades =
        QStringLiteral("D.modalidade IN ('") + linha->modalidades.join(QStringLiteral("','")) + QStringLiteral("') ");
    // The year of reference as the column keeps it, as text.
    const BoundSql k = linha->exercicioAnterior
                           ? BoundSql{modalidades + QStringLiteral("AND Y.ANO_REF = ? "), {QString::number(ano - 1)}}
                           : BoundSql{modalidades + QStringLiteral("AND Y.ANO_REF <= ? "), {QString::number(ano - 2)}};
    return controleDa(k);
}

// Gives the payments column with its leading comma, to follow the liquidations in a select list.
// The filter may test Y and D, since the payment is joined to its commitment and to that
// commitment's budget record.
BoundSql ConsultasAMao::retornaFiltro(const QString& filtroDespesa) const
{
    // In the per-record form the payments are tied to the outer record B; without that tie each
    // record would carry the payments of the whole line and the outer sum would multiply them.
    const bool go = m_edicao.totalUnico;
    // Single-total statements have: there is no record B to tie the payments to.
    const QString vinculo = go ? QString() : QStringLiteral("AND Y.FICHA = B.FICHA ");
    return QStringLiteral(",COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           filtroDespesa + QStringLiteral(" ") +
           (go ? QStringLiteral(" AND V.DTLAN <= ") : QStringLiteral(" AND V.DTLAN + 0 <= ")) + fim() +
           QStringLiteral(" ") + vinculo + QStringLiteral(" AND D.EXTRA = 'N' ") +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA ");
}

// Builds one row per revenue record and one per pair of deduction and reduced revenue, each with
// the initial forecast, its changes and the collections up to the closing date. The outer select
// adds them all: 1000 forecast with 200 of changes gives 1200 as VlAtualizado. Deductions are
// added with the sign they are stored with, not subtracted.
BoundSql ConsultasAMao::receitaDaCondicao(const QString& r) const
{
    const BoundSql f = fim();
    // Two conditions in one: Y must be a deduction record and X, the revenue it reduces, must
    // belong to the line. Only the line's part is moved to X. In the outer select the same text is
    // moved once more, Y to A and X to C, which are the deduction and the reduced revenue there.
    const QString d = QString::fromLatin1(kDeducao) + troca(r, "Y.", "X.");
    // Both row sets are kept whole (UNION ALL): two deductions with the same amounts each count.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL,  "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                          "Y.EXTRA = 'N' ") +
           r + QStringLiteral(" AND Z.DTLAN + 0 <= ") + f +
           QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "WHERE Y.EXTRA = 'N' ") +
           r + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.DTLAN + 0 <= ") + f +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A WHERE A.EXTRA = 'N' ") + troca(r, "Y.", "A.") +
           QStringLiteral("GROUP BY A.FICHA UNION ALL ") +
           // The deductions: the deduction record A against the revenue record B.FICHA it reduces.
           QStringLiteral("SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL,  COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z "
                          "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ "
                          "WHERE Y.EXTRA = 'N' ") +
           d + QStringLiteral("AND Z.DTLAN + 0 <= ") + f +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
           d + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.dtlan + 0 <= ") + f +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = "
                          "A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           troca(troca(d, "Y.", "A."), "X.", "C.") +
           QStringLiteral(" GROUP BY A.FICHA, B.FICHA )  SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + "
                          "ALTERACAO) as VlAtualizado, sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM "
                          "PREVISAO_RECEITA ");
}

// Produces one row per budget record B, with its execution in subqueries tied to it by FICHA, and
// sums the rows outside. The condition is used in three forms: as given in the execution
// subqueries, on D alone for the changes of appropriation, and on B for the choice of records.
BoundSql ConsultasAMao::despesaPorFicha(const QString& c, const QString& categoriaDaConta) const
{
    const BoundSql f = fim();
    // The exclusion of personnel commitments goes into this sum only; liquidations and payments
    // use the line's condition alone.
    const BoundSql empenhada =
        QStringLiteral(
            " COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
        c + QStringLiteral("  ") + comDespesaPessoal() + QStringLiteral("  AND Y.DATAE + 0 <= ") + f +
        QStringLiteral("  AND D.EXTRA = 'N'  AND Y.FICHA = B.FICHA ),0)");
    // A liquidation reaches Y and D through its commitment's PKEMP, so the condition applies
    // unchanged; the date tested is the liquidation's, not the commitment's.
    const BoundSql liquidada = QStringLiteral(" COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Y ON "
                                              "Y.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
                               c + QStringLiteral("  AND V.DATAE + 0 <= ") + f +
                               QStringLiteral("  AND D.EXTRA = 'N'  AND Y.FICHA = B.FICHA ),0)");
    const BoundSql pago = retornaFiltro(c);
    // The records' class is the federal one where they have it; the commitments' their own.
    const QString doRegistroD = troca(troca(c, "Y.CATEC_STN", "COALESCE(D.CATEC_STN, D.CATEC)"), "Y.", "D.");
    // The class has to be replaced before the aliases, as the whole expression is looked for.
    // "(D.CFPRO LIKE '10%') AND (Y.CATEC_STN LIKE '3%')" becomes "(B.CFPRO LIKE '10%') AND
    // (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3%')". The class must be the condition's only test on
    // Y, because this select has no commitment to resolve another.
    const QString doRegistroB =
        troca(QString(c).replace(categoriaDaConta, QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)")), "D.", "B.");
    // The updated appropriation is DOTAC plus the DESALD movements up to the closing date. The
    // inner COALESCE matters for a record without movements: 500 plus NULL would be NULL and then
    // 0, instead of 500.
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL,  "
                          "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
                          "D.ficha = Z.ficha WHERE ") +
           doRegistroD + QStringLiteral(" AND Z.FICHA = B.FICHA  AND D.EXTRA = 'N'  AND Z.DTLAN + 0 <= ") + f +
           QStringLiteral("),0),0) AS VlAtualizado, ") + empenhada + QStringLiteral(" as DESPESA_EMP_ACUMULADA, ") +
           liquidada + QStringLiteral(" AS DESPESA_LIQ_ACUMULADA  ") + pago + QStringLiteral(" FROM DESDIS B WHERE ") +
           doRegistroB +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum "
                          "(vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
                          "SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           sqlRpNaoProcessado() + QStringLiteral(" from PREVISAO_DESPESA");
}

// Without a GROUP BY the inner select gives exactly one row, with zeros when no record matches.
// Its subqueries are not tied to B, so each is already the total of the line; grouping by record
// here would repeat those totals on each row.
BoundSql ConsultasAMao::despesaTotal(const QString& c) const
{
    const BoundSql f = fim();
    const BoundSql pago = retornaFiltro(c);
    // The class is tested on the record's own CATEC, without the STN column. Any other reference
    // to Y is moved to D as well, since the changes of appropriation have no commitment.
    const QString doRegistroD = troca(troca(c, "Y.CATEC", "D.CATEC"), "Y.", "D.");
    const QString doRegistroB = troca(troca(c, "Y.CATEC", "B.CATEC"), "D.", "B.");
    // One row: the matching records' appropriations and the line's execution in total.
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL,  "
                          "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
                          "D.ficha = Z.ficha WHERE ") +
           doRegistroD + QStringLiteral("  AND D.EXTRA = 'N'  AND Z.DTLAN <= ") + f +
           QStringLiteral("),0),0) AS VlAtualizado, ") +
           QStringLiteral(" COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  "
                          "WHERE ") +
           c + QStringLiteral("  ") + comDespesaPessoal() + QStringLiteral("  AND Y.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) as DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral(" COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP  "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           c + QStringLiteral("  AND V.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) AS DESPESA_LIQ_ACUMULADA  ") + pago +
           QStringLiteral(" FROM DESDIS B WHERE ") + doRegistroB +
           QStringLiteral("AND B.EXTRA = 'N') select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS "
                          "DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) "
                          "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           sqlRpNaoProcessado() + QStringLiteral(" from PREVISAO_DESPESA");
}

// The statement's column of each value of the ledger's line.
QString colunaDoRazao(const char* valor)
{
    // Pairs of the final column name and the name it has inside the WITH query. The inner names
    // must match those that despesaDoRazao sums and that the NPROCESSADA expression reads.
    static const char* const colunas[][2] = {{"DOT_INICIAL", "DOTACAO_INICIAL"},
                                             {"DOT_ATUAL", "VLATUALIZADO"},
                                             {"DEMP_ACUMULADA", "DESPESA_EMP_ACUMULADA"},
                                             {"DLIQ_ACUMULADA", "DESPESA_LIQ_ACUMULADA"},
                                             {"DPAG_ACUMULADA", "DESPESA_PAGA_ACUMULADA"}};
    // Compares the characters, not the pointers, so the name may come from another literal.
    for (const auto& c : colunas)
        if (qstrcmp(c[0], valor) == 0)
            return QLatin1String(c[1]);
    // A name outside the table is used as it is.
    return QLatin1String(valor);
}

BoundSql ConsultasAMao::despesaDoRazao() const
{
    // The spending paid with transfers of other governments, from the ledger in the court's chart:
    // each column from the movements of its accounts, by the budget record they belong to.
    const MontaAnexo12::RazaoDaSaude& razao = MontaAnexo12::razaoDasTransferencias();
    // The dots are removed before comparing, so '3.3.90' is tested as '3390'; the classes to
    // exclude must therefore be written without dots too. The STN class wins where it exists.
    const QString categoria = QStringLiteral("COALESCE(REPLACE(CDCATEC_STN, '.', ''), REPLACE(CDCATEC, '.', ''))");
    // The excluded classes are split by their first digit, so that those starting with 3 are
    // tested beside class 3 and the rest beside class 4. Each list needs at least one entry, as
    // nenhum cannot write an empty one.
    QStringList intraCorrente;
    QStringList intraCapital;
    for (const QString& c : razao.classesFora)
        (c.startsWith(QLatin1Char('3')) ? intraCorrente : intraCapital) << c;
    const QString c =
        QStringLiteral(" (CDFUNCAO = '10') AND (CDSUBFUNCAO IN ('") + razao.subfuncoes.join(QStringLiteral("','")) +
        QStringLiteral("')) AND ") + algum(QStringLiteral("FONTE_STN"), razao.fontes) + QStringLiteral(" AND ((") +
        categoria + QStringLiteral(" LIKE '3%' AND ") + nenhum(categoria, intraCorrente) + QStringLiteral(") OR (") +
        categoria + QStringLiteral(" LIKE '4%' AND ") + nenhum(categoria, intraCapital) + QStringLiteral(")) ");
    const BoundSql f = fim();
    BoundSql selects;
    // One SELECT per column of the ledger, each giving its own balance and zero in the other
    // columns, so that the outer sums put the columns side by side.
    for (const MontaAnexo12::ColunaDoRazao& coluna : razao.colunas) {
        // Appropriations are debit balances, execution credit balances.
        const QString saldo =
            coluna.devedor ? QStringLiteral("SUM(DEBIT) - SUM(CREDI)") : QStringLiteral("SUM(CREDI) - SUM(DEBIT)");
        QStringList campos{QStringLiteral("FICHA_DES AS FICHA")};
        // The current column is recognised by its address, so both loops must go over the same
        // list by reference; with copies no column would match and every value would be zero.
        for (const MontaAnexo12::ColunaDoRazao& k : razao.colunas)
            campos << (&k == &coluna ? QStringLiteral("CAST(") + saldo + QStringLiteral(" AS NUMERIC(14,2))")
                                     : QStringLiteral("CAST(0 AS NUMERIC(14,2))")) +
                          QStringLiteral(" AS ") + colunaDoRazao(k.valor);
        // UNION drops equal rows, which costs nothing here: a record appears once in each SELECT
        // and its balance stands in a different column each time, so two equal rows can only be
        // all zeros.
        if (!selects.isEmpty())
            selects += QStringLiteral(" UNION ");
        // The balance takes all movements up to the closing date, with no lower limit. Movements
        // without a budget record are left out.
        selects += QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM CONDIA_JUV WHERE") + c +
                   QStringLiteral("AND FICHA_DES IS NOT NULL AND DATAE <= ") + f + QStringLiteral(" AND ") +
                   algum(QStringLiteral("BALCO"), coluna.contas) + QStringLiteral(" GROUP BY FICHA_DES");
    }
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (") + selects +
           QStringLiteral(") select sum(DOTACAO_INICIAL) as DOT_INICIAL, sum(VLATUALIZADO) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, "
                          "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           sqlRpNaoProcessado() + QStringLiteral(" FROM PREVISAO_DESPESA");
}

// The same condition goes into the three subqueries, each time followed by the closing date, so
// its bound year is repeated along with it: year, date, year, date, year, date.
BoundSql ConsultasAMao::controleDa(const BoundSql& k) const
{
    // The sums are not tied to CADCLI, so a second row there would double all three.
    const BoundSql f = fim();
    // CADCLI holds the one row that carries the three sums.
    return QStringLiteral("WITH RECURSIVE CONTROLE_PERCENTUAL AS (select '' as TIPO,  COALESCE((SELECT SUM(Y.VADEM) "
                          "FROM DESPES Y  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           k + QStringLiteral("  AND Y.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) as DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral(" COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP  "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           k + QStringLiteral("  AND V.DATAE <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) AS DESPESA_LIQ_ACUMULADA, ") +
           QStringLiteral(" COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           k + QStringLiteral("  AND V.DTLAN <= ") + f +
           QStringLiteral("  AND D.EXTRA = 'N' ),0) AS DESPESA_PAGA_ACUMULADA  FROM CADCLI) select "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, "
                          "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA from CONTROLE_PERCENTUAL");
}

BoundSql ConsultasAMao::restosPorAnoDeInscricao() const
{
    const BoundSql f = fim();
    // The recorded year comes first and the commitment's date stands in for it: with ANO_RESTO
    // NULL and a commitment of 2019, the year is 2019. The list of years at the end of the
    // statement repeats this expression and the filter below on the aliases XE and XD; a change to
    // one must be made in the other, or rows would appear without amounts or be missing.
    const QString ano = QStringLiteral("COALESCE(DESPES.ANO_RESTO, EXTRACT(YEAR FROM DESPES.DATAE))");
    // The unpaid, unprocessed health commitments of own resources, of the row's year of inscription.
    const QString saude =
        QStringLiteral(" (DESDIS.EXTRA = 'S'      AND DESDIS.BALCO LIKE '3211%')      AND (DESPES.CFPRO_ANT LIKE "
                       "'10%')  AND ((DESPES.FONTE_STN LIKE '_.211%') OR ((DESPES.FONTE_STN LIKE '_.001%') AND "
                       "(DESPES.TIPO_MSC = 'SD')))      AND (DESDIS.RPROC = 'N')  AND ") +
        ano + QStringLiteral(" = R.ANO ");
    // Shared by the INSCRITOS and CANCELADOS subqueries, which read the commitments directly.
    const QString despes = QStringLiteral(" FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE ");
    // Takes the date as a piece of SQL, so it can be a bound value or an expression on the row:
    // for R.ANO 2019 the second call below asks for the balance at '31.12.2019'.
    const auto aPagar = [&](const BoundSql& data) {
        return QStringLiteral("(SELECT COALESCE(SUM(CALCULA_APAGAR.APAGAR), 0) FROM CALCULA_APAGAR(") + data +
               QStringLiteral(") INNER JOIN DESPES ON DESPES.PKEMP = CALCULA_APAGAR.PKEMP INNER JOIN DESDIS ON "
                              "DESDIS.FICHA = DESPES.FICHA WHERE ") +
               saude + QStringLiteral(")");
    };
    // Gives one row per year of inscription, with all subqueries tied to R.ANO. INSCRITOS adds the
    // commitments dated up to the previous year, and CANCELADOS the negative ones up to the
    // closing date with the sign turned. For 2021, 100 from 2020 and -40 dated 2021 give 100
    // inscribed and 40 cancelled.
    return QStringLiteral("SELECT R.ANO AS \"ANO\", (SELECT CAST(COALESCE(SUM(DESPES.VADEM), 0) AS DOUBLE PRECISION)") +
           despes + saude + QStringLiteral(" AND EXTRACT(YEAR FROM DESPES.DATAE) <= ") +
           BoundSql{QStringLiteral("?"), {m_catalogo.contexto().ano - 1}} +
           QStringLiteral(") AS \"INSCRITOS\", (SELECT CAST(COALESCE(SUM(DESPES.VADEM * -1), 0) AS DOUBLE "
                          "PRECISION)") +
           despes + saude + QStringLiteral(" AND (DESPES.VADEM < 0) AND DESPES.DATAE <= ") + f +
           QStringLiteral(") AS \"CANCELADOS\", (SELECT COALESCE(SUM(RATEIO_PAGAMENTO.VALOR), 0) FROM "
                          "RATEIO_PAGAMENTO INNER JOIN DESPES ON DESPES.PKEMP = RATEIO_PAGAMENTO.PKEMP INNER JOIN "
                          "DESDIS ON DESDIS.FICHA = DESPES.FICHA WHERE ") +
           saude + QStringLiteral(" AND RATEIO_PAGAMENTO.DTLAN <= ") + f + QStringLiteral(") AS \"PAGOS\", ") +
           aPagar(f) + QStringLiteral(" AS \"APAGAR\", ") +
           // What was still to pay at the end of the year of inscription.
           aPagar(BoundSql{QStringLiteral("'31.12.' || R.ANO"), {}}) +
           QStringLiteral(" AS \"PARCELA\" FROM (SELECT COALESCE(XE.ANO_RESTO, EXTRACT(YEAR FROM XE.DATAE)) AS ANO "
                          "FROM DESPES XE INNER JOIN DESDIS XD ON XD.FICHA = XE.FICHA WHERE (XD.EXTRA = 'S') AND "
                          "(XD.BALCO LIKE '3211%') AND (XE.CFPRO_ANT LIKE '10%') AND ((XE.FONTE_STN LIKE '_.211%') OR "
                          "((XE.FONTE_STN LIKE '_.001%') AND (XE.TIPO_MSC = 'SD'))) AND (XD.RPROC = 'N') GROUP BY 1) "
                          "R ORDER BY 1");
}

} // namespace

namespace referencias {

BoundSql rreo12(const MontaAnexo12& catalogo, int codigo, int tipo)
{
    // Null when no edition covers the context. The result points into the constant table above, so
    // the reference kept by the statement writer stays valid.
    const EdicaoReferencia12* e = edicaoDe(VarianteAnexo::de(catalogo.contexto()), kEdicoesReferencia12);
    if (!e || catalogo.calculo() == MontaAnexo12::Calculo::Nenhum)
        return {};
    const ConsultasAMao consultas(catalogo, *e);
    switch (tipo) {
    case MontaAnexo12::Receita:
        return consultas.receita(codigo);
    case MontaAnexo12::Despesa:
        return consultas.despesa(codigo);
    // In the calculation by class this kind is not a line's percentage but the list of unpaid
    // commitments by year, several rows long, and the code is ignored.
    case MontaAnexo12::ControlePercentual:
        if (catalogo.calculo() == MontaAnexo12::Calculo::PorClasse)
            return consultas.restosPorAnoDeInscricao();
        return consultas.controle(codigo, MontaAnexo12::ControlePercentual);
    // Uses the same builder as the percentage control; the kind only changes which line the
    // catalogue looks up.
    case MontaAnexo12::ControleRestos:
        return consultas.controle(codigo, MontaAnexo12::ControleRestos);
    default:
        return {};
    }
}

// Checks only the tables made by changing another one. The national table is written in full and
// has no changes that could fail to fit; a new derived table has to be added here.
QStringList problemasDasReferenciasRreo12()
{
    QStringList p;
    const ProblemasDasTabelas de(p);
    de("kDespesasPorClasseRoSql", kDespesasPorClasseRoSql.problemas());
    de("kDespesasPorClasseGoSql", kDespesasPorClasseGoSql.problemas());
    return p;
}

} // namespace referencias
