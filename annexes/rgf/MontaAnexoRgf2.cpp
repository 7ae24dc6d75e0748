/*
 * Builds the lines, sum lists and ledger rules of a debt statement whose layout depends on the
 * year and on whether the state is SP. One row of kEdicoesRgf2 settles the lines, the deductions
 * sum, the move of a negative balance and the limit line codes, so these parts must agree on their
 * numbering. For a line marked SQL, regraDoTipo takes the accounts from contasDaLinha and passes
 * them to regraSp or regraNacional, which turn them into conditions for razaoRgf::saldos. The
 * accounts come from a second set of tables, chosen by year alone. Later tables are built as
 * changes to earlier ones, so an edit to an early year carries over into the years derived from
 * it.
 */
#include "annexes/rgf/MontaAnexoRgf2.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rgf/BuscaRcl.h"
#include "annexes/rgf/RegrasDoRazaoRgf.h"

// The line tables below copy these section names while the program's static objects are being
// built. Objects of one source file are built in the order of their definitions, so kDivida and
// kOutros must stay above the tables, or the tables would copy strings not yet constructed.
const QString MontaAnexoRgf2::kDivida = QStringLiteral("DIVIDA_CONSOLIDADA");
const QString MontaAnexoRgf2::kOutros = QStringLiteral("OUTROS_VALORES");
// The value regraNacional matches in the AnexoStn column together with the item number; the number
// without it would not say which annex's item is meant.
const QString MontaAnexoRgf2::kAnexoStn = QStringLiteral("RGF02");

