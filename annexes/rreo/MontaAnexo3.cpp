#include "annexes/rreo/MontaAnexo3.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/ListagemReceitas.h"
#include "annexes/engine/PeriodoAnexo.h"
#include "annexes/engine/ReceitasPrevidenciarias.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QHash>
#include <QSet>

namespace {

// ---------------------------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------------------------

using Linhas = EdicaoDeTabela<LinhaDeclarada>;
using MudancaDeLinha = Mudanca<LinhaDeclarada>;
using Somas = EdicaoDeTabela<QString>;
using MudancaDeSoma = Mudanca<QString>;

const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");
const QString kMes = QStringLiteral("MES");

const QString kReceita = QStringLiteral("RECEITA");

const char* const kDescEmendasIndividuais =
    "( - ) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, da CF) (IV) ";
const char* const kDescEmendasIndividuaisRo =
    "( - ) Transferências obrigatórias da União relativas às emendasindividuais (art. 166-A, § 1º, da CF) (IV) ";
const char* const kDescRclEndividamento = "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA PARA CÁLCULO DOS LIMITES DE "
                                          "ENDIVIDAMENTO (V) = (III - IV) ";
const char* const kDescEmendasBancada =
    "( - ) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, § 16, da CF) (VI) ";
const char* const kDescRclPessoal = "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                                    "PESSOAL (VII) = (V - VI) ";
const char* const kDescRcl = "RECEITA CORRENTE LÍQUIDA (I)-(II) ";
const char* const kDescRendimentosPrevidenciarios = "  Rendimentos de Aplicações de Recursos Previdenciários ";

LinhaDeclarada linha(const QVector<int>& niveis, const char* descricao, const QString& filtro, const char* tipo = "1")
{
    return {niveis, filtro, QLatin1String(tipo), QString::fromUtf8(descricao), kReceita};
}

// Every list ends with the months' line (code 0), which the module fills.
const LinhaDeclarada kLinhaMeses{{0, 0, 0}, kMes, QStringLiteral("1"), QStringLiteral("MESES"), kReceita};

// National lines 1 to 28 (shared by the state variants built on them), the net current revenue and
// the months.
const Linhas kLinhasNacional2019{
    {1, linha({1, 0, 0}, "RECEITAS CORRENTES (I) ", kSoma)},
    {2, linha({1, 1, 0}, "  Impostos, Taxas e Contribuições de Melhoria", kSoma)},
    {3, linha({1, 1, 10}, "    IPTU ", kSql)},
    {4, linha({1, 1, 20}, "    ISS ", kSql)},
    {5, linha({1, 1, 30}, "    ITBI ", kSql)},
    {6, linha({1, 1, 30}, "    IRRF ", kSql)},
    {7, linha({1, 1, 40}, "    Outros Impostos, Taxas e Contribuições de Melhoria ", kSql)},
    {8, linha({1, 2, 0}, "  Contribuições ", kSql)},
    {9, linha({1, 3, 0}, "  Receita Patrimonial", kSoma)},
    {10, linha({1, 3, 10}, "    Rendimentos de Aplicação Financeira ", kSql)},
    {11, linha({1, 3, 20}, "    Outras Receitas Patrimoniais  ", kSql)},
    {12, linha({1, 4, 0}, "  Receita Agropecuária ", kSql)},
    {13, linha({1, 5, 0}, "  Receita Industrial ", kSql)},
    {14, linha({1, 6, 0}, "  Receita de Serviços ", kSql)},
    {15, linha({1, 7, 0}, "  Transferências Correntes ", kSoma)},
    {16, linha({1, 7, 10}, "    Cota Parte do FPM ", kSql)},
    {17, linha({1, 7, 20}, "    Cota Parte do ICMS ", kSql)},
    {18, linha({1, 7, 30}, "    Cota Parte do IPVA ", kSql)},
    {19, linha({1, 7, 40}, "    Cota Parte do ITR ", kSql)},
    {20, linha({1, 7, 50}, "    Transferências da LC 87/1996 ", kSql)},
    {21, linha({1, 7, 60}, "    Transferências da LC 61/1989 ", kSql)},
    {22, linha({1, 7, 70}, "    Transferencias do FUNDEB ", kSql)},
    {23, linha({1, 7, 80}, "    Outras Transferências Correntes ", kSql)},
    {24, linha({1, 8, 0}, "  Outras Receitas Correntes ", kSql)},
    {25, linha({2, 0, 0}, "DEDUÇÕES (II) ", kSoma)},
    {26, linha({2, 1, 0}, "  Contribuição do Servidor para o Plano de Previdência ", kSql)},
    {27, linha({2, 2, 0}, "  Compensação Financeira entre Regimes de Previdência ", kSql)},
    {28, linha({2, 3, 0}, "  Dedução de Receita para Formação do Fundeb ", kSql)},
    {29, linha({3, 0, 0}, kDescRcl, kSoma)},
    {0, kLinhaMeses},
};

// 2020: the adjusted revenues for the debt and the personnel limits.
const Linhas
    kLinhasNacional2020(kLinhasNacional2019,
                        {
                            MudancaDeLinha::troca(29, linha({3, 0, 0}, kDescRcl, kSoma, "2")),
                            MudancaDeLinha::insereApos(29, 30, linha({4, 0, 0}, kDescEmendasIndividuais, kSql, "3")),
                            MudancaDeLinha::insereApos(30, 31, linha({5, 0, 0}, kDescRclEndividamento, kSoma, "4")),
                            MudancaDeLinha::insereApos(31, 32, linha({6, 0, 0}, kDescEmendasBancada, kSql, "5")),
                            MudancaDeLinha::insereApos(32, 33, linha({7, 0, 0}, kDescRclPessoal, kSoma, "6")),
                        });

// 2022: line 34 among the deductions, before the FUNDEB's.
const Linhas kLinhasNacional2022(
    kLinhasNacional2020,
    {
        MudancaDeLinha::insereApos(27, 34, linha({2, 3, 0}, kDescRendimentosPrevidenciarios, kSql)),
        MudancaDeLinha::troca(28, linha({2, 4, 0}, "  Dedução de Receita para Formação do Fundeb ", kSql)),
    });

const Linhas kLinhasSp2019{
    {1, linha({1, 0, 0}, "RECEITA TRIBUTÁRIA", kSql)},
    {2, linha({2, 0, 0}, "RECEITA DE CONTRIBUIÇÕES", kSql)},
    {3, linha({3, 0, 0}, "RECEITA PATRIMONIAL", kSql)},
    {4, linha({4, 0, 0}, "RECEITA AGROPECUÁRIA", kSql)},
    {5, linha({5, 0, 0}, "RECEITA INDUSTRIAL", kSql)},
    {6, linha({6, 0, 0}, "RECEITA DE SERVIÇOS", kSql)},
    {7, linha({7, 0, 0}, "TRANSFERÊNCIAS CORRENTES", kSql)},
    {8, linha({8, 0, 0}, "OUTRAS RECEITAS CORRENTES", kSql)},
    {9, linha({9, 0, 0}, "TOTAL RECEITAS CORRENTES", kSoma)},
    {10, linha({10, 0, 0}, " Contribuição do Servidor a R.P.P.S", kSql)},
    {11, linha({11, 0, 0}, " Receitas de Compensação Previdenciária  ", kSql)},
    {12, linha({12, 0, 0}, " Ganhos com Aplicação Financeira do RPPS", kSql)},
    {13, linha({13, 0, 0}, " Dedução da Receita para Formação do FUNDEB", kSql)},
    {14, linha({14, 0, 0}, "TOTAL DEDUÇÕES", kSoma)},
    {15, linha({15, 0, 0}, "RECEITA CORRENTE LÍQUIDA", kSoma)},
    {0, kLinhaMeses},
};

const Linhas kLinhasSp2020{
    {1, linha({1, 0, 0}, "RECEITAS CORRENTES (I)", kSoma)},
    {2, linha({2, 0, 0}, " Receita Tributária ", kSql)},
    {3, linha({3, 0, 0}, " Receita de Contribuições", kSql)},
    {4, linha({4, 0, 0}, " Receita Patrimonial", kSql)},
    {5, linha({5, 0, 0}, " Receita Agropecuária", kSql)},
    {6, linha({6, 0, 0}, " Receita Industrial", kSql)},
    {7, linha({7, 0, 0}, " Receita de Serviços", kSql)},
    {8, linha({8, 0, 0}, " Transferências Correntes", kSql)},
    {9, linha({9, 0, 0}, " Outras Transferências Correntes", kSql)},
    {10, linha({10, 0, 0}, "DEDUÇÕES (II)", kSoma)},
    {11, linha({11, 0, 0}, " Contribuição do Servidor a R.P.P.S", kSql)},
    {12, linha({12, 0, 0}, " Receitas de Compensação Previdenciária  ", kSql)},
    {13, linha({13, 0, 0}, " Ganhos com Aplicação Financeira do RPPS", kSql)},
    {14, linha({14, 0, 0}, " Dedução da Receita para Formação do FUNDEB", kSql)},
    {15, linha({15, 0, 0}, "RECEITA CORRENTE LÍQUIDA (III) = (I - II)", kSoma)},
    {16,
     linha({16, 0, 0},
           "( - ) Transferências obrigatórias da União relativas às emendas individuais (art. 166-A, § 1º, da CF) (IV)",
           kSql)},
    {17,
     linha({17, 0, 0},
           "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (V) = (III - IV)", kSoma)},
    {18,
     linha({18, 0, 0},
           "( - ) Transferências obrigatórias da União relativas às emendas de bancada (art. 166, § 16, da CF) (VI)",
           kSql)},
    {19, linha({19, 0, 0},
               "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL (VII) = (V - VI)",
               kSoma)},
    {0, kLinhaMeses},
};

// 2022: the community health agents' pay among the deductions; the lines after it one level on.
const Linhas kLinhasSp2022(
    kLinhasSp2020,
    {
        MudancaDeLinha::insereApos(
            14, 20,
            linha({15, 5, 0},
                  " Vencimento dos agentes comunitários de saúde e dos agentes de combate às endemias (EC 120/2022)",
                  kSql)),
        MudancaDeLinha::troca(15, linha({16, 0, 0}, "RECEITA CORRENTE LÍQUIDA (III) = (I - II)", kSoma)),
        MudancaDeLinha::troca(16, linha({17, 0, 0},
                                        "( - ) Transferências obrigatórias da União relativas às emendas individuais "
                                        "(art. 166-A, § 1º, da CF) (IV)",
                                        kSql)),
        MudancaDeLinha::troca(
            17,
            linha({18, 0, 0},
                  "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (V) = (III - IV)",
                  kSoma)),
        MudancaDeLinha::troca(18, linha({19, 0, 0},
                                        "( - ) Transferências obrigatórias da União relativas às emendas de bancada "
                                        "(art. 166, § 16, da CF) (VI)",
                                        kSql)),
        MudancaDeLinha::troca(
            19,
            linha({20, 0, 0},
                  "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL (VII) = (V - VI)",
                  kSoma)),
    });

// RO's court: the national lines with two deductions of its own.
const Linhas kLinhasRo2019(
    kLinhasNacional2019,
    {
        MudancaDeLinha::troca(29, linha({2, 4, 0}, "  Rec. do IRRF Pessoal ativo (Parecer Prévio nº056/2002/JUV-RO) ",
                                        kSql)),
        MudancaDeLinha::insereApos(29, 30,
                                   linha({2, 5, 0}, "  Rec. do PACS/PSF (Parecer Prévio nº177/2003/JUV-RO) ", kSql)),
        MudancaDeLinha::insereApos(30, 31, linha({3, 0, 0}, kDescRcl, kSoma)),
    });

const Linhas
    kLinhasRo2020(kLinhasRo2019,
                  {
                      MudancaDeLinha::insereApos(31, 32, linha({4, 0, 0}, kDescEmendasIndividuaisRo, kSql, "3")),
                      MudancaDeLinha::insereApos(32, 33, linha({5, 0, 0}, kDescRclEndividamento, kSoma, "4")),
                      MudancaDeLinha::insereApos(33, 34, linha({6, 0, 0}, kDescEmendasBancada, kSql, "5")),
                      MudancaDeLinha::insereApos(34, 35, linha({7, 0, 0}, kDescRclPessoal, kSoma, "6")),
                  });

// GO's court: the national list with "Receita Patrimonial" as a calculated line of its own, so the
// codes after it move down by two.
const Linhas kLinhasGo2019{
    {1, linha({1, 0, 0}, "RECEITAS CORRENTES (I) ", kSoma)},
    {2, linha({1, 1, 0}, "  Impostos, Taxas e Contribuições de Melhoria", kSoma)},
    {3, linha({1, 1, 10}, "    IPTU ", kSql)},
    {4, linha({1, 1, 20}, "    ISS ", kSql)},
    {5, linha({1, 1, 30}, "    ITBI ", kSql)},
    {6, linha({1, 1, 30}, "    IRRF ", kSql)},
    {7, linha({1, 1, 40}, "    Outros Impostos, Taxas e Contribuições de Melhoria ", kSql)},
    {8, linha({1, 2, 0}, "  Contribuições ", kSql)},
    {9, linha({1, 3, 0}, "  Receita Patrimonial", kSql)},
    {10, linha({1, 4, 0}, "  Receita Agropecuária ", kSql)},
    {11, linha({1, 5, 0}, "  Receita Industrial ", kSql)},
    {12, linha({1, 6, 0}, "  Receita de Serviços ", kSql)},
    {13, linha({1, 7, 0}, "  Transferências Correntes ", kSoma)},
    {14, linha({1, 7, 10}, "    Cota Parte do FPM ", kSql)},
    {15, linha({1, 7, 20}, "    Cota Parte do ICMS ", kSql)},
    {16, linha({1, 7, 30}, "    Cota Parte do IPVA ", kSql)},
    {17, linha({1, 7, 40}, "    Cota Parte do ITR ", kSql)},
    {18, linha({1, 7, 50}, "    Transferências da LC 87/1996 ", kSql)},
    {19, linha({1, 7, 60}, "    Transferências da LC 61/1989 ", kSql)},
    {20, linha({1, 7, 70}, "    Transferencias do FUNDEB ", kSql)},
    {21, linha({1, 7, 80}, "    Outras Transferências Correntes ", kSql)},
    {22, linha({1, 8, 0}, "  Outras Receitas Correntes ", kSql)},
    {23, linha({2, 0, 0}, "DEDUÇÕES (II) ", kSoma)},
    {24, linha({2, 1, 0}, "  Contribuição do Servidor para o Plano de Previdência ", kSql)},
    {25, linha({2, 2, 0}, "  Compensação Financeira entre Regimes de Previdência ", kSql)},
    {26, linha({2, 3, 0}, "  Dedução de Receita para Formação do Fundeb ", kSql)},
    {27, linha({3, 0, 0}, kDescRcl, kSoma)},
    {0, kLinhaMeses},
};

const Linhas kLinhasGo2020(kLinhasGo2019, {MudancaDeLinha::troca(27, linha({3, 0, 0}, kDescRcl, kSoma, "2"))});

const Linhas
    kLinhasGo2022(kLinhasGo2020,
                  {
                      MudancaDeLinha::insereApos(25, 32, linha({2, 2, 0}, kDescRendimentosPrevidenciarios, kSql)),
                      MudancaDeLinha::insereApos(27, 28, linha({4, 0, 0}, kDescEmendasIndividuaisRo, kSql, "3")),
                      MudancaDeLinha::insereApos(28, 29, linha({5, 0, 0}, kDescRclEndividamento, kSoma, "4")),
                      MudancaDeLinha::insereApos(29, 30, linha({6, 0, 0}, kDescEmendasBancada, kSql, "5")),
                      MudancaDeLinha::insereApos(30, 31, linha({7, 0, 0}, kDescRclPessoal, kSoma, "6")),
                  });

// PI's court: the national lines with the health programmes among the deductions.
const Linhas kLinhasPi2019(
    kLinhasNacional2019,
    {
        MudancaDeLinha::troca(29, linha({2, 4, 0}, "  Programas com Saúde(Acordão 1.153/2014 JUV-PI) ", kSql)),
        MudancaDeLinha::insereApos(29, 30, linha({3, 0, 0}, kDescRcl, kSoma)),
    });

const Linhas
    kLinhasPi2020(kLinhasPi2019,
                  {
                      MudancaDeLinha::troca(30, linha({3, 0, 0}, kDescRcl, kSoma, "2")),
                      MudancaDeLinha::insereApos(30, 31, linha({4, 0, 0}, kDescEmendasIndividuaisRo, kSql, "3")),
                      MudancaDeLinha::insereApos(31, 32, linha({5, 0, 0}, kDescRclEndividamento, kSoma, "4")),
                      MudancaDeLinha::insereApos(32, 33, linha({6, 0, 0}, kDescEmendasBancada, kSql, "5")),
                      MudancaDeLinha::insereApos(33, 34, linha({7, 0, 0}, kDescRclPessoal, kSoma, "6")),
                  });

const Linhas kLinhasRs2019{
    {1, linha({1, 0, 0}, "RECEITAS CORRENTES (I) ", kSql)},
    {2, linha({2, 0, 0}, "(R) Deduções das Receitas Correntes ", kSql)},
    {3, linha({2, 0, 0}, "DEDUÇÕES (II) ", kSoma)},
    {5, linha({2, 1, 0}, "Ativos/Inativos Poder Executivo/Indiretas ", kSql)},
    {6, linha({2, 1, 0}, "Ativos/Inativos Poder Legislativo ", kSql)},
    {10, linha({2, 1, 0}, "Contribuições Sociais Específicas de Estados, DF e Municípios ", kSql)},
    {15,
     linha({2, 1, 0},
           "Compensações Financeiras entre o Regime Geral e os Regimes Próprios de Previdência dos Servidores ", kSql)},
    {20, linha({2, 1, 0}, "Remuneração dos Recursos do Regime Próprio de Previdência Social - RPPS ", kSql)},
    {21, linha({2, 1, 0}, "Outras Receitas Diretamente Arrecadadas pelo RPPS ", kSql)},
    {25, linha({2, 1, 0},
               "Remuneração de Depósitos Bancários de Recursos Vinculados - Fundo de Assistência Social do Servidor ",
               kSql)},
    {26, linha({2, 1, 0}, "Receitas Diretamente Arrecadadas pelo Fundo de Assistência Social dos Servidores ", kSql)},
    {30, linha({2, 1, 0},
               "Remuneração de Depósitos Bancários de Recursos Vinculados - Fundo de Assistência à Saúde do Servidor ",
               kSql)},
    {31, linha({2, 1, 0}, "Receitas Diretamente Arrecadadas pelo Fundo de Assistência à Saúde dos Servidores ", kSql)},
    {35, linha({2, 1, 0}, "Outras Contribuições Sociais", kSql)},
    {36, linha({2, 1, 0}, "(-) Compensação Previdenciária à Prefeitura Municipal", kSql)},
    {37, linha({2, 1, 0}, "(-) Contribuição de Inativos e Pensionistas à Prefeitura Municipal ", kSql)},
    {50, linha({3, 0, 0}, "III - SUBTOTAL (III = I - II) ", kSoma, "2")},
    {51, linha({3, 0, 0}, "IV - ( + ) PERDA PARA O FUNDEB ", kSql, "2")},
    {52, linha({3, 0, 0}, "V - RECEITA CORRENTE LÍQUIDA (V = III + IV) ", kSql, "2")},
    {53, linha({3, 0, 0},
               "VI - Transferências Advindas de Emendas Parlamentares Individuais (§ 13 do Artigo 166 da CF) ", kSql)},
    {54, linha({3, 0, 0}, "VII - RECEITA CORRENTE LÍQUIDA AJUSTADA - EC 86/2015 (VII = V - VI) ", kSoma, "2")},
    {0, kLinhaMeses},
};

// 2020: the net current revenue's caption, and the adjusted one read from its statement.
const Linhas kLinhasRs2020(
    kLinhasRs2019,
    {
        MudancaDeLinha::troca(52, linha({3, 0, 0}, "RECEITA CORRENTE LÍQUIDA (V = III + IV) ", kSql, "2")),
        MudancaDeLinha::troca(
            54, linha({3, 0, 0}, "VII - RECEITA CORRENTE LÍQUIDA AJUSTADA - EC 86/2015 (VII = V - VI) ", kSql, "2")),
    });

// ---------------------------------------------------------------------------------------------
// Sums
// ---------------------------------------------------------------------------------------------
// Each sum list keyed by its target line, in the order they are applied.

const Somas kSomasNacional2019{
    {2, "3+4+5+6+7+"}, {9, "10+11+"}, {15, "16+17+18+19+20+21+22+23+"}, {1, "2+8+9+12+13+14+15+24+"},
    {25, "26+27+28+"}, {29, "1+25-"},
};

// 2020: the adjusted revenues for the debt and the personnel limits.
const Somas kSomasNacional2020(kSomasNacional2019,
                               {MudancaDeSoma::acrescenta(31, "29+30-"), MudancaDeSoma::acrescenta(33, "31+32-")});

// 2022: line 34 among the deductions.
const Somas kSomasNacional2022(kSomasNacional2020, {MudancaDeSoma::troca(25, "26+27+28+34+")});

const Somas kSomasSp2019{{9, "1+2+3+4+5+6+7+8+"}, {14, "10+11+12+13+"}, {15, "9+14-"}};

const Somas kSomasSp2020{
    {1, "2+3+4+5+6+7+8+9+"}, {10, "11+12+13+14+"}, {15, "1+10-"}, {17, "15+16-"}, {19, "17+18-"},
};

const Somas kSomasSp2022(kSomasSp2020, {MudancaDeSoma::troca(10, "11+12+13+14+20+")});

const Somas kSomasRo2019(kSomasNacional2019, {
                                                 MudancaDeSoma::troca(25, "26+27+28+29+30+"),
                                                 MudancaDeSoma::retira(29),
                                                 MudancaDeSoma::acrescenta(31, "1+25-"),
                                             });

const Somas kSomasRo2020(kSomasRo2019,
                         {MudancaDeSoma::acrescenta(33, "31+32-"), MudancaDeSoma::acrescenta(35, "33+34-")});

const Somas kSomasGo2019{
    {2, "3+4+5+6+7+"}, {13, "14+15+16+17+18+19+20+21+"}, {1, "2+8+9+10+11+12+13+22+"}, {23, "24+25+26+"}, {27, "1+23-"},
};

const Somas kSomasGo2022(kSomasGo2019, {
                                           MudancaDeSoma::troca(23, "24+25+26+32+"),
                                           MudancaDeSoma::acrescenta(29, "27+28-"),
                                           MudancaDeSoma::acrescenta(31, "29+30-"),
                                       });

const Somas kSomasPi2019(kSomasNacional2019, {
                                                 MudancaDeSoma::troca(25, "26+27+28+29+"),
                                                 MudancaDeSoma::retira(29),
                                                 MudancaDeSoma::acrescenta(30, "1+25-"),
                                             });

const Somas kSomasPi2020(kSomasPi2019,
                         {MudancaDeSoma::acrescenta(32, "30+31-"), MudancaDeSoma::acrescenta(34, "32+33-")});

const Somas kSomasRs{
    {3, "5+6+10+15+20+21+25+26+30+31+35+36+37+"},
    {50, "01+02+03-"},
    {52, "50+51-"},
    {54, "52+53-"},
};

} // namespace

