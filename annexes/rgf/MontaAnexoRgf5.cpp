/*
 * Builds RGF annex 5: its lines, its sum lists and the queries that give a line's cash, unpaid
 * commitments and other obligations by source of funds. The year, the layout and the kind of
 * entity select a PlanoRgf5, which bundles the functions giving lines and sums with the table of
 * sources per line; linhas and somas delegate to it. consultaDaLinha is where a query starts. It
 * goes through regraDoTipo for plans with national source codes, and through regraEstadual, which
 * reads the sources related in the context, for the state plan. Without a plan the results are
 * empty.
 */
#include "annexes/rgf/MontaAnexoRgf5.h"

#include <QStringList>

#include <optional>

namespace {

const QString kRestos = QStringLiteral("RESTOS");
const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

// The annex has one section, so tipoRelatorio is fixed, and its outline has two levels, so the
// third stays 0.
LinhaAnexo linha(int codigo, int n1, int n2, const QString& filtro, const QString& tipo, const QString& descricao)
{
    LinhaAnexo l;
    l.niveis = {n1, n2, 0};
    l.codigo = codigo;
    l.descricao = descricao;
    l.filtro = filtro;
    l.tipoRelatorio = kRestos;
    l.tipoImpressao = tipo;
    return l;
}

const QString kTotalNaoVinculados = QStringLiteral("TOTAL DOS RECURSOS NÃO VINCULADOS - Contrato de Rateio (I)");
const QString kOrdinarios = QStringLiteral("   Recursos Ordinários");
const QString kOutrosNaoVinculados = QStringLiteral("   Outros Recursos não Vinculados");
const QString kTotalVinculados = QStringLiteral("TOTAL DOS RECURSOS VINCULADOS (II)");
// The general and the chamber's catalogue share this total; the consortium has one more block and
// writes its own with the numeral IV.
const QString kTotalGeral = QStringLiteral("TOTAL (III) = (I + II)");

// The general catalogue's descriptions of lines 5 to 15.
const QStringList kVinculadas = {
    QStringLiteral("   Receitas de Impostos e de Transferência de Impostos - Educação"),
    QStringLiteral("   Transferências do FUNDEB"),
    QStringLiteral("   Outros Recursos Vinculados à Educação"),
    QStringLiteral("   Receitas de Impostos e de Transferência de Impostos - Saúde"),
    QStringLiteral("   Outros Recursos Vinculados à Saúde"),
    QStringLiteral("   Recursos Vinculados à Assistência Social"),
    QStringLiteral("   Recursos Vinculados ao RPPS - Plano Previdenciário"),
    QStringLiteral("   Recursos Vinculados  ao RPPS - Plano Financeiro"),
    QStringLiteral("   Recursos de Operações de Crédito (exceto vinculados à Educação e à Saúde)"),
    QStringLiteral("   Recursos de Alienação de Bens/Ativos"),
    QStringLiteral("   Outros Recursos Vinculados"),
};

QVector<LinhaAnexo> naoVinculados()
{
    return {linha(1, 1, 0, kSoma, "1", kTotalNaoVinculados), linha(2, 1, 1, kSql, "2", kOrdinarios),
            linha(3, 1, 2, kSql, "2", kOutrosNaoVinculados)};
}

using Codigos = QVector<int>;
using MudancaFontes = Mudanca<Codigos>;

// The national codes of each line, per variant and year.
const Codigos k2019Linha15 = {510, 520, 530, 540, 550, 560, 610, 620, 630, 910, 940, 950, 971, 979, 980, 990};
const Codigos k2022Linha7 = {550, 551, 552, 553, 569, 570, 571, 572, 573, 574, 575, 576, 599};
const Codigos k2022Linha9 = {600, 601, 602, 603, 621, 622, 631, 632, 633, 634, 635, 636, 659};
// 757 has to stay last: the consortium's table of 2022 leaves it out by position, by dropping the
// final element.
const Codigos k2022Linha15 = {700, 701, 702, 703, 704, 705, 706, 707, 710, 750, 751, 752,
                              880, 749, 799, 860, 862, 869, 898, 899, 803, 706, 707, 757};
const Codigos k2019Linha6 = {112, 113, 114, 115, 151, 152, 116, 117};
const Codigos k2019Linha7 = {120, 121, 122, 123, 124, 125, 130, 140, 190};
const Codigos k2019Linha9 = {212, 213, 214, 215, 220, 230, 240, 290};

// Takes a by value, so the shared constant is not changed. The codes of b are appended as they
// are, without looking for repeats.
Codigos mais(Codigos a, const Codigos& b)
{
    a += b;
    return a;
}

// The codes of `a` that `b` does not list.
Codigos menos(const Codigos& a, const Codigos& b)
{
    // The order of a is kept, and a code listed in b is dropped wherever it occurs in a.
    Codigos r;
    for (const int c : a)
        if (!b.contains(c))
            r << c;
    return r;
}

// The general catalogue's sources, by line.
const FontesDasLinhas kFontesGeralDe2019{
    {2, {1}},        {3, {90}},        {5, {111, 150}},       {6, k2019Linha6}, {7, k2019Linha7},
    {8, {211, 250}}, {9, k2019Linha9}, {10, {311, 312, 390}}, {11, {410, 430}}, {12, {420}},
    {13, {920}},     {14, {930}},      {15, k2019Linha15},
};

// 2021: more sources of other education resources and of other linked resources.
const FontesDasLinhas kFontesGeralDe2021{kFontesGeralDe2019,
                                         {
                                             MudancaFontes::troca(6, mais(k2019Linha6, {118, 119, 129})),
                                             MudancaFontes::troca(15, mais(k2019Linha15, {460, 550, 560, 961})),
                                         }};

// 2022's chart of sources; the source 500, which the lines of ordinary resources and of the education
// and health taxes split by its complement, is written apart (fontes500).
const FontesDasLinhas kFontesGeralDe2022{
    {3, {501}},       {6, {540, 541, 542}}, {7, k2022Linha7}, {9, k2022Linha9}, {10, {660, 661, 665, 669}},
    {11, {800, 802}}, {12, {801}},          {13, {754}},      {14, {755, 756}}, {15, k2022Linha15},
};

// The consortium's own resources (line 5, 910 and then 880) stay out of its other linked resources
// (line 15).
const FontesDasLinhas kFontesConsorcioDe2021{
    {2, {1}},         {3, {90}},         {5, {910}},
    {7, {111, 150}},  {8, k2019Linha6},  {9, k2019Linha7},
    {10, {211, 250}}, {11, k2019Linha9}, {12, {311, 312, 390}},
    {13, {920}},      {14, {930}},       {15, menos(mais(k2019Linha15, {460, 550, 560}), {910})},
};

const FontesDasLinhas kFontesConsorcioDe2022{
    {3, {501}},       {5, {880}},        {8, {540, 541, 542}},
    {9, k2022Linha7}, {11, k2022Linha9}, {12, {660, 661, 665, 669}},
    {13, {754}},      {14, {755, 756}},  {15, menos(k2022Linha15.mid(0, k2022Linha15.size() - 1), {880})},
};

// The chamber numbers its linked resources on its own, 5 to 10, so a code here does not mean what
// it means in the general tables: 5 is the pension scheme, not education.
const FontesDasLinhas kFontesCamaraDe2019{
    {2, {1}}, {3, {90}}, {5, {410, 420}}, {6, {920}}, {7, {930}}, {8, {971}}, {9, {972}}, {10, {979, 980, 990}},
};

const FontesDasLinhas kFontesCamaraDe2022{
    {2, {500}},      {3, {501}}, {5, {800, 801}}, {6, {754}},
    {7, {755, 756}}, {8, {860}}, {9, {861}},      {10, {862, 869, 898, 899}},
};

// The prefix "_.ccc" of a three-digit source code.
QString prefixoFonte(int codigo)
{
    // The padding to three digits matters because the result is used as a prefix: 1 gives "_.001",
    // whereas "_.1" would also be the beginning of "_.111".
    return QStringLiteral("_.%1").arg(codigo, 3, 10, QLatin1Char('0'));
}

} // namespace