namespace {

using Linhas = QVector<LinhaAnexo>;

// Marks a line whose values come from a ledger rule. linhaSql compares with this text, so a line
// declared with another filter gets no rule even if the account tables have a row for its code.
const QString kSql = QStringLiteral("SQL");
// Marks a line without a ledger rule. Having this mark does not mean having a sum list: the net
// current revenue, the ratios and the limits are absent from somas() and are known by their codes
// in linhasLimites(), while the insufficiency line is the target named by insuficiencia().
const QString kSoma = QStringLiteral("SOMA");

// Short names that keep the tables readable; being references, they copy nothing themselves, and
// the strings are copied when a line is declared.
const QString& D = MontaAnexoRgf2::kDivida;
const QString& O = MontaAnexoRgf2::kOutros;

using LinhasRgf2 = EdicaoDeTabela<LinhaDeclarada>;
using MudancaLinhaRgf2 = Mudanca<LinhaDeclarada>;

// Declares one line of a table. The arguments are in the order the tables read best, level, print
// mark, filter, label, section, which is not the order of the fields of LinhaDeclarada.
LinhaDeclarada linhaRgf2(QVector<int> niveis, const char* impressao, const QString& filtro, const char* descricao,
                         const QString& secao)
{
    // The filter goes second here though it is the third argument. The label is decoded as UTF-8
    // because it carries accents and signs such as "²" and "§"; the print mark is a plain digit,
    // for which Latin-1 is enough.
    return {std::move(niveis), filtro, QString::fromLatin1(impressao), QString::fromUtf8(descricao), secao};
}

const char* const kLimiteSenado = "LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <120%>";
// The alert stands at 90% of the Senate's limit: 0.9 x 120 = 108. If the limit changes, both
// labels change together. SP's table prints the Senate's limit without this one.
const char* const kLimiteAlerta = "LIMITE DE ALERTA (inciso III do § 1º do art. 59 da LRF) - <108%>";

// The national debt and its deductions, lines 1 to 26.
const LinhasRgf2 kDividaRgf2{
    {1, linhaRgf2({1, 0, 0, 0}, "1", kSoma, "DÍVIDA CONSOLIDADA - DC (I)", D)},
    {2, linhaRgf2({1, 1, 0, 0}, "1", kSql, "  Dívida Mobiliária", D)},
    {3, linhaRgf2({1, 2, 0, 0}, "1", kSoma, "  Dívida Contratual", D)},
    {4, linhaRgf2({1, 2, 1, 0}, "1", kSoma, "    Empréstimos", D)},
    {5, linhaRgf2({1, 2, 1, 10}, "1", kSql, "      Internos", D)},
    {6, linhaRgf2({1, 2, 1, 20}, "1", kSql, "      Externos", D)},
    {7, linhaRgf2({1, 2, 2, 0}, "1", kSql, "    Reestruturação da Dívida de Estados e Municípios", D)},
    {8, linhaRgf2({1, 2, 3, 10}, "1", kSoma, "    Financiamentos", D)},
    {9, linhaRgf2({1, 2, 3, 10}, "1", kSql, "      Internos", D)},
    {10, linhaRgf2({1, 2, 3, 20}, "1", kSql, "      Externos", D)},
    {11, linhaRgf2({1, 2, 4, 0}, "1", kSoma, "    Parcelamento e Renegociação de dívidas", D)},
    {12, linhaRgf2({1, 2, 4, 10}, "1", kSql, "      De Tributos", D)},
    {13, linhaRgf2({1, 2, 4, 20}, "1", kSql, "      De Contribuições Previdenciárias", D)},
    {14, linhaRgf2({1, 2, 4, 30}, "1", kSql, "      De Demais Contribuições Sociais", D)},
    {15, linhaRgf2({1, 2, 4, 40}, "1", kSql, "      Do FGTS", D)},
    {16, linhaRgf2({1, 2, 4, 50}, "1", kSql, "      Com Instituição Não financeira", D)},
    {17, linhaRgf2({1, 2, 5, 0}, "1", kSql, "    Demais Dívidas Contratuais", D)},
    {18, linhaRgf2({1, 3, 0, 0}, "1", kSql, "  Precatórios Posteriores a 05/05/2000 (inclusive) - Vencidos e não pagos",
                   D)},
    {19, linhaRgf2({1, 4, 0, 0}, "1", kSql, "  Outras Dívidas", D)},
    {20, linhaRgf2({2, 0, 0, 0}, "1", kSoma, "DEDUÇÕES (II)", D)},
    {21, linhaRgf2({2, 1, 0, 0}, "1", kSoma, "  Disponibilidade de Caixa", D)},
    {22, linhaRgf2({2, 1, 1, 0}, "1", kSql, "    Disponibilidade de Caixa Bruta", D)},
    {23, linhaRgf2({2, 1, 2, 0}, "1", kSql, "    (-) Restos a Pagar Processados", D)},
    {24, linhaRgf2({2, 2, 0, 0}, "1", kSql, "  Demais Haveres Financeiros", D)},
    {25, linhaRgf2({3, 0, 0, 0}, "2", kSoma, "DÍVIDA CONSOLIDADA LÍQUIDA² (DCL) (III) = (I - II)", D)},
    {26, linhaRgf2({4, 0, 0, 0}, "3", kSoma, "RECEITA CORRENTE LÍQUIDA - RCL", D)},
};

// 2022: the refundable deposits and linked values deducted from the cash, after line 23.
const LinhasRgf2 kDividaRgf2De2022{
    kDividaRgf2,
    {MudancaLinhaRgf2::insereApos(
        23, 42, linhaRgf2({2, 1, 3, 0}, "1", kSql, "    (-) Depósitos Restituíves e Valores Vinculados", D))}};

// The ratios of the debt to the net current revenue and the limits, from line 27.
const LinhasRgf2 kLimitesNacionaisRgf2{
    {27, linhaRgf2({5, 0, 0, 0}, "4", kSoma, "% da DC sobre a RCL (I/RCL)", D)},
    {28, linhaRgf2({6, 0, 0, 0}, "5", kSoma, "% da DCL sobre a RCL (III/RCL)", D)},
    {29, linhaRgf2({7, 0, 0, 0}, "6", kSoma, kLimiteSenado, D)},
    {30, linhaRgf2({8, 0, 0, 0}, "7", kSoma, kLimiteAlerta, D)},
};

// 2020: the revenue adjusted by the individual amendments' transfers, which the ratios stand on.
const LinhasRgf2 kLimitesNacionaisRgf2De2020{
    {27, linhaRgf2(
             {5, 0, 0, 0}, "4", kSoma,
             "(-) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, da CF)", D)},
    {28, linhaRgf2({6, 0, 0, 0}, "5", kSoma,
                   "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (VI) = (IV - V)", D)},
    {29, linhaRgf2({7, 0, 0, 0}, "6", kSoma, "% da DC sobre a RCL (I/VI)", D)},
    {30, linhaRgf2({8, 0, 0, 0}, "7", kSoma, "% da DCL sobre a RCL (III/VI)", D)},
    {31, linhaRgf2({9, 0, 0, 0}, "8", kSoma, kLimiteSenado, D)},
    {32, linhaRgf2({10, 0, 0, 0}, "9", kSoma, kLimiteAlerta, D)},
};

// The other values not in the consolidated debt, keyed by their place 1 .. 9 (their level); a catalogue
// numbers them from its first code, the key k taking the code first + k - 1.
const LinhasRgf2 kOutrosValoresRgf2{
    {1, linhaRgf2({1, 0, 0, 0}, "1", kSql, "PRECATÓRIOS ANTERIORES A 05/05/2000", O)},
    {2, linhaRgf2({2, 0, 0, 0}, "1", kSql, "PRECATÓRIOS POSTERIORES A 05/05/2000 (Não incluídos na DCL)", O)},
    {3, linhaRgf2({3, 0, 0, 0}, "1", kSql, "PASSIVO ATUARIAL", O)},
    {4, linhaRgf2({4, 0, 0, 0}, "1", kSoma, "INSUFICIÊNCIA FINANCEIRA", O)},
    {5, linhaRgf2({5, 0, 0, 0}, "1", kSql, "DEPÓSITOS E CONSIGNAÇÕES SEM CONTRAPARTIDA", O)},
    {6, linhaRgf2({6, 0, 0, 0}, "1", kSql, "RP NÃO-PROCESSADOS", O)},
    {7, linhaRgf2({7, 0, 0, 0}, "1", kSql, "ANTECIPAÇÕES DE RECEITA ORÇAMENTÁRIA – ARO", O)},
    {8, linhaRgf2({8, 0, 0, 0}, "1", kSql, "DÍVIDA CONTRATUAL DE PPP", O)},
    {9, linhaRgf2({9, 0, 0, 0}, "1", kSql, "APROPRIAÇÃO DE DEPÓSITOS JUDICIAIS - LC 151/2015", O)},
};

// 2022: neither the insufficiency nor the deposits without counterpart.
const LinhasRgf2 kOutrosValoresRgf2De2022{kOutrosValoresRgf2,
                                          {MudancaLinhaRgf2::retira(4), MudancaLinhaRgf2::retira(5)}};

// The SP court's lines.
const LinhasRgf2 kLinhasSpRgf2{
    {1, linhaRgf2({1, 0, 0, 0}, "1", kSoma, "DÍVIDA CONSOLIDADA - DC (I)", D)},
    {2, linhaRgf2({1, 1, 0, 0}, "1", kSql, " Dívida Mobiliária", D)},
    {3, linhaRgf2({1, 2, 0, 0}, "1", kSql, " Dívida Contratual", D)},
    {4,
     linhaRgf2({1, 3, 0, 0}, "1", kSql, " Precatórios Posteriores a 05/05/2000 (inclusive) - Vencidos e não pagos", D)},
    {5, linhaRgf2({1, 4, 0, 0}, "1", kSql, " Outras Dívidas", D)},
    {6, linhaRgf2({2, 0, 0, 0}, "1", kSoma, "DEDUÇÕES (II)", D)},
    {7, linhaRgf2({2, 1, 0, 0}, "1", kSql, " Ativo Disponível", D)},
    {8, linhaRgf2({2, 2, 0, 0}, "1", kSql, " Haveres Financeiros", D)},
    {9, linhaRgf2({2, 3, 0, 0}, "1", kSql, " (-) Restos a Pagar Processados", D)},
    {10, linhaRgf2({3, 0, 0, 0}, "1", kSoma, "DÍVIDA CONSOLIDADA LÍQUIDA (DCL) = (I - II)", D)},
    {11, linhaRgf2({4, 0, 0, 0}, "1", kSoma, "RECEITA CORRENTE LÍQUIDA - RCL", D)},
    {12, linhaRgf2({5, 0, 0, 0}, "1", kSoma, "% da DC sobre a RCL", D)},
    {13, linhaRgf2({6, 0, 0, 0}, "1", kSoma, "% da DCL sobre a RCL ", D)},
    {14, linhaRgf2({7, 0, 0, 0}, "1", kSoma, kLimiteSenado, D)},
    {15, linhaRgf2({8, 0, 0, 0}, "2", kSoma, "Detalhamento da Dívida Contratual", D)},
    {16, linhaRgf2({8, 1, 0, 0}, "1", kSoma, " Parcelamentos de Dívidas", D)},
    {17, linhaRgf2({8, 1, 1, 0}, "1", kSql, "   De Tributos", D)},
    {18, linhaRgf2({8, 1, 2, 0}, "1", kSoma, "   De Contribuições Sociais", D)},
    {19, linhaRgf2({8, 1, 2, 10}, "1", kSql, "     Previdenciárias", D)},
    {20, linhaRgf2({8, 1, 2, 20}, "1", kSql, "     Demais Contribuições Sociais", D)},
    {21, linhaRgf2({8, 1, 3, 40}, "1", kSql, "   Do FGTS", D)},
    {22, linhaRgf2({8, 2, 0, 0}, "1", kSql, " Demais Dívidas Contratuais", D)},
    {23, linhaRgf2({1, 0, 0, 0}, "1", kSoma, "OUTROS VALORES NÃO INTEGRANTES DA DC", O)},
    {24, linhaRgf2({1, 1, 0, 0}, "1", kSql, " Precatórios anteriores/posteriores a 5.5.2000", O)},
    {25, linhaRgf2({1, 2, 0, 0}, "1", kSoma, " Insuficiência Financeira", O)},
    {26, linhaRgf2({1, 3, 0, 0}, "1", kSql, " Depósitos", O)},
    {27, linhaRgf2({1, 4, 0, 0}, "1", kSql, " Restos a Pagar não Processados de Exercícios Anteriores", O)},
    {28, linhaRgf2({1, 5, 0, 0}, "1", kSql, " Antecipação de Receita Orçamentária  - ARO", O)},
};

// 2022: the refundable deposits and linked values among the deductions, after line 9; no insufficiency.
const LinhasRgf2 kLinhasSpRgf2De2022{
    kLinhasSpRgf2,
    {
        MudancaLinhaRgf2::insereApos(
            9, 29, linhaRgf2({2, 4, 0, 0}, "1", kSql, " (-) Depósitos Restituíves e Valores Vinculados", D)),
        MudancaLinhaRgf2::retira(25),
    }};

// Hands the label back unchanged. linhasDaEdicao takes a function on texts, and the labels of this
// annex have nothing to substitute.
QString semTrocaRgf2(const QString& t)
{
    return t;
}

// The lines of an edition: the SP court's table, or the national debt, ratio and other values'
// tables, the other values numbered from `primeiroOutro`.
struct LinhasDaEdicaoRgf2
{
    // Must be set, since todas() reads it without a test. It points to one of the tables above,
    // which live as long as the program.
    const LinhasRgf2* linhas = nullptr;
    // Null for SP, whose single table already holds its revenue, ratio and limit lines (11 to 14)
    // and its other values (23 to 28).
    const LinhasRgf2* limites = nullptr;
    const LinhasRgf2* outros = nullptr;
    int primeiroOutro = 0;