namespace {

// Revenue classification editions: A reaches the transfer codes through a further ".1" level.
enum class Classificacao { A, B };

// What the rules read on one of the two databases a year's routine runs on, the current
// exercise's or the previous one's: each holds the classification of its own year, and the routine
// of a year reads the earlier one its own way.
struct BaseAnexo3
{
    Classificacao classificacao = Classificacao::A;
    bool iptuComDeducoes = false;       // line 3: the IPTU's forecast counts its deduction sheets (9110)
    bool outrosImpostosSemIrrf = false; // line 7 leaves out the IRRF's two codes, not the whole 1113.03
    int contribuicoes = 0;              // the form of the contributions line (contribuicoes)
    bool exercicio2018 = false;         // 2018's codes, and the link lists kept for that exercise
    bool emendasPorCodigo = false;      // line 30: the amendments by their code 1718.08
    bool emendasRsPorCodigo = false;    // RS's line 53: by the code 1718.08.1
    bool codigos2022 = false;           // the codes of 2022 (lines 34, SP's 20)
    // The exercise the database holds, whose classification names the pension scheme's revenues
    // (ReceitasPrevidenciarias); set for each rule from the run's year (the routines' tables
    // below leave it 0).
    int ano = 0;
};

struct RotinaAnexo3
{
    BaseAnexo3 atual;
    BaseAnexo3 anterior;

