#include "annexes/rreo/MontaAnexo9.h"

#include "annexes/engine/ContextoCatalogo.h"
#include "annexes/engine/VarianteAnexo.h"

using namespace regras;

namespace {

const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

// The captions are UTF-8 literals with accents and dashes, hence fromUtf8; the fields this
// catalogue has no use for stay empty.
LinhaAnexo linha(int nivel1, int nivel2, int codigo, const QString& tipo, const QString& filtro, const char* descricao)
{
    return {{nivel1, nivel2}, codigo, QString::fromUtf8(descricao), filtro, tipo, QString(), {}};
}

// The same nine lines serve every exercise of the catalogue. The captions are the report's own,
// blanks and dashes included.
const QVector<LinhaAnexo>& linhasDoAnexo()
{
    static const QVector<LinhaAnexo> linhas = {
        linha(1, 0, 1, kReceita, kSql, "RECEITAS DE OPERAÇÕES DE CRÉDITO (I)"),
        linha(1, 0, 2, kDespesa, kSoma, "DESPESAS DE CAPITAL"),
        linha(1, 1, 3, kDespesa, kSql, "  Investimentos"),
        linha(1, 2, 4, kDespesa, kSql, "  Inversões Financeiras"),
        linha(1, 3, 5, kDespesa, kSql, "  Amortização da Dívida"),
        linha(2, 0, 6, kDespesa, kSoma, "(-) Incentivos Fiscais a Contribuinte"),
        linha(3, 0, 7, kDespesa, kSoma, "(-) Incentivos Fiscais a Contribuinte por Instituições Financeiras"),
        linha(4, 0, 8, kDespesa, kSoma, "DESPESA DE CAPITAL LÍQUIDA (II) "),
        linha(5, 0, 9, kDespesa, kSoma, "RESULTADO PARA APURAÇÃO DA REGRA DE OURO (III) = (II – I) "),
    };
    return linhas;
}

const QStringList kNao{QStringLiteral("N")};

// Credit-operation revenue: the records of codes 21..., not extra-budget.
Condicao credito(Coluna codigo, Coluna extra)
{
    // The columns are parameters because regraReceita applies the same test to a record's own code
    // and to the code that a deduction reduces.
    return Condicao::e({Condicao::em(extra, kNao), Condicao::prefixos(codigo, {QStringLiteral("21")})});
}

// The deduction records of those codes: codes 9... other than 999..., 95... and 97....
Condicao deducao()
{
    // A code beginning with 91 passes, while 951, 971 and 9991 are left out by the second list.
    return Condicao::prefixos(Coluna::CodigoReceita, {QStringLiteral("9")},
                              {QStringLiteral("999"), QStringLiteral("95"), QStringLiteral("97")});
}

// What an edition of the annex changes: 2019 counted credit revenue only from the credit groups'
// resource sources.
struct EdicaoAnexo9
{
    bool fontesDeCredito = false;
};

// The years listed here decide which exercises the catalogue serves at all: a year without an
// entry makes edicaoDoAnexo null and disponivel() false.
const Edicao<EdicaoAnexo9> kEdicoesAnexo9[] = {
    {2019, 2019, layouts::kTodos, {true}},
    {2020, 2022, layouts::kTodos, {false}},
};

const EdicaoAnexo9* edicaoDoAnexo(const ContextoCatalogo& contexto)
{
    return edicaoDe(VarianteAnexo::de(contexto), kEdicoesAnexo9);
}

// From 2020 on the result is an empty condition, which regraReceita still combines with the
// others, so it needs no branch by year.
Condicao fonteCredito(const ContextoCatalogo& contexto)
{
    const EdicaoAnexo9* edicao = edicaoDoAnexo(contexto);
    if (!edicao || !edicao->fontesDeCredito)
        return Condicao();
    return Condicao::prefixos(Coluna::FonteReceita,
                              {QStringLiteral("_.130"), QStringLiteral("_.230"), QStringLiteral("_.920")});
}

} // namespace

MontaAnexo9::MontaAnexo9(const ContextoCatalogo& contexto, const QDate& dataFim)
    : CatalogoAnexo(contexto), m_dataFim(dataFim)
{
}

bool MontaAnexo9::disponivel() const
{
    return edicaoDoAnexo(contexto()) != nullptr;
}

