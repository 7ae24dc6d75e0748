#include "annexes/rreo/MontaAnexo6.h"

#include "annexes/engine/AnnexModule.h"
#include "annexes/engine/EdicaoDeTabela.h"
#include "platform/DateText.h"

#include <QDate>
#include <optional>
#include <stdexcept>

using namespace regras;

namespace {

// ---------------------------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------------------------

const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kCalculoNominal = QStringLiteral("CALCULO_NOMINAL");

using Linhas = EdicaoDeTabela<LinhaDeclarada>;
using MudancaDeLinha = Mudanca<LinhaDeclarada>;

// One line as the lists below write it: levels, code, section, filter, print type, caption.
struct DefLinha
{
    int n1, n2, n3, codigo;
    const char* grupo;
    const char* filtro;
    const char* tipo;
    const char* descricao;
};

LinhaDeclarada declarada(const DefLinha& d)
{
    return {{d.n1, d.n2, d.n3},
            QString::fromLatin1(d.filtro),
            QString::fromLatin1(d.tipo),
            QString::fromUtf8(d.descricao),
            QString::fromLatin1(d.grupo)};
}

QVector<Linhas::Linha> lista(std::initializer_list<DefLinha> defs)
{
    QVector<Linhas::Linha> l;
    for (const DefLinha& d : defs)
        l << Linhas::Linha(d.codigo, declarada(d));
    return l;
}

// The line `d` in place of the line of its code.
MudancaDeLinha troca(const DefLinha& d)
{
    return MudancaDeLinha::troca(d.codigo, declarada(d));
}

// The national statement of 2019: 81 lines, their codes ascending.
const Linhas kLinhasNacional2019(lista({

    {1, 0, 0, 1, "RECEITA", "SOMA", "1", "RECEITAS CORRENTES (I) "},
    {1, 1, 0, 2, "RECEITA", "SOMA", "1", "  Impostos, Taxas e Contribuições de Melhoria"},
    {1, 1, 10, 3, "RECEITA", "SQL", "1", "    IPTU "},
    {1, 1, 20, 4, "RECEITA", "SQL", "1", "    ISS "},
    {1, 1, 30, 5, "RECEITA", "SQL", "1", "    ITBI "},
    {1, 1, 30, 6, "RECEITA", "SQL", "1", "    IRRF "},
    {1, 1, 40, 7, "RECEITA", "SQL", "1", "    Outros Impostos, Taxas e Contribuições de Melhoria "},
    {1, 2, 0, 8, "RECEITA", "SQL", "1", "  Contribuições "},
    {1, 3, 0, 9, "RECEITA", "SOMA", "1", "  Receita Patrimonial"},
    {1, 3, 10, 10, "RECEITA", "SQL", "1", "    Aplicações Financeiras (II) "},
    {1, 3, 20, 11, "RECEITA", "SQL", "1", "    Outras Receitas Patrimoniais  "},
    {1, 4, 0, 12, "RECEITA", "SOMA", "1", "  Transferências Correntes "},
    {1, 4, 10, 13, "RECEITA", "SQL", "1", "    Cota Parte do FPM "},
    {1, 4, 20, 14, "RECEITA", "SQL", "1", "    Cota Parte do ICMS "},
    {1, 4, 30, 15, "RECEITA", "SQL", "1", "    Cota Parte do IPVA "},
    {1, 4, 40, 16, "RECEITA", "SQL", "1", "    Cota Parte do ITR "},
    {1, 4, 50, 17, "RECEITA", "SQL", "1", "    Transferências da LC 87/1996 "},
    {1, 4, 60, 18, "RECEITA", "SQL", "1", "    Transferências da LC 61/1989 "},
    {1, 4, 70, 19, "RECEITA", "SQL", "1", "    Transferencias do FUNDEB "},
    {1, 4, 80, 20, "RECEITA", "SQL", "1", "    Outras Transferências Correntes "},
    {1, 5, 0, 21, "RECEITA", "SOMA", "1", "  Demais Receitas Correntes "},
    {1, 5, 10, 22, "RECEITA", "SQL", "1", "    Outras Receitas Financeiras (III) "},
    {1, 5, 20, 23, "RECEITA", "SQL", "1", "    Receitas Correntes Restantes "},
    {2, 0, 0, 24, "RECEITA", "SOMA", "1", "RECEITAS PRIMÁRIAS CORRENTES (IV) = I - II - III "},
    {3, 0, 0, 25, "RECEITA", "SOMA", "1", "RECEITAS DE CAPITAL (V) "},
    {3, 1, 0, 26, "RECEITA", "SQL", "1", "  Operações de Crédito (VI) "},
    {3, 2, 0, 27, "RECEITA", "SQL", "1", "  Amortização de Empréstimos (VII) "},
    {3, 3, 0, 28, "RECEITA", "SOMA", "1", "  Alienação de Bens "},
    {3, 3, 10, 29, "RECEITA", "SQL", "1", "    Receitas de Alienação de Investimentos Temporários (VIII) "},
    {3, 3, 20, 30, "RECEITA", "SQL", "1", "    Receitas de Alienação de Investimentos Permanentes (IX) "},
    {3, 3, 30, 31, "RECEITA", "SQL", "1", "    Outras Alienações de Bens "},
    {3, 4, 0, 32, "RECEITA", "SOMA", "1", "  Transferências de Capital "},
    {3, 4, 10, 33, "RECEITA", "SQL", "1", "    Convênios "},
    {3, 4, 20, 34, "RECEITA", "SQL", "1", "    Outras Transferências de Capital "},
    {3, 5, 0, 35, "RECEITA", "SOMA", "1", "  Outras Receitas de Capital "},
    {3, 5, 10, 36, "RECEITA", "SQL", "1", "    Outras Receitas de Capital Não Primárias (X) "},
    {3, 5, 20, 37, "RECEITA", "SQL", "1", "    Outras Receitas de Capital Primárias "},
    {4, 0, 0, 38, "RECEITA", "SOMA", "1", "RECEITAS PRIMÁRIAS DE CAPITAL (XI)=(V-VI-VII-VIII-IX-X) "},
    {5, 0, 0, 39, "RECEITA", "SOMA", "2", "RECEITA PRIMÁRIA TOTAL(XII)=(IV+XI) "},
    {1, 0, 0, 40, "DESPESA", "SOMA", "1", "DESPESAS CORRENTES (XIII)"},
    {1, 1, 0, 41, "DESPESA", "SQL", "1", "  Pessoal e Encargos Sociais "},
    {1, 2, 0, 42, "DESPESA", "SQL", "1", "  Juros e Encargos da Dívida (XIV) "},
    {1, 3, 0, 43, "DESPESA", "SQL", "1", "  Outras Despesas Correntes "},
    {2, 0, 0, 44, "DESPESA", "SOMA", "1", "DESPESAS PRIMÁRIAS CORRENTES (XV) = (XIII-XIV) "},
    {3, 0, 0, 45, "DESPESA", "SOMA", "1", "DESPESAS DE CAPITAL (XVI) "},
    {3, 1, 0, 46, "DESPESA", "SQL", "1", "  Investimentos "},
    {3, 2, 0, 47, "DESPESA", "SOMA", "1", "  Inversões Financeiras "},
    {3, 2, 10, 48, "DESPESA", "SQL", "1", "    Concessão de Empréstimos e Financiamentos (XVII) "},
    {3, 2, 20, 49, "DESPESA", "SQL", "1", "    Aquisição de Título de Capital já Integralizado(XVIII)"},
    {3, 2, 30, 50, "DESPESA", "SQL", "1", "    Aquisição de Título de Crédito(XIX) "},
    {3, 2, 40, 51, "DESPESA", "SQL", "1", "    Demais Inversões Financeiras "},
    {3, 3, 0, 52, "DESPESA", "SQL", "1", "  Amortização da Dívida (XX)"},
    {4, 0, 0, 53, "DESPESA", "SOMA", "1", "DESPESAS PRIMÁRIAS DE CAPITAL (XXI)=(XVI-XVII-XVIII-XIX-XX)"},
    {5, 0, 0, 54, "DESPESA", "SQL", "1", "RESERVA DE CONTINGÊNCIA (XXII)"},
    {6, 0, 0, 55, "DESPESA", "SOMA", "2", "DESPESA PRIMÁRIA TOTAL (XXIII)=(XV+XXI+XXII)"},
    {7, 0, 0, 56, "DESPESA", "SOMA", "3",
     "RESULTADO PRIMÁRIO - Acima da Linha (XXIV)=(XIIa - (XXIIIa + XXIIIb + XXIIIc))"},
    {1, 0, 0, 57, "META_PRIMARIA", "SQL", "1",
     "Meta fixada no Anexo de Metas Fiscais da LDO para o exercício de referência "},
    {1, 0, 0, 58, "JUROS_NOMINAIS", "SQL", "1", "JUROS E ENCARGOS ATIVOS (XXV) "},
    {2, 0, 0, 59, "JUROS_NOMINAIS", "SQL", "1", "JUROS E ENCARGOS PASSIVOS (XXVI) "},
    {3, 0, 0, 60, "JUROS_NOMINAIS", "SOMA", "2", "RESULTADO NOMINAL - Acima da Linha (XXVII) = XXIV + (XXV - XXVI) "},
    {1, 0, 0, 61, "META_NOMINAL", "SQL", "1",
     "Meta fixada no Anexo de Metas Fiscais da LDO para o exercício de referência "},
    {1, 0, 0, 62, "CALCULO_NOMINAL", "SQL", "1", "DÍVIDA CONSOLIDADA (XXVIII) "},
    {2, 0, 0, 63, "CALCULO_NOMINAL", "SOMA", "1", "DEDUÇÕES (XXIX) "},
    {2, 1, 0, 64, "CALCULO_NOMINAL", "SOMA", "1", "  Disponibilidade de Caixa "},
    {2, 1, 10, 65, "CALCULO_NOMINAL", "SQL", "1", "    Disponibilidade de Caixa Bruta  "},
    {2, 1, 20, 66, "CALCULO_NOMINAL", "SQL", "1", "    (-)Restos a Pagar Processados (XXX) "},
    {2, 2, 0, 67, "CALCULO_NOMINAL", "SQL", "1", "  Demais Haveres Financeiros "},
    {3, 0, 0, 68, "CALCULO_NOMINAL", "SOMA", "1", "DÍVIDA CONSOLIDADA LÍQUIDA (XXXI) = (XXVIII - XXIX) "},
    {4, 0, 0, 69, "CALCULO_NOMINAL", "SOMA", "2", "RESULTADO NOMINAL - Abaixo da Linha (XXXII) = (XXXIa - XXXIb) "},
    {1, 0, 0, 70, "AJUSTE_METODOLOGICO", "SOMA", "1", "VARIAÇÃO DO SALDO RPP = (XXXIII) = (XXXa - XXXb) "},
    {2, 0, 0, 71, "AJUSTE_METODOLOGICO", "SOMA", "1", "RECEITA DE ALIENAÇÃO DE INVESTIMENTOS PERMANENTESS (IX) "},
    {3, 0, 0, 72, "AJUSTE_METODOLOGICO", "SQL", "1", "PASSIVOS RECONHECIDOS NA DC (XXXIV) "},
    {4, 0, 0, 73, "AJUSTE_METODOLOGICO", "SQL", "1", "VARIAÇÃO CAMBIAL  (XXXV) "},
    {5, 0, 0, 74, "AJUSTE_METODOLOGICO", "SOMA", "1", "PAGAMENTO DE PRECATÓRIOS INTEGRANTES DA DC (XXXVI) "},
    {6, 0, 0, 75, "AJUSTE_METODOLOGICO", "SOMA", "1", "OUTROS AJUSTES (XXXVII)  "},
    {7, 0, 0, 76, "AJUSTE_METODOLOGICO", "SOMA", "2",
     "RESULTADO NOMINAL AJUSTADO - Abaixo da Linha (XXXVIII) = (XXXII - XXXIII - IX + XXXIV + XXXV - XXXVI - "
     "XXXVII) "},
    {8, 0, 0, 77, "AJUSTE_METODOLOGICO", "SOMA", "3",
     "RESULTADO PRIMÁRIO - Abaixo da Linha (XXXIX) = XXXVIII - (XXV - XXVI) "},
    {1, 0, 0, 78, "INF_ADICIONAL", "SOMA", "1", "SALDO DE EXERCÍCIOS ANTERIORES "},
    {1, 1, 0, 79, "INF_ADICIONAL", "SQL", "1", "  Recursos Arrecadados em Exercícios Anteriores - RPPS "},
    {1, 2, 0, 80, "INF_ADICIONAL", "SQL", "1",
     "  Superávit Financeiro Utilizado para Abertura e Reabertura de Créditos Adicionais "},
    {2, 0, 0, 81, "INF_ADICIONAL", "SQL", "1", "RESERVA ORÇAMENTÁRIA DO RPPS "},
}));

// 2020: IRRF and the other taxes on levels of their own, the adjustments of the pension regime
// (line 75) and the lines after it one code further on; the additional information keeps its lines
// and captions.
const Linhas kLinhasNacional2020(
    kLinhasNacional2019,
    {
        troca({1, 1, 40, 6, "RECEITA", "SQL", "1", "    IRRF "}),
        troca({1, 1, 50, 7, "RECEITA", "SQL", "1", "    Outros Impostos, Taxas e Contribuições de Melhoria "}),
        troca({6, 0, 0, 75, "AJUSTE_METODOLOGICO", "SOMA", "1", "AJUSTES RELATIVOS AO RPPS (XXXVII) "}),
        troca({7, 0, 0, 76, "AJUSTE_METODOLOGICO", "SOMA", "1", "OUTROS AJUSTES (XXXVIII)  "}),
        troca({8, 0, 0, 77, "AJUSTE_METODOLOGICO", "SOMA", "2",
               "RESULTADO NOMINAL AJUSTADO - Abaixo da Linha (XXXIX) = (XXXII - XXXIII - IX + XXXIV + XXXV - XXXVI + "
               "XXXVII + XXXVIII) "}),
        troca({9, 0, 0, 78, "AJUSTE_METODOLOGICO", "SOMA", "3",
               "RESULTADO PRIMÁRIO - Abaixo da Linha (XL) = XXXIX - (XXV - XXVI) "}),
        troca({1, 0, 0, 79, "INF_ADICIONAL", "SOMA", "1", "SALDO DE EXERCÍCIOS ANTERIORES "}),
        troca({1, 1, 0, 80, "INF_ADICIONAL", "SQL", "1", "  Recursos Arrecadados em Exercícios Anteriores - RPPS "}),
        troca({1, 2, 0, 81, "INF_ADICIONAL", "SQL", "1",
               "  Superávit Financeiro Utilizado para Abertura e Reabertura de Créditos Adicionais "}),
        MudancaDeLinha::acrescenta(82, declarada({2, 0, 0, 82, "INF_ADICIONAL", "SQL", "1",
                                                  "RESERVA ORÇAMENTÁRIA DO RPPS "})),
    });

const Linhas kLinhasNacional2021(
    kLinhasNacional2020,
    {
        troca({7, 0, 0, 56, "DESPESA", "SOMA", "3",
               "RESULTADO PRIMÁRIO - Acima da Linha (XXIV) = [XIIa - (XXIIIa + XXIIIb + XXIIIc)]"}),
        // Two blanks before "E", as the statement has always printed it.
        troca({1, 0, 0, 58, "JUROS_NOMINAIS", "SQL", "1", "JUROS, ENCARGOS  E VARIAÇÕES MONETÁRIAS ATIVOS (XXV) "}),
        troca({2, 0, 0, 59, "JUROS_NOMINAIS", "SQL", "1", "JUROS, ENCARGOS E VARIAÇÕES MONETÁRIAS PASSIVOS (XXVI) "}),
    });

// 2022: the restitutable deposits, a deduction of the cash beside the unpaid commitments.
const Linhas kLinhasNacional2022(
    kLinhasNacional2021,
    {
        MudancaDeLinha::insereApos(66, 83,
                                   declarada({2, 1, 20, 83, "CALCULO_NOMINAL", "SQL", "1",
                                              "    (-) Depósitos Restituíveis e Valores Vinculados "})),
    });

const Linhas kLinhasSp2019(lista({

    {1, 0, 0, 1, "RECEITA", "SOMA", "1", "RECEITAS FISCAIS CORRENTES (I) "},
    {1, 1, 0, 2, "RECEITA", "SQL", "1", "  Receita Tributária"},
    {1, 2, 0, 3, "RECEITA", "SOMA", "1", "  Receita de Contribuição"},
    {1, 2, 10, 4, "RECEITA", "SQL", "1", "    Receita Previdenciária "},
    {1, 2, 20, 5, "RECEITA", "SQL", "1", "    Outras Contribuições "},
    {1, 3, 0, 6, "RECEITA", "SOMA", "1", "  Receita Patrimonial Líquida"},
    {1, 3, 10, 7, "RECEITA", "SQL", "1", "    Receita Patrimonial "},
    {1, 3, 20, 8, "RECEITA", "SQL", "1", "    (-) Aplicações Financeiras "},
    {1, 5, 0, 9, "RECEITA", "SQL", "1", "  Transferências Correntes"},
    {1, 6, 0, 10, "RECEITA", "SOMA", "1", "  Demais Receitas Correntes "},
    {1, 6, 10, 11, "RECEITA", "SQL", "1", "    Diversas Receitas Correntes "},
    {2, 0, 0, 12, "RECEITA", "SOMA", "1", "RECEITAS DE CAPITAL (II)"},
    {2, 1, 0, 13, "RECEITA", "SQL", "1", "  Operações de Crédito (III) "},
    {2, 2, 0, 14, "RECEITA", "SQL", "1", "  Amortização de Empréstimos (IV) "},
    {2, 3, 0, 15, "RECEITA", "SQL", "1", "  Alienação de Ativos (V) "},
    {2, 4, 0, 16, "RECEITA", "SOMA", "1", "  Transferências de Capital "},
    {2, 4, 10, 17, "RECEITA", "SQL", "1", "    Convênios "},
    {2, 4, 20, 18, "RECEITA", "SQL", "1", "    Outras Transferências de Capital "},
    {2, 5, 0, 19, "RECEITA", "SQL", "1", "  Outras Receitas de Capital "},
    {3, 0, 0, 20, "RECEITA", "SOMA", "1", "RECEITAS FISCAIS DE CAPITAL (VI)=(II-III-IV-V)"},
    {4, 0, 0, 21, "RECEITA", "SQL", "1", "DEDUÇÕES DA RECEITA (VII)"},
    {5, 0, 0, 22, "RECEITA", "SOMA", "1", "RECEITAS FISCAIS LÍQUIDAS (VIII)=(I+VI-VII) "},
    {1, 0, 0, 23, "DESPESA", "SOMA", "1", "DESPESAS CORRENTES (IX) "},
    {1, 1, 0, 24, "DESPESA", "SQL", "1", "  Pessoal e Encargos Sociais "},
    {1, 2, 0, 25, "DESPESA", "SQL", "1", "  Juros e Encargos da Dívida (X) "},
    {1, 3, 0, 26, "DESPESA", "SQL", "1", "  Outras Despesas Correntes "},
    {2, 0, 0, 27, "DESPESA", "SOMA", "1", "DESPESAS FISCAIS CORRENTES (XI) = ( IX - X) "},
    {3, 0, 0, 28, "DESPESA", "SOMA", "1", "DESPESAS DE CAPITAL (XII) "},
    {3, 1, 0, 29, "DESPESA", "SQL", "1", "  Investimentos "},
    {3, 2, 0, 30, "DESPESA", "SOMA", "1", "  Inversões Financeiras "},
    {3, 2, 10, 31, "DESPESA", "SQL", "1", "    Concessão de Empréstimos (XIII) "},
    {3, 2, 20, 32, "DESPESA", "SQL", "1", "    Aquisição de Título de Capital já Integralizado (XIV)"},
    {3, 2, 30, 33, "DESPESA", "SQL", "1", "    Demais Inversões Financeiras "},
    {3, 3, 0, 34, "DESPESA", "SQL", "1", "  Amortização da Dívida (XV)"},
    {4, 0, 0, 35, "DESPESA", "SOMA", "1", "DESPESAS FISCAIS DE CAPITAL (XVI)=(XII-XIII-XIV-XV)"},
    {5, 0, 0, 36, "DESPESA", "SQL", "1", "RESERVA DE CONTINGÊNCIA (XVII)"},
    {6, 0, 0, 37, "DESPESA", "SOMA", "2", "DESPESAS FISCAIS LÍQUIDAS (XVIII)=(XI+XVI+XVII)"},
    {7, 0, 0, 38, "DESPESA", "SOMA", "3", "RESULTADO PRIMÁRIO (VIII-XVIII)"},
    {1, 0, 0, 39, "META_PRIMARIA", "SQL", "1",
     "Meta de resultado primário fixada no Anexo de Metas Fiscais da LDO para o exercício de referência "},
    {1, 0, 0, 40, "CALCULO_NOMINAL", "SQL", "1", "DÍVIDA CONSOLIDADA (I)  "},
    {2, 0, 0, 41, "CALCULO_NOMINAL", "SOMA", "1", "DEDUÇÕES (II) "},
    {3, 0, 0, 42, "CALCULO_NOMINAL", "SQL", "1", "  Ativo Disponível "},
    {4, 0, 0, 43, "CALCULO_NOMINAL", "SQL", "1", "  Haveres Financeiros   "},
    {5, 0, 0, 44, "CALCULO_NOMINAL", "SQL", "1", "  (-) Restos a Pagar Processados  "},
    {6, 0, 0, 45, "CALCULO_NOMINAL", "SOMA", "1", "DÍVIDA CONSOLIDADA LÍQUIDA (III) = (I - II) "},
    {7, 0, 0, 46, "CALCULO_NOMINAL", "SQL", "1", "RECEITA DE PRIVATIZAÇÕES (IV) "},
    {8, 0, 0, 47, "CALCULO_NOMINAL", "SQL", "1", "PASSIVOS RECONHECIDOS (V) "},
    {9, 0, 0, 48, "CALCULO_NOMINAL", "SOMA", "2", "DÍVIDA FISCAL LÍQUIDA (III + IV - V) "},
    {3, 0, 0, 49, "JUROS_NOMINAIS", "SOMA", "2", "RESULTADO NOMINAL "},
    {1, 0, 0, 50, "META_NOMINAL", "SQL", "1",
     "Meta de resultado nominal fixada no Anexo de Metas Fiscais da LDO para o exercício de referência "},
}));

// 2020: 2019's statement with three capital lines more (the alienations by kind), the financial
// investments on a level of their own and the lines after the alienations three codes further on,
// their captions numbered anew.
const Linhas kLinhasSp2020(
    kLinhasSp2019,
    {
        troca({1, 4, 0, 8, "RECEITA", "SQL", "1", "  (-) Aplicações Financeiras "}),
        MudancaDeLinha::desloca(16, 50, 3),
        troca({2, 3, 0, 15, "RECEITA", "SOMA", "1", "  Alienação de Ativos "}),
        MudancaDeLinha::insereApos(15, 16,
                                   declarada({2, 3, 10, 16, "RECEITA", "SQL", "1",
                                              "    Receitas de Alienação de Investimentos Temporários (V) "})),
        MudancaDeLinha::insereApos(16, 17,
                                   declarada({2, 3, 20, 17, "RECEITA", "SQL", "1",
                                              "    Receitas de Alienação de Investimentos Permanentes (VI) "})),
        MudancaDeLinha::insereApos(17, 18,
                                   declarada({2, 3, 30, 18, "RECEITA", "SQL", "1", "    Outras Alienações de Bens "})),
        troca({3, 0, 0, 23, "RECEITA", "SOMA", "1", "RECEITAS FISCAIS DE CAPITAL (VII)=(II-III-IV-V-VI)"}),
        troca({4, 0, 0, 24, "RECEITA", "SQL", "1", "DEDUÇÕES DA RECEITA (VIII)"}),
        troca({5, 0, 0, 25, "RECEITA", "SOMA", "1", "RECEITAS FISCAIS LÍQUIDAS (IX)=(I+VII-VIII) "}),
        troca({1, 0, 0, 26, "DESPESA", "SOMA", "1", "DESPESAS CORRENTES (X) "}),
        troca({1, 2, 0, 28, "DESPESA", "SQL", "1", "  Juros e Encargos da Dívida (XI) "}),
        troca({2, 0, 0, 30, "DESPESA", "SOMA", "1", "DESPESAS FISCAIS CORRENTES (XII) = ( X - XI) "}),
        troca({3, 0, 0, 31, "DESPESA", "SOMA", "1", "DESPESAS DE CAPITAL (XIII) "}),
        troca({3, 2, 10, 34, "DESPESA", "SQL", "1", "    Concessão de Empréstimos (XIV) "}),
        troca({3, 2, 20, 35, "DESPESA", "SQL", "1", "    Aquisição de Título de Capital já Integralizado (XV)"}),
        troca({3, 3, 0, 37, "DESPESA", "SQL", "1", "  Amortização da Dívida (XVI)"}),
        troca({4, 0, 0, 38, "DESPESA", "SOMA", "1", "DESPESAS FISCAIS DE CAPITAL (XVII)=(XIII-XIV-XV-XVI)"}),
        troca({5, 0, 0, 39, "DESPESA", "SQL", "1", "RESERVA DE CONTINGÊNCIA (XVIII)"}),
        troca({6, 0, 0, 40, "DESPESA", "SOMA", "2", "DESPESAS FISCAIS LÍQUIDAS (XIX)=(XII+XVII+XVIII)"}),
        troca({7, 0, 0, 41, "DESPESA", "SOMA", "3", "RESULTADO PRIMÁRIO (IX-XIX)"}),
    });

const Linhas
    kLinhasSp2022(kLinhasSp2020,
                  {
                      MudancaDeLinha::insereApos(47, 54,
                                                 declarada({5, 0, 0, 54, "CALCULO_NOMINAL", "SQL", "1",
                                                            "  (-) Depósitos Restituíves e Valores Vinculados  "})),
                  });

// ---------------------------------------------------------------------------------------------
// Sum lists
// ---------------------------------------------------------------------------------------------

// A sum list of a kind (1 revenue, 2 expense, 3 SP's debt), keyed by the line it fills.
struct SomaDeclarada
{
    int tipo = 0;
    const char* lista = "";
};

using Somas = EdicaoDeTabela<SomaDeclarada>;
using MudancaDeSoma = Mudanca<SomaDeclarada>;

Somas::Linha soma(int tipo, int alvo, const char* lista)
{
    return {alvo, {tipo, lista}};
}

// Every year of the national layout, and RO's. The revenue sums subtract the financial lines 10
// and 22 from line 1 although both are parts of it: that is the primary revenue.
const Somas kSomasNacionais{
    soma(1, 2, "3+4+5+6+7+"),
    soma(1, 9, "10+11+"),
    soma(1, 12, "13+14+15+16+17+18+19+20+"),
    soma(1, 21, "22+23+"),
    soma(1, 1, "2+8+9+12+21+"),
    soma(1, 24, "1+10-22-"),
    soma(1, 28, "29+30+31+"),
    soma(1, 32, "33+34+"),
    soma(1, 35, "36+37+"),
    soma(1, 25, "26+27+28+32+35+"),
    soma(1, 38, "25+26-27-29-30-36-"),
    soma(1, 39, "24+38+"),
    soma(2, 40, "41+42+43+"),
    soma(2, 44, "40+42-"),
    soma(2, 47, "48+49+50+51+"),
    soma(2, 45, "46+47+52+"),
    soma(2, 53, "45+48-49-50-52-"),
    soma(2, 55, "44+53+54+"),
};

// SP's 2019 statement has three capital lines fewer than its 2020 one: the same calls, by caption.
const Somas kSomasSp2019{
    soma(1, 3, "4+5+"),          soma(1, 6, "7+8-"),       soma(1, 10, "11+"),
    soma(1, 1, "2+3+6+9+10+"),   soma(1, 16, "17+18+"),    soma(1, 12, "13+14+15+16+19+"),
    soma(1, 20, "12+13-14-15-"), soma(1, 22, "1+20+21-"),  soma(2, 23, "24+25+26+"),
    soma(2, 27, "23+25-"),       soma(2, 30, "31+32+33+"), soma(2, 28, "29+30+34+"),
    soma(2, 35, "28+31-32-34-"), soma(2, 37, "27+35+36+"), soma(2, 38, "22+37-"),
    soma(3, 41, "42+43+44-"),    soma(3, 45, "40+41-"),    soma(3, 48, "45+46+47-"),
};

const Somas kSomasSp2020{
    soma(1, 3, "4+5+"),
    soma(1, 6, "7+8-"),
    soma(1, 10, "11+"),
    soma(1, 1, "2+3+6+9+10+"),
    soma(1, 15, "16+17+18+"),
    soma(1, 19, "20+21+"),
    soma(1, 12, "13+14+15+19+22+"),
    soma(1, 23, "12+13-14-16-17-"),
    soma(1, 25, "1+23+24-"),
    soma(2, 26, "27+28+29+"),
    soma(2, 30, "26+28-"),
    soma(2, 33, "34+35+36+"),
    soma(2, 31, "32+33+37+"),
    soma(2, 38, "31+34-35-37-"),
    soma(2, 40, "30+38+39+"),
    soma(2, 41, "25+40-"),
    soma(3, 44, "45+46+47-"),
    soma(3, 48, "43+44-"),
    soma(3, 51, "48+49+50-"),
};

// 2022: the restitutable deposits also reduce the deductions.
const Somas kSomasSp2022(kSomasSp2020, {MudancaDeSoma::troca(44, {3, "45+46+47-54-"})});

} // namespace