    const BaseAnexo3& base(bool doAnoAtual) const { return doAnoAtual ? atual : anterior; }
};

using C = Classificacao;
// Fields: classificacao, iptuComDeducoes, outrosImpostosSemIrrf, contribuicoes, exercicio2018,
// emendasPorCodigo, emendasRsPorCodigo, codigos2022.
const RotinaAnexo3 kRotina2019{{C::A, false, false, 1, false, false, true, false},
                               {C::A, false, false, 0, true, false, true, false}};
const RotinaAnexo3 kRotina2020{{C::B, false, true, 2, false, false, false, false},
                               {C::A, false, false, 1, false, true, true, false}};
const RotinaAnexo3 kRotina2021{{C::B, true, true, 2, false, false, false, false},
                               {C::A, true, true, 1, false, false, false, false}};
const RotinaAnexo3 kRotina2022{{C::B, true, true, 2, false, false, false, true},
                               {C::B, true, true, 2, false, false, false, false}};

// How the entities of a state booked the year 2018, looked up by the state the municipality is in.
const Edicao<bool> kServidoresSemSubitem2018[] = {{2018, 2018, "SP", true}};
const Edicao<bool> kCompensacaoComContribuicoes2018[] = {{2018, 2018, "PI", true}};

// Whether the state the municipality is in is a row of `tabela`, one of the tables above.
bool estadoDaTabela(const Edicao<bool> (&tabela)[1], const QString& uf)
{
    return edicaoDe(VarianteAnexo::doEstado(2018, uf), tabela) != nullptr;
}

// Patterns of lines 16 to 22, in the order in which "other current transfers" excludes them.
const char* const kTransferenciasDestacadas[] = {"1718.01.2", "1718.01.3", "1718.01.4", "1728.01.1", "1728.01.2",
                                                 "1718.01.5", "1718.06.1", "1728.01.3", "1758.01.1", "1718.09.1"};

// How a row of kImpostosDestacados counts in its line.
enum class UsoDoImposto {
    Linha,                 // the line's collections and forecast, and the deductions booked against it
    SemDeducoes,           // the line's collections and forecast, but no deduction is booked against it
    PrevisaoDoIptu,        // the forecast alone, where the database's routine says so (iptuComDeducoes)
    ImpostoDeRendaInteiro, // the whole income tax: GO's IRRF line, and what other taxes leaves out
                           // where the IRRF's two codes are not its own (outrosImpostosSemIrrf false)
};

struct CodigoDeImposto
{
    int linha; // the national line
    const char* codigo;
    UsoDoImposto uso;
};

// The taxes with national lines of their own (3 to 6), by the codes of their sheets, the same in both
// classifications. "Other taxes" (line 7, and GO's) is group 11 but for these codes: a code added here
// is both its line's and left out of other taxes, in every layout that reads them.
const CodigoDeImposto kImpostosDestacados[] = {
    {3, "1118.01.1", UsoDoImposto::Linha},               // IPTU
    {3, "9110", UsoDoImposto::PrevisaoDoIptu},           // the IPTU's deduction sheets
    {4, "1118.02.3", UsoDoImposto::Linha},               // ISS
    {4, "1118.02.4", UsoDoImposto::SemDeducoes},         // ISS withheld
    {5, "1118.01.4", UsoDoImposto::Linha},               // ITBI
    {6, "1113.03.1", UsoDoImposto::Linha},               // IRRF
    {6, "1113.03.4", UsoDoImposto::Linha},               // IRRF
    {6, "1113.03", UsoDoImposto::ImpostoDeRendaInteiro}, // the whole income tax
};

// The codes of kImpostosDestacados of the lines `linhas` (all of them: none given) that count as `usos`.
QStringList codigosDosImpostos(std::initializer_list<UsoDoImposto> usos, std::initializer_list<int> linhas = {})
{
    QStringList l;
    for (const CodigoDeImposto& c : kImpostosDestacados)
        if (std::find(usos.begin(), usos.end(), c.uso) != usos.end() &&
            (linhas.size() == 0 || std::find(linhas.begin(), linhas.end(), c.linha) != linhas.end()))
            l << QLatin1String(c.codigo);
    return l;
}

// A code given twice in kImpostosDestacados: one of its rows would be lost to its line or to other
// taxes.
QStringList problemasDosImpostos()
{
    QStringList problemas;
    QSet<QString> vistos;
    for (const CodigoDeImposto& c : kImpostosDestacados) {
        const QString codigo = QLatin1String(c.codigo);
        if (vistos.contains(codigo))
            problemas << QStringLiteral("o código %1 está duas vezes").arg(codigo);
        vistos << codigo;
    }
    return problemas;
}

// The codes of the pension scheme's revenue `r` on the database `b` describes. A database of 2018 is
// read by the codes of 2019 where a line has none of 2018 of its own, as the routines always read it.
QStringList doRegime(const BaseAnexo3& b, ReceitaPrevidenciaria r)
{
    return ReceitasPrevidenciarias::codigos(b.exercicio2018 ? 2019 : b.ano, r);
}

// ---------------------------------------------------------------------------------------------
// Rules
// ---------------------------------------------------------------------------------------------

using Regra3 = regras::Condicao;
using regras::Coluna;

// What one line's rule tests: the budget sheets whose collections it sums, those whose forecast it
// takes, and, of the collections booked against another sheet (FICHADEDUZ), those it sums as
// deductions (the deduction sheet as the revenue sheet, the sheet it reduces as the deducted one).
struct RegraDaLinha3
{
    Regra3 realizada;
    Regra3 previsao;
    Regra3 deducao;
    // Measured on expenditure (RO's PACS/PSF), the line's months are the payroll's liquidations and its
    // forecast the appropriation of the expense sheets `despesa` admits (of none where it is empty), and
    // the revenue conditions above count for nothing.
    bool pelaDespesa = false;
    std::optional<Regra3> despesa{};
};

Regra3 codigos(const QStringList& prefixos, const QStringList& excecoes = {})
{
    return Regra3::prefixos(Coluna::CodigoReceita, prefixos, excecoes);
}

// The sheets of the pension scheme's revenue `r` on the database `b` describes; none where its
// classification has no codes for it.
Regra3 doRegimeNaRegra(const BaseAnexo3& b, ReceitaPrevidenciaria r)
{
    const QStringList l = doRegime(b, r);
    return l.isEmpty() ? Regra3::em(Coluna::CodigoReceita, {QStringLiteral("-1")}) : codigos(l);
}

// A condition on the revenue sheet read on the sheet a deduction reduces; the entity stays the
// deduction sheet's.
Regra3 noDeduzido(const Regra3& c)
{
    return c.comColuna(Coluna::CodigoReceita, Coluna::CodigoDeduzida)
        .comColuna(Coluna::ComplementoReceita, Coluna::ComplementoDeduzida)
        .comColuna(Coluna::TipoReceita, Coluna::TipoDeduzida)
        .comColuna(Coluna::FonteCodigoReceita, Coluna::FonteCodigoDeduzida)
        .comColuna(Coluna::FonteRoReceita, Coluna::FonteRoDeduzida)
        .comColuna(Coluna::FonteGrupoReceita, Coluna::FonteGrupoDeduzida)
        .comColuna(Coluna::VinculoGrupoReceita, Coluna::VinculoGrupoDeduzida)
        .comColuna(Coluna::VinculoReceita, Coluna::VinculoDeduzida);
}

Regra3 doOrcamento()
{
    return Regra3::em(Coluna::ExtraReceita, {QStringLiteral("N")});
}

// The deduction sheets of the budget (codes 9..., but for 999..., 95... and 97...), and those against a
// sheet there is that `deduzido` admits.
Regra3 deducoesDoOrcamento()
{
    return codigos({QStringLiteral("9")}, {"999", "95", "97"});
}

Regra3 deducoesContra(const Regra3& deduzido)
{
    return Regra3::e(
        {doOrcamento(), deducoesDoOrcamento(), Regra3::nao(Regra3::nulo(Coluna::CodigoDeduzida)), deduzido});
}

// A line whose sheets `r` chooses alike for collections, forecast and deductions.
RegraDaLinha3 mesmaCondicao(const Regra3& r)
{
    return {r, r, deducoesContra(noDeduzido(r))};
}

// A line that sums no sheet: a code no sheet has.
RegraDaLinha3 nenhuma()
{
    const Regra3 r = Regra3::em(Coluna::CodigoReceita, {QStringLiteral("-1")});
    return {r, r, Regra3::e({doOrcamento(), r, Regra3::nao(Regra3::nulo(Coluna::CodigoDeduzida))})};
}

// Patterns with a further ".1" level in the A classification.
QStringList comNivel(Classificacao e, const QStringList& padroes)
{
    if (e == Classificacao::B)
        return padroes;
    QStringList p;
    for (const QString& padrao : padroes)
        p << padrao + QStringLiteral(".1");
    return p;
}

// A tax line of kImpostosDestacados: its codes' collections and forecast (with the IPTU's deduction
// sheets where the database's routine counts them), and the deductions booked against its codes.
RegraDaLinha3 impostoDestacado(int linha, const BaseAnexo3& b)
{
    const QStringList daLinha = codigosDosImpostos({UsoDoImposto::Linha, UsoDoImposto::SemDeducoes}, {linha});
    QStringList previsao = daLinha;
    if (b.iptuComDeducoes)
        previsao << codigosDosImpostos({UsoDoImposto::PrevisaoDoIptu}, {linha});
    return {codigos(daLinha), codigos(previsao),
            deducoesContra(noDeduzido(codigos(codigosDosImpostos({UsoDoImposto::Linha}, {linha}))))};
}

// Group 11 but for the tax lines' codes; the income tax left out whole unless `semIrrf` leaves out
// just the IRRF line's codes.
RegraDaLinha3 outrosImpostos(bool semIrrf)
{
    const auto daLinha = {UsoDoImposto::Linha, UsoDoImposto::SemDeducoes};
    QStringList excecoes = codigosDosImpostos(daLinha, {3, 4, 5});
    excecoes << (semIrrf ? codigosDosImpostos(daLinha, {6})
                         : codigosDosImpostos({UsoDoImposto::ImpostoDeRendaInteiro}));
    return mesmaCondicao(codigos({QStringLiteral("11")}, excecoes));
}

// The national lines' rules on the database `b` describes; nothing for a line that is a sum, or whose
// switch text is not one the rules know.
std::optional<RegraDaLinha3> regraNacional(int codigo, const BaseAnexo3& b, const QString& uf, const FiltrosAnexo3& f)
{
    const Classificacao e = b.classificacao;
    const bool edicaoA = e == Classificacao::A;
    switch (codigo) {
    case 3:
    case 4:
    case 5:
    case 6:
        return impostoDestacado(codigo, b);
    case 7:
        return outrosImpostos(b.outrosImpostosSemIrrf);
    case 8: {
        const QStringList patronais = doRegime(b, ReceitaPrevidenciaria::ContribuicaoPatronal);
        if (b.contribuicoes == 0)
            return mesmaCondicao(codigos({QStringLiteral("12")}));
        if (b.contribuicoes != 1)
            return mesmaCondicao(codigos({QStringLiteral("12")}, patronais));
        // The employer's contributions are left out unless the switch of the exercise counts them.
        return mesmaCondicao(f.contribuicoesSemPatronais ? codigos({QStringLiteral("12")}, patronais)
                                                         : codigos({QStringLiteral("12")}));
    }
    case 10:
        return mesmaCondicao(
            edicaoA ? codigos({"1321", "1329"}, {"1321.00.6.1"})
                    : codigos({"1321.00.1", "1321.00.2", "1321.00.3", "1321.00.4", "1321.00.5", "1329.00.1"}));
    case 11:
        return mesmaCondicao(
            edicaoA
                ? codigos({"13"}, {"1321.00.1.1", "1321.00.2.1", "1321.00.3.1", "1321.00.4.1", "1321.00.5.1", "1329"})
                : codigos({"13"}, {"1321.00.1", "1321.00.2", "1321.00.3", "1321.00.4", "1321.00.5", "1329.00.1"}));
    case 12:
        return mesmaCondicao(codigos({QStringLiteral("14")}));
    case 13:
        return mesmaCondicao(codigos({QStringLiteral("15")}));
    case 14:
        return mesmaCondicao(codigos({QStringLiteral("16")}));
    case 16:
        return mesmaCondicao(codigos(comNivel(e, {"1718.01.2", "1718.01.3", "1718.01.4"})));
    case 17:
        return mesmaCondicao(codigos(comNivel(e, {"1728.01.1"})));
    case 18:
        return mesmaCondicao(codigos(comNivel(e, {"1728.01.2"})));
    case 19: {
        // The ITR deductions are booked against the state's share code.
        RegraDaLinha3 r = mesmaCondicao(codigos(comNivel(e, {"1718.01.5"})));
        r.deducao = deducoesContra(noDeduzido(codigos(comNivel(e, {"1728.01.5"}))));
        return r;
    }
    case 20:
        return mesmaCondicao(codigos(comNivel(e, {"1718.06.1"})));
    case 21:
        return mesmaCondicao(codigos(comNivel(e, {"1728.01.3"})));
    case 22:
        if (b.exercicio2018)
            return mesmaCondicao(codigos({"1758.01.1.1", "1758.01.2"}));
        return mesmaCondicao(codigos(comNivel(e, {"1758.01.1", "1718.09.1"})));
    case 23: {
        QStringList excecoes;
        for (const char* padrao : kTransferenciasDestacadas) {
            QString p = QLatin1String(padrao) + (edicaoA ? QStringLiteral(".1") : QString());
            if (b.exercicio2018 && p == QLatin1String("1718.09.1.1"))
                p = QStringLiteral("1758.01.2");
            excecoes << p;
        }
        return mesmaCondicao(codigos({QStringLiteral("17")}, excecoes));
    }
    case 24:
        return mesmaCondicao(
            codigos({"19", "2___.__._.2", "2___.__._.4", "2___.__._.5", "2___.__._.6", "2___.__._.7", "2___.__._.8"}));
    case 26: {
        Regra3 servidores;
        if (!b.exercicio2018)
            servidores = doRegimeNaRegra(b, ReceitaPrevidenciaria::ContribuicaoDosServidores);
        else if (estadoDaTabela(kServidoresSemSubitem2018, uf))
            servidores = codigos({"1210.04.2", "1210.04.3", "1210.04.4", "1210.04.6", "1210.04.7", "1210.04.8"});
        else
            servidores =
                codigos({"1210.04.2.1", "1210.04.3.1", "1210.04.4.1", "1210.04.6.1", "1210.04.7.1", "1210.04.8.1"});
        // The sheet's entity is the pension scheme's (of a deduction, the deduction sheet's entity).
        return mesmaCondicao(Regra3::e({servidores, Regra3::em(Coluna::TipoEntidadeReceita, {QStringLiteral("8")})}));
    }
    case 27:
        if (b.exercicio2018 && estadoDaTabela(kCompensacaoComContribuicoes2018, uf))
            return mesmaCondicao(Regra3::ou({codigos({QStringLiteral("1990.03.1.1")}),
                                             Regra3::e({codigos({QStringLiteral("12")}),
                                                        Regra3::em(Coluna::TipoReceita, {QStringLiteral("CF")})})}));
        return mesmaCondicao(doRegimeNaRegra(b, ReceitaPrevidenciaria::CompensacaoEntreRegimes));
    case 28: {
        // The Fundeb deductions are a line of their own, booked against revenue sheets: their
        // collections are the line's, and no deduction is.
        RegraDaLinha3 r = mesmaCondicao(codigos({QStringLiteral("95"), QStringLiteral("97")}));
        r.deducao = Regra3::e({doOrcamento(), Regra3::mascaras(Coluna::CodigoReceita, {QStringLiteral("-1")}),
                               Regra3::nao(Regra3::nulo(Coluna::CodigoDeduzida))});
        return r;
    }
    case 30:
        if (b.emendasPorCodigo)
            return mesmaCondicao(codigos({QStringLiteral("1718.08")}));
        return mesmaCondicao(Regra3::e({codigos({QStringLiteral("171")}),
                                        Regra3::mascaras(Coluna::ComplementoReceita, {QStringLiteral("3110")})}));
    case 32:
        return mesmaCondicao(Regra3::e({codigos({QStringLiteral("171")}),
                                        Regra3::mascaras(Coluna::ComplementoReceita, {QStringLiteral("3120")})}));
    case 34:
        if (b.codigos2022)
            return mesmaCondicao(codigos({QStringLiteral("1321.00.4")}));
        return nenhuma();
    default:
        return std::nullopt;
    }
}

// The rule of a line of one layout, on the current exercise's database (atual) or the previous one's.
struct RegraAnexo3
{
    int codigo;
    bool atual;
    const FiltrosAnexo3& filtros;
    const QString& uf;
    int ano;
};

// The base of `rotina` a rule of exercise `ano` reads: the exercise's own database (atual) or the
// previous exercise's, each with the year of its classification.
BaseAnexo3 baseDoAno(const RotinaAnexo3& rotina, bool atual, int ano)
{
    BaseAnexo3 b = rotina.base(atual);
    b.ano = atual ? ano : ano - 1;
    return b;
}

} // namespace