    // Joins the tables in the order debt, ratios and limits, other values. linhas() hands the
    // lines on in this same order.
    Linhas todas() const
    {
        Linhas l = linhasDaEdicao(*linhas, &semTrocaRgf2);
        if (limites)
            l += linhasDaEdicao(*limites, &semTrocaRgf2);
        if (outros)
            for (LinhaAnexo x : linhasDaEdicao(*outros, &semTrocaRgf2)) {
                x.codigo += primeiroOutro - 1;
                l << x;
            }
        return l;
    }
};

SomaAnexo soma(int alvo, const char* lista, const QString& secao)
{
    return {alvo, QString::fromLatin1(lista), secao, {}, LeituraSoma::Sinais};
}

} // namespace

MontaAnexoRgf2::MontaAnexoRgf2(const ContextoRgf2& contexto) : CatalogoAnexo(contexto.catalogo), m_contexto(contexto) {}

namespace {

// One edition of the annex's lines: the SP court's or the national ones of a year, the sum of the
// deductions line (SP's 6, the national 21), the move of a negative balance (in OUTROS_VALORES for
// SP) and the revenue and limit lines.
struct EdicaoRgf2
{
    // Tells which branch the sums, the accounts and the rules take. The codes of the two
    // numberings mean different lines: 7 is the available assets for SP and the restructured debt
    // in the national table.
    bool sp;
    LinhasDaEdicaoRgf2 linhas;
    const char* somaDeducoes;
    // Chooses the section insuficiencia() names: OUTROS_VALORES when true, DIVIDA_CONSOLIDADA when
    // false.
    bool insuficienciaEmOutros;
    int depoisDe, origem, alvo;
    MontaAnexoRgf2::LinhasLimites limites;
};

// The codes stand in this order: revenue, transfers deducted from it, adjusted revenue, ratio of
// the debt, ratio of the net debt, Senate's limit, alert limit, debt, net debt. A 0 marks a line
// the layout has not, here the transfers, the adjusted revenue and the alert limit.
constexpr MontaAnexoRgf2::LinhasLimites kLimitesSpRgf2{11, 0, 0, 12, 13, 14, 0, 1, 10};
constexpr MontaAnexoRgf2::LinhasLimites kLimites2019Rgf2{26, 0, 0, 27, 28, 29, 30, 1, 25};
constexpr MontaAnexoRgf2::LinhasLimites kLimitesRgf2{26, 27, 28, 29, 30, 31, 32, 1, 25};

// The SP rows come before the kTodos rows covering the same years, the narrower row ahead of the
// wider one. A new year needs a row for both layouts; without one the catalogue is empty for it.
// The codes inside a row (sum, origin, target, limits) must exist in the tables the same row
// points to.
const Edicao<EdicaoRgf2> kEdicoesRgf2[] = {
    {2019, 2021, "SP", {true, {&kLinhasSpRgf2}, "7+8+9-", true, 0, 6, 25, kLimitesSpRgf2}},
    {2022, 2022, "SP", {true, {&kLinhasSpRgf2De2022}, "7+8+9-29-", true, 0, 6, 0, kLimitesSpRgf2}},
    {2019,
     2019,
     layouts::kTodos,
     {false,
      {&kDividaRgf2, &kLimitesNacionaisRgf2, &kOutrosValoresRgf2, 31},
      "22+23-",
      false,
      6,
      21,
      34,
      kLimites2019Rgf2}},
    {2020,
     2021,
     layouts::kTodos,
     {false,
      {&kDividaRgf2, &kLimitesNacionaisRgf2De2020, &kOutrosValoresRgf2, 33},
      "22+23-",
      false,
      6,
      21,
      36,
      kLimitesRgf2}},
    {2022,
     2022,
     layouts::kTodos,
     {false,
      {&kDividaRgf2De2022, &kLimitesNacionaisRgf2De2020, &kOutrosValoresRgf2De2022, 33},
      "22+23-42-",
      false,
      6,
      21,
      0,
      kLimitesRgf2}},
};

// The single way into the editions, so that lines, sums, moves and limits of a context are taken
// from the same row. It gives null for a year before 2019 or after 2022.
const EdicaoRgf2* edicaoRgf2(const ContextoCatalogo& contexto)
{
    return edicaoDe(VarianteAnexo::de(contexto), kEdicoesRgf2);
}

} // namespace

bool MontaAnexoRgf2::disponivel() const
{
    return edicaoRgf2(contexto()) != nullptr;
}

// False also when the context has no edition at all, so false alone does not prove that the
// national lines apply; callers that need this ask for the edition or for linhaSql first.
bool MontaAnexoRgf2::estadualSp() const
{
    const EdicaoRgf2* e = edicaoRgf2(contexto());
    return e && e->sp;
}

// Gives the lines of one section, or all of them when no section is named. A section that no line
// carries gives an empty list, as does a context without an edition.
QVector<LinhaAnexo> MontaAnexoRgf2::linhas(const QString& secao) const
{
    const EdicaoRgf2* e = edicaoRgf2(contexto());
    if (!e)
        return {};
    const Linhas todas = e->linhas.todas();
    if (secao.isEmpty())
        return todas;
    Linhas daSecao;
    for (const LinhaAnexo& l : todas)
        if (l.tipoRelatorio == secao)
            daSecao << l;
    return daSecao;
}

