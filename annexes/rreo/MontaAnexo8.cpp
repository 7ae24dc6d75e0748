#include "annexes/rreo/MontaAnexo8.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/ListagemEmpenhos.h"
#include "annexes/engine/Regra.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "platform/DateText.h"

#include <QDate>
#include <algorithm>
#include <utility>

namespace {

using regras::Coluna;
using regras::Condicao;

// The FUNDEB's sources of any exercise.
const QStringList kPrefixosFundeb{"_.112", "_.113", "_.114", "_.115", "_.116", "_.117"};

// --- revenue --------------------------------------------------------------------------------

// LIKE patterns on a column: one that ends in '%' a prefix, any other the whole value ('_' any one
// character in both).
Condicao padroes(Coluna coluna, const QStringList& lista, const QStringList& excecoes = {})
{
    QStringList prefixos;
    QStringList mascaras;
    for (const QString& t : lista) {
        if (t.endsWith(QLatin1Char('%')))
            prefixos << t.chopped(1);
        else
            mascaras << t;
    }
    QStringList foraDeles;
    for (const QString& e : excecoes)
        foraDeles << e.chopped(1);
    if (mascaras.isEmpty())
        return Condicao::prefixos(coluna, prefixos, foraDeles);
    if (prefixos.isEmpty())
        return Condicao::mascaras(coluna, mascaras);
    return Condicao::ou({Condicao::prefixos(coluna, prefixos, foraDeles), Condicao::mascaras(coluna, mascaras)});
}

Condicao padroes(Coluna coluna, std::initializer_list<const char*> lista,
                 std::initializer_list<const char*> excecoes = {})
{
    QStringList l;
    QStringList e;
    for (const char* p : lista)
        l << QString::fromLatin1(p);
    for (const char* p : excecoes)
        e << QString::fromLatin1(p);
    return padroes(coluna, l, e);
}

// The revenue code and the source of a revenue sheet.
Condicao codre(std::initializer_list<const char*> p, std::initializer_list<const char*> excecoes = {})
{
    return padroes(Coluna::CodigoReceita, p, excecoes);
}

Condicao fonte(std::initializer_list<const char*> p)
{
    return padroes(Coluna::FonteReceita, p);
}

Condicao codreFonte(const Condicao& c, const Condicao& f)
{
    return Condicao::e({c, f});
}

// The revenue of the investments of 2022's chart.
Condicao rendimentos()
{
    return codre({"1321.01%", "1321.02%", "1321.03%", "1321.05%", "1329.99%", "1922.51%"});
}

// The FNDE's other transfers: its codes but those of lines 75 to 78, the agreements and investments.
Condicao outrasDoFnde()
{
    return codre({"1718.05%", "2418.05%", "1321%"}, {"1718.05.1.1%", "1718.05.2.1%", "1718.05.3.1%", "1718.05.4.1%"});
}

// The deductions of the budget a revenue line counts: classifications 9..., but not 999..., 95... or
// 97....
Condicao deducaoDoOrcamento()
{
    return codre({"9%"}, {"999%", "95%", "97%"});
}

// A condition on a revenue sheet read on the sheet a deduction reduces.
Condicao naDeduzida(const Condicao& c)
{
    return c.comColuna(Coluna::CodigoReceita, Coluna::CodigoDeduzida)
        .comColuna(Coluna::FonteReceita, Coluna::FonteDeduzida);
}

// --- the unpaid commitments' conditions ----------------------------------------------------------

// The 23 inactive personnel's natures from 3.1.90.91.09 on.
const char* const kPessoalInativo[] = {
    "3.1.90.91.09%", "3.1.90.91.10%", "3.1.90.91.12%", "3.1.90.91.13%", "3.1.90.91.15%", "3.1.90.91.16%",
    "3.1.90.91.18%", "3.1.90.91.19%", "3.1.90.91.23%", "3.1.90.91.24%", "3.1.90.91.28%", "3.1.90.91.29%",
    "3.1.90.91.30%", "3.1.90.91.31%", "3.1.90.91.36%", "3.1.90.91.37%", "3.1.90.92.01%", "3.1.90.92.03%",
    "3.1.90.92.59%", "3.1.90.94.03%", "3.1.90.94.04%", "3.1.90.94.06%", "3.1.90.94.13%"};

} // namespace

// --- the tables of the editions ---------------------------------------------------------------

