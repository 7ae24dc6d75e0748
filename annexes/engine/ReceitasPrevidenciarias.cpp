#include "annexes/engine/ReceitasPrevidenciarias.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"

namespace {

using Classificacao = EdicaoDeTabela<QStringList>;
using MudancaDeCodigos = Mudanca<QStringList>;

constexpr int chaveDe(ReceitaPrevidenciaria r)
{
    return static_cast<int>(r);
}

// The tables are built on their first use: the annexes' own tables, built when the program starts,
// read them while they are built.

// The classification of 2019 to 2021.
const Classificacao& classificacao2019()
{
    static const Classificacao t{
        {chaveDe(ReceitaPrevidenciaria::ContribuicaoDosServidores), {"1218.01", "1218.02"}},
        {chaveDe(ReceitaPrevidenciaria::ContribuicaoPatronal), {"1218.03", "1218.04"}},
        {chaveDe(ReceitaPrevidenciaria::CompensacaoEntreRegimes), {"1990.03"}},
    };
    return t;
}

// 2022 renumbered the contributions under 1215 (the insured's under 1215.01, the employer's under
// 1215.02, the military's under the 1215.5x items) and the compensation between schemes under 1999.03.
const Classificacao& classificacao2022()
{
    static const Classificacao t(
        classificacao2019(),
        {
            MudancaDeCodigos::troca(chaveDe(ReceitaPrevidenciaria::ContribuicaoDosServidores),
                                    {"1215.01", "1215.03", "1215.04", "1215.52", "1215.55", "1215.56"}),
            MudancaDeCodigos::troca(chaveDe(ReceitaPrevidenciaria::ContribuicaoPatronal),
                                    {"1215.02", "1215.50", "1215.51", "1215.53", "1215.54"}),
            MudancaDeCodigos::troca(chaveDe(ReceitaPrevidenciaria::CompensacaoEntreRegimes), {"1999.03"}),
        });
    return t;
}

// The classification of each year: the first row's year is the first with one.
using Classificacoes = Edicao<const Classificacao*>[2];
const Classificacoes& classificacoes()
{
    static const Classificacoes kClassificacoes = {
        {2019, 2021, layouts::kTodos, &classificacao2019()},
        {2022, 2022, layouts::kTodos, &classificacao2022()},
    };
    return kClassificacoes;
}

const Classificacao* classificacaoDe(int ano)
{
    const Classificacao* const* c = edicaoDe(VarianteAnexo::doAno(ano), classificacoes());
    return c ? *c : nullptr;
}

} // namespace

QStringList ReceitasPrevidenciarias::codigos(int ano, ReceitaPrevidenciaria receita)
{
    const Classificacao* c = classificacaoDe(ano);
    return c ? c->valor(chaveDe(receita)).value_or(QStringList()) : QStringList();
}

QStringList ReceitasPrevidenciarias::problemasDasEdicoes()
{
    QStringList p;
    const ProblemasDasTabelas de(p);
    de("classificacao2019", classificacao2019().problemas());
    de("classificacao2022", classificacao2022().problemas());
    return p;
}

QStringList ReceitasPrevidenciarias::problemasDasVariantes(const QVector<VarianteAnexo>& variantes)
{
    // The years before the first classification keep each annex's own codes.
    QVector<VarianteAnexo> desde;
    for (const VarianteAnexo& v : variantes)
        if (v.ano >= classificacoes()[0].de)
            desde << VarianteAnexo::doAno(v.ano);
    return variantesSemLinha(QStringLiteral("classificação das receitas previdenciárias"), desde, classificacoes());
}