const QStringList& MontaAnexo6::colunasDoTipo(int tipo)
{
    static const QStringList receita{QStringLiteral("DOT_ATUAL"), QStringLiteral("PERIODO"), QStringLiteral("VALOR")};
    static const QStringList despesa{QStringLiteral("DOT_ATUAL"),
                                     QStringLiteral("PERIODO"),
                                     QStringLiteral("DEMP_ACUMULADA"),
                                     QStringLiteral("DLIQ_ACUMULADA"),
                                     QStringLiteral("DPAG_ACUMULADA"),
                                     QStringLiteral("RP_PROCESSADO_PAGO"),
                                     QStringLiteral("RP_NAO_PROCESSADO_LIQUIDADO"),
                                     QStringLiteral("RP_NAO_PROCESSADO_PAGOS"),
                                     QStringLiteral("VALOR")};
    static const QStringList divida{QStringLiteral("SALDO_ANT"), QStringLiteral("VALOR"), QStringLiteral("SALDO_BIM")};
    return tipo == 1 ? receita : tipo == 2 ? despesa : divida;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Revenue codes
// ---------------------------------------------------------------------------------------------

using CondicaoReceita = MontaAnexo6::CondicaoReceita;

using Receitas = EdicaoDeTabela<CondicaoReceita>;
using MudancaDeReceita = Mudanca<CondicaoReceita>;

const QStringList kModalidades = {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"),
                                  QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")};

// "21__.__._.2%" .. "21__.__._.8%": the revenues of a capital prefix whose modality is not 1 or 3.
QStringList modalidades(const QString& prefixo)
{
    QStringList l;
    for (const QString& m : kModalidades)
        l << prefixo + m + QLatin1Char('%');
    return l;
}

// The servants' contributions to the pension regime, from 2020 no deduction of the contributions.
const QStringList kContribuicoesDosServidores{QStringLiteral("1218.03%"), QStringLiteral("1218.04%")};

const Receitas kReceitas2019{
    {3, {{"1118.01.1%"}, {}}},
    {4, {{"1118.02.3%", "1118.02.4%"}, {}}},
    {5, {{"1118.01.4%"}, {}}},
    {6, {{"1113.03%"}, {}}},
    {7, {{"11%"}, {"1118.01.1%", "1118.02.3%", "1118.02.4%", "1118.01.4%", "1113.03%"}}},
    {8, {{"12%"}, {}}},
    {10, {{"1321.00.1.1%", "1321.00.2.1%", "1321.00.3.1%", "1321.00.4.1%", "1321.00.5.1%", "1329.00.1%"}, {}}},
    {11, {{"13%"}, {"1321.00.1.1%", "1321.00.2.1%", "1321.00.3.1%", "1321.00.4.1%", "1321.00.5.1%", "1329.00.1.1%"}}},
    {13, {{"1718.01.2.1%", "1718.01.3.1%", "1718.01.4.1%"}, {}}},
    {14, {{"1728.01.1.1%"}, {}}},
    {15, {{"1728.01.2.1%"}, {}}},
    {16, {{"1718.01.5.1%"}, {}}},
    {17, {{"1718.06.1.1%"}, {}}},
    {18, {{"1728.01.3.1%"}, {}}},
    {19, {{"1758.01%", "1718.09%"}, {}}},
    {20,
     {{"17%"},
      {"1718.01.2.1%", "1718.01.3.1%", "1718.01.4.1%", "1728.01.1.1%", "1728.01.2.1%", "1718.01.5.1%", "1718.06.1.1%",
       "1728.01.3.1%", "1718.09%", "1758.01%"}}},
    {22, {{"1640.01%", "1640.03%", "1922.01.2%", "1990.11%", "1990.99.2%"}, {}}},
    {23,
     {QStringList{"14%", "15%", "16%", "19%"} + modalidades(QStringLiteral("2___.__._.")),
      {"1640.03%", "1922.01.2%", "1990.11%", "1990.99.2%"}}},
    {26, {{"21%"}, modalidades(QStringLiteral("21__.__._."))}},
    {27, {{"23%"}, modalidades(QStringLiteral("23__.__._."))}},
    {29, {{"2218.01.1.1%"}, {}}},
    {30, {{"2218.01.2.1%"}, {}}},
    {31, {{"22%"}, QStringList{"2218.01.1.1%", "2218.01.2.1%"} + modalidades(QStringLiteral("22__.__._."))}},
    {33, {{"2418.10%", "2428.10%", "2438.10%", "2448.01%"}, {}}},
    {34,
     {{"24%"},
      QStringList{"2418.10%", "2428.10%", "2438.10%", "2448.01%", "2218.01.1.1%", "2218.01.2.1%"} +
          modalidades(QStringLiteral("24__.__._."))}},
    {36, {{"292%", "293%", "294%"}, modalidades(QStringLiteral("29__.__._."))}},
    {37, {{"291%", "299%"}, modalidades(QStringLiteral("29__.__._."))}},
};

// 2020's other current revenues: the capital revenues of modalities other than 1 and 3 whose codes
// are no financial ones.
const QStringList kDemaisCorrentes2020 =
    QStringList{"14%", "15%", "16%", "19%"} + modalidades(QStringLiteral("22__.__._.")) +
    modalidades(QStringLiteral("24__.__._.")) + modalidades(QStringLiteral("291_.__._.")) +
    modalidades(QStringLiteral("299_.__._."));

const Receitas kReceitas2020(
    kReceitas2019,
    {
        MudancaDeReceita::troca(6, {{"1113.03.1%", "1113.03.4%"}, {}}),
        MudancaDeReceita::troca(
            7, {{"11%"}, {"1118.01.1%", "1118.02.3%", "1118.02.4%", "1118.01.4%", "1113.03.1%", "1113.03.4%"}}),
        MudancaDeReceita::troca(8, {{"12%"}, {}, kContribuicoesDosServidores}),
        MudancaDeReceita::troca(
            10, {{"1321.00.1%", "1321.00.2%", "1321.00.3%", "1321.00.4%", "1321.00.5%", "1329.00.1%"}, {}}),
        MudancaDeReceita::troca(
            11, {{"13%"}, {"1321.00.1%", "1321.00.2%", "1321.00.3%", "1321.00.4%", "1321.00.5%", "1329.00.1%"}}),
        MudancaDeReceita::troca(13, {{"1718.01.2%", "1718.01.3%", "1718.01.4%"}, {}}),
        MudancaDeReceita::troca(14, {{"1728.01.1%"}, {}}),
        MudancaDeReceita::troca(15, {{"1728.01.2%"}, {}}),
        MudancaDeReceita::troca(16, {{"1718.01.5%"}, {}}),
        MudancaDeReceita::troca(17, {{"1718.06.1%"}, {}}),
        MudancaDeReceita::troca(18, {{"1728.01.3%"}, {}}),
        MudancaDeReceita::troca(19, {{"1758.01.1%", "1718.09.1%"}, {}}),
        MudancaDeReceita::troca(20, {{"17%"},
                                     {"1718.01.2%", "1718.01.3%", "1718.01.4%", "1728.01.1%", "1728.01.2%",
                                      "1718.01.5%", "1718.06.1%", "1728.01.3%", "1718.09.1%", "1758.01.1%"}}),
        MudancaDeReceita::troca(
            22, {QStringList{"1640.01.1%", "1640.03.1%", "1922.01.2%", "1990.11.1%", "1990.99.2%"} +
                     modalidades(QStringLiteral("21__.__._.")) + modalidades(QStringLiteral("23__.__._.")) +
                     modalidades(QStringLiteral("292_.__._.")) + modalidades(QStringLiteral("293_.__._.")) +
                     modalidades(QStringLiteral("294_.__._.")),
                 {}}),
        MudancaDeReceita::troca(23, {kDemaisCorrentes2020, {"1640.03%", "1922.01.2%", "1990.11%", "1990.99.2%"}}),
        MudancaDeReceita::troca(29, {{"2218.01.1.1%", "2218.01.1.3%"}, {}}),
        MudancaDeReceita::troca(30, {{"2218.01.2.1%", "2218.01.2.3%"}, {}}),
        MudancaDeReceita::troca(31, {{"22%"},
                                     QStringList{"2218.01.1.1%", "2218.01.1.3%", "2218.01.2.1%", "2218.01.2.3%"} +
                                         modalidades(QStringLiteral("22__.__._."))}),
        MudancaDeReceita::troca(33, {{"2418.10%", "2428.10%", "2438.10%", "2448.01%"},
                                     modalidades(QStringLiteral("24_8.10._."))}),
        MudancaDeReceita::troca(34, {{"24%"},
                                     QStringList{"2418.10%", "2428.10%", "2438.10%", "2448.01%"} +
                                         modalidades(QStringLiteral("24__.__._."))}),
    });

const Receitas kReceitas2021(kReceitas2020, {
                                                MudancaDeReceita::troca(23, {kDemaisCorrentes2020,
                                                                             {"1640.01.1%", "1640.03.1%", "1922.01.2%",
                                                                              "1990.11%", "1990.99.2%"}}),
                                            });

const Receitas kReceitas2022{
    {3, {{"1112.50.0%"}, {}}},
    {4, {{"1114.51.1%", "1114.51.2%"}, {}}},
    {5, {{"1112.53.0%"}, {}}},
    {6, {{"1113.03.1%", "1113.03.4%"}, {}}},
    {7, {{"11%"}, {"1112.50.0%", "1114.51.1%", "1114.51.2%", "1112.53.0%", "1113.03.1%", "1113.03.4%"}}},
    {8, {{"12%"}, {}, kContribuicoesDosServidores}},
    {10, {{"1321.01.0%", "1321.02.0%", "1321.03.0%", "1321.04.0%", "1321.05.0%", "1329.99.0%"}, {}}},
    {11, {{"13%"}, {"1321.01.0%", "1321.02.0%", "1321.03.0%", "1321.04.0%", "1321.05.0%", "1329.99.0%"}}},
    {13, {{"1711.51.0.1%", "1711.51.1.1%", "1711.51.2%", "1711.51.3%"}, {}}},
    {14, {{"1721.50%"}, {}}},
    {15, {{"1721.51%"}, {}}},
    {16, {{"1711.52%"}, {}}},
    {17, {{"1719.51%"}, {}}},
    {18, {{"1721.52%"}, {}}},
    {19, {{"1715.5%", "1751.5%"}, {}}},
    {20,
     {{"17%"},
      {"1711.51%", "1711.51.1%", "1711.51.2%", "1711.51.3%", "1721.50%", "1721.51%", "1711.52%", "1751.5%", "1715.5%",
       "1721.52%", "1719.51%"}}},
    {22, {{"1641.01%", "1641.03%", "1922.01.2%", "1922.06.4%", "1944%", "1999.11%", "1999.99.3%"}, {}}},
    // The deductions of the other financial revenues leave out the interest code's full form only.
    {23,
     {{"14%", "15%", "16%", "19%"},
      {"1641.01%", "1641.03%", "1922.01.2%", "1922.06.4%", "1944%", "1999.11%", "1999.99.3%"},
      QStringList{"1641.01%", "1641.03%", "1922.01.2%", "1922.06.4%", "1944%", "1999.11.0%", "1999.99.3%"}}},
    {26, {{"21%"}, {}}},
    {27, {{"23%"}, {}}},
    {29, {{"2211.01.0.0%"}, {}}},
    {30, {{"2211.02.0.0%"}, {}}},
    {31, {{"22%"}, {"2211.01.0.0%", "2211.02.0.0%"}}},
    {33, {{"2414%", "2422%", "2432%", "2441.50%", "2441.51%"}, {}}},
    {34, {{"24%"}, {"2414%", "2422%", "2432%", "2441.50%", "2441.51%"}}},
    {36, {{"292%", "293%", "294%"}, {}}},
    {37, {{"291%", "299%"}, {}}},
};

// RO's court: 2019's codes every year, its capital revenues of every modality.
const Receitas kReceitasRo(kReceitas2019,
                           {
                               MudancaDeReceita::troca(23, {{"14%", "15%", "16%", "19%"},
                                                            {"1640.03%", "1922.01.2%", "1990.11%", "1990.99.2%"}}),
                               MudancaDeReceita::troca(26, {{"21%"}, {}}),
                               MudancaDeReceita::troca(27, {{"23%"}, {}}),
                               MudancaDeReceita::troca(31, {{"22%"}, {"2218.01.1.1%", "2218.01.2.1%"}}),
                               MudancaDeReceita::troca(33, {{"24_8.1%", "2448.01%"}, {}}),
                               MudancaDeReceita::troca(34, {{"24%"}, {"24_8.1%", "2448.01%"}}),
                               MudancaDeReceita::troca(36, {{"292%", "293%", "294%"}, {}}),
                               MudancaDeReceita::troca(37, {{"291%", "299%"}, {}}),
                           });

// ---------------------------------------------------------------------------------------------
// Revenue and expense rules (national and RO)
// ---------------------------------------------------------------------------------------------

// What each revenue and expense line sums, column by column; the engine derives from the rules both
// their statement and their value over a run's grouped movements.
namespace regrasDaLinha {

const QStringList kSoNao{QStringLiteral("N")};

// The revenue tables write their codes as LIKE patterns that end in '%': the prefixes before it.
QStringList prefixosDosPadroes(const QStringList& padroes)
{
    QStringList prefixos;
    for (const QString& p : padroes) {
        if (!p.endsWith(QLatin1Char('%')) || p.count(QLatin1Char('%')) != 1)
            throw std::invalid_argument("a revenue code pattern is a prefix followed by '%'");
        prefixos << p.chopped(1);
    }
    return prefixos;
}

// Any of the line's codes and none of those it leaves out, on column `codigo`; every row where the
// line names no code.
Condicao codigosDaLinha(Coluna codigo, const QStringList& inclui, const QStringList& exclui)
{
    if (inclui.isEmpty())
        return Condicao();
    return Condicao::prefixos(codigo, prefixosDosPadroes(inclui), prefixosDosPadroes(exclui));
}

// The tables of the categories write them on the commitment's class; a rule reads them on the
// sheet's class and on the class a commitment was carried with too (Condicao::comColuna).
constexpr Coluna kClasse = Coluna::ClasseEmpenho;

Condicao semModalidade91(const QString& prefixo)
{
    return Condicao::prefixos(kClasse, {prefixo}, {prefixo + QStringLiteral(".91")});
}

// An inversion of element `e` of any modality but 91, or of the direct application's 4.5.90.92.e
// written whole.
Condicao inversao(const QString& e)
{
    return Condicao::e({Condicao::ou({Condicao::prefixos(kClasse, {QStringLiteral("4.5.__.") + e}),
                                      Condicao::mascaras(kClasse, {QStringLiteral("4.5.90.92.") + e})}),
                        Condicao::nao(Condicao::prefixos(kClasse, {QStringLiteral("4.5.91.") + e}))});
}

// The same with every class below 4.5.90.92.e.
Condicao inversaoComAsClassesAbaixo(const QString& e)
{
    return Condicao::ou({Condicao::prefixos(kClasse, {QStringLiteral("4.5.__.") + e}, {QStringLiteral("4.5.91.") + e}),
                         Condicao::prefixos(kClasse, {QStringLiteral("4.5.90.92.") + e})});
}

Condicao demaisInversoesPorModalidade()
{
    const QStringList inclui{"4.5.22", "4.5.30", "4.5.31", "4.5.32", "4.5.35", "4.5.36", "4.5.40",
                             "4.5.41", "4.5.42", "4.5.45", "4.5.46", "4.5.50", "4.5.60", "4.5.67",
                             "4.5.70", "4.5.71", "4.5.72", "4.5.73", "4.5.74", "4.5.75", "4.5.76",
                             "4.5.80", "4.5.90", "4.5.93", "4.5.94", "4.5.95", "4.5.96", "4.5.99"};
    const QStringList exclui{"4.5.32.64", "4.5.32.66", "4.5.42.64", "4.5.42.66",
                             "4.5.50.66", "4.5.90.63", "4.5.90.64", "4.5.90.66"};
    // The direct application's three elements are left out written whole, as they always were.
    return Condicao::e({Condicao::prefixos(kClasse, inclui, exclui),
                        Condicao::nao(Condicao::mascaras(kClasse, {"4.5.90.92.63", "4.5.90.92.64", "4.5.90.92.66"}))});
}

// The contingency reserve: its class, of function 99 and subfunction 999 (the sheet's).
Condicao reserva()
{
    return Condicao::e({Condicao::prefixos(kClasse, {QStringLiteral("9.9.99.99")}),
                        Condicao::em(Coluna::FuncaoDespesa, {QStringLiteral("99")}),
                        Condicao::em(Coluna::SubfuncaoDespesa, {QStringLiteral("999")})});
}

using CategoriasDasRegras = EdicaoDeTabela<Condicao>;
using MudancaDaRegra = Mudanca<Condicao>;

// The categories of the expense lines; a line of no row gives every row. Those of 2019 and 2020
// (and RO's every year).
const CategoriasDasRegras kCategorias2019{
    {41, semModalidade91(QStringLiteral("3.1"))}, {42, semModalidade91(QStringLiteral("3.2"))},
    {43, semModalidade91(QStringLiteral("3.3"))}, {46, semModalidade91(QStringLiteral("4.4"))},
    {48, inversao(QStringLiteral("66"))},         {49, inversao(QStringLiteral("64"))},
    {50, inversao(QStringLiteral("63"))},         {51, demaisInversoesPorModalidade()},
    {52, semModalidade91(QStringLiteral("4.6"))}, {54, reserva()},
};

const CategoriasDasRegras kCategorias2021(
    kCategorias2019,
    {
        MudancaDaRegra::troca(50, Condicao::ou({Condicao::prefixos(kClasse, {QStringLiteral("4.5.90.63")}),
                                                Condicao::mascaras(kClasse, {QStringLiteral("4.5.90.92.63")})})),
        MudancaDaRegra::troca(51, Condicao::prefixos(kClasse, {QStringLiteral("4.5")},
                                                     {"4.5.91", "4.5.__.66", "4.5.90.92.66", "4.5.__.64", "4.5.90.63",
                                                      "4.5.90.92.63"})),
    });

const CategoriasDasRegras
    kCategorias2022(kCategorias2021,
                    {
                        MudancaDaRegra::troca(48, inversaoComAsClassesAbaixo(QStringLiteral("66"))),
                        MudancaDaRegra::troca(49, inversaoComAsClassesAbaixo(QStringLiteral("64"))),
                        MudancaDaRegra::troca(50, inversaoComAsClassesAbaixo(QStringLiteral("63"))),
                        MudancaDaRegra::troca(51, Condicao::prefixos(kClasse, {QStringLiteral("4.5")},
                                                                     {"4.5.91", "4.5.__.63", "4.5.__.64", "4.5.__.66",
                                                                      "4.5.90.92.64", "4.5.90.92.66", "4.5.90.92.63"})),
                    });

// The updated forecast and the collections of the budget's revenue sheets of the line's codes, and
// of the deduction sheets (codes of 9) against the sheets of the line's codes they reduce.
Regra receita(const CondicaoReceita& c, const QDate& fim)
{
    const Condicao direta = Condicao::e(
        {Condicao::em(Coluna::ExtraReceita, kSoNao), codigosDaLinha(Coluna::CodigoReceita, c.inclui, c.exclui)});
    QVector<Condicao> deducao{Condicao::em(Coluna::ExtraReceita, kSoNao)};
    if (!c.inclui.isEmpty())
        deducao << Condicao::prefixos(Coluna::CodigoReceita, {QStringLiteral("9")})
                << codigosDaLinha(Coluna::CodigoDeduzida, c.inclui, c.excluiNaDeducao.value_or(c.exclui));
    const Condicao deduzida = Condicao::e(deducao);
    Regra r;
    r.ate = fim;
    r.valores = {
        {QStringLiteral("VlAtualizado"), regras::previsaoAtualizada(direta, deduzida)},
        {QStringLiteral("VlPeriodo"), regras::arrecadacao(direta, deduzida)},
    };
    return r;
}

// The updated appropriation of the budget's sheets by their class; the year's commitments,
// liquidations and payments by the class the commitment carries; and what was paid and liquidated
// of the commitments carried from earlier years (sheets of the accounts 3211..., processed or not) by
// the class they were carried with.
Regra despesa(const Condicao& categoria, const QDate& fim)
{
    const Condicao dotacao =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, kSoNao), categoria.comColuna(kClasse, Coluna::ClasseDespesa)});
    const Condicao execucao = Condicao::e({Condicao::em(Coluna::ExtraDespesa, kSoNao), categoria});
    const Condicao restos = Condicao::e({Condicao::prefixos(Coluna::ContaDespesa, {QStringLiteral("3211")}),
                                         categoria.comColuna(kClasse, Coluna::ClasseAnteriorEmpenho)});
    const Condicao processados = Condicao::em(Coluna::ProcessadoDespesa, {QStringLiteral("S")});
    const Condicao restosProcessados = Condicao::e({restos, processados});
    const Condicao restosNaoProcessados = Condicao::e({restos, Condicao::nao(processados)});
    // Every line tests the commitment's class: the commitments are read one by one, once for all the
    // lines, and grouped by class in memory.
    Regra r;
    r.ate = fim;
    r.valores = {
        {QStringLiteral("DOT_ATUAL"), {{Origem::Dotacao, dotacao}, {Origem::AlteracaoDotacao, dotacao}}},
        {QStringLiteral("DEMP_ACUMULADA"), {{Origem::EmpenhoPorEmpenho, execucao}}},
        {QStringLiteral("DLIQ_ACUMULADA"), {{Origem::LiquidacaoPorEmpenho, execucao}}},
        {QStringLiteral("DPAG_ACUMULADA"), {{Origem::PagamentoPorEmpenho, execucao}}},
        {QStringLiteral("PAGO_RESTOS_PROC"), {{Origem::PagamentoPorEmpenho, restosProcessados}}},
        {QStringLiteral("LIQUIDADO_RESTOS_NPROC"), {{Origem::LiquidacaoPorEmpenho, restosNaoProcessados}}},
        {QStringLiteral("PAGO_RESTOS_NPROC"), {{Origem::PagamentoPorEmpenho, restosNaoProcessados}}},
    };
    return r;
}

} // namespace regrasDaLinha