// Everything one edition of annex 3 chooses: its lines, sums and rules, and how the module
// prepares and prints it.
struct EdicaoAnexo3
{
    FormaAnexo3 forma;
    const Linhas* linhas = nullptr;
    const Somas* somas = nullptr;
    const RotinaAnexo3* rotina = nullptr;
    const RotinaAnexo3* rotinaNacional = nullptr; // the national routine a state court's follows
    bool fundosGo = false;                        // GO: lines 28 and 30 have rules
    bool semTotalSp = false;                      // SP: the list without the sum at the top
    // The lines' rules on the routine's databases; null: lines alone.
    std::optional<RegraDaLinha3> (*regra)(const EdicaoAnexo3& e, const RegraAnexo3& r) = nullptr;
    // The lines give the sheets' updated forecast (not SP's and RS's courts, which print none).
    bool previsao = true;
};

namespace {

// ---------------------------------------------------------------------------------------------
// The layouts' rules
// ---------------------------------------------------------------------------------------------

std::optional<RegraDaLinha3> regraDoNacional(const EdicaoAnexo3& e, const RegraAnexo3& r)
{
    return regraNacional(r.codigo, baseDoAno(*e.rotina, r.atual, r.ano), r.uf, r.filtros);
}

// RO's PACS/PSF programme by the sheet's source code and resource (after 2018).
const QStringList kFontesDoPacs{"07", "27", "28"};
const QStringList kRecursosDoPacs{"9", "10", "11"};

// The sheets of a user's link list, by their binding group and code, each item as a LIKE '<item>%'
// reads it ('_' any one character, a '%' of the item's own any run of characters); a list of no item
// selects nothing, and an item longer than the binding's text matches no sheet, unless a '%' of its
// own takes no character.
RegraDaLinha3 doVinculo(const QStringList& prefixos)
{
    if (prefixos.isEmpty())
        return mesmaCondicao(Regra3::em(Coluna::CodigoReceita, {QStringLiteral("-1")}));
    return mesmaCondicao(Regra3::prefixos(Coluna::VinculoReceita, prefixos));
}

// RO's PACS/PSF measured on expenditure: the programme's expense sheets, by the user's link list in 2018
// (read as doVinculo reads it; a list of no item selects none), later by their source code and
// resource.
RegraDaLinha3 pacsPelaDespesa(bool exercicio2018, const QStringList& vinculos)
{
    RegraDaLinha3 r;
    r.pelaDespesa = true;
    if (!exercicio2018) {
        r.despesa = Regra3::e({Regra3::em(Coluna::FonteCodigoDespesa, kFontesDoPacs),
                               Regra3::em(Coluna::FonteRoDespesa, kRecursosDoPacs)});
        return r;
    }
    if (!vinculos.isEmpty())
        r.despesa = Regra3::prefixos(Coluna::VinculoDespesa, vinculos);
    return r;
}

std::optional<RegraDaLinha3> regraRo(const EdicaoAnexo3& e, const RegraAnexo3& r)
{
    const BaseAnexo3 b = baseDoAno(*e.rotina, r.atual, r.ano);
    const FiltrosAnexo3& f = r.filtros;
    const bool irrf = f.irrfRo == QLatin1String("S");
    switch (r.codigo) {
    case 29:
        return mesmaCondicao(codigos({irrf ? QStringLiteral("1113.03.1") : QStringLiteral("-1")}));
    case 30:
        if (f.pacsRo != QLatin1String("S"))
            return mesmaCondicao(codigos({QStringLiteral("-1")}));
        if (f.pacsReDespRo == QLatin1String("D"))
            return pacsPelaDespesa(b.exercicio2018, f.vinculoPacsRo);
        if (b.exercicio2018)
            return doVinculo(f.vinculoPacsRo);
        return mesmaCondicao(Regra3::e({Regra3::em(Coluna::FonteCodigoReceita, kFontesDoPacs),
                                        Regra3::em(Coluna::FonteRoReceita, kRecursosDoPacs)}));
    case 32:
        return regraNacional(30, b, r.uf, f);
    case 34:
        return regraNacional(32, b, r.uf, f);
    default:
        return regraNacional(r.codigo, b, r.uf, f);
    }
}

// The servants' contributions and their kin: codes of the pension scheme's entity.
RegraDaLinha3 daPrevidencia(const Regra3& codigosDaLinha)
{
    return mesmaCondicao(Regra3::e({codigosDaLinha, Regra3::em(Coluna::TipoEntidadeReceita, {QStringLiteral("8")})}));
}

// The servants' contributions of the pension scheme's entities, as servidoresDoRegime writes them.
RegraDaLinha3 contribuicoesDosServidores(const BaseAnexo3& b)
{
    return daPrevidencia(doRegimeNaRegra(b, ReceitaPrevidenciaria::ContribuicaoDosServidores));
}

std::optional<RegraDaLinha3> regraGo(const EdicaoAnexo3& e, const RegraAnexo3& r)
{
    const BaseAnexo3 b = baseDoAno(*e.rotina, r.atual, r.ano);
    const BaseAnexo3 nacional = baseDoAno(*e.rotinaNacional, r.atual, r.ano);
    const Regra3 transferencias = codigos({QStringLiteral("171")});
    switch (r.codigo) {
    case 6:
        return mesmaCondicao(codigos(codigosDosImpostos({UsoDoImposto::ImpostoDeRendaInteiro})));
    case 7:
        return outrosImpostos(false);
    case 9:
        return mesmaCondicao(codigos({QStringLiteral("13")}));
    case 24:
        return contribuicoesDosServidores(b);
    case 28:
        if (!e.fundosGo)
            return std::nullopt;
        return mesmaCondicao(Regra3::ou(
            {Regra3::e({transferencias, Regra3::em(Coluna::FonteCodigoReceita, {"80", "81"})}),
             Regra3::e({codigos({QStringLiteral("172")}), Regra3::em(Coluna::FonteCodigoReceita, {"36", "37"})})}));
    case 30:
        if (!e.fundosGo)
            return std::nullopt;
        return mesmaCondicao(Regra3::e({transferencias, Regra3::em(Coluna::FonteCodigoReceita, {"82"})}));
    case 32:
        // The national line 34 of 2022.
        return regraNacional(34, kRotina2022.base(r.atual), r.uf, r.filtros);
    default:
        break;
    }
    if (r.codigo >= 10 && r.codigo <= 26)
        return regraNacional(r.codigo + 2, nacional, r.uf, r.filtros);
    return regraNacional(r.codigo, nacional, r.uf, r.filtros);
}

std::optional<RegraDaLinha3> regraPi(const EdicaoAnexo3& e, const RegraAnexo3& r)
{
    const BaseAnexo3 b = baseDoAno(*e.rotinaNacional, r.atual, r.ano);
    switch (r.codigo) {
    case 29:
        return doVinculo(b.exercicio2018 ? r.filtros.vinculoPiAnterior : r.filtros.vinculoPi);
    case 31:
        return regraNacional(30, b, r.uf, r.filtros);
    case 33:
        return regraNacional(32, b, r.uf, r.filtros);
    default:
        return regraNacional(r.codigo, b, r.uf, r.filtros);
    }
}

std::optional<RegraDaLinha3> regraSp(const EdicaoAnexo3& e, const RegraAnexo3& r)
{
    const BaseAnexo3 b = baseDoAno(*e.rotina, r.atual, r.ano);
    const bool codigos2022 = b.codigos2022;
    // The FUNDEB's deductions are the budget's collections of its codes booked against a sheet.
    RegraDaLinha3 fundeb = mesmaCondicao(Regra3::mascaras(Coluna::CodigoReceita, {QStringLiteral("-1")}));
    fundeb.deducao = Regra3::e({doOrcamento(), codigos({QStringLiteral("95"), QStringLiteral("97")}),
                                Regra3::nao(Regra3::nulo(Coluna::CodigoDeduzida))});
    const auto vinculados = [](const char* grupo) {
        return mesmaCondicao(
            Regra3::e({codigos({QStringLiteral("1")}), Regra3::prefixos(Coluna::VinculoGrupoReceita, {grupo})}));
    };
    const int n = e.semTotalSp ? r.codigo + 1 : r.codigo;
    if (e.semTotalSp && r.codigo >= 9)
        switch (r.codigo) {
        case 10:
            return contribuicoesDosServidores(b);
        case 11:
            return mesmaCondicao(doRegimeNaRegra(b, ReceitaPrevidenciaria::CompensacaoEntreRegimes));
        case 12:
            return daPrevidencia(codigos({QStringLiteral("1321")}));
        case 13:
            return fundeb;
        default:
            return std::nullopt;
        }
    switch (n) {
    case 2:
        return mesmaCondicao(codigos({QStringLiteral("11")}));
    case 3:
        return mesmaCondicao(codigos({"12"}, doRegime(b, ReceitaPrevidenciaria::ContribuicaoPatronal)));
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        // Revenue groups 13 to 17.
        return mesmaCondicao(codigos({QString::number(9 + n)}));
    case 9:
        return mesmaCondicao(codigos({QStringLiteral("19")}));
    case 11:
        return contribuicoesDosServidores(b);
    case 12:
        return mesmaCondicao(doRegimeNaRegra(b, ReceitaPrevidenciaria::CompensacaoEntreRegimes));
    case 13:
        return daPrevidencia(codigos({QStringLiteral("1321")}));
    case 14:
        return fundeb;
    case 16:
        return vinculados("800");
    case 18:
        return vinculados("900");
    case 20:
        if (!codigos2022)
            return mesmaCondicao(Regra3::em(Coluna::CodigoReceita, {QStringLiteral("-1")}));
        return mesmaCondicao(
            Regra3::e({codigos({QStringLiteral("1")}), Regra3::em(Coluna::FonteGrupoReceita, {QStringLiteral("05")}),
                       Regra3::prefixos(Coluna::VinculoGrupoReceita, {QStringLiteral("313")})}));
    default:
        return std::nullopt;
    }
}

// RS: each line its own sheets and no deduction, but for line 2, the deductions booked against current
// revenue, whatever the deduction sheet's code, and for line 51, the Fundeb's deductions of a forecast
// pair.
std::optional<RegraDaLinha3> regraRs(const EdicaoAnexo3& e, const RegraAnexo3& r)
{
    const BaseAnexo3& b = e.rotina->base(r.atual);
    const Regra3 nada = Regra3::em(Coluna::CodigoReceita, {QStringLiteral("-1")});
    const auto soDaLinha = [&nada](const Regra3& realizada) {
        return RegraDaLinha3{realizada, realizada,
                             Regra3::e({doOrcamento(), nada, Regra3::nao(Regra3::nulo(Coluna::CodigoDeduzida))})};
    };
    static const QHash<int, const char*> kCodigos{
        {1, "1"},          {5, "1113.03.1._.01"}, {6, "1113.03.1._.02"}, {10, "1218.01.1"}, {15, "1990.03.1"},
        {20, "1321.00.4"}, {21, "1218.02"},       {25, "1321.00.5"},     {26, "1218.03"},   {30, "1321.00.6"},
        {31, "1218.04"},   {35, "1218.99"},       {36, "1990.03.2"},     {37, "1218.01.2"}};
    if (const char* codigo = kCodigos.value(r.codigo))
        return soDaLinha(codigos({QLatin1String(codigo)}));
    switch (r.codigo) {
    case 2: {
        RegraDaLinha3 l = soDaLinha(nada);
        l.deducao = Regra3::e({doOrcamento(), Regra3::prefixos(Coluna::CodigoDeduzida, {QStringLiteral("1")})});
        return l;
    }
    case 51: {
        // The Fundeb's loss: what came from the Fundeb (its origin codes, however pointed, of resource
        // 0031) and the Fundeb's deductions booked against a sheet they have a forecast for.
        const Regra3 doFundeb = Regra3::e({Regra3::prefixos(Coluna::CodigoSemPontosReceita, {QStringLiteral("175801")}),
                                           Regra3::em(Coluna::FonteCodigoReceita, {QStringLiteral("0031")})});
        return RegraDaLinha3{doFundeb, doFundeb,
                             Regra3::e({doOrcamento(), codigos({QStringLiteral("95")}),
                                        Regra3::em(Coluna::DeducaoPrevista, {QStringLiteral("S")})})};
    }
    case 53:
        if (b.emendasRsPorCodigo)
            return soDaLinha(codigos({QStringLiteral("1718.08.1")}));
        return soDaLinha(Regra3::e(
            {codigos({QStringLiteral("171")}), Regra3::em(Coluna::FonteRoReceita, {"3110", "3120", "3140", "3150"})}));
    default:
        // Lines 52 and 54 take their values from their sum lists.
        return soDaLinha(nada);
    }
}

// The rule of a line measured on expenditure (RegraDaLinha3::pelaDespesa) on the months 1 .. mes
// (ateOMes) or mes .. 12: each month's liquidations of the payroll's commitments (class 3.1) of the
// sheets `fichas` admits, but for the commitments of type 'RD' and the negative ones that annul one
// (whose PKEMPA is of type 'RD'); with ateOMes and `previsao`, DOT_ATUAL, the appropriation of those
// sheets of class 3.1 and its changes of the months up to `mes`. A liquidation or a change counts by
// the month of its date, whatever its year. Every value 0 without sheets.
regras::Regra regraPelaDespesa(const std::optional<Regra3>& fichas, bool ateOMes, int mes, bool previsao)
{
    using regras::Origem;
    const QString folha = QStringLiteral("3.1");
    const Regra3 rd = Regra3::em(Coluna::TipoEmpenho, {QStringLiteral("RD")});
    const Regra3 anulaUmRd =
        Regra3::e({Regra3::menor(Coluna::SinalEmpenho, 0), Regra3::em(Coluna::EmpenhoRd, {QStringLiteral("S")})});
    const Regra3 liquidadas =
        fichas ? Regra3::e({*fichas, Regra3::prefixos(Coluna::ClasseDoEmpenho, {folha}),
                            Regra3::ou({Regra3::nulo(Coluna::TipoEmpenho), Regra3::nao(rd)}), Regra3::nao(anulaUmRd)})
               : Regra3();
    regras::Regra r;
    for (int m = ateOMes ? 1 : mes; m <= (ateOMes ? mes : 12); ++m) {
        regras::ValorRegra v{MontaAnexo3::valorDoMes(m), {}};
        if (fichas)
            v.parcelas = {{Origem::LiquidacaoPorMovimento,
                           Regra3::e({liquidadas, Regra3::em(Coluna::MesLiquidacao, {QString::number(m)})})}};
        r.valores.append(v);
    }
    if (ateOMes && previsao) {
        regras::ValorRegra v{QStringLiteral("DOT_ATUAL"), {}};
        if (fichas) {
            const Regra3 dotacao = Regra3::e({*fichas, Regra3::prefixos(Coluna::ClasseDespesa, {folha})});
            v.parcelas = {
                {Origem::Dotacao, dotacao},
                {Origem::AlteracaoDotacao, Regra3::e({dotacao, Regra3::menor(Coluna::MesAlteracao, mes + 1)})}};
        }
        r.valores.append(v);
    }
    return r;
}

using RegraDaEdicao = std::optional<RegraDaLinha3> (*)(const EdicaoAnexo3&, const RegraAnexo3&);

// An edition whose rules read the databases of `rotina`; without one, lines and sums alone.
EdicaoAnexo3 edicao(const Linhas* linhas, const Somas* somas, RegraDaEdicao regra, const RotinaAnexo3* rotina)
{
    EdicaoAnexo3 e;
    e.linhas = linhas;
    e.somas = somas;
    e.regra = rotina ? regra : nullptr;
    e.rotina = rotina;
    e.rotinaNacional = rotina;
    return e;
}

EdicaoAnexo3 edicaoSp(const Linhas* linhas, const Somas* somas, const RotinaAnexo3& rotina)
{
    EdicaoAnexo3 e = edicao(linhas, somas, regraSp, &rotina);
    e.previsao = false;
    e.forma.barrasCinzas = true;
    e.forma.indiceRestos = 14;
    return e;
}

// No sum at the top, the lines one code lower (2019).
EdicaoAnexo3 edicaoSpSemTotal()
{
    EdicaoAnexo3 e = edicaoSp(&kLinhasSp2019, &kSomasSp2019, kRotina2019);
    e.forma.indiceRestos = 13;
    e.semTotalSp = true;
    return e;
}

EdicaoAnexo3 edicaoRo(const Linhas* linhas, const Somas* somas, const RotinaAnexo3* rotina)
{
    EdicaoAnexo3 e = edicao(linhas, somas, regraRo, rotina);
    e.forma.parametrosRo = true;
    return e;
}

// PACS/PSF of the previous exercise on the link list kept in its own database (2019).
EdicaoAnexo3 edicaoRoComVinculosAnteriores()
{
    EdicaoAnexo3 e = edicaoRo(&kLinhasRo2019, &kSomasRo2019, &kRotina2019);
    e.forma.vinculosPacsAnteriores = true;
    return e;
}

EdicaoAnexo3 edicaoGo(const Linhas* linhas, const Somas* somas, const RotinaAnexo3& rotina,
                      const RotinaAnexo3& nacional)
{
    EdicaoAnexo3 e = edicao(linhas, somas, regraGo, &rotina);
    e.rotinaNacional = &nacional;
    e.forma.indiceRestos = 26;
    return e;
}

// The FUNDEB's and the amendments' lines 28 and 30 of its own (2022).
EdicaoAnexo3 edicaoGoComFundos()
{
    EdicaoAnexo3 e = edicaoGo(&kLinhasGo2022, &kSomasGo2022, kRotina2022, kRotina2022);
    e.fundosGo = true;
    return e;
}

EdicaoAnexo3 edicaoPi(const Linhas* linhas, const Somas* somas, const RotinaAnexo3* rotina)
{
    EdicaoAnexo3 e = edicao(linhas, somas, regraPi, rotina);
    e.forma.vinculosPi = true;
    return e;
}

EdicaoAnexo3 edicaoRs(const Linhas* linhas, const RotinaAnexo3* rotina)
{
    EdicaoAnexo3 e = edicao(linhas, &kSomasRs, regraRs, rotina);
    e.previsao = false;
    return e;
}

EdicaoAnexo3 edicaoNacional(const Linhas* linhas, const Somas* somas, const RotinaAnexo3& rotina)
{
    return edicao(linhas, somas, regraDoNacional, &rotina);
}

// The state courts' years without a routine have lines and no rules. GO's 2021 and PI's 2021
// follow the national routine of 2020.
const Edicao<EdicaoAnexo3> kEdicoesAnexo3[] = {
    {2019, 2019, "SP", edicaoSpSemTotal()},
    {2020, 2020, "SP", edicaoSp(&kLinhasSp2020, &kSomasSp2020, kRotina2020)},
    {2021, 2021, "SP", edicaoSp(&kLinhasSp2020, &kSomasSp2020, kRotina2021)},
    {2022, 2022, "SP", edicaoSp(&kLinhasSp2022, &kSomasSp2022, kRotina2022)},
    {2019, 2019, "RO", edicaoRoComVinculosAnteriores()},
    {2020, 2020, "RO", edicaoRo(&kLinhasRo2020, &kSomasRo2020, &kRotina2020)},
    {2021, 2021, "RO", edicaoRo(&kLinhasRo2020, &kSomasRo2020, &kRotina2021)},
    {2022, 2022, "RO", edicaoRo(&kLinhasRo2020, &kSomasRo2020, nullptr)},
    {2019, 2019, "GO", edicaoGo(&kLinhasGo2019, &kSomasGo2019, kRotina2019, kRotina2019)},
    {2020, 2020, "GO", edicaoGo(&kLinhasGo2020, &kSomasGo2019, kRotina2020, kRotina2020)},
    {2021, 2021, "GO", edicaoGo(&kLinhasGo2020, &kSomasGo2019, kRotina2021, kRotina2020)},
    {2022, 2022, "GO", edicaoGoComFundos()},
    {2019, 2019, "PI", edicaoPi(&kLinhasPi2019, &kSomasPi2019, &kRotina2019)},
    {2020, 2021, "PI", edicaoPi(&kLinhasPi2020, &kSomasPi2020, &kRotina2020)},
    {2022, 2022, "PI", edicaoPi(&kLinhasPi2020, &kSomasPi2020, nullptr)},
    {2019, 2019, "RS", edicaoRs(&kLinhasRs2019, &kRotina2019)},
    {2020, 2020, "RS", edicaoRs(&kLinhasRs2020, &kRotina2020)},
    {2021, 2021, "RS", edicaoRs(&kLinhasRs2020, &kRotina2021)},
    {2022, 2022, "RS", edicaoRs(&kLinhasRs2020, nullptr)},
    {2019, 2019, layouts::kNacional, edicaoNacional(&kLinhasNacional2019, &kSomasNacional2019, kRotina2019)},
    {2020, 2020, layouts::kNacional, edicaoNacional(&kLinhasNacional2020, &kSomasNacional2020, kRotina2020)},
    {2021, 2021, layouts::kNacional, edicaoNacional(&kLinhasNacional2020, &kSomasNacional2020, kRotina2021)},
    {2022, 2022, layouts::kNacional, edicaoNacional(&kLinhasNacional2022, &kSomasNacional2022, kRotina2022)},
};

// The codes whose receipts the detail of a month counts (prefixes), and whose receipts booked against
// them as deductions it lists: the groups of current revenue and the Fundeb deductions; the IPTU's new
// code first from 2022.
const Edicao<const char*> kCodigosRcl[] = {
    {2019, 2021, layouts::kTodos, "11 12 13 14 15 16 17 19 95 97"},
    {2022, 2022, layouts::kTodos, "1112.50.0 11 12 13 14 15 16 17 19 95 97"},
};

} // namespace

