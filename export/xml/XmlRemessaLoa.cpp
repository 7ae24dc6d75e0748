/*
 * Maps the amounts of annexes 01 and 09 to their XML element names through two constant tables.
 * The typed accessors in the header ask for a name by position and then read or write the leaf of
 * that name. For annex 09, a function code is first turned into a position by a search, and that
 * position then selects the element.
 */
#include "export/xml/XmlRemessaLoa.h"

#include <iterator>

namespace {

// In the order of XmlAnexo01Tipo::Valor.
const char* const kValores01[] = {
    "receitaTributaria",
    "receitadeContribuicoes",
    "receitaPatrimonial",
    "receitaAgropecuaria",
    "receitaIndustrial",
    "receitadeServicos",
    "transferenciasCorrentes",
    "outrasReceitasCorrentes",
    "deducaoRestituicoes",
    "deducaoTransferenciasFundeb",
    "outrasDeducoes",
    "despesaPessoalEncargosSociais",
    "despesaJurosEncargosDivida",
    "outrasDespesasCorrentes",
    "receitaOperacoesCredito",
    "receitaAlienacaoBens",
    "receitaAmortizacaoEmprestimos",
    "transferenciasCapital",
    "outrasReceitasCapital",
    "receitasIntraorcamentarias",
    "despesaInvestimentos",
    "despesaInversoesFinanceiras",
    "despesaAmortizacaoDivida",
    "reservaContingencia",
};
// Checks the count only: swapping two names still compiles but sends each amount to the other's
// element.
static_assert(std::size(kValores01) == XmlAnexo01Tipo::kValores, "one element per amount of annex 01");

struct Funcao
{
    const char* elemento;
    const char* codigo;
};

// Position is the index callers pass, and codes have gaps, so it can't be computed from the code:
// "10" sits at index 5.
const Funcao kFuncoes09[] = {
    {"valorFuncaoLegislativa", "01"},       {"valorFuncaoAdministracao", "04"},
    {"valorFuncaoSegurancaPublica", "06"},  {"valorFuncaoAssistenciaSocial", "08"},
    {"valorFuncaoPrevidenciaSocial", "09"}, {"valorFuncaoSaude", "10"},
    {"valorFuncaoTrabalho", "11"},          {"valorFuncaoEducacao", "12"},
    {"valorFuncaoCultura", "13"},           {"valorFuncaoDireitosCidadania", "14"},
    {"valorFuncaoUrbanismo", "15"},         {"valorFuncaoHabitacao", "16"},
    {"valorFuncaoSaneamento", "17"},        {"valorFuncaoGestaoAmbiental", "18"},
    {"valorFuncaoCienciaTecnologia", "19"}, {"valorFuncaoAgricultura", "20"},
    {"valorFuncaoIndustria", "22"},         {"valorFuncaoComercioServicos", "23"},
    {"valorFuncaoComunicacoes", "24"},      {"valorFuncaoEnergia", "25"},
    {"valorFuncaoTransporte", "26"},        {"valorFuncaoDesportoLazer", "27"},
    {"valorFuncaoEncargosEspeciais", "28"},
};
static_assert(std::size(kFuncoes09) == XmlUnidadeA09Tipo::kFuncoes, "one element per function of annex 09");

} // namespace

QString XmlAnexo01Tipo::nomeDoValor(Valor valor)
{
    return QLatin1String(kValores01[valor]);
}

QString XmlUnidadeA09Tipo::nomeDaFuncao(int indice)
{
    // Indexes the table directly, so `indice` must be 0 to 22; rule out a -1 from funcaoDoCodigo
    // first.
    return QLatin1String(kFuncoes09[indice].elemento);
}

QString XmlUnidadeA09Tipo::codigoDaFuncao(int indice)
{
    return QLatin1String(kFuncoes09[indice].codigo);
}

int XmlUnidadeA09Tipo::funcaoDoCodigo(const QString& codigo)
{
    // Compares exact text, so "04" gives 1 while "4" and "02" both give -1.
    for (int i = 0; i < kFuncoes; ++i)
        if (codigo == QLatin1String(kFuncoes09[i].codigo))
            return i;
    return -1;
}