// ---------------------------------------------------------------------------------------------
// Ledger balances (national and RO)
// ---------------------------------------------------------------------------------------------

// The lines of balances sum the court ledger's entries (CONDIA_JUV) of an entity there is and of an
// account of the court's chart, up to the period's end; the opening balance, the entries of kinds up
// to 3, whatever their date.
namespace razao {

constexpr bool kCredora = true; // a credit balance (CREDI - DEBIT); a debit one otherwise
constexpr bool kDevedora = false;

const QString kAnexoDosItens = QStringLiteral("RREO05");

// The accounts beginning with one of `prefixos` and with none of `excecoes`.
Condicao contas(const QStringList& prefixos, const QStringList& excecoes = {})
{
    return Condicao::prefixos(Coluna::ContaRazao, prefixos, excecoes);
}

// The opening entries, and those of the exercise (up to kind 32: no closing).
Condicao abertura()
{
    return Condicao::menor(Coluna::EventoRazao, 4);
}

Condicao doExercicio()
{
    return Condicao::menor(Coluna::EventoRazao, 33);
}

Condicao semEncerramento()
{
    return Condicao::nao(Condicao::em(Coluna::EventoRazao, {QStringLiteral("33"), QStringLiteral("34")}));
}

// Not the pension institute's (an entity of no kind neither, as "<> 8" reads it).
Condicao semRpps()
{
    return Condicao::nao(Condicao::em(Coluna::TipoEntidadeRazao, {QStringLiteral("8")}));
}

// The primary categories: the class, without points, begins with 31, 33, 44 or 45 and is not of
// modality 91.
Condicao categoriaPrimaria(Coluna classe)
{
    return Condicao::prefixos(classe, {"31", "33", "44", "45"}, {QStringLiteral("__91")});
}

// What a balance adds to the selection of its line's accounts.
enum class Filtro {
    SemEncerramento,        // never the closing entries
    EncerramentoDoBimestre, // the closing entries only in the sixth bimester
    SemRpps,                // not the pension institute's
    CategoriaNacional,      // the primary categories, by the federal class or else the entry's own
    CategoriaRo,            // the same, the federal class as RO's court stores it
    SuperavitFinanceiro,    // the accounts of the financial surplus
    SemFontesRpps,          // not the pension regime's sources
    SemAplicacoesRpps,      // not the pension regime's long-term investments
};

Condicao condicaoDoFiltro(Filtro f, bool sexto)
{
    switch (f) {
    case Filtro::SemEncerramento:
        return semEncerramento();
    case Filtro::EncerramentoDoBimestre:
        return sexto ? Condicao() : semEncerramento();
    case Filtro::SemRpps:
        return semRpps();
    case Filtro::CategoriaNacional:
        return categoriaPrimaria(Coluna::ClasseRazao);
    case Filtro::CategoriaRo:
        // The federal class as stored where the entry has one, its own class without points otherwise.
        return Condicao::ou(
            {Condicao::e(
                 {Condicao::nao(Condicao::nulo(Coluna::ClasseStnRazao)), categoriaPrimaria(Coluna::ClasseStnRazao)}),
             Condicao::e({Condicao::nulo(Coluna::ClasseStnRazao), categoriaPrimaria(Coluna::ClasseRazao)})});
    case Filtro::SuperavitFinanceiro:
        return Condicao::em(Coluna::SuperavitRazao, {QStringLiteral("F"), QStringLiteral("P")});
    case Filtro::SemFontesRpps:
        return Condicao::nao(Condicao::mascaras(Coluna::FonteRazao, {"%800%", "%801%", "%802%", "%803%"}));
    case Filtro::SemAplicacoesRpps:
        return Condicao::nao(contas({QStringLiteral("1135108")}));
    }
    return {};
}

// One balance line: a treasury item of STN_SQL (its accounts, each summed once for each row that maps
// it) or a selection of accounts of its own, and what the opening and the period balance add to the
// selection. A code of no row reads every account.
struct LinhaRazao
{
    bool credito = kCredora;
    int item = 0;
    Condicao selecao{};
    QVector<Filtro> anterior{};
    QVector<Filtro> bimestre{};
    bool semSaldoAnterior = false;
};

LinhaRazao itemStn(int item, bool credito, const QVector<Filtro>& ambos = {})
{
    return {credito, item, Condicao(), ambos, ambos};
}

LinhaRazao selecao(const Condicao& contas, bool credito, const QVector<Filtro>& ambos = {})
{
    return {credito, 0, contas, ambos, ambos};
}

LinhaRazao selecao(const Condicao& contas, bool credito, const QVector<Filtro>& anterior,
                   const QVector<Filtro>& bimestre)
{
    return {credito, 0, contas, anterior, bimestre};
}

using Razao = EdicaoDeTabela<LinhaRazao>;
using MudancaDoRazao = Mudanca<LinhaRazao>;

using F = Filtro;

// The interest and charges paid (line 73).
const Condicao kJurosPagos2019 = contas({"3431102", "3432102", "3434102", "3439199", "3439302", "3439402", "3439502",
                                         "4431102", "4434102", "4439199", "4439302", "4439402", "4439502"});
const Condicao kJurosPagos2020 = contas({"3431102", "3432102", "3434102", "4431102", "4432102", "4434102"});
const Condicao kJurosPagos2022 = contas({"3431102", "3432102", "3434102", "3435102", "3435302", "3435402", "3435502",
                                         "4431102", "4432102", "4434102", "4435102", "4435302", "4435402", "4435502"});

// The recognised liabilities (line 72, and SP's).
const Condicao kPassivos2019 = contas({"89313", "89323", "8537"});
const Condicao kPassivos2022 = contas({"86321", "86322", "8537"});

// The restitutable deposits (line 83, and SP's).
const Condicao kDepositos = contas({"21881", "21883", "21884", "21885", "22881", "22883", "22884", "22885"});

// Revenues of earlier years collected for the pension regime: in 2019 by the code of the entry's
// revenue sheet, later by the entry's own code.
const Condicao kReceitasAnterioresRpps2019 =
    Condicao::e({contas({"521"}), Condicao::prefixos(Coluna::ReceitaDaFichaRazao, {QStringLiteral("9999")})});
const Condicao kReceitasAnterioresRpps2020 =
    Condicao::e({contas({"521"}), Condicao::prefixos(Coluna::ReceitaRazao, {QStringLiteral("9999")})});
const Condicao kReceitasAnterioresRpps2022 =
    Condicao::e({contas({"521"}), Condicao::prefixos(Coluna::ReceitaRazao, {QStringLiteral("9990")})});

// The financial surplus used for additional credits.
const Condicao kSuperavitUtilizado = contas({"5221301"});
const Condicao kSuperavitUtilizadoRo = contas({"5221301", "522120202", "522120302", "522120203", "522120303"});

// The pension regime's budget reserve: the reserve's class, function 99 and subfunction 997, of the
// entry's expense sheet (in 2019 its federal class alone).
Condicao reservaRpps(const QStringList& prefixosDasContas, Coluna classe)
{
    return Condicao::e({contas(prefixosDasContas), Condicao::prefixos(classe, {QStringLiteral("9.9.99.99")}),
                        Condicao::em(Coluna::FuncaoDaFichaRazao, {QStringLiteral("99")}),
                        Condicao::em(Coluna::SubfuncaoDaFichaRazao, {QStringLiteral("997")})});
}
const Condicao kReservaRpps2019 = reservaRpps({QStringLiteral("52211")}, Coluna::ClasseStnDaFichaRazao);
const Condicao kReservaRpps2020 = reservaRpps({QStringLiteral("52211")}, Coluna::ClasseDaFichaRazao);
const Condicao kReservaRpps2022 = reservaRpps({"52211", "52212", "52219"}, Coluna::ClasseDaFichaRazao);

// The ledger lines of the national statement of 2019: the interest (58, 59), the consolidated debt
// (62), the cash (65) less the processed commitments still to be paid (66), the other financial
// assets (67), the recognised liabilities (72), the interest paid (73) and the additional
// information (79 to 81).
const Razao kRazaoNacional2019{
    {58, itemStn(190, kCredora, {F::SemEncerramento})},
    {59, itemStn(191, kDevedora, {F::SemEncerramento})},
    {62, itemStn(200, kCredora)},
    {65, itemStn(203, kDevedora)},
    {66, selecao(contas({"6313", "6321", "6327"}), kCredora, {}, {F::CategoriaNacional})},
    {67, itemStn(205, kDevedora, {F::SuperavitFinanceiro})},
    {72, selecao(kPassivos2019, kCredora)},
    {73, selecao(kJurosPagos2019, kCredora, {F::SemEncerramento})},
    {79, selecao(kReceitasAnterioresRpps2019, kDevedora)},
    {80, selecao(kSuperavitUtilizado, kDevedora, {F::SemEncerramento})},
    {81, selecao(kReservaRpps2019, kDevedora, {F::SemEncerramento})},
};

// 2020: the debt without the pension institute (an opening balance that keeps its holdings against a
// period balance that drops them is no change of the debt), the additional information one code
// further on.
const Razao kRazaoNacional2020(
    kRazaoNacional2019,
    {
        MudancaDoRazao::troca(62, itemStn(200, kCredora, {F::SemRpps})),
        MudancaDoRazao::troca(65, itemStn(203, kDevedora, {F::SemRpps})),
        MudancaDoRazao::troca(66, selecao(contas({"6321", "6313", "6327"}), kCredora,
                                          {F::CategoriaNacional, F::EncerramentoDoBimestre, F::SemRpps})),
        MudancaDoRazao::troca(67, itemStn(205, kDevedora, {F::SuperavitFinanceiro, F::SemRpps})),
        MudancaDoRazao::troca(73, selecao(kJurosPagos2020, kCredora, {F::SemEncerramento})),
        MudancaDoRazao::retira(79),
        MudancaDoRazao::troca(80, selecao(kReceitasAnterioresRpps2020, kDevedora)),
        MudancaDoRazao::troca(81, selecao(kSuperavitUtilizado, kDevedora, {F::SemEncerramento})),
        MudancaDoRazao::acrescenta(82, selecao(kReservaRpps2020, kDevedora, {F::SemEncerramento})),
    });

const Razao kRazaoNacional2021(
    kRazaoNacional2020,
    {
        MudancaDoRazao::troca(58, itemStn(190, kCredora, {F::SemEncerramento, F::SemRpps})),
        MudancaDoRazao::troca(66, selecao(contas({"6321", "6313", "6327", "622130700"}), kCredora,
                                          {F::CategoriaNacional, F::EncerramentoDoBimestre, F::SemRpps})),
    });

// 2022: the restitutable deposits reduce the cash; the pension regime's long-term investments are
// left out of the other financial assets' opening balance.
const Razao kRazaoNacional2022(
    kRazaoNacional2021,
    {
        MudancaDoRazao::troca(66,
                              selecao(contas({"6221307", "6313", "6321"}), kCredora,
                                      {F::CategoriaNacional, F::SemFontesRpps, F::EncerramentoDoBimestre, F::SemRpps})),
        MudancaDoRazao::troca(67, {kDevedora,
                                   205,
                                   Condicao(),
                                   {F::SemAplicacoesRpps, F::SuperavitFinanceiro, F::SemRpps},
                                   {F::SuperavitFinanceiro, F::SemRpps}}),
        MudancaDoRazao::troca(72, selecao(kPassivos2022, kCredora)),
        MudancaDoRazao::troca(73, selecao(kJurosPagos2022, kCredora, {F::SemEncerramento})),
        MudancaDoRazao::troca(80, selecao(kReceitasAnterioresRpps2022, kDevedora)),
        MudancaDoRazao::troca(82, selecao(kReservaRpps2022, kDevedora, {F::SemEncerramento})),
        MudancaDoRazao::acrescenta(
            83, {kCredora, 0, kDepositos, {}, {F::EncerramentoDoBimestre, F::SemRpps}, true}), // no opening balance
    });

// RO's court: its own accounts of the financial surplus; in 2019 the commitments still to be paid by
// its own writing of the category, and the interest paid and the reserve with the closing entries.
const Razao kRazaoRo2019(kRazaoNacional2019,
                         {
                             MudancaDoRazao::troca(66, selecao(contas({"6313", "6321", "6327"}), kCredora, {},
                                                               {F::CategoriaRo})),
                             MudancaDoRazao::troca(73, selecao(kJurosPagos2019, kCredora)),
                             MudancaDoRazao::troca(80, selecao(kSuperavitUtilizadoRo, kDevedora, {F::SemEncerramento})),
                             MudancaDoRazao::troca(81, selecao(kReservaRpps2019, kDevedora)),
                         });

// From 2020 the national lines of 2020 with 2019's reserve, and the commitments still to be paid
// whatever the bimester.
const Razao kRazaoRo2020(kRazaoNacional2020,
                         {
                             MudancaDoRazao::troca(66, selecao(contas({"6321", "6313", "6327"}), kCredora,
                                                               {F::CategoriaNacional, F::SemRpps})),
                             MudancaDoRazao::troca(81, selecao(kSuperavitUtilizadoRo, kDevedora, {F::SemEncerramento})),
                             MudancaDoRazao::troca(82, selecao(kReservaRpps2019, kDevedora, {F::SemEncerramento})),
                         });

const Razao kRazaoRo2021(
    kRazaoRo2020,
    {
        MudancaDoRazao::troca(66, selecao(contas({"6321", "6313", "6327"}), kCredora,
                                          {F::CategoriaNacional, F::SemRpps, F::EncerramentoDoBimestre},
                                          {F::CategoriaNacional, F::SemRpps, F::EncerramentoDoBimestre, F::SemRpps})),
    });

// The origin that reads a line's entries (whatever their date, with `semData`) and what chooses them:
// its selection, or the accounts its treasury item maps.
std::pair<Origem, Condicao> lancamentos(const LinhaRazao& l, bool semData)
{
    if (!l.item)
        return {semData ? Origem::LancamentoRazaoSemData : Origem::LancamentoRazao, l.selecao};
    return {semData ? Origem::LancamentoDoItemSemData : Origem::LancamentoDoItem,
            Condicao::e({Condicao::em(Coluna::AnexoStn, {kAnexoDosItens}),
                         Condicao::em(Coluna::ItemStn, {QString::number(l.item)})})};
}

// The balance of the entries of `l` that pass `condicao`, in the line's direction.
Parcela saldo(const LinhaRazao& l, bool semData, const QVector<Condicao>& condicao)
{
    const auto [origem, linha] = lancamentos(l, semData);
    return {origem, Condicao::e(QVector<Condicao>{linha} + condicao), l.credito ? 1 : -1};
}

QVector<Condicao> comFiltros(QVector<Condicao> condicao, const QVector<Filtro>& filtros, bool sexto)
{
    for (Filtro f : filtros)
        condicao << condicaoDoFiltro(f, sexto);
    return condicao;
}

// SALDO_ANT, the opening balance (none for a line without one), and SALDO_BIM, the balance at the
// period's end `fim`. sexto: the sixth bimester, whose closing entries count.
Regra saldos(const LinhaRazao& l, bool sexto, const QDate& fim)
{
    const QVector<Condicao> doPlano{regras::entidadeDoLancamentoExiste(), regras::contaDoLancamentoNoPlano()};
    ValorRegra anterior{QStringLiteral("SALDO_ANT"), {}};
    if (!l.semSaldoAnterior)
        anterior.parcelas << saldo(l, true, comFiltros(doPlano, l.anterior, sexto) << abertura());
    Regra r;
    r.ate = fim;
    r.valores = {anterior, {QStringLiteral("SALDO_BIM"), {saldo(l, false, comFiltros(doPlano, l.bimestre, sexto))}}};
    return r;
}

// ---------------------------------------------------------------------------------------------
// SP's court
// ---------------------------------------------------------------------------------------------

// The accounts of SP's three value columns: the forecast or appropriation at the start, the updated
// one, and what was collected or liquidated.
struct ContasSp
{
    Condicao inicial;
    Condicao atualizada;
    Condicao realizada;
};

const ContasSp kContasReceitaSp{contas({"52111"}), contas({"52111", "5212101", "5212102", "52129"}), contas({"6212"})};
const ContasSp kContasDeducaoSp{contas({"52112"}), contas({"52112", "521210301", "5212104", "5212199"}),
                                contas({"6213"})};
const ContasSp kContasDespesaSp{contas({"5221101"}), contas({"5221", "52213"}), contas({"6221303", "6221304"})};

// The revenue codes of the court's ledger (CONDIA_JUV.CODRE) are digits only: every prefix is written
// without points.
Condicao receitaSp(const QStringList& inclui, const QStringList& exclui = {})
{
    return Condicao::prefixos(Coluna::ReceitaRazao, inclui, exclui);
}

// An expense class as the entry stores it, with its points; with `semIntra`, not of modality 91.
Condicao despesaSp(const QString& classe, bool semIntra = true)
{
    return Condicao::prefixos(Coluna::ClassePropriaRazao, {classe},
                              semIntra ? QStringList{QStringLiteral("_._.91")} : QStringList());
}

using CondicoesSp = EdicaoDeTabela<Condicao>;
using MudancaSp = Mudanca<Condicao>;

// The revenue and expense conditions of 2019's lines, which also take the intra-budget revenues
// (codes of 7 and 8) and leave modality 91 in.
const QStringList kConveniosSp2019{"241810", "242810", "243810", "244801", "843810"};
const CondicoesSp kCondicoesSp2019{
    {2, receitaSp({"11", "71"})},
    {4, receitaSp({"1218", "7218"})},
    {5, receitaSp({"12", "72"}, {"1218", "7218"})},
    {7, receitaSp({"13", "73"})},
    {8, receitaSp({"1321", "1322", "1323", "7322", "7323"})},
    {9, receitaSp({"17", "77"})},
    {11, receitaSp({"14", "15", "16", "19", "74", "75", "76", "79"})},
    {13, receitaSp({"21", "81"})},
    {14, receitaSp({"23", "83"})},
    {15, receitaSp({"22", "82"})},
    {17, receitaSp(kConveniosSp2019)},
    {18, receitaSp({"24", "84"}, kConveniosSp2019)},
    {19, receitaSp({"29", "89"})},
    {24, despesaSp(QStringLiteral("3.1"), false)},
    {25, despesaSp(QStringLiteral("3.2"), false)},
    {26, despesaSp(QStringLiteral("3.3"), false)},
    {29, despesaSp(QStringLiteral("4.4"), false)},
    {31, despesaSp(QStringLiteral("4.5.90.66"), false)},
    {32, despesaSp(QStringLiteral("4.5.90.64"), false)},
    {33, Condicao::prefixos(Coluna::ClassePropriaRazao, {"4.5.50", "4.5.90"}, {"_._.__.64", "_._.__.66"})},
    {34, despesaSp(QStringLiteral("4.6"), false)},
    {36, despesaSp(QStringLiteral("9"), false)},
};

// 2020: the budget's own revenues, the alienations and the inversions by kind, modality 91 out.
const QStringList kConveniosSp2020{"241810", "242810", "243810", "244801"};
const CondicoesSp kCondicoesSp2020{
    {2, receitaSp({"11"})},
    {4, receitaSp({"1218"})},
    {5, receitaSp({"12"}, {"1218"})},
    {7, receitaSp({"13"})},
    {8, receitaSp({"1321", "1322", "1323"})},
    {9, receitaSp({"17"})},
    {11, receitaSp({"14", "15", "16", "19"})},
    {13, receitaSp({"21"})},
    {14, receitaSp({"23"})},
    {16, receitaSp({"22180111"})},
    {17, receitaSp({"22180121"})},
    {18, receitaSp({"22"}, {"22180111", "22180121"})},
    {20, receitaSp(kConveniosSp2020)},
    {21, receitaSp({"24"}, kConveniosSp2020)},
    {22, receitaSp({"29"})},
    {27, despesaSp(QStringLiteral("3.1"))},
    {28, despesaSp(QStringLiteral("3.2"))},
    {29, despesaSp(QStringLiteral("3.3"))},
    {32, despesaSp(QStringLiteral("4.4"))},
    {34, despesaSp(QStringLiteral("4.5.__.66"))},
    {35, despesaSp(QStringLiteral("4.5.__.64"))},
    {36, Condicao::prefixos(Coluna::ClassePropriaRazao, {"4.5.__"}, {"_._.91", "_._.__.64", "_._.__.66"})},
    {37, despesaSp(QStringLiteral("4.6"), false)},
    {39, despesaSp(QStringLiteral("9"), false)},
};

// 2022: the revenue codes of that year's manual, and the amortisation without modality 91.
const QStringList kConveniosSp2022{"2414", "2422", "2432", "244150", "244151"};
const CondicoesSp kCondicoesSp2022(kCondicoesSp2020,
                                   {
                                       MudancaSp::troca(4, receitaSp({"1215"})),
                                       MudancaSp::troca(5, receitaSp({"12"}, {"1215"})),
                                       MudancaSp::troca(16, receitaSp({"22110101"})),
                                       MudancaSp::troca(17, receitaSp({"22110201"})),
                                       MudancaSp::troca(18, receitaSp({"22"}, {"22110101", "22110201"})),
                                       MudancaSp::troca(20, receitaSp(kConveniosSp2022)),
                                       MudancaSp::troca(21, receitaSp({"24"}, kConveniosSp2022)),
                                       MudancaSp::troca(37, despesaSp(QStringLiteral("4.6"))),
                                   });

// The three balances of a revenue or expense line of SP's court layout, up to the end date and without
// the closing entries, of an entity there is: the forecast or appropriation (debit balances) and what
// was realised (credit). The deduction line's balances are negated.
Regra saldosSp(const ContasSp& c, const Condicao& linha, bool negativa, const QDate& fim)
{
    const Condicao doAno = Condicao::e({linha, regras::entidadeDoLancamentoExiste(), doExercicio()});
    const int sinal = negativa ? -1 : 1;
    Regra r;
    r.ate = fim;
    r.valores = {
        {QStringLiteral("VALOR_1"), {{Origem::LancamentoRazao, Condicao::e({c.inicial, doAno}), -sinal}}},
        {QStringLiteral("VALOR_2"), {{Origem::LancamentoRazao, Condicao::e({c.atualizada, doAno}), -sinal}}},
        {QStringLiteral("VALOR_3"), {{Origem::LancamentoRazao, Condicao::e({c.realizada, doAno}), sinal}}},
    };
    return r;
}

// A debt line of SP's court layout. The court leaves the consolidated debt's and the financial
// assets' accounts to the entity: they are the national statement's treasury items; the recognised
// liabilities and the deposits take the national lines' accounts. A code of no row reads every
// account.
struct DividaSp
{
    LinhaRazao linha;
    Condicao extra{};       // a further condition of its three balances
    bool depositos = false; // the restitutable deposits: no opening balance, none before the first bimester
};

using DividasSp = EdicaoDeTabela<DividaSp>;
using MudancaDaDividaSp = Mudanca<DividaSp>;

const Condicao kAtivoDisponivelSp = contas({QStringLiteral("111")}, {QStringLiteral("11112")});

// 2019: the consolidated debt (40), the deductions' available assets, financial holdings and
// processed commitments still to be paid (42 to 44), the privatisations (46) and the recognised
// liabilities (47).
const DividasSp kDividaSp2019{
    {40, {itemStn(200, kCredora)}},
    {42, {selecao(kAtivoDisponivelSp, kDevedora)}},
    {43, {itemStn(205, kDevedora)}},
    {44, {selecao(contas({"8962101", "8962202"}), kCredora)}},
    {46, {selecao(contas({"6212"}), kCredora)}},
    {47, {selecao(kPassivos2019, kCredora)}},
};

// 2020: the same lines three codes further on.
const DividasSp kDividaSp2020(kDividaSp2019, {MudancaDaDividaSp::desloca(40, 47, 3)});

// 2021: the available assets without the pension institute's.
const DividasSp kDividaSp2021(kDividaSp2020,
                              {
                                  MudancaDaDividaSp::troca(45, {selecao(kAtivoDisponivelSp, kDevedora), semRpps()}),
                              });

// 2022 (after 2020's): the recognised liabilities on the accounts of that year, and the restitutable
// deposits.
const DividasSp kDividaSp2022(kDividaSp2020,
                              {
                                  MudancaDaDividaSp::troca(50, {selecao(kPassivos2022, kCredora)}),
                                  MudancaDaDividaSp::acrescenta(54, {selecao(kDepositos, kCredora), {}, true}),
                              });

// A debt line's balances of an entity there is, `extra` what the edition adds to every debt line:
// VALOR_1, the opening balance, and VALOR_3, the balance at the end date `fim`.
Regra dividaSp(const DividaSp& d, const Condicao& extra, const QDate& fim)
{
    const QVector<Condicao> condicao{regras::entidadeDoLancamentoExiste(), d.extra, extra};
    ValorRegra anterior{QStringLiteral("VALOR_1"), {}};
    if (!d.depositos)
        anterior.parcelas << saldo(d.linha, true, QVector<Condicao>(condicao) << abertura());
    Regra r;
    r.ate = fim;
    r.valores = {anterior, {QStringLiteral("VALOR_3"), {saldo(d.linha, false, condicao)}}};
    return r;
}

// VALOR_2: the same line's balance at the previous bimester's end `dtf` (none for the deposits in the
// first bimester).
Regra dividaSpAnterior(const DividaSp& d, const Condicao& extra, const QDate& dtf, bool primeiroBimestre)
{
    ValorRegra valor{QStringLiteral("VALOR_2"), {}};
    if (!(d.depositos && primeiroBimestre))
        valor.parcelas << saldo(d.linha, false, {regras::entidadeDoLancamentoExiste(), d.extra, extra});
    Regra r;
    r.ate = dtf;
    r.valores = {valor};
    return r;
}

} // namespace razao

} // namespace

