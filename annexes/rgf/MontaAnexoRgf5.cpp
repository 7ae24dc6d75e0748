#include "annexes/rgf/MontaAnexoRgf5.h"

#include <QStringList>

#include <optional>

namespace {

const QString kRestos = QStringLiteral("RESTOS");
const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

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
const Codigos k2022Linha15 = {700, 701, 702, 703, 704, 705, 706, 707, 710, 750, 751, 752,
                              880, 749, 799, 860, 862, 869, 898, 899, 803, 706, 707, 757};
const Codigos k2019Linha6 = {112, 113, 114, 115, 151, 152, 116, 117};
const Codigos k2019Linha7 = {120, 121, 122, 123, 124, 125, 130, 140, 190};
const Codigos k2019Linha9 = {212, 213, 214, 215, 220, 230, 240, 290};

Codigos mais(Codigos a, const Codigos& b)
{
    a += b;
    return a;
}

// The codes of `a` that `b` does not list.
Codigos menos(const Codigos& a, const Codigos& b)
{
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
    return QStringLiteral("_.%1").arg(codigo, 3, 10, QLatin1Char('0'));
}

// S written on another alias: every "Y." of the condition becomes "<alias>.".
QString naAlias(const QString& condicao, const QString& alias)
{
    QString c = condicao;
    return c.replace(QStringLiteral("Y."), alias + QLatin1Char('.'));
}

// A source written as "(gg.cc.rr) " and the name of its sub-code, else of its code.
QString descricaoFonte(const QString& grupo, const QString& codigo, const QString& subcodigo)
{
    const auto dois = [](const QString& coluna) {
        return QStringLiteral("right('00' || coalesce(CAST(%1 AS VARCHAR(10)), '00'), 2)").arg(coluna);
    };
    return QStringLiteral("'(' || %1 || '.' || %2 || '.' || %3 || ') ' || "
                          "coalesce(FONRO.DESCRICAO, FONCODIGO.FONCODIGODESC) AS DESCRICAO ")
        .arg(dois(grupo), dois(codigo), dois(subcodigo));
}

// Builds a statement left to right, so the bound values follow the order of their markers.
struct Montagem
{
    BoundSql c;
    Montagem& operator<<(const QString& texto)
    {
        c.sql += texto;
        return *this;
    }
    Montagem& operator<<(const BoundSql& parte)
    {
        c.sql += parte.sql;
        c.values += parte.values;
        return *this;
    }
};

const QStringList kColunasEstaduais = {QStringLiteral("DISP_CAIXA"),
                                       QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
                                       QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
                                       QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
                                       QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
                                       QStringLiteral("RESTOS_DEMAIS_OBRIG"),
                                       QStringLiteral("RESTOS_INSU"),
                                       QStringLiteral("RESTOS_CANCELADOS")};

// The value columns of one SELECT of the state court's union: `valor` under its own column, 0 in
// the others.
BoundSql colunasUniao(const QString& coluna, const BoundSql& valor)
{
    BoundSql c;
    for (int i = 0; i < kColunasEstaduais.size(); ++i) {
        const QString& nome = kColunasEstaduais.at(i);
        if (nome == coluna) {
            c.sql += valor.sql;
            c.values += valor.values;
        } else {
            c.sql += QLatin1Char('0');
        }
        c.sql += QStringLiteral(" AS ") + nome +
                 (i + 1 < kColunasEstaduais.size() ? QStringLiteral(", ") : QStringLiteral(" "));
    }
    return c;
}

BoundSql colunasUniao(const QString& coluna, const QString& valor)
{
    return colunasUniao(coluna, BoundSql{valor, {}});
}

} // namespace

MontaAnexoRgf5::MontaAnexoRgf5(const ContextoRgf5& contexto)
    : CatalogoAnexo(contexto.catalogo), m_contexto(contexto),
      m_plano(plano(VarianteAnexo::de(contexto.catalogo), contexto.tipoEntidade))
{
}

MontaAnexoRgf5::MontaAnexoRgf5(const ContextoRgf5& contexto, const PlanoRgf5* plano)
    : CatalogoAnexo(contexto.catalogo), m_contexto(contexto), m_plano(plano)
{
}