// The plan is chosen once, here, and stays fixed for the object's life. It may be null, for a year
// or layout without an edition, so the methods test it before use.
MontaAnexoRgf5::MontaAnexoRgf5(const ContextoRgf5& contexto)
    : CatalogoAnexo(contexto.catalogo), m_contexto(contexto),
      m_plano(plano(VarianteAnexo::de(contexto.catalogo), contexto.tipoEntidade))
{
}

// Takes the plan as given, bypassing the choice by year and entity. Just the pointer is kept, so
// the plan must outlive this object; null is accepted and gives empty results.
MontaAnexoRgf5::MontaAnexoRgf5(const ContextoRgf5& contexto, const PlanoRgf5* plano)
    : CatalogoAnexo(contexto.catalogo), m_contexto(contexto), m_plano(plano)
{
}

namespace {

constexpr PlanoRgf5 kRgf5Geral2019{"geral", &MontaAnexoRgf5::linhasGeral, &MontaAnexoRgf5::somasGeral,
                                   &kFontesGeralDe2019};
constexpr PlanoRgf5 kRgf5Geral2021{"geral", &MontaAnexoRgf5::linhasGeral, &MontaAnexoRgf5::somasGeral,
                                   &kFontesGeralDe2021};
// 2, 5 and 8 are the lines of ordinary resources, education taxes and health taxes, which share
// source 500. They must match the codes given by linhasGeral.
constexpr PlanoRgf5 kRgf5Geral2022{
    "geral", &MontaAnexoRgf5::linhasGeral, &MontaAnexoRgf5::somasGeral, &kFontesGeralDe2022, 2, 5, 8};
// The zeros leave the chamber out of the split of source 500, and the final true leaves
// RESTOS_INSU without terms in regraDoTipo.
constexpr PlanoRgf5 kRgf5Camara2019{
    "camara", &MontaAnexoRgf5::linhasCamara, &MontaAnexoRgf5::somasCamara, &kFontesCamaraDe2019, 0, 0, 0, true};
constexpr PlanoRgf5 kRgf5Camara2022{
    "camara", &MontaAnexoRgf5::linhasCamara, &MontaAnexoRgf5::somasCamara, &kFontesCamaraDe2022, 0, 0, 0, true};
constexpr PlanoRgf5 kRgf5Consorcio2021{"consorcio", &MontaAnexoRgf5::linhasConsorcio, &MontaAnexoRgf5::somasConsorcio,
                                       &kFontesConsorcioDe2021};
constexpr PlanoRgf5 kRgf5Consorcio2022{
    "consorcio", &MontaAnexoRgf5::linhasConsorcio, &MontaAnexoRgf5::somasConsorcio, &kFontesConsorcioDe2022, 2, 7, 10};
// Has neither sums nor a table of sources: somas returns nothing, and the sources come from the
// relation in the context. condicaoFontes reads the table without a null test, so this plan must
// not reach it; regraDoTipo turns back before that.
constexpr PlanoRgf5 kRgf5Estadual{"estadual", &MontaAnexoRgf5::linhasEstadual};

// The plan of each kind of entity: the executive and the consolidated ("E", "C"), the chamber ("L")
// and the consortium ("O").
struct PlanosRgf5
{
    const PlanoRgf5* geral = nullptr;
    const PlanoRgf5* camara = nullptr;
    const PlanoRgf5* consorcio = nullptr;
};

// Each row must fill all three pointers, since problemasDasEdicoes reads them without a null test.
// The consortium has its own plan from 2021 and takes the general one before that, and the
// chamber's plan of 2019 serves until 2021. Under the state layouts the kind of entity makes no
// difference to the plan.
const Edicao<PlanosRgf5> kEdicoesRgf5[] = {
    {2019, 2020, layouts::kNacional, {&kRgf5Geral2019, &kRgf5Camara2019, &kRgf5Geral2019}},
    {2021, 2021, layouts::kNacional, {&kRgf5Geral2021, &kRgf5Camara2019, &kRgf5Consorcio2021}},
    {2022, 2022, layouts::kNacional, {&kRgf5Geral2022, &kRgf5Camara2022, &kRgf5Consorcio2022}},
    {2019, 2021, layouts::kEstaduais, {&kRgf5Estadual, &kRgf5Estadual, &kRgf5Estadual}},
    {2022, 2022, layouts::kEstaduais, {&kRgf5Geral2022, &kRgf5Geral2022, &kRgf5Geral2022}},
};

} // namespace