MontaAnexo3::MontaAnexo3(const ContextoCatalogo& contexto, const FiltrosAnexo3& filtros, int mesReferencia)
    : CatalogoAnexo(contexto), m_filtros(filtros), m_edicao(edicaoDe(VarianteAnexo::de(contexto), kEdicoesAnexo3)),
      m_mesReferencia(mesReferencia)
{
}

QString MontaAnexo3::valorDoMes(int mes)
{
    return QStringLiteral("MES%1").arg(mes);
}

std::optional<regras::Regra> MontaAnexo3::regraDaLinha(int codigoLinha, bool atual, bool ateOMes, int mes) const
{
    using regras::Origem;
    if (!disponivel() || !m_edicao->regra || mes < 1 || mes > 12)
        return std::nullopt;
    const std::optional<RegraDaLinha3> c =
        m_edicao->regra(*m_edicao, {codigoLinha, atual, m_filtros, contexto().uf, contexto().ano});
    if (!c)
        return std::nullopt;
    if (c->pelaDespesa)
        return regraPelaDespesa(c->despesa, ateOMes, mes, m_edicao->previsao);
    const Regra3 realizada = Regra3::e({doOrcamento(), c->realizada});
    regras::Regra r;
    // A collection counts by the month of its date, whatever its year.
    for (int m = ateOMes ? 1 : mes; m <= (ateOMes ? mes : 12); ++m) {
        const Regra3 doMes = Regra3::em(Coluna::MesArrecadacao, {QString::number(m)});
        r.valores.append({valorDoMes(m),
                          {{Origem::ArrecadacaoPorMovimento, Regra3::e({realizada, doMes})},
                           {Origem::ArrecadacaoPorMovimento, Regra3::e({c->deducao, doMes})}}});
    }
    if (ateOMes && m_edicao->previsao) {
        const Regra3 previsao = Regra3::e({doOrcamento(), c->previsao});
        const Regra3 ateOMesDaAlteracao = Regra3::menor(Coluna::MesAlteracao, mes + 1);
        r.valores.append({QStringLiteral("DOT_ATUAL"),
                          {{Origem::PrevisaoReceita, previsao},
                           {Origem::AlteracaoReceita, Regra3::e({previsao, ateOMesDaAlteracao})}}});
    }
    return r;
}