namespace {

constexpr PlanoRgf5 kRgf5Geral2019{"geral", &MontaAnexoRgf5::linhasGeral, &MontaAnexoRgf5::somasGeral,
                                   &kFontesGeralDe2019};
constexpr PlanoRgf5 kRgf5Geral2021{"geral", &MontaAnexoRgf5::linhasGeral, &MontaAnexoRgf5::somasGeral,
                                   &kFontesGeralDe2021};
constexpr PlanoRgf5 kRgf5Geral2022{
    "geral", &MontaAnexoRgf5::linhasGeral, &MontaAnexoRgf5::somasGeral, &kFontesGeralDe2022, 2, 5, 8};
constexpr PlanoRgf5 kRgf5Camara2019{
    "camara", &MontaAnexoRgf5::linhasCamara, &MontaAnexoRgf5::somasCamara, &kFontesCamaraDe2019, 0, 0, 0, true};
constexpr PlanoRgf5 kRgf5Camara2022{
    "camara", &MontaAnexoRgf5::linhasCamara, &MontaAnexoRgf5::somasCamara, &kFontesCamaraDe2022, 0, 0, 0, true};
constexpr PlanoRgf5 kRgf5Consorcio2021{"consorcio", &MontaAnexoRgf5::linhasConsorcio, &MontaAnexoRgf5::somasConsorcio,
                                       &kFontesConsorcioDe2021};
constexpr PlanoRgf5 kRgf5Consorcio2022{
    "consorcio", &MontaAnexoRgf5::linhasConsorcio, &MontaAnexoRgf5::somasConsorcio, &kFontesConsorcioDe2022, 2, 7, 10};
constexpr PlanoRgf5 kRgf5Estadual{"estadual", &MontaAnexoRgf5::linhasEstadual};

// The plan of each kind of entity: the executive and the consolidated ("E", "C"), the chamber ("L")
// and the consortium ("O").
struct PlanosRgf5
{
    const PlanoRgf5* geral = nullptr;
    const PlanoRgf5* camara = nullptr;
    const PlanoRgf5* consorcio = nullptr;
};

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
    return planos->geral;
}

QStringList MontaAnexoRgf5::problemasDasEdicoes()
{
    QStringList p;
    for (const Edicao<PlanosRgf5>& e : kEdicoesRgf5)
        for (const PlanoRgf5* plano : {e.valor.geral, e.valor.camara, e.valor.consorcio})
            if (plano->fontes)
                for (const QString& problema : plano->fontes->problemas())
                    p << QStringLiteral("%1 %2: %3").arg(e.de).arg(QLatin1String(plano->nome), problema);
    return p;
}

const PlanoRgf5& MontaAnexoRgf5::planoEstadual()
{
    return kRgf5Estadual;
}

QString MontaAnexoRgf5::filtroEmpresa(const QString& tipoEntidade)
{
    if (tipoEntidade == QLatin1String("C"))
        return {};
    if (tipoEntidade == QLatin1String("E"))
        return QStringLiteral("AND Y.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    if (tipoEntidade == QLatin1String("O"))
        return QStringLiteral("AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 11) ");
    return QStringLiteral("AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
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

QVector<LinhaAnexo> MontaAnexoRgf5::linhasEstadual()
{
    QVector<LinhaAnexo> l = linhasGeral();
    for (LinhaAnexo& x : l) {
        x.codigo = 0;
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

QVector<LinhaAnexo> MontaAnexoRgf5::linhas(const QString& secao) const
{
    if (!m_plano || (!secao.isEmpty() && secao != kRestos))
        return {};
    return m_plano->linhas();
}

QVector<SomaAnexo> MontaAnexoRgf5::somas(const QString& secao) const
{
    if (!m_plano || !m_plano->somas || (!secao.isEmpty() && secao != kRestos))
        return {};
    return m_plano->somas();
}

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
    if (tipo != Restos || !m_plano || m_plano->estadual())
        return std::nullopt;
    bool temLinha = false;
    for (const LinhaAnexo& l : m_plano->linhas())
        temLinha = temLinha || (l.codigo == codigo && l.filtro == kSql);
    if (!temLinha)
        return std::nullopt;

    const PlanoRgf5& p = *m_plano;
    const QString& tipoEntidade = m_contexto.tipoEntidade;
    // The sheets of the commitments carried from earlier exercises and of the exercise's own.
    const Condicao entidadeDaFicha = condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeDespesa);
    const Condicao restos = Condicao::e({Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")}),
                                         Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("S")}), entidadeDaFicha,
                                         condicaoFontes(p, codigo, Coluna::FonteEmpenho, Coluna::ComplementoEmpenho)});
    const Condicao exercicio =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), entidadeDaFicha,
                     condicaoFontes(p, codigo, Coluna::FonteDespesa, Coluna::ComplementoDespesa)});
    const Condicao caixa = Condicao::e({condicaoFontes(p, codigo, Coluna::FonteConta, Coluna::ComplementoConta),
                                        Condicao::prefixos(Coluna::ContaContabilConta, {QStringLiteral("111")}),
                                        condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeConta)});
    const auto razao = [&](const char* conta) {
        return Condicao::e({Condicao::prefixos(Coluna::ContaRazao, {QString::fromLatin1(conta)}),
                            condicaoFontes(p, codigo, Coluna::FonteRazao, Coluna::ComplementoRazao),
                            condicaoEntidade(tipoEntidade, Coluna::NaturezaEntidadeRazao)});
    };

    Regra r;
    r.ate = QDate(m_contexto.catalogo.ano, 12, 31);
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