// The order of the lists is part of the result: a sum that reads another sum's line comes after
// it, so running them from first to last is enough. The filter by section keeps that order.
QVector<SomaAnexo> MontaAnexoRgf2::somas(const QString& secao) const
{
    const EdicaoRgf2* e = edicaoRgf2(contexto());
    if (!e)
        return {};
    QVector<SomaAnexo> s;
    if (e->sp) {
        s << soma(1, "2+3+4+5+", D) << soma(6, e->somaDeducoes, D) << soma(10, "1+6-", D) << soma(18, "19+20+", D)
          << soma(16, "17+18+21+", D) << soma(15, "16+22+", D) << soma(23, "24+25+26+27+28+", O);
    } else {
        s << soma(4, "5+6+", D) << soma(8, "9+10+", D) << soma(11, "12+13+14+15+16+", D) << soma(3, "4+7+8+11+17+", D)
          << soma(1, "2+3+18+19+", D) << soma(21, e->somaDeducoes, D) << soma(20, "21+24+", D) << soma(25, "1+20-", D);
    }
    if (secao.isEmpty())
        return s;
    QVector<SomaAnexo> daSecao;
    for (const SomaAnexo& x : s)
        if (x.tipoRelatorio == secao)
            daSecao << x;
    return daSecao;
}

// Says where a negative balance is taken from and which line receives it, without moving anything
// itself. The 2022 editions still name the origin but return 0 as the target, and a context
// without an edition gives a default value, so a caller must look at the target.
MontaAnexoRgf2::Insuficiencia MontaAnexoRgf2::insuficiencia() const
{
    const EdicaoRgf2* e = edicaoRgf2(contexto());
    if (!e)
        return {};
    // SP's runs after the net debt (line 10), so that it keeps the deductions as they were.
    return {e->insuficienciaEmOutros ? kOutros : kDivida, e->depoisDe, e->origem, e->alvo};
}

// Gives a default set of codes when the context has no edition. Within a real edition a 0 means
// that the layout lacks that line.
MontaAnexoRgf2::LinhasLimites MontaAnexoRgf2::linhasLimites() const
{
    const EdicaoRgf2* e = edicaoRgf2(contexto());
    return e ? e->limites : LinhasLimites();
}

// Whether `codigo` is a "SQL" line of the context's lines.
bool MontaAnexoRgf2::linhaSql(int codigo) const
{
    if (!disponivel())
        return false;
    // The list is built anew on each call and holds the final codes, so the other values are
    // tested by their printed number: unprocessed commitments are 36 in 2019 and 38 from 2020 on,
    // not key 6.
    for (const LinhaAnexo& l : linhas())
        if (l.codigo == codigo && l.filtro == kSql)
            return true;
    return false;
}

// The kind makes no difference, as one rule gives the opening balance and the period columns
// together. A code the edition lacks, a line filled by sums or an SP line without accounts gives
// no rule.
std::optional<regras::Regra> MontaAnexoRgf2::regraDoTipo(int codigo, int tipo) const
{
    Q_UNUSED(tipo);
    const std::optional<ContasDaLinha> contas = contasDaLinha(codigo);
    if (!contas)
        return std::nullopt;
    return estadualSp() ? regraSp(codigo, *contas) : regraNacional(codigo, *contas);
}