const PlanoRgf5* MontaAnexoRgf5::plano(const VarianteAnexo& variante, const QString& tipoEntidade)
{
    const PlanosRgf5* planos = edicaoDe(variante, kEdicoesRgf5);
    if (!planos)
        return nullptr;
    if (tipoEntidade == QLatin1String("L"))
        return planos->camara;
    if (tipoEntidade == QLatin1String("O"))
        return planos->consorcio;
    // "E", "C" and any other value take the general plan.
    return planos->geral;
}

QStringList MontaAnexoRgf5::problemasDasEdicoes()
{
    QStringList p;
    // A plan used in several rows is checked once for each, and the message starts with the row's
    // first year and the plan's name, as in "2021 consorcio: ...". The last two texts go in
    // through one arg call, so a percent sign inside a problem is not taken for a placeholder.
    for (const Edicao<PlanosRgf5>& e : kEdicoesRgf5)
        for (const PlanoRgf5* plano : {e.valor.geral, e.valor.camara, e.valor.consorcio})
            if (plano->fontes)
                for (const QString& problema : plano->fontes->problemas())
                    p << QStringLiteral("%1 %2: %3").arg(e.de).arg(QLatin1String(plano->nome), problema);
    return p;
}

// Refers to a constant that lives as long as the program, so its address can be given to the
// constructor that takes a plan.
const PlanoRgf5& MontaAnexoRgf5::planoEstadual()
{
    return kRgf5Estadual;
}