BoundSql MontaAnexoRgf5::consultaDaLinha(int codigoLinha) const
{
    if (!m_plano)
        return {};
    if (m_plano->estadual()) {
        for (const GrupoEstadual& g : gruposEstaduais())
            if (g.codigo == codigoLinha)
                return consultaEstadual(g.grupo);
        return {};
    }
    const std::optional<regras::Regra> regra = regraDoTipo(codigoLinha, Restos);
    return regra ? regra->consulta() : BoundSql{};
}

BoundSql MontaAnexoRgf5::filtroRelacao(int grupo, const QString& colunas) const
{
    BoundSql c;
    QStringList termos;
    for (const FonteRelacionada& f : m_contexto.relacao) {
        if (f.grupo != grupo)
            continue;
        termos << QStringLiteral("((%1) LIKE (?))").arg(colunas);
        c.values << f.fonte;
    }
    if (termos.isEmpty())
        c.sql = QStringLiteral("((%1) LIKE (-1)) ").arg(colunas);
    else
        c.sql = QLatin1Char('(') + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    return c;
}

BoundSql MontaAnexoRgf5::consultaEstadual(int grupo) const
{
    // The exercise, the one before it and its last day, bound.
    const int exercicio = m_contexto.catalogo.ano;
    const BoundSql ano{QStringLiteral("?"), {exercicio}};
    const BoundSql anterior{QStringLiteral("?"), {exercicio - 1}};
    const BoundSql fimAno{QStringLiteral("?"), {QDate(exercicio, 12, 31)}};
    const QString& e = m_contexto.filtroEmpresa;
    const QString eM = naAlias(e, QStringLiteral("M"));
    const auto r = [&](const QString& alias) {
        return filtroRelacao(grupo, QStringLiteral("%1.FONGRUPO||%1.FONCODIGO||%1.FONRO").arg(alias));
    };
    // The commitment's own source, for the carried-over commitments.
    const auto rRestos = [&](const QString& alias) {
        return filtroRelacao(grupo, QStringLiteral("%1.FRG||%1.FRC||%1.FONRO").arg(alias));
    };
    const auto fonte = [](const QString& g, const QString& c, const QString& r) {
        return QStringLiteral("SELECT %1 AS FONGRUPO, %2 AS FONCODIGO, %3 AS FONRO, ").arg(g, c, r) +
               descricaoFonte(g, c, r) + QStringLiteral(", ");
    };
    const auto nomes = [](const QString& codigo, const QString& subcodigo) {
        return QStringLiteral("LEFT JOIN FONRO ON (FONRO.FONRO = %1) LEFT JOIN FONCODIGO ON "
                              "(FONCODIGO.FONCODIGO = %2) ")
            .arg(subcodigo, codigo);
    };
    const QString agrupa = QStringLiteral("GROUP BY 1,2,3,4 ");

    Montagem m;
    m << QStringLiteral("WITH RECURSIVE RESTOS_PAGAR  AS (");
    // (a) cash, by the bank account detail's source.
    m << fonte(QStringLiteral("Z.FONGRUPO"), QStringLiteral("Z.FONCODIGO"), QStringLiteral("Z.FONRO"))
      << colunasUniao(QStringLiteral("DISP_CAIXA"), QStringLiteral("COALESCE(SUM(OD.CREDI - OD.DEBIT),0)"))
      << QStringLiteral("FROM ORDCAI OD INNER JOIN DESCON_DETALHE Z ON (Z.CONTA = OD.CONTA AND Z.CONTAD = OD.CONTAD) "
                        "INNER JOIN DESCON Y ON (Y.CONTA = Z.CONTA) ")
      << nomes(QStringLiteral("Z.FONCODIGO"), QStringLiteral("Z.FONRO")) << QStringLiteral("WHERE ") << r("Z")
      << QStringLiteral("AND Z.BALCO_JUV LIKE '111%' ") << e << agrupa << QStringLiteral("UNION ALL ");
    // (b) carried-over commitments liquidated, less their payments, by the commitment's source.
    m << fonte(QStringLiteral("Z.FRG"), QStringLiteral("Z.FRC"), QStringLiteral("Z.FONRO"));
    {
        Montagem v;
        v << QStringLiteral("COALESCE(SUM(V.VADEM),0) - COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P "
                            "INNER JOIN DESPES X ON (X.PKEMP = P.PKEMP) INNER JOIN DESDIS M ON (M.FICHA = X.FICHA) "
                            "WHERE M.BALCO LIKE '3211%' AND M.EXTRA = 'S' AND X.FRG = Z.FRG AND X.FRC = Z.FRC "
                            "AND X.FONRO = Z.FONRO AND EXTRACT (YEAR FROM X.DATAE) <= ")
          << anterior << QStringLiteral(" AND ") << rRestos("X") << eM << QStringLiteral("),0)");
        m << colunasUniao(QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"), v.c);
    }
    m << QStringLiteral("FROM VIEWLIQ V INNER JOIN DESPES Z ON (Z.PKEMP = V.PKEMP) INNER JOIN DESDIS Y ON "
                        "(Y.FICHA = Z.FICHA) ")
      << nomes(QStringLiteral("Z.FRC"), QStringLiteral("Z.FONRO")) << QStringLiteral("WHERE Y.BALCO LIKE '3211%' AND ")
      << rRestos("Z") << e << QStringLiteral("AND   Y.EXTRA = 'S' AND EXTRACT (YEAR FROM Z.DATAE) <= ") << anterior
      << QStringLiteral(" ") << agrupa << QStringLiteral("UNION ALL ");
    // (c) the exercise's liquidations less their payments, by the appropriation's source.
    m << fonte(QStringLiteral("Y.FONGRUPO"), QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO"));
    {
        Montagem v;
        v << QStringLiteral("COALESCE(SUM(V.VADEM),0) - COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P "
                            "INNER JOIN DESPES X ON (X.PKEMP = P.PKEMP) INNER JOIN DESDIS M ON (M.FICHA = X.FICHA) "
                            "WHERE M.EXTRA = 'N' AND M.FONGRUPO = Y.FONGRUPO AND M.FONCODIGO = Y.FONCODIGO "
                            "AND M.FONRO = Y.FONRO AND EXTRACT (YEAR FROM P.DTLAN) = ")
          << ano << QStringLiteral(" AND ") << r("M") << eM << QStringLiteral("),0)");
        m << colunasUniao(QStringLiteral("RESTOS_LIQUIDADOS_EXERC"), v.c);
    }
    m << QStringLiteral("FROM VIEWLIQ V INNER JOIN DESPES Z ON (Z.PKEMP = V.PKEMP) INNER JOIN DESDIS Y ON "
                        "(Y.FICHA = Z.FICHA AND Y.EXTRA = 'N' AND EXTRACT (YEAR FROM V.DATAE) = ")
      << ano << QStringLiteral(" AND ") << r("Y") << e << QStringLiteral(") ")
      << nomes(QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO")) << agrupa << QStringLiteral("UNION ALL ");
    // (d) carried-over commitments less their liquidations, by the commitment's source.
    m << fonte(QStringLiteral("Z.FRG"), QStringLiteral("Z.FRC"), QStringLiteral("Z.FONRO"));
    {
        Montagem v;
        v << QStringLiteral("COALESCE(SUM(Z.VADEM),0) - COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L "
                            "INNER JOIN DESPES X ON (X.PKEMP = L.PKEMP) INNER JOIN DESDIS M ON (M.FICHA = X.FICHA) "
                            "WHERE M.BALCO LIKE '3211%' AND M.EXTRA = 'S' AND X.FRG = Z.FRG AND X.FRC = Z.FRC "
                            "AND X.FONRO = Z.FONRO AND L.DATAE <= ")
          << fimAno << QStringLiteral(" AND ") << rRestos("X") << eM << QStringLiteral("),0)");
        m << colunasUniao(QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), v.c);
    }
    m << QStringLiteral("FROM DESPES Z INNER JOIN DESDIS Y ON (Y.FICHA = Z.FICHA) ")
      << nomes(QStringLiteral("Z.FRC"), QStringLiteral("Z.FONRO"))
      << QStringLiteral("WHERE Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S' AND Z.DATAE <= ") << fimAno
      << QStringLiteral(" AND ") << rRestos("Z") << e << agrupa << QStringLiteral("UNION ALL ");
    // (h) the exercise's commitments less their liquidations, by the appropriation's source.
    m << fonte(QStringLiteral("Y.FONGRUPO"), QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO"));
    {
        Montagem v;
        v << QStringLiteral("COALESCE(SUM(Z.VADEM),0) - COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L "
                            "INNER JOIN DESPES X ON (X.PKEMP = L.PKEMP) INNER JOIN DESDIS M ON (M.FICHA = X.FICHA) "
                            "WHERE M.EXTRA = 'N' AND M.FONGRUPO = Y.FONGRUPO AND M.FONCODIGO = Y.FONCODIGO "
                            "AND M.FONRO = Y.FONRO AND L.DATAE <= ")
          << fimAno << QStringLiteral(" AND ") << r("M") << eM << QStringLiteral("),0)");
        m << colunasUniao(QStringLiteral("RESTOS_EMPENHADOS_EXERC"), v.c);
    }
    m << QStringLiteral("FROM DESPES Z INNER JOIN DESDIS Y ON (Y.FICHA = Z.FICHA) ")
      << nomes(QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO"))
      << QStringLiteral("WHERE Y.EXTRA = 'N' AND Z.DATAE <= ") << fimAno << QStringLiteral(" AND ") << r("Y") << e
      << agrupa << QStringLiteral("UNION ALL ");
    // (e) and (f) from the ledger, by the entry's source.
    const auto razao = [&](const QString& coluna, const QString& conta) {
        m << fonte(QStringLiteral("A.FONGRUPO"), QStringLiteral("A.FONCODIGO"), QStringLiteral("A.FONRO"))
          << colunasUniao(coluna, QStringLiteral("COALESCE(SUM(A.CREDI) - SUM(A.DEBIT),0)"))
          << QStringLiteral("FROM CONDIA_JUV A INNER JOIN TABEMPRESA Y ON (Y.EMPRESA = A.UG) ")
          << nomes(QStringLiteral("A.FONCODIGO"), QStringLiteral("A.FONRO"))
          << QStringLiteral("WHERE (A.UG IS NOT NULL)  AND (A.BALCO LIKE '") << conta << QStringLiteral("%')  AND ")
          << r("A") << e << agrupa;
    };
    razao(QStringLiteral("RESTOS_DEMAIS_OBRIG"), QStringLiteral("2188"));
    m << QStringLiteral("UNION ALL ");
    razao(QStringLiteral("RESTOS_INSU"), QStringLiteral("8535"));
    m << QStringLiteral(")  SELECT FONGRUPO, FONCODIGO, FONRO, DESCRICAO, SUM(DISP_CAIXA) AS DISP_CAIXA, "
                        "SUM(RESTOS_LIQUIDADOS_ANTERIORES) AS RESTOS_LIQUIDADOS_ANTERIORES, "
                        "SUM(RESTOS_LIQUIDADOS_EXERC) AS RESTOS_LIQUIDADOS_EXERC, "
                        "SUM(RESTOS_EMPENHADOS_ANTERIORES) AS RESTOS_EMPENHADOS_ANTERIORES, "
                        "SUM(RESTOS_EMPENHADOS_EXERC) AS RESTOS_EMPENHADOS_EXERC, "
                        "SUM(RESTOS_DEMAIS_OBRIG) AS RESTOS_DEMAIS_OBRIG, SUM(RESTOS_INSU) AS RESTOS_INSU, "
                        "SUM(RESTOS_CANCELADOS) AS RESTOS_CANCELADOS FROM RESTOS_PAGAR  GROUP BY 1,2,3,4 ");
    return m.c;
}