std::optional<regras::Regra> MontaAnexo3::regraDoTipo(int codigo, int tipo) const
{
    if (m_mesReferencia < 1 || m_mesReferencia > 12)
        return std::nullopt;
    if (tipo == DoExercicio)
        return regraDaLinha(codigo, true, true, m_mesReferencia);
    if (tipo == DoExercicioAnterior && m_mesReferencia < 12)
        return regraDaLinha(codigo, false, false, m_mesReferencia + 1);
    if (tipo == DoAnoDeReferencia)
        return regraDaLinha(codigo, false, true, m_mesReferencia);
    return std::nullopt;
}

const FormaAnexo3* MontaAnexo3::formaDe(const VarianteAnexo& variante)
{
    const EdicaoAnexo3* e = edicaoDe(variante, kEdicoesAnexo3);
    return e ? &e->forma : nullptr;
}

QVector<LinhaAnexo> MontaAnexo3::linhas(const QString&) const
{
    if (!m_edicao)
        return {};
    return linhasDaEdicao(*m_edicao->linhas, [](const QString& texto) { return texto; });
}

QVector<SomaAnexo> MontaAnexo3::somas(const QString&) const
{
    QVector<SomaAnexo> s;
    if (!m_edicao)
        return s;
    for (const auto& [alvo, lista] : m_edicao->somas->linhas())
        s.append({alvo, lista, {}, {}});
    return s;
}