QVector<LinhaAnexo> MontaAnexoRgf5::linhasGeral()
{
    QVector<LinhaAnexo> l = naoVinculados();
    l << linha(4, 2, 0, kSoma, "5", kTotalVinculados);
    for (int i = 0; i < kVinculadas.size(); ++i)
        l << linha(5 + i, 2, 1 + i, kSql, "6", kVinculadas.at(i));
    l << linha(16, 3, 0, kSoma, "7", kTotalGeral);
    return l;
}

QVector<LinhaAnexo> MontaAnexoRgf5::linhasCamara()
{
    QVector<LinhaAnexo> l = naoVinculados();
    l << linha(4, 2, 0, kSoma, "5", kTotalVinculados);
    const QStringList vinculadas = {QStringLiteral("   Recursos Vinculados ao RPPS"),
                                    QStringLiteral("   Recursos de Operações de Crédito"),
                                    QStringLiteral("   Recursos de Alienação de Bens/Ativos"),
                                    QStringLiteral("   Recursos Vinculados a Precatórios"),
                                    QStringLiteral("   Recursos Vinculados a Depósitos Judiciais"),
                                    QStringLiteral("   Outros Recursos Vinculados")};
    for (int i = 0; i < vinculadas.size(); ++i)
        l << linha(5 + i, 2, 1 + i, kSql, "6", vinculadas.at(i));
    l << linha(11, 3, 0, kSoma, "7", kTotalGeral);
    return l;
}