namespace {

// Empty parts are skipped, so "" gives an empty list; kept, they would hand the rules one empty
// prefix, with which any account begins. The long lists are adjoining literals that the compiler
// joins, so a piece must end in a space before the next one starts, or two prefixes would fuse
// into a single wrong one.
QStringList lista(const char* prefixos)
{
    return QString::fromLatin1(prefixos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The accounts of a line of SP's court layout: those beginning with one of `inclui` and with none of
// `exclui`, and a condition of its own on the entries.
struct PadraoSp
{
    // With more than one prefix an account needs to begin with just one of them. An empty list
    // means the line has no accounts, and contasDaLinha then gives nothing for it.
    QStringList inclui = {};
    QStringList exclui = {};
    // The closing entries (kind 34) left out.
    bool semEncerramento = false;
};

// The accounts of an item of STN_SQL: those beginning with one of `inclui` and with none of `exclui`.
struct ContasDoItem
{
    // A row must give this text, since lista() would be handed null otherwise; the exclusions may
    // be left out and then mean none.
    const char* inclui = nullptr;
    const char* exclui = "";
};

// The accounts of a national line that names its own (not an item's), and those its opening balance
// leaves out.
struct ContasProprias
{
    const char* contas = "";
    const char* foraDaAbertura = "";
};

using PadroesSp = EdicaoDeTabela<PadraoSp>;
using MudancaDePadrao = Mudanca<PadraoSp>;
using Itens = EdicaoDeTabela<ContasDoItem>;
using MudancaDeItem = Mudanca<ContasDoItem>;
using Proprias = EdicaoDeTabela<ContasProprias>;
using MudancaDeProprias = Mudanca<ContasProprias>;

const PadroesSp kPadroesSp2019{
    {2, {lista("2121101 2121301 2121401 2121501 2122101 2221101 2221301 2221401 2221501 2222101")}},
    {3,
     {lista("212 2213101 2213104 2213114 22141 22143 2214499 2214599 2221102 2221103 2221302 2221305 2221399 2221402 "
            "2221403 2221502 2221503 2222102 2222103 2223 2224 2225 2226 2228 2229 22411 22413 22414 22415 22421 22424 "
            "22431 22435"),
      lista("2121101 212110205 21212 2121301 212130205 2121401 212140205 2121501 212150205 2122101")}},
    {4,
     {lista("211110402 211110412 211110502 211110512 211210402 211210412 211210502 211210512 211310302 211310312 "
            "211310402 211310412 213110502 213110512 213110602 213110612 213110702 213110712 213110802 213110812 "
            "221110302 221110312 221110402 221110412 221210202 221210212 221210302 221210312 221310202 221310212 "
            "221310302 221310312 223110402 223110412 223110502 223110512 223110602 223110612 223110702 223110712")}},
    {5,
     {lista("2211101 2211105 2211115 2231101 2231108 2231109 223111 2231118 2231119 2232 2281 2282 2283 2284 22861 "
            "2288101 2289101 2289102 22893 22894 22895")}},
    {7, {lista("111"), lista("11112")}},
    {8,
     {lista(
         "11221 11223 11224 11225 11231 11233 11234 11241 11243 11244 11245 1129102 1129103 1129303 1129402 1129403 "
         "1129502 1129503 11321 11323 11324 11325 11331 11341 11381 11383 11384 11385 11391 11393 11394 11395 114")}},
    {9, {lista("8962101 8962202")}},
    {17, {lista("22411 22413 22414 22415 22421 22424 22431 22435")}},
    {19, {lista("2214101 221430101")}},
    {20, {lista("2214102 2214302 221431202")}},
    {21, {lista("2214103")}},
    {22,
     {lista("212 2213101 2213104 2213114 2214399 2214499 2214599 2221102 2221103 2221302 2221305 2221399 2221402 "
            "2221403 2221502 2221503 2222102 2222103 2223 2224 2225 2226 2228 2229"),
      lista("2121101 212110205 21212 2121301 212130205 2121401 212140205 2121501 212150205 2122101")}},
    {24,
     {lista("211110401 211110403 211110411 211110413 211110501 211110503 211110511 211110513 211210401 211210403 "
            "211210411 211210413 211210501 211210503 211210511 211210513 211310301 211310303 211310311 211310313 "
            "211310401 211310403 211310411 211310413 213110501 213110503 213110511 213110513 213110601 213110603 "
            "213110611 213110613 213110701 213110703 213110711 213110713 213110801 213110803 213110811 213110813 "
            "221110301 221110303 221110311 221110313 221110401 221110403 221110411 221110413 221210201 221210203 "
            "221210211 221210213 221210301 221210303 221210311 221210313 221310301 221310303 221310311 221310313 "
            "223110401 223110403 223110411 223110413 223110501 223110503 223110511 223110513 223110601 223110603 "
            "223110611 223110613 223110701 223110703 223110711 223110713")}},
    {26, {lista("2188102 2188103 2188104 2288102 2288103 2288104")}},
    {27, {lista("5312")}},
    {28, {lista("212110205 212130205 212140205 212150205")}},
    {29, {lista("21881 21883 21884 21885 22881 22883 22884 22885")}},
};
const PadroesSp kPadroesSp2020(
    kPadroesSp2019,
    {
        MudancaDePadrao::troca(3, {lista("212 2213101 2213104 2213114 22141 22143 2214499 2214599 2221102 2221103 "
                                         "2221302 2221305 2221399 2221402 2221403 2221502 2221503 2222102 2222103 2223 "
                                         "2224 2225 2226 2228 2229 22411 22413 22414 22415 22421 22424 22431 22435"),
                                   lista("2121101 212110205 21212 2121301 212130205 2121401 212140205 212140212 "
                                         "2121501 212150205 212150212 2122101")}),
        MudancaDePadrao::troca(
            24,
            {lista(
                "211110401 211110403 211110411 211110413 211110501 211110503 211110511 211110513 211210401 211210403 "
                "211210411 211210413 211210501 211210503 211210511 211210513 2112107 2112117 211310301 211310303 "
                "211310311 211310313 211310401 211310403 211310411 211310413 213110501 213110503 213110511 213110513 "
                "213110601 213110603 213110611 213110613 213110701 213110703 213110711 213110713 213110801 213110803 "
                "213110811 213110813 2131111 2131121 221110301 221110303 221110311 221110313 221110401 221110403 "
                "221110411 221110413 2211107 2211117 221210201 221210203 221210211 221210213 221210301 221210303 "
                "221210311 221210313 221219801 221219811 221310301 221310303 221310311 221310313 223110401 223110403 "
                "223110411 223110413 223110501 223110503 223110511 223110513 223110601 223110603 223110611 223110613 "
                "223110701 223110703 223110711 223110713 223111101 223111111")}),
        MudancaDePadrao::troca(27, {lista("5312"), {}, true}),
    });
const PadroesSp kPadroesSp2021(
    kPadroesSp2020,
    {
        MudancaDePadrao::troca(
            5, {lista("2211101 2211105 2211115 2231101 2231108 2231109 2231110 2231118 2231119 2232 2281 2282 2283 "
                      "2284 22861 2289201 2289202 22893 22894 22895 228919811 2288101")}),
        MudancaDePadrao::troca(8, {lista("11221 11223 11224 11225 11231 11233 11234 11241 11243 11244 11245 1129102 "
                                         "1129103 1129303 1129402 1129403 1129502 1129503 11321 11323 11324 11325 "
                                         "11331 11341 11381 11383 11384 11385 11391 11393 11394 11395 114 11235")}),
    });
const PadroesSp kPadroesSp2022(
    kPadroesSp2021,
    {
        MudancaDePadrao::troca(3,
                               {lista("212 2213101 2213104 2213114 22141 22142 22143 2214499 2214599 2221102 2221103 "
                                      "2221302 2221305 2221399 2221402 2221403 2221502 2221503 2222102 2222103 2223 "
                                      "2224 2225 2226 2228 2229 22411 22413 22414 22415 22421 22424 22431 22435"),
                                lista("2121101 212110205 212110212 21212 2121301 212130205 212130212 2121401 212140205 "
                                      "212140212 2121501 212150205 212150212 2122101")}),
        MudancaDePadrao::troca(
            4, {lista("211110402 211110412 211110502 211110512 2111107 2111117 211210402 211210412 211210502 211210512 "
                      "2112107 2112117 211310302 211310312 211310402 211310412 213110502 213110512 213110602 213110612 "
                      "213110702 213110712 213110802 213110812 2131111 2131121 221110302 221110312 221110402 221110412 "
                      "2211107 2211117 221210202 221210212 221210302 221210312 221310202 221310212 221310302 221310312 "
                      "223110402 223110412 223110502 223110512 223110602 223110612 223110702 223110712 223111101 "
                      "223111111")}),
        MudancaDePadrao::troca(5, {lista("2211101 2211105 2211115 2231101 2231108 2231109 2231110 2231118 2231119 2232 "
                                         "2281 2282 2283 2284 22861 2289201 2289202 22893 22894 22895 228919811")}),
        MudancaDePadrao::troca(8, {lista("11221 11223 11224 11225 11231 11233 11234 11241 11243 11244 11245 1129102 "
                                         "1129103 1129302 1129303 1129402 1129403 1129502 1129503 11321 11323 11324 "
                                         "11325 11331 11341 11381 11383 11384 11385 11391 11393 11394 11395 114")}),
        MudancaDePadrao::troca(19, {lista("2214101 2214202 221430101")}),
        MudancaDePadrao::troca(
            22,
            {lista(
                 "212 2213101 2213104 2213114 2214199 2214201 2214299 2214399 2214499 2214599 2221102 2221103 2221302 "
                 "2221305 2221399 2221402 2221403 2221502 2221503 2222102 2222103 2223 2224 2225 2226 2228 2229"),
             lista("2121101 212110205 212110212 21212 2121301 212130205 212130212 2121401 212140205 212140212 2121501 "
                   "212150205 212150212 2122101")}),
        MudancaDePadrao::troca(
            24, {lista("211110401 211110403 211110411 211110413 211110501 211110503 211110511 211110513 211210401 "
                       "211210403 211210411 211210413 211210501 211210503 211210511 211210513 2112107 2112117 "
                       "211310301 211310303 211310311 211310313 211310401 211310403 211310411 211310413 213110501 "
                       "213110503 213110511 213110513 213110601 213110603 213110611 213110613 213110701 213110703 "
                       "213110711 213110713 213110801 213110803 213110811 213110813 2131111 2131121 221110301 "
                       "221110303 221110311 221110313 221110401 221110403 221110411 221110413 2211107 2211117 "
                       "221210201 221210203 221210211 221210213 221210301 221210303 221210311 221210313 221219801 "
                       "221219811 221310201 221310203 221310211 221310213 221310301 221310303 221310311 221310313 "
                       "223110401 223110403 223110411 223110413 223110501 223110503 223110511 223110513 223110601 "
                       "223110603 223110611 223110613 223110701 223110703 223110711 223110713 223111101 223111111")}),
        MudancaDePadrao::troca(
            28, {lista("212110205 212110212 212130205 212130212 212140205 212140212 212150205 212150212")}),
    });

// The accounts of the items seeded into STN_SQL.
const Itens kItens{
    {2,
     {"2121101 2121301 2121401 2121501 2122101 21841 21843 21844 21845 2221101 2221301 2221401 2221501 "
      "2222101 22831 22833 22834 22835"}},
    {5,
     {"212110201 212110298 2121103 212130201 212130298 2121399 212140201 212140298 2121403 212150201 "
      "212150298 2121503 2125101 2125102 2125301 2125302 2125401 2125402 21255 2221102 2221103 2221302 "
      "2221399 2221402 2221403 2221502 2221503 2225101 2225102 22253 22254 22255",
      "2128101 2128301 2128401 2228101"}},
    {6, {"2122102 2122103 2126101 2126102 2222102 2222103 2226101 2226102", "2129101 2229101"}},
    {7, {"2121304 2121305 2221304 2221305"}},
    {9,
     {"2123101 2123102 2123301 2123302 2123401 2123402 21235 2125103 2125104 2125303 2125304 2125403 "
      "2125404 2125503 2125504 213110102 213110302 213210102 213210202 22231 22233 22234 22235 2225103 "
      "2225104 223110102 223210102",
      "2228102 2128302 2128402 22283 22284 22285"}},
    {10, {"21241 2126103 2126104 22241 2226103 2226104", "2129102 2229102"}},
    {12, {"2141112 2141312 2142103 2142403 2143103 2143503 2241102 2241302 2242101 2242401 2243101 2243501"}},
    {13, {"211410102 2114106 2114202 211430102 2114306 2114406 2114506 2214101 2214202 221430101"}},
    {14, {"2114107 2114307 2214102 2214302"}},
    {15, {"2214103"}},
    {16, {"213110103 213110303 213210103 213210203 223110103 223210103 223111003 223210203"}},
    {17, {"21811 21813 21814 21815 22811 22813 22814 22815"}},
    {18,
     {"211110402 211110502 2111107 211210402 211210502 2112107 211310302 211310402 213110502 213110602 "
      "213110702 213110802 2131111 221110302 221110402 2211107 221210202 221210302 221310202 221310302 "
      "223110402 223110502 223110602 223110702 2231111"}},
    {19, {"8537 894"}},
    {22, {"1111101 1111102 1111119 111113 111115 1112101 1112102 1112103"}},
    {24,
     {"1124101 1124102 1124103 1124199 1124301 1124302 1124303 1124399 1124401 1124402 1124403 1124499 "
      "1124501 1124502 1124503 1124599 1141101 1141102 1141103 1141115 1141199 1142 1143 121110301 "
      "121110302 121110399 1211197 121119999 1211303 1211397 121140301 121140302 121140303 121140304 "
      "121140399 1211497 121150301 121150302 121150303 121150304 121150399 1211597 1213101 1213102 "
      "1213103 1213104 1213198",
      "1129103 1129303 1129403 1129503 11491 121119903 1211399 1211499 1211599 1213199"}},
    {120,
     {"211110401 211110501 211210401 211210501 211310301 211310401 213110501 213110601 213110701 "
      "213110801 221110301 221110401 221210201 221210301 221310201 221310301 223110401 223110501 "
      "223110601 223110701"}},
    {121,
     {"211110403 211110503 211210403 211210503 211310303 211310403 213110503 213110603 213110703 "
      "213110803 221110303 221110403 221210203 221210303 221310203 221310303 223110403 223110503 "
      "223110603 223110703"}},
    {125, {"212110205 212130205 212140205 212150205"}},
    {170, {"2186101 2286101 2286199"}},
    {180, {"212110205 212130205"}},
};

// 2022's chart.
const Itens kItens2022(
    kItens,
    {
        MudancaDeItem::troca(15, {"2114109 2214103"}),
        MudancaDeItem::troca(19, {"8537 86321 86322"}),
        MudancaDeItem::troca(22, {"1111101 1111102 1111119 111113 111115 1112101 1112102 1112103 11131 11133 11134 "
                                  "11135"}),
        MudancaDeItem::troca(
            24, {"1124101 1124102 1124103 1124199 1124301 1124302 1124303 1124399 1124401 1124402 1124403 1124499 "
                 "1124501 1124502 1124503 1124599 1129103 1129303 1129403 1129503 1141101 1141102 1141103 1141199 "
                 "1142 1143 1149101 1149102 1149103 1149104 1149199 121110301 121110302 121110399 1211197 "
                 "121119903 121119999 1211303 1211397 121139903 121139999 121140301 121140302 121140303 121140304 "
                 "121140399 1211497 121149903 121149999 121150301 121150302 121150303 121150304 121150399 1211597 "
                 "121159903 121159999 1213101 1213102 1213103 1213104 1213198 1213199 1135108"}),
        MudancaDeItem::troca(180, {"218910105 218930105 218940105 218950105 218910106 218930106 218940106 "
                                   "218950106"}),
    });

// The national lines that name their own accounts, by their code in the numbering of 2020.
const Proprias kProprias2019{
    {23, {"6321 6313 6327"}},
    {35, {"2272"}},
    {37, {"2188101 218810401 218810402 228810401 1135101 1135104"}},
    {38, {"6311 6312 6315 6317"}},
    {42, {"21881 21883 21884 21885 22881 22883 22884 22885"}},
};
const Proprias
    kProprias2020(kProprias2019,
                  {MudancaDeProprias::troca(37, {"2188101 218810401 218810402 228810401 228810402 1135101 1135104"})});
// The unpaid commitments' accounts with 622130700.
const Proprias kProprias2021(kProprias2020, {MudancaDeProprias::troca(23, {"6321 6313 6327 622130700"})});
// The opening balance of the other financial assets (an item) leaves out 1135108.
const Proprias kProprias2022(kProprias2021, {MudancaDeProprias::acrescenta(24, {"", "1135108"})});

// What the rules of a year take: the account tables above, and how the columns choose the entries.
struct ContasRgf2
{
    // Read by line code as printed, without conversion, because SP's numbering did not shift
    // between the years.
    const PadroesSp* sp = nullptr;
    // Keyed by item number, which getStnFiltro takes from its code: "0120" is item 120. The rules
    // of the national lines do not read this table; they match the item number on the entries.
    const Itens* itens = nullptr;
    const Proprias* proprias = nullptr;
    // The national lines from 31 on two codes earlier (the numbering without the adjusted revenue).
    bool numeracaoSemRclAjustada = false;
    // The columns leave out the own pension scheme's units and the period columns the closing entries
    // (2019 takes every unit and entry).
    bool semPrevidencia = true;
    // The opening balance on the period columns' condition, every unit in.
    bool aberturaDoPeriodo = false;
    // The processed unpaid commitments' line leaves out the own pension scheme's units in every column.
    bool restosSemPrevidencia = false;
    // SP's deposits line, 29, has no opening balance.
    bool depositosSemAbertura = false;
};

// The flags follow the order of the struct's fields, and all are bool, so a field inserted between
// them would shift the values without an error. 2019 is the year with the older numbering and
// without the exclusion of the pension scheme's units.
const ContasRgf2 kContasRgf22019{&kPadroesSp2019, &kItens, &kProprias2019, true, false, false, false, false};
// The year whose opening balance uses the period columns' conditions with the pension scheme's
// units left in.
const ContasRgf2 kContasRgf22020{&kPadroesSp2020, &kItens, &kProprias2020, false, true, true, false, false};
const ContasRgf2 kContasRgf22021{&kPadroesSp2021, &kItens, &kProprias2021, false, true, false, true, false};
const ContasRgf2 kContasRgf22022{&kPadroesSp2022, &kItens2022, &kProprias2022, false, true, false, true, true};

// The years without lines read only the items' accounts (STN_SQL is seeded every year).
const Edicao<const ContasRgf2*> kContasRgf2[] = {
    {2019, 2019, layouts::kTodos, &kContasRgf22019},
    {2020, 2020, layouts::kTodos, &kContasRgf22020},
    {2022, 2022, layouts::kTodos, &kContasRgf22022},
    {0, kSemFim, layouts::kTodos, &kContasRgf22021},
};

// The first dereference reaches the table's row and the second the year's tables. No test for null
// is needed for years from 0 on, because the last row of kContasRgf2 runs from 0 without end;
// narrowing that row would make this crash for years without one of their own.
const ContasRgf2& contasRgf2(int ano)
{
    return **edicaoDe(VarianteAnexo::doAno(ano), kContasRgf2);
}

// A national line of an edition numbered without the adjusted revenue, in the numbering with it.
int naNumeracaoComRclAjustada(const ContasRgf2& contas, int codigo)
{
    if (!contas.numeracaoSemRclAjustada || codigo < 31)
        return codigo;
    return codigo + 2;
}

// Expects the code in the numbering of 2020. Up to 24 an item has the number of its line, while
// the other values have items of their own. A 0 sends regraNacional to the line's own accounts, so
// a code added to that group needs a row in kProprias and a branch there; without the branch the
// rule would have no condition on the account and would take the whole ledger.
int itemNacional(int codigo)
{
    switch (codigo) {
    case 33:
        return 120;
    case 34:
        return 121;
    case 39:
        return 125;
    case 40:
        return 170;
    case 41:
        return 180;
    case 23:
    case 35:
    case 37:
    case 38:
    case 42:
        return 0; // lines of their own accounts
    default:
        return codigo;
    }
}

} // namespace

// Resolves a printed line code into what selects its ledger entries: a list of prefixes for SP, an
// item number or a list of prefixes for the national lines. Both rules work from this result
// instead of reading the account tables themselves.
std::optional<MontaAnexoRgf2::ContasDaLinha> MontaAnexoRgf2::contasDaLinha(int codigo) const
{
    // Comes first because the tables also hold codes the edition may lack, such as SP's 29 before
    // 2022 or the national 42 before 2022.
    if (!linhaSql(codigo))
        return std::nullopt;
    const ContasRgf2& doAno = contasRgf2(contexto().ano);
    ContasDaLinha contas;
    if (estadualSp()) {
        const PadraoSp p = doAno.sp->valor(codigo).value_or(PadraoSp());
        // A line without a row yields no rule, rather than a rule whose empty list of accounts
        // would leave it to the ledger helper what to select.
        if (p.inclui.isEmpty())
            return std::nullopt;
        contas.inclui = p.inclui;
        contas.exclui = p.exclui;
        contas.semEncerramento = p.semEncerramento;
        return contas;
    }
    const int c = naNumeracaoComRclAjustada(doAno, codigo);
    const ContasProprias proprias = doAno.proprias->valor(c).value_or(ContasProprias());
    contas.item = itemNacional(c);
    contas.inclui = lista(proprias.contas);
    contas.foraDaAbertura = lista(proprias.foraDaAbertura);
    return contas;
}

// The national lines: an item's accounts or the line's own; the opening balance and the period
// columns differ by year in the entities and entry kinds they take, as the national manual of each
// year set them.
std::optional<regras::Regra> MontaAnexoRgf2::regraNacional(int codigoLinha, const ContasDaLinha& contas) const
{
    using regras::Coluna;
    using regras::Condicao;
    // Two lists of conditions are built side by side, w for the period columns and wAnt for the
    // opening balance. The year's flags then decide which of them the opening uses and whether the
    // pension scheme's units are left out.
    const ContasRgf2& doAno = contasRgf2(contexto().ano);
    const int c = naNumeracaoComRclAjustada(doAno, codigoLinha);
    // The processed commitments (23) and the unprocessed ones (38), the two lines that also test
    // the expense class of the entry.
    const bool restos = c == 23 || c == 38;
    const int item = contas.item;

    // Every column reads the entries of an entity there is on an account of the court's chart.
    const QVector<Condicao> juncoes{regras::entidadeDoLancamentoExiste(), regras::contaDoLancamentoNoPlano()};
    // The class must begin with 31, 33, 44 or 45, and "__91" leaves the first two digits open:
    // 319113 begins with 31 but is left out for the 91 after it, while 319011 is kept.
    const auto classes = [](Coluna classe) {
        return Condicao::prefixos(
            classe, {QStringLiteral("31"), QStringLiteral("33"), QStringLiteral("44"), QStringLiteral("45")},
            {QStringLiteral("__91")});
    };
    const Condicao financeiro = Condicao::em(Coluna::SuperavitRazao, {QStringLiteral("F")});
    QVector<Condicao> w;
    QVector<Condicao> wAnt;
    if (item) {
        // The item's condition carries no accounts; it works with the origin LancamentoDoItem
        // chosen at the end, which must go with it.
        w = {Condicao::em(Coluna::AnexoStn, {kAnexoStn}), Condicao::em(Coluna::ItemStn, {QString::number(item)})};
        wAnt = w;
    } else if (restos) {
        // The processed ones by the entry's class without points, the unprocessed by its federal class.
        wAnt = {razaoRgf::contas(contas.inclui)};
        // Copied before the class test is added, so that wAnt keeps the accounts alone. That is
        // what the opening balance of 2019 uses: it takes entries of any class, while the period
        // columns take the listed classes.
        w = wAnt;
        w << classes(c == 23 ? Coluna::ClasseRazao : Coluna::ClasseStnRazao);
        if (c == 23 && doAno.restosSemPrevidencia)
            w << razaoRgf::semPrevidencia();
        // From 2020 on the opening balance of the commitments has the class test as well, so it
        // and the columns select alike.
        if (doAno.semPrevidencia)
            wAnt = w;
    } else if (c == 35 || c == 42) {
        w = {razaoRgf::contas(contas.inclui)};
        wAnt = w;
    } else if (c == 37) {
        w = {razaoRgf::contas(contas.inclui), financeiro};
        wAnt = w;
    }
    for (const QString& fora : contas.foraDaAbertura)
        wAnt << Condicao::nao(razaoRgf::contas({fora}));
    QVector<Condicao> x;
    // Applied to the opening balance and to the columns, hence kept apart from w and wAnt.
    if (c == 24)
        x << Condicao::em(Coluna::SuperavitRazao, {QStringLiteral("F"), QStringLiteral("P")});
    QVector<Condicao> tt;
    // The actuarial liability (35) and the judicial deposits (41) keep the pension scheme's units
    // in every year. The codes are the converted ones, so the test would miss its lines if it used
    // the printed code.
    if (doAno.semPrevidencia && c != 35 && c != 41)
        tt << razaoRgf::semPrevidencia();

    std::optional<Condicao> ant;
    if (c != 42) {
        if (!doAno.semPrevidencia)
            ant = Condicao::e(juncoes + wAnt + x);
        else if (doAno.aberturaDoPeriodo)
            ant = Condicao::e(juncoes + w + x);
        else
            ant = Condicao::e(juncoes + wAnt + x + tt);
    }
    const int periodo = m_contexto.quadrimestre;
    const bool semestral = m_contexto.semestral;
    // Cash and other assets (22 and 24) are read as debit balances, the debts as credit balances;
    // with the wrong side a positive balance would turn negative in the sums. The function for the
    // columns refers to local variables, so it may be called while saldos runs but not kept after
    // it.
    return razaoRgf::saldos(item ? regras::Origem::LancamentoDoItem : regras::Origem::LancamentoRazao,
                            c == 22 || c == 24 ? razaoRgf::Saldo::Devedor : razaoRgf::Saldo::Credor, ant,
                            BuscaRcl::mesesDosPeriodos(periodo, semestral), [&](int coluna) {
                                // In 2019 the columns share one condition, with all units and with
                                // the closing entries counted.
                                if (!doAno.semPrevidencia)
                                    return Condicao::e(juncoes + w + x);
                                QVector<Condicao> k;
                                if (coluna == 1 || (coluna == 2 && periodo == 3) ||
                                    (coluna == 2 && restos && !semestral))
                                    k << razaoRgf::semEventos({QStringLiteral("33"), QStringLiteral("34")});
                                return Condicao::e(juncoes + w + x + tt + k);
                            });
}

// Uses one condition for the opening balance and for all period columns, unlike the national rule,
// where they differ by year and column.
std::optional<regras::Regra> MontaAnexoRgf2::regraSp(int codigo, const ContasDaLinha& contas) const
{
    const ContasRgf2& doAno = contasRgf2(contexto().ano);
    QVector<regras::Condicao> w{regras::entidadeDoLancamentoExiste(), razaoRgf::contas(contas.inclui, contas.exclui)};
    if (contas.semEncerramento)
        w << razaoRgf::semEventos({QStringLiteral("34")});
    // Holds for SP in every year, also in 2019, when the national rule leaves those units in.
    w << razaoRgf::semPrevidencia();
    const regras::Condicao linha = regras::Condicao::e(w);
    std::optional<regras::Condicao> ant = linha;
    if (doAno.depositosSemAbertura && codigo == 29)
        ant.reset();
    const bool devedor = codigo == 7 || codigo == 8 || codigo == 27;
    return razaoRgf::saldos(
        regras::Origem::LancamentoRazao, devedor ? razaoRgf::Saldo::Devedor : razaoRgf::Saldo::Credor, ant,
        BuscaRcl::mesesDosPeriodos(m_contexto.quadrimestre, m_contexto.semestral), [&linha](int) { return linha; });
}

// --- account filters of the items ---------------------------------------------------------------

QStringList MontaAnexoRgf2::getStnCodigo(int ano)
{
    // The list of codes is the same for all years; what changes by year is the accounts behind a
    // code.
    Q_UNUSED(ano);
    QStringList codigos;
    // Padded to four digits, so 7 becomes "0007". The range also takes in numbers without
    // accounts, such as 1, 3 and 4, which are sum lines; getStnFiltro gives an empty filter for
    // them.
    for (int i = 1; i <= 22; ++i)
        codigos << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    // 23 is left out, as the processed commitments have accounts of their own and no item. 25 is
    // listed but has no accounts, so its filter is empty.
    codigos << QStringLiteral("0024") << QStringLiteral("0025") << QStringLiteral("0120") << QStringLiteral("0121")
            << QStringLiteral("0125") << QStringLiteral("0170") << QStringLiteral("0180");
    return codigos;
}

BoundSql MontaAnexoRgf2::getStnFiltro(int ano, const QString& codigo)
{
    // Only the codes of the list: "0002" is item 2, a text such as "2x" is no item at all.
    const std::optional<ContasDoItem> item = contasRgf2(ano).itens->valor(codigo.toInt());
    // Both tests are needed. "2" converts to item 2 but is not in the list, where it is written
    // "0002"; "0001" is in the list but has no item. Text that is not a number converts to 0,
    // which is no key of the table.
    if (!item || !getStnCodigo(ano).contains(codigo))
        return {};
    // The chart's account tested as the rules test the ledger's, each prefix bound.
    BoundSql filtro;
    // The condition is the one the rules use, so the chart and the ledger agree on an item's
    // accounts. The column asked for is ignored, since a condition on accounts reads a single
    // column, here the chart's BALCO. The values are added to filtro while the text is written,
    // which keeps them in step with its placeholders.
    filtro.sql = razaoRgf::contas(lista(item->inclui), lista(item->exclui))
                     .sql([](regras::Coluna) { return QStringLiteral("BALCO"); }, filtro.values);
    return filtro;
}

// Collects the faults of the tables built from others and of the base account tables, under the
// name of the table they were found in. A table added for a new year must be listed here too, or a
// change that names a missing line would go unreported.
QStringList MontaAnexoRgf2::problemasDasEdicoes()
{
    QStringList p;
    const ProblemasDasTabelas de(p);
    de("kPadroesSp2019", kPadroesSp2019.problemas());
    de("kPadroesSp2020", kPadroesSp2020.problemas());
    de("kPadroesSp2021", kPadroesSp2021.problemas());
    de("kPadroesSp2022", kPadroesSp2022.problemas());
    de("kItens", kItens.problemas());
    de("kItens2022", kItens2022.problemas());
    de("kProprias2019", kProprias2019.problemas());
    de("kProprias2020", kProprias2020.problemas());
    de("kProprias2021", kProprias2021.problemas());
    de("kProprias2022", kProprias2022.problemas());
    de("kDividaRgf2De2022", kDividaRgf2De2022.problemas());
    de("kLimitesNacionaisRgf2", kLimitesNacionaisRgf2.problemas());
    de("kLimitesNacionaisRgf2De2020", kLimitesNacionaisRgf2De2020.problemas());
    de("kOutrosValoresRgf2De2022", kOutrosValoresRgf2De2022.problemas());
    de("kLinhasSpRgf2De2022", kLinhasSpRgf2De2022.problemas());
    return p;
}