// ---------------------------------------------------------------------------------------------
// The editions
// ---------------------------------------------------------------------------------------------

// Everything one edition of annex 6 chooses: its lines, sums and rules, and how the module fills it.
struct EdicaoAnexo6
{
    FormaAnexo6 forma;
    const Linhas* linhas = nullptr;
    const Somas* somas = nullptr;

    // The national statement (and RO's): the revenue codes, the expense categories and the ledger
    // lines.
    const Receitas* receitas = nullptr;
    const regrasDaLinha::CategoriasDasRegras* categorias = nullptr;
    const razao::Razao* razao = nullptr;

    // SP's court layout: the deduction line, the revenue and expense conditions, the debt lines and
    // whether every debt line leaves out the pension institute's entries.
    int linhaDeducaoSp = 0;
    const razao::CondicoesSp* condicoesSp = nullptr;
    const razao::DividasSp* dividaSp = nullptr;
    bool dividaSpSemRpps = false;
};

namespace {

// The forms: the targets' lines, the surplus line, the deposits' line, the pension regime's
// adjustments and SP's net fiscal debt.
const FormaAnexo6 kFormaNacional2019{false, 57, 61, 80, 0, false, 0};
// 2020: the pension regime's adjustments on a line of their own, the information one code further on.
const FormaAnexo6 kFormaNacional2020{false, 57, 61, 81, 0, true, 0};
// 2022: the restitutable deposits reduce the cash.
const FormaAnexo6 kFormaNacional2022{false, 57, 61, 81, 83, true, 0};
const FormaAnexo6 kFormaSp2019{true, 39, 50, 80, 0, false, 48};
// 2020: three capital lines more, every later code three further on.
const FormaAnexo6 kFormaSp2020{true, 42, 53, 81, 0, false, 51};

using regrasDaLinha::kCategorias2019;
using regrasDaLinha::kCategorias2021;
using regrasDaLinha::kCategorias2022;
using namespace razao;

// RO's court takes the national lines of 2019 and 2020 with revenue codes and ledger lines of its own;
// those of 2021 stay from then on. 2020's expense rules are 2019's.
const Edicao<EdicaoAnexo6> kEdicoesAnexo6[] = {
    {2019,
     2019,
     "SP",
     {kFormaSp2019, &kLinhasSp2019, &kSomasSp2019, nullptr, nullptr, nullptr, 21, &kCondicoesSp2019, &kDividaSp2019,
      false}},
    {2020,
     2020,
     "SP",
     {kFormaSp2020, &kLinhasSp2020, &kSomasSp2020, nullptr, nullptr, nullptr, 24, &kCondicoesSp2020, &kDividaSp2020,
      false}},
    {2021,
     2021,
     "SP",
     {kFormaSp2020, &kLinhasSp2020, &kSomasSp2020, nullptr, nullptr, nullptr, 24, &kCondicoesSp2020, &kDividaSp2021,
      false}},
    {2022,
     2022,
     "SP",
     {kFormaSp2020, &kLinhasSp2022, &kSomasSp2022, nullptr, nullptr, nullptr, 24, &kCondicoesSp2022, &kDividaSp2022,
      true}},
    {2019,
     2019,
     "RO",
     {kFormaNacional2019, &kLinhasNacional2019, &kSomasNacionais, &kReceitasRo, &kCategorias2019, &kRazaoRo2019}},
    {2020,
     2020,
     "RO",
     {kFormaNacional2020, &kLinhasNacional2020, &kSomasNacionais, &kReceitasRo, &kCategorias2019, &kRazaoRo2020}},
    {2021,
     2022,
     "RO",
     {kFormaNacional2020, &kLinhasNacional2020, &kSomasNacionais, &kReceitasRo, &kCategorias2019, &kRazaoRo2021}},
    {2019,
     2019,
     layouts::kNacional,
     {kFormaNacional2019, &kLinhasNacional2019, &kSomasNacionais, &kReceitas2019, &kCategorias2019,
      &kRazaoNacional2019}},
    {2020,
     2020,
     layouts::kNacional,
     {kFormaNacional2020, &kLinhasNacional2020, &kSomasNacionais, &kReceitas2020, &kCategorias2019,
      &kRazaoNacional2020}},
    {2021,
     2021,
     layouts::kNacional,
     {kFormaNacional2020, &kLinhasNacional2021, &kSomasNacionais, &kReceitas2021, &kCategorias2021,
      &kRazaoNacional2021}},
    {2022,
     2022,
     layouts::kNacional,
     {kFormaNacional2022, &kLinhasNacional2022, &kSomasNacionais, &kReceitas2022, &kCategorias2022,
      &kRazaoNacional2022}},
};

// A municipality of RS keeps the revenue codes of 2021 in the national statement of 2022: looked up
// by the state the municipality is in, whatever the layout.
const Edicao<const Receitas*> kReceitasDoEstadoAnexo6[] = {
    {2022, 2022, "RS", &kReceitas2021},
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The catalogue
// ---------------------------------------------------------------------------------------------

MontaAnexo6::MontaAnexo6(const ContextoCatalogo& contexto, const PeriodoAnexo6& periodo)
    : CatalogoAnexo(contexto), m_periodo(periodo), m_edicao(edicaoDe(VarianteAnexo::de(contexto), kEdicoesAnexo6))
{
}

const FormaAnexo6* MontaAnexo6::formaDe(const VarianteAnexo& variante)
{
    const EdicaoAnexo6* e = edicaoDe(variante, kEdicoesAnexo6);
    return e ? &e->forma : nullptr;
}

QStringList MontaAnexo6::problemasDasEdicoes()
{
    // Every table an edition builds with, each once, however many editions share it (a table's problems
    // include those of the tables it is written over).
    QStringList p;
    ProblemasDasTabelas de(p);
    for (const Edicao<EdicaoAnexo6>& e : kEdicoesAnexo6) {
        const EdicaoAnexo6& t = e.valor;
        const QString nome = e.nome();
        de(nome + QStringLiteral(" linhas"), t.linhas);
        de(nome + QStringLiteral(" somas"), t.somas);
        de(nome + QStringLiteral(" receitas"), t.receitas);
        de(nome + QStringLiteral(" categorias"), t.categorias);
        de(nome + QStringLiteral(" razão"), t.razao);
        de(nome + QStringLiteral(" condições do SP"), t.condicoesSp);
        de(nome + QStringLiteral(" dívida do SP"), t.dividaSp);
    }
    for (const Edicao<const Receitas*>& e : kReceitasDoEstadoAnexo6)
        de(e.nome() + QStringLiteral(" receitas"), e.valor);
    return p;
}

const FormaAnexo6& MontaAnexo6::forma() const
{
    return m_edicao->forma;
}

QVector<LinhaAnexo> MontaAnexo6::linhas(const QString& secao) const
{
    if (!m_edicao)
        return {};
    const QVector<LinhaAnexo> l = linhasDaEdicao(*m_edicao->linhas, [](const QString& texto) { return texto; });
    if (secao.isEmpty())
        return l;
    QVector<LinhaAnexo> daSecao;
    for (const LinhaAnexo& x : l)
        if (x.tipoRelatorio == secao)
            daSecao << x;
    return daSecao;
}

QVector<SomaAnexo> MontaAnexo6::somasDoTipo(int tipo) const
{
    QVector<SomaAnexo> somas;
    if (!m_edicao)
        return somas;
    for (const auto& [alvo, d] : m_edicao->somas->linhas()) {
        if (d.tipo == tipo)
            somas.append({alvo, QString::fromLatin1(d.lista), QString(), MontaAnexo6::colunasDoTipo(tipo)});
    }
    return somas;
}

QVector<SomaAnexo> MontaAnexo6::somas(const QString& secao) const
{
    if (secao.isEmpty())
        return somasDoTipo(1) + somasDoTipo(2) + somasDoTipo(3);
    if (secao == kReceita)
        return somasDoTipo(1);
    if (secao == kDespesa)
        return somasDoTipo(2);
    if (secao == kCalculoNominal)
        return somasDoTipo(3);
    return {};
}

int MontaAnexo6::tipoDaSecao(const QString& secao) const
{
    if (!m_edicao)
        return 0;
    if (m_edicao->forma.razaoSp) {
        if (secao == kReceita || secao == kDespesa)
            return 1;
        return secao == kCalculoNominal ? 2 : 0;
    }
    if (secao == kReceita)
        return 1;
    if (secao == kDespesa)
        return 2;
    if (secao == QLatin1String("JUROS_NOMINAIS") || secao == kCalculoNominal ||
        secao == QLatin1String("AJUSTE_METODOLOGICO") || secao == QLatin1String("INF_ADICIONAL"))
        return 3;
    return 0;
}

MontaAnexo6::CondicaoReceita MontaAnexo6::condicaoReceita(int codigo) const
{
    if (!m_edicao || !m_edicao->receitas)
        return {};
    const auto* doEstado = edicaoDe(VarianteAnexo::doEstado(contexto().ano, contexto().uf), kReceitasDoEstadoAnexo6);
    const Receitas* t = doEstado ? *doEstado : m_edicao->receitas;
    return t->valor(codigo).value_or(CondicaoReceita());
}

std::optional<Regra> MontaAnexo6::regra(int codigo, int tipo) const
{
    if (!m_edicao)
        return std::nullopt;
    // Only the lines a section reads from the database have a rule, of the section's kind (and, of SP's
    // debt, of its balance at the previous bimester's end). Read in the edition's table, as linhas()
    // reads it, without making every line's caption.
    const auto l = m_edicao->linhas->valor(codigo);
    if (!l || l->filtro != QLatin1String("SQL"))
        return std::nullopt;
    const EdicaoAnexo6& e = *m_edicao;
    const int daSecao = tipoDaSecao(l->tipoRelatorio);
    const bool dividaAnterior = e.forma.razaoSp && daSecao == 2 && tipo == kDividaAnteriorSp;
    if (!daSecao || (tipo != daSecao && !dividaAnterior))
        return std::nullopt;
    const QDate fim = DateText::fromStatement(m_periodo.dataFim);
    if (e.forma.razaoSp) {
        if (tipo == 1) {
            if (codigo == e.linhaDeducaoSp)
                return saldosSp(kContasDeducaoSp, Condicao(), true, fim);
            return saldosSp(l->tipoRelatorio == kDespesa ? kContasDespesaSp : kContasReceitaSp,
                            e.condicoesSp->valor(codigo).value_or(Condicao()), false, fim);
        }
        const DividaSp d = e.dividaSp->valor(codigo).value_or(DividaSp());
        const Condicao extra = e.dividaSpSemRpps ? semRpps() : Condicao();
        if (dividaAnterior)
            return dividaSpAnterior(d, extra, DateText::fromStatement(m_periodo.dtf),
                                    m_periodo.bimestre == QLatin1String("1"));
        return dividaSp(d, extra, fim);
    }
    switch (tipo) {
    case 1:
        return regrasDaLinha::receita(condicaoReceita(codigo), fim);
    case 2:
        return regrasDaLinha::despesa(e.categorias->valor(codigo).value_or(Condicao()), fim);
    default:
        return saldos(e.razao->valor(codigo).value_or(LinhaRazao()), m_periodo.bimestre == QLatin1String("6"), fim);
    }
}