// The entity's own resources form a block of their own at level 2, which moves the linked
// resources to level 3 and the grand total to level 4.
QVector<LinhaAnexo> MontaAnexoRgf5::linhasConsorcio()
{
    QVector<LinhaAnexo> l = naoVinculados();
    l << linha(4, 2, 0, kSoma, "3", QStringLiteral("TOTAL DOS RECURSOS PRÓPRIOS (II)"))
      << linha(5, 2, 1, kSql, "2", QStringLiteral("   Recursos Póprios dos Consórcios Públicos"))
      << linha(6, 3, 0, kSoma, "5", QStringLiteral("TOTAL DOS RECURSOS VINCULADOS - Contrato de Rateio (III)"));
    // The general lines 5 to 10 and 13 to 15: the consortium has no pension scheme.
    const QVector<int> gerais = {0, 1, 2, 3, 4, 5, 8, 9, 10};
    for (int i = 0; i < gerais.size(); ++i)
        l << linha(7 + i, 3, 1 + i, kSql, "6", kVinculadas.at(gerais.at(i)));
    l << linha(16, 4, 0, kSoma, "7", QStringLiteral("TOTAL (IV) = (I + II + III)"));
    return l;
}

// Reuses the texts and levels of the general lines but changes how they are filled: details become
// SOMA, the two subtotals SOMA2 and the grand total SOMA3.
QVector<LinhaAnexo> MontaAnexoRgf5::linhasEstadual()
{
    QVector<LinhaAnexo> l = linhasGeral();
    for (LinhaAnexo& x : l) {
        // With the codes cleared, a state line can no longer be found by code; gruposEstaduais
        // keeps the link between the general codes and the groups.
        x.codigo = 0;
        // The grand total has second level 0 as well, so this test must come before the one for
        // subtotals.
        if (x.niveis.at(0) == 3)
            x.filtro = QStringLiteral("SOMA3");
        else if (x.niveis.at(1) == 0)
            x.filtro = QStringLiteral("SOMA2");
        else
            x.filtro = kSoma;
    }
    return l;
}

namespace {

SomaAnexo soma(int alvo, const QString& lista)
{
    SomaAnexo s;
    s.alvo = alvo;
    s.lista = lista;
    return s;
}

} // namespace

// The subtotals 1 and 4 come before 16, which adds them.
QVector<SomaAnexo> MontaAnexoRgf5::somasGeral()
{
    return {soma(1, QStringLiteral("2+3+")), soma(4, QStringLiteral("5+6+7+8+9+10+11+12+13+14+15+")),
            soma(16, QStringLiteral("1+4+"))};
}

QVector<SomaAnexo> MontaAnexoRgf5::somasCamara()
{
    return {soma(1, QStringLiteral("2+3+")), soma(4, QStringLiteral("5+6+7+8+9+10+")),
            soma(11, QStringLiteral("1+4+"))};
}

QVector<SomaAnexo> MontaAnexoRgf5::somasConsorcio()
{
    return {soma(1, QStringLiteral("2+3+")), soma(4, QStringLiteral("5+")),
            soma(6, QStringLiteral("7+8+9+10+11+12+13+14+15+")), soma(16, QStringLiteral("1+4+6+"))};
}

// Numbers the 13 detail lines of the general catalogue from 1 and gives their two levels, leaving
// out the totals 1, 4 and 16. The list is built on first use and kept, so the reference stays
// valid.
const QVector<MontaAnexoRgf5::GrupoEstadual>& MontaAnexoRgf5::gruposEstaduais()
{
    static const QVector<GrupoEstadual> g = [] {
        QVector<GrupoEstadual> r;
        const QVector<int> codigos = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        for (int i = 0; i < codigos.size(); ++i)
            r << GrupoEstadual{codigos.at(i), i + 1, i < 2 ? 1 : 2, i < 2 ? i + 1 : i - 1};
        return r;
    }();
    return g;
}

// An empty section or RESTOS gives all the lines; any other name gives none.
QVector<LinhaAnexo> MontaAnexoRgf5::linhas(const QString& secao) const
{
    if (!m_plano || (!secao.isEmpty() && secao != kRestos))
        return {};
    return m_plano->linhas();
}