QVector<LinhaAnexo> MontaAnexo9::linhas(const QString& secao) const
{
    if (!disponivel())
        return {};
    QVector<LinhaAnexo> l;
    // The section must match exactly; an unknown name gives an empty list.
    for (const LinhaAnexo& linha : linhasDoAnexo())
        if (secao.isEmpty() || linha.tipoRelatorio == secao)
            l << linha;
    return l;
}

QVector<SomaAnexo> MontaAnexo9::somas(const QString& secao) const
{
    // Both sums belong to the expense, so asking for the revenue section gives none.
    if (!disponivel() || (!secao.isEmpty() && secao != kDespesa))
        return {};
    const QStringList colunas{QStringLiteral("DOT_ATUAL"), QStringLiteral("DEMP_ACUMULADA"),
                              QStringLiteral("SALDO_NAO")};
    return {{2, QStringLiteral("03+04+05+"), QString(), colunas}, {8, QStringLiteral("02+06-07-"), QString(), colunas}};
}

std::optional<Regra> MontaAnexo9::regraDoTipo(int codigo, int tipo) const
{
    if (!disponivel())
        return std::nullopt;
    if (tipo == Receita && codigo == 1)
        return regraReceita();
    if (tipo != Despesa)
        return std::nullopt;
    switch (codigo) {
    case 3:
        return regraDespesa(QStringLiteral("4.4")); // investments
    case 4:
        return regraDespesa(QStringLiteral("4.5")); // financial inversions
    case 5:
        return regraDespesa(QStringLiteral("4.6")); // debt amortisation
    default:
        return std::nullopt;
    }
}

Regra MontaAnexo9::regraReceita() const
{
    const Condicao fonte = fonteCredito(contexto());
    // The credit records themselves, whatever they deduct.
    const Condicao direta = Condicao::e({credito(Coluna::CodigoReceita, Coluna::ExtraReceita), fonte});
    // Their deductions: a deduction record against the credit record it reduces. The forecast
    // counts whatever the deduction record's budget; its movements, those of a budget record only.
    const Condicao previsaoDeduzida =
        Condicao::e({deducao(), fonte, credito(Coluna::CodigoDeduzida, Coluna::ExtraDeduzida)});
    const Condicao movimentoDeduzido = Condicao::e({previsaoDeduzida, Condicao::em(Coluna::ExtraReceita, kNao)});

    Regra r;
    r.ate = m_dataFim;
    // Each column adds up its sources. The updated forecast is the initial one plus its
    // alterations, on the direct side and on the deduction side alike.
    r.valores = {
        {QStringLiteral("VlPrevisto"),
         {{Origem::PrevisaoReceita, direta}, {Origem::PrevisaoDeducao, previsaoDeduzida}}},
        {QStringLiteral("VlAtualizado"),
         {{Origem::PrevisaoReceita, direta},
          {Origem::AlteracaoReceita, direta},
          {Origem::PrevisaoDeducao, previsaoDeduzida},
          {Origem::AlteracaoDeducao, movimentoDeduzido}}},
        {QStringLiteral("VlAcumulado"),
         {{Origem::Arrecadacao, direta}, {Origem::ArrecadacaoDeducao, movimentoDeduzido}}},
    };
    return r;
}

Regra MontaAnexo9::regraDespesa(const QString& classe) const
{
    // The records' class is the federal one where they have it; the commitments' their own.
    const Condicao ficha =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, kNao), Condicao::prefixos(Coluna::ClasseDespesa, {classe})});
    // A commitment has to match on both sides, the budget record's class and its own, so one whose
    // two classes differ is not counted.
    const Condicao empenho = Condicao::e({ficha, Condicao::prefixos(Coluna::ClasseEmpenho, {classe})});
    Regra r;
    r.ate = m_dataFim;
    // The budget columns test the record alone, since no commitment is involved there.
    r.valores = {
        {QStringLiteral("DOT_INICIAL"), {{Origem::Dotacao, ficha}}},
        {QStringLiteral("DOT_ATUAL"), {{Origem::Dotacao, ficha}, {Origem::AlteracaoDotacao, ficha}}},
        {QStringLiteral("DEMP_ACUMULADA"), {{Origem::Empenho, empenho}}},
    };
    return r;
}