namespace {

// --- lines ----------------------------------------------------------------------------------

using Linhas = EdicaoDeTabela<LinhaDeclarada>;
using MudancaDeLinha = Mudanca<LinhaDeclarada>;

// A line as the tables list it: levels, filter ("SQL" or "SOMA"), section and caption, printed in
// style 1. Captions name the year as {ano} and {ano-1}, which the catalogue fills.
LinhaDeclarada linha(QVector<int> niveis, const char* filtro, const char* secao, const char* texto)
{
    return {std::move(niveis), QString::fromLatin1(filtro), QStringLiteral("1"), QString::fromUtf8(texto),
            QString::fromLatin1(secao)};
}

// The temporary FUNDEB's national list, which PI's court takes as it is.
const Linhas kLinhasFundebTemporario{
    {1, linha({1, 0, 0}, "SOMA", "RECEITA_IMPOSTOS", "1- RECEITA DE IMPOSTOS")},
    {2, linha({1, 1, 0}, "SOMA", "RECEITA_IMPOSTOS",
              "  1.1- Receita Resultante do Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU")},
    {3, linha({1, 1, 1}, "SQL", "RECEITA_IMPOSTOS", "    1.1.1- IPTU")},
    {4, linha({1, 1, 2}, "SQL", "RECEITA_IMPOSTOS",
              "    1.1.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do IPTU")},
    {5, linha({1, 2, 0}, "SOMA", "RECEITA_IMPOSTOS",
              "  1.2- Receita Resultante do Imposto sobre Transmissão Inter Vivos – ITBI")},
    {6, linha({1, 2, 1}, "SQL", "RECEITA_IMPOSTOS", "    1.2.1- ITBI")},
    {7, linha({1, 2, 2}, "SQL", "RECEITA_IMPOSTOS",
              "    1.2.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI")},
    {8, linha({1, 3, 0}, "SOMA", "RECEITA_IMPOSTOS",
              "  1.3- Receita Resultante do Imposto sobre Serviços de Qualquer Natureza – ISS")},
    {9, linha({1, 3, 1}, "SQL", "RECEITA_IMPOSTOS", "    1.3.1- ISS")},
    {10, linha({1, 3, 2}, "SQL", "RECEITA_IMPOSTOS",
               "    1.3.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS")},
    {11, linha({1, 4, 0}, "SQL", "RECEITA_IMPOSTOS",
               "  1.4- Receita Resultante do Imposto de Renda Retido na Fonte – IRRF")},
    {12, linha({2, 0, 0}, "SOMA", "RECEITA_IMPOSTOS", "2- RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS")},
    {13, linha({2, 1, 0}, "SOMA", "RECEITA_IMPOSTOS", "  2.1- Cota-Parte FPM")},
    {14, linha({2, 1, 1}, "SQL", "RECEITA_IMPOSTOS", "    2.1.1- Parcela referente à CF, art. 159, I, alínea b")},
    {15, linha({2, 1, 2}, "SQL", "RECEITA_IMPOSTOS", "    2.1.2- Parcela referente à CF, art. 159, I, alínea d")},
    {16, linha({2, 1, 3}, "SQL", "RECEITA_IMPOSTOS", "    2.1.3- Parcela referente à CF, art. 159, I, alínea e")},
    {17, linha({2, 2, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.2- Cota-Parte ICMS")},
    {18, linha({2, 3, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.3- ICMS-Desoneração – L.C. nº 87/1996")},
    {19, linha({2, 4, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.4- Cota-Parte IPI-Exportação")},
    {20, linha({2, 5, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.5- Cota-Parte ITR")},
    {21, linha({2, 6, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.6- Cota-Parte IPVA")},
    {22, linha({2, 7, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.7- Cota-Parte IOF-Ouro")},
    {23, linha({3, 0, 0}, "SOMA", "RECEITA_IMPOSTOS", "3- TOTAL DA RECEITA DE IMPOSTOS (1 + 2)")},
    {24, linha({1, 0, 0}, "SQL", "RECEITA_FINANCIAMENTO",
               "4- RECEITA DA APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO")},
    {25, linha({2, 0, 0}, "SOMA", "RECEITA_FINANCIAMENTO", "5- RECEITA DE TRANSFERÊNCIAS DO FNDE")},
    {26, linha({2, 1, 0}, "SQL", "RECEITA_FINANCIAMENTO", "  5.1- Transferências do Salário-Educação")},
    {27, linha({2, 2, 0}, "SQL", "RECEITA_FINANCIAMENTO", "  5.2- Transferências Diretas - PDDE")},
    {28, linha({2, 3, 0}, "SQL", "RECEITA_FINANCIAMENTO", "  5.3- Transferências Diretas - PNAE")},
    {29, linha({2, 4, 0}, "SQL", "RECEITA_FINANCIAMENTO", "  5.4 - Transferências Diretas - PNATE")},
    {30, linha({2, 5, 0}, "SQL", "RECEITA_FINANCIAMENTO", "  5.5- Outras Transferências do FNDE")},
    {31, linha({2, 6, 0}, "SQL", "RECEITA_FINANCIAMENTO", "  5.6- Aplicação Financeira dos Recursos do FNDE")},
    {32, linha({3, 0, 0}, "SOMA", "RECEITA_FINANCIAMENTO", "6- RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS")},
    {33, linha({3, 1, 0}, "SQL", "RECEITA_FINANCIAMENTO", "  6.1- Transferências de Convênios")},
    {34, linha({3, 2, 0}, "SQL", "RECEITA_FINANCIAMENTO", "  6.2- Aplicação Financeira dos Recursos de Convênios")},
    {35, linha({4, 0, 0}, "SQL", "RECEITA_FINANCIAMENTO", "7- RECEITA DE OPERAÇÕES DE CRÉDITO")},
    {36, linha({5, 0, 0}, "SQL", "RECEITA_FINANCIAMENTO", "8- OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO")},
    {37, linha({6, 0, 0}, "SOMA", "RECEITA_FINANCIAMENTO",
               "9- TOTAL DAS RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (4 + 5 + 6 + 7 + 8)")},
    {38, linha({1, 0, 0}, "SOMA", "RECEITA_FUNDEB", "10- RECEITAS DESTINADAS AO FUNDEB")},
    {39, linha({1, 1, 0}, "SQL", "RECEITA_FUNDEB", "  10.1- Cota-Parte FPM Destinada ao FUNDEB – (20% de 2.1.1)")},
    {40, linha({1, 2, 0}, "SQL", "RECEITA_FUNDEB", "  10.2- Cota-Parte ICMS Destinada ao FUNDEB – (20% de 2.2)")},
    {41, linha({1, 3, 0}, "SQL", "RECEITA_FUNDEB", "  10.3- ICMS-Desoneração Destinada ao FUNDEB – (20% de 2.3)")},
    {42,
     linha({1, 4, 0}, "SQL", "RECEITA_FUNDEB", "  10.4- Cota-Parte IPI-Exportação Destinada ao FUNDEB – (20% de 2.4)")},
    {43, linha({1, 5, 0}, "SQL", "RECEITA_FUNDEB", "  10.5- Cota-Parte ITR Destinados ao FUNDEB – (20% de 2.5)")},
    {44, linha({1, 6, 0}, "SQL", "RECEITA_FUNDEB", "  10.6- Cota-Parte IPVA Destinada ao FUNDEB – (20% de 2.6)")},
    {45, linha({2, 0, 0}, "SOMA", "RECEITA_FUNDEB", "11- RECEITAS RECEBIDAS DO FUNDEB")},
    {46, linha({2, 1, 0}, "SQL", "RECEITA_FUNDEB", "  11.1- Transferências de Recursos do FUNDEB")},
    {47, linha({2, 2, 0}, "SQL", "RECEITA_FUNDEB", "  11.2- Complementação da União ao FUNDEB")},
    {48, linha({2, 3, 0}, "SQL", "RECEITA_FUNDEB", "  11.3- Receita de Aplicação Financeira dos Recursos do FUNDEB")},
    {49, linha({3, 0, 0}, "SQL", "RECEITA_FUNDEB", "12- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (11.1 – 10)")},
    {50, linha({1, 0, 0}, "SOMA", "DESPESA_FUNDEB", "13- PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO")},
    {51, linha({1, 1, 0}, "SQL", "DESPESA_FUNDEB", "  13.1- Com Educação Infantil")},
    {52, linha({1, 2, 0}, "SQL", "DESPESA_FUNDEB", "  13.2- Com Ensino Fundamental")},
    {53, linha({2, 0, 0}, "SOMA", "DESPESA_FUNDEB", "14- OUTRAS DESPESAS")},
    {54, linha({2, 1, 0}, "SQL", "DESPESA_FUNDEB", "  14.1- Com Educação Infantil")},
    {55, linha({2, 2, 0}, "SQL", "DESPESA_FUNDEB", "  14.2- Com Ensino Fundamental")},
    {56, linha({3, 0, 0}, "SOMA", "DESPESA_FUNDEB", "15- TOTAL DAS DESPESAS DO FUNDEB (13 + 14)")},
    {57, linha({1, 0, 0}, "SOMA", "DEDUCAO_FUNDEB",
               "16- RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DO FUNDEB")},
    {58, linha({1, 1, 0}, "SQL", "DEDUCAO_FUNDEB", "  16.1 - FUNDEB 60%")},
    {59, linha({1, 2, 0}, "SQL", "DEDUCAO_FUNDEB", "  16.2 - FUNDEB 40%")},
    {60, linha({2, 0, 0}, "SOMA", "DEDUCAO_FUNDEB",
               "17- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DO FUNDEB")},
    {61, linha({2, 1, 0}, "SQL", "DEDUCAO_FUNDEB", "  17.1 - FUNDEB 60%")},
    {62, linha({2, 2, 0}, "SQL", "DEDUCAO_FUNDEB", "  17.2 - FUNDEB 40%")},
    {63, linha({3, 0, 0}, "SOMA", "DEDUCAO_FUNDEB",
               "18- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16 + 17)")},
    {64,
     linha({3, 0, 0}, "SOMA", "INDICADOR_FUNDEB", "19 - TOTAL DAS DESPESAS DO FUNDEB PARA FINS DE LIMITE (15 - 18)")},
    {65, linha({3, 1, 0}, "SOMA", "INDICADOR_FUNDEB",
               "  19.1 - Mínimo de 60% do FUNDEB na Remuneração do Magistério1 (13 - (16.1 + 17.1)) / (11) x 100) %")},
    {66, linha({3, 2, 0}, "SOMA", "INDICADOR_FUNDEB",
               "  19.2 - Máximo de 40% em Despesa com MDE, que não Remuneração do Magistério (14 - (16.2 + 17.2)) / "
               "(11) x 100) %")},
    {67, linha({3, 3, 1}, "SOMA", "INDICADOR_FUNDEB",
               "  19.3 - Máximo de 5% não Aplicado no Exercício (100 - (19.1 +19.2)) %")},
    {68, linha({1, 0, 0}, "SQL", "CONTROLE_RECURSOS",
               "20 – RECURSOS RECEBIDOS DO FUNDEB EM {ano-1} QUE NÃO FORAM UTILIZADOS")},
    {69, linha({2, 0, 0}, "SQL", "CONTROLE_RECURSOS",
               "21 – DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE {ano}")},
    {70, linha({1, 0, 0}, "SOMA", "TIPICAS_MDE", "22- EDUCAÇÃO INFANTIL")},
    {71, linha({1, 1, 0}, "SOMA", "TIPICAS_MDE", "  22.1 - Creche")},
    {72, linha({1, 1, 1}, "SQL", "TIPICAS_MDE", "    22.1.1- Despesas Custeadas com Recursos do FUNDEB")},
    {73, linha({1, 1, 2}, "SQL", "TIPICAS_MDE", "    22.1.2- Despesas Custeadas com Outros Recursos de Impostos")},
    {74, linha({1, 2, 0}, "SOMA", "TIPICAS_MDE", "  22.2 - Pré-escola")},
    {75, linha({1, 2, 1}, "SQL", "TIPICAS_MDE", "    22.2.1- Despesas Custeadas com Recursos do FUNDEB")},
    {76, linha({1, 2, 2}, "SQL", "TIPICAS_MDE", "    22.2.2- Despesas Custeadas com Outros Recursos de Impostos")},
    {77, linha({2, 0, 0}, "SOMA", "TIPICAS_MDE", "23- ENSINO FUNDAMENTAL")},
    {78, linha({2, 1, 0}, "SQL", "TIPICAS_MDE", "  23.1- Despesas Custeadas com Recursos do FUNDEB")},
    {79, linha({2, 2, 0}, "SQL", "TIPICAS_MDE", "  23.2- Despesas Custeadas com Outros Recursos de Impostos")},
    {80, linha({3, 0, 0}, "SQL", "TIPICAS_MDE", "24- ENSINO MÉDIO")},
    {81, linha({4, 0, 0}, "SQL", "TIPICAS_MDE", "25- ENSINO SUPERIOR")},
    {82, linha({5, 0, 0}, "SQL", "TIPICAS_MDE", "26- ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR")},
    {83, linha({6, 0, 0}, "SQL", "TIPICAS_MDE", "27- OUTRAS")},
    {84, linha({7, 0, 0}, "SOMA", "TIPICAS_MDE",
               "28- TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MDE (22 + 23 + 24 + 25 + 26 + 27)")},
    {85, linha({1, 0, 0}, "SQL", "DEDUCAO_LIMITE", "29- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB = (12)")},
    {86,
     linha({2, 0, 0}, "SQL", "DEDUCAO_LIMITE", "30- DESPESAS CUSTEADAS COM A COMPLEMENTAÇÃO DO FUNDEB NO EXERCÍCIO")},
    {87, linha({3, 0, 0}, "SQL", "DEDUCAO_LIMITE",
               "31- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DO FUNDEB")},
    {88,
     linha({4, 0, 0}, "SOMA", "DEDUCAO_LIMITE",
           "32- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DE OUTROS RECURSOS DE IMPOSTOS")},
    {89, linha({5, 0, 0}, "SQL", "DEDUCAO_LIMITE",
               "33- RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS "
               "VINCULADOS AO ENSINO")},
    {90, linha({6, 0, 0}, "SQL", "DEDUCAO_LIMITE",
               "34- CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE RECURSOS "
               "DE IMPOSTOS VINCULADOS AO ENSINO = (44 j)")},
    {91, linha({7, 0, 0}, "SQL", "DEDUCAO_LIMITE",
               "35- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL (29 + 30 + 31 + 32 + 33 + 34)")},
    {92, linha({8, 0, 0}, "SQL", "DEDUCAO_LIMITE", "36- TOTAL DAS DESPESAS PARA FINS DE LIMITE ((22 + 23) – (35))")},
    {93, linha({9, 0, 0}, "SQL", "DEDUCAO_LIMITE",
               "37- PERCENTUAL DE APLICAÇÃO EM MDE SOBRE A RECEITA LÍQUIDA DE IMPOSTOS ((36) / (3) x 100) % 6 - LIMITE "
               "CONSTITUCIONAL 25% ")},
    {94,
     linha({1, 0, 0}, "SQL", "FINANCIAMENTO_ENSINO",
           "38- DESPESAS CUSTEADAS COM A APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO")},
    {95, linha({2, 0, 0}, "SQL", "FINANCIAMENTO_ENSINO",
               "39- DESPESAS CUSTEADAS COM A CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO")},
    {96, linha({3, 0, 0}, "SQL", "FINANCIAMENTO_ENSINO", "40- DESPESAS CUSTEADAS COM OPERAÇÕES DE CRÉDITO")},
    {97, linha({4, 0, 0}, "SQL", "FINANCIAMENTO_ENSINO",
               "41- DESPESAS CUSTEADAS COM OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO")},
    {98,
     linha(
         {5, 0, 0}, "SOMA", "FINANCIAMENTO_ENSINO",
         "42- TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (38+ 39 + 40 + 41))")},
    {99, linha({5, 0, 0}, "SOMA", "FINANCIAMENTO_ENSINO", "43- TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO (28 + 42)")},
    {100, linha({1, 0, 0}, "SOMA", "RESTOS", "44- RESTOS A PAGAR DE DESPESAS COM MDE")},
    {101, linha({1, 1, 0}, "SQL", "RESTOS", "  44.1 - Executadas com Recursos de Impostos Vinculados ao Ensino")},
    {102, linha({1, 2, 0}, "SQL", "RESTOS", "  44.2 - Executadas com Recursos do FUNDEB")},
    {103, linha({1, 0, 0}, "SQL", "DISP_FINANCEIRA", "45- DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DE {ano-1} ")},
    {104, linha({2, 0, 0}, "SQL", "DISP_FINANCEIRA", "46- (+) INGRESSO DE RECURSOS ATÉ O BIMESTRE (Orçamentário)")},
    {105, linha({3, 0, 0}, "SOMA", "DISP_FINANCEIRA", "47- (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE")},
    {106, linha({3, 1, 0}, "SQL", "DISP_FINANCEIRA", "  47.1 (-) Orçamento do Exercício")},
    {107, linha({3, 2, 0}, "SQL", "DISP_FINANCEIRA", "  47.2 (-) Restos a Pagar")},
    {108,
     linha({4, 0, 0}, "SQL", "DISP_FINANCEIRA", "48- (+) RECEITA DE APLICAÇÃO FINANCEIRA DOS RECURSOS ATÉ O BIMESTRE")},
    {109, linha({5, 0, 0}, "SOMA", "DISP_FINANCEIRA", "49- (=) DISPONIBILIDADE FINANCEIRA ATÉ O BIMESTRE")},
    {110, linha({6, 0, 0}, "SOMA", "DISP_FINANCEIRA", "50- (+) AJUSTES")},
    {111, linha({6, 1, 0}, "SQL", "DISP_FINANCEIRA", "  50.1 (+) Retenções")},
    {112, linha({6, 2, 0}, "SQL", "DISP_FINANCEIRA", "  50.2 (-) Valores a recuperar")},
    {113, linha({6, 3, 0}, "SQL", "DISP_FINANCEIRA", "  50.3 (+) Outros valores extraorçamentários")},
    {114, linha({6, 4, 0}, "SQL", "DISP_FINANCEIRA", "  50.4 (+) Conciliação Bancária")},
    {115, linha({7, 0, 0}, "SOMA", "DISP_FINANCEIRA", "51- (=) SALDO FINANCEIRO CONCILIADO")},
};

// GO's court keeps the national lines, numbered three codes further on from the FUNDEB's total
// deductions (national 63) and four from the constitutional limit's (national 91), to make room for
// its own deductions: the code of national line `nacional` in GO's list.
int codigoNoGo(int nacional)
{
    return nacional < 63 ? nacional : nacional < 91 ? nacional + 3 : nacional + 4;
}

QVector<Linhas::Linha> renumeradasGo(const Linhas& nacional)
{
    QVector<Linhas::Linha> go;
    for (auto [codigo, l] : nacional.linhas())
        go << Linhas::Linha(codigoNoGo(codigo), l);
    return go;
}

const Linhas kLinhasGoRenumeradas(renumeradasGo(kLinhasFundebTemporario));

// GO's list: the national one with the FUNDEB law's and the LDB's deductions ("SN") and the creche
// lines filled by nobody.
const Linhas kLinhasGo(
    kLinhasGoRenumeradas,
    {
        MudancaDeLinha::insereApos(
            62, 63,
            linha({3, 0, 0}, "SOMA", "DEDUCAO_FUNDEB",
                  "SN- DEDUÇÕES PARA FINS DE CUMPRIMENTO DOS ARTIGOS 21 E 23 DA LEI Nº 11.494/07 (LEI DO FUNDEB)")),
        MudancaDeLinha::insereApos(63, 64, linha({3, 1, 0}, "SQL", "DEDUCAO_FUNDEB", "  SN - FUNDEB 60%")),
        MudancaDeLinha::insereApos(64, 65, linha({3, 2, 0}, "SQL", "DEDUCAO_FUNDEB", "  SN - FUNDEB 40%")),
        MudancaDeLinha::troca(66, linha({4, 0, 0}, "SOMA", "DEDUCAO_FUNDEB",
                                        "18- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16 + 17 + "
                                        "SN)")),
        MudancaDeLinha::troca(75, linha({1, 1, 1}, "SOMA", "TIPICAS_MDE",
                                        "    22.1.1- Despesas Custeadas com Recursos do FUNDEB")),
        MudancaDeLinha::troca(76, linha({1, 1, 2}, "SOMA", "TIPICAS_MDE",
                                        "    22.1.2- Despesas Custeadas com Outros Recursos de Impostos")),
        MudancaDeLinha::insereApos(
            93, 94,
            linha({6, 0, 0}, "SQL", "DEDUCAO_LIMITE",
                  "SN- DEDUÇÕES PARA FINS DE CUMPRIMENTO DOS ARTIGOS 70 E 71 DA LEI Nº 9.394/96(LDB)")),
        MudancaDeLinha::troca(95, linha({7, 0, 0}, "SQL", "DEDUCAO_LIMITE",
                                        "35- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL (29 + "
                                        "30 + 31 + 32 + 33 + 34 + SN)")),
    });

// The permanent FUNDEB's list.
const Linhas kLinhasFundebPermanente{
    {1, linha({1, 0, 0}, "SOMA", "RECEITA_IMPOSTOS", "1- RECEITA DE IMPOSTOS")},
    {2, linha({1, 1, 0}, "SQL", "RECEITA_IMPOSTOS",
              "  1.1- Receita Resultante do Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU")},
    {3, linha({1, 2, 0}, "SQL", "RECEITA_IMPOSTOS",
              "  1.2- Receita Resultante do Imposto sobre Transmissão Inter Vivos – ITBI")},
    {4, linha({1, 3, 0}, "SQL", "RECEITA_IMPOSTOS",
              "  1.3- Receita Resultante do Imposto sobre Serviços de Qualquer Natureza – ISS")},
    {5, linha({1, 4, 0}, "SQL", "RECEITA_IMPOSTOS",
              "  1.4- Receita Resultante do Imposto de Renda Retido na Fonte – IRRF")},
    {6, linha({2, 0, 0}, "SOMA", "RECEITA_IMPOSTOS", "2- RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS")},
    {7, linha({2, 1, 0}, "SOMA", "RECEITA_IMPOSTOS", "  2.1- Cota-Parte FPM")},
    {8, linha({2, 1, 1}, "SQL", "RECEITA_IMPOSTOS", "    2.1.1- Parcela referente à CF, art. 159, I, alínea B")},
    {9, linha({2, 1, 2}, "SQL", "RECEITA_IMPOSTOS", "    2.1.2- Parcela referente à CF, art. 159, I, alínea D e E")},
    {10, linha({2, 2, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.2- Cota-Parte ICMS")},
    {11, linha({2, 3, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.3- Cota-Parte IPI-Exportação")},
    {12, linha({2, 4, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.4- Cota-Parte ITR")},
    {13, linha({2, 5, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.5- Cota-Parte IPVA")},
    {14, linha({2, 6, 0}, "SQL", "RECEITA_IMPOSTOS", "  2.6- Cota-Parte IOF-Ouro")},
    {15, linha({2, 7, 0}, "SQL", "RECEITA_IMPOSTOS",
               "  2.7- Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais")},
    {16, linha({3, 0, 0}, "SOMA", "RECEITA_IMPOSTOS", "3- TOTAL DA RECEITA DE IMPOSTOS (1 + 2)")},
    {17, linha({4, 0, 0}, "SQL", "RECEITA_IMPOSTOS",
               "4 - TOTAL DESTINADO AO FUNDEB - 20% DE ((2.1.1) + (2.2) + (2.3) + (2.4) + (2.5))")},
    {18, linha({5, 0, 0}, "SOMA", "RECEITA_IMPOSTOS",
               "5 - VALOR MÍNIMO A SER APLICADO ALÉM DO VALOR DESTINADO AO FUNDEB - 5% DE ((2.1.1) + (2.2) + (2.3) + "
               "(2.4) + (2.5)) + 25% DE ((1.1) + (1.2) + (1.3) + (1.4) + (2.1.2) + (2.6) + (2.7))")},
    {19, linha({6, 0, 0}, "SOMA", "RECEITA_FUNDEB", "6 - RECEITAS RECEBIDAS DO FUNDEB")},
    {20, linha({6, 1, 0}, "SOMA", "RECEITA_FUNDEB", "  6.1 - FUNDEB - Impostos e Transferências de Impostos ")},
    {21, linha({6, 1, 1}, "SQL", "RECEITA_FUNDEB", "    6.1.1 - Principal")},
    {22, linha({6, 1, 2}, "SQL", "RECEITA_FUNDEB", "    6.1.2 - Rendimentos de Aplicação Financeira")},
    {23, linha({6, 2, 0}, "SOMA", "RECEITA_FUNDEB", "  6.2 - FUNDEB - Complementação da União - VAAF")},
    {24, linha({6, 2, 1}, "SQL", "RECEITA_FUNDEB", "    6.2.1 - Principal")},
    {25, linha({6, 2, 2}, "SQL", "RECEITA_FUNDEB", "    6.2.2 - Rendimentos de Aplicação Financeira")},
    {26, linha({6, 3, 0}, "SOMA", "RECEITA_FUNDEB", "  6.3 - FUNDEB - Complementação da União - VAAT")},
    {27, linha({6, 3, 1}, "SQL", "RECEITA_FUNDEB", "    6.3.1 - Principal")},
    {28, linha({6, 3, 2}, "SQL", "RECEITA_FUNDEB", "    6.3.2 - Rendimentos de Aplicação Financeira")},
    {29, linha({7, 0, 0}, "SOMA", "RECEITA_FUNDEB", "7 - RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (6.1.1 - 4)")},
    {30, linha({8, 1, 0}, "SOMA", "RECURSOS_RECEBIDOS", "8 - TOTAL DOS RECURSOS DE SUPERÁVIT ")},
    {31, linha({8, 1, 1}, "SQL", "RECURSOS_RECEBIDOS", "  8.1 - SUPERÁVIT DO EXERCÍCIO IMEDIATAMENTE ANTERIOR")},
    {32, linha({8, 1, 2}, "SQL", "RECURSOS_RECEBIDOS", "  8.2 - SUPERÁVIT RESIDUAL DE OUTROS EXERCÍCIOS ")},
    {33, linha({9, 1, 0}, "SOMA", "RECURSOS_RECEBIDOS",
               "9 -  TOTAL DOS RECURSOS DO FUNDEB DISPONÍVEIS PARA UTILIZAÇÃO (6 +8) ")},
    {34, linha({10, 0, 0}, "SOMA", "DESPESA_REC_FUNDEB", "10 - PROFISSIONAIS DA EDUCAÇÃO BÁSICA")},
    {35, linha({10, 1, 0}, "SOMA", "DESPESA_REC_FUNDEB", "  10.1 - Educação Infantil ")},
    {36, linha({10, 1, 1}, "SQL", "DESPESA_REC_FUNDEB", "    10.1.1 - Creche")},
    {37, linha({10, 1, 2}, "SQL", "DESPESA_REC_FUNDEB", "    10.1.2 - Pré - Escola")},
    {38, linha({10, 2, 0}, "SQL", "DESPESA_REC_FUNDEB", "  10.2 - Ensino Fundamental")},
    {39, linha({11, 0, 0}, "SOMA", "DESPESA_REC_FUNDEB", "11. OUTRAS DESPESAS")},
    {40, linha({11, 1, 0}, "SOMA", "DESPESA_REC_FUNDEB", "  11.1 - Educação Infantil ")},
    {41, linha({11, 1, 1}, "SQL", "DESPESA_REC_FUNDEB", "    11.1.1 - Creche")},
    {42, linha({11, 1, 2}, "SQL", "DESPESA_REC_FUNDEB", "    11.1.2 - Pré - Escola")},
    {43, linha({11, 2, 0}, "SQL", "DESPESA_REC_FUNDEB", "  11.2 - Ensino Fundamental")},
    {44, linha({12, 0, 0}, "SOMA", "DESPESA_REC_FUNDEB", "12. TOTAL DAS DESPESAS COM RECURSOS DO FUNDEB (10 + 11)")},
    {45, linha({13, 0, 0}, "SQL", "DESPESA_FUNDEB",
               "13 - Total das Despesas do FUNDEB com Profissionais da Educação Básica ")},
    {46, linha({14, 0, 0}, "SQL", "DESPESA_FUNDEB",
               "14 - Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos ")},
    {47, linha({15, 0, 0}, "SQL", "DESPESA_FUNDEB",
               "15 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAF ")},
    {48, linha({16, 0, 0}, "SQL", "DESPESA_FUNDEB",
               "16 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT ")},
    {49, linha({17, 0, 0}, "SQL", "DESPESA_FUNDEB",
               "17 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas na Educação "
               "Infantil ")},
    {50, linha({18, 0, 0}, "SQL", "DESPESA_FUNDEB",
               "18 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas em Despesa de "
               "Capital ")},
    {51, linha({19, 0, 0}, "SOMA", "INDICADOR_FUNDEB_212",
               "19 - Mínimo de 70% do FUNDEB na Remuneração dos Profissionais da Educação Básica ")},
    {52, linha({20, 0, 0}, "SOMA", "INDICADOR_FUNDEB_212",
               "20 - Percentual de 50% da Complementação da União ao FUNDEB (VAAT) na Educação Infantil ")},
    {53, linha({21, 0, 0}, "SOMA", "INDICADOR_FUNDEB_212",
               "21 - Mínimo de 15% da Complementação da União ao FUNDEB - VAAT em Despesa de Capital ")},
    {54,
     linha({22, 0, 0}, "SOMA", "INDICADOR_FUNDEB_212", "22 - Total da Receita Recebida e não Aplicada no Exercício ")},
    {55,
     linha({23, 0, 0}, "SOMA", "INDICADOR_FUNDEB_25", "23 - Total das Despesas Custeadas com Superávit do FUNDEB ")},
    {56, linha({23, 1, 0}, "SQL", "INDICADOR_FUNDEB_25",
               "  23.1 - Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos ")},
    {57, linha({23, 2, 0}, "SQL", "INDICADOR_FUNDEB_25",
               "  23.2 - Total das Despesas custeadas com FUNDEB - Complementação da União (VAAF + VAAT) ")},
    {58, linha({24, 0, 0}, "SOMA", "TIPICAS_MDE", "24. EDUCAÇÃO INFANTIL")},
    {59, linha({24, 1, 0}, "SQL", "TIPICAS_MDE", "  24.1 - Creche")},
    {60, linha({24, 2, 0}, "SQL", "TIPICAS_MDE", "  24.2 - Pré-escola")},
    {61, linha({25, 0, 0}, "SQL", "TIPICAS_MDE", "25. ENSINO FUNDAMENTAL")},
    {62, linha({26, 0, 0}, "SOMA", "TIPICAS_MDE", "26. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MDE (24 + 25)")},
    {63, linha({27, 0, 0}, "SOMA", "DESPESA_LIMITE",
               "27 - TOTAL DAS DESPESAS DE MDE CUSTEADAS COM RECURSOS DE IMPOSTOS  (FUNDEB E RECEITAS DE IMPOSTOS) = "
               "(L14 (d ou e) + L26 (d ou e) + L23.1 (t)) ")},
    {64,
     linha({28, 0, 0}, "SOMA", "DESPESA_LIMITE", "28. (-) RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB = (L7)")},
    {65, linha({29, 0, 0}, "SOMA", "DESPESA_LIMITE",
               "29. (-) RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE "
               "RECURSOS DO FUNDEB IMPOSTOS  = (L14h)")},
    {66, linha({30, 0, 0}, "SOMA", "DESPESA_LIMITE",
               "30. (-) RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE "
               "RECURSOS DE IMPOSTOS")},
    {67, linha({31, 0, 0}, "SOMA", "DESPESA_LIMITE",
               "31. (-) CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE "
               "RECURSOS DE IMPOSTOS  VINCULADOS AO ENSINO = (L34.1(ac) + L34.2(ac))")},
    {68, linha({32, 0, 0}, "SOMA", "DESPESA_LIMITE",
               "32. TOTAL DAS DESPESAS PARA FINS DE LIMITE (27 - (28 + 29 + 30 + 31)) ")},
    {69, linha({33, 0, 0}, "SOMA", "LIMITE_CONSTITUCIONAL",
               "33. APLICAÇÃO EM MDE SOBRE A RECEITA RESULTANTE DE IMPOSTOS ")},
    {70, linha({34, 0, 0}, "SOMA", "RESTOS", "34 - RESTOS A PAGAR DE DESPESAS COM MDE")},
    {71,
     linha({34, 1, 0}, "SQL", "RESTOS", "  34.1 - Executadas com Recursos de Impostos e Transferências de Impostos")},
    {72, linha({34, 2, 0}, "SQL", "RESTOS", "  34.2 - Executadas com Recursos do FUNDEB - Impostos")},
    {73, linha({34, 3, 0}, "SQL", "RESTOS",
               "  34.3 - Executadas com Recursos do FUNDEB - Complementação da União (VAAT + VAAF)")},
    {74, linha({35, 0, 0}, "SOMA", "RECEITA_ADICIONAIS",
               "35 - RECEITA DE TRANSFERÊNCIA DO FNDE (INCLUINDO RENDIMENTOS DE APLICAÇÃO FINANCEIRA")},
    {75, linha({35, 1, 0}, "SQL", "RECEITA_ADICIONAIS", "  35.1 - Salário Educação")},
    {76, linha({35, 2, 0}, "SQL", "RECEITA_ADICIONAIS", "  35.2 - PDDE")},
    {77, linha({35, 3, 0}, "SQL", "RECEITA_ADICIONAIS", "  35.3 - PNAE")},
    {78, linha({35, 4, 0}, "SQL", "RECEITA_ADICIONAIS", "  35.4 - PNATE")},
    {79, linha({35, 5, 0}, "SQL", "RECEITA_ADICIONAIS", "  35.5 - Outras Transferências do FNDE")},
    {80, linha({36, 0, 0}, "SQL", "RECEITA_ADICIONAIS", "36 - RECEITAS DE TRANSFERÊNCIAS DE CONVÊNIOS")},
    {81, linha({37, 0, 0}, "SQL", "RECEITA_ADICIONAIS", "37 - RECEITA DE ROYALTIES DESTINADOS À EDUCAÇÃO")},
    {82, linha({38, 0, 0}, "SQL", "RECEITA_ADICIONAIS", "38 - RECEITA DE OPERAÇÕES DE CRÉDITO VINCULADAS À EDUCAÇÃO")},
    {83, linha({39, 0, 0}, "SQL", "RECEITA_ADICIONAIS", "39 - OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO")},
    {84, linha({40, 0, 0}, "SOMA", "RECEITA_ADICIONAIS",
               "40 - TOTAL DAS RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO = (35 + 36 + 37 + 38 + 39)")},
    {85, linha({41, 0, 0}, "SOMA", "DESPESAS_RECEITAS", "41 - EDUCAÇÃO INFANTIL")},
    {86, linha({41, 1, 0}, "SQL", "DESPESAS_RECEITAS", "  41.1 - Creche")},
    {87, linha({41, 2, 0}, "SQL", "DESPESAS_RECEITAS", "  41.2 - Pré - Escola")},
    {88, linha({42, 0, 0}, "SQL", "DESPESAS_RECEITAS", "42 - Ensino Fundamental")},
    {89, linha({43, 0, 0}, "SQL", "DESPESAS_RECEITAS", "43 - Ensino Médio")},
    {90, linha({44, 0, 0}, "SQL", "DESPESAS_RECEITAS", "44 - Ensino Superior")},
    {91, linha({45, 0, 0}, "SQL", "DESPESAS_RECEITAS", "45 - Ensino Profissional Não Integrado ao Ensino Regular")},
    {92, linha({46, 0, 0}, "SOMA", "DESPESAS_RECEITAS",
               "46 - TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (41 + 42 + 43 + "
               "44 + 45)")},
    {93, linha({47, 0, 0}, "SOMA", "TOTAL_GERAL", "47 - TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO (12 + 26 + 46)")},
    {94, linha({47, 1, 0}, "SOMA", "TOTAL_GERAL", "  47.1 - Despesas Correntes ")},
    {95, linha({47, 1, 1}, "SQL", "TOTAL_GERAL", "    47.1.1 - Pessoal Ativo")},
    {96, linha({47, 1, 2}, "SQL", "TOTAL_GERAL", "    47.1.2 - Pessoal Inativo")},
    {97, linha({47, 1, 3}, "SQL", "TOTAL_GERAL",
               "    47.1.3 - Transferências às instituições comunitárias, confessionais ou filantrópicas sem fins "
               "lucrativos")},
    {98, linha({47, 1, 4}, "SQL", "TOTAL_GERAL", "    47.1.4 - Outras Despesas Correntes")},
    {99, linha({47, 2, 0}, "SOMA", "TOTAL_GERAL", "  47.2 - Despesas de Capital")},
    {100, linha({47, 2, 1}, "SQL", "TOTAL_GERAL",
                "    47.2.1 - Transferências às instituições comunitárias, confessionais ou filantrópicas sem fins "
                "lucrativos")},
    {101, linha({47, 2, 2}, "SQL", "TOTAL_GERAL", "    47.2.2 - Outras Despesas de Capital")},
    {102, linha({48, 0, 0}, "SQL", "DISPONIBILIDADE",
                "48. DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DO EXERCÍCIO ANTERIOR")},
    {103, linha({49, 0, 0}, "SQL", "DISPONIBILIDADE", "49. (+) INGRESSO DE RECURSOS ATÉ O BIMESTRE (orçamentário)")},
    {104, linha({50, 0, 0}, "SQL", "DISPONIBILIDADE",
                "50. (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE (orçamentário e restos a pagar)")},
    {105, linha({51, 0, 0}, "SOMA", "DISPONIBILIDADE", "51. (=) DISPONIBILIDADE FINANCEIRA ATÉ O BIMESTRE")},
    {106, linha({52, 0, 0}, "SQL", "DISPONIBILIDADE",
                "52. (+) AJUSTES POSITIVOS (RETENÇÕES E OUTROS VALORES EXTRAORÇAMENTÁRIOS)")},
    {107, linha({53, 0, 0}, "SQL", "DISPONIBILIDADE", "53. (-) AJUSTES NEGATIVOS (OUTROS VALORES EXTRAORÇAMENTÁRIOS)")},
    {108, linha({54, 0, 0}, "SOMA", "DISPONIBILIDADE", "54. (=) SALDO FINANCEIRO CONCILIADO (Saldo Bancário)")},
};

// The spending through public consortia, which only a debug context inserts after the permanent
// FUNDEB's lines.
const Linhas kLinhasDeConsorcio{
    {109, linha({55, 0, 0}, "SOMA", "DESPESA_EDUCACAO", "55 - DESPESAS COM EDUCAÇÃO EXECUTADAS EM CONSÓRCIO PÚBLICO")},
    {110, linha({56, 0, 0}, "SOMA", "DESPESA_EDUCACAO", "  55.1 - EDUCAÇÃO INFANTIL (I)")},
    {111,
     linha({57, 0, 0}, "SQL", "DESPESA_EDUCACAO",
           "      55.1.1 - Despesas com MDE Custeadas com Recursos do FUNDEB - Impostos e Transferências de Impostos")},
    {112, linha({58, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.1.2 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAF")},
    {113, linha({59, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.1.3 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAT")},
    {114, linha({60, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.1.4 - Despesas com MDE Custeadas com Outras Receitas de Impostos")},
    {115, linha({61, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.1.5 - Despesas com MDE Custeadas com outros Recursos destinados à Educação")},
    {116, linha({63, 0, 0}, "SOMA", "DESPESA_EDUCACAO", "  55.2 - ENSINO FUNDAMENTAL (II)")},
    {117,
     linha({64, 0, 0}, "SQL", "DESPESA_EDUCACAO",
           "      55.2.1 - Despesas com MDE Custeadas com Recursos do FUNDEB - Impostos e Transferências de Impostos")},
    {118, linha({65, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.2.2 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAF")},
    {119, linha({66, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.2.3 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAT")},
    {120, linha({67, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.2.4 - Despesas com MDE Custeadas com Outras Receitas de Impostos")},
    {121, linha({68, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.2.5 - Despesas com MDE Custeadas com outros Recursos destinados à Educação")},
    {122, linha({69, 0, 0}, "SOMA", "DESPESA_EDUCACAO", "  55.3 - ENSINO MÉDIO (III)")},
    {123,
     linha({70, 0, 0}, "SQL", "DESPESA_EDUCACAO",
           "      55.3.1 - Despesas com MDE Custeadas com Recursos do FUNDEB - Impostos e Transferências de Impostos")},
    {124, linha({71, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.3.2 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAF")},
    {125, linha({72, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.3.3 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAT")},
    {126, linha({73, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.3.4 - Despesas com MDE Custeadas com Outras Receitas de Impostos")},
    {127, linha({74, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.3.5 - Despesas com MDE Custeadas com outros Recursos destinados à Educação")},
    {128, linha({75, 0, 0}, "SOMA", "DESPESA_EDUCACAO", "  55.4 - ENSINO SUPERIOR (IV)")},
    {129, linha({76, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.4.1 - Despesas com MDE Custeadas com Outras Receitas de Impostos")},
    {130, linha({77, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.4.2 - Despesas com MDE Custeadas com outros Recursos destinados à Educação")},
    {131,
     linha({78, 0, 0}, "SOMA", "DESPESA_EDUCACAO", "  55.5 - ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR (V)")},
    {132, linha({79, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.5.1 - Despesas com MDE Custeadas com Outras Receitas de Impostos")},
    {133, linha({80, 0, 0}, "SQL", "DESPESA_EDUCACAO",
                "      55.5.2 - Despesas com MDE Custeadas com outros Recursos destinados à Educação")},
};

// --- sum blocks -----------------------------------------------------------------------------

using Operacao = MontaAnexo8::OperacaoSoma;
using Blocos = EdicaoDeTabela<MontaAnexo8::BlocoDeSomas>;
using MudancaDeBloco = Mudanca<MontaAnexo8::BlocoDeSomas>;

const Blocos kBlocosFundebTemporario{
    {1,
     {Operacao::Soma,
      {{2, "3+4+"},
       {5, "6+7+"},
       {8, "9+10+"},
       {1, "2+5+8+11+"},
       {13, "14+15+16+"},
       {12, "13+17+18+19+20+21+22+"},
       {23, "1+12+"}}}},
    {2, {Operacao::Soma, {{25, "26+27+28+29+30+31+"}, {32, "33+34+"}, {37, "24+25+32+35+36+"}}}},
    {3, {Operacao::Soma, {{38, "39+40+41+42+43+44+"}, {45, "46+47+48+"}, {49, "46+38-"}}}},
    {4, {Operacao::Despesa, {{50, "51+52+"}, {53, "54+55+"}, {56, "50+53+"}}}},
    {5,
     {Operacao::Despesa, {{71, "72+73+"}, {74, "75+76+"}, {70, "71+74+"}, {77, "78+79+"}, {84, "70+77+80+81+82+83+"}}}},
    {6, {Operacao::Despesa, {{98, "94+95+96+97+"}, {99, "84+98+"}}}},
    {7, {Operacao::Despesa, {{100, "101+102+"}}}},
    {8,
     {Operacao::Disponibilidade,
      {{105, "106+107+"}, {109, "103+104+105-108+"}, {110, "111+112-113+114+"}, {115, "109+110+"}}}},
};

// GO's lines from 63 on are its own: so are the sums of the blocks that reach them.
const Blocos kBlocosGo(
    kBlocosFundebTemporario,
    {
        MudancaDeBloco::troca(5, {Operacao::Despesa,
                                  {{77, "78+79+"}, {73, "77+"}, {80, "81+82+"}, {87, "73+80+83+84+85+86+"}}}),
        MudancaDeBloco::troca(6, {Operacao::Despesa, {{102, "98+99+100+101+"}, {103, "87+102+"}}}),
        MudancaDeBloco::troca(7, {Operacao::Despesa, {{104, "105+106+"}}}),
        MudancaDeBloco::troca(
            8, {Operacao::Disponibilidade,
                {{109, "110+111+"}, {113, "107+108+109-112+"}, {114, "115+116-117+118+"}, {119, "113+114+"}}}),
    });

// Line 84 stands in its own list (it still holds 0 when its block runs) and lines 56 and 57 are their
// own totals: the sum's after-step puts the typed item-23 amounts into them.
const Blocos kBlocosFundebPermanente{
    {1, {Operacao::Soma, {{1, "2+3+4+5+"}, {7, "8+9+"}, {6, "7+10+11+12+13+14+15+"}, {16, "1+6+"}}}},
    {2, {Operacao::Soma, {{20, "21+22+"}, {23, "24+25+"}, {26, "27+28+"}, {19, "20+23+26+"}, {29, "21+17-"}}}},
    {3, {Operacao::Soma, {{30, "31+32+"}, {33, "19+30+"}}}},
    {4, {Operacao::Despesa, {{35, "36+37+"}, {34, "35+38+"}, {40, "41+42+"}, {39, "40+43+"}, {44, "34+39+"}}}},
    {5, {Operacao::Despesa, {{56, "56+"}, {57, "57+"}, {55, "56+57+"}}}},
    {6, {Operacao::Despesa, {{58, "59+60+"}, {62, "58+61+"}}}},
    {7, {Operacao::Soma, {{68, "63+64-65-66-67-"}}}},
    {8, {Operacao::Despesa, {{70, "71+72+73+"}}}},
    {9, {Operacao::Soma, {{74, "75+76+77+78+79+"}, {84, "74+80+81+82+83+84+"}}}},
    {10, {Operacao::Despesa, {{85, "86+87+"}, {92, "85+88+89+90+91+"}}}},
    {11, {Operacao::Despesa, {{94, "95+96+97+98+"}, {99, "100+101+"}, {93, "94+99+"}}}},
    {12, {Operacao::Disponibilidade, {{105, "102+103+104-"}, {108, "105+106+107-"}}}},
};

const Blocos kBlocosDeConsorcio{
    {13,
     {Operacao::Despesa,
      {{110, "111+112+113+114+115+"},
       {116, "117+118+119+120+121+"},
       {122, "123+124+125+126+127+"},
       {128, "129+130+"},
       {131, "132+133+"},
       {109, "110+116+122+128+131+"}}}},
};

// --- the temporary FUNDEB's revenue ----------------------------------------------------------

// A revenue line's condition on its sheets (r) and on its deductions (d: the deduction sheets against
// the sheets they reduce). No row in the table: every sheet, and every deduction.
struct CondicaoReceita
{
    Condicao r;
    Condicao d;
};
using ReceitasTemporario = EdicaoDeTabela<CondicaoReceita>;
using MudancaDeReceitaTemporario = Mudanca<CondicaoReceita>;

// The line's own sheets, and the deductions of those same sheets.
CondicaoReceita receita(const Condicao& r)
{
    return {r, Condicao::e({deducaoDoOrcamento(), naDeduzida(r)})};
}

// The line's own sheets, and the deductions of the sheets that meet `deduzidas`.
CondicaoReceita receita(const Condicao& r, const Condicao& deduzidas)
{
    return {r, Condicao::e({deducaoDoOrcamento(), naDeduzida(deduzidas)})};
}

// A FNDE transfer (sub-item `sub` of 5, sources 120 on): its revenue codes and those of the fund
// `fundo`; `deducoesDaTransferencia` counts only the deductions of the transfer's own codes.
CondicaoReceita transferenciaFnde(int sub, const char* fundo, bool deducoesDaTransferencia)
{
    const QString s = QString::number(sub);
    const QString f = QStringLiteral("1.") + QString::number(119 + sub);
    const Condicao propria = Condicao::prefixos(Coluna::CodigoReceita, {QStringLiteral("1718.05.%1.1").arg(s)});
    const Condicao daFonte = Condicao::prefixos(Coluna::FonteReceita, {f});
    const Condicao r = Condicao::e({Condicao::ou({propria, codre({fundo})}), daFonte});
    if (!deducoesDaTransferencia)
        return receita(r);
    return receita(r, Condicao::e({propria, daFonte}));
}

// The shares that go to FUNDEB (lines 39 to 44): only their deductions (95... and 97...) count, of
// the sheets of `origem`.
CondicaoReceita destinadaAoFundeb(const char* origem)
{
    return {codre({"-1"}), Condicao::e({codre({"95%", "97%"}), naDeduzida(codre({origem}))})};
}

const ReceitasTemporario kReceitasFundebTemporario{
    {3, receita(codre({"1118.01.1.1%"}))},
    {4, receita(codre({"1118.01.1%"}, {"1118.01.1.1%"}))},
    {6, receita(codre({"1118.01.4.1%"}))},
    {7, receita(codre({"1118.01.4.%"}, {"1118.01.4.1%"}))},
    {9, receita(codre({"1118.02.3.1%"}))},
    {10, receita(codre({"1118.02.3.%"}, {"1118.02.3.1%"}))},
    {11, receita(codre({"1113.03.%"}))},
    {14, receita(codre({"1718.01.2.1%"}))},
    {15, receita(codre({"1718.01.3.1%"}))},
    {16, receita(codre({"1718.01.4.1%"}))},
    {17, receita(codre({"1728.01.1.1%"}))},
    {18, receita(codre({"1718.06.1.1%"}))},
    {19, receita(codre({"1728.01.3.1%"}))},
    {20, receita(codre({"1718.01.5.1%"}))},
    {21, receita(codre({"1728.01.2.1%"}))},
    {22, receita(codre({"1718.01.8.1%"}))},
    {24, receita(codreFonte(codre({"1321%"}), fonte({"1.150%"})))},
    {26, transferenciaFnde(1, "2418.05.1%", true)},
    {27, transferenciaFnde(2, "2418.05.1%", true)},
    {28, transferenciaFnde(3, "2418.05.1%", true)},
    {29, transferenciaFnde(4, "2418.05.1%", true)},
    {30, receita(codreFonte(codre({"1718.05.9.1%", "2418.05.1%"}), fonte({"1.124%"})),
                 codreFonte(codre({"1718.05.9.1%"}), fonte({"1.124%"})))},
    {31, receita(codreFonte(codre({"1321%"}), fonte({"1.120%", "1.121%", "1.122%", "1.123%", "1.124%"})))},
    {33, receita(codreFonte(
             codre({"1718.10.2.1%", "1728.10.2.1%", "1738.10.2.1%", "2418.10.2.1%", "2428.10.2.1%", "2438.10.2.1%"}),
             fonte({"1.125%"})))},
    {34, receita(codreFonte(codre({"1321%"}), fonte({"1.125%"})))},
    {35, receita(codreFonte(codre({"2118.01.1.1%", "2128.01.1.1%"}), fonte({"1.130%"})))},
    {36, receita(fonte({"1.190%"}))},
    {39, destinadaAoFundeb("1718.01.2.1%")},
    {40, destinadaAoFundeb("1728.01.1.1%")},
    {41, destinadaAoFundeb("1718.06.1.1%")},
    {42, destinadaAoFundeb("1728.01.3.1%")},
    {43, destinadaAoFundeb("1718.01.5.1%")},
    {44, destinadaAoFundeb("1728.01.2.1%")},
    {46, receita(codre({"1758.01.1.1%"}))},
    {47, receita(codre({"1718.09%"}))},
    {48,
     receita(codreFonte(codre({"1321.00.1.1%"}), fonte({"1.112%", "1.113%", "1.114%", "1.115%", "1.116%", "1.117%"})))},
};

// 2020's chart: the ISS of the simple national regime, the FNDE's transfers without their deductions'
// own codes, the other FNDE transfers by exclusion and line 8's source 140.
const ReceitasTemporario kReceitasFundebTemporario2020(
    kReceitasFundebTemporario,
    {
        MudancaDeReceitaTemporario::troca(9, receita(codre({"1118.02.3.1%", "1118.02.4.1%"}))),
        MudancaDeReceitaTemporario::troca(10, receita(codre({"1118.02.3%", "1118.02.3.1%"},
                                                            {"1118.02.3.1%", "1118.02.4.1%"}))),
        MudancaDeReceitaTemporario::troca(26, transferenciaFnde(1, "2418.05%", false)),
        MudancaDeReceitaTemporario::troca(27, transferenciaFnde(2, "2418.05%", false)),
        MudancaDeReceitaTemporario::troca(28, transferenciaFnde(3, "2418.05%", false)),
        MudancaDeReceitaTemporario::troca(29, transferenciaFnde(4, "2418.05%", false)),
        MudancaDeReceitaTemporario::troca(30, receita(codreFonte(codre({"1718.05%", "2418.05%"},
                                                                       {"1718.05.1.1%", "1718.05.2.1%", "1718.05.3.1%",
                                                                        "1718.05.4.1%"}),
                                                                 fonte({"1.124%"})))),
        MudancaDeReceitaTemporario::troca(36, receita(fonte({"1.190%", "1.140%"}))),
    });

const int kLinhasPropriasGo[] = {51, 52, 54, 55, 78, 79};

// --- the permanent FUNDEB's revenue ----------------------------------------------------------

// A revenue line's condition on its sheets; its deductions are those of the same sheets.
using Receitas = EdicaoDeTabela<Condicao>;
using MudancaDeReceita = Mudanca<Condicao>;

const Receitas kReceitasFundebPermanente{
    {2, codre({"1118.01.1%"})},
    {3, codre({"1118.01.4%"})},
    {4, codre({"1118.02.3%", "1118.02.4%"})},
    {5, codre({"1113.03.%"})},
    {8, codre({"1718.01.2.1%"})},
    {9, codre({"1718.01.3.1%", "1718.01.4.1%"})},
    {10, codre({"1728.01.1.1%"})},
    {11, codre({"1728.01.3.1%"})},
    {12, codre({"1718.01.5.1%"})},
    {13, codre({"1728.01.2.1%"})},
    {14, codre({"1718.01.8.1%"})},
    // No nature begins with -1: the compensations stay 0 where the chart has no code for them.
    {15, codre({"-1%"})},
    {17, codre({"95%", "97%"})},
    {21, codre({"1758.01.1.1%"})},
    {22, codreFonte(codre({"1321%"}), fonte({"1.112%", "1.113%", "1.116%", "1.151%"}))},
    {24, codreFonte(codre({"1718.09.1.1%"}), fonte({"1.114%", "1.115%", "1.117%"}))},
    {25, codreFonte(codre({"1321%"}), fonte({"1.114%", "1.115%", "1.117%"}))},
    {27, codreFonte(codre({"1718.09.1.1%"}), fonte({"1.118%", "1.119%", "1.129%"}))},
    {28, codreFonte(codre({"1321%"}), fonte({"1.118%", "1.119%", "1.129%"}))},
    {75, codreFonte(codre({"1718.05.1.1%", "2418.05%", "1321%"}), fonte({"1.120%"}))},
    {76, codreFonte(codre({"1718.05.2.1%", "2418.05%", "1321%"}), fonte({"1.121%"}))},
    {77, codreFonte(codre({"1718.05.3.1%", "2418.05%", "1321%"}), fonte({"1.122%"}))},
    {78, codreFonte(codre({"1718.05.4.1%", "2418.05%", "1321%"}), fonte({"1.123%"}))},
    {79, codreFonte(outrasDoFnde(), fonte({"1.124%"}))},
    {80, codreFonte(codre({"1718.10.2.1%", "1728.10.2.1%", "1738.10.2.1%", "2418.10.2.1%", "2428.10.2.1%",
                           "2438.10.2.1%", "1321%"}),
                    fonte({"1.125%"}))},
    {81, fonte({"1.140%"})},
    {82, codreFonte(codre({"2118.01.1.1%", "2128.01.1.1%", "1321%"}), fonte({"1.130%"}))},
    {83, fonte({"1.190%", "1.150%"})},
};

// 2022's chart: new revenue codes and the standardised sources.
const Receitas kReceitasFundebPermanente2022(
    kReceitasFundebPermanente,
    {
        MudancaDeReceita::troca(2, codre({"1112.50%"})),
        MudancaDeReceita::troca(3, codre({"1112.53%"})),
        MudancaDeReceita::troca(4, codre({"1114.51%"})),
        MudancaDeReceita::troca(5, codre({"1113.03%"})),
        MudancaDeReceita::troca(8, codre({"1711.51.1%"})),
        MudancaDeReceita::troca(9, codre({"1711.51.2%", "1711.51.3%"})),
        MudancaDeReceita::troca(10, codre({"1721.50%"})),
        MudancaDeReceita::troca(11, codre({"1721.52%"})),
        MudancaDeReceita::troca(12, codre({"1711.52%"})),
        MudancaDeReceita::troca(13, codre({"1721.51%"})),
        MudancaDeReceita::troca(14, codre({"1711.55%"})),
        MudancaDeReceita::troca(15, codreFonte(codre({"1719.61%"}), fonte({"_.718%"}))),
        MudancaDeReceita::troca(21, codreFonte(codre({"1751.50%"}), fonte({"1.540%"}))),
        MudancaDeReceita::troca(22, codreFonte(rendimentos(), fonte({"1.540%"}))),
        MudancaDeReceita::troca(24, codreFonte(codre({"1715.51%"}), fonte({"1.541%"}))),
        MudancaDeReceita::troca(25, codreFonte(rendimentos(), fonte({"1.541%"}))),
        MudancaDeReceita::troca(27, codreFonte(codre({"1715.50%"}), fonte({"1.542%"}))),
        MudancaDeReceita::troca(28, codreFonte(rendimentos(), fonte({"1.542%"}))),
        MudancaDeReceita::troca(75, codreFonte(codre({"1714.50%", "1321%", "1329%", "1922.99%"}), fonte({"_.550%"}))),
        MudancaDeReceita::troca(76, codreFonte(codre({"1714.51%", "1321%", "1329%", "1922.99%"}), fonte({"_.551%"}))),
        MudancaDeReceita::troca(77, codreFonte(codre({"1714.52%", "1321%", "1329%", "1922.99%"}), fonte({"_.552%"}))),
        MudancaDeReceita::troca(78, codreFonte(codre({"1714.53%", "1321%", "1329%", "1922.99%"}), fonte({"_.553%"}))),
        MudancaDeReceita::troca(79,
                                codreFonte(codre({"1714.54%", "1714.55%", "1714.56%", "1714.57%", "1714.58%",
                                                  "1714.59%", "2412.50%", "1321%", "1329%", "1714.99%", "1922.99%"}),
                                           fonte({"_.569%"}))),
        MudancaDeReceita::troca(80, codreFonte(codre({"1717.51%", "1724.51%", "1732.51%", "1741.51%", "1761.51%",
                                                      "2414.51%", "2422.51%", "2432.51%", "2441.51%", "1321%", "1329%",
                                                      "1922.01%"}),
                                               fonte({"_.570%", "_.571%", "_.572%", "_.575%"}))),
        MudancaDeReceita::troca(81, codreFonte(codre({"1712.52%", "1722.52%", "1321.01%", "1321.02%", "1321.03%",
                                                      "1321.05%", "1329.99%", "1922.99%"}),
                                               fonte({"_.573%"}))),
        MudancaDeReceita::troca(82, codreFonte(codre({"2112.50%", "2122.50%", "1321.01%", "1321.02%", "1321.03%",
                                                      "1321.05%", "1329.99%", "1922.99%"}),
                                               fonte({"_.574%"}))),
        MudancaDeReceita::troca(83, Condicao::ou({codreFonte(codre({"1719.56%", "1922.99%"}), fonte({"_.544%"})),
                                                  codreFonte(codre({"1729.52%", "1791.51%", "2429.51%", "2461.51%",
                                                                    "2491.51%", "1922.99%", "1999.99%", "2999.99%"}),
                                                             fonte({"_.576%", "_.599%"}))})),
    });

// RS's court keeps 2021's revenue codes in 2022 with the standardised sources of the exercise.
const Receitas kReceitasFundebPermanenteRs2022(
    kReceitasFundebPermanente,
    {
        MudancaDeReceita::troca(22, codreFonte(codre({"1321%"}), fonte({"1.540%"}))),
        MudancaDeReceita::troca(24, codreFonte(codre({"1718.09.1.1%"}), fonte({"1.541%"}))),
        MudancaDeReceita::troca(25, codreFonte(codre({"1321%"}), fonte({"1.541%"}))),
        MudancaDeReceita::troca(27, codreFonte(codre({"1718.09.1.1%"}), fonte({"1.542%"}))),
        MudancaDeReceita::troca(28, codreFonte(codre({"1321%"}), fonte({"1.542%"}))),
        MudancaDeReceita::troca(75, codreFonte(codre({"1718.05.1.1%", "2418.05%", "1321%"}), fonte({"1.550%"}))),
        MudancaDeReceita::troca(76, codreFonte(codre({"1718.05.2.1%", "2418.05%", "1321%"}), fonte({"1.551%"}))),
        MudancaDeReceita::troca(77, codreFonte(codre({"1718.05.3.1%", "2418.05%", "1321%"}), fonte({"1.552%"}))),
        MudancaDeReceita::troca(78, codreFonte(codre({"1718.05.4.1%", "2418.05%", "1321%"}), fonte({"1.553%"}))),
        MudancaDeReceita::troca(79, codreFonte(outrasDoFnde(), fonte({"1.569%"}))),
        MudancaDeReceita::troca(80, codreFonte(codre({"1718.10.2.1%", "1728.10.2.1%", "1738.10.2.1%", "2418.10.2.1%",
                                                      "2428.10.2.1%", "2438.10.2.1%", "1321%"}),
                                               fonte({"1.570%", "1.571%", "1.572%", "1.575%"}))),
        MudancaDeReceita::troca(81, fonte({"1.573%"})),
        MudancaDeReceita::troca(82, codreFonte(codre({"2118.01.1.1%", "2128.01.1.1%", "1321%"}), fonte({"1.574%"}))),
        // Sources 576 and 599 whatever their first two characters.
        MudancaDeReceita::troca(83, Condicao::ou({codreFonte(codre({"1718.13%", "1928%"}), fonte({"_.544"})),
                                                  codreFonte(codre({"1728.99%", "1778.01.2%", "1928.02%", "2428.05%",
                                                                    "2468.01.2%", "2478.01.2%", "1928%", "1990.99%",
                                                                    "2998.01%"}),
                                                             fonte({"__576%", "__599%"}))})),
    });

// --- the expense lines' conditions on their sheets ------------------------------------------------

using Despesas = EdicaoDeTabela<Condicao>;
using MudancaDeDespesa = Mudanca<Condicao>;

namespace naFicha {

// The sheet's function, subfunction, programme and action (CFPRO) and its federal source, as LIKE
// patterns.
Condicao programa(std::initializer_list<const char*> p)
{
    return padroes(Coluna::ProgramaDespesa, p);
}

Condicao fonte(std::initializer_list<const char*> p)
{
    return padroes(Coluna::FonteDespesa, p);
}

// The stage of education is one of `etapas` (=, IN); `mascara`, the stage as LIKE without '%' reads
// it, trailing blanks included.
Condicao etapa(const QStringList& etapas)
{
    return Condicao::em(Coluna::EtapaDespesa, etapas);
}

Condicao etapaComo(const char* mascara)
{
    return Condicao::mascaras(Coluna::EtapaDespesa, {QString::fromLatin1(mascara)});
}

// The ledger's mark of the sheet's source is `marca`; or is not education's, a sheet without a mark
// counted as 'N'.
Condicao msc(const char* marca)
{
    return Condicao::em(Coluna::TipoMscDespesa, {QString::fromLatin1(marca)});
}

Condicao mscForaDaEducacao()
{
    return Condicao::ou({Condicao::nulo(Coluna::TipoMscDespesa), Condicao::nao(msc("ED"))});
}

// The nature of the sheet: its federal class, else its own (ClasseDespesa), or its own alone.
Condicao natureza(Coluna n, std::initializer_list<const char*> comeca,
                  std::initializer_list<const char*> naoComecaCom = {})
{
    return padroes(n, comeca, naoComecaCom);
}

Condicao naoComeca(Coluna n, const QStringList& prefixos)
{
    return Condicao::nao(Condicao::prefixos(n, prefixos));
}

// The natures of the inactive personnel (EXCETO_CATEC leaves them out).
Condicao inativos()
{
    return Condicao::prefixos(Coluna::ClasseDespesa, RreoAnexo8::categoriasDePessoal());
}

Condicao exceto()
{
    return Condicao::nao(inativos());
}

// --- the temporary FUNDEB's ---

Condicao infantil()
{
    return programa({"12.365%", "12.367%", "12.368%", "12.122%"});
}

// The fundamental education: its subfunctions, or the shared ones of the stage EF.
Condicao fundamental(const Condicao& ef, bool mais = false)
{
    const Condicao compartilhadas =
        mais ? programa({"12.367%", "12.368%", "12.122%", "12.306%"}) : programa({"12.367%", "12.368%", "12.122%"});
    return Condicao::ou({programa({"12.361%", "12.366%"}), Condicao::e({compartilhadas, ef})});
}

Condicao fundamentalTemporario()
{
    return fundamental(etapaComo("EF"));
}

Condicao fundeb60()
{
    return fonte({"_.112%", "_.114%", "_.116.0060", "_.117.0060"});
}

Condicao fundeb40()
{
    return fonte({"_.113%", "_.115%", "_.116.0040", "_.117.0040"});
}

Condicao fundeb()
{
    return fonte({"_.112%", "_.113%", "_.114%", "_.115%", "_.116%", "_.117%"});
}

Condicao impostos()
{
    return Condicao::ou({fonte({"_.111%"}), Condicao::e({fonte({"_.001%"}), msc("ED")})});
}

Condicao infantilTemporario(const Condicao& etapa, const Condicao& fontes)
{
    return Condicao::e({infantil(), etapa, fontes});
}

// The own taxes and the free resources, of any use or of other uses than education.
Condicao impostosOuLivres()
{
    return fonte({"_.111%", "_.001%"});
}

Condicao impostosOuLivresSemEducacao()
{
    return Condicao::ou({fonte({"_.111%"}), Condicao::e({fonte({"_.001%"}), msc("N")})});
}

Condicao outrasEtapas(const char* subfuncao, const Condicao& fontes)
{
    return Condicao::e({Condicao::prefixos(Coluna::ProgramaDespesa, {QString::fromLatin1(subfuncao)}), fontes});
}

// GO's court codes its resources by families (FONGRUPO || FONCODIGO || VINGRUPO).
Condicao familias(std::initializer_list<const char*> f)
{
    QStringList prefixos;
    for (const char* p : f)
        prefixos << QString::fromLatin1(p);
    return Condicao::prefixos(Coluna::FamiliaFonteDespesa, prefixos);
}

// --- the permanent FUNDEB's ---

Condicao inf()
{
    return infantil();
}

Condicao infMais()
{
    return programa({"12.365%", "12.367%", "12.368%", "12.122%", "12.306%"});
}

Condicao bas()
{
    return programa({"12.361%", "12.365%", "12.366%", "12.367%", "12.368%", "12.122%"});
}

Condicao edu()
{
    return programa(
        {"12.361%", "12.362%", "12.363%", "12.364%", "12.365%", "12.366%", "12.367%", "12.368%", "12.122%", "12.306%"});
}

Condicao fund(bool mais)
{
    return fundamental(etapa({QStringLiteral("EF")}), mais);
}

// MED, SUP and PROF: their own subfunction, or the shared ones with their stage.
Condicao etapaFinal(const char* subfuncao, const char* estagio)
{
    return Condicao::ou({Condicao::prefixos(Coluna::ProgramaDespesa, {QString::fromLatin1(subfuncao)}),
                         Condicao::e({programa({"12.122%", "12.306%"}), etapa({QString::fromLatin1(estagio)})})});
}

Condicao med()
{
    return etapaFinal("12.362", "EM");
}

Condicao sup()
{
    return etapaFinal("12.364", "ES");
}

Condicao prof()
{
    return etapaFinal("12.363", "EP");
}

const QStringList kCr{QStringLiteral("CR")};
const QStringList kPe{QStringLiteral("PE")};
const QStringList kCrPe{QStringLiteral("CR"), QStringLiteral("PE")};

Condicao own()
{
    return Condicao::ou({fonte({"1.111%"}), Condicao::e({fonte({"1.001%"}), msc("ED")})});
}

Condicao outrasFontes()
{
    return Condicao::ou(
        {fonte({"_.120%", "_.121%", "_.122%", "_.123%", "_.124%", "_.125%", "_.130%", "_.140%", "_.150%", "_.190%"}),
         Condicao::e({fonte({"_.001%"}), mscForaDaEducacao()})});
}

// The source 500 without a complement: none, or '0'.
Condicao outrasFontesPadronizadas()
{
    const Condicao semComplemento =
        Condicao::ou({Condicao::nulo(Coluna::ComplementoGravadoDespesa),
                      Condicao::em(Coluna::ComplementoGravadoDespesa, {QStringLiteral("0")})});
    return Condicao::ou({fonte({"_.550%", "_.551%", "_.552%", "_.553%", "_.569%", "_.570%", "_.571%", "_.572%",
                                "_.573%", "_.574%", "_.576%", "_.599%", "1.709%", "1.755%", "_.706%"}),
                         Condicao::e({fonte({"_.500%"}), semComplemento})});
}

Condicao complemento(const char* c)
{
    return Condicao::em(Coluna::ComplementoDespesa, {QString::fromLatin1(c)});
}

Condicao n70()
{
    return Condicao::e({natureza(Coluna::ClasseDespesa, {"3.1%"}, {"3.1.71%"}), exceto()});
}

// NALL; `pessoal` the test of the inactive personnel's natures (EXCETO_CATEC, or line 88's two).
Condicao nall(const Condicao& pessoal)
{
    return Condicao::e({natureza(Coluna::ClasseDespesa, {"3%", "4%"},
                                 {"3.1.71%", "3.2.71%", "3.3.71%", "4.4.71%", "4.5.71%", "4.6.71%"}),
                        pessoal});
}

Condicao nall()
{
    return nall(exceto());
}

// The natures of the elements 01 and 03 of personnel, of any modality, and of the inactive personnel
// from 3.1.90.91.09 on.
QStringList pessoalInativo()
{
    QStringList p{QStringLiteral("3.1.__.01"), QStringLiteral("3.1.__.03")};
    for (const char* c : kPessoalInativo)
        p << QString::fromLatin1(c).chopped(1);
    return p;
}

Condicao p25(Coluna n)
{
    return naoComeca(n, pessoalInativo());
}

Condicao fontesEducacao()
{
    return fonte({"_.1%", "_.001%"});
}

Condicao profissionais60()
{
    return fonte({"_.112%", "_.114%", "_.116.0060", "_.117.0060", "_.118%", "_.129.0060"});
}

Condicao outras40()
{
    return fonte({"_.113%", "_.115%", "_.116.0040", "_.117.0040", "_.119%", "_.129.0040"});
}

Condicao vaat()
{
    return fonte({"1.118%", "1.119%", "1.129%"});
}

Condicao fundebPadronizado()
{
    return fonte({"_.540%", "_.541%", "_.542%"});
}

Condicao propriosPadronizados()
{
    return Condicao::e({fonte({"1.500%", "1.718%"}), complemento("1001")});
}

// The additional resources of middle, higher and professional education.
Condicao adicionais()
{
    return Condicao::ou({inativos(), Condicao::e({outrasFontesPadronizadas(), nall()})});
}

Condicao fundebImpostos()
{
    return fonte({"_.112%", "_.113%", "_.116%"});
}

Condicao vaaf()
{
    return fonte({"_.114%", "_.115%", "_.117%"});
}

Condicao vaatDeQualquerExercicio()
{
    return fonte({"_.118%", "_.119%", "_.129%"});
}

Condicao outrosRecursos()
{
    return fonte({"_.120%", "_.121%", "_.122%", "_.123%", "_.124%", "_.125%", "_.130%", "_.140%", "_.150%", "_.190%"});
}

Condicao outrosDaInfantil()
{
    return Condicao::ou({fonte({"_.120%", "_.121%", "_.122%", "_.123%", "_.124%", "_.125%", "_.130%", "_.140%",
                                "_.150%", "_.190%", "2.111%", "2.001%"}),
                         Condicao::e({fonte({"_.001%"}), msc("N")})});
}

// --- the expense lines' conditions, by edition -------------------------------------------------

const Despesas kDespesaTemporario{
    {51, infantilTemporario(etapa(kCrPe), fundeb60())},
    {52, Condicao::e({fundamentalTemporario(), fundeb60()})},
    {54, infantilTemporario(etapa(kCrPe), fundeb40())},
    {55, Condicao::e({fundamentalTemporario(), fundeb40()})},
    {72, infantilTemporario(etapaComo("CR"), fundeb())},
    {73, infantilTemporario(etapaComo("CR"), impostos())},
    {75, infantilTemporario(etapaComo("PE"), fundeb())},
    {76, infantilTemporario(etapaComo("PE"), impostos())},
    {78, Condicao::e({fundamentalTemporario(), fundeb()})},
    {79, Condicao::e({fundamentalTemporario(), impostos()})},
    {80, outrasEtapas("12.362", impostosOuLivresSemEducacao())},
    {81, outrasEtapas("12.364", impostosOuLivresSemEducacao())},
    {82, outrasEtapas("12.363", impostosOuLivresSemEducacao())},
    {83,
     Condicao::e({Condicao::prefixos(Coluna::ProgramaDespesa, {QStringLiteral("12")},
                                     {QStringLiteral("12.362"), QStringLiteral("12.363"), QStringLiteral("12.364")}),
                  fonte({"_.001%"}), msc("N")})},
    {94, fonte({"_.150%"})},
    {95, fonte({"_.120%"})},
    {96, fonte({"_.130%"})},
    {97, fonte({"_.121%", "_.122%", "_.123%", "_.124%", "_.125%", "_.140%", "_.190%"})},
};

// From 2020 the middle, higher and professional education count every free resource.
const Despesas kDespesaTemporario2020(kDespesaTemporario,
                                      {
                                          MudancaDeDespesa::troca(80, outrasEtapas("12.362", impostosOuLivres())),
                                          MudancaDeDespesa::troca(81, outrasEtapas("12.364", impostosOuLivres())),
                                          MudancaDeDespesa::troca(82, outrasEtapas("12.363", impostosOuLivres())),
                                      });

// GO's own expense lines, by GO code: the FUNDEB's 60 % and 40 % and the own resources by their
// families, of the exercise (2019) or of any (from 2020, the family's year digit free).
Condicao despesaGo(int codigo, bool deQualquerAno)
{
    const char* fundeb60 = deQualquerAno ? "_18" : "118";
    const char* fundeb40 = deQualquerAno ? "_19" : "119";
    const char* proprios1 = deQualquerAno ? "_01" : "101";
    const char* proprios0 = deQualquerAno ? "_00" : "100";
    const Condicao fundamentalGo = programa({"12.361%", "12.122%"});
    const Condicao infantilGo = programa({"12.365%", "12.367%"});
    switch (codigo) {
    case 51:
        return Condicao::e({programa({"12.365%"}), familias({fundeb60})});
    case 52:
        return Condicao::e({fundamentalGo, familias({fundeb60})});
    case 54:
        return Condicao::e({programa({"12.365%"}), familias({fundeb40})});
    case 55:
        return Condicao::e({fundamentalGo, familias({fundeb40})});
    case 78:
        return Condicao::e({infantilGo, familias({fundeb60, fundeb40})});
    case 79:
        return Condicao::e({infantilGo, familias({proprios1, proprios0})});
    default:
        return {};
    }
}

// GO's expense: its own lines, and the national ones of the other stages (78 to 83) and of the
// additional resources (94 to 97), moved as its list moves them.
QVector<Despesas::Linha> despesasGo(const Despesas& nacional)
{
    QVector<Despesas::Linha> go;
    for (int codigo : kLinhasPropriasGo)
        go << Despesas::Linha(codigo, despesaGo(codigo, false));
    for (int codigo : {78, 79, 80, 81, 82, 83, 94, 95, 96, 97})
        go << Despesas::Linha(codigoNoGo(codigo), nacional.valor(codigo).value_or(Condicao()));
    return go;
}

const Despesas kDespesaGo(despesasGo(kDespesaTemporario));

// GO from 2020: the families of any exercise and the national lines of 2020.
const Despesas kDespesaGo2020(kDespesaGo,
                              {
                                  MudancaDeDespesa::troca(51, despesaGo(51, true)),
                                  MudancaDeDespesa::troca(52, despesaGo(52, true)),
                                  MudancaDeDespesa::troca(54, despesaGo(54, true)),
                                  MudancaDeDespesa::troca(55, despesaGo(55, true)),
                                  MudancaDeDespesa::troca(78, despesaGo(78, true)),
                                  MudancaDeDespesa::troca(79, despesaGo(79, true)),
                                  MudancaDeDespesa::troca(codigoNoGo(80), *kDespesaTemporario2020.valor(80)),
                                  MudancaDeDespesa::troca(codigoNoGo(81), *kDespesaTemporario2020.valor(81)),
                                  MudancaDeDespesa::troca(codigoNoGo(82), *kDespesaTemporario2020.valor(82)),
                              });

// The consortium lines (CONSORCIO_TIPICAS): the national stages' conditions of 2020.
QVector<Despesas::Linha> consorcioTemporario(const Despesas& nacional)
{
    const auto de = [&nacional](int codigo) { return nacional.valor(codigo).value_or(Condicao()); };
    const auto etapaPropria = [](const char* subfuncao) {
        return outrasEtapas(subfuncao, fonte({"_.001%", "_.111%"}));
    };
    return {{118, de(72)},
            {119, de(73)},
            {121, de(75)},
            {122, de(76)},
            {124, de(78)},
            {125, de(79)},
            {126, etapaPropria("12.362")},
            {127, etapaPropria("12.364")},
            {128, etapaPropria("12.363")},
            {129, de(83)}};
}

const Despesas kConsorcioTemporario(consorcioTemporario(kDespesaTemporario2020));

const Despesas kDespesaPermanente{
    {36, Condicao::e({inf(), etapa(kCr), profissionais60()})},
    {37, Condicao::e({inf(), etapa(kPe), profissionais60()})},
    {38, Condicao::e({fund(false), profissionais60()})},
    {41, Condicao::e({inf(), etapa(kCr), outras40()})},
    {42, Condicao::e({inf(), etapa(kPe), outras40()})},
    {43, Condicao::e({fund(false), outras40()})},
    {45, Condicao::e({bas(), fonte({"1.112%", "1.114%", "1.116.0060", "1.117.0060", "1.118%", "1.129.0060"})})},
    {46, Condicao::e({bas(), fonte({"1.112%", "1.113%", "1.116%"})})},
    {47, Condicao::e({bas(), fonte({"1.114%", "1.115%", "1.117%"})})},
    {48, Condicao::e({bas(), vaat()})},
    {49, Condicao::e({inf(), etapa(kCrPe), vaat()})},
    {50, Condicao::e({bas(), natureza(Coluna::ClassePropriaDespesa, {"4%"}), vaat()})},
    {59, Condicao::e({inf(), etapa(kCr), own()})},
    {60, Condicao::e({inf(), etapa(kPe), own()})},
    {61, Condicao::e({fund(false), own()})},
    {86, Condicao::e({infMais(), etapa(kCr), outrasFontes()})},
    {87, Condicao::e({infMais(), etapa(kPe), outrasFontes()})},
    {88, Condicao::e({fund(true), outrasFontes()})},
    {89, med()},
    {90, sup()},
    {91, prof()},
    {95, Condicao::e({edu(), fontesEducacao(), natureza(Coluna::ClassePropriaDespesa, {"3.1%"}),
                      p25(Coluna::ClassePropriaDespesa)})},
    {96, Condicao::e({edu(), fontesEducacao(), Condicao::prefixos(Coluna::ClassePropriaDespesa, pessoalInativo())})},
    {97, Condicao::e({edu(), fontesEducacao(), natureza(Coluna::ClassePropriaDespesa, {"3.3.50%"})})},
    {98, Condicao::e({edu(), fontesEducacao(), natureza(Coluna::ClassePropriaDespesa, {"3%"}, {"3.1%", "3.3.50%"})})},
    {100, Condicao::e({edu(), fontesEducacao(), natureza(Coluna::ClassePropriaDespesa, {"4.__.50%"})})},
    {101, Condicao::e({edu(), fontesEducacao(), natureza(Coluna::ClassePropriaDespesa, {"4%"}, {"4.__.50%"})})},
};

// 2022: the standardised sources with their complements, and only the natures of education spending.
Condicao outrasPadronizadasDaInfantil(const QStringList& estagio)
{
    return Condicao::e(
        {infMais(), etapa(estagio), Condicao::ou({Condicao::e({outrasFontesPadronizadas(), nall()}), inativos()})});
}

const Despesas kDespesaPermanente2022(
    kDespesaPermanente,
    {
        MudancaDeDespesa::troca(36, Condicao::e({inf(), etapa(kCr), fundebPadronizado(), complemento("1070"), n70()})),
        MudancaDeDespesa::troca(37, Condicao::e({inf(), etapa(kPe), fundebPadronizado(), complemento("1070"), n70()})),
        MudancaDeDespesa::troca(38, Condicao::e({fund(false), fundebPadronizado(), complemento("1070"), n70()})),
        MudancaDeDespesa::troca(41, Condicao::e({inf(), etapa(kCr), Condicao::nao(complemento("1070")),
                                                 fundebPadronizado(), nall()})),
        MudancaDeDespesa::troca(42, Condicao::e({inf(), etapa(kPe), Condicao::nao(complemento("1070")),
                                                 fundebPadronizado(), nall()})),
        MudancaDeDespesa::troca(43, Condicao::e({fund(false), fundebPadronizado(), Condicao::nao(complemento("1070")),
                                                 nall()})),
        MudancaDeDespesa::troca(45, Condicao::e({bas(), fonte({"1.540%", "1.541%", "1.542%"}), complemento("1070"),
                                                 n70()})),
        MudancaDeDespesa::troca(46, Condicao::e({bas(), fonte({"1.540%"}), nall()})),
        MudancaDeDespesa::troca(47, Condicao::e({bas(), fonte({"1.541%"}), nall()})),
        MudancaDeDespesa::troca(48, Condicao::e({bas(), fonte({"1.542%"}), nall()})),
        MudancaDeDespesa::troca(49, Condicao::e({inf(), etapa(kCrPe), fonte({"1.542%"}), nall()})),
        MudancaDeDespesa::troca(50, Condicao::e({bas(), fonte({"1.542%"}),
                                                 natureza(Coluna::ClasseDespesa, {"4%"},
                                                          {"4.4.71%", "4.5.71%", "4.6.71%"})})),
        MudancaDeDespesa::troca(59, Condicao::e({inf(), etapa(kCr), propriosPadronizados(), nall()})),
        MudancaDeDespesa::troca(60, Condicao::e({inf(), etapa(kPe), propriosPadronizados(), nall()})),
        MudancaDeDespesa::troca(61, Condicao::e({fund(false), propriosPadronizados(), nall()})),
        MudancaDeDespesa::troca(86, outrasPadronizadasDaInfantil(kCr)),
        MudancaDeDespesa::troca(87, outrasPadronizadasDaInfantil(kPe)),
        MudancaDeDespesa::troca(
            88,
            Condicao::e({fund(true),
                         Condicao::ou({inativos(), Condicao::e({outrasFontesPadronizadas(),
                                                                nall(naoComeca(Coluna::ClasseDespesa,
                                                                               {QStringLiteral("3.1.90.01"),
                                                                                QStringLiteral("3.1.90.03")}))})})})),
        MudancaDeDespesa::troca(89, Condicao::e({med(), adicionais()})),
        MudancaDeDespesa::troca(90, Condicao::e({sup(), adicionais()})),
        MudancaDeDespesa::troca(91, Condicao::e({prof(), adicionais()})),
        MudancaDeDespesa::troca(95, Condicao::e({edu(), natureza(Coluna::ClasseDespesa, {"3.1%"}),
                                                 p25(Coluna::ClasseDespesa)})),
        MudancaDeDespesa::troca(
            96, Condicao::e({edu(), Condicao::ou({inativos(), natureza(Coluna::ClasseDespesa, {"3.1.91.92.06%"})})})),
        MudancaDeDespesa::troca(97, Condicao::e({edu(), natureza(Coluna::ClasseDespesa, {"3.3.50%"})})),
        MudancaDeDespesa::troca(98, Condicao::e({edu(), natureza(Coluna::ClasseDespesa, {"3%"}, {"3.1%", "3.3.50%"})})),
        MudancaDeDespesa::troca(100, Condicao::e({edu(), natureza(Coluna::ClasseDespesa, {"4.__.50%"})})),
        MudancaDeDespesa::troca(101, Condicao::e({edu(), natureza(Coluna::ClasseDespesa, {"4%"}, {"4.__.50%"})})),
    });

// The consortium lines (DESPESA_EDUCACAO), the same in every edition of the form.
const Despesas kConsorcioPermanente{
    {111, Condicao::e({inf(), etapa(kCrPe), fundebImpostos()})},
    {112, Condicao::e({inf(), etapa(kCrPe), vaaf()})},
    {113, Condicao::e({inf(), etapa(kCrPe), vaatDeQualquerExercicio()})},
    {114, Condicao::e({inf(), etapa(kCrPe), own()})},
    {115, Condicao::e({infMais(), etapa(kCrPe), outrosDaInfantil()})},
    {117, Condicao::e({fund(false), fundebImpostos()})},
    {118, Condicao::e({fund(false), vaaf()})},
    {119, Condicao::e({fund(false), vaatDeQualquerExercicio()})},
    {120, Condicao::e({fund(false), own()})},
    {121, Condicao::e({fund(true), outrosDaInfantil()})},
    {123, programa({"-1"})},
    {124, programa({"-1"})},
    {125, programa({"-1"})},
    {126, Condicao::e({med(), fonte({"_.111%"})})},
    {127, Condicao::e({med(), outrosRecursos()})},
    {129, Condicao::e({sup(), fonte({"_.001%", "_.111%"})})},
    {130, Condicao::e({sup(), outrosRecursos()})},
    {132, Condicao::e({prof(), fonte({"_.001%", "_.111%"})})},
    {133, Condicao::e({prof(), outrosRecursos()})},
};

} // namespace naFicha

// --- the listing of commitments ------------------------------------------------------------------

// Commitments carried from earlier exercises in basic education (the sheet's account 3211...) of the
// sources `fontes`, cancelled (a negative commitment) in 2019 or before.
Condicao restosCancelados(const Condicao& fontes)
{
    return Condicao::e({Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")}), naFicha::bas(), fontes,
                        Condicao::menor(Coluna::SinalEmpenho, 0), Condicao::menor(Coluna::AnoEmpenho, 2020)});
}

// The stages lines 4 and 5 of the listing take: nursery and pre-school, and fundamental education.
Condicao etapasDaListagem()
{
    return Condicao::ou({Condicao::e({naFicha::inf(), naFicha::etapa(naFicha::kCrPe)}), naFicha::fund(false)});
}

// The FUNDEB's and the own taxes' sources of lines 1 and 2: of 2019 to 2021, and the standardised ones
// of 2022 with the source 500 of the complement 1070.
Condicao fundebEImpostos()
{
    return Condicao::ou({naFicha::fundeb(), naFicha::impostos()});
}

Condicao fundebEImpostosPadronizados()
{
    return Condicao::ou({naFicha::fonte({"_.540%", "_.541%"}),
                         Condicao::e({naFicha::fonte({"_.500%"}), naFicha::complemento("1070")})});
}

// The commitments each line of the listing (1 .. 7) takes, on the sheet and the commitment; lines 6 and
// 7 of 2019 to 2021 are the expense lines 47 and 48 of the permanent FUNDEB.
const Despesas kListagem2019{
    {1, Condicao::e({naFicha::inf(), naFicha::etapa(naFicha::kCrPe), fundebEImpostos()})},
    {2, Condicao::e({naFicha::fund(false), fundebEImpostos()})},
    {3, Condicao::ou({naFicha::fonte({"1.114%", "1.115%", "1.117%"}), restosCancelados(naFicha::fundeb())})},
    {4, Condicao::e({etapasDaListagem(), naFicha::fundeb60()})},
    {5, Condicao::e({etapasDaListagem(), naFicha::fundeb40()})},
    {6, *naFicha::kDespesaPermanente.valor(47)},
    {7, *naFicha::kDespesaPermanente.valor(48)},
};

const Despesas kListagem2022{
    {1, Condicao::e({naFicha::inf(), naFicha::etapa(naFicha::kCrPe), fundebEImpostosPadronizados()})},
    {2, Condicao::e({naFicha::fund(false), fundebEImpostosPadronizados()})},
    {3, Condicao::ou({naFicha::fonte({"1.541%"}), restosCancelados(naFicha::fundebPadronizado())})},
    {4, Condicao::e({etapasDaListagem(), naFicha::fonte({"_.540%", "_.541%"}), naFicha::complemento("1070")})},
    {5, Condicao::e({etapasDaListagem(), naFicha::fonte({"_.540%", "_.541%"})})},
    {6, Condicao::e({naFicha::bas(), naFicha::fonte({"1.541%"})})},
    {7, Condicao::e({naFicha::bas(), naFicha::fonte({"1.542%"})})},
};

// What the listing of an exercise takes: its lines; and, of the line `linhaDosPagamentos`, also the
// commitments paid up to the day from the sheets `pagos` admits (the own education resources of
// earlier exercises) and, at the year's end, those still to pay that `aPagar` admits (the own taxes).
struct ListagemEnsino
{
    const Despesas* linhas = nullptr;
    int linhaDosPagamentos = 0;
    Condicao pagos;
    Condicao aPagar;
};

const Edicao<ListagemEnsino> kListagensEnsino[] = {
    {2019,
     2021,
     layouts::kTodos,
     {&kListagem2019, 3,
      Condicao::ou({naFicha::fonte({"2.111%"}), Condicao::e({naFicha::fonte({"2.001%"}), naFicha::msc("ED")})}),
      Condicao::e({naFicha::bas(), naFicha::own()})}},
    {2022,
     2022,
     layouts::kTodos,
     {&kListagem2022, 3, Condicao::e({naFicha::fonte({"1.500%"}), naFicha::complemento("1001")}),
      Condicao::e({naFicha::bas(), naFicha::fonte({"1.500%"}), naFicha::complemento("1001")})}},
};

// --- the permanent FUNDEB's other lines ------------------------------------------------------

// The carried-over commitments' lines: each line's condition on the commitment and its sheet.
using CondicoesDosRestos = EdicaoDeTabela<Condicao>;
using MudancaDosRestos = Mudanca<Condicao>;

// The source the commitment carries.
Condicao fonteDoEmpenho(std::initializer_list<const char*> p)
{
    return padroes(Coluna::FonteEmpenho, p);
}

// The commitment's own nature passes the test of what counts as education spending.
Condicao naturezaDeEnsinoDoEmpenho()
{
    return naFicha::nall().comColuna(Coluna::ClasseDespesa, Coluna::ClasseDoEmpenho);
}

// The education's share of the unbound resources: source 001 marked 'ED' in the ledger.
Condicao livresDoEnsino()
{
    return Condicao::e({fonteDoEmpenho({"_.001%"}), Condicao::em(Coluna::TipoMscEmpenho, {QStringLiteral("ED")})});
}

// The programmes of education of line 101: the sheet's, or, where the sheet has none, the one the
// commitment was carried with (COALESCE(sheet, commitment)).
Condicao programasDoEnsino(bool doEmpenho)
{
    const std::initializer_list<const char*> p{"12.361%", "12.365%", "12.366%", "12.367%", "12.368%", "12.122%"};
    const Condicao daFicha = padroes(Coluna::ProgramaDespesa, p);
    if (!doEmpenho)
        return daFicha;
    return Condicao::ou(
        {daFicha, Condicao::e({Condicao::nulo(Coluna::ProgramaDespesa), padroes(Coluna::ProgramaAnteriorEmpenho, p)})});
}

// The temporary FUNDEB's lines 101 and 102, by their national codes; GO's court reads the programme of
// the sheet alone.
CondicoesDosRestos restosFundebTemporario(bool programaDoEmpenho)
{
    return CondicoesDosRestos{
        {101, Condicao::ou(
                  {fonteDoEmpenho({"_.111%"}), Condicao::e({livresDoEnsino(), programasDoEnsino(programaDoEmpenho)})})},
        {102, fonteDoEmpenho({"_.112%", "_.113%", "_.114%", "_.115%", "_.116%", "_.117%"})},
    };
}

const CondicoesDosRestos kRestosFundebTemporario = restosFundebTemporario(true);
const CondicoesDosRestos kRestosFundebTemporarioGo = restosFundebTemporario(false);

// The permanent FUNDEB's lines 71 to 73.
const CondicoesDosRestos kRestosFundebPermanente{
    {71, Condicao::ou({fonteDoEmpenho({"_.111%"}), livresDoEnsino()})},
    {72, fonteDoEmpenho({"_.112%", "_.113%", "_.116%"})},
    {73, fonteDoEmpenho({"_.114%", "_.115%", "_.117%", "_.118%", "_.119%", "_.129%"})},
};

const CondicoesDosRestos kRestosFundebPermanente2022(
    kRestosFundebPermanente,
    {
        MudancaDosRestos::troca(71, Condicao::e({fonteDoEmpenho({"_.500%", "_.718%"}),
                                                 Condicao::em(Coluna::ComplementoEmpenho, {QStringLiteral("1001")}),
                                                 naturezaDeEnsinoDoEmpenho()})),
        MudancaDosRestos::troca(72, Condicao::e({fonteDoEmpenho({"_.540%"}), naturezaDeEnsinoDoEmpenho()})),
        MudancaDosRestos::troca(73, Condicao::e({fonteDoEmpenho({"_.541%", "_.542%"}), naturezaDeEnsinoDoEmpenho()})),
    });

// The FUNDEB's surplus (lines 31 and 32): the sources of the exercise's and of earlier exercises' cash,
// of the bank account's detail (and of the carried commitments).
using FontesDaConta = EdicaoDeTabela<Condicao>;
using MudancaDasFontes = Mudanca<Condicao>;

Condicao fonteDaConta(std::initializer_list<const char*> p)
{
    return padroes(Coluna::FonteConta, p);
}

const FontesDaConta kSuperavitFundebPermanente{
    {31, fonteDaConta({"1.112%", "1.113%", "1.114%", "1.115%", "1.116%", "1.117%", "1.118%", "1.119%", "1.129%"})},
    {32, fonteDaConta({"2.112%", "2.113%", "2.114%", "2.115%", "2.116%", "2.117%", "2.118%", "2.119%", "2.129%"})},
};

const FontesDaConta
    kSuperavitFundebPermanente2022(kSuperavitFundebPermanente,
                                   {
                                       MudancaDasFontes::troca(31, fonteDaConta({"1.540%", "1.541%", "1.542%"})),
                                       MudancaDasFontes::troca(32, fonteDaConta({"2.540%", "2.541%", "2.542%"})),
                                   });

// The surplus spent in the first months (lines 56 and 57): the sheet's sources of earlier exercises.
Condicao fonteDaFicha(std::initializer_list<const char*> p)
{
    return padroes(Coluna::FonteDespesa, p);
}

const CondicoesDosRestos kSuperavitAplicadoFundebPermanente{
    {56, fonteDaFicha({"2.112%", "2.113%", "2.116%"})},
    {57, fonteDaFicha({"2.114%", "2.115%", "2.117%", "2.118%", "2.119%", "2.129%"})},
};

const CondicoesDosRestos
    kSuperavitAplicadoFundebPermanente2022(kSuperavitAplicadoFundebPermanente,
                                           {
                                               MudancaDosRestos::troca(56, fonteDaFicha({"2.540%"})),
                                               MudancaDosRestos::troca(57, fonteDaFicha({"2.541%", "2.542%"})),
                                           });

// The temporary FUNDEB's cash lines of receipts, by their national codes: the FUNDEB's and the
// salário-educação's receipts (104) and the income of their investments (108), on the revenue sheet.
using ReceitasDoCaixaTemporario = EdicaoDeTabela<Condicao>;

const ReceitasDoCaixaTemporario kCaixaFundebTemporario{
    {104, codre({"1758.01.1.1%", "1718.09.1.1%"})},
    {108, Condicao::e({codre({"1321%"}), Condicao::prefixos(Coluna::FonteReceita, kPrefixosFundeb)})},
};
const ReceitasDoCaixaTemporario kCaixaSalarioTemporario{
    {104, codre({"1718.05.1.1%"})},
    {108, Condicao::e({codre({"1321%"}), fonte({"_.120%"})})},
};

// The cash lines' sources and revenue codes: the FUNDEB's and the salário-educação's.
using ConjuntosDeCaixa = MontaAnexo8::ConjuntosDeCaixa;

const ConjuntosDeCaixa kCaixaFundebPermanente{
    {"_.112%", "_.113%", "_.114%", "_.115%", "_.116%", "_.117%", "_.118%", "_.119%", "_.129%"},
    {"_.120%"},
    {"1758.01.1.1%", "1718.09.1.1%", "1321%"},
    {"1718.05.1.1%", "2418.05%", "1321%"}};
const ConjuntosDeCaixa kCaixaFundebPermanente2022{
    {"_.540%", "_.541%", "_.542%"}, {"_.550%"}, {"1751.50%", "1715.5%", "1321%"}, {"1714.50%", "1321%"}};
// RS: the standardised sources with 2021's revenue codes.
const ConjuntosDeCaixa kCaixaFundebPermanenteRs2022{
    kCaixaFundebPermanente2022.fontesFundeb, kCaixaFundebPermanente2022.fontesSalario,
    kCaixaFundebPermanente.codigosFundeb, kCaixaFundebPermanente.codigosSalario};

// The withholding lines: the accounts of their extra-budget records (LIKE patterns, and those left out),
// and whether they are amounts to recover (an asset: a payment adds and a collection subtracts) rather
// than amounts withheld (owed: a collection adds and a payment subtracts).
struct ContasDaRetencao
{
    int codigo;
    QStringList contas;
    QStringList excecoes;
    bool aRecuperar;
};
using Retencoes = QVector<ContasDaRetencao>;

// By the national codes: the withholdings of the RPPS's contributions (2188x01), the other withholdings,
// and the amounts to recover (1138).
const Retencoes kRetencoesTemporario{
    {111, {"2188_01%"}, {}, false},
    {112, {"1138%"}, {}, true},
    {113, {"2188%"}, {"2188_01%"}, false},
};
const Retencoes kRetencoesPermanente{
    {106, {"2188%"}, {}, false},
    {107, {"1138%"}, {}, true},
};

} // namespace

// --- the editions ---------------------------------------------------------------------------

// Everything an edition of the annex chooses: its form, its tables and the choices its rules make. The
// fields of the other form stay at their defaults.
struct MontaAnexo8::EdicaoEnsino
{
    FormaAnexo8 forma = FormaAnexo8::FundebTemporario;
    const Linhas* linhas = nullptr;
    const Blocos* blocos = nullptr;
    // Whether it has rules; without them its lines stand alone, and the module runs nothing.
    bool enunciados = false;
    // The conditions of the revenue lines (of the temporary FUNDEB, and of the permanent one), of the
    // expense lines and of the consortium lines (none: the consortium lines have no rule) on their
    // sheets.
    const ReceitasTemporario* receitasTemporario = nullptr;
    const Receitas* receitas = nullptr;
    const Despesas* despesas = nullptr;
    const Despesas* consorcio = nullptr;

    // The temporary FUNDEB's. GO's court: the FUNDEB law's and the LDB's deductions (lines SN), the
    // national lines three or four codes further on, its own resource codes and rules of them.
    bool deducoesLegais = false;
    // PI's court: line 86 worked out from the FUNDEB's receipts, line 88 without the payment orders.
    bool complementacaoPelasReceitas = false;
    // The cash lines 104 and 108 count the deductions booked against their sheets.
    bool deducoesNaDisponibilidade = false;
    // GO's line 61 of the FUNDEB's deductions: the committed expense, not the liquidated.
    bool deducoesGoPeloEmpenhado = false;
    // GO's line 72 (the national 69): the payments of the budget's commitments, by a source the table of
    // sources has.
    bool pagamentosRateadosGo = false;

    // The permanent FUNDEB's. The revenue lines whose deductions count every deduction of the
    // deducted sheets, the FUNDEB's included.
    QVector<int> deducoesSemPrefixo;
    // The expense counts only the natures of education spending: the committed, liquidated and paid
    // amounts judged by the commitment's own nature, the surplus spent in the first months by the
    // budget line's.
    bool naturezasDeEnsino = false;
    // The surplus spent in the first months is that of the first four months (of January and
    // February in the first bimester), otherwise of the first three.
    bool superavitNoQuadrimestre = false;
    // The sources are the federation's standardised ones (500 with its complements, 540 to 599).
    bool fontesPadronizadas = false;
    // The carried-over commitments' lines (of the temporary FUNDEB by their national codes).
    const CondicoesDosRestos* restos = nullptr;
    const FontesDaConta* superavit = nullptr;
    const CondicoesDosRestos* superavitAplicado = nullptr;
    const ConjuntosDeCaixa* caixa = nullptr;
    // The temporary FUNDEB's cash lines of receipts (by their national codes).
    const ReceitasDoCaixaTemporario* caixaFundeb = nullptr;
    const ReceitasDoCaixaTemporario* caixaSalario = nullptr;
    // The withholding lines' accounts (of the temporary FUNDEB by their national codes).
    const Retencoes* retencoes = nullptr;
};

namespace {

using EdicaoEnsino = MontaAnexo8::EdicaoEnsino;

EdicaoEnsino fundebTemporario(const Linhas& linhas, const Blocos& blocos, const ReceitasTemporario* receitas,
                              const Despesas* despesas, const Despesas* consorcio)
{
    EdicaoEnsino e;
    e.linhas = &linhas;
    e.blocos = &blocos;
    e.enunciados = receitas != nullptr;
    e.receitasTemporario = receitas;
    e.despesas = despesas;
    e.consorcio = consorcio;
    e.restos = &kRestosFundebTemporario;
    e.caixaFundeb = &kCaixaFundebTemporario;
    e.caixaSalario = &kCaixaSalarioTemporario;
    e.retencoes = &kRetencoesTemporario;
    return e;
}

const EdicaoEnsino kNacional2019 = fundebTemporario(kLinhasFundebTemporario, kBlocosFundebTemporario,
                                                    &kReceitasFundebTemporario, &naFicha::kDespesaTemporario, nullptr);

const EdicaoEnsino kNacional2020 = [] {
    EdicaoEnsino e = fundebTemporario(kLinhasFundebTemporario, kBlocosFundebTemporario, &kReceitasFundebTemporario2020,
                                      &naFicha::kDespesaTemporario2020, &naFicha::kConsorcioTemporario);
    e.deducoesNaDisponibilidade = true;
    return e;
}();

// PI's court: the national edition of the year, its line 86 worked out from the FUNDEB's receipts.
EdicaoEnsino pi(EdicaoEnsino e)
{
    e.complementacaoPelasReceitas = true;
    return e;
}

// The state layouts of 2022 have their lines and nothing more.
EdicaoEnsino semEnunciados(const Linhas& linhas, const Blocos& blocos)
{
    return fundebTemporario(linhas, blocos, nullptr, nullptr, nullptr);
}

const EdicaoEnsino kGo2019 = [] {
    EdicaoEnsino e = fundebTemporario(kLinhasGo, kBlocosGo, &kReceitasFundebTemporario, &naFicha::kDespesaGo, nullptr);
    e.deducoesLegais = true;
    e.restos = &kRestosFundebTemporarioGo;
    return e;
}();

const EdicaoEnsino kGo2020 = [] {
    EdicaoEnsino e = fundebTemporario(kLinhasGo, kBlocosGo, &kReceitasFundebTemporario2020, &naFicha::kDespesaGo2020,
                                      &naFicha::kConsorcioTemporario);
    e.deducoesLegais = true;
    e.restos = &kRestosFundebTemporarioGo;
    e.deducoesGoPeloEmpenhado = true;
    return e;
}();

const EdicaoEnsino kGo2021 = [] {
    EdicaoEnsino e = kGo2020;
    e.pagamentosRateadosGo = true;
    return e;
}();

const EdicaoEnsino kPermanente2021 = [] {
    EdicaoEnsino e;
    e.forma = FormaAnexo8::FundebPermanente;
    e.linhas = &kLinhasFundebPermanente;
    e.blocos = &kBlocosFundebPermanente;
    e.enunciados = true;
    e.receitas = &kReceitasFundebPermanente;
    e.despesas = &naFicha::kDespesaPermanente;
    e.consorcio = &naFicha::kConsorcioPermanente;
    e.deducoesSemPrefixo = {81, 83};
    e.restos = &kRestosFundebPermanente;
    e.superavit = &kSuperavitFundebPermanente;
    e.superavitAplicado = &kSuperavitAplicadoFundebPermanente;
    e.caixa = &kCaixaFundebPermanente;
    e.retencoes = &kRetencoesPermanente;
    return e;
}();

// 2022: 2021 with the new codes and sources, and only the natures of education spending.
const EdicaoEnsino kPermanente2022 = [] {
    EdicaoEnsino e = kPermanente2021;
    e.receitas = &kReceitasFundebPermanente2022;
    e.despesas = &naFicha::kDespesaPermanente2022;
    e.deducoesSemPrefixo = {81, 82, 83};
    e.naturezasDeEnsino = true;
    e.superavitNoQuadrimestre = true;
    e.fontesPadronizadas = true;
    e.restos = &kRestosFundebPermanente2022;
    e.superavit = &kSuperavitFundebPermanente2022;
    e.superavitAplicado = &kSuperavitAplicadoFundebPermanente2022;
    e.caixa = &kCaixaFundebPermanente2022;
    return e;
}();

// RS: 2022 with 2021's revenue codes.
const EdicaoEnsino kPermanenteRs2022 = [] {
    EdicaoEnsino e = kPermanente2022;
    e.receitas = &kReceitasFundebPermanenteRs2022;
    e.deducoesSemPrefixo = {81};
    e.caixa = &kCaixaFundebPermanenteRs2022;
    return e;
}();

// Which variant builds which edition: the first row that covers it, the particular ones first.
const Edicao<EdicaoEnsino> kEdicoes[] = {
    {2019, 2019, "GO", kGo2019},
    {2020, 2020, "GO", kGo2020},
    {2021, 2021, "GO", kGo2021},
    {2022, 2022, "GO", semEnunciados(kLinhasGo, kBlocosGo)},
    {2019, 2019, "PI", pi(kNacional2019)},
    {2020, 2021, "PI", pi(kNacional2020)},
    {2022, 2022, "PI", semEnunciados(kLinhasFundebTemporario, kBlocosFundebTemporario)},
    {2019, 2019, layouts::kNacional, kNacional2019},
    {2020, 2020, layouts::kNacional, kNacional2020},
    {2021, 2021, layouts::kNacional, kPermanente2021},
    {2022, 2022, layouts::kNacional, kPermanente2022},
};

// What the court of the state the municipality is in asks of the national layout: RS keeps some of
// 2021's revenue codes in 2022.
const Edicao<EdicaoEnsino> kEdicoesDoEstado[] = {
    {2022, 2022, "RS", kPermanenteRs2022},
};

// The form of a variant's annex, edition or not.
const Edicao<FormaAnexo8> kFormas[] = {
    {2021, kSemFim, layouts::kNacional, FormaAnexo8::FundebPermanente},
};

} // namespace

const MontaAnexo8::EdicaoEnsino* MontaAnexo8::edicaoPara(const ContextoCatalogo& contexto)
{
    const EdicaoEnsino* e = edicaoDe(VarianteAnexo::de(contexto), kEdicoes);
    // The client of RS, whatever layout it is run in: the state it is in.
    if (e && e->forma == FormaAnexo8::FundebPermanente)
        if (const EdicaoEnsino* doEstado =
                edicaoDe(VarianteAnexo::doEstado(contexto.ano, contexto.uf), kEdicoesDoEstado))
            return doEstado;
    return e;
}

FormaAnexo8 MontaAnexo8::formaPara(const VarianteAnexo& variante)
{
    const FormaAnexo8* f = edicaoDe(variante, kFormas);
    return f ? *f : FormaAnexo8::FundebTemporario;
}

MontaAnexo8::Apuracao MontaAnexo8::apuracaoPara(const ContextoCatalogo& contexto)
{
    const EdicaoEnsino* e = edicaoPara(contexto);
    if (!e)
        return {};
    return {e->deducoesLegais, e->complementacaoPelasReceitas};
}

QStringList MontaAnexo8::problemasDasEdicoes()
{
    // Every table an edition builds with, each once, however many editions share it (a table's
    // problems include those of the tables it is written over).
    QStringList p;
    ProblemasDasTabelas de(p);
    const auto daEdicao = [&de](const QString& nome, const EdicaoEnsino& t) {
        de(nome + QStringLiteral(" linhas"), t.linhas);
        de(nome + QStringLiteral(" somas"), t.blocos);
        de(nome + QStringLiteral(" receitas"), t.receitasTemporario);
        de(nome + QStringLiteral(" receitas"), t.receitas);
        de(nome + QStringLiteral(" despesas"), t.despesas);
        de(nome + QStringLiteral(" consórcio"), t.consorcio);
        de(nome + QStringLiteral(" restos"), t.restos);
        de(nome + QStringLiteral(" superávit"), t.superavit);
        de(nome + QStringLiteral(" superávit aplicado"), t.superavitAplicado);
        de(nome + QStringLiteral(" caixa do FUNDEB"), t.caixaFundeb);
        de(nome + QStringLiteral(" caixa do salário-educação"), t.caixaSalario);
    };
    for (const Edicao<EdicaoEnsino>& e : kEdicoes)
        daEdicao(e.nome(), e.valor);
    for (const Edicao<EdicaoEnsino>& e : kEdicoesDoEstado)
        daEdicao(e.nome(), e.valor);
    // The consortium group of a debug context, whatever the edition.
    de(QStringLiteral("linhas de consórcio"), &kLinhasDeConsorcio);
    de(QStringLiteral("somas de consórcio"), &kBlocosDeConsorcio);
    // The listing of commitments of every year an edition builds.
    for (const Edicao<ListagemEnsino>& e : kListagensEnsino)
        de(QStringLiteral("listagem ") + e.nome(), e.valor.linhas);
    p << variantesSemLinha(QStringLiteral("kListagensEnsino"), ::variantesDasEdicoes(kEdicoes), kListagensEnsino);
    return p;
}

QVector<VarianteAnexo> MontaAnexo8::variantesDasEdicoes()
{
    return ::variantesDasEdicoes(kEdicoes);
}

MontaAnexo8::MontaAnexo8(const ContextoCatalogo& contexto, const QString& dataFim, const QString& bimestre,
                         const Pecas& pecas)
    : CatalogoAnexo(contexto), m_fim(DateText::fromStatement(dataFim)), m_bimestre(bimestre), m_pecas(pecas),
      m_edicao(edicaoPara(contexto))
{
}

bool MontaAnexo8::deducoesLegais() const
{
    return m_edicao && m_edicao->deducoesLegais;
}

int MontaAnexo8::nacional(int codigo) const
{
    if (!deducoesLegais())
        return codigo;
    for (int n = 1; n <= codigo; ++n)
        if (codigoNoGo(n) == codigo)
            return n;
    return 0;
}

bool MontaAnexo8::temEnunciados() const
{
    return m_edicao && m_edicao->enunciados;
}

bool MontaAnexo8::disponivel() const
{
    return temEnunciados();
}

FormaAnexo8 MontaAnexo8::forma() const
{
    return m_edicao ? m_edicao->forma : formaPara(VarianteAnexo::de(contexto()));
}

namespace {

// A caption that names the year as {ano} and {ano-1}, for exercise `ano`.
QString textoDaLinha(const QString& texto, int ano)
{
    if (!texto.contains(QLatin1Char('{')))
        return texto;
    QString t = texto;
    t.replace(QStringLiteral("{ano-1}"), QString::number(ano - 1));
    t.replace(QStringLiteral("{ano}"), QString::number(ano));
    return t;
}

} // namespace

QVector<LinhaAnexo> MontaAnexo8::linhas(const QString& secao) const
{
    if (!m_edicao)
        return {};
    const int ano = contexto().ano;
    const auto texto = [ano](const QString& t) { return textoDaLinha(t, ano); };
    QVector<LinhaAnexo> todas = linhasDaEdicao(*m_edicao->linhas, texto);
    // The consortium group exists only in a debug context.
    if (m_edicao->forma == FormaAnexo8::FundebPermanente && contexto().depuracao)
        todas += linhasDaEdicao(kLinhasDeConsorcio, texto);
    return daSecao(todas, secao);
}
const QStringList& MontaAnexo8::colunasSoma()
{
    static const QStringList c{"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA", "VALOR"};
    return c;
}

const QStringList& MontaAnexo8::colunasSomaDespesa()
{
    static const QStringList c{"DOT_INICIAL",       "DOT_ATUAL",      "DEMP_ACUMULADA", "DLIQ_ACUMULADA",
                               "RP_NAO_PROCESSADO", "SALDO_BIMESTRE", "CANCELADO_EXER", "DPAG_ACUMULADA"};
    return c;
}

const QStringList& MontaAnexo8::colunasSomaDisponibilidade()
{
    static const QStringList c{"FUNDEB", "SALARIO_EDUCACAO"};
    return c;
}

namespace {

QVector<SomaAnexo> somasDe(const MontaAnexo8::BlocoDeSomas& bloco)
{
    QVector<SomaAnexo> somas;
    for (const auto& [alvo, lista] : bloco.somas)
        somas << MontaAnexo8::somaDaOperacao(alvo, QString::fromLatin1(lista), bloco.operacao);
    return somas;
}

} // namespace

QVector<SomaAnexo> MontaAnexo8::somasDoBloco(int bloco) const
{
    if (!m_edicao)
        return {};
    if (const auto b = m_edicao->blocos->valor(bloco))
        return somasDe(*b);
    if (m_edicao->forma == FormaAnexo8::FundebPermanente && contexto().depuracao)
        if (const auto b = kBlocosDeConsorcio.valor(bloco))
            return somasDe(*b);
    return {};
}

QVector<SomaAnexo> MontaAnexo8::somas(const QString& secao) const
{
    if (!secao.isEmpty() || !m_edicao)
        return {};
    QVector<SomaAnexo> todas;
    for (const auto& bloco : m_edicao->blocos->linhas())
        todas += somasDe(bloco.second);
    if (m_edicao->forma == FormaAnexo8::FundebPermanente && contexto().depuracao)
        for (const auto& bloco : kBlocosDeConsorcio.linhas())
            todas += somasDe(bloco.second);
    return todas;
}

SomaAnexo MontaAnexo8::somaDaOperacao(int alvo, const QString& lista, OperacaoSoma operacao)
{
    SomaAnexo s;
    s.alvo = alvo;
    s.lista = lista;
    switch (operacao) {
    case OperacaoSoma::Soma:
        s.colunas = colunasSoma();
        break;
    case OperacaoSoma::Despesa:
        s.colunas = colunasSomaDespesa();
        s.leitura = LeituraSoma::SoMais;
        break;
    case OperacaoSoma::Disponibilidade:
        s.colunas = colunasSomaDisponibilidade();
        break;
    }
    return s;
}

// --- what the rules take from the tables ---------------------------------------------------------

namespace {

// The permanent FUNDEB's line whose figures are what goes to the fund: its deduction accounts alone.
constexpr int kDestinadoAoFundeb = 17;
// The temporary FUNDEB's net result.
constexpr int kResultadoLiquidoFundeb = 49;

// The deductions a permanent FUNDEB's revenue line counts: the budget's deductions (but where the
// edition counts every deduction of the line's sheets) against the line's sheets. A line that admits
// every sheet counts every deduction.
Condicao deducoesFundebPermanente(const MontaAnexo8::EdicaoEnsino& edicao, int codigo, const Condicao& daLinha)
{
    if (daLinha.sempre())
        return daLinha;
    if (edicao.deducoesSemPrefixo.contains(codigo))
        return naDeduzida(daLinha);
    return Condicao::e({deducaoDoOrcamento(), naDeduzida(daLinha)});
}

} // namespace

MontaAnexo8::CondicoesDaReceita MontaAnexo8::condicoesDaReceita(int codigo) const
{
    if (!temEnunciados())
        return {};
    if (fundebPermanente()) {
        const Condicao daLinha = m_edicao->receitas->valor(codigo).value_or(Condicao());
        return {daLinha, deducoesFundebPermanente(*m_edicao, codigo, daLinha)};
    }
    const CondicaoReceita c = m_edicao->receitasTemporario->valor(codigo).value_or(CondicaoReceita());
    return {c.r, c.d};
}

std::optional<Condicao> MontaAnexo8::condicaoDaDespesa(int codigo, int tipo) const
{
    if (!temEnunciados())
        return std::nullopt;
    const Despesas* tabela = tipo == Consorcio ? m_edicao->consorcio : tipo == Despesa ? m_edicao->despesas : nullptr;
    if (!tabela)
        return std::nullopt;
    // A line without a condition totals every budget sheet.
    return tabela->valor(codigo).value_or(Condicao());
}

bool MontaAnexo8::naturezasDeEnsino() const
{
    return m_edicao && m_edicao->naturezasDeEnsino;
}

Condicao MontaAnexo8::naturezaDeEnsino()
{
    return naFicha::nall();
}

Condicao MontaAnexo8::condicaoDosRestos(int codigo) const
{
    // The temporary FUNDEB's table is written with the national codes.
    const int n = fundebPermanente() ? codigo : nacional(codigo);
    return m_edicao && m_edicao->restos ? m_edicao->restos->valor(n).value_or(Condicao()) : Condicao();
}

Condicao MontaAnexo8::fontesDoIndicador(int codigo) const
{
    return m_edicao && m_edicao->superavitAplicado ? m_edicao->superavitAplicado->valor(codigo).value_or(Condicao())
                                                   : Condicao();
}

void MontaAnexo8::mesesDoIndicador(QDate& fim1, QDate& ini2) const
{
    const int a = m_fim.year();
    fim1 = QDate(a, 3, 31);
    ini2 = QDate(a, 4, 1);
    if (m_edicao && m_edicao->superavitNoQuadrimestre) {
        fim1 = m_bimestre == QLatin1String("1") ? QDate(a, 2, QDate(a, 2, 1).daysInMonth()) : QDate(a, 4, 30);
        ini2 = QDate(a, 5, 1);
    }
}

const MontaAnexo8::ConjuntosDeCaixa* MontaAnexo8::conjuntosDeCaixa() const
{
    return m_edicao ? m_edicao->caixa : nullptr;
}

std::optional<MontaAnexo8::ReceitasDoCaixa> MontaAnexo8::receitasDoCaixa(int codigo) const
{
    if (!temEnunciados())
        return std::nullopt;
    if (fundebPermanente()) {
        if (codigo != 103)
            return std::nullopt;
        const ConjuntosDeCaixa& k = *m_edicao->caixa;
        // The revenue code and the source of the sheet.
        const auto proprio = [](const QStringList& codigos, const QStringList& fontes) {
            return Condicao::e({padroes(Coluna::CodigoReceita, codigos), padroes(Coluna::FonteReceita, fontes)});
        };
        return ReceitasDoCaixa{proprio(k.codigosFundeb, k.fontesFundeb), proprio(k.codigosSalario, k.fontesSalario)};
    }
    const int c = nacional(codigo);
    const std::optional<Condicao> fundeb = m_edicao->caixaFundeb->valor(c);
    const std::optional<Condicao> salario = m_edicao->caixaSalario->valor(c);
    if (!fundeb || !salario)
        return std::nullopt;
    return ReceitasDoCaixa{*fundeb, *salario, m_edicao->deducoesNaDisponibilidade};
}

QVector<LinhaDeclarada> MontaAnexo8::declaradas(int codigo) const
{
    QVector<LinhaDeclarada> achadas;
    if (!m_edicao)
        return achadas;
    const auto procura = [&achadas, codigo](const Linhas& tabela) {
        if (const std::optional<LinhaDeclarada> d = tabela.valor(codigo))
            achadas << *d;
    };
    // The same tables as linhas(), in its order.
    procura(*m_edicao->linhas);
    if (m_edicao->forma == FormaAnexo8::FundebPermanente && contexto().depuracao)
        procura(kLinhasDeConsorcio);
    return achadas;
}

bool MontaAnexo8::linhaDeReceita(int codigo) const
{
    // The first row of the code decides, as it does among the lines.
    const QVector<LinhaDeclarada> l = declaradas(codigo);
    return !l.isEmpty() && l.first().filtro == QLatin1String("SQL") &&
           l.first().tipoRelatorio.startsWith(QLatin1String("RECEITA_"));
}

// --- the rules ------------------------------------------------------------------------------

std::optional<regras::Regra> MontaAnexo8::regra(int codigo, int tipo) const
{
    switch (tipo) {
    case Receita:
        return regraDaReceita(codigo);
    case Despesa:
    case Consorcio:
        return regraDaDespesa(codigo, tipo);
    case DeducaoFundeb:
        return regraDaDeducaoFundeb(codigo);
    case ControleRecursos:
        return regraDoControle(codigo);
    case Restos:
        return regraDosRestos(codigo);
    case Disponibilidade:
        return regraDoCaixa(codigo);
    case RecursosRecebidos:
        return regraDosRecursosRecebidos(codigo);
    case IndicadorFundeb:
        return regraDoIndicador(codigo);
    case APagarNaData:
        return regraDoAPagar(codigo);
    case PagoPelaConta:
        return regraDoPagoPelaConta(codigo);
    case DeducaoDoLimite:
        return regraDaDeducaoDoLimite(codigo);
    default:
        return std::nullopt;
    }
}

std::optional<regras::Regra> MontaAnexo8::regraDaReceita(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || !linhaDeReceita(codigo))
        return std::nullopt;
    const bool destinado = fundebPermanente() && codigo == kDestinadoAoFundeb;
    const CondicoesDaReceita c = condicoesDaReceita(codigo);
    // Only the budget's sheets count, a deduction by its own sheet.
    const Condicao doOrcamento = Condicao::em(Coluna::ExtraReceita, {QStringLiteral("N")});
    const Condicao receita = Condicao::e({doOrcamento, c.receita});
    const Condicao deducao = Condicao::e({doOrcamento, c.deducoes});
    regras::Regra r;
    r.ate = m_fim;
    if (destinado) {
        // The deduction accounts' forecast and collections turned positive; the changes of their
        // forecast keep their sign.
        r.valores = {
            {QStringLiteral("VlPrevisto"), {{Origem::PrevisaoReceita, receita, -1}}},
            {QStringLiteral("VlAtualizado"),
             {{Origem::PrevisaoReceita, receita, -1}, {Origem::AlteracaoReceita, receita}}},
            {QStringLiteral("VlAcumulado"), {{Origem::Arrecadacao, receita, -1}}},
        };
        return r;
    }
    r.valores = {
        {QStringLiteral("VlPrevisto"), {{Origem::PrevisaoReceita, receita}, {Origem::PrevisaoDeducao, deducao}}},
        {QStringLiteral("VlAtualizado"), regras::previsaoAtualizada(receita, deducao)},
        {QStringLiteral("VlAcumulado"), regras::arrecadacao(receita, deducao)},
    };
    return r;
}

namespace {

// The groups whose lines the module reads by the expense kinds, in each form.
bool grupoDaDespesa(FormaAnexo8 forma, int tipo, const QString& grupo)
{
    static const QStringList temporario{QStringLiteral("DESPESA_FUNDEB"), QStringLiteral("TIPICAS_MDE"),
                                        QStringLiteral("FINANCIAMENTO_ENSINO")};
    static const QStringList permanente{QStringLiteral("DESPESA_REC_FUNDEB"), QStringLiteral("DESPESA_FUNDEB"),
                                        QStringLiteral("TIPICAS_MDE"), QStringLiteral("DESPESAS_RECEITAS"),
                                        QStringLiteral("TOTAL_GERAL")};
    if (tipo == MontaAnexo8::Consorcio)
        return grupo == (forma == FormaAnexo8::FundebPermanente ? QLatin1String("DESPESA_EDUCACAO")
                                                                : QLatin1String("CONSORCIO_TIPICAS"));
    return tipo == MontaAnexo8::Despesa &&
           (forma == FormaAnexo8::FundebPermanente ? permanente : temporario).contains(grupo);
}

} // namespace

std::optional<regras::Regra> MontaAnexo8::regraDoTipo(int codigo, int tipo) const
{
    if (tipo == Receita && !fundebPermanente() && codigo == kResultadoLiquidoFundeb)
        return std::nullopt;
    if (tipo != Receita && tipo != Despesa && tipo != Consorcio && tipo != IndicadorFundeb && tipo != Restos &&
        tipo != Disponibilidade && tipo != RecursosRecebidos)
        return std::nullopt;
    return regra(codigo, tipo);
}

std::optional<regras::Regra> MontaAnexo8::regraDaDespesa(int codigo, int tipo) const
{
    const std::optional<Condicao> daLinha = condicaoDaDespesa(codigo, tipo);
    if (!daLinha)
        return std::nullopt;
    bool daDespesa = false;
    for (const LinhaDeclarada& l : declaradas(codigo))
        daDespesa = l.filtro == QLatin1String("SQL") && grupoDaDespesa(m_edicao->forma, tipo, l.tipoRelatorio);
    if (!daDespesa)
        return std::nullopt;
    const Condicao ficha = Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), *daLinha});
    // From 2022 the committed, liquidated and paid amounts are judged also by the commitment's own
    // nature; the appropriation by the sheet's.
    const Condicao movimentos =
        m_edicao->naturezasDeEnsino && tipo == Despesa
            ? Condicao::e({ficha, daLinha->comColuna(Coluna::ClasseDespesa, Coluna::ClasseDoEmpenho)})
            : ficha;
    // The committed amount leaves out the payroll's commitments and those that refer to one; in
    // bimester 6 and in GO's layout, what is committed and not liquidated is given too.
    return regras::execucaoDaDespesa(m_fim, ficha, movimentos, true, m_pecas.naoProcessada);
}

std::optional<regras::Regra> MontaAnexo8::regraDosRestos(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || !m_edicao->restos)
        return std::nullopt;
    bool dosRestos = false;
    for (const LinhaDeclarada& l : declaradas(codigo))
        dosRestos = l.filtro == QLatin1String("SQL") && l.tipoRelatorio == QLatin1String("RESTOS");
    if (!dosRestos)
        return std::nullopt;
    // The commitments of the carried-over sheets the line admits, whatever their date: those of
    // earlier years, and their annulments in this one.
    const Condicao doResto =
        Condicao::e({Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")}), condicaoDosRestos(codigo)});
    const Condicao anulacoes = Condicao::e({doResto, Condicao::menor(Coluna::SinalEmpenho, 0)});
    regras::Regra r;
    r.ate = m_fim;
    // A line counts the sheets that have one of its commitments up to the period's end: the
    // movements and annulments of a sheet whose commitments of the line are all dated later (or, in
    // the permanent FUNDEB's form, all annulments or without a kind) count for none. The commitments
    // summed are such commitments themselves, and need no test of their sheet.
    if (!fundebPermanente()) {
        // What is left to pay, and what was annulled (an annulment summed is a commitment of the line).
        const Condicao naFicha = Condicao::fichaComEmpenho(doResto, m_fim);
        r.valores = {
            {QStringLiteral("VALOR1"),
             {{Origem::EmpenhoPorEmpenho, doResto},
              {Origem::PagamentoPorEmpenho, Condicao::e({doResto, naFicha}), -1}}},
            {QStringLiteral("CANCELADA"), {{Origem::EmpenhoPorEmpenho, anulacoes, -1}}},
        };
        return r;
    }
    // The commitments themselves without the annulments (a commitment without a kind is none of them).
    const Condicao empenhos =
        Condicao::e({doResto, Condicao::nao(Condicao::em(Coluna::TipoEmpenho, {QStringLiteral("AN")}))});
    const Condicao naFicha = Condicao::fichaComEmpenho(empenhos, m_fim);
    r.valores = {
        {QStringLiteral("EMPENHADA"), {{Origem::EmpenhoPorEmpenho, empenhos}}},
        {QStringLiteral("LIQUIDADA"), {{Origem::LiquidacaoPorEmpenho, Condicao::e({doResto, naFicha})}}},
        {QStringLiteral("PAGA"), {{Origem::PagamentoPorEmpenho, Condicao::e({doResto, naFicha})}}},
        {QStringLiteral("CANCELADA"), {{Origem::EmpenhoPorEmpenho, Condicao::e({anulacoes, naFicha}), -1}}},
    };
    return r;
}

std::optional<regras::Regra> MontaAnexo8::regraDoIndicador(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || !fundebPermanente() || (codigo != 56 && codigo != 57))
        return std::nullopt;
    QDate fim1;
    QDate ini2;
    mesesDoIndicador(fim1, ini2);
    // The sheets of the line's sources and, where the edition says so, only of the natures of education
    // spending, judged on the budget line.
    const Condicao fichas = m_edicao->naturezasDeEnsino ? Condicao::e({fontesDoIndicador(codigo), naturezaDeEnsino()})
                                                        : fontesDoIndicador(codigo);
    // One window for both values, up to the later of their ends: each value is its liquidations from
    // its first day on, less those after its own end.
    regras::Regra r;
    r.ate = std::max(fim1, m_fim);
    auto liquidado = [&](const QDate& de, const QDate& ate) {
        QVector<regras::Parcela> p;
        if (de > ate)
            return p;
        regras::Parcela desde{Origem::Liquidacao, fichas};
        desde.desde = de;
        p << desde;
        if (ate < r.ate) {
            regras::Parcela depois{Origem::Liquidacao, fichas, -1};
            depois.desde = ate.addDays(1);
            p << depois;
        }
        return p;
    };
    r.valores = {{QStringLiteral("VLATUALIZADO"), liquidado(QDate(m_fim.year(), 1, 1), fim1)},
                 {QStringLiteral("VLACUMULADO"), liquidado(ini2, m_fim)}};
    return r;
}

namespace {

const QString kFundeb = QStringLiteral("FUNDEB");
const QString kSalario = QStringLiteral("SALARIO_EDUCACAO");
const QString kAPagar = QStringLiteral("APAGAR");
const QString kCaixa = QStringLiteral("CAIXA");

// The FUNDEB's sources of exercise `exercicio` ("1." the exercise's own, "2." earlier ones', "_." any).
QStringList fontesFundebDe(const QString& exercicio)
{
    QStringList fontes;
    for (const QString& f : kPrefixosFundeb)
        fontes << exercicio + f.mid(2);
    return fontes;
}

// A rule up to `ate` of the FUNDEB's bank accounts and of the salário-educação's, each from `origem`.
regras::Regra doFundebEDoSalario(const QDate& ate, regras::Origem origem, const Condicao& fundeb,
                                 const Condicao& salario)
{
    regras::Regra r;
    r.ate = ate;
    r.valores = {{kFundeb, {{origem, fundeb}}}, {kSalario, {{origem, salario}}}};
    return r;
}

// A receipt that is a deduction of the budget's (its code 9..., but not 95... nor 97...) against a sheet
// of `deduzida`, tested on the sheet it reduces.
Condicao deducaoDe(const Condicao& deduzida)
{
    return Condicao::e({codre({"9%"}, {"95%", "97%"}), naDeduzida(deduzida)});
}

// A revenue sheet within the budget, or one that does not say.
Condicao doOrcamentoOuSemMarca()
{
    return Condicao::ou(
        {Condicao::nulo(Coluna::ExtraReceita), Condicao::em(Coluna::ExtraReceita, {QStringLiteral("N")})});
}

// The collections up to the period's end of the sheets `proprio` admits and, with `deducoes`, the
// deductions booked against such sheets, whether or not the pair has a forecast; with `doOrcamento`,
// of sheets within the budget or that do not say (the deduction sheet's own mark). No collection is in
// both: a deduction's code begins with 9, a line's sheets' with 1.
QVector<regras::Parcela> recebidos(const Condicao& proprio, bool deducoes, bool doOrcamento)
{
    const auto daParte = [doOrcamento](const Condicao& parte) {
        return doOrcamento ? Condicao::e({parte, doOrcamentoOuSemMarca()}) : parte;
    };
    QVector<regras::Parcela> p{{regras::Origem::Arrecadacao, daParte(proprio)}};
    if (deducoes)
        p << regras::Parcela{regras::Origem::ArrecadacaoPelaDeduzida, daParte(deducaoDe(proprio))};
    return p;
}

// The types of the bank accounts (DESCON.TIPO) of the FUNDEB's and of the salário-educação's resources.
const QStringList kContasDoFundeb{QStringLiteral("FU"), QStringLiteral("FA")};
const QStringList kContasDoSalario{QStringLiteral("QE")};

// The bank reconciliation at the rule's end of the accounts of `tipos`, as the cash book still lacks it:
// the credits of group 4 and the debits of group 2 add, the credits of group 1 and the debits of group
// 3 subtract (groups 0 and 5 are totals).
QVector<regras::Parcela> conciliacao(const QStringList& tipos)
{
    using regras::Origem;
    const Condicao contas = Condicao::em(Coluna::TipoContaConciliacao, tipos);
    const auto doGrupo = [&contas](int grupo) {
        return Condicao::e({Condicao::em(Coluna::GrupoConciliacao, {QString::number(grupo)}), contas});
    };
    return {{Origem::ConciliacaoCredito, doGrupo(4)},
            {Origem::ConciliacaoCredito, doGrupo(1), -1},
            {Origem::ConciliacaoDebito, doGrupo(2)},
            {Origem::ConciliacaoDebito, doGrupo(3), -1}};
}

// The carried-over sheets (3211...) outside the budget and within it.
Condicao dosRestos()
{
    return Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")});
}

} // namespace

std::optional<regras::Regra> MontaAnexo8::regraDoCaixa(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados())
        return std::nullopt;
    const QDate inicioDoAno(m_fim.year(), 1, 1);
    const Condicao doOrcamento = Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")});
    if (fundebPermanente()) {
        const ConjuntosDeCaixa& k = *m_edicao->caixa;
        const Condicao fundeb = padroes(Coluna::FonteConta, k.fontesFundeb);
        const Condicao salario = padroes(Coluna::FonteConta, k.fontesSalario);
        switch (codigo) {
        case 102:
            // The cash of the bank accounts on 1 January.
            return doFundebEDoSalario(inicioDoAno, Origem::MovimentoCaixaDatado, fundeb, salario);
        case 103: {
            // The receipts of the line's codes and sources, with the deductions booked against such sheets;
            // the FUNDEB's of the budget's sheets.
            const ReceitasDoCaixa receitas = *receitasDoCaixa(codigo);
            regras::Regra r;
            r.ate = m_fim;
            r.valores = {{kFundeb, recebidos(receitas.fundeb, true, true)},
                         {kSalario, recebidos(receitas.salario, true, false)}};
            return r;
        }
        case 104: {
            // What the accounts paid of the budget's sheets and of the carried-over ones outside it.
            const Condicao pagas = Condicao::ou(
                {doOrcamento, Condicao::e({dosRestos(), Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("S")})})});
            return doFundebEDoSalario(m_fim, Origem::PagamentoPelaConta, Condicao::e({fundeb, pagas}),
                                      Condicao::e({salario, pagas}));
        }
        case 106:
        case 107:
            return regraDaRetencao(codigo);
        default:
            return std::nullopt;
        }
    }
    const Condicao fundeb = Condicao::prefixos(Coluna::FonteConta, kPrefixosFundeb);
    const Condicao salario = Condicao::prefixos(Coluna::FonteConta, {QStringLiteral("_.120")});
    switch (nacional(codigo)) {
    case 103:
        return doFundebEDoSalario(inicioDoAno, Origem::MovimentoCaixaDatado, fundeb, salario);
    case 104:
    case 108: {
        // The FUNDEB's and the salário-educação's receipts (104), and the income of their investments
        // (108); the deductions booked against their sheets where the edition counts them. Income from
        // investments has no test of the budget's mark; the salário-educação's receipts neither where the
        // deductions count.
        const ReceitasDoCaixa receitas = *receitasDoCaixa(codigo);
        const bool deducoes = receitas.deducoes;
        const bool ingresso = nacional(codigo) == 104;
        regras::Regra r;
        r.ate = m_fim;
        r.valores = {{kFundeb, recebidos(receitas.fundeb, deducoes, ingresso)},
                     {kSalario, recebidos(receitas.salario, deducoes, ingresso && !deducoes)}};
        return r;
    }
    case 114: {
        // The bank reconciliation of the FUNDEB's and of the salário-educação's accounts open at the
        // period's end.
        regras::Regra r;
        r.ate = m_fim;
        r.valores = {{kFundeb, conciliacao(kContasDoFundeb)}, {kSalario, conciliacao(kContasDoSalario)}};
        return r;
    }
    case 106:
    case 107: {
        // The payments of the budget's sheets (106) or of the carried-over ones (107), by the source of
        // the bank account's detail they left from.
        const Condicao daLinha =
            nacional(codigo) == 106 ? doOrcamento : Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("321")});
        return doFundebEDoSalario(m_fim, Origem::PagamentoPelaConta, Condicao::e({fundeb, daLinha}),
                                  Condicao::e({salario, daLinha}));
    }
    case 111:
    case 112:
    case 113:
        return regraDaRetencao(codigo);
    default:
        return std::nullopt;
    }
}

std::optional<regras::Condicao> MontaAnexo8::contasDaRetencao(bool fundeb) const
{
    if (m_pecas.contasPorTipo)
        return Condicao::em(Coluna::TipoConta, fundeb ? kContasDoFundeb : kContasDoSalario);
    const QStringList& fontes = fundeb ? m_pecas.fontesFundeb : m_pecas.fontesSalario;
    if (fontes.isEmpty())
        return std::nullopt;
    return padroes(Coluna::FonteConta, fontes);
}

std::optional<regras::Regra> MontaAnexo8::regraDaRetencao(int codigo) const
{
    using regras::Origem;
    const bool permanente = fundebPermanente();
    const int linha = permanente ? codigo : nacional(codigo);
    const auto contas = std::find_if(m_edicao->retencoes->begin(), m_edicao->retencoes->end(),
                                     [linha](const ContasDaRetencao& c) { return c.codigo == linha; });
    const std::optional<Condicao> fundeb = contasDaRetencao(true);
    const std::optional<Condicao> salario = contasDaRetencao(false);
    if (contas == m_edicao->retencoes->end() || !fundeb || !salario)
        return std::nullopt;
    // A collection counts with the sign of what is withheld, a payment with the other.
    const int sinal = contas->aRecuperar ? -1 : 1;
    const Condicao daExtra = padroes(Coluna::ContaExtra, contas->contas, contas->excecoes);
    const auto movimentos = [&](const Condicao& doCaixa, const QStringList& tipos) {
        if (!permanente)
            return QVector<regras::Parcela>{{Origem::ArrecadacaoDaExtra, Condicao::e({daExtra, doCaixa}), sinal},
                                            {Origem::PagamentoDaExtra, Condicao::e({daExtra, doCaixa}), -sinal}};
        // The permanent FUNDEB's: the records of the sheet's entity; the collections by the record's
        // account, else their own; and the bank statement's entries not yet posted, by the account's type
        // whatever the pieces say.
        const Condicao daEntidade = Condicao::em(Coluna::ExtraDaEntidade, {QStringLiteral("S")});
        return QVector<regras::Parcela>{
            {Origem::ArrecadacaoPorConta,
             Condicao::e({padroes(Coluna::ContaDaArrecadacao, contas->contas, contas->excecoes), doCaixa}), sinal},
            {Origem::PagamentoDaExtra, Condicao::e({daExtra, daEntidade, doCaixa}), -sinal},
            {contas->aRecuperar ? Origem::ExtratoDebito : Origem::ExtratoCredito,
             Condicao::em(Coluna::TipoConta, tipos)}};
    };
    regras::Regra r;
    r.ate = m_fim;
    r.valores = {{kFundeb, movimentos(*fundeb, kContasDoFundeb)}, {kSalario, movimentos(*salario, kContasDoSalario)}};
    return r;
}

std::optional<regras::Regra> MontaAnexo8::regraDosRecursosRecebidos(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || !fundebPermanente() || !m_edicao->superavit)
        return std::nullopt;
    const std::optional<Condicao> fontes = m_edicao->superavit->valor(codigo);
    if (!fontes)
        return std::nullopt;
    // On 1 January: the commitments carried over that the line's sources owe, and the cash of the bank
    // accounts of those sources.
    regras::Regra r;
    r.ate = QDate(m_fim.year(), 1, 1);
    r.valores = {
        {QStringLiteral("DESPESA_EMP_ACUMULADA"),
         {{Origem::EmpenhoPorEmpenho,
           Condicao::e({dosRestos(), fontes->comColuna(Coluna::FonteConta, Coluna::FonteEmpenho)})}}},
        {QStringLiteral("SALDO"), {{Origem::MovimentoCaixaDatado, *fontes}}},
    };
    return r;
}

std::optional<regras::Regra> MontaAnexo8::regraDoControle(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || fundebPermanente())
        return std::nullopt;
    const int ano = m_fim.year();
    regras::Regra r;
    switch (nacional(codigo)) {
    case 68: {
        // The FUNDEB's resources of the previous exercise left unused: the cash of its bank accounts on
        // 1 January less the commitments of its sources carried over by then.
        r.ate = QDate(ano, 1, 1);
        const QStringList fontes = fontesFundebDe(QStringLiteral("_."));
        r.valores = {{QStringLiteral("SALDO"),
                      {{Origem::MovimentoCaixaDatado, Condicao::prefixos(Coluna::FonteConta, fontes)},
                       {Origem::EmpenhoPorEmpenho,
                        Condicao::e({dosRestos(), Condicao::prefixos(Coluna::FonteEmpenho, fontes)}), -1}}}};
        return r;
    }
    case 69: {
        // Spent of them in the first trimester: the payments from the bank accounts of the FUNDEB's
        // sources of earlier exercises; GO's court from 2021 takes those of the budget's sheets, by a
        // source the table of sources has.
        r.ate = QDate(ano, 3, 31);
        const QStringList fontes = fontesFundebDe(QStringLiteral("2."));
        const Condicao pagos = m_edicao->pagamentosRateadosGo
                                   ? Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}),
                                                  Condicao::prefixos(Coluna::FonteCadastradaConta, fontes)})
                                   : Condicao::prefixos(Coluna::FonteConta, fontes);
        r.valores = {{QStringLiteral("VALOR"), {{Origem::PagamentoPelaConta, pagos}}}};
        return r;
    }
    default:
        return std::nullopt;
    }
}

namespace {

// The sources of the FUNDEB's two shares as a condition on `coluna`: 60 % (lines 58 and 61) and 40 %
// (59 and 62), of the exercise's own resources ("1.") or of any exercise ("_."); the shares of 116 and
// 117 are whole values.
Condicao fontesDoFundeb(Coluna coluna, bool sessenta, const QString& exercicio)
{
    const QStringList prefixos = sessenta ? QStringList{exercicio + "112", exercicio + "114"}
                                          : QStringList{exercicio + "113", exercicio + "115"};
    const QStringList inteiras = sessenta ? QStringList{exercicio + "116.0060", exercicio + "117.0060"}
                                          : QStringList{exercicio + "116.0040", exercicio + "117.0040"};
    return Condicao::ou({Condicao::prefixos(coluna, prefixos), Condicao::mascaras(coluna, inteiras)});
}

// The budget sheets' commitments dated in `ano`.
Condicao doOrcamentoNoAno(int ano)
{
    return Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}),
                        Condicao::nao(Condicao::menor(Coluna::AnoEmpenho, ano)),
                        Condicao::menor(Coluna::AnoEmpenho, ano + 1)});
}

// The education programmes of lines 89 and 90 and of GO's 92, on `coluna`.
Condicao programasDeEnsino(Coluna coluna = Coluna::ProgramaDespesa)
{
    return Condicao::prefixos(coluna, {"12.361", "12.365", "12.366", "12.367", "12.368", "12.122"});
}

Condicao programasGo()
{
    return Condicao::prefixos(Coluna::ProgramaDespesa, {"12.122", "12.365", "12.361", "12.367", "12.366"});
}

// The taxes' own education resources: the source 111, or 001 marked for education (on a sheet, or on
// a bank account's detail), of the exercise ("1.") or of earlier ones ("2.").
Condicao impostosDoEnsino(Coluna fonte = Coluna::FonteDespesa, Coluna marca = Coluna::TipoMscDespesa,
                          const QString& exercicio = QStringLiteral("1."))
{
    return Condicao::ou(
        {Condicao::prefixos(fonte, {exercicio + "111"}),
         Condicao::e({Condicao::prefixos(fonte, {exercicio + "001"}), Condicao::em(marca, {QStringLiteral("ED")})})});
}

// GO's court families of its own resource codes (FONGRUPO || FONCODIGO || VINGRUPO).
Condicao familiasGo(const QStringList& familias)
{
    return Condicao::prefixos(Coluna::FamiliaFonteDespesa, familias);
}

// The elements GO's FUNDEB deductions leave out, on the commitment's own class.
Condicao elementosNaoAdmitidosGo()
{
    return Condicao::prefixos(Coluna::ClassePropriaEmpenho,
                              {"_._.__.30.07", "_._.__.01", "_._.__.03", "_._.__.34.01", "_._.__.34.02"});
}

regras::Regra aPagarEm(const QDate& dia, const QVector<regras::ValorRegra>& valores)
{
    regras::Regra r;
    r.ate = dia;
    r.valores = valores;
    return r;
}

} // namespace

std::optional<regras::Regra> MontaAnexo8::regraDaDeducaoFundeb(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || fundebPermanente() || !deducoesLegais())
        return std::nullopt;
    // The budget's expense in three of GO's education programmes: of the FUNDEB's previous exercise
    // (61 and 62: its families 218 and 219), and of the exercise's FUNDEB in the elements the FUNDEB law
    // does not admit (64 and 65: 118 and 119).
    const Condicao programas = Condicao::prefixos(Coluna::ProgramaDespesa, {"12.122", "12.365", "12.361"});
    const Condicao doOrcamento = Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")});
    Condicao c;
    switch (codigo) {
    case 61:
    case 62:
        c = Condicao::e({doOrcamento, programas, familiasGo({codigo == 61 ? QStringLiteral("218") : "219"})});
        break;
    case 64:
    case 65:
        c = Condicao::e({doOrcamento, programas, familiasGo({codigo == 64 ? QStringLiteral("118") : "119"}),
                         elementosNaoAdmitidosGo()});
        break;
    default:
        return std::nullopt;
    }
    // The liquidations' own VALOR; line 61's committed amounts where the edition says so.
    const Origem origem = codigo == 61 && m_edicao->deducoesGoPeloEmpenhado ? Origem::Empenho : Origem::LiquidacaoValor;
    regras::Regra r;
    r.ate = m_fim;
    r.valores = {{kFundeb, {{origem, c}}}};
    return r;
}
std::optional<regras::Regra> MontaAnexo8::regraDoAPagar(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || fundebPermanente())
        return std::nullopt;
    const bool sexto = m_bimestre == QLatin1String("6");
    const int ano = m_fim.year();
    if (deducoesLegais()) {
        switch (codigo) {
        case 58:
        case 59: {
            // The liquidated and unpaid at the period's end: what is unpaid less what is not liquidated.
            const Condicao c = Condicao::e({doOrcamentoNoAno(ano), programasGo(),
                                            familiasGo({codigo == 58 ? QStringLiteral("118") : QStringLiteral("119")}),
                                            Condicao::nao(elementosNaoAdmitidosGo())});
            // With the cash of the same family at that day, by the family of the bank account's detail.
            const Condicao caixa = Condicao::prefixos(Coluna::FamiliaFonteConta,
                                                      {codigo == 58 ? QStringLiteral("118") : QStringLiteral("119")});
            return aPagarEm(m_fim, {{kAPagar, {{Origem::APagar, c}, {Origem::APagarNaoProcessado, c, -1}}},
                                    {kCaixa, {{Origem::MovimentoCaixaDatado, caixa}}}});
        }
        case 92: {
            if (!sexto)
                return std::nullopt;
            // Each pair of families with its cash at the same day (CAIXA_FUNDEB, CAIXA_PROPRIOS).
            const Condicao doAno = Condicao::e({doOrcamentoNoAno(ano), programasDeEnsino()});
            const QStringList fundeb{QStringLiteral("118"), QStringLiteral("119")};
            const QStringList proprios{QStringLiteral("101"), QStringLiteral("100")};
            return aPagarEm(
                QDate(ano, 12, 31),
                {{QStringLiteral("FUNDEB"), {{Origem::APagar, Condicao::e({doAno, familiasGo(fundeb)})}}},
                 {QStringLiteral("PROPRIOS"), {{Origem::APagar, Condicao::e({doAno, familiasGo(proprios)})}}},
                 {QStringLiteral("CAIXA_FUNDEB"),
                  {{Origem::MovimentoCaixaDatado, Condicao::prefixos(Coluna::FamiliaFonteConta, fundeb)}}},
                 {QStringLiteral("CAIXA_PROPRIOS"),
                  {{Origem::MovimentoCaixaDatado, Condicao::prefixos(Coluna::FamiliaFonteConta, proprios)}}}});
        }
        default:
            return std::nullopt;
        }
    }
    // Each with the cash of its sources at the same day (CAIXA), by the bank account detail's source.
    switch (codigo) {
    case 58:
    case 59: {
        // Registered without cash: only at the end of the exercise.
        if (!sexto)
            return std::nullopt;
        const bool sessenta = codigo == 58;
        const QString doExercicio = QStringLiteral("1.");
        return aPagarEm(
            QDate(contexto().ano, 12, 31),
            {{kAPagar,
              {{Origem::APagar,
                Condicao::e({doOrcamentoNoAno(ano), fontesDoFundeb(Coluna::FonteDespesa, sessenta, doExercicio)})}}},
             {kCaixa, {{Origem::MovimentoCaixaDatado, fontesDoFundeb(Coluna::FonteConta, sessenta, doExercicio)}}}});
    }
    case 61:
    case 62: {
        // Carried into the exercise, by the source the commitment names.
        const bool sessenta = codigo == 61;
        const QString deQualquerExercicio = QStringLiteral("_.");
        return aPagarEm(
            QDate(contexto().ano, 1, 1),
            {{kAPagar,
              {{Origem::APagar, Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("S")}),
                                             fontesDoFundeb(Coluna::FonteEmpenho, sessenta, deQualquerExercicio)})}}},
             {kCaixa,
              {{Origem::MovimentoCaixaDatado, fontesDoFundeb(Coluna::FonteConta, sessenta, deQualquerExercicio)}}}});
    }
    case 89:
        if (!sexto)
            return std::nullopt;
        return aPagarEm(
            QDate(ano, 12, 31),
            {{kAPagar,
              {{Origem::APagar, Condicao::e({doOrcamentoNoAno(ano), programasDeEnsino(), impostosDoEnsino()})}}},
             {kCaixa, {{Origem::MovimentoCaixaDatado, impostosDoEnsino(Coluna::FonteConta, Coluna::TipoMscConta)}}}});
    default:
        return std::nullopt;
    }
}

std::optional<regras::Regra> MontaAnexo8::regraDoPagoPelaConta(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || fundebPermanente() || deducoesLegais() || (codigo != 61 && codigo != 62))
        return std::nullopt;
    // The budget's payments up to the period's end from the bank accounts of the share's sources of
    // earlier exercises: the account is the payment's own (CONTA and CONTAD).
    regras::Regra r;
    r.ate = m_fim;
    r.valores = {{QStringLiteral("FUNDEB"),
                  {{Origem::PagamentoPelaConta,
                    Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}),
                                 fontesDoFundeb(Coluna::FonteConta, codigo == 61, QStringLiteral("2."))})}}}};
    return r;
}

std::optional<regras::Regra> MontaAnexo8::regraDaDeducaoDoLimite(int codigo) const
{
    using regras::Origem;
    if (!temEnunciados() || fundebPermanente())
        return std::nullopt;
    const bool go = deducoesLegais();
    const Condicao doOrcamento = Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")});
    regras::Parcela parcela;
    if (nacional(codigo) == 90) {
        // The cancellations of the carried-over commitments of the FUNDEB's sources and of the taxes'
        // own education resources (001 marked for education, in an education programme: the sheet's,
        // or the one the commitment was carried with where the sheet has none).
        const Condicao programa =
            Condicao::ou({programasDeEnsino(), Condicao::e({Condicao::nulo(Coluna::ProgramaDespesa),
                                                            programasDeEnsino(Coluna::ProgramaAnteriorEmpenho)})});
        const Condicao fontes =
            Condicao::ou({Condicao::prefixos(Coluna::FonteDespesa, QStringList{"_.111"} + kPrefixosFundeb),
                          Condicao::e({Condicao::prefixos(Coluna::FonteDespesa, {"_.001"}),
                                       Condicao::em(Coluna::TipoMscDespesa, {QStringLiteral("ED")}), programa})});
        parcela = {Origem::EmpenhoPorEmpenho,
                   Condicao::e({Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")}),
                                Condicao::menor(Coluna::SinalEmpenho, 0), fontes}),
                   -1};
    } else if (go && (codigo == 90 || codigo == 91)) {
        const QStringList familias = codigo == 90 ? QStringList{QStringLiteral("218"), QStringLiteral("219")}
                                                  : QStringList{QStringLiteral("201"), QStringLiteral("200")};
        parcela = {Origem::Liquidacao, Condicao::e({doOrcamento, programasGo(), familiasGo(familias)})};
    } else if (go && codigo == 94) {
        parcela = {Origem::Empenho, Condicao::e({doOrcamento, programasGo(), familiasGo({"118", "119", "101", "100"}),
                                                 elementosNaoAdmitidosGo()})};
    } else if (nacional(codigo) == 86 && !m_edicao->complementacaoPelasReceitas) {
        // The Union's complement to the FUNDEB, by the sheet's source of the exercise: what was committed
        // at the year's end, what was liquidated before it.
        parcela = {m_bimestre == QLatin1String("6") ? Origem::Empenho : Origem::Liquidacao,
                   Condicao::prefixos(Coluna::FonteDespesa, {"1.114", "1.115", "1.117"})};
    } else if (!go && codigo == 88) {
        // The budget's payments from the bank accounts of the taxes' own education resources of earlier
        // exercises (the previous exercise's surplus), every one (VALOR) and those of a payment order
        // there is (COM_ORDEM): the court's layout tells which the line shows.
        const Condicao pagos = Condicao::e(
            {doOrcamento, impostosDoEnsino(Coluna::FonteConta, Coluna::TipoMscConta, QStringLiteral("2."))});
        regras::Regra r;
        r.ate = m_fim;
        r.valores = {{QStringLiteral("VALOR"), {{Origem::PagamentoPelaConta, pagos}}},
                     {QStringLiteral("COM_ORDEM"),
                      {{Origem::PagamentoPelaConta,
                        Condicao::e({pagos, Condicao::em(Coluna::OrdemDoPagamento, {QStringLiteral("S")})})}}}};
        return r;
    } else {
        return std::nullopt;
    }
    regras::Regra r;
    r.ate = m_fim;
    r.valores = {{QStringLiteral("VALOR"), {parcela}}};
    return r;
}

// --- listing of commitments -----------------------------------------------------------------

BoundSql MontaAnexo8::retornaEnsinoFiltro(int linha, const QDate& data)
{
    const ListagemEnsino* listagem = edicaoDe(VarianteAnexo::doAno(data.year()), kListagensEnsino);
    const std::optional<Condicao> daLinha = listagem ? listagem->linhas->valor(linha) : std::nullopt;
    if (!daLinha)
        return {};
    QVector<BoundSql> partes{ListagemEmpenhos::condicao(*daLinha)};
    if (linha == listagem->linhaDosPagamentos) {
        partes << ListagemEmpenhos::pagosAte(data, listagem->pagos);
        if (data.month() == 12)
            partes << ListagemEmpenhos::aPagarEm(QDate(data.year(), 12, 31), listagem->aPagar);
    }
    return ListagemEmpenhos::ate(data, partes);
}