// The test of the function pointer is needed for the state plan, which has no sums.
QVector<SomaAnexo> MontaAnexoRgf5::somas(const QString& secao) const
{
    if (!m_plano || !m_plano->somas || (!secao.isEmpty() && secao != kRestos))
        return {};
    return m_plano->somas();
}

// The caller passes the source and complement columns of the table being read, so one line's
// selection can be applied alike to sheets, commitments, cash accounts and the ledger.
regras::Condicao MontaAnexoRgf5::condicaoFontes(const PlanoRgf5& plano, int codigo, regras::Coluna fonte,
                                                regras::Coluna complemento)
{
    using regras::Condicao;
    if (plano.linha500Ordinarios != 0 &&
        (codigo == plano.linha500Ordinarios || codigo == plano.linha500Educacao || codigo == plano.linha500Saude)) {
        const Condicao fonte500 = Condicao::prefixos(fonte, {QStringLiteral("_.500")});
        const QString educacao = QStringLiteral("1001");
        const QString saude = QStringLiteral("1002");
        if (codigo == plano.linha500Ordinarios)
            return Condicao::e({fonte500, Condicao::nao(Condicao::em(complemento, {educacao, saude}))});
        return Condicao::e(
            {fonte500, Condicao::em(complemento, {codigo == plano.linha500Educacao ? educacao : saude})});
    }
    QStringList prefixos;
    if (const std::optional<Codigos> lista = plano.fontes->valor(codigo))
        for (const int c : *lista)
            prefixos << prefixoFonte(c);
    // A line no list names matches nothing.
    if (prefixos.isEmpty())
        prefixos << QStringLiteral("-1");
    return Condicao::prefixos(fonte, prefixos);
}

// Restricts the rows by the nature of their entity. "C" is consolidated and gets an empty
// condition, which restricts nothing; "E" also takes in the consortium entities; any type not
// named here, "L" among them, reads the chamber.
regras::Condicao MontaAnexoRgf5::condicaoEntidade(const QString& tipoEntidade, regras::Coluna natureza)
{
    using regras::Condicao;
    if (tipoEntidade == QLatin1String("C"))
        return Condicao();
    if (tipoEntidade == QLatin1String("E"))
        return Condicao::em(natureza, {QStringLiteral("CONSORCIO"), QStringLiteral("OUTRA")});
    if (tipoEntidade == QLatin1String("O"))
        return Condicao::em(natureza, {QStringLiteral("CONSORCIO")});
    return Condicao::em(natureza, {QStringLiteral("CAMARA")});
}