bool MontaAnexo3::disponivel() const
{
    return m_edicao && m_edicao->regra;
}

BoundSql MontaAnexo3::retornaRclFiltro(const QString& mes) const
{
    const char* const* daRcl = edicaoDe(VarianteAnexo::doAno(contexto().ano), kCodigosRcl);
    const int doMes = PeriodoAnexo::mesDoTexto(mes);
    if (!daRcl || doMes == 0)
        return {};
    const Regra3 codigosDaRcl = codigos(QString::fromLatin1(*daRcl).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    const Regra3 noMes = Regra3::em(Coluna::MesArrecadacao, {QString::number(doMes)});
    return ListagemReceitas::porLancamento(
        Regra3::e({doOrcamento(), codigosDaRcl, Regra3::nao(deducoesDoOrcamento()), noMes}),
        Regra3::e({deducoesContra(noDeduzido(codigosDaRcl)), noMes}));
}

QStringList MontaAnexo3::problemasDasEdicoes()
{
    QStringList p;
    const ProblemasDasTabelas de(p);
    de("kLinhasNacional2019", kLinhasNacional2019.problemas());
    de("kLinhasNacional2020", kLinhasNacional2020.problemas());
    de("kLinhasNacional2022", kLinhasNacional2022.problemas());
    de("kLinhasSp2019", kLinhasSp2019.problemas());
    de("kLinhasSp2020", kLinhasSp2020.problemas());
    de("kLinhasSp2022", kLinhasSp2022.problemas());
    de("kLinhasRo2019", kLinhasRo2019.problemas());
    de("kLinhasRo2020", kLinhasRo2020.problemas());
    de("kLinhasGo2019", kLinhasGo2019.problemas());
    de("kLinhasGo2020", kLinhasGo2020.problemas());
    de("kLinhasGo2022", kLinhasGo2022.problemas());
    de("kLinhasPi2019", kLinhasPi2019.problemas());
    de("kLinhasPi2020", kLinhasPi2020.problemas());
    de("kLinhasRs2019", kLinhasRs2019.problemas());
    de("kLinhasRs2020", kLinhasRs2020.problemas());
    de("kSomasNacional2019", kSomasNacional2019.problemas());
    de("kSomasNacional2020", kSomasNacional2020.problemas());
    de("kSomasNacional2022", kSomasNacional2022.problemas());
    de("kSomasSp2019", kSomasSp2019.problemas());
    de("kSomasSp2020", kSomasSp2020.problemas());
    de("kSomasSp2022", kSomasSp2022.problemas());
    de("kSomasRo2019", kSomasRo2019.problemas());
    de("kSomasRo2020", kSomasRo2020.problemas());
    de("kSomasGo2019", kSomasGo2019.problemas());
    de("kSomasGo2022", kSomasGo2022.problemas());
    de("kSomasPi2019", kSomasPi2019.problemas());
    de("kSomasPi2020", kSomasPi2020.problemas());
    de("kSomasRs", kSomasRs.problemas());
    de("kImpostosDestacados", problemasDosImpostos());
    // The pension scheme's revenues its lines read, one table for every annex, with a classification
    // for every year an edition builds; and the month's detail of the net current revenue, which goes
    // by the year alone.
    const QVector<VarianteAnexo> variantes = variantesDasEdicoes(kEdicoesAnexo3);
    p << ReceitasPrevidenciarias::problemasDasEdicoes() << ReceitasPrevidenciarias::problemasDasVariantes(variantes);
    p << variantesSemLinha(QStringLiteral("kCodigosRcl"), variantes, kCodigosRcl);
    return p;
}
