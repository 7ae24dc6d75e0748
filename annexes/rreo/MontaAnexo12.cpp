#include "annexes/rreo/MontaAnexo12.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/ListagemEmpenhos.h"
#include "platform/SqlList.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

using Linhas = EdicaoDeTabela<LinhaDeclarada>;

LinhaDeclarada linha(const QVector<int>& niveis, const QString& filtro, const char* impressao, const char* secao,
                     const char* descricao)
{
    return {niveis, filtro, QString::fromLatin1(impressao), QString::fromUtf8(descricao), QString::fromLatin1(secao)};
}
using MudancaDeLinha = Mudanca<LinhaDeclarada>;

// --- lines ---------------------------------------------------------------------------------------
// Captions name the exercise as {ano}, {ano-1} .. {ano-4}; {coluna} is the column the percentage is
// measured on (h in the sixth bimester, i before it).

// The calculation by subfunction, 2020's captions.
const Linhas kLinhasPorSubfuncao{
    {1, linha({1, 0, 0}, kSoma, "1", "RECEITA_IMPOSTOS", "RECEITA DE IMPOSTOS (I) ")},
    {2, linha({1, 1, 0}, kSoma, "1", "RECEITA_IMPOSTOS",
              "  Receita Resultante do Imposto Predial e Territorial Urbano - IPTU")},
    {3, linha({1, 1, 10}, kSql, "1", "RECEITA_IMPOSTOS", "    IPTU")},
    {4, linha({1, 1, 20}, kSql, "1", "RECEITA_IMPOSTOS",
              "    Multas, Juros de Mora, Divida Ativa e Outros Encargos do IPTU")},
    {5, linha({1, 2, 0}, kSoma, "1", "RECEITA_IMPOSTOS",
              "  Receita Resultante do Imposto sobre Transmissão Inter Vivos - ITBI")},
    {6, linha({1, 2, 10}, kSql, "1", "RECEITA_IMPOSTOS", "    ITBI")},
    {7, linha({1, 2, 20}, kSql, "1", "RECEITA_IMPOSTOS",
              "    Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI")},
    {8, linha({1, 3, 0}, kSoma, "1", "RECEITA_IMPOSTOS",
              "  Receita Resultante do Imposto sobre Serviços de Qualquer Natureza - ISS")},
    {9, linha({1, 3, 10}, kSql, "1", "RECEITA_IMPOSTOS", "    ISS")},
    {10, linha({1, 3, 20}, kSql, "1", "RECEITA_IMPOSTOS",
               "    Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS")},
    {11,
     linha({1, 4, 0}, kSql, "1", "RECEITA_IMPOSTOS",
           "  Receita Resultante do Imposto sobre a Renda e Proventos de Qualquer Natureza Retido na Fonte – IRRF")},
    {12, linha({2, 0, 0}, kSoma, "1", "RECEITA_IMPOSTOS", "RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)")},
    {13, linha({2, 1, 0}, kSql, "1", "RECEITA_IMPOSTOS", "  Cota-Parte FPM")},
    {14, linha({2, 2, 0}, kSql, "1", "RECEITA_IMPOSTOS", "  Cota-Parte ITR")},
    {15, linha({2, 3, 0}, kSql, "1", "RECEITA_IMPOSTOS", "  Cota-Parte IPVA")},
    {16, linha({2, 4, 0}, kSql, "1", "RECEITA_IMPOSTOS", "  Cota-Parte ICMS")},
    {17, linha({2, 5, 0}, kSql, "1", "RECEITA_IMPOSTOS", "  Cota-Parte IPI-Exportação")},
    {18, linha({2, 6, 0}, kSoma, "1", "RECEITA_IMPOSTOS",
               "  Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais")},
    {19, linha({2, 6, 10}, kSql, "1", "RECEITA_IMPOSTOS", "    Desoneração ICMS - LC 87/1996")},
    {20, linha({2, 6, 20}, kSql, "1", "RECEITA_IMPOSTOS", "    Outras")},
    {21,
     linha({3, 0, 0}, kSoma, "2", "RECEITA_IMPOSTOS",
           "TOTAL DAS RECEITAS RESULTANTES DE IMPOSTOS E TRANFERÊNCIAS CONSTITUCIONAIS E LEGAIS - (III) = (I) + (II)")},
    {22, linha({1, 0, 0}, kSoma, "1", "DESPESAS_ACOES", "ATENÇÃO BÁSICA (IV)")},
    {23, linha({1, 1, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas Correntes")},
    {24, linha({1, 2, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas de Capital")},
    {25, linha({2, 0, 0}, kSoma, "1", "DESPESAS_ACOES", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (V)")},
    {26, linha({2, 1, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas Correntes")},
    {27, linha({2, 2, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas de Capital")},
    {28, linha({3, 0, 0}, kSoma, "1", "DESPESAS_ACOES", "SUPORTE PROFILÁTICO E TERAPÊUTICO (VI)")},
    {29, linha({3, 1, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas Correntes")},
    {30, linha({3, 2, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas de Capital")},
    {31, linha({4, 0, 0}, kSoma, "1", "DESPESAS_ACOES", "VIGILÂNCIA SANITÁRIA (VII)")},
    {32, linha({4, 1, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas Correntes")},
    {33, linha({4, 2, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas de Capital")},
    {34, linha({5, 0, 0}, kSoma, "1", "DESPESAS_ACOES", "VIGILÂNCIA EPIDEMIOLÓGICA (VIII)")},
    {35, linha({5, 1, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas Correntes")},
    {36, linha({5, 2, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas de Capital")},
    {37, linha({6, 0, 0}, kSoma, "1", "DESPESAS_ACOES", "ALIMENTAÇÃO E NUTRIÇÃO (IX)")},
    {38, linha({6, 1, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas Correntes")},
    {39, linha({6, 2, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas de Capital")},
    {40, linha({7, 0, 0}, kSoma, "1", "DESPESAS_ACOES", "OUTRAS SUBFUNÇÕES (X)")},
    {41, linha({7, 1, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas Correntes")},
    {42, linha({7, 2, 0}, kSql, "1", "DESPESAS_ACOES", "  Despesas de Capital")},
    {43, linha({8, 0, 0}, kSoma, "2", "DESPESAS_ACOES", "TOTAL (XI) = (IV + V + VI + VII + VIII + IX + X)")},
    {44, linha({1, 0, 0}, kSoma, "1", "APURACAO", "Total das Despesas com ASPS (XII) = (XI)")},
    {45, linha({2, 0, 0}, kSoma, "1", "APURACAO",
               "(-) Restos a Pagar Não Processados Inscritos Indevidamente no Exercício sem Disponibilidade Financeira "
               "(XIII)")},
    {46, linha({3, 0, 0}, kSql, "1", "APURACAO",
               "(-) Despesas Custeadas com Recursos Vinculados à Parcela do Percentual Mínimo que não foi Aplicada em "
               "ASPS em Exercícios Anteriores (XIV)")},
    {47, linha({4, 0, 0}, kSql, "1", "APURACAO",
               "(-) Despesas Custeadas com Disponibilidade de Caixa Vinculada aos Restos a Pagar Cancelados (XV)")},
    {48, linha({5, 0, 0}, kSoma, "2", "APURACAO", "(=) VALOR APLICADO EM ASPS (XVI) = (XII - XIII - XIV - XV)")},
    {49, linha({6, 0, 0}, kSoma, "3", "APURACAO",
               "Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x 15% (LC 141/2012)")},
    {50, linha({7, 0, 0}, kSoma, "4", "APURACAO",
               "Despesa Mínima a ser Aplicada em ASPS (XVII) = (III) x % (Lei Orgânica Municipal)")},
    {51, linha({8, 0, 0}, kSoma, "5", "APURACAO",
               "Diferença entre o Valor Aplicado e a Despesa Mínima a ser Aplicada (XVIII) = (XVI (d ou e) - XVII)")},
    {52, linha({9, 0, 0}, kSoma, "6", "APURACAO",
               "Limite não Cumprido (XIX) = (XVIII) (Quando valor for inferior a zero)")},
    {53, linha({10, 0, 0}, kSoma, "7", "APURACAO",
               "PERCENTUAL DA RECEITA DE IMPOSTOS E TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS APLICADO EM ASPS (XVI / "
               "III)*100 (mínimo de 15% conforme LC n° 141/2012 ou % da Lei Orgânica Municipal)")},
    {54, linha({1, 0, 0}, kSoma, "1", "CONTROLE_PERCENTUAL",
               "Diferença de limite não cumprido em {ano} (saldo final = XIXd)")},
    {55, linha({2, 0, 0}, kSql, "1", "CONTROLE_PERCENTUAL",
               "Diferença de limite não cumprido em {ano-1} (saldo inicial igual ao saldo final do demonstrativo do "
               "exercício anterior)")},
    {56, linha({3, 0, 0}, kSql, "1", "CONTROLE_PERCENTUAL",
               "Diferença de limite não cumprido em Exercícios Anteriores (saldo inicial igual ao saldo final do "
               "demonstrativo do exercício anterior)")},
    {57, linha({4, 0, 0}, kSoma, "2", "CONTROLE_PERCENTUAL",
               "TOTAL DA DIFERENÇA DE LIMITE NÃO CUMPRIDO EM EXERCÍCIOS ANTERIORES (XX)")},
    {58, linha({1, 0, 0}, kSoma, "1", "EXECUCAO_RESTOS", "Empenhos de {ano} ")},
    {59, linha({1, 0, 0}, kSoma, "1", "EXECUCAO_RESTOS", "Empenhos de {ano-1} ")},
    {60, linha({1, 0, 0}, kSoma, "1", "EXECUCAO_RESTOS", "Empenhos de {ano-2} ")},
    {61, linha({1, 0, 0}, kSoma, "1", "EXECUCAO_RESTOS", "Empenhos de {ano-3} ")},
    {62, linha({1, 0, 0}, kSoma, "1", "EXECUCAO_RESTOS", "Empenhos de {ano-4} e anteriores ")},
    {63, linha({1, 0, 0}, kSql, "1", "TOTAL_RESTOS",
               "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS ATÉ O FINAL DO EXERCÍCIO ATUAL QUE AFETARAM O "
               "CUMPRIMENTO DO LIMITE (XXI) (soma dos saldos negativos da coluna \"v\")")},
    {64, linha({2, 0, 0}, kSoma, "1", "TOTAL_RESTOS",
               "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS ATÉ O FINAL DO EXERCÍCIO ANTERIOR QUE AFETARAM O "
               "CUMPRIMENTO DO LIMITE (XXII) (valor informado no demonstrativo do exercício anterior)")},
    {65, linha({3, 0, 0}, kSoma, "1", "TOTAL_RESTOS",
               "TOTAL DOS RESTOS A PAGAR CANCELADOS OU PRESCRITOS NO EXERCÍCIO ATUAL QUE AFETARAM O CUMPRIMENTO DO "
               "LIMITE (XXIII) = (XXI - XXII) (Artigo 24 § 1º e 2º da LC 141/2012)")},
    {66, linha({1, 0, 0}, kSoma, "1", "CONTROLE_RESTOS",
               "Restos a pagar cancelados ou prescritos em {ano} a serem compensados (XXIV) (saldo inicial = XXIII)")},
    {67, linha({2, 0, 0}, kSql, "1", "CONTROLE_RESTOS",
               "Restos a pagar cancelados ou prescritos em {ano-1} a serem compensados (XXV) (saldo inicial igual ao "
               "saldo final do demonstrativo do exercício anterior)")},
    {68, linha({3, 0, 0}, kSql, "2", "CONTROLE_RESTOS",
               "Restos a pagar cancelados ou prescritos em exercícios anteriores a serem compensados (XXVI) (saldo "
               "inicial igual ao saldo final do demonstrativo do exercício anterior)")},
    {69, linha({4, 0, 0}, kSoma, "3", "CONTROLE_RESTOS",
               "TOTAL DE RESTOS A PAGAR CANCELADOS OU PRESCRITOS A COMPENSAR (XXVII)")},
    {70, linha({1, 0, 0}, kSoma, "1", "RECEITA_FINANCIAMENTO", "RECEITAS DE TRANSFERÊNCIAS PARA A SAÚDE (XXVIII) ")},
    {71, linha({1, 1, 0}, kSql, "1", "RECEITA_FINANCIAMENTO", "  Proveniente da União")},
    {72, linha({1, 2, 0}, kSql, "1", "RECEITA_FINANCIAMENTO", "  Proveniente dos Estados")},
    {73, linha({1, 3, 0}, kSql, "1", "RECEITA_FINANCIAMENTO", "  Proveniente de outros Municípios")},
    {74, linha({2, 0, 0}, kSql, "1", "RECEITA_FINANCIAMENTO",
               "RECEITA DE OPERAÇÕES DE CRÉDITO INTERNAS E EXTERNAS VINCULADAS A SAÚDE (XXIX)")},
    {75, linha({3, 0, 0}, kSql, "1", "RECEITA_FINANCIAMENTO", "OUTRAS RECEITAS (XXX)")},
    {76, linha({4, 0, 0}, kSoma, "2", "RECEITA_FINANCIAMENTO",
               "TOTAL DE RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE (XXXI) = (XXVIII + XXIX + XXX)")},
    {77, linha({1, 0, 0}, kSoma, "1", "DESPESAS_NAO_COMPUTADAS", "ATENÇÃO BÁSICA (XXXII)")},
    {78, linha({1, 1, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas Correntes")},
    {79, linha({1, 2, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas de Capital")},
    {80, linha({2, 0, 0}, kSoma, "1", "DESPESAS_NAO_COMPUTADAS", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (XXXIII)")},
    {81, linha({2, 1, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas Correntes")},
    {82, linha({2, 2, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas de Capital")},
    {83, linha({3, 0, 0}, kSoma, "1", "DESPESAS_NAO_COMPUTADAS", "SUPORTE PROFILÁTICO E TERAPÊUTICO (XXXIV)")},
    {84, linha({3, 1, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas Correntes")},
    {85, linha({3, 2, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas de Capital")},
    {86, linha({4, 0, 0}, kSoma, "1", "DESPESAS_NAO_COMPUTADAS", "VIGILÂNCIA SANITÁRIA (XXXV)")},
    {87, linha({4, 1, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas Correntes")},
    {88, linha({4, 2, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas de Capital")},
    {89, linha({5, 0, 0}, kSoma, "1", "DESPESAS_NAO_COMPUTADAS", "VIGILÂNCIA EPIDEMIOLÓGICA (XXXVI)")},
    {90, linha({5, 1, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas Correntes")},
    {91, linha({5, 2, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas de Capital")},
    {92, linha({6, 0, 0}, kSoma, "1", "DESPESAS_NAO_COMPUTADAS", "ALIMENTAÇÃO E NUTRIÇÃO (XXXVII)")},
    {93, linha({6, 1, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas Correntes")},
    {94, linha({6, 2, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas de Capital")},
    {95, linha({7, 0, 0}, kSoma, "1", "DESPESAS_NAO_COMPUTADAS", "OUTRAS SUBFUNÇÕES (XXXVIII)")},
    {96, linha({7, 1, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas Correntes")},
    {97, linha({7, 2, 0}, kSql, "1", "DESPESAS_NAO_COMPUTADAS", "  Despesas de Capital")},
    {98, linha({8, 0, 0}, kSoma, "2", "DESPESAS_NAO_COMPUTADAS",
               "TOTAL DAS DESPESAS NÃO COMPUTADAS NO CÁLCULO DO MÍNIMO (XXXIX) = (XXXII + XXXIII + XXXIV + XXXV + "
               "XXXVI + XXXVII + XXXVIII) ")},
    {99, linha({1, 0, 0}, kSql, "1", "DESPESA_TOTAIS", "ATENÇÃO BÁSICA (XL) = (IV + XXXII)")},
    {100, linha({2, 0, 0}, kSql, "1", "DESPESA_TOTAIS", "ASSISTÊNCIA HOSPITALAR E AMBULATORIAL (XLI) = (V + XXXIII)")},
    {101, linha({3, 0, 0}, kSql, "1", "DESPESA_TOTAIS", "SUPORTE PROFILÁTICO E TERAPÊUTICO (XLII) = (VI + XXXIV)")},
    {102, linha({4, 0, 0}, kSql, "1", "DESPESA_TOTAIS", "VIGILÂNCIA SANITÁRIA (XLIII) = (VII + XXXV)")},
    {103, linha({5, 0, 0}, kSql, "1", "DESPESA_TOTAIS", "VIGILÂNCIA EPIDEMIOLÓGICA (XLIV) = (VIII + XXXVI)")},
    {104, linha({6, 0, 0}, kSql, "1", "DESPESA_TOTAIS", "ALIMENTAÇÃO E NUTRIÇÃO (XLV) = (XIX + XXXVII)")},
    {105, linha({7, 0, 0}, kSql, "1", "DESPESA_TOTAIS", "OUTRAS SUBFUNÇÕES (XLVI) = (X + XXXVIII)")},
    {106, linha({8, 0, 0}, kSoma, "2", "DESPESA_TOTAIS", "TOTAL DAS DESPESAS COM SAÚDE (XLVII) = (XI + XXXIX)")},
    {107, linha({9, 0, 0}, kSql, "3", "DESPESA_TOTAIS",
                "(-) Despesas executadas com recursos provenientes das transferências de recursos de outros entes)")},
    {108,
     linha({10, 0, 0}, kSoma, "4", "DESPESA_TOTAIS", "TOTAL DAS DESPESAS EXECUTADAS COM RECURSOS PRÓPRIOS (XLVIII)")},
};

// From 2021 line 54 gives the opening balance.
const Linhas kLinhasPorSubfuncao2021(
    kLinhasPorSubfuncao,
    {MudancaDeLinha::troca(54, linha({1, 0, 0}, kSoma, "1", "CONTROLE_PERCENTUAL",
                                     "Diferença de limite não cumprido em {ano} (saldo inicial = XIXd)"))});

// The calculation by economic class: list 1.
const Linhas kLinhasPorClasse{
    {1, linha({1, 0, 0}, kSoma, "1", "RECEITA_APLICACAO", "RECEITA DE IMPOSTOS LÍQUIDA (I)")},
    {2, linha({1, 1, 0}, kSql, "1", "RECEITA_APLICACAO", "  Imposto Predial e Territorial Urbano - IPTU")},
    {3, linha({1, 2, 0}, kSql, "1", "RECEITA_APLICACAO", "  Imposto sobre Transmissão de Bens Intervivos - ITBI")},
    {4, linha({1, 3, 0}, kSql, "1", "RECEITA_APLICACAO", "  Imposto sobre Serviços de Qualquer Natureza - ISS")},
    {5, linha({1, 4, 0}, kSql, "1", "RECEITA_APLICACAO", "  Imposto de Renda Retido na Fonte - IRRF")},
    {6, linha({1, 5, 0}, kSoma, "1", "RECEITA_APLICACAO", "  Imposto Territorial Rural - ITR")},
    {7, linha({1, 6, 0}, kSql, "1", "RECEITA_APLICACAO", "  Multas, Juros de Mora e Outros Encargos dos Impostos")},
    {8, linha({1, 7, 0}, kSql, "1", "RECEITA_APLICACAO", "  Dívida Ativa dos Impostos")},
    {9, linha({1, 8, 0}, kSql, "1", "RECEITA_APLICACAO", "  Multas, Juros de Mora e Outros Encargos da Dívida Ativa")},
    {10, linha({2, 0, 0}, kSoma, "1", "RECEITA_APLICACAO", "RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (II)")},
    {11, linha({2, 1, 0}, kSql, "1", "RECEITA_APLICACAO", "  Cota-Parte FPM")},
    {12, linha({2, 2, 0}, kSql, "1", "RECEITA_APLICACAO", "  Cota-Parte ITR")},
    {13, linha({2, 3, 0}, kSql, "1", "RECEITA_APLICACAO", "  Cota-Parte IPVA")},
    {14, linha({2, 4, 0}, kSql, "1", "RECEITA_APLICACAO", "  Cota-Parte ICMS")},
    {15, linha({2, 5, 0}, kSql, "1", "RECEITA_APLICACAO", "  Cota-Parte IPI-Exportação")},
    {16, linha({2, 6, 0}, kSoma, "1", "RECEITA_APLICACAO",
               "  Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais")},
    {17, linha({2, 6, 10}, kSql, "1", "RECEITA_APLICACAO", "    Desoneração ICMS (LC 87/96)")},
    {18, linha({2, 6, 20}, kSql, "1", "RECEITA_APLICACAO", "    Outras")},
    {19, linha({3, 0, 0}, kSoma, "2", "RECEITA_APLICACAO",
               "TOTAL DAS RECEITAS PARA APURAÇÃO DA APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (III) = I + II")},
    {20,
     linha({1, 0, 0}, kSoma, "1", "RECEITAS_ADICIONAIS", "TRANSFERÊNCIA DE RECURSOS DO SISTEMA ÚNICO DE SAÚDE-SUS")},
    {21, linha({1, 10, 0}, kSql, "1", "RECEITAS_ADICIONAIS", "  Provenientes da União")},
    {22, linha({1, 20, 0}, kSql, "1", "RECEITAS_ADICIONAIS", "  Provenientes dos Estados")},
    {23, linha({1, 30, 0}, kSql, "1", "RECEITAS_ADICIONAIS", "  Provenientes de Outros Municípios")},
    {24, linha({1, 40, 0}, kSql, "1", "RECEITAS_ADICIONAIS", "  Outras Receitas do SUS")},
    {25, linha({2, 0, 0}, kSql, "1", "RECEITAS_ADICIONAIS", "TRANSFERÊNCIAS VOLUNTÁRIAS")},
    {26, linha({3, 0, 0}, kSql, "1", "RECEITAS_ADICIONAIS", "RECEITAS DE OPERAÇÕES DE CRÉDITO VINCULADAS À SAÚDE")},
    {27, linha({4, 0, 0}, kSql, "1", "RECEITAS_ADICIONAIS", "OUTRAS RECEITAS PARA FINANCIAMENTO DA SAÚDE")},
    {28, linha({5, 0, 0}, kSoma, "2", "RECEITAS_ADICIONAIS", "TOTAL RECEITAS ADICIONAIS PARA FINANCIAMENTO DA SAÚDE")},
    {29, linha({1, 0, 0}, kSoma, "1", "DESPESA_SAUDE", "DESPESAS CORRENTES")},
    {30, linha({1, 10, 0}, kSql, "1", "DESPESA_SAUDE", "  Pessoal e Encargos Sociais")},
    {31, linha({1, 20, 0}, kSql, "1", "DESPESA_SAUDE", "  Juros e Encargos da Dívida")},
    {32, linha({1, 30, 0}, kSql, "1", "DESPESA_SAUDE", "  Outras Despesas Correntes")},
    {33, linha({2, 0, 0}, kSoma, "1", "DESPESA_SAUDE", "DESPESAS DE CAPITAL")},
    {34, linha({2, 10, 0}, kSql, "1", "DESPESA_SAUDE", "  Investimentos")},
    {35, linha({2, 20, 0}, kSql, "1", "DESPESA_SAUDE", "  Inversões Financeiras")},
    {36, linha({2, 30, 0}, kSql, "1", "DESPESA_SAUDE", "  Amortização da Dívida")},
    {37, linha({3, 0, 0}, kSoma, "2", "DESPESA_SAUDE", "TOTAL DAS DESPESAS COM SAÚDE (IV)")},
    {38, linha({1, 0, 0}, kSql, "1", "DESPESA_NAO_COMPUTADAS", "DESPESAS COM INATIVOS E PENSIONISTAS")},
    {39, linha({2, 0, 0}, kSql, "1", "DESPESA_NAO_COMPUTADAS",
               "DESPESA COM ASSISTÊNCIA À SAÚDE QUE NÃO ATENDE AO PRINCÍPIO DE ACESSO UNIVERSAL")},
    {40, linha({3, 0, 0}, kSoma, "1", "DESPESA_NAO_COMPUTADAS", "DESPESAS CUSTEADAS COM OUTROS RECURSOS")},
    {41, linha({3, 10, 0}, kSql, "1", "DESPESA_NAO_COMPUTADAS",
               "  Recursos de Transferência do Sistema Único de Saúde - SUS")},
    {42, linha({3, 20, 0}, kSql, "1", "DESPESA_NAO_COMPUTADAS", "  Recursos de Operações de Crédito")},
    {43, linha({3, 30, 0}, kSql, "1", "DESPESA_NAO_COMPUTADAS", "  Outros Recursos")},
    {44, linha({4, 0, 0}, kSql, "1", "DESPESA_NAO_COMPUTADAS", "OUTRAS AÇÕES E SERVIÇOS NÃO COMPUTADOS")},
    {45, linha({5, 0, 0}, kSoma, "1", "DESPESA_NAO_COMPUTADAS",
               "RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS INDEVIDAMENTE NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA")},
    {46, linha({6, 0, 0}, kSoma, "1", "DESPESA_NAO_COMPUTADAS",
               "DESPESAS CUSTEADAS COM DISPONIBILIDADE DE CAIXA VINCULADA AOS RESTOS A PAGAR CANCELADOS")},
    {47, linha({7, 0, 0}, kSql, "1", "DESPESA_NAO_COMPUTADAS",
               "DESPESAS CUSTEADAS COM RECURSOS VINCULADOS À PARCELA DO PERCENTUAL MÍNIMO QUE NÃO FOI APLICADA EM "
               "AÇÕES E SERVIÇOS DE SAÚDE EM EXERCÍCIOS ANTERIORES")},
    {48, linha({8, 0, 0}, kSoma, "2", "DESPESA_NAO_COMPUTADAS", "TOTAL DAS DESPESAS COM NÃO COMPUTADAS (V)")},
    {49, linha({9, 0, 0}, kSoma, "3", "DESPESA_NAO_COMPUTADAS",
               "TOTAL DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE (VI) = (IV - V)")},
    {50,
     linha({1, 0, 0}, kSoma, "1", "PERCENTUAL_APLICACAO",
           "PERCENTUAL DE APLICAÇÃO EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE SOBRE A RECEITA DE IMPOSTOS LÍQUIDA E "
           "TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS (VII%) = (VI({coluna}) / IIIb x 100)6 - LIMITE CONSTITUCIONAL")},
    {51, linha({1, 0, 0}, kSoma, "1", "VALOR_REFERENTE",
               "VALOR REFERENTE À DIFERENÇA ENTRE O VALOR EXECUTADO E O LIMITE MÍNIMO CONSTITUCIONAL [VI({coluna}) - "
               "(15 x IIIb)/100]")},
};

// RO asks line 46 from the database.
const Linhas kLinhasPorClasseRo(
    kLinhasPorClasse,
    {MudancaDeLinha::troca(46, linha({6, 0, 0}, kSql, "1", "DESPESA_NAO_COMPUTADAS",
                                     "DESPESAS CUSTEADAS COM DISPONIBILIDADE DE CAIXA VINCULADA AOS RESTOS A PAGAR "
                                     "CANCELADOS"))});

// The calculation by economic class: list 2. No fixed codes: the module numbers them on from its own
// lines.
const QVector<LinhaDeclarada> kLinhasPorClasseLista2{
    linha({1, 0, 0}, kSql, "1", "RP_CANCELADOS", "Restos a Pagar Cancelados ou Prescritos em.."),
    linha({2, 0, 0}, kSoma, "1", "RP_CANCELADOS", "TOTAL(VIII)"),
    linha({1, 0, 0}, kSql, "1", "CONTROLE_DESPESA_RECURSOS", "Diferença de limite não cumprido em.."),
    linha({2, 0, 0}, kSoma, "1", "CONTROLE_DESPESA_RECURSOS", "TOTAL(IX)"),
    linha({1, 0, 0}, kSql, "1", "DESPESA_SUBFUNCAO", "Atenção Básica"),
    linha({2, 0, 0}, kSql, "1", "DESPESA_SUBFUNCAO", "Assistência Hospitalar e Ambulatorial"),
    linha({3, 0, 0}, kSql, "1", "DESPESA_SUBFUNCAO", "Suporte Profilático e Terapêutico"),
    linha({4, 0, 0}, kSql, "1", "DESPESA_SUBFUNCAO", "Vigilância Sanitária"),
    linha({5, 0, 0}, kSql, "1", "DESPESA_SUBFUNCAO", "Vigilância Epidemiológica"),
    linha({6, 0, 0}, kSql, "1", "DESPESA_SUBFUNCAO", "Alimentação e Nutrição"),
    linha({7, 0, 0}, kSql, "1", "DESPESA_SUBFUNCAO", "Outras Subfunções"),
    linha({8, 0, 0}, kSql, "2", "DESPESA_SUBFUNCAO", "TOTAL"),
};

// --- sums ----------------------------------------------------------------------------------------

struct SomaDoBloco
{
    int bloco;
    SomaSaude soma;
};
using S = SomaSaude;

const QVector<SomaDoBloco> kSomasPorSubfuncao{
    {1, {S::Receita, 2, "3+4+"}},
    {1, {S::Receita, 5, "6+7+"}},
    {1, {S::Receita, 8, "9+10+"}},
    {1, {S::Receita, 1, "2+5+8+11+"}},
    {1, {S::Receita, 18, "19+20+"}},
    {1, {S::Receita, 12, "13+14+15+16+17+18+"}},
    {1, {S::Receita, 21, "1+12+"}},
    {2, {S::Despesa, 22, "23+24+"}},
    {2, {S::Despesa, 25, "26+27+"}},
    {2, {S::Despesa, 28, "29+30+"}},
    {2, {S::Despesa, 31, "32+33+"}},
    {2, {S::Despesa, 34, "35+36+"}},
    {2, {S::Despesa, 37, "38+39+"}},
    {2, {S::Despesa, 40, "41+42+"}},
    {2, {S::Despesa, 43, "22+25+28+31+34+37+40+"}},
    {3, {S::Despesa, 44, "43+"}},
    {3, {S::Despesa, 48, "44+45-46-47-"}},
    {4, {S::Controles, 57, "54+55+56+"}},
    {6, {S::Controles, 69, "66+67+68+"}},
    {7, {S::Receita, 70, "71+72+73+"}},
    {7, {S::Receita, 76, "70+74+75+"}},
    {8, {S::Despesa, 77, "78+79+"}},
    {8, {S::Despesa, 80, "81+82+"}},
    {8, {S::Despesa, 83, "84+85+"}},
    {8, {S::Despesa, 86, "87+88+"}},
    {8, {S::Despesa, 89, "90+91+"}},
    {8, {S::Despesa, 92, "93+94+"}},
    {8, {S::Despesa, 95, "96+97+"}},
    {8, {S::Despesa, 98, "77+80+83+86+89+92+95+"}},
    {9, {S::Despesa, 99, "22+77+"}},
    {9, {S::Despesa, 100, "25+80+"}},
    {9, {S::Despesa, 101, "28+83+"}},
    {9, {S::Despesa, 102, "31+86+"}},
    {9, {S::Despesa, 103, "34+89+"}},
    {9, {S::Despesa, 104, "37+92+"}},
    {9, {S::Despesa, 105, "40+95+"}},
    {9, {S::Despesa, 106, "43+98+"}},
    {9, {S::Despesa, 108, "106+107-"}},
};

const QVector<SomaDoBloco> kSomasPorClasse{
    {1, {S::Receita, 1, "2+3+4+5+6+7+8+9+"}},
    // Line 16 before line 10, which contains it.
    {1, {S::Receita, 16, "17+18+"}},
    {1, {S::Receita, 10, "11+12+13+14+15+16+"}},
    {1, {S::Receita, 19, "1+10+"}},
    {2, {S::Receita, 20, "21+22+23+24+"}},
    {2, {S::Receita, 28, "20+25+26+27+"}},
    {3, {S::Despesa, 29, "30+31+32+"}},
    {3, {S::Despesa, 33, "34+35+36+"}},
    {3, {S::Despesa, 37, "29+33+"}},
    {4, {S::Despesa, 40, "41+42+43+"}},
    {4, {S::Despesa, 48, "38+39+40+44+45+46+47+"}},
    {4, {S::Despesa, 49, "37+48-"}},
};

// --- revenue -------------------------------------------------------------------------------------

using TermoReceita = MontaAnexo12::TermoReceita;
// A revenue line sums the records of any of its terms; a line without terms sums nothing (its figure
// is always 0).
using ReceitaSaude = QVector<TermoReceita>;
using Receitas = EdicaoDeTabela<ReceitaSaude>;
using MudancaDeReceita = Mudanca<ReceitaSaude>;

// The deductions the revenue lines subtract: the codes 9..., less the restitutions and the deductions
// that do not reduce the base.
const regras::Condicao kDeducoesDaReceita =
    regras::Condicao::prefixos(regras::Coluna::CodigoReceita, {"9"}, {"999", "95", "97"});

// The revenue of the calculation by economic class.
const Receitas kReceitasPorClasse{
    {2, {{{"1118.01.1.1"}}}},
    {3, {{{"1118.01.4.1"}}}},
    {4, {{{"1118.02.3.1"}}}},
    {5, {{{"1113.03._.1"}}}},
    {6, {{{"1112.01.1.1"}}}},
    // Fines and interest of the taxes.
    {7,
     {{{"1112.01.1.2", "1112.01.1.5", "1112.01.1.6", "1118.01.1.2", "1118.01.1.5", "1118.01.1.6", "1118.01.4.2",
        "1118.01.4.5", "1118.01.4.6", "1118.02.3.2", "1118.02.3.5", "1118.02.3.6", "1113.03._.2", "1113.03._.5",
        "1113.03._.6"}}}},
    // Active debt of the taxes.
    {8, {{{"1112.01.1.3", "1113.03._.3", "1118.01.1.3", "1118.01.4.3", "1118.02.3.3"}}}},
    // Fines and interest of the active debt.
    {9, {{{"1112.01.1.4", "1112.01.1.7", "1112.01.1.8", "1112.01.1.9", "1118.01.1.4", "1118.01.1.7", "1118.01.1.8",
           "1118.01.1.9", "1118.01.4.4", "1118.01.4.7", "1118.01.4.8", "1118.01.4.9", "1118.02.3.4", "1118.02.3.7",
           "1118.02.3.8", "1118.02.3.9", "1113.03._.4", "1113.03._.7", "1113.03._.8", "1113.03._.9"}}}},
    {11, {{{"1718.01.2.1"}}}},
    {12, {{{"1718.01.5.1"}}}},
    {13, {{{"1728.01.2.1"}}}},
    {14, {{{"1728.01.1.1"}}}},
    {15, {{{"1728.01.3.1"}}}},
    {17, {{{"1718.06.1.1"}}}},
    {18, {{{"1718.01.8.1"}}}},
    {21, {{{"1718.03", "1718.04", "2418.03", "2418.04"}}}},
    {22, {{{"1728.03", "2428.03"}}}},
    {23, {{{"1738.01"}}}},
    {24, {{{"163", "19", "1321"}, {}, {"1.212", "1.213", "1.214", "1.215"}}}},
    {25,
     {{{"1718.10.1", "1728.10.1", "1738.10.1", "1748.01.1", "1768.01.1", "2418.10.1", "2428.10.1", "2438.10.1",
        "2448.01.1", "2468.01.1"}}}},
    {26, {{{"2118.01.2", "2128.01.2"}, {}, {"1.230"}}}},
    {27, {{{}, {}, {"1.240", "1.250", "1.290"}}, {{"1321"}, {}, {"1.220", "1.230"}}}},
};

// The revenue of the calculation by subfunction, 2020's codes and sources.
const Receitas kReceitasPorSubfuncao{
    {3, {{{"1118.01.1.1"}}}},
    {4, {{{"1118.01.1"}, {"1118.01.1.1"}}}},
    {6, {{{"1118.01.4.1"}}}},
    {7, {{{"1118.01.4"}, {"1118.01.4.1"}}}},
    {9, {{{"1118.02.3.1", "1118.02.4.1"}}}},
    {10, {{{"1118.02.3", "1118.02.4"}, {"1118.02.3.1", "1118.02.4.1"}}}},
    {11, {{{"1113.03"}}}},
    {13, {{{"1718.01.2.1"}}}},
    {14, {{{"1718.01.5.1"}}}},
    {15, {{{"1728.01.2.1"}}}},
    {16, {{{"1728.01.1.1"}}}},
    {17, {{{"1728.01.3.1"}}}},
    {19, {{{"1718.06.1.1"}}}},
    // The chart has no such revenue yet.
    {20, {}},
    {71, {{{"1718.03", "1718.04", "2418.03", "2418.04"}, {}, {"1.214", "1.215"}}}},
    {72, {{{"1728.03", "2428.03"}, {}, {"1.213"}}}},
    {73, {{{"1738.01"}, {}, {"1.212"}}}},
    {74, {{{"2118.01.2", "2128.01.2"}, {}, {"1.230"}}}},
    {75,
     {{{"1718.10.1", "2418.10.1", "1728.10.1", "2428.10.1", "1738.10.1", "2438.10.1"}, {}, {"1.220"}},
      {{"1321"}, {}, {"1.2"}},
      {{}, {}, {"1.240", "1.290", "1.560"}}}},
};

// 2022: the revenue codes of the new chart and the new sources of the transfers.
const Receitas kReceitasPorSubfuncao2022(
    kReceitasPorSubfuncao,
    {
        MudancaDeReceita::troca(3, {{{"1112.50.0.1"}}}),
        MudancaDeReceita::troca(4, {{{"1112.50.0"}, {"1112.50.0.1"}}}),
        MudancaDeReceita::troca(6, {{{"1112.53.0.1"}}}),
        MudancaDeReceita::troca(7, {{{"1112.53.0"}, {"1112.53.0.1"}}}),
        MudancaDeReceita::troca(9, {{{"1114.51.1.1", "1114.51.2.1"}}}),
        MudancaDeReceita::troca(10, {{{"1114.51.1", "1114.51.2"}, {"1114.51.1.1", "1114.51.2.1"}}}),
        MudancaDeReceita::troca(13, {{{"1711.51.1.1"}}}),
        MudancaDeReceita::troca(14, {{{"1711.52.0"}}}),
        MudancaDeReceita::troca(15, {{{"1721.51.0"}}}),
        MudancaDeReceita::troca(16, {{{"1721.50.0"}}}),
        MudancaDeReceita::troca(17, {{{"1721.52.0"}}}),
        MudancaDeReceita::troca(19, {{{"1719.51.0"}}}),
        MudancaDeReceita::troca(
            71, {{{"1713.50", "1713.51", "2411.50", "2411.51", "1321"}, {}, {"1.601", "1.602", "1.600", "1.603"}}}),
        MudancaDeReceita::troca(72, {{{"1723.50", "2421.50", "1321"}, {}, {"1.621"}}}),
        MudancaDeReceita::troca(73, {{{"1731.50", "1321"}, {}, {"1.622"}}}),
        MudancaDeReceita::troca(74, {{{"2115.51", "2122.51", "1321"}, {}, {"1.634"}}}),
        MudancaDeReceita::troca(
            75,
            {{{"1717.50", "1724.50", "1732.50", "2422.50", "2414.50", "2432.50"},
              {},
              {"1.631", "1.632", "1.633", "1.636"}},
             {{"1321"}, {}, {"1.631", "1.632", "1.633", "1.635", "1.659", "1.707"}},
             {{}, {"1713.50", "1713.51", "1723.50", "1731.50", "2411.50", "2411.51", "2421.50"}, {"1.635", "1.659"}},
             {{"1922.01", "1922.06", "1922.50"},
              {},
              {"1.600", "1.601", "1.602", "1.603", "1.621", "1.631", "1.632", "1.659", "1.707"}}}),
    });

// LAYOUT1506 takes some transfer codes whatever their source, and other codes of the transfers.
const QStringList kTransferidas1506{"1321.01", "1321.02", "1321.03", "1321.05", "1329.99"};
const Receitas kReceitasPorSubfuncao1506(
    kReceitasPorSubfuncao2022,
    {
        MudancaDeReceita::troca(71, {{{"1713.50", "1713.51", "1717.50", "2411.50", "2411.51", "2414.50"}},
                                     {kTransferidas1506 + QStringList{"1713.99", "1922.50", "2411.99"},
                                      {},
                                      {"1.600", "1.601", "1.602", "1.603", "1.604", "1.631"}},
                                     {{"1922.01"}, {}, {"1.631"}}}),
        MudancaDeReceita::troca(72, {{kTransferidas1506 +
                                          QStringList{"1723.50", "1724.50", "2421.50", "2422.50", "1922.50"},
                                      {},
                                      {"1.621", "1.632"}},
                                     {{"1922.01"}, {}, {"1.632"}}}),
        MudancaDeReceita::troca(73, {{kTransferidas1506 +
                                          QStringList{"1731.50", "1732.50", "2431.50", "2432.50", "1922.50"},
                                      {},
                                      {"1.622", "1.633"}},
                                     {{"1922.01"}, {}, {"1.633"}}}),
        MudancaDeReceita::troca(74, {{{"1922.99", "2112.51", "2122.51"}, {}, {"1.634"}}}),
        MudancaDeReceita::troca(75,
                                {{{"163", "1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52", "1741.50",
                                   "1761.50", "1791.50", "2441.50", "2461.50", "2491.50"},
                                  {},
                                  {"1.635"}},
                                 {{"1321", "1719.99", "1729.99", "1739.99", "2419.99", "2429.99", "2439.99", "1922.99"},
                                  {},
                                  {"1.636", "1.659"}},
                                 {{"1922.01"}, {}, {"1.636"}},
                                 {{"1311"}, {}, {"1.659"}}}),
    });

// RS keeps the older revenue codes in 2022, with the new sources of the transfers.
const Receitas kReceitasPorSubfuncaoRs2022(
    kReceitasPorSubfuncao,
    {
        MudancaDeReceita::troca(
            71, {{{"1718.03", "1718.04", "2418.03", "2418.04"}, {}, {"1.601", "1.602", "1.600", "1.603"}}}),
        MudancaDeReceita::troca(72, {{{"1728.03", "2428.03"}, {}, {"1.621"}}}),
        MudancaDeReceita::troca(73, {{{"1738.01"}, {}, {"1.622"}}}),
        MudancaDeReceita::troca(74, {{{"2118.01.2", "2128.01.2"}, {}, {"1.634"}}}),
        MudancaDeReceita::troca(75, {{{"1718.10.1", "2418.10.1", "1728.10.1", "2428.10.1", "1738.10.1", "2438.10.1"},
                                      {},
                                      {"1.631", "1.632", "1.633", "1.636"}},
                                     {{"1321"}, {}, {"1.631", "1.632", "1.633", "1.635"}},
                                     {{}, {}, {"1.635", "1.659", "1.707"}}}),
    });

// The national layout's revenue as a client's state court reads it, by the client's state: the
// revenue of the edition otherwise.
const Edicao<const Receitas*> kReceitasNacionaisDoEstado[] = {
    {2022, 2022, "RS", &kReceitasPorSubfuncaoRs2022},
};

// --- expense of the calculation by subfunction ---------------------------------------------------

// One expense line: the subfunction (301 to 306; kOutras, the other subfunctions of health; or
// kFuncao, the whole function 10), the class of the commitment, the resources that paid it, the
// modalities (none: any).
struct DespesaSaude
{
    using Linha = MontaAnexo12::DespesaDaLinha;
    int subfuncao = Linha::kFuncao;
    Linha::Classe classe = Linha::QualquerClasse;
    Linha::Recursos recursos = Linha::Proprios;
    QStringList modalidades{};
};
using D = MontaAnexo12::DespesaDaLinha;
using Despesas = EdicaoDeTabela<DespesaSaude>;

// The modalities of the spending of the minimum not applied in earlier years, and of the unpaid
// commitments cancelled.
const QStringList kModalidadesDoPercentual{"36", "46", "76", "96"};
const QStringList kModalidadesDosRestos{"35", "45", "75", "95"};

const Despesas kDespesasPorSubfuncao{
    {23, {301, D::Corrente}},
    {24, {301, D::Capital}},
    {26, {302, D::Corrente}},
    {27, {302, D::Capital}},
    {29, {303, D::Corrente}},
    {30, {303, D::Capital}},
    {32, {304, D::Corrente}},
    {33, {304, D::Capital}},
    {35, {305, D::Corrente}},
    {36, {305, D::Capital}},
    {38, {306, D::Corrente}},
    {39, {306, D::Capital}},
    {41, {D::kOutras, D::Corrente}},
    {42, {D::kOutras, D::Capital}},
    // The deductions from the applied amount: the minimum not applied in earlier years, the unpaid
    // commitments cancelled.
    {46, {D::kFuncao, D::QualquerClasse, D::Proprios, kModalidadesDoPercentual}},
    {47, {D::kFuncao, D::QualquerClasse, D::Proprios, kModalidadesDosRestos}},
    {78, {301, D::Corrente, D::Outros}},
    {79, {301, D::Capital, D::Outros}},
    {81, {302, D::Corrente, D::Outros}},
    {82, {302, D::Capital, D::Outros}},
    {84, {303, D::Corrente, D::Outros}},
    {85, {303, D::Capital, D::Outros}},
    {87, {304, D::Corrente, D::Outros}},
    {88, {304, D::Capital, D::Outros}},
    {90, {305, D::Corrente, D::Outros}},
    {91, {305, D::Capital, D::Outros}},
    {93, {306, D::Corrente, D::Outros}},
    {94, {306, D::Capital, D::Outros}},
    {96, {D::kOutras, D::Corrente, D::Outros}},
    {97, {D::kOutras, D::Capital, D::Outros}},
    {107, {D::kFuncao, D::CorrenteOuCapital, D::Transferencias}},
};

// The resources an edition tells the expense lines apart by, on the sheet: its own resources (counted
// towards the minimum) and the other resources of health; the sources of the transfers of other
// governments (line 107), and what else the edition's lines take or leave out.
struct RecursosSaude
{
    regras::Condicao proprios;
    regras::Condicao outros;
    QStringList transferencias;
    // The column the commitment's class is read in.
    regras::Coluna classeDoEmpenho = regras::Coluna::ClasseEmpenho;
    // The classes the current and the capital lines leave out (prefixes of the commitment's class),
    // and those the current spending of the own resources leaves out too.
    QStringList correntesFora{};
    QStringList capitalFora{};
    QStringList pessoalNaoSaude{};
    // The other subfunctions of the other resources are those of a list (outrasSubfuncoesListadas).
    bool outrasListadas = false;
    bool transferenciasDoRazao = false; // line 107 from the ledger
};

// The sheet's sources starting with one of `prefixos`, and its source's ledger mark, as the rules
// test them.
regras::Condicao fonteDaFichaSaude(const QStringList& prefixos)
{
    return regras::Condicao::prefixos(regras::Coluna::FonteDespesa, prefixos);
}
regras::Condicao marcaDaFonteSaude(const char* marca)
{
    return regras::Condicao::em(regras::Coluna::TipoMscDespesa, {QString::fromLatin1(marca)});
}
// The complements of source (COMPFR_STN) of the chart from 2022 on that the health tables read, by
// what they mark: the own resources of health, counted towards the minimum. The resources of the
// expense lines, line 45's cash and the listing of health commitments read its row, so that a new
// complement is one edit, here.
constexpr int kComplementoProprio = 1;
const EdicaoDeTabela<QString> kComplementos2022{{kComplementoProprio, QStringLiteral("1002")}};

// The complement of the own resources of health in `complementos`.
QString complementoProprio(const EdicaoDeTabela<QString>& complementos)
{
    return complementos.valor(kComplementoProprio).value_or(QString());
}

// The source `fonte` under the complement `complemento` (any complement but it, without `com`): the
// exercise's resources ("1.500") or any exercise's ("_.500").
regras::Condicao fonteComComplementoSaude(const char* fonte, const QString& complemento, bool com)
{
    using regras::Coluna;
    using regras::Condicao;
    const QStringList c{complemento};
    return Condicao::e(
        {fonteDaFichaSaude({QString::fromLatin1(fonte)}), com ? Condicao::prefixos(Coluna::ComplementoDespesa, c)
                                                              : Condicao::prefixos(Coluna::ComplementoDespesa, {}, c)});
}

// The other resources of health: transfers, credit, other revenue, the ordinary resources not marked
// for health, and the own resources of the previous exercise (the national layout only).
const QStringList kOutrosComuns{"_.212", "_.213", "_.214", "_.215", "_.220",
                                "_.230", "_.240", "_.250", "_.290", "_.560"};

const RecursosSaude kRecursos2020{
    regras::Condicao::ou(
        {fonteDaFichaSaude({"1.211"}), regras::Condicao::e({fonteDaFichaSaude({"1.001"}), marcaDaFonteSaude("SD")})}),
    regras::Condicao::ou({fonteDaFichaSaude(kOutrosComuns), fonteDaFichaSaude({"2.211"}),
                          regras::Condicao::e({fonteDaFichaSaude({"_.001"}), marcaDaFonteSaude("N")}),
                          regras::Condicao::e({fonteDaFichaSaude({"2.001"}), marcaDaFonteSaude("SD")})}),
    kOutrosComuns,
};

// RO counts the own resources of both exercises towards the minimum.
const RecursosSaude kRecursosRo{
    regras::Condicao::ou(
        {fonteDaFichaSaude({"_.211"}), regras::Condicao::e({fonteDaFichaSaude({"_.001"}), marcaDaFonteSaude("SD")})}),
    regras::Condicao::ou({fonteDaFichaSaude(kOutrosComuns),
                          regras::Condicao::e({fonteDaFichaSaude({"_.001"}), marcaDaFonteSaude("N")})}),
    kOutrosComuns,
};

// 2022's sources: the own resources are the source 500 with the complement 1002; the other
// resources are the transfers and credit, or the source 500 under another complement.
const QStringList kTransferencias2022{"_.600", "_.601", "_.602", "_.603", "_.621", "_.622", "_.631",
                                      "_.632", "_.633", "_.634", "_.635", "_.659", "_.707"};
const RecursosSaude kRecursos2022{
    fonteComComplementoSaude("1.500", complementoProprio(kComplementos2022), true),
    regras::Condicao::ou({fonteDaFichaSaude(kTransferencias2022),
                          fonteComComplementoSaude("_.500", complementoProprio(kComplementos2022), false)}),
    kTransferencias2022,
};

// The transfers within the government: the modalities 71, 73 and 74 of each group.
const QStringList kIntraCorrentes{"3.1.71", "3.1.73", "3.1.74", "3.2.71", "3.2.73",
                                  "3.2.74", "3.3.71", "3.3.73", "3.3.74"};
const QStringList kIntraCapital{"4.4.71", "4.4.73", "4.4.74", "4.5.71", "4.5.73",
                                "4.5.74", "4.6.71", "4.6.73", "4.6.74"};

// Personnel that is not health spending: pensions, retirements and court orders.
const QStringList kPessoalNaoSaude{"3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12",
                                   "3.1.90.91.13", "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19",
                                   "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30",
                                   "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03",
                                   "3.1.90.92.59", "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"};

// LAYOUT1506: the own resources of any exercise; a record without a complement is not an own resource
// of health either; the class is the commitment's federal one, else its own.
const RecursosSaude kRecursos1506{
    fonteComComplementoSaude("_.500", complementoProprio(kComplementos2022), true),
    // A sheet without a source is none of the own resources.
    regras::Condicao::ou(
        {regras::Condicao::nulo(regras::Coluna::FonteDespesa),
         regras::Condicao::nao(fonteComComplementoSaude("_.500", complementoProprio(kComplementos2022), true))}),
    kTransferencias2022,
    regras::Coluna::ClasseDoEmpenho,
    kIntraCorrentes,
    kIntraCapital,
    kPessoalNaoSaude,
    true,
    true,
};

// The subfunctions of health outside 301 to 306 the ledger and LAYOUT1506 recognise.
QStringList outrasSubfuncoesListadas()
{
    QStringList s{"031", "032", "061", "062", "091", "092"};
    const int faixas[][2] = {{121, 131}, {151, 153}, {181, 183}, {211, 212}, {241, 244}, {271, 274},
                             {331, 334}, {361, 368}, {391, 392}, {421, 423}, {451, 453}, {481, 482},
                             {511, 512}, {541, 545}, {571, 573}, {605, 609}, {631, 632}, {661, 665},
                             {691, 695}, {721, 722}, {751, 754}, {781, 785}, {811, 813}, {841, 847}};
    for (const auto& f : faixas)
        for (int c = f[0]; c <= f[1]; ++c)
            s << QStringLiteral("%1").arg(c, 3, 10, QLatin1Char('0'));
    return s;
}

// The subfunctions of health (function 10's own).
const QStringList kSubfuncoesDaSaude{"301", "302", "303", "304", "305", "306"};

// --- expense of the calculation by economic class ------------------------------------------------

// One expense line: the economic class of the commitment (the lines of the classes), or the line's
// own condition, on the sheet's columns and, where GO's lines test it, on the commitment's own class.
struct DespesaPorClasse
{
    QString classe{};
    regras::Condicao condicao{};
};
using DespesasPorClasse = EdicaoDeTabela<DespesaPorClasse>;
using MudancaDeDespesa = Mudanca<DespesaPorClasse>;

// The pieces of the lines' rules: the health function by the sheet's programme, its sources, its
// ledger mark, its expense element and its modality.
regras::Condicao programaDaSaude()
{
    return regras::Condicao::prefixos(regras::Coluna::ProgramaDespesa, {QStringLiteral("10")});
}
// The sheets of the health function.
regras::Condicao funcaoDaSaude()
{
    return regras::Condicao::em(regras::Coluna::FuncaoDespesa, {QStringLiteral("10")});
}
regras::Condicao elementosSaude(const QStringList& elementos)
{
    return regras::Condicao::em(regras::Coluna::ElementoDespesa, elementos);
}
regras::Condicao modalidadesSaude(const QStringList& modalidades)
{
    return regras::Condicao::em(regras::Coluna::ModalidadeDespesa, modalidades);
}
regras::Condicao comFonteDaSaude(const QStringList& prefixos, const char* marca)
{
    return regras::Condicao::e({regras::Condicao::prefixos(regras::Coluna::FonteDespesa, prefixos),
                                regras::Condicao::em(regras::Coluna::TipoMscDespesa, {QString::fromLatin1(marca)})});
}
// The commitment's class current or capital.
regras::Condicao classesCorrentesOuDeCapital()
{
    return regras::Condicao::prefixos(regras::Coluna::ClasseEmpenho, {QStringLiteral("3"), QStringLiteral("4")});
}
// GO's sources by group, code and tie of the sheet.
regras::Condicao familiaGo(const QStringList& prefixos)
{
    return regras::Condicao::prefixos(regras::Coluna::FamiliaFonteDespesa, prefixos);
}
const QStringList kAposentadoriasEPensoes{"01", "03"};
const QStringList kModalidadesDeducoesRo{"35", "36", "45", "46", "75", "76", "95", "96"};

const DespesasPorClasse kDespesasPorClasse{
    {30, {"3.1"}},
    {31, {"3.2"}},
    {32, {"3.3"}},
    {34, {"4.4"}},
    {35, {"4.5"}},
    {36, {"4.6"}},
    {38,
     {{},
      regras::Condicao::e(
          {programaDaSaude(), elementosSaude(kAposentadoriasEPensoes), comFonteDaSaude({"_.001"}, "N")})}},
    // Matches nothing.
    {39, {{}, regras::Condicao::mascaras(regras::Coluna::ClassePropriaDespesa, {"-1"})}},
    {41, {{}, regras::Condicao::e({programaDaSaude(), fonteDaFichaSaude({"_.212", "_.213", "_.214", "_.215"})})}},
    {42, {{}, regras::Condicao::e({programaDaSaude(), fonteDaFichaSaude({"_.230"})})}},
    {43, {{}, regras::Condicao::e({programaDaSaude(), fonteDaFichaSaude({"_.220", "_.240", "_.250", "_.290"})})}},
    {44,
     {{},
      regras::Condicao::e({programaDaSaude(), regras::Condicao::nao(elementosSaude(kAposentadoriasEPensoes)),
                           regras::Condicao::ou({comFonteDaSaude({"_.001"}, "N"), fonteDaFichaSaude({"_.990"})})})}},
    {46,
     {{},
      regras::Condicao::e({programaDaSaude(),
                           regras::Condicao::ou({comFonteDaSaude({"_.001"}, "SD"), fonteDaFichaSaude({"_.211"})})})}},
    {47,
     {{},
      regras::Condicao::e({programaDaSaude(),
                           regras::Condicao::ou({fonteDaFichaSaude({"2.211"}), comFonteDaSaude({"2.001"}, "SD")})})}},
};

// RO: line 44 without the deductions' modalities and with the previous exercise's resources; lines
// 46 and 47 by modality.
const DespesasPorClasse kDespesasPorClasseRo(
    kDespesasPorClasse,
    {
        MudancaDeDespesa::troca(
            44, {{},
                 regras::Condicao::e({programaDaSaude(), regras::Condicao::nao(elementosSaude(kAposentadoriasEPensoes)),
                                      regras::Condicao::nao(modalidadesSaude(kModalidadesDeducoesRo)),
                                      regras::Condicao::ou({comFonteDaSaude({"_.001"}, "N"),
                                                            fonteDaFichaSaude({"2.001", "2.211"})})})}),
        MudancaDeDespesa::troca(46, {{},
                                     regras::Condicao::e({programaDaSaude(), modalidadesSaude(kModalidadesDosRestos),
                                                          fonteDaFichaSaude({"_.001", "_.211"})})}),
        MudancaDeDespesa::troca(47, {{},
                                     regras::Condicao::e({programaDaSaude(), modalidadesSaude(kModalidadesDoPercentual),
                                                          fonteDaFichaSaude({"_.001", "_.211"})})}),
    });

// GO: its own sources, the class on the commitment's own class.
const DespesasPorClasse kDespesasPorClasseGo(
    kDespesasPorClasse,
    {
        MudancaDeDespesa::troca(
            38, {{},
                 regras::Condicao::e({programaDaSaude(), elementosSaude({"01", "03", "05"}), familiaGo({"102"}),
                                      regras::Condicao::nao(regras::Condicao::em(regras::Coluna::SubfuncaoDespesa,
                                                                                 {"241", "242", "243", "244", "511",
                                                                                  "512", "451", "541", "542", "543",
                                                                                  "544", "545"}))})}),
        MudancaDeDespesa::troca(
            41, {{}, regras::Condicao::e({programaDaSaude(), familiaGo({"114", "131", "121", "125"})})}),
        MudancaDeDespesa::troca(42, {{}, regras::Condicao::e({programaDaSaude(), familiaGo({"190023", "191027"})})}),
        MudancaDeDespesa::troca(43, {{}, regras::Condicao::e({programaDaSaude(), familiaGo({"112"})})}),
        MudancaDeDespesa::troca(44,
                                {{},
                                 regras::Condicao::e({programaDaSaude(),
                                                      regras::Condicao::prefixos(regras::Coluna::ClassePropriaEmpenho,
                                                                                 {"3.3.90.30.07"}),
                                                      familiaGo({"102"})})}),
        MudancaDeDespesa::troca(
            46, {{}, regras::Condicao::e({programaDaSaude(), familiaGo({"_02"}), modalidadesSaude({"95"})})}),
        MudancaDeDespesa::troca(
            47, {{}, regras::Condicao::e({programaDaSaude(), familiaGo({"_02"}), modalidadesSaude({"96"})})}),
    });
// The sources GO's lines of the classes take.
const QStringList kFontesDasClassesGo{"114", "131", "121", "125", "190023", "191027", "112", "100", "102"};

// The subfunction lines of the calculation by economic class, asked by NIVEL_1 (8: the whole
// function 10), as their rules test the sheet: a sheet of function 10 is itself one of the sheets of
// function 10 whose subfunctions the lines take, so that "among the function's subfunctions" is "has
// a subfunction".
std::optional<regras::Condicao> regraDaSubfuncao(int nivel)
{
    using regras::Coluna;
    using regras::Condicao;
    const Condicao saude = funcaoDaSaude();
    if (nivel >= 1 && nivel <= 6)
        return Condicao::e({saude, Condicao::em(Coluna::SubfuncaoDespesa, {QString::number(300 + nivel)})});
    if (nivel == 7)
        return Condicao::e({saude, Condicao::nao(Condicao::em(Coluna::SubfuncaoDespesa, kSubfuncoesDaSaude))});
    if (nivel == 8)
        return Condicao::e({saude, Condicao::prefixos(Coluna::SubfuncaoDespesa, {})});
    return std::nullopt;
}

// --- line 45: the cash of the own resources of health --------------------------------------------

// What line 45 reads as the year's own resources of health: the cash of the bank accounts' details
// `caixa` admits (and, where the court reads it, that of the details `caixaDaEntidade` admits of the
// health sheets' entity alone), and the unpaid commitments of the sheets `empenhos` admits.
struct CaixaSaude
{
    regras::Condicao caixa{};
    regras::Condicao empenhos{};
    std::optional<regras::Condicao> caixaDaEntidade{};
};

// The own source `propria` and the ordinary source `ordinaria` marked for health: the cash of an
// account without a mark does not count, a commitment's sheet without one does.
CaixaSaude propriaEOrdinaria(const QString& propria, const QString& ordinaria)
{
    using regras::Coluna;
    using regras::Condicao;
    const QString saude = QStringLiteral("SD");
    return {Condicao::ou({Condicao::prefixos(Coluna::FonteConta, {propria}),
                          Condicao::e({Condicao::prefixos(Coluna::FonteConta, {ordinaria}),
                                       Condicao::em(Coluna::TipoMscConta, {saude})})}),
            Condicao::ou({Condicao::prefixos(Coluna::FonteDespesa, {propria}),
                          Condicao::e({Condicao::prefixos(Coluna::FonteDespesa, {ordinaria}),
                                       Condicao::ou({Condicao::nulo(Coluna::TipoMscDespesa),
                                                     Condicao::em(Coluna::TipoMscDespesa, {saude})})})})};
}

// The source `fonte` under the complement `complemento`, on both sides.
CaixaSaude fonteComComplemento(const QString& fonte, const QString& complemento)
{
    using regras::Coluna;
    using regras::Condicao;
    return {Condicao::e({Condicao::prefixos(Coluna::FonteConta, {fonte}),
                         Condicao::prefixos(Coluna::ComplementoConta, {complemento})}),
            Condicao::e({Condicao::prefixos(Coluna::FonteDespesa, {fonte}),
                         Condicao::prefixos(Coluna::ComplementoGravadoDespesa, {complemento})})};
}

using Caixas = EdicaoDeTabela<CaixaSaude>;
using MudancaDeCaixa = Mudanca<CaixaSaude>;

// The calculation by subfunction: the exercise's source 211 and ordinary 001 until 2021, the source
// 500 with the complement 1002 from 2022; RO reads the resources of any exercise.
const Caixas kCaixa2020{{45, propriaEOrdinaria(QStringLiteral("1.211"), QStringLiteral("1.001"))}};
const Caixas kCaixa2022(kCaixa2020,
                        {MudancaDeCaixa::troca(45, fonteComComplemento(QStringLiteral("1.500"),
                                                                       complementoProprio(kComplementos2022)))});
const Caixas kCaixaRo{{45, propriaEOrdinaria(QStringLiteral("_.211"), QStringLiteral("_.001"))}};
const Caixas kCaixaRo2022(kCaixaRo,
                          {MudancaDeCaixa::troca(45, fonteComComplemento(QStringLiteral("_.500"),
                                                                         complementoProprio(kComplementos2022)))});

// The calculation by economic class: the exercise's ordinary source 001 marked for health, on both
// sides, and the source 211.
const Caixas kCaixaPorClasse{
    {45, [] {
         using regras::Coluna;
         using regras::Condicao;
         const QStringList saude{QStringLiteral("SD")};
         return CaixaSaude{
             Condicao::ou({Condicao::e({Condicao::prefixos(Coluna::FonteConta, {QStringLiteral("1.001")}),
                                        Condicao::em(Coluna::TipoMscConta, saude)}),
                           Condicao::prefixos(Coluna::FonteConta, {QStringLiteral("1.211")})}),
             Condicao::ou({Condicao::e({Condicao::prefixos(Coluna::FonteDespesa, {QStringLiteral("1.001")}),
                                        Condicao::em(Coluna::TipoMscDespesa, saude)}),
                           Condicao::prefixos(Coluna::FonteDespesa, {QStringLiteral("1.211")})})};
     }()}};

// GO's court, by its sources' group, code and binding: 102 of any account, 100 of the health entity's
// accounts alone; the commitments but those of its own class 3.3.90.30.07.
const Caixas kCaixaGo(
    kCaixaPorClasse, {MudancaDeCaixa::troca(45, [] {
        using regras::Coluna;
        using regras::Condicao;
        return CaixaSaude{
            Condicao::prefixos(Coluna::FamiliaFonteConta, {QStringLiteral("102")}),
            Condicao::e(
                {Condicao::prefixos(Coluna::FamiliaFonteDespesa, {QStringLiteral("100"), QStringLiteral("102")}),
                 Condicao::nao(Condicao::prefixos(Coluna::ClassePropriaEmpenho, {QStringLiteral("3.3.90.30.07")}))}),
            Condicao::prefixos(Coluna::FamiliaFonteConta, {QStringLiteral("100")})};
    }())});

// The state courts that measure line 45 at the period's end with their own resources, by the client's
// state whatever the run's layout (the variant of a national run names no state), in the calculation by
// economic class.
const Edicao<const Caixas*> kCaixaNoFimDoPeriodo[] = {
    {0, kSemFim, "GO", &kCaixaGo},
};

// --- the unpaid commitments by year of inscription (the calculation by economic class) -------------

// The health commitments of own resources carried unprocessed, of any year of inscription: the
// extra-budget sheets of the accounts 3211 stored unprocessed, of the commitments inscribed under the
// health programme, of the source 211 or the ordinary 001 marked for health.
const regras::Condicao kRestosDaSaude = regras::Condicao::e(
    {regras::Condicao::em(regras::Coluna::ExtraDespesa, {"S"}),
     regras::Condicao::prefixos(regras::Coluna::ContaDespesa, {"3211"}),
     regras::Condicao::prefixos(regras::Coluna::ProgramaAnteriorEmpenho, {"10"}),
     regras::Condicao::ou({regras::Condicao::prefixos(regras::Coluna::FonteEmpenho, {"_.211"}),
                           regras::Condicao::e({regras::Condicao::prefixos(regras::Coluna::FonteEmpenho, {"_.001"}),
                                                regras::Condicao::em(regras::Coluna::TipoMscEmpenho, {"SD"})})}),
     regras::Condicao::em(regras::Coluna::ProcessadoGravadoDespesa, {"N"})});

// --- controls of the calculation by subfunction --------------------------------------------------

const EdicaoDeTabela<MontaAnexo12::ControleSaude> kControles{
    {55, {MontaAnexo12::ControlePercentual, kModalidadesDoPercentual, true}},
    {56, {MontaAnexo12::ControlePercentual, kModalidadesDoPercentual, false}},
    {67, {MontaAnexo12::ControleRestos, kModalidadesDosRestos, true}},
    {68, {MontaAnexo12::ControleRestos, kModalidadesDosRestos, false}},
};

// --- the listing of health commitments -----------------------------------------------------------

// The commitments line 1 (own resources) and line 2 (other resources) of the listing take, on the
// sheet's and the commitment's columns.
struct ListagemSaude
{
    regras::Condicao proprios{};
    regras::Condicao outros{};
};

const Edicao<ListagemSaude> kListagens[] = {
    {2019,
     2019,
     layouts::kTodos,
     {regras::Condicao::e({programaDaSaude(), regras::Condicao::prefixos(regras::Coluna::ClasseEmpenho,
                                                                         {"3.1", "3.2", "3.3", "4.4", "4.5", "4.6"})}),
      regras::Condicao::e(
          {programaDaSaude(), regras::Condicao::ou({comFonteDaSaude({"_.001"}, "N"),
                                                    fonteDaFichaSaude({"_.212", "_.213", "_.214", "_.215", "_.230",
                                                                       "_.220", "_.240", "_.250", "_.290", "2.211"}),
                                                    comFonteDaSaude({"2.001"}, "SD")})})}},
    {2020,
     2021,
     layouts::kTodos,
     {regras::Condicao::e({programaDaSaude(),
                           regras::Condicao::ou({fonteDaFichaSaude({"1.211"}), comFonteDaSaude({"1.001"}, "SD")}),
                           classesCorrentesOuDeCapital()}),
      regras::Condicao::e({programaDaSaude(),
                           regras::Condicao::ou({fonteDaFichaSaude({"_.212", "_.213", "_.214", "_.215", "_.220",
                                                                    "_.230", "_.240", "_.250", "_.290", "2.211"}),
                                                 comFonteDaSaude({"_.001"}, "N"), comFonteDaSaude({"2.001"}, "SD")}),
                           classesCorrentesOuDeCapital()})}},
    {2022,
     2022,
     layouts::kTodos,
     {regras::Condicao::e(
          {programaDaSaude(),
           regras::Condicao::ou({fonteDaFichaSaude({"1.500"}),
                                 regras::Condicao::e({fonteDaFichaSaude({"1.501"}),
                                                      regras::Condicao::em(regras::Coluna::ComplementoGravadoDespesa,
                                                                           {complementoProprio(kComplementos2022)})})}),
           classesCorrentesOuDeCapital()}),
      regras::Condicao::e(
          {programaDaSaude(),
           regras::Condicao::ou({fonteDaFichaSaude({"_.600", "_.621", "_.622", "_.601", "_.603", "_.631", "_.632",
                                                    "_.633", "_.636", "_.634", "_.635", "_.500", "_.659"}),
                                 regras::Condicao::e({fonteDaFichaSaude({"_.500", "_.501"}),
                                                      regras::Condicao::nao(regras::Condicao::em(
                                                          regras::Coluna::ComplementoGravadoDespesa,
                                                          {"1070", "1001", complementoProprio(kComplementos2022)}))}),
                                 regras::Condicao::e({fonteDaFichaSaude({"2.500", "2.501"}),
                                                      regras::Condicao::em(regras::Coluna::ComplementoGravadoDespesa,
                                                                           {complementoProprio(kComplementos2022)})})}),
           classesCorrentesOuDeCapital()})}},
};

} // namespace

// --- the editions --------------------------------------------------------------------------------

// What one edition of the annex is made of: its calculation, its tables, and the choices its
// rules and its module make.
struct MontaAnexo12::EdicaoSaude
{
    Calculo calculo = Calculo::Nenhum;
    const Linhas* linhas = nullptr;
    const QVector<SomaDoBloco>* somas = nullptr;
    const Receitas* receitas = nullptr;
    const Receitas* receitas1506 = nullptr; // with LAYOUT1506 chosen; none: the edition has no such variant
    // The calculation by subfunction.
    const Despesas* despesas = nullptr;
    const RecursosSaude* recursos = nullptr;
    const RecursosSaude* recursos1506 = nullptr;
    const Caixas* caixa = nullptr; // line 45's own resources
    // The calculation by economic class.
    const DespesasPorClasse* despesasPorClasse = nullptr;
    QStringList fontesDasClasses; // the sources the lines of the classes take; empty: any
    // The commitment's class the lines of the classes test (its federal class, or GO's own), and the
    // sheet's class the appropriation lines test instead.
    regras::Coluna classeDaLinha = regras::Coluna::ClasseEmpenho;
    regras::Coluna classeDaFicha = regras::Coluna::ClasseDespesa;
    // The lines total every commitment that passes them, whatever its sheet's class, rather than the
    // commitments of the sheets that pass them.
    bool totalUnico = false;
    EscolhasSaude escolhas;
};

namespace {

using E = MontaAnexo12::EdicaoSaude;
using C = MontaAnexo12::Calculo;

// The editions, the particular ones before the general.
// The module's choices, each edition's from the one it follows.
EscolhasSaude comApuracaoRo(EscolhasSaude c)
{
    c.apuracaoRo = true;
    return c;
}
// Before 2020 nothing is read of the previous exercise, and the totals are shares of the whole.
const EscolhasSaude kEscolhas2019 = [] {
    EscolhasSaude c;
    c.totaisComoPartes = true;
    c.relatorioPorSubfuncao = false;
    return c;
}();
// GO's state layout adds the unprocessed commitments wherever it can.
const EscolhasSaude kEscolhasGo2019 = [] {
    EscolhasSaude c = kEscolhas2019;
    c.naoProcessadosSempre = true;
    return c;
}();
const EscolhasSaude kEscolhasGo = [] {
    EscolhasSaude c = kEscolhasGo2019;
    c.totaisComoPartes = false;
    c.exercicioAnterior = true;
    return c;
}();
const EscolhasSaude kEscolhas2020 = [] {
    EscolhasSaude c;
    c.exercicioAnterior = true;
    return c;
}();
// From 2021 the amount to compensate opens with the previous exercise's.
const EscolhasSaude kEscolhas2021 = [] {
    EscolhasSaude c = kEscolhas2020;
    c.compensarDoAnterior = true;
    return c;
}();
// From 2022 the cancelled unpaid commitments too.
const EscolhasSaude kEscolhas2022 = [] {
    EscolhasSaude c = kEscolhas2021;
    c.canceladosDoAnterior = true;
    return c;
}();

// An edition of the calculation by economic class.
E porClasse(const Linhas& linhas, const DespesasPorClasse& despesas, const EscolhasSaude& escolhas)
{
    E e;
    e.calculo = C::PorClasse;
    e.linhas = &linhas;
    e.somas = &kSomasPorClasse;
    e.receitas = &kReceitasPorClasse;
    e.despesasPorClasse = &despesas;
    e.caixa = &kCaixaPorClasse;
    e.escolhas = escolhas;
    return e;
}

// GO's state layout: its own sources, the commitment's own class, and every expense line one
// total.
E deGo(E e)
{
    e.fontesDasClasses = kFontesDasClassesGo;
    e.classeDaLinha = regras::Coluna::ClassePropriaEmpenho;
    e.classeDaFicha = regras::Coluna::ClassePropriaDespesa;
    e.totalUnico = true;
    return e;
}

// An edition of the calculation by subfunction.
E porSubfuncao(const Linhas& linhas, const Receitas& receitas, const RecursosSaude& recursos, const Caixas& caixa,
               const EscolhasSaude& escolhas)
{
    E e;
    e.calculo = C::PorSubfuncao;
    e.linhas = &linhas;
    e.somas = &kSomasPorSubfuncao;
    e.receitas = &receitas;
    e.despesas = &kDespesasPorSubfuncao;
    e.recursos = &recursos;
    e.caixa = &caixa;
    e.escolhas = escolhas;
    return e;
}

// The edition with the LAYOUT1506 variant the caller may choose.
E com1506(E e, const Receitas& receitas, const RecursosSaude& recursos)
{
    e.receitas1506 = &receitas;
    e.recursos1506 = &recursos;
    return e;
}

const Edicao<E> kEdicoes[] = {
    {2019, 2019, layouts::kNacional, porClasse(kLinhasPorClasse, kDespesasPorClasse, kEscolhas2019)},
    {2019, 2019, "RO", porClasse(kLinhasPorClasseRo, kDespesasPorClasseRo, kEscolhas2019)},
    {2019, 2019, "GO", deGo(porClasse(kLinhasPorClasse, kDespesasPorClasseGo, kEscolhasGo2019))},
    {2020, 2022, "GO", deGo(porClasse(kLinhasPorClasse, kDespesasPorClasseGo, kEscolhasGo))},
    {2020, 2020, layouts::kNacional,
     porSubfuncao(kLinhasPorSubfuncao, kReceitasPorSubfuncao, kRecursos2020, kCaixa2020, kEscolhas2020)},
    {2021, 2021, layouts::kNacional,
     porSubfuncao(kLinhasPorSubfuncao2021, kReceitasPorSubfuncao, kRecursos2020, kCaixa2020, kEscolhas2021)},
    {2022, 2022, layouts::kNacional,
     com1506(porSubfuncao(kLinhasPorSubfuncao2021, kReceitasPorSubfuncao2022, kRecursos2022, kCaixa2022, kEscolhas2022),
             kReceitasPorSubfuncao1506, kRecursos1506)},
    {2020, 2020, "RO",
     porSubfuncao(kLinhasPorSubfuncao, kReceitasPorSubfuncao, kRecursosRo, kCaixaRo, comApuracaoRo(kEscolhas2020))},
    {2021, 2021, "RO",
     porSubfuncao(kLinhasPorSubfuncao2021, kReceitasPorSubfuncao, kRecursosRo, kCaixaRo, comApuracaoRo(kEscolhas2021))},
    {2022, 2022, "RO",
     porSubfuncao(kLinhasPorSubfuncao2021, kReceitasPorSubfuncao, kRecursosRo, kCaixaRo2022,
                  comApuracaoRo(kEscolhas2022))},
};

} // namespace

const MontaAnexo12::EdicaoSaude* MontaAnexo12::edicaoPara(const VarianteAnexo& variante)
{
    return edicaoDe(variante, kEdicoes);
}

EscolhasSaude MontaAnexo12::escolhasPara(const VarianteAnexo& variante)
{
    const EdicaoSaude* e = edicaoPara(variante);
    return e ? e->escolhas : EscolhasSaude();
}

QStringList MontaAnexo12::problemasDasEdicoes()
{
    // Every table an edition builds with, each once, however many editions share it (a table's problems
    // include those of the tables it is written over).
    QStringList p;
    ProblemasDasTabelas de(p);
    for (const Edicao<EdicaoSaude>& e : kEdicoes) {
        const EdicaoSaude& t = e.valor;
        const QString nome = e.nome();
        de(nome + QStringLiteral(" linhas"), t.linhas);
        de(nome + QStringLiteral(" receitas"), t.receitas);
        de(nome + QStringLiteral(" receitas do LAYOUT1506"), t.receitas1506);
        de(nome + QStringLiteral(" despesas"), t.despesas);
        de(nome + QStringLiteral(" despesas por classe"), t.despesasPorClasse);
        de(nome + QStringLiteral(" caixa"), t.caixa);
    }
    for (const Edicao<const Receitas*>& e : kReceitasNacionaisDoEstado)
        de(e.nome() + QStringLiteral(" receitas"), e.valor);
    for (const Edicao<const Caixas*>& e : kCaixaNoFimDoPeriodo)
        de(e.nome() + QStringLiteral(" caixa no fim do período"), e.valor);
    de(QStringLiteral("controles"), &kControles);
    de(QStringLiteral("kComplementos2022"), &kComplementos2022);
    // The listing of health commitments goes by the year alone: every year an edition builds has one.
    p << variantesSemLinha(QStringLiteral("kListagens"), variantesDasEdicoes(kEdicoes), kListagens);
    return p;
}

MontaAnexo12::MontaAnexo12(const ContextoCatalogo& contexto, const ContextoSaude& saude)
    : CatalogoAnexo(contexto), m_saude(saude)
{
}

const MontaAnexo12::EdicaoSaude* MontaAnexo12::edicao() const
{
    return edicaoPara(VarianteAnexo::de(contexto()));
}

MontaAnexo12::Calculo MontaAnexo12::calculo() const
{
    const EdicaoSaude* e = edicao();
    return e ? e->calculo : Calculo::Nenhum;
}

bool MontaAnexo12::disponivel() const
{
    // A line of the revenue base and one of the spending on health have a rule in every edition that
    // is complete: IPTU and current basic care (by subfunction), IPTU and personnel (by class).
    switch (calculo()) {
    case Calculo::PorSubfuncao:
        return !linhasDaLista(1).isEmpty() && regra(3, Receita) && regra(23, Despesa);
    case Calculo::PorClasse:
        return !linhasDaLista(1).isEmpty() && regra(2, Receita) && regra(30, Despesa);
    default:
        return false;
    }
}

QVector<LinhaAnexo> MontaAnexo12::linhas(const QString& secao) const
{
    return daSecao(linhasDaLista(1), secao);
}

QVector<SomaAnexo> MontaAnexo12::somas(const QString& secao) const
{
    Q_UNUSED(secao);
    static const QStringList receita{"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA"};
    static const QStringList despesa{"DOT_INICIAL",    "DOT_ATUAL",         "DEMP_ACUMULADA",
                                     "DLIQ_ACUMULADA", "RP_NAO_PROCESSADO", "DPAG_ACUMULADA"};
    static const QStringList controles{"DOT_INICIAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "VALOR"};
    QVector<SomaAnexo> s;
    for (int bloco = 1; bloco <= 9; ++bloco)
        for (const SomaSaude& soma : somasDoBloco(bloco))
            s.append(SomaAnexo{soma.alvo, soma.lista, QString(),
                               soma.operacao == SomaSaude::Receita   ? receita
                               : soma.operacao == SomaSaude::Despesa ? despesa
                                                                     : controles});
    return s;
}

QString MontaAnexo12::textoDaLinha(const QString& texto) const
{
    if (!texto.contains(QLatin1Char('{')))
        return texto;
    QString t = texto;
    const int ano = contexto().ano;
    for (int k = 4; k >= 1; --k)
        t.replace(QStringLiteral("{ano-%1}").arg(k), QString::number(ano - k));
    t.replace(QLatin1String("{ano}"), QString::number(ano));
    // The sixth bimester measures on the committed amount (h), the others on the liquidated (i).
    t.replace(QLatin1String("{coluna}"),
              m_saude.bimestre == QLatin1String("6") ? QStringLiteral("h") : QStringLiteral("i"));
    return t;
}

QVector<LinhaAnexo> MontaAnexo12::linhasDaLista(int lista) const
{
    const EdicaoSaude* e = edicao();
    if (!e)
        return {};
    const auto texto = [this](const QString& t) { return textoDaLinha(t); };
    if (lista == 1) {
        QVector<LinhaAnexo> l = linhasDaEdicao(*e->linhas, texto);
        // Typed in elsewhere: a run that replaces the bimester's rows keeps the stored ones.
        if (m_saude.apaga)
            l.erase(
                std::remove_if(l.begin(), l.end(),
                               [](const LinhaAnexo& x) { return x.tipoRelatorio == QLatin1String("EXECUCAO_RESTOS"); }),
                l.end());
        return l;
    }
    if (lista == 2 && e->calculo == Calculo::PorClasse) {
        QVector<LinhaAnexo> l;
        for (const LinhaDeclarada& d : kLinhasPorClasseLista2) {
            LinhaAnexo x;
            x.niveis = d.niveis;
            x.descricao = d.descricao;
            x.filtro = d.filtro;
            x.tipoRelatorio = d.tipoRelatorio;
            x.tipoImpressao = d.tipoImpressao;
            l << x;
        }
        return l;
    }
    return {};
}

QVector<SomaSaude> MontaAnexo12::somasDoBloco(int bloco) const
{
    const EdicaoSaude* e = edicao();
    QVector<SomaSaude> s;
    if (e)
        for (const SomaDoBloco& b : *e->somas)
            if (b.bloco == bloco)
                s << b.soma;
    return s;
}

// --- what the lines' rules are written from ------------------------------------------------------

namespace {

// The revenue table of an edition as the run reads it: LAYOUT1506's when chosen, and the national
// layout's as the client's state court may read it.
const Receitas& receitasDaVariante(const MontaAnexo12::EdicaoSaude& e, const ContextoCatalogo& contexto,
                                   bool layout1506)
{
    const Receitas* tabela = layout1506 && e.receitas1506 ? e.receitas1506 : e.receitas;
    const VarianteAnexo v = VarianteAnexo::de(contexto);
    if (v.nacional()) {
        // The client's state court may read the national layout with revenue of its own: the state the
        // municipality is in decides, since the run's variant names no state in the national layout.
        if (const Receitas* const* doEstado =
                edicaoDe(VarianteAnexo::doEstado(v.ano, contexto.uf), kReceitasNacionaisDoEstado))
            tabela = *doEstado;
    }
    return *tabela;
}

// The programmes of function 10 under `subfuncoes` ("10.301").
QStringList programasDaSaude(const QStringList& subfuncoes)
{
    QStringList p;
    for (const QString& s : subfuncoes)
        p << QStringLiteral("10.") + s;
    return p;
}

} // namespace

std::optional<QVector<MontaAnexo12::TermoReceita>> MontaAnexo12::termosDaReceita(int codigo) const
{
    const EdicaoSaude* e = edicao();
    if (!e)
        return std::nullopt;
    return receitasDaVariante(*e, contexto(), m_saude.layout1506).valor(codigo);
}

std::optional<MontaAnexo12::DespesaDaLinha> MontaAnexo12::despesaDaLinha(int codigo) const
{
    const EdicaoSaude* e = edicao();
    if (!e || !e->despesas)
        return std::nullopt;
    const std::optional<DespesaSaude> linha = e->despesas->valor(codigo);
    if (!linha)
        return std::nullopt;
    const RecursosSaude& r = m_saude.layout1506 && e->recursos1506 ? *e->recursos1506 : *e->recursos;
    DespesaDaLinha d;
    d.subfuncao = linha->subfuncao;
    if (linha->subfuncao == DespesaDaLinha::kOutras && linha->recursos == DespesaDaLinha::Outros && r.outrasListadas)
        d.programas = programasDaSaude(outrasSubfuncoesListadas());
    d.modalidades = linha->modalidades;
    d.recursos = linha->recursos;
    if (linha->recursos == DespesaDaLinha::Transferencias)
        d.fontes = r.transferencias;
    d.classe = linha->classe;
    if (d.classe == DespesaDaLinha::Corrente) {
        d.classesFora = r.correntesFora;
        if (linha->recursos == DespesaDaLinha::Proprios)
            d.classesFora << r.pessoalNaoSaude;
    } else if (d.classe == DespesaDaLinha::Capital) {
        d.classesFora = r.capitalFora;
    }
    d.doRazao = linha->recursos == DespesaDaLinha::Transferencias && r.transferenciasDoRazao;
    return d;
}

std::optional<MontaAnexo12::ClasseDaLinha> MontaAnexo12::classeDaLinha(int codigo) const
{
    const EdicaoSaude* e = edicao();
    if (!e || !e->despesasPorClasse)
        return std::nullopt;
    const std::optional<DespesaPorClasse> linha = e->despesasPorClasse->valor(codigo);
    if (!linha || linha->classe.isEmpty())
        return std::nullopt;
    return ClasseDaLinha{linha->classe, e->fontesDasClasses};
}

std::optional<MontaAnexo12::ControleSaude> MontaAnexo12::controle(int codigo, Tipo tipo) const
{
    if (calculo() != Calculo::PorSubfuncao)
        return std::nullopt;
    const std::optional<ControleSaude> linha = kControles.valor(codigo);
    if (!linha || linha->tipo != tipo)
        return std::nullopt;
    return linha;
}

const MontaAnexo12::RazaoDaSaude& MontaAnexo12::razaoDasTransferencias()
{
    static const RazaoDaSaude razao{
        kSubfuncoesDaSaude + outrasSubfuncoesListadas(),
        {"_.600", "_.601", "_.602", "_.603", "_.604", "_.621", "_.622", "_.631", "_.632", "_.633", "_.636", "_.706",
         "_.710"},
        {"3171", "3173", "3174", "3271", "3273", "3274", "3371", "3373", "3374", "4471", "4473", "4474", "4571", "4573",
         "4574", "4671", "4673", "4674"},
        {
            {"DOT_INICIAL", {"52211", "7531"}, true, 0},
            {"DOT_ATUAL", {"52211", "52212", "52219", "7531"}, true, 0},
            {"DEMP_ACUMULADA", {"62213", "8532"}, false, 1},
            {"DLIQ_ACUMULADA", {"6221303", "6221304", "6221307", "85323", "85324", "85327"}, false, -1},
            {"DPAG_ACUMULADA", {"6221304", "85324"}, false, 0},
        },
    };
    return razao;
}

BoundSql MontaAnexo12::retornaSaudeFiltro(int linha, const QDate& dataFim) const
{
    // Only lines 1 and 2 of an exercise with a listing list commitments; any other asks for nothing.
    const ListagemSaude* l = edicaoDe(VarianteAnexo::de(contexto()), kListagens);
    if (!l || (linha != 1 && linha != 2))
        return {};
    return ListagemEmpenhos::ate(dataFim, {ListagemEmpenhos::condicao(linha == 1 ? l->proprios : l->outros)});
}

// --- the lines' rules ---------------------------------------------------------------------------

std::optional<regras::Regra> MontaAnexo12::regra(int codigo, int tipo) const
{
    const EdicaoSaude* e = edicao();
    if (!e)
        return std::nullopt;
    switch (tipo) {
    case Receita:
        return regraDeReceita(codigo);
    case Despesa:
        return e->calculo == Calculo::PorSubfuncao ? regraDeDespesa(codigo) : regraPorClasse(codigo);
    case ControlePercentual:
    case ControleRestos:
        return e->calculo == Calculo::PorSubfuncao ? regraDeControle(codigo, Tipo(tipo)) : std::nullopt;
    case SemCaixa:
        return regraSemCaixa(codigo);
    default:
        return std::nullopt;
    }
}

namespace {

// The own resources line 45 reads at the period's end, where the client's state's court measures it
// there (in the calculation by economic class); null elsewhere.
const Caixas* caixasNoFimDoPeriodo(const MontaAnexo12::EdicaoSaude* e, const ContextoCatalogo& contexto)
{
    if (!e || e->calculo != C::PorClasse)
        return nullptr;
    const Caixas* const* doEstado = edicaoDe(VarianteAnexo::doEstado(contexto.ano, contexto.uf), kCaixaNoFimDoPeriodo);
    return doEstado ? *doEstado : nullptr;
}

} // namespace

bool MontaAnexo12::caixaNoFimDoPeriodo() const
{
    return caixasNoFimDoPeriodo(edicao(), contexto()) != nullptr;
}

BoundSql MontaAnexo12::consultaDaEntidadeDaSaude() const
{
    if (!caixaNoFimDoPeriodo())
        return {};
    // The first as the database hands them over, with no order: the sheets of one entity, in practice.
    BoundSql c;
    c.sql = QStringLiteral("SELECT FIRST 1 D.EMPRESA FROM DESDIS D WHERE ") +
            funcaoDaSaude().sql(regras::expressaoDaColuna, c.values);
    return c;
}

std::optional<regras::Regra> MontaAnexo12::regraSemCaixa(int codigo) const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    const EdicaoSaude* e = edicao();
    if (!e)
        return std::nullopt;
    const QVector<LinhaAnexo> linhas = linhasDaLista(1);
    if (std::none_of(linhas.cbegin(), linhas.cend(), [codigo](const LinhaAnexo& l) { return l.codigo == codigo; }))
        return std::nullopt;
    const bool sexto = m_saude.bimestre == QLatin1String("6");
    const int ano = m_saude.dataFim.year();
    const Condicao doAno = Condicao::em(Coluna::AnoEmpenho, {QString::number(ano)});
    // At the exercise's end, but where the state's court measures it at the period's.
    QDate dia(ano, 12, 31);
    const Caixas* doEstado = caixasNoFimDoPeriodo(e, contexto());
    const std::optional<CaixaSaude> proprios = (doEstado ? doEstado : e->caixa)->valor(codigo);
    if (!proprios)
        return std::nullopt;
    Condicao caixa = proprios->caixa;
    Condicao empenhos;
    if (e->calculo == Calculo::PorSubfuncao) {
        if (!sexto)
            return std::nullopt;
        empenhos = Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), doAno, proprios->empenhos});
    } else {
        if (!sexto && !e->escolhas.naoProcessadosSempre)
            return std::nullopt;
        if (doEstado) {
            dia = m_saude.dataFim;
            QVector<Condicao> contas{proprios->caixa};
            if (proprios->caixaDaEntidade && m_saude.entidadeDaSaude.isValid() && !m_saude.entidadeDaSaude.isNull())
                contas.prepend(
                    Condicao::e({*proprios->caixaDaEntidade,
                                 Condicao::em(Coluna::EntidadeConta, {m_saude.entidadeDaSaude.toString()})}));
            caixa = Condicao::ou(contas);
        }
        empenhos = Condicao::e(
            {Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), programaDaSaude(), doAno, proprios->empenhos});
    }
    regras::Regra r;
    r.ate = dia;
    r.valores = {
        {QStringLiteral("EMPENHOS"), {{Origem::APagarNaoProcessado, empenhos}}},
        {QStringLiteral("SALDO"), {{Origem::MovimentoCaixaDatado, caixa}, {Origem::APagarProcessado, empenhos, -1}}},
    };
    return r;
}

std::optional<regras::Regra> MontaAnexo12::regraDeControle(int codigo, Tipo tipo) const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    const std::optional<ControleSaude> linha = controle(codigo, tipo);
    if (!linha)
        return std::nullopt;
    // The year of reference is a text: the earlier exercises are those at or below the year as text
    // orders it.
    const int ano = contexto().ano;
    const Condicao referencia = linha->exercicioAnterior
                                    ? Condicao::em(Coluna::ReferenciaEmpenho, {QString::number(ano - 1)})
                                    : Condicao::ateTexto(Coluna::ReferenciaEmpenho, QString::number(ano - 2));
    const Condicao c = Condicao::e({Condicao::em(Coluna::ModalidadeDespesa, linha->modalidades), referencia,
                                    Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")})});
    regras::Regra r;
    r.ate = m_saude.dataFim;
    r.valores = {{QStringLiteral("DEMP_ACUMULADA"), {{Origem::Empenho, c}}},
                 {QStringLiteral("DLIQ_ACUMULADA"), {{Origem::Liquidacao, c}}},
                 {QStringLiteral("DPAG_ACUMULADA"), {{Origem::Pagamento, c}}}};
    return r;
}

std::optional<MontaAnexo12::ReceitaDaLinha> MontaAnexo12::receitaDaLinha(int codigo,
                                                                         const regras::Condicao& codigos) const
{
    using regras::Coluna;
    using regras::Condicao;
    const std::optional<ReceitaSaude> linha = termosDaReceita(codigo);
    if (!linha || linha->isEmpty())
        return std::nullopt;
    // The line's sheets are those of any of its terms.
    QVector<Condicao> termos;
    for (const TermoReceita& t : *linha) {
        QVector<Condicao> partes;
        if (!t.codigos.isEmpty() || !t.excecoes.isEmpty())
            partes << Condicao::prefixos(Coluna::CodigoReceita, t.codigos, t.excecoes);
        if (!t.fontes.isEmpty())
            partes << Condicao::prefixos(Coluna::FonteReceita, t.fontes);
        termos << Condicao::e(partes);
    }
    Condicao daLinha = Condicao::ou(termos);
    if (!codigos.sempre())
        daLinha = Condicao::e({daLinha, codigos});
    const QStringList nao{QStringLiteral("N")};
    ReceitaDaLinha r;
    r.receita = Condicao::e({Condicao::em(Coluna::ExtraReceita, nao), daLinha});
    // The deductions of the budget against the sheets of the line they reduce.
    r.deducao = Condicao::e({Condicao::em(Coluna::ExtraReceita, nao), kDeducoesDaReceita,
                             daLinha.comColuna(Coluna::CodigoReceita, Coluna::CodigoDeduzida)
                                 .comColuna(Coluna::FonteReceita, Coluna::FonteDeduzida)});
    return r;
}

std::optional<regras::Regra> MontaAnexo12::regraDeReceita(int codigo) const
{
    if (!termosDaReceita(codigo))
        return std::nullopt;
    regras::Regra r;
    r.ate = m_saude.dataFim;
    r.valores = {
        {QStringLiteral("VlPrevisto"), {}}, {QStringLiteral("VlAtualizado"), {}}, {QStringLiteral("VlAcumulado"), {}}};
    // A line without terms sums nothing.
    const std::optional<ReceitaDaLinha> c = receitaDaLinha(codigo);
    if (!c)
        return r;
    r.valores[0].parcelas = {{regras::Origem::PrevisaoReceita, c->receita},
                             {regras::Origem::PrevisaoDeducao, c->deducao}};
    r.valores[1].parcelas = regras::previsaoAtualizada(c->receita, c->deducao);
    r.valores[2].parcelas = regras::arrecadacao(c->receita, c->deducao);
    return r;
}

std::optional<regras::Regra> MontaAnexo12::regraDeDespesa(int codigo) const
{
    using regras::Coluna;
    using regras::Condicao;
    const std::optional<DespesaDaLinha> linha = despesaDaLinha(codigo);
    if (!linha)
        return std::nullopt;
    if (linha->doRazao)
        return regraDoRazao();
    const EdicaoSaude* e = edicao();
    const RecursosSaude& recursos = m_saude.layout1506 && e->recursos1506 ? *e->recursos1506 : *e->recursos;

    // The line's condition with the class read on the commitment (ClasseEmpenho).
    QVector<Condicao> partes;
    if (linha->subfuncao >= 0)
        partes << Condicao::prefixos(Coluna::ProgramaDespesa, programasDaSaude({QString::number(linha->subfuncao)}));
    else if (!linha->programas.isEmpty())
        partes << Condicao::prefixos(Coluna::ProgramaDespesa, linha->programas);
    else if (linha->subfuncao == DespesaDaLinha::kOutras)
        partes << programaDaSaude() << Condicao::nao(Condicao::em(Coluna::SubfuncaoDespesa, kSubfuncoesDaSaude));
    else
        partes << programaDaSaude();
    if (!linha->modalidades.isEmpty())
        partes << Condicao::em(Coluna::ModalidadeDespesa, linha->modalidades);
    switch (linha->recursos) {
    case DespesaDaLinha::Proprios:
        partes << recursos.proprios;
        break;
    case DespesaDaLinha::Outros:
        partes << recursos.outros;
        break;
    case DespesaDaLinha::Transferencias:
        partes << Condicao::prefixos(Coluna::FonteDespesa, linha->fontes);
        break;
    }
    switch (linha->classe) {
    case DespesaDaLinha::Corrente:
        partes << Condicao::prefixos(Coluna::ClasseEmpenho, {QStringLiteral("3")}, linha->classesFora);
        break;
    case DespesaDaLinha::Capital:
        partes << Condicao::prefixos(Coluna::ClasseEmpenho, {QStringLiteral("4")}, linha->classesFora);
        break;
    case DespesaDaLinha::CorrenteOuCapital:
        partes << Condicao::prefixos(Coluna::ClasseEmpenho, {QStringLiteral("3"), QStringLiteral("4")});
        break;
    case DespesaDaLinha::QualquerClasse:
        break;
    }
    const Condicao daLinha = Condicao::e(partes);

    // The sheets pass the line's condition with their own class, the commitments with theirs.
    const Condicao ficha = Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}),
                                        daLinha.comColuna(Coluna::ClasseEmpenho, Coluna::ClasseDespesa)});
    const Condicao empenho = Condicao::e({ficha, daLinha.comColuna(Coluna::ClasseEmpenho, recursos.classeDoEmpenho)});
    // The commitments of the payroll, those referring to one and those without a kind are none of
    // the committed spending; the unprocessed commitments are the committed less the liquidated.
    return regras::execucaoDaDespesa(m_saude.dataFim, ficha, empenho, m_saude.semFolha, m_saude.naoProcessada);
}

regras::Regra MontaAnexo12::regraDoRazao() const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    const RazaoDaSaude& razao = razaoDasTransferencias();
    // Every entry, whatever its entity, dated up to the period's end.
    const Condicao daLinha = Condicao::e({
        Condicao::em(Coluna::FuncaoRazao, {QStringLiteral("10")}),
        Condicao::em(Coluna::SubfuncaoRazao, razao.subfuncoes),
        Condicao::nao(Condicao::nulo(Coluna::FichaDespesaRazao)),
        Condicao::prefixos(Coluna::FonteRazao, razao.fontes),
        Condicao::prefixos(Coluna::ClasseRazao, {QStringLiteral("3"), QStringLiteral("4")}, razao.classesFora),
    });
    regras::Regra r;
    r.ate = m_saude.dataFim;
    regras::ValorRegra naoProcessada{QStringLiteral("NPROCESSADA"), {}};
    for (const ColunaDoRazao& c : razao.colunas) {
        const Condicao contas = Condicao::e({daLinha, Condicao::prefixos(Coluna::ContaRazao, c.contas)});
        r.valores.append({QLatin1String(c.valor), {{Origem::LancamentoRazao, contas, c.devedor ? -1 : 1}}});
        if (c.naoProcessada)
            naoProcessada.parcelas.append({Origem::LancamentoRazao, contas, c.naoProcessada});
    }
    if (m_saude.naoProcessada)
        r.valores.append(naoProcessada);
    return r;
}

std::optional<regras::Regra> MontaAnexo12::regraPorClasse(int codigo) const
{
    using regras::Coluna;
    using regras::Condicao;
    const EdicaoSaude* e = edicao();
    // Asked by NIVEL_1 (1 to 8), the subfunction lines.
    std::optional<Condicao> daLinha = regraDaSubfuncao(codigo);
    if (!daLinha) {
        const std::optional<DespesaPorClasse> linha = e->despesasPorClasse->valor(codigo);
        if (!linha)
            return std::nullopt;
        if (linha->classe.isEmpty())
            daLinha = linha->condicao;
        else {
            QVector<Condicao> partes{programaDaSaude(), Condicao::prefixos(e->classeDaLinha, {linha->classe})};
            if (!e->fontesDasClasses.isEmpty())
                partes << familiaGo(e->fontesDasClasses);
            daLinha = Condicao::e(partes);
        }
    }
    const Condicao noOrcamento = Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")});
    // The appropriation is the sheets' that pass the line with their own class.
    const Condicao ficha = Condicao::e({noOrcamento, daLinha->comColuna(e->classeDaLinha, e->classeDaFicha)});
    // The execution by sheet counts the commitments of the sheets that pass the line, each passing it
    // with its class too; GO's single total counts every commitment that passes it, whatever its
    // sheet's class.
    const Condicao empenho = e->totalUnico ? Condicao::e({noOrcamento, *daLinha}) : Condicao::e({ficha, *daLinha});
    return regras::execucaoDaDespesa(m_saude.dataFim, ficha, empenho, m_saude.semFolha, m_saude.naoProcessada);
}

BoundSql MontaAnexo12::anosDeInscricao() const
{
    BoundSql c;
    // The year of inscription is a text: the commitment's year, where it has none stored, as text.
    c.sql = QStringLiteral("SELECT COALESCE(E.ANO_RESTO, EXTRACT(YEAR FROM E.DATAE)) AS ANO FROM DESPES E INNER "
                           "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE ") +
            kRestosDaSaude.sql(regras::expressaoDaColuna, c.values) + QStringLiteral(" GROUP BY 1 ORDER BY 1");
    return c;
}

regras::Regra MontaAnexo12::regraDosRestos(const QString& ano) const
{
    using regras::Coluna;
    using regras::Condicao;
    using regras::Origem;
    // COALESCE(ANO_RESTO, year of the date) = ano, as texts: the stored year, or, where none is stored,
    // the date's year written as `ano` is.
    const QString texto = regras::semBrancosFinais(ano).toString();
    bool numero = false;
    const int n = texto.toInt(&numero);
    QVector<Condicao> doAno{Condicao::em(Coluna::AnoRestoEmpenho, {texto})};
    if (numero && QString::number(n) == texto)
        doAno << Condicao::e({Condicao::nulo(Coluna::AnoRestoEmpenho),
                              Condicao::nao(Condicao::menor(Coluna::AnoEmpenho, n)),
                              Condicao::menor(Coluna::AnoEmpenho, n + 1)});
    const Condicao c = Condicao::e({kRestosDaSaude, Condicao::ou(doAno)});
    regras::Regra r;
    r.ate = m_saude.dataFim;
    r.valores = {
        {QStringLiteral("INSCRITOS"),
         {{Origem::EmpenhoPorEmpenho, Condicao::e({c, Condicao::menor(Coluna::AnoEmpenho, contexto().ano)})}}},
        {QStringLiteral("CANCELADOS"),
         {{Origem::EmpenhoPorEmpenho, Condicao::e({c, Condicao::menor(Coluna::SinalEmpenho, 0)}), -1}}},
        {QStringLiteral("PAGOS"), {{Origem::PagamentoPorEmpenho, c}}},
        {QStringLiteral("APAGAR"), {{Origem::APagar, c}}},
        {QStringLiteral("PARCELA"), {}},
    };
    // What was still to pay at the end of the year of inscription, where the year makes a date as the
    // database reads one: four digits as they are, two the year of that ending within fifty years of
    // the exercise.
    const bool digitos = std::all_of(texto.cbegin(), texto.cend(), [](QChar ch) { return ch.isDigit(); });
    int anoDoDia = 0;
    if (digitos && texto.size() == 4) {
        anoDoDia = n;
    } else if (digitos && texto.size() == 2) {
        const int exercicio = contexto().ano;
        anoDoDia = exercicio / 100 * 100 + n;
        if (anoDoDia > exercicio + 50)
            anoDoDia -= 100;
        else if (anoDoDia < exercicio - 50)
            anoDoDia += 100;
    }
    if (anoDoDia > 0) {
        regras::Parcela noFimDoAno{Origem::APagar, c};
        noFimDoAno.dia = QDate(anoDoDia, 12, 31);
        r.valores.last().parcelas << noFimDoAno;
    }
    return r;
}