std::optional<regras::Regra> MontaAnexoRgf5::regraDoTipo(int codigo, int tipo) const
{
    using namespace regras;
    // The state plan is turned away here because its sources are selected by group, in
    // regraEstadual.
    if (tipo != Restos || !m_plano || m_plano->estadual())
        return std::nullopt;
    // The code must belong to a kSql line of the plan in use. A total or an unknown code thus
    // gives no rule, instead of one that matches nothing.
    bool temLinha = false;
    for (const LinhaAnexo& l : m_plano->linhas())
        temLinha = temLinha || (l.codigo == codigo && l.filtro == kSql);
    if (!temLinha)
        return std::nullopt;

    const PlanoRgf5& p = *m_plano;
    const QString& tipoEntidade = m_contexto.tipoEntidade;
    // The sheets of the commitments carried from earlier exercises and of the exercise's own.
    const Condicao entidadeDaFicha = condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeDespesa);
    // Carried-over commitments are selected by the source recorded on the commitment, while those
    // of the exercise, below, use the source of the expense sheet.
    const Condicao restos = Condicao::e({Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")}),
                                         Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("S")}), entidadeDaFicha,
                                         condicaoFontes(p, codigo, Coluna::FonteEmpenho, Coluna::ComplementoEmpenho)});
    const Condicao exercicio =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), entidadeDaFicha,
                     condicaoFontes(p, codigo, Coluna::FonteDespesa, Coluna::ComplementoDespesa)});
    // Cash is limited to bank and cash accounts whose ledger account begins with 111, with the
    // source taken from the account itself.
    const Condicao caixa = Condicao::e({condicaoFontes(p, codigo, Coluna::FonteConta, Coluna::ComplementoConta),
                                        Condicao::prefixos(Coluna::ContaContabilConta, {QStringLiteral("111")}),
                                        condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeConta)});
    // Builds the ledger condition for one account prefix; the line's sources and the entity are
    // the same for each prefix.
    const auto razao = [&](const char* conta) {
        return Condicao::e({Condicao::prefixos(Coluna::ContaRazao, {QString::fromLatin1(conta)}),
                            condicaoFontes(p, codigo, Coluna::FonteRazao, Coluna::ComplementoRazao),
                            condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeRazao)});
    };

    Regra r;
    // The cut-off is the last day of the exercise, with no regard to a shorter period.
    r.ate = QDate(m_contexto.catalogo.ano, 12, 31);
    // Terms with -1 are subtracted: 150 committed, 100 liquidated and 60 paid leave 50 not
    // liquidated and 40 liquidated but unpaid. The order is binding, because RESTOS_INSU is filled
    // afterwards by its index, 6; a value inserted before it would shift that index. The values
    // without terms stay in the list, so the rule has the same names for each entity.
    r.valores = {
        {QStringLiteral("DISP_CAIXA"), {{Origem::MovimentoCaixa, caixa}}},
        // Liquidated and not paid: of the commitments of earlier exercises whatever the date, of the
        // exercise's those dated in it.
        {QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
         {{Origem::LiquidacaoRestos, restos}, {Origem::PagamentoRestos, restos, -1}}},
        {QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
         {{Origem::LiquidacaoNoAno, exercicio}, {Origem::PagamentoNoAno, exercicio, -1}}},
        // Committed and not liquidated by the end of the exercise.
        {QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), {{Origem::Empenho, restos}, {Origem::Liquidacao, restos, -1}}},
        {QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
         {{Origem::Empenho, exercicio}, {Origem::Liquidacao, exercicio, -1}}},
        {QStringLiteral("RESTOS_DEMAIS_OBRIG"), {{Origem::Razao, razao("2188")}}},
        {QStringLiteral("RESTOS_INSU"), {}},
        {QStringLiteral("RESTOS_CANCELADOS"), {}},
    };
    // The chamber reads no insufficiency of resources.
    if (!p.semInsuficiencia)
        r.valores[6].parcelas = {{Origem::Razao, razao("8535")}};
    return r;
}

// The counterpart of regraDoTipo for the state plan: the same values and signs, but with sources
// matched by the masks related to the group and with the terms keyed by source.
std::optional<regras::Regra> MontaAnexoRgf5::regraEstadual(int grupo) const
{
    using namespace regras;
    QStringList relacionadas;
    for (const FonteRelacionada& f : m_contexto.relacao)
        if (f.grupo == grupo)
            relacionadas << f.fonte;
    // A group without related sources gives no rule, so an empty list of masks does not reach the
    // conditions below.
    if (relacionadas.isEmpty())
        return std::nullopt;
    const QString& tipoEntidade = m_contexto.tipoEntidade;
    const Condicao entidadeDaFicha = condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeDespesa);
    // The same split as in regraDoTipo: carried-over commitments by the source on the commitment,
    // the exercise's own by the source on the sheet.
    const Condicao restos = Condicao::e({Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")}),
                                         Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("S")}), entidadeDaFicha,
                                         Condicao::mascaras(Coluna::FonteTribunalEmpenho, relacionadas)});
    const Condicao exercicio = Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), entidadeDaFicha,
                                            Condicao::mascaras(Coluna::FonteTribunalDespesa, relacionadas)});
    const Condicao caixa = Condicao::e({Condicao::mascaras(Coluna::FonteTribunalConta, relacionadas),
                                        Condicao::prefixos(Coluna::ContaContabilConta, {QStringLiteral("111")}),
                                        condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeConta)});
    const auto razao = [&](const char* conta) {
        return Condicao::e({Condicao::prefixos(Coluna::ContaRazao, {QString::fromLatin1(conta)}),
                            Condicao::mascaras(Coluna::FonteTribunalRazao, relacionadas),
                            condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeRazao)});
    };
    // Each term by the source of its rows.
    const QVector<Coluna> daFicha{Coluna::GrupoFonteDespesa, Coluna::FonteCodigoDespesa, Coluna::FonteRoDespesa};
    // The key columns come in one order in all four lists, group, code and then RO, so that rows
    // read from different tables can meet under the same source.
    const QVector<Coluna> doEmpenho{Coluna::GrupoFonteEmpenho, Coluna::CodigoFonteEmpenho, Coluna::RoFonteEmpenho};
    const QVector<Coluna> daConta{Coluna::GrupoFonteConta, Coluna::CodigoFonteConta, Coluna::RoFonteConta};
    const QVector<Coluna> doRazao{Coluna::GrupoFonteRazao, Coluna::CodigoFonteRazao, Coluna::RoFonteRazao};
    // Sets the key after the origin, condition and sign. Terms that are subtracted from each other
    // must have the same key, or the payment of a source would not meet its liquidation.
    const auto parcela = [](Origem origem, const Condicao& condicao, int sinal, const QVector<Coluna>& chave) {
        Parcela p{origem, condicao, sinal};
        p.chave = chave;
        return p;
    };

    Regra r;
    r.ate = QDate(m_contexto.catalogo.ano, 12, 31);
    // RESTOS_INSU is filled directly here for any kind of entity; the chamber's exception belongs
    // to the national plans.
    r.valores = {
        {QStringLiteral("DISP_CAIXA"), {parcela(Origem::MovimentoCaixa, caixa, 1, daConta)}},
        {QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
         {parcela(Origem::LiquidacaoRestos, restos, 1, doEmpenho),
          parcela(Origem::PagamentoRestos, restos, -1, doEmpenho)}},
        {QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
         {parcela(Origem::LiquidacaoNoAno, exercicio, 1, daFicha),
          parcela(Origem::PagamentoNoAno, exercicio, -1, daFicha)}},
        {QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
         {parcela(Origem::Empenho, restos, 1, doEmpenho), parcela(Origem::Liquidacao, restos, -1, doEmpenho)}},
        {QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
         {parcela(Origem::Empenho, exercicio, 1, daFicha), parcela(Origem::Liquidacao, exercicio, -1, daFicha)}},
        {QStringLiteral("RESTOS_DEMAIS_OBRIG"), {parcela(Origem::Razao, razao("2188"), 1, doRazao)}},
        {QStringLiteral("RESTOS_INSU"), {parcela(Origem::Razao, razao("8535"), 1, doRazao)}},
        {QStringLiteral("RESTOS_CANCELADOS"), {}},
    };
    return r;
}

// Takes a line code and gives the query for its amounts, or an empty BoundSql when there is no
// plan, line or rule.
BoundSql MontaAnexoRgf5::consultaDaLinha(int codigoLinha) const
{
    if (!m_plano)
        return {};
    if (m_plano->estadual()) {
        // The code expected here is the general catalogue's, not the 0 that linhasEstadual puts in
        // its lines: 11 leads to group 9. The totals 1, 4 and 16 have no group and give an empty
        // query.
        for (const GrupoEstadual& g : gruposEstaduais())
            if (g.codigo == codigoLinha) {
                const std::optional<regras::Regra> regra = regraEstadual(g.grupo);
                // The state rule is read by key, giving amounts per source within the group,
                // whereas the national plans below use the plain query.
                return regra ? regra->consultaPorChave() : BoundSql{};
            }
        return {};
    }
    const std::optional<regras::Regra> regra = regraDoTipo(codigoLinha, Restos);
    return regra ? regra->consulta() : BoundSql{};
}
