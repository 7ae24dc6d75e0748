/*
 * Decides, for a year, layout and pension plan, which lines annex 4 prints, how its totals add up
 * and which records fill the other lines. The constructor finds an EdicaoAnexo4, a set of pointers
 * to constant tables, and the methods read from it: linhas and somas give the catalogue,
 * calculaResultado names the totals to subtract, and regra turns a line's ConsultaDeclarada into a
 * typed rule for the caller. The plan held in EstadoAnexo4 picks between two sets of tables. Many
 * tables are an earlier table plus changes, so their order of definition has to be kept.
 */
#include "annexes/rreo/MontaAnexo4.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/ReceitasPrevidenciarias.h"
#include "platform/DateText.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include <QRegularExpression>

namespace {

using regras::Coluna;
using regras::Condicao;

// These texts have to match kNomesDasSecoes letter by letter: lines and sums take their section
// name from that array, while numeroDaSecao, somaDaSecao and tipoDaSecao compare with the
// constants here. A section spelled differently in the two places would get number 0, no sums and
// Tipo::Nenhum.
const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kAporte = QStringLiteral("APORTE");
const QString kRppsOrc = QStringLiteral("RPPS_ORC");
const QString kRppsAnt = QStringLiteral("RPPS_ANT");
const QString kDireitoRpps = QStringLiteral("DIREITO_RPPS");
const QString kRecAdm = QStringLiteral("REC_ADM");
const QString kDespAdm = QStringLiteral("DESP_ADM");
const QString kDireitoAdm = QStringLiteral("DIREITO_ADM");
const QString kRecPrevTes = QStringLiteral("REC_PREV_TES");
const QString kDespPrevTes = QStringLiteral("DESP_PREV_TES");
// Used in the forms' section lists alone; the line tables and the lookups by section go by
// kRppsOrc and kRppsAnt, two sections that share statement number 4.
const QString kRppsOrcAnt = QLatin1String(FormaAnexo4::kReserva);

const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

// The sections as the tables name them, in the order of MontaAnexo4::secoes().
enum Secao { R, D, A, RO, RA, DR, RAdm, DAdm, DirAdm, RPT, DPT };

// Indexed by Secao, so a section added to the enum needs its name at the same position here and in
// MontaAnexo4::secoes().
const char* const kNomesDasSecoes[] = {"RECEITA",     "DESPESA",      "APORTE",       "RPPS_ORC",
                                       "RPPS_ANT",    "DIREITO_RPPS", "REC_ADM",      "DESP_ADM",
                                       "DIREITO_ADM", "REC_PREV_TES", "DESP_PREV_TES"};

// A row of a table of lines or sums: the same code repeats across sections, so the key is both.
constexpr int chave(Secao secao, int codigo)
{
    return (secao + 1) * 100 + codigo;
}

int codigoDaChave(int chave)
{
    // Undoes chave for the code alone: 212 % 100 gives 12. The section is not recovered here,
    // which is why the declared lines and sums carry it themselves.
    return chave % 100;
}

// ---------------------------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------------------------
// An edition's lines for a plan are its revenue lines, its expense lines and the plan's own (the
// totals, the contributions, the reserve, the holdings and the sections only one plan has), each a
// table. The pay-as-you-go plan's own lines are the capitalised plan's of the year with its changes.

using Linhas = EdicaoDeTabela<LinhaDeclarada>;
using MudancaDeLinha = Mudanca<LinhaDeclarada>;

LinhaDeclarada linha(Secao secao, const QVector<int>& niveis, const QString& filtro, const char* descricao)
{
    // The description goes through fromUtf8 because it has accented letters, while the section
    // names are plain ASCII. The section is stored as text, since that is what MontaAnexo4::linhas
    // compares when it is asked for one section.
    return {niveis, filtro, {}, QString::fromUtf8(descricao), QLatin1String(kNomesDasSecoes[secao])};
}

// Codes 1, 27, 29 and 33 are absent on purpose: their text, or their very presence, depends on the
// plan, so they are in the plan tables, and linhas() joins the two. A "SOMA" line here needs a row
// in the year's sums, and a "SQL" line one in the year's revenue readings.
const Linhas kLinhasReceitas2019{
    {chave(R, 2), linha(R, {1, 1, 0, 0}, kSoma, "  Receita de Contribuições dos Segurados")},
    {chave(R, 3), linha(R, {1, 1, 1, 0}, kSoma, "    Civil")},
    {chave(R, 4), linha(R, {1, 1, 1, 10}, kSql, "      Ativo")},
    {chave(R, 5), linha(R, {1, 1, 1, 20}, kSql, "      Inativo")},
    {chave(R, 6), linha(R, {1, 1, 1, 30}, kSql, "      Pensionista")},
    {chave(R, 7), linha(R, {1, 1, 2, 0}, kSoma, "    Militar")},
    {chave(R, 8), linha(R, {1, 1, 2, 10}, kSql, "      Ativo")},
    {chave(R, 9), linha(R, {1, 1, 2, 20}, kSql, "      Inativo")},
    {chave(R, 10), linha(R, {1, 1, 2, 30}, kSql, "      Pensionista")},
    {chave(R, 11), linha(R, {1, 2, 0, 0}, kSoma, "  Receita de Contribuições Patronais")},
    {chave(R, 12), linha(R, {1, 2, 1, 0}, kSoma, "    Civil")},
    {chave(R, 13), linha(R, {1, 2, 1, 10}, kSql, "      Ativo")},
    {chave(R, 14), linha(R, {1, 2, 1, 20}, kSql, "      Inativo")},
    {chave(R, 15), linha(R, {1, 2, 1, 30}, kSql, "      Pensionista")},
    {chave(R, 16), linha(R, {1, 2, 2, 0}, kSoma, "    Militar")},
    {chave(R, 17), linha(R, {1, 2, 2, 10}, kSql, "      Ativo")},
    {chave(R, 18), linha(R, {1, 2, 2, 20}, kSql, "      Inativo")},
    {chave(R, 19), linha(R, {1, 2, 2, 30}, kSql, "      Pensionista")},
    {chave(R, 20), linha(R, {1, 3, 0, 0}, kSoma, "  Receita Patrimonial")},
    {chave(R, 21), linha(R, {1, 3, 1, 0}, kSql, "    Receitas Imobiliárias")},
    {chave(R, 22), linha(R, {1, 3, 2, 0}, kSql, "    Receitas de Valores Mobiliários")},
    {chave(R, 23), linha(R, {1, 3, 3, 0}, kSql, "    Outras Receitas Patrimoniais")},
    {chave(R, 24), linha(R, {1, 4, 0, 0}, kSql, "  Receita de Serviços")},
    {chave(R, 25), linha(R, {1, 5, 0, 0}, kSoma, "  Outras Receitas Correntes")},
    {chave(R, 26), linha(R, {1, 5, 1, 0}, kSql, "    Compensação Previdenciária do RGPS para o RPPS")},
    {chave(R, 28), linha(R, {1, 5, 3, 0}, kSql, "    Demais Receitas Correntes")},
    {chave(R, 30), linha(R, {2, 1, 0, 0}, kSql, "  Alienação de Bens, Direitos e Ativos")},
    {chave(R, 31), linha(R, {2, 2, 0, 0}, kSql, "  Amortização de Empréstimos")},
    {chave(R, 32), linha(R, {2, 3, 0, 0}, kSql, "  Outras Receitas de Capital")},
};

// 2021's chart counts the servants' contributions without the civil and military split.
const Linhas kLinhasReceitas2021{
    {chave(R, 2), linha(R, {1, 1, 0, 0}, kSoma, "  Receita de Contribuições dos Segurados")},
    {chave(R, 3), linha(R, {1, 1, 1, 10}, kSql, "    Ativo")},
    {chave(R, 4), linha(R, {1, 1, 1, 20}, kSql, "    Inativo")},
    {chave(R, 5), linha(R, {1, 1, 1, 30}, kSql, "    Pensionista")},
    {chave(R, 6), linha(R, {1, 2, 0, 0}, kSoma, "  Receita de Contribuições Patronais")},
    {chave(R, 7), linha(R, {1, 2, 1, 10}, kSql, "    Ativo")},
    {chave(R, 8), linha(R, {1, 2, 1, 20}, kSql, "    Inativo")},
    {chave(R, 9), linha(R, {1, 2, 1, 30}, kSql, "    Pensionista")},
    {chave(R, 10), linha(R, {1, 3, 0, 0}, kSoma, "  Receita Patrimonial")},
    {chave(R, 11), linha(R, {1, 3, 1, 10}, kSql, "    Receitas Imobiliárias")},
    {chave(R, 12), linha(R, {1, 3, 2, 20}, kSql, "    Receitas de Valores Mobiliários")},
    {chave(R, 13), linha(R, {1, 3, 3, 30}, kSql, "    Outras Receitas Patrimoniais")},
    {chave(R, 14), linha(R, {1, 4, 0, 0}, kSql, "  Receita de Serviços")},
    {chave(R, 15), linha(R, {1, 5, 0, 0}, kSoma, "  Outras Receitas Correntes")},
    {chave(R, 16), linha(R, {1, 5, 1, 0}, kSql, "    Compensação Previdenciária entre os Regimes")},
    {chave(R, 18), linha(R, {1, 5, 3, 0}, kSql, "    Demais Receitas Correntes")},
    {chave(R, 20), linha(R, {2, 1, 0, 0}, kSql, "  Alienação de Bens, Direitos e Ativos")},
    {chave(R, 21), linha(R, {2, 2, 0, 0}, kSql, "  Amortização de Empréstimos")},
    {chave(R, 22), linha(R, {2, 3, 0, 0}, kSql, "  Outras Receitas de Capital")},
};

const Linhas kLinhasReceitas2022(
    kLinhasReceitas2021,
    {MudancaDeLinha::troca(chave(R, 16), linha(R, {1, 5, 1, 0}, kSql, "    Compensação Financeira entre os Regimes"))});

// Codes 1, 4, 16 and 17 (the two group headings, the total and the result) come from the plan
// tables, whose roman numerals differ between the plans.
const Linhas kLinhasDespesas2019{
    {chave(D, 2), linha(D, {1, 1, 0, 0}, kSql, "  Despesas Correntes")},
    {chave(D, 3), linha(D, {1, 2, 0, 0}, kSql, "  Despesas de Capital")},
    {chave(D, 5), linha(D, {2, 1, 0, 0}, kSoma, "  Benefícios - Civil")},
    {chave(D, 6), linha(D, {2, 1, 1, 0}, kSql, "    Aposentadorias")},
    {chave(D, 7), linha(D, {2, 1, 2, 0}, kSql, "    Pensões")},
    {chave(D, 8), linha(D, {2, 1, 3, 0}, kSql, "    Outros Benefícios Previdenciários")},
    {chave(D, 9), linha(D, {2, 2, 0, 0}, kSoma, "  Benefícios - Militar")},
    {chave(D, 10), linha(D, {2, 2, 1, 0}, kSql, "    Reformas")},
    {chave(D, 11), linha(D, {2, 2, 2, 0}, kSql, "    Pensões")},
    {chave(D, 12), linha(D, {2, 2, 3, 0}, kSql, "    Outros Benefícios Previdenciários")},
    {chave(D, 13), linha(D, {2, 3, 0, 0}, kSoma, "  Outras Despesas Previdenciárias")},
    {chave(D, 14), linha(D, {2, 3, 1, 0}, kSql, "    Compensação Previdenciária do RPPS para o RGPS")},
    {chave(D, 15), linha(D, {2, 3, 2, 0}, kSql, "    Demais Despesas Previdenciárias")},
};

// 2020 has the administration's expense in a section of its own.
const Linhas kLinhasDespesas2020{
    {chave(D, 1), linha(D, {2, 1, 0, 0}, kSoma, "  Benefícios - Civil")},
    {chave(D, 2), linha(D, {2, 1, 1, 0}, kSql, "    Aposentadorias")},
    {chave(D, 3), linha(D, {2, 1, 2, 0}, kSql, "    Pensões")},
    {chave(D, 4), linha(D, {2, 1, 3, 0}, kSql, "    Outros Benefícios Previdenciários")},
    {chave(D, 5), linha(D, {2, 2, 0, 0}, kSoma, "  Benefícios - Militar")},
    {chave(D, 6), linha(D, {2, 2, 1, 0}, kSql, "    Reformas")},
    {chave(D, 7), linha(D, {2, 2, 2, 0}, kSql, "    Pensões")},
    {chave(D, 8), linha(D, {2, 2, 3, 0}, kSql, "    Outros Benefícios Previdenciários")},
    {chave(D, 9), linha(D, {2, 3, 0, 0}, kSoma, "  Outras Despesas Previdenciárias")},
    {chave(D, 10), linha(D, {2, 3, 1, 0}, kSql, "    Compensação Previdenciária do RPPS para o RGPS")},
    {chave(D, 11), linha(D, {2, 3, 2, 0}, kSql, "    Demais Despesas Previdenciárias")},
};

const Linhas kLinhasDespesas2021{
    {chave(D, 1), linha(D, {3, 1, 0, 0}, kSoma, "  Benefícios")},
    {chave(D, 2), linha(D, {3, 1, 1, 0}, kSql, "    Aposentadorias")},
    {chave(D, 3), linha(D, {3, 1, 2, 0}, kSql, "    Pensões por Morte")},
    {chave(D, 4), linha(D, {3, 2, 0, 0}, kSoma, "  Outras Despesas Previdenciárias")},
    {chave(D, 5), linha(D, {3, 2, 1, 0}, kSql, "    Compensação Previdencíaria entre os Regimes")},
    {chave(D, 6), linha(D, {3, 2, 2, 0}, kSql, "    Demais Despesas Previdenciárias")},
};

const Linhas kLinhasDespesas2022(
    kLinhasDespesas2021,
    {MudancaDeLinha::troca(chave(D, 5), linha(D, {3, 2, 1, 0}, kSql, "    Compensação Financeira entre os Regimes"))});

// RPPS_ORC has code 1 and RPPS_ANT code 2, although each section has a single line, because both
// sections read their statements under number 4. With the same code they would share one row of
// the readings.
const Linhas kLinhasPlanoP2019{
    {chave(R, 1), linha(R, {1, 0, 0, 0}, kSoma, "RECEITAS CORRENTES (I)")},
    {chave(R, 27),
     linha(R, {1, 5, 2, 0}, kSql, "    Aportes Periódicos para Amortização de Déficit Atuarial do RPPS (II)")},
    {chave(R, 29), linha(R, {2, 0, 0, 0}, kSoma, "RECEITAS DE CAPITAL (III)")},
    {chave(R, 33), linha(R, {3, 0, 0, 0}, kSoma, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (IV) = (I + III - II)")},
    {chave(D, 1), linha(D, {1, 0, 0, 0}, kSoma, "ADMINISTRAÇÃO (V)")},
    {chave(D, 4), linha(D, {2, 0, 0, 0}, kSoma, "PREVIDÊNCIA (VI)")},
    {chave(D, 16), linha(D, {3, 0, 0, 0}, kSoma, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (VII) = (V + VI)")},
    {chave(D, 17), linha(D, {4, 0, 0, 0}, kSoma, "RESULTADO PREVIDENCIÁRIO (VIII) = (IV - VII)")},
    {chave(A, 1), linha(A, {0, 0, 0, 0}, kSql, "Plano de Amortização - Contribuição Patronal Suplementar ")},
    {chave(A, 2), linha(A, {0, 0, 0, 0}, kSql, "Plano de Amortização - Aporte Periódico de Valores Predefinidos")},
    {chave(A, 3), linha(A, {0, 0, 0, 0}, kSql, "Outros Aportes para o RPPS ")},
    {chave(A, 4), linha(A, {0, 0, 0, 0}, kSql, "Recursos para Cobertura de Déficit Financeiro ")},
    {chave(RO, 1), linha(RO, {0, 0, 0, 0}, kSql, "VALOR")},
    {chave(RA, 2), linha(RA, {0, 0, 0, 0}, kSql, "VALOR")},
    {chave(DR, 1), linha(DR, {0, 0, 0, 0}, kSql, "Caixa e Equivalentes de Caixa ")},
    {chave(DR, 2), linha(DR, {0, 0, 0, 0}, kSql, "Investimentos e Aplicações")},
    {chave(DR, 3), linha(DR, {0, 0, 0, 0}, kSql, "Outros Bens e Direitos ")},
};

const Linhas kLinhasPlanoF2019(
    kLinhasPlanoP2019,
    {
        MudancaDeLinha::troca(chave(R, 1), linha(R, {1, 0, 0, 0}, kSoma, "RECEITAS CORRENTES (IX)")),
        MudancaDeLinha::retira(chave(R, 27)),
        MudancaDeLinha::troca(chave(R, 29), linha(R, {2, 0, 0, 0}, kSoma, "RECEITAS DE CAPITAL (X)")),
        MudancaDeLinha::troca(chave(R, 33), linha(R, {3, 0, 0, 0}, kSoma,
                                                  "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (XI) = (IX + X)")),
        MudancaDeLinha::troca(chave(D, 1), linha(D, {1, 0, 0, 0}, kSoma, "ADMINISTRAÇÃO (XII)")),
        MudancaDeLinha::troca(chave(D, 4), linha(D, {2, 0, 0, 0}, kSoma, "PREVIDÊNCIA (XIII)")),
        MudancaDeLinha::troca(chave(D, 16), linha(D, {3, 0, 0, 0}, kSoma,
                                                  "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (XIV) = (XII + XIII)")),
        MudancaDeLinha::troca(chave(D, 17),
                              linha(D, {4, 0, 0, 0}, kSoma, "RESULTADO PREVIDENCIÁRIO (XV) = (XI - XIV)")),
        MudancaDeLinha::troca(chave(A, 1),
                              linha(A, {0, 0, 0, 0}, kSql, "Recursos para Cobertura de Insuficiências Financeiras ")),
        MudancaDeLinha::troca(chave(A, 2), linha(A, {0, 0, 0, 0}, kSql, "Recursos para Formação de Reserva ")),
        MudancaDeLinha::retira(chave(A, 3)),
        MudancaDeLinha::retira(chave(A, 4)),
        MudancaDeLinha::retira(chave(RO, 1)),
        MudancaDeLinha::retira(chave(RA, 2)),
        MudancaDeLinha::retira(chave(DR, 1)),
        MudancaDeLinha::retira(chave(DR, 2)),
        MudancaDeLinha::retira(chave(DR, 3)),
    });

// 2020: the expense's total and result only, the administration's lines in the pay-as-you-go plan.
const Linhas kLinhasPlanoP2020(
    kLinhasPlanoP2019,
    {
        MudancaDeLinha::retira(chave(D, 1)),
        MudancaDeLinha::retira(chave(D, 4)),
        MudancaDeLinha::retira(chave(D, 16)),
        MudancaDeLinha::retira(chave(D, 17)),
        MudancaDeLinha::insereApos(chave(R, 33), chave(D, 12),
                                   linha(D, {3, 0, 0, 0}, kSoma, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (V)")),
        MudancaDeLinha::insereApos(chave(D, 12), chave(D, 13),
                                   linha(D, {4, 0, 0, 0}, kSoma, "RESULTADO PREVIDENCIÁRIO (VI) = (IV - V)")),
    });

const Linhas kLinhasPlanoF2020(
    kLinhasPlanoF2019,
    {
        MudancaDeLinha::troca(chave(R, 1), linha(R, {1, 0, 0, 0}, kSoma, "RECEITAS CORRENTES (VII)")),
        MudancaDeLinha::troca(chave(R, 29), linha(R, {2, 0, 0, 0}, kSoma, "RECEITAS DE CAPITAL (VIII)")),
        MudancaDeLinha::troca(chave(R, 33), linha(R, {3, 0, 0, 0}, kSoma,
                                                  "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (IX) = (VII + VIII)")),
        MudancaDeLinha::retira(chave(D, 1)),
        MudancaDeLinha::retira(chave(D, 4)),
        MudancaDeLinha::retira(chave(D, 16)),
        MudancaDeLinha::retira(chave(D, 17)),
        MudancaDeLinha::insereApos(chave(R, 33), chave(D, 12),
                                   linha(D, {3, 0, 0, 0}, kSoma, "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (X)")),
        MudancaDeLinha::insereApos(chave(D, 12), chave(D, 13),
                                   linha(D, {4, 0, 0, 0}, kSoma, "RESULTADO PREVIDENCIÁRIO (XI) = (IX - X)")),
        MudancaDeLinha::acrescenta(chave(RAdm, 1), linha(RAdm, {1, 0, 0, 0}, kSql, "RECEITAS CORRENTES")),
        MudancaDeLinha::acrescenta(chave(RAdm, 2), linha(RAdm, {2, 0, 0, 0}, kSoma,
                                                         "TOTAL DAS RECEITAS DA ADMINISTRAÇÃO RPPS - (XII)")),
        MudancaDeLinha::acrescenta(chave(DAdm, 1), linha(DAdm, {1, 0, 0, 0}, kSql, "DESPESAS CORRENTES (XIII)")),
        MudancaDeLinha::acrescenta(chave(DAdm, 2), linha(DAdm, {2, 0, 0, 0}, kSql, "DESPESAS DE CAPITAL (XIV)")),
        MudancaDeLinha::acrescenta(chave(DAdm, 3),
                                   linha(DAdm, {3, 0, 0, 0}, kSoma,
                                         "TOTAL DAS DESPESAS DA ADMINISTRAÇÃO RPPS (XV) = (XIII + XIV)")),
        MudancaDeLinha::acrescenta(chave(DAdm, 4), linha(DAdm, {4, 0, 0, 0}, kSoma,
                                                         "RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII – XV)")),
    });

// 2021: the funds in capitalisation and in distribution, the benefits kept by the treasury.
const Linhas kLinhasPlanoP2021{
    {chave(R, 1), linha(R, {1, 0, 0, 0}, kSoma, "RECEITAS CORRENTES (I) ")},
    {chave(R, 17),
     linha(R, {1, 5, 2, 0}, kSql, "    Aportes Periódicos para Amortização de Déficit Atuarial do RPPS (II) ")},
    {chave(R, 19), linha(R, {2, 0, 0, 0}, kSoma, "RECEITAS DE CAPITAL (III) ")},
    {chave(R, 23),
     linha(R, {3, 0, 0, 0}, kSoma, "TOTAL DAS RECEITAS DO FUNDO EM CAPITALIZAÇÃO - (IV) = (I + III - II)")},
    {chave(D, 7), linha(D, {4, 0, 0, 0}, kSoma, "TOTAL DAS DESPESAS DO FUNDO EM CAPITALIZAÇÃO (V) ")},
    {chave(D, 8), linha(D, {5, 0, 0, 0}, kSoma, "RESULTADO PREVIDENCIÁRIO - FUNDO EM CAPITALIZAÇÃO (VI) = (IV – V) ")},
    {chave(RA, 1), linha(RA, {6, 0, 0, 0}, kSql, "VALOR ")},
    {chave(RO, 2), linha(RO, {7, 0, 0, 0}, kSql, "VALOR ")},
    {chave(A, 1), linha(A, {8, 0, 0, 0}, kSql, "Plano de Amortização - Contribuição Patronal Suplementar ")},
    {chave(A, 2), linha(A, {8, 0, 0, 0}, kSql, "Plano de Amortização - Aporte Periódico de Valores Predefinidos ")},
    {chave(A, 3), linha(A, {8, 0, 0, 0}, kSql, "Outros Aportes para o RPPS ")},
    {chave(A, 4), linha(A, {8, 0, 0, 0}, kSql, "Recursos para Cobertura de Déficit Financeiro ")},
    {chave(DR, 1), linha(DR, {9, 0, 0, 0}, kSql, "Caixa e Equivalentes de Caixa ")},
    {chave(DR, 2), linha(DR, {9, 0, 0, 0}, kSql, "Investimentos e Aplicações ")},
    {chave(DR, 3), linha(DR, {9, 0, 0, 0}, kSql, "Outros Bens e Direitos ")},
    {chave(RPT, 1), linha(RPT, {10, 0, 0, 0}, kSql, "Contribuições dos Servidores ")},
    {chave(RPT, 2), linha(RPT, {10, 0, 0, 0}, kSql, "Demais Receitas Previdenciárias ")},
    {chave(RPT, 3), linha(RPT, {10, 0, 0, 0}, kSoma, "TOTAL DAS RECEITAS (BENEFÍCIOS MANTIDOS PELO TESOURO) (XVII) ")},
    {chave(DPT, 1), linha(DPT, {11, 0, 0, 0}, kSql, "Aposentadorias  ")},
    {chave(DPT, 2), linha(DPT, {11, 0, 0, 0}, kSql, "Pensões ")},
    {chave(DPT, 3), linha(DPT, {11, 0, 0, 0}, kSql, "Outras Despesas Previdenciárias")},
    {chave(DPT, 4), linha(DPT, {11, 0, 0, 0}, kSoma, "TOTAL DAS DESPESAS (BENEFÍCIOS MANTIDOS PELO TESOURO) (XVIII) ")},
    {chave(DPT, 5),
     linha(DPT, {12, 0, 0, 0}, kSoma, "RESULTADO DOS BENEFÍCIOS MANTIDOS PELO TESOURO (XIX) = (XVII - XVIII) ")},
};

// Levels continue from section to section here as well: contributions are at 6 and the
// administration at 7 and 8. That is why 2022's version, which inserts holdings at level 7, has to
// rewrite the administration's rows with levels from 8 on although their texts stay the same.
const Linhas kLinhasPlanoF2021{
    {chave(R, 1), linha(R, {1, 0, 0, 0}, kSoma, "RECEITAS CORRENTES (VII) ")},
    {chave(R, 19), linha(R, {2, 0, 0, 0}, kSoma, "RECEITAS DE CAPITAL (VIII) ")},
    {chave(R, 23), linha(R, {3, 0, 0, 0}, kSoma, "TOTAL DAS RECEITAS DO FUNDO EM REPARTIÇÃO (IX) = (VII + VIII) ")},
    {chave(D, 7), linha(D, {4, 0, 0, 0}, kSoma, "TOTAL DAS DESPESAS DO FUNDO EM REPARTIÇÃO (X) ")},
    {chave(D, 8), linha(D, {5, 0, 0, 0}, kSoma, "RESULTADO PREVIDENCÍARIO - FUNDO EM REPARTIÇÃO (XI) = (IX - X) ")},
    {chave(A, 1), linha(A, {6, 0, 0, 0}, kSql, "Recursos para Cobertura de Insuficiências Financeiras ")},
    {chave(A, 2), linha(A, {6, 0, 0, 0}, kSql, "Recursos para Formação de Reserva ")},
    {chave(RAdm, 1), linha(RAdm, {7, 0, 0, 0}, kSql, "Receitas Correntes ")},
    {chave(RAdm, 2), linha(RAdm, {7, 0, 0, 0}, kSoma, "TOTAL DAS RECEITAS DA ADMINISTRAÇÃOP RPPS (XII) ")},
    {chave(DAdm, 1), linha(DAdm, {8, 0, 0, 0}, kSoma, "Despesas Correntes (XIII) ")},
    {chave(DAdm, 2), linha(DAdm, {8, 0, 0, 0}, kSql, "  Pessoal e Encargos Sociais ")},
    {chave(DAdm, 3), linha(DAdm, {8, 0, 0, 0}, kSql, "  Demais Despesas Correntes ")},
    {chave(DAdm, 4), linha(DAdm, {8, 0, 0, 0}, kSql, "Despesas de Capital (XIV) ")},
    {chave(DAdm, 5),
     linha(DAdm, {8, 0, 0, 0}, kSoma, "TOTAL DAS DESPESAS DA ADMINISTRAÇÃO RPPS (XV) = (XIII) + (XIV) ")},
    {chave(DAdm, 6), linha(DAdm, {8, 0, 0, 0}, kSoma, "RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII-XV) ")},
};

// 2022: the pay-as-you-go plan has holdings of its own and the administration's.
const Linhas kLinhasPlanoF2022(
    kLinhasPlanoF2021,
    {
        MudancaDeLinha::insereApos(chave(A, 2), chave(DR, 1),
                                   linha(DR, {7, 0, 0, 0}, kSql, "Caixa e Equivalentes de Caixa ")),
        MudancaDeLinha::insereApos(chave(DR, 1), chave(DR, 2),
                                   linha(DR, {7, 0, 0, 0}, kSql, "Investimentos e Aplicações ")),
        MudancaDeLinha::insereApos(chave(DR, 2), chave(DR, 3),
                                   linha(DR, {7, 0, 0, 0}, kSql, "Outros Bens e Direitos ")),
        MudancaDeLinha::troca(chave(RAdm, 1), linha(RAdm, {8, 0, 0, 0}, kSql, "Receitas Correntes ")),
        MudancaDeLinha::troca(chave(RAdm, 2),
                              linha(RAdm, {8, 0, 0, 0}, kSoma, "TOTAL DAS RECEITAS DA ADMINISTRAÇÃOP RPPS (XII) ")),
        MudancaDeLinha::troca(chave(DAdm, 1), linha(DAdm, {9, 0, 0, 0}, kSoma, "Despesas Correntes (XIII) ")),
        MudancaDeLinha::troca(chave(DAdm, 2), linha(DAdm, {9, 0, 0, 0}, kSql, "  Pessoal e Encargos Sociais ")),
        MudancaDeLinha::troca(chave(DAdm, 3), linha(DAdm, {9, 0, 0, 0}, kSql, "  Demais Despesas Correntes ")),
        MudancaDeLinha::troca(chave(DAdm, 4), linha(DAdm, {9, 0, 0, 0}, kSql, "Despesas de Capital (XIV) ")),
        MudancaDeLinha::troca(chave(DAdm, 5), linha(DAdm, {9, 0, 0, 0}, kSoma,
                                                    "TOTAL DAS DESPESAS DA ADMINISTRAÇÃO RPPS (XV) = (XIII) + (XIV) ")),
        MudancaDeLinha::troca(chave(DAdm, 6),
                              linha(DAdm, {10, 0, 0, 0}, kSoma, "RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII-XV) ")),
        MudancaDeLinha::acrescenta(chave(DirAdm, 1),
                                   linha(DirAdm, {11, 0, 0, 0}, kSql, "Caixa e Equivalentes de Caixa ")),
        MudancaDeLinha::acrescenta(chave(DirAdm, 2), linha(DirAdm, {11, 0, 0, 0}, kSql, "Investimentos e Aplicações ")),
        MudancaDeLinha::acrescenta(chave(DirAdm, 3), linha(DirAdm, {11, 0, 0, 0}, kSql, "Outros Bens e Direitos ")),
    });

// SP's court: one list for both plans.
const Linhas kLinhasSp2022{
    {chave(R, 1), linha(R, {1, 0, 0, 0}, kSoma, "RECEITAS CORRENTES (I)")},
    {chave(R, 2), linha(R, {1, 1, 0, 0}, kSoma, "  Receitas de Contribuições")},
    {chave(R, 3), linha(R, {1, 1, 1, 0}, kSql, "    Contribuição do Servidor Ativo Civil")},
    {chave(R, 4), linha(R, {1, 1, 2, 0}, kSql, "    Contribuição do Servidor Inativo Civil")},
    {chave(R, 5), linha(R, {1, 1, 3, 0}, kSql, "    Contribuição de Pensionista Civil")},
    {chave(R, 6), linha(R, {1, 2, 0, 0}, kSql, "  Compensação Previdenciária entre RGPS e RPPS")},
    {chave(R, 7), linha(R, {1, 3, 0, 0}, kSoma, "  Receita Patrimonial")},
    {chave(R, 8), linha(R, {1, 3, 1, 0}, kSql, "    Receitas Imobiliárias")},
    {chave(R, 9), linha(R, {1, 3, 2, 0}, kSql, "    Receitas de Valores Mobiliários")},
    {chave(R, 10), linha(R, {1, 3, 3, 0}, kSql, "    Outras Receitas Patrimoniais")},
    {chave(R, 11), linha(R, {1, 4, 0, 0}, kSql, "  Outras Receitas Correntes")},
    {chave(R, 12), linha(R, {2, 0, 0, 0}, kSoma, "RECEITAS DE CAPITAL (II)")},
    {chave(R, 13), linha(R, {2, 1, 0, 0}, kSql, "    Alienação de Bens")},
    {chave(R, 14), linha(R, {2, 2, 0, 0}, kSql, "    Amortização de Empréstimos")},
    {chave(R, 15), linha(R, {2, 3, 0, 0}, kSql, "    Outras Receitas de Capital")},
    {chave(R, 16), linha(R, {3, 0, 0, 0}, kSoma, "RECEITAS INTRA-ORÇAMENTÁRIAS (III)")},
    {chave(R, 17), linha(R, {3, 1, 0, 0}, kSoma, "  Contribuição Patronal do Exercício")},
    {chave(R, 18), linha(R, {3, 2, 1, 0}, kSql, "    Contribuição Patronal Ativo Civil")},
    {chave(R, 19), linha(R, {3, 2, 2, 0}, kSql, "    Contribuição Patronal Inativo Civil")},
    {chave(R, 20), linha(R, {3, 2, 3, 0}, kSql, "    Contribuição Patronal Pensionista Civil")},
    {chave(R, 21), linha(R, {3, 3, 0, 0}, kSoma, "  Receita de Capital Intra-Orçamentária")},
    {chave(R, 22), linha(R, {3, 3, 1, 0}, kSql, "    Alienação de Bens")},
    {chave(R, 23), linha(R, {3, 3, 2, 0}, kSql, "    Amortização de Empréstimos")},
    {chave(R, 24), linha(R, {3, 3, 3, 0}, kSql, "    Outras Receitas de Capital")},
    {chave(R, 25), linha(R, {3, 4, 0, 0}, kSql, "  Outras Receitas Intra-Orçamentárias")},
    {chave(R, 26), linha(R, {4, 0, 0, 0}, kSql, "DEDUÇÕES DE RECEITA ORÇAMENTÁRIA  IV")},
    {chave(R, 27), linha(R, {5, 0, 0, 0}, kSql, "TRANSFERÊNCIAS FINANCEIRAS PARA COBERTURA DE DÉFICIT (V)")},
    {chave(R, 28), linha(R, {6, 0, 0, 0}, kSql, "OUTROS APORTES FINANCEIROS AO RPPS (VI)")},
    {chave(R, 29), linha(R, {7, 0, 0, 0}, kSoma, "TOTAL DAS RECEITAS PREVIDENCIÁRIAS (VII) = (I+II+III+V+VI) - IV")},
    {chave(D, 30), linha(D, {9, 1, 0, 0}, kSoma, "  ADMINISTRAÇÃO (VII)")},
    {chave(D, 31), linha(D, {9, 1, 1, 0}, kSql, "    Despesas Correntes")},
    {chave(D, 32), linha(D, {9, 1, 2, 0}, kSql, "    Despesas de Capital")},
    {chave(D, 33), linha(D, {9, 2, 0, 0}, kSoma, "  PREVIDÊNCIA SOCIAL (VIII)")},
    {chave(D, 34), linha(D, {9, 2, 1, 0}, kSql, "    Aposentadorias")},
    {chave(D, 35), linha(D, {9, 2, 2, 0}, kSql, "    Pensões")},
    {chave(D, 36), linha(D, {9, 2, 3, 0}, kSql, "    Outros Benefícios Previdenciários")},
    {chave(D, 37), linha(D, {9, 3, 0, 0}, kSoma, "  Outras Despesas Previdenciárias")},
    {chave(D, 38), linha(D, {9, 3, 1, 0}, kSql, "    Compensação Previdenciária ao RGPS")},
    {chave(D, 39), linha(D, {9, 4, 0, 0}, kSql, "  RESERVA DO RPPS (SUPERÁVIT PREVISTO NO ORÇAMENTO) (IX)")},
    {chave(D, 40), linha(D, {9, 5, 0, 0}, kSoma, "  TOTAL DAS DESPESAS PREVIDENCIÁRIAS (X)=(VII+VIII+IX)")},
    {chave(D, 41), linha(D, {9, 6, 0, 0}, kSoma, "  RESULTADO PREVIDENCIÁRIO (XI) = (VII - X)")},
};

// The lines of an edition for each plan.
struct LinhasAnexo4
{
    // Null where the edition keeps its lines in the plan tables alone, as SP's does; linhasDe
    // reads null as no lines. Setting it for SP as well would add lines to a list that is already
    // complete.
    const Linhas* receitas = nullptr;
    const Linhas* despesas = nullptr;
    // This table and the next are alternatives: linhas() joins one of them to the revenue and
    // expense tables, by the plan of the state. SP's edition points both at the same list.
    const Linhas* previdenciario = nullptr;
    const Linhas* financeiro = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Sums
// ---------------------------------------------------------------------------------------------
// An edition's sum lists, keyed by their section and target line, in the order they are applied.

struct SomaDeclarada
{
    // Kept beside the key because codigoDaChave gives back the code alone; somasDoNumero needs the
    // section to pick the sum's number, its name and its columns.
    Secao secao = R;
    QString lista;
};

using Somas = EdicaoDeTabela<SomaDeclarada>;
using MudancaDeSoma = Mudanca<SomaDeclarada>;

// Makes a row for a table written in full; trocaSoma and acrescentaSoma make the changes for a
// table derived from another. The target line goes into the key and is not repeated in the value.
Somas::Linha soma(Secao secao, int alvo, const char* lista)
{
    return {chave(secao, alvo), {secao, QLatin1String(lista)}};
}

// The target keeps its place in the order of application, so the new list may use just the totals
// that were already computed at that point.
MudancaDeSoma trocaSoma(Secao secao, int alvo, const char* lista)
{
    return MudancaDeSoma::troca(chave(secao, alvo), {secao, QLatin1String(lista)});
}

// Appended sums are applied after those the table already has, which suits a grand total: its
// parts are ready by then.
MudancaDeSoma acrescentaSoma(Secao secao, int alvo, const char* lista)
{
    return MudancaDeSoma::acrescenta(chave(secao, alvo), {secao, QLatin1String(lista)});
}

const Somas kSomas2019{
    soma(R, 3, "4+5+6+"),          soma(R, 7, "8+9+10+"),    soma(R, 2, "3+7+"),       soma(R, 12, "13+14+15+"),
    soma(R, 16, "17+18+19+"),      soma(R, 11, "12+16+"),    soma(R, 20, "21+22+23+"), soma(R, 25, "26+27+28+"),
    soma(R, 1, "02+11+20+24+25+"), soma(R, 29, "30+31+32+"), soma(R, 33, "1+29+27-"),  soma(D, 1, "02+03+"),
    soma(D, 5, "06+07+08+"),       soma(D, 9, "10+11+12+"),  soma(D, 13, "14+15+"),    soma(D, 4, "05+09+13+"),
    soma(D, 16, "01+04+"),
};

const Somas kSomas2020(kSomas2019, {
                                       trocaSoma(D, 1, "02+03+04+"),
                                       trocaSoma(D, 9, "10+11+"),
                                       MudancaDeSoma::retira(chave(D, 13)),
                                       MudancaDeSoma::retira(chave(D, 4)),
                                       MudancaDeSoma::retira(chave(D, 16)),
                                       acrescentaSoma(D, 12, "01+05+09+"),
                                       acrescentaSoma(RAdm, 2, "01+"),
                                       acrescentaSoma(DAdm, 3, "01+02+"),
                                   });

const Somas kSomas2021{
    soma(R, 2, "3+4+5+"),        soma(R, 6, "7+8+9+"),     soma(R, 10, "11+12+13+"),  soma(R, 15, "16+17+18+"),
    soma(R, 1, "2+6+10+14+15+"), soma(R, 19, "20+21+22+"), soma(R, 23, "1+19+17-"),   soma(D, 1, "02+03+"),
    soma(D, 4, "05+06+"),        soma(D, 7, "01+04+"),     soma(RAdm, 2, "01+"),      soma(DAdm, 1, "02+03+"),
    soma(DAdm, 5, "01+04+"),     soma(RPT, 3, "01+02+"),   soma(DPT, 4, "01+02+03+"),
};

const Somas kSomasSp2022{
    soma(R, 2, "3+4+5+"),     soma(R, 7, "8+9+10+"),    soma(R, 1, "2+6+7+11+"),     soma(R, 12, "13+14+15+"),
    soma(R, 17, "18+19+20+"), soma(R, 21, "22+23+24+"), soma(R, 16, "17+21+25+"),    soma(R, 29, "1+12+16+27+28+26-"),
    soma(D, 30, "31+32+"),    soma(D, 37, "38+"),       soma(D, 33, "34+35+36+37+"), soma(D, 40, "30+33+39+"),
};

// ---------------------------------------------------------------------------------------------
// Patterns
// ---------------------------------------------------------------------------------------------

// A line's classification pattern, written as the items of a list separated by ';':
//   "3.1.90.01"         a prefix (as LIKE '3.1.90.01%' reads it); "=121110303" the exact value;
//   "[1,7]218.01.1"     the prefix twice, once after each digit (1218.01.1 and 7218.01.1);
//   "3.1&!3.1.90"       a prefix less the values of another (one alternative);
//   "!3.3.90.98.00"     values left out, whatever alternative they match (also "![2,8]..." and
//                       "!3.1&!3.1.90").
// The alternatives are ORed, the exclusions ANDed; a pattern without alternatives takes every value
// its exclusions leave.
QStringList expande(const QString& item)
{
    // The pattern is anchored at the bracket, so a leading '!' has to be removed before the call,
    // as padraoComoCondicao does. "[1,7]218.01.1" is captured as 1, 7 and "218.01.1" and gives
    // "1218.01.1" and "7218.01.1". The expression is static, to be built once for the many items
    // that pass through here.
    static const QRegularExpression par(QStringLiteral("^\\[(\\d),(\\d)\\](.*)$"));
    const QRegularExpressionMatch m = par.match(item);
    // An item without a digit pair is returned unchanged as a list of one, so callers can loop
    // over the result without telling the two cases apart.
    if (!m.hasMatch())
        return {item};
    return {m.captured(1) + m.captured(3), m.captured(2) + m.captured(3)};
}

// The capitalised plan's entities: of the own scheme (TIPO 8), of plan 'P'.
Condicao entidadesDoPlanoP()
{
    // Written on the expense sheet's columns, like the other plan conditions; the overload that
    // takes a RegistroDoPlano moves it to a revenue sheet or a ledger entry.
    return Condicao::e({Condicao::em(Coluna::TipoEntidadeDespesa, {QStringLiteral("8")}),
                        Condicao::em(Coluna::PlanoEntidadeDespesa, {QStringLiteral("P")})});
}

// --- patterns ---------------------------------------------------------------------------------

// Expense patterns: the execution's categories and the budget's.
const char* const kAposentadorias = "3.1.90.01.01;3.1.90.01.06;3.1.90.01.18;3.1.90.01.51;3.1.90.01.99;3.1.90.91.09;"
                                    "3.1.90.91.15;3.1.90.91.23;3.1.90.91.28;3.1.90.92.01;3.1.90.94.03";
const char* const kPensoes = "3.1.90.03.01;3.1.90.03.03;3.1.90.03.05;3.1.90.03.51;3.1.90.03.99;3.1.90.91.10;"
                             "3.1.90.91.16;3.1.90.91.30;3.1.90.91.36;3.1.90.92.03;3.1.90.92.59;3.1.90.94.13";
const char* const kOutrosBeneficios =
    "3.1.90.05.01;3.1.90.05.03;3.1.90.05.05;3.1.90.05.07;3.1.90.05.09;3.1.90.05.10;3.1.90.05.98;3.1.90.92.05";
const char* const kReformas = "3.1.90.01.21;3.1.90.01.23;3.1.90.01.26;3.1.90.01.52;3.1.90.01.89;3.1.90.91.12;"
                              "3.1.90.91.18;3.1.90.91.24;3.1.90.91.29;3.1.90.94.04";
const char* const kPensoesMilitares = "3.1.90.03.02;3.1.90.03.04;3.1.90.03.08;3.1.90.03.52;3.1.90.03.89;3.1.90.91.13;"
                                      "3.1.90.91.19;3.1.90.91.31;3.1.90.91.37;3.1.90.94.06";
// Each '_' stands for one character, as in LIKE, so the last item takes 3.1.90.05.99 and
// 3.1.91.05.99 alike.
const char* const kOutrosMilitares = "3.1.90.05.04;3.1.90.05.06;3.1.90.05.08;3.1.__.05.99";
const char* const kCompensacao = "3.3.90.98.00;3.3.91.98.00";
const char* const kDemais = "3.1.90.91.99;3.1.90.92.99;3.1.90.94.99;3.1&!3.1.90";
// A prefix that no expense category has. The military lines use it as their budget pattern: their
// appropriations come out as nothing, while their commitments and liquidations are still read by
// the execution pattern.
const char* const kNenhum = "-1";
// Names the groups under 3.1 one by one, without 3.1.90. It differs from "3.1&!3.1.90" in that a
// group not listed here is not taken.
const char* const kModalidades = "3.1.20;3.1.22;3.1.30;3.1.31;3.1.32;3.1.35;3.1.36;3.1.40;3.1.41;3.1.42;3.1.45;3.1.46;"
                                 "3.1.50;3.1.60;3.1.67;3.1.70;3.1.71;3.1.72;3.1.73;3.1.74;3.1.75;3.1.76;3.1.80;3.1.91;"
                                 "3.1.93;3.1.95;3.1.96;3.1.99";
const char* const kDemaisDoOrcamento = "3.1&!3.1.90";

// Every item of a pattern turned into an exclusion.
QString exceto(const char* padrao)
{
    // "a;b" becomes "!a;!b". The mark goes before the whole item, so an item with '&' is left out
    // together with its own exception. The pattern given must hold alternatives alone: an item
    // that already begins with '!' would get a second mark.
    QStringList itens;
    for (const QString& i : QString::fromLatin1(padrao).split(QLatin1Char(';')))
        itens << QLatin1Char('!') + i;
    return itens.join(QLatin1Char(';'));
}

QString juntos(std::initializer_list<QString> partes)
{
    // Leaves empty parts out so that the joined pattern has no empty item. demaisDespesas and
    // padraoDoRegime count on this, since both may hand over an empty string when there is nothing
    // to add.
    QStringList l;
    for (const QString& p : partes)
        if (!p.isEmpty())
            l << p;
    return l.join(QLatin1Char(';'));
}

// The other pension expense of the funds' layout: with the contributions (3.3.91.39) in the current
// year, without them in the previous one.
QString demaisDespesas(bool comAporte)
{
    return juntos({QStringLiteral("3.1.90.91.99;3.1.90.92.99;3.1.90.94.99;3.1.90&!3.1.90.01&!3.1.90.03&!3.1.90.91&!3."
                                  "1.90.92&!3.1.90.94"),
                   QLatin1String(kModalidades), comAporte ? QStringLiteral("3.3.91.39") : QString()});
}

// The codes of the pension scheme's revenue `r` in the classification of `ano`, as items of a line's
// pattern (above): each with its intra-budget twin ("[1,7]999.03") when `comIntra`, each left out
// ("!1990.03") when `exclui`. A classification without codes for it gives an item no record matches.
QString padraoDoRegime(int ano, ReceitaPrevidenciaria r, bool comIntra, bool exclui = false)
{
    // The codes come from ReceitasPrevidenciarias instead of being written in the tables, so that
    // this annex's compensation line and the deduction in annex 3 go by the same list.
    const QStringList codigos = ReceitasPrevidenciarias::codigos(ano, r);
    // The two cases need opposite defaults. A line that should read these codes must match
    // nothing, hence "=-1"; an empty pattern would let every record through. An exclusion of codes
    // that do not exist has nothing to add, and juntos drops the empty string.
    if (codigos.isEmpty())
        return exclui ? QString() : QStringLiteral("=-1");
    QStringList itens;
    for (const QString& c : codigos) {
        // "1990.03" becomes "[1,7]990.03", which expande later turns into the budget code and its
        // intra-budget twin. A code that does not begin with 1 is kept as it is, whatever
        // `comIntra` says.
        const QString item = comIntra && c.startsWith(QLatin1Char('1')) ? QStringLiteral("[1,7]") + c.mid(1) : c;
        itens << (exclui ? QStringLiteral("!") : QString()) + item;
    }
    return itens.join(QLatin1Char(';'));
}

// The alternatives of a line's pattern (each twin on its own) that fall under none of `codigos`, an
// intra-budget code ("7...") read as the budget code it mirrors ("1...").
QStringList foraDosCodigos(const QString& padrao, const QStringList& codigos)
{
    // Used by problemasDasEdicoes as a check on the tables. With codes {"1218.01"}, the item
    // "[1,7]218.01.1" reports nothing: its second half, 7218.01.1, is compared as 1218.01.1. An
    // item "=-1" is reported, since no code is its prefix, so a year without codes for a revenue
    // shows up as a problem.
    QStringList fora;
    for (const QString& item : padrao.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // An exclusion reads no record, so it cannot bring in a code from outside the list.
        if (item.startsWith(QLatin1Char('!')))
            continue;
        for (const QString& e : expande(item)) {
            // The comparison uses the mirrored code, but the list reports `e`, the code as the
            // line really reads it.
            const QString orcamentario = e.startsWith(QLatin1Char('7')) ? QLatin1Char('1') + e.mid(1) : e;
            if (std::none_of(codigos.cbegin(), codigos.cend(),
                             [&orcamentario](const QString& c) { return orcamentario.startsWith(c); }))
                fora << e;
        }
    }
    return fora;
}

// The same codes as SP's court writes them in its ledger, without their points.
QString padraoSemPontos(int ano, ReceitaPrevidenciaria r, bool exclui = false)
{
    // Removing the points after the pattern is built is enough, because the marks '!', '=' and ';'
    // are left alone: "!1999.03" becomes "!199903". The twins are not asked for, so the budget
    // codes alone are given.
    return padraoDoRegime(ano, r, false, exclui).remove(QLatin1Char('.'));
}

const char* const kBeneficiosTesouro =
    "1215.01;1215.02;1215.03;1215.50;1215.51;7215.01;7215.02;7215.03;7215.50;7215.51";
// Mixes exact accounts ("=112410701") with prefixes ("1124207"). The administration's holdings
// reuse the list with the '=' removed, which widens the exact accounts to prefixes.
const char* const kOutrosBensDoPlanoP = "=112410701;=112410702;=112410703;=112410704;1124207;1124307;1124407;1124507;"
                                        "1136;=121110303;1211206";

// ---------------------------------------------------------------------------------------------
// What the lines read
// ---------------------------------------------------------------------------------------------
// Each "SQL" line's reading is a row of its edition's table (ConsultaDeclarada), keyed by the reading
// number of its section and its code: the kind of reading and what it takes. One function builds each
// kind's rule (regraDaLinha).

const CondicaoDeclarada kNenhuma;
// Takes the filter the module has put in the state for its current pass, as it stands.
const CondicaoDeclarada kDoModulo{true};
// Works the filter out from the year and the state's plan instead of reading the one the module
// set, so the line stays tied to its plan even when the state's filter is something else.
const CondicaoDeclarada kDoPlano{false, true};

CondicaoDeclarada naFonte(const char* mascara)
{
    // The mask is written as for LIKE, with its closing '%'; semPorcento removes it when the
    // condition is built.
    CondicaoDeclarada c;
    c.fonte = mascara;
    return c;
}

CondicaoDeclarada foraDosFundos(bool regimeProprio, const char* subfuncao)
{
    // For the benefits the treasury keeps: the sources 800 to 803 are refused, whatever the first
    // character before the point. A null `subfuncao` adds no test. A subfunction may be given for
    // an expense line alone, as planoComoCondicao throws when it meets one on a revenue or ledger
    // condition.
    CondicaoDeclarada c;
    c.semFundos = true;
    c.regimeProprio = regimeProprio;
    c.subfuncao = subfuncao;
    return c;
}

// The three flags are comCatec, auxiliar and pago in that order: which class of the commitment the
// pattern is compared with, whether the breakdown table adds to the line, and whether payments are
// among the values.
const Execucao kPrevidencia{false, true, false};
const Execucao kPrevidenciaPaga{false, true, true};
// Differs from kPrevidenciaPaga in the commitment's class alone: regraDespesa then tests
// ClasseDoEmpenho, and desdobramentoDaLinha lets a breakdown row without a sub-element fall back
// on its category.
const Execucao kPrevidenciaPagaPorCatec{true, true, true};
const Execucao kAdministracao{false, false, false};
const Execucao kAdministracaoPaga{false, false, true};
// For lines outside the plans' funds: compared by ClasseDoEmpenho, with payments, but without the
// breakdown, whose rows belong to a plan.
const Execucao kPagaPorCatec{true, false, true};

using Consultas = EdicaoDeTabela<ConsultaDeclarada>;
using MudancaDeConsulta = Mudanca<ConsultaDeclarada>;

// The key of a statement: its section's statement number (MontaAnexo4::numeroDaSecao) and the line.
constexpr int naSecao(int numero, int codigo)
{
    return numero * 100 + codigo;
}

ConsultaDeclarada comPadrao(TipoConsulta tipo, const QString& padrao)
{
    // The common start of the builders below. What a builder does not set keeps the default of
    // ConsultaDeclarada, and regraDaLinha reads just the fields its kind of reading needs.
    ConsultaDeclarada d;
    d.tipo = tipo;
    d.padrao = padrao;
    return d;
}

ConsultaDeclarada receitaDe(const QString& padrao, const CondicaoDeclarada& c, const QString& deducao = {})
{
    // An empty `deducao` does not switch the deductions off: regraReceita then uses the line's own
    // pattern for them. The second pattern is for the case where the deductions go by a narrower
    // code than the revenue.
    ConsultaDeclarada d = comPadrao(TipoConsulta::Receita, padrao);
    d.segundo = deducao;
    d.condicao = c;
    return d;
}

ConsultaDeclarada despesaDe(const QString& execucao, const QString& orcamento, const CondicaoDeclarada& c,
                            const Execucao& x)
{
    ConsultaDeclarada d = comPadrao(TipoConsulta::Despesa, execucao);
    d.segundo = orcamento;
    d.condicao = c;
    d.execucao = x;
    return d;
}

ConsultaDeclarada despesaPorFichaDe(const QString& orcamento)
{
    // Takes one pattern, since the budget sheet's own class decides for the appropriation and the
    // execution together.
    ConsultaDeclarada d = comPadrao(TipoConsulta::DespesaPorFicha, orcamento);
    d.condicao = kDoModulo;
    return d;
}

ConsultaDeclarada aporteDe(const QString& contas, const CondicaoDeclarada& c, bool semEncerramento)
{
    // `contas` is a pattern of ledger accounts, not of revenue codes; the pattern language is the
    // same, so "=-1" makes a line that reads nothing.
    ConsultaDeclarada d = comPadrao(TipoConsulta::Aporte, contas);
    d.condicao = c;
    d.semEncerramento = semEncerramento;
    return d;
}

ConsultaDeclarada aporteReceitaDe()
{
    ConsultaDeclarada d = comPadrao(TipoConsulta::AporteReceita, {});
    d.condicao = kDoModulo;
    return d;
}

ConsultaDeclarada orcamentoDe(TipoConsulta tipo, bool porEntidade)
{
    // Serves the Reserva and Fundos kinds, whose codes are fixed in their rules. `porEntidade` is
    // true in 2019 alone, when a plan was known by its entities.
    ConsultaDeclarada d = comPadrao(tipo, {});
    d.porEntidade = porEntidade;
    return d;
}

ConsultaDeclarada direitoDe(const QString& contas, const char* fonte, const CondicaoDeclarada& c,
                            bool porEntidade = false)
{
    // A null `fonte` means no test on the source. With `porEntidade` the entries are held to the
    // capitalised plan's entities, as 2019 does; later years pass a source or the module's filter.
    ConsultaDeclarada d = comPadrao(TipoConsulta::Direito, contas);
    d.fonte = fonte;
    d.condicao = c;
    d.porEntidade = porEntidade;
    return d;
}

// --- revenue ----------------------------------------------------------------------------------

const Consultas kConsultasReceitas2019{
    {naSecao(1, 4), receitaDe("[1,7]218.01.1;[1,7]218.01.4;[1,7]218.02.1;[1,7]218.02.4", kDoModulo)},
    {naSecao(1, 5), receitaDe("[1,7]218.01.2;[1,7]218.01.5;[1,7]218.02.2;[1,7]218.02.5", kDoModulo)},
    {naSecao(1, 6), receitaDe("[1,7]218.01.3;[1,7]218.01.6;[1,7]218.02.3;[1,7]218.02.6", kDoModulo)},
    {naSecao(1, 8), receitaDe("[1,7]218.05.1;[1,7]218.06.1", kDoModulo)},
    {naSecao(1, 9), receitaDe("[1,7]218.05.2;[1,7]218.06.2", kDoModulo)},
    {naSecao(1, 10), receitaDe("[1,7]218.05.3;[1,7]218.06.3", kDoModulo)},
    {naSecao(1, 13), receitaDe("[1,7]218.03.1;[1,7]218.03.4;[1,7]218.04.1;[1,7]218.04.4", kDoModulo)},
    {naSecao(1, 14), receitaDe("[1,7]218.03.2;[1,7]218.03.5;[1,7]218.04.2;[1,7]218.04.5", kDoModulo)},
    {naSecao(1, 15), receitaDe("[1,7]218.03.3;[1,7]218.03.6;[1,7]218.04.3;[1,7]218.04.6", kDoModulo)},
    {naSecao(1, 17), receitaDe("[1,7]218.07.1;[1,7]218.08.1", kDoModulo)},
    {naSecao(1, 18), receitaDe("[1,7]218.07.2;[1,7]218.08.2", kDoModulo)},
    {naSecao(1, 19), receitaDe("[1,7]218.07.3;[1,7]218.08.3", kDoModulo)},
    {naSecao(1, 21), receitaDe("[1,7]31", kDoModulo)},
    {naSecao(1, 22), receitaDe("[1,7]32", kDoModulo)},
    {naSecao(1, 23), receitaDe("[1,7]3;![1,7]31;![1,7]32", kDoModulo)},
    {naSecao(1, 24), receitaDe("[1,7]6", kDoModulo)},
    {naSecao(1, 26), receitaDe(padraoDoRegime(2019, ReceitaPrevidenciaria::CompensacaoEntreRegimes, true), kDoModulo)},
    {naSecao(1, 27), receitaDe("[1,7]990.01.1", kDoModulo)},
    {naSecao(1, 28),
     receitaDe(juntos({QStringLiteral("[1,7]9;2___.__._.2;2___.__._.4;2___.__._.5;2___.__._.6;2___.__._.7;2___.__._.8"),
                       padraoDoRegime(2019, ReceitaPrevidenciaria::CompensacaoEntreRegimes, false, true),
                       QStringLiteral("![1,7]990.01.1")}),
               kDoModulo)},
    {naSecao(1, 30),
     receitaDe(
         "[2,8]2;![2,8]2__.__._.2;![2,8]2__.__._.4;![2,8]2__.__._.5;![2,8]2__.__._.6;![2,8]2__.__._.7;![2,8]2__.__._.8",
         kDoModulo)},
    {naSecao(1, 31),
     receitaDe(
         "[2,8]3;![2,8]3__.__._.2;![2,8]3__.__._.4;![2,8]3__.__._.5;![2,8]3__.__._.6;![2,8]3__.__._.7;![2,8]3__.__._.8",
         kDoModulo)},
    {naSecao(1, 32), receitaDe("[2,8];![2,8]2;![2,8]3;![2,8]___.__._.2;![2,8]___.__._.4;![2,8]___.__._.5;![2,8]___.__._"
                               ".6;![2,8]___.__._.7;![2,8]___.__._.8",
                               kDoModulo)},
};

const Consultas kConsultasReceitas2021{
    {naSecao(1, 3), receitaDe("1218.01.1;1218.01.4;1218.02.1;1218.02.4", kDoModulo)},
    {naSecao(1, 4), receitaDe("1218.01.2;1218.01.5;1218.02.2;1218.02.5", kDoModulo)},
    {naSecao(1, 5), receitaDe("1218.01.3;1218.01.6;1218.02.3;1218.02.6", kDoModulo)},
    {naSecao(1, 7), receitaDe("[1,7]218.03.1;[1,7]218.03.4;[1,7]218.04.1;[1,7]218.04.4", kDoModulo)},
    {naSecao(1, 8), receitaDe("[1,7]218.03.2;[1,7]218.03.5;[1,7]218.04.2;[1,7]218.04.5", kDoModulo)},
    {naSecao(1, 9), receitaDe("[1,7]218.03.3;[1,7]218.03.6;[1,7]218.04.3;[1,7]218.04.6", kDoModulo)},
    {naSecao(1, 11), receitaDe("[1,7]31", kDoModulo)},
    {naSecao(1, 12), receitaDe("[1,7]32", kDoModulo)},
    {naSecao(1, 13), receitaDe("[1,7]3;![1,7]31;![1,7]32", kDoModulo)},
    {naSecao(1, 14), receitaDe("[1,7]6", kDoModulo)},
    {naSecao(1, 16), receitaDe(padraoDoRegime(2021, ReceitaPrevidenciaria::CompensacaoEntreRegimes, false), kDoModulo)},
    {naSecao(1, 17), receitaDe("[1,7]990.01.1", kDoModulo)},
    {naSecao(1, 18),
     receitaDe(juntos({QStringLiteral("[1,7]9;2___.__._.2;2___.__._.4;2___.__._.5;2___.__._.6;2___.__._.7;2___.__._.8"),
                       padraoDoRegime(2021, ReceitaPrevidenciaria::CompensacaoEntreRegimes, false, true),
                       QStringLiteral("![1,7]990.01.1")}),
               kDoModulo)},
    {naSecao(1, 20),
     receitaDe(
         "[2,8]2;![2,8]2__.__._.2;![2,8]2__.__._.4;![2,8]2__.__._.5;![2,8]2__.__._.6;![2,8]2__.__._.7;![2,8]2__.__._.8",
         kDoModulo)},
    {naSecao(1, 21),
     receitaDe(
         "[2,8]3;![2,8]3__.__._.2;![2,8]3__.__._.4;![2,8]3__.__._.5;![2,8]3__.__._.6;![2,8]3__.__._.7;![2,8]3__.__._.8",
         kDoModulo)},
    {naSecao(1, 22), receitaDe("[2,8];![2,8]2;![2,8]3;![2,8]___.__._.2;![2,8]___.__._.4;![2,8]___.__._.5;![2,8]___.__._"
                               ".6;![2,8]___.__._.7;![2,8]___.__._.8",
                               kDoModulo)},
};

const Consultas kConsultasReceitas2022{
    {naSecao(1, 3), receitaDe("[1,7]215.01.1;[1,7]215.01.4;[1,7]215.03", kDoPlano)},
    {naSecao(1, 4), receitaDe("[1,7]215.01.2;[1,7]215.01.5", kDoPlano)},
    {naSecao(1, 5), receitaDe("[1,7]215.01.3;[1,7]215.01.6", kDoPlano)},
    {naSecao(1, 7), receitaDe("[1,7]215.02.1;[1,7]215.02.2;[1,7]215.51.1", kDoPlano)},
    {naSecao(1, 8), receitaDe("[1,7]215.50.1;[1,7]215.50.3;[1,7]215.51.2", kDoPlano)},
    {naSecao(1, 9), receitaDe("[1,7]215.50.2;[1,7]215.50.4;[1,7]215.51.3", kDoPlano)},
    {naSecao(1, 11), receitaDe("[1,7]31", kDoPlano)},
    {naSecao(1, 12), receitaDe("[1,7]32", kDoPlano)},
    {naSecao(1, 13), receitaDe("[1,7]3;![1,7]31;![1,7]32", kDoPlano)},
    {naSecao(1, 14), receitaDe("[1,7]6", kDoPlano)},
    {naSecao(1, 16), receitaDe(padraoDoRegime(2022, ReceitaPrevidenciaria::CompensacaoEntreRegimes, true), kDoPlano)},
    {naSecao(1, 17), receitaDe("[1,7]999.01", kDoPlano)},
    {naSecao(1, 18), receitaDe(juntos({QStringLiteral("[1,7]9"),
                                       padraoDoRegime(2022, ReceitaPrevidenciaria::CompensacaoEntreRegimes, true, true),
                                       QStringLiteral("![1,7]999.01")}),
                               kDoPlano)},
    {naSecao(1, 20), receitaDe("22", kDoPlano)},
    {naSecao(1, 21), receitaDe("23", kDoPlano)},
    {naSecao(1, 22), receitaDe("2;!22;!23", kDoPlano)},
};

const Consultas kConsultasReceitasSp{
    {naSecao(1, 3), comPadrao(TipoConsulta::ReceitaSp, "1215011;1215014;121503")},
    {naSecao(1, 4), comPadrao(TipoConsulta::ReceitaSp, "1215012;1215015;7215012;7215015")},
    {naSecao(1, 5), comPadrao(TipoConsulta::ReceitaSp, "1215013;1215016")},
    {naSecao(1, 6),
     comPadrao(TipoConsulta::ReceitaSp, padraoSemPontos(2022, ReceitaPrevidenciaria::CompensacaoEntreRegimes))},
    {naSecao(1, 8), comPadrao(TipoConsulta::ReceitaSp, "131")},
    {naSecao(1, 9), comPadrao(TipoConsulta::ReceitaSp, "132")},
    {naSecao(1, 10), comPadrao(TipoConsulta::ReceitaSp, "133;134;135;136;139")},
    {naSecao(1, 11), comPadrao(TipoConsulta::ReceitaSp,
                               QStringLiteral("1216;1219;16;19;") +
                                   padraoSemPontos(2022, ReceitaPrevidenciaria::CompensacaoEntreRegimes, true))},
    {naSecao(1, 13), comPadrao(TipoConsulta::ReceitaSp, "22")},
    {naSecao(1, 14), comPadrao(TipoConsulta::ReceitaSp, "23")},
    {naSecao(1, 15), comPadrao(TipoConsulta::ReceitaSp, "21;24;29")},
    {naSecao(1, 18), comPadrao(TipoConsulta::ReceitaSp, "1215021;1215022;1215511;7215021;7215022;7215511")},
    {naSecao(1, 19), comPadrao(TipoConsulta::ReceitaSp, "1215501;1215503;1215512;7215501;7215503;7215512")},
    {naSecao(1, 20), comPadrao(TipoConsulta::ReceitaSp, "1215502;1215504;1215513;7218033;7218036;7218043")},
    {naSecao(1, 22), comPadrao(TipoConsulta::ReceitaSp, "82")},
    {naSecao(1, 23), comPadrao(TipoConsulta::ReceitaSp, "83")},
    {naSecao(1, 24), comPadrao(TipoConsulta::ReceitaSp, "81;84;89")},
    {naSecao(1, 25), comPadrao(TipoConsulta::ReceitaSp, "7216;7219;722;724;73;76;79")},
    {naSecao(1, 26), comPadrao(TipoConsulta::ReceitaSp, "9")},
    {naSecao(1, 27), comPadrao(TipoConsulta::AporteSp, QStringLiteral("451320101"))},
    {naSecao(1, 28), comPadrao(TipoConsulta::AporteSp, QStringLiteral("451320299;451329900"))},
};

// A municipality of RS keeps 2021's revenue statements in 2022: looked up by the state it is in,
// whatever the layout.
const Edicao<const Consultas*> kReceitasDoEstado[] = {
    {2022, 2022, "RS", &kConsultasReceitas2021},
};

// --- the other sections -----------------------------------------------------------------------

const Consultas kConsultasP2019{
    {naSecao(2, 2),
     despesaDe(juntos({QStringLiteral("3"), exceto(kAposentadorias), exceto(kPensoes), exceto(kOutrosBeneficios),
                       exceto(kReformas), exceto(kPensoesMilitares), exceto(kOutrosMilitares), exceto(kCompensacao),
                       QStringLiteral("!3.1.90.05.99;!3.1.90.91.99;!3.1.90.92.99;!3.1.90.94.99;!3.1&!3.1.90")}),
               QStringLiteral("3;!3.3.90.98.00;!3.3.91.98.00;!3.1.__.01;!3.1.__.03;!3.1.__.05;!3.1.90.91;!3.1.90.92;"
                              "!3.1.90.94;!3.1&!3.1.90"),
               kDoModulo, kPrevidencia)},
    {naSecao(2, 3), despesaDe(QStringLiteral("4"), QStringLiteral("4"), kDoModulo, kPrevidencia)},
    {naSecao(2, 6), despesaDe(kAposentadorias, QStringLiteral("3.1.__.01"), kDoModulo, kPrevidencia)},
    {naSecao(2, 7), despesaDe(kPensoes, QStringLiteral("3.1.__.03"), kDoModulo, kPrevidencia)},
    {naSecao(2, 8), despesaDe(kOutrosBeneficios, QStringLiteral("3.1.__.05"), kDoModulo, kPrevidencia)},
    {naSecao(2, 10), despesaDe(kReformas, kNenhum, kDoModulo, kPrevidencia)},
    {naSecao(2, 11), despesaDe(kPensoesMilitares, kNenhum, kDoModulo, kPrevidencia)},
    {naSecao(2, 12), despesaDe(kOutrosMilitares, kNenhum, kDoModulo, kPrevidencia)},
    {naSecao(2, 14), despesaDe(kCompensacao, kCompensacao, kDoModulo, kPrevidencia)},
    {naSecao(2, 15), despesaDe(kDemais, kDemaisDoOrcamento, kDoModulo, kPrevidencia)},
    {naSecao(3, 1), aporteDe(QStringLiteral("312312312"), kDoModulo, false)},
    {naSecao(3, 2), aporteReceitaDe()},
    {naSecao(3, 3), aporteDe(QStringLiteral("451320299"), kDoModulo, false)},
    {naSecao(3, 4), aporteDe(QStringLiteral("451320201"), kDoModulo, false)},
    {naSecao(4, 1), orcamentoDe(TipoConsulta::Reserva, true)},
    {naSecao(4, 2), orcamentoDe(TipoConsulta::Fundos, true)},
    {naSecao(5, 1), direitoDe(QStringLiteral("111"), nullptr, kNenhuma, true)},
    {naSecao(5, 2), direitoDe(QStringLiteral("114;1223;1229103"), nullptr, kNenhuma, true)},
    {naSecao(5, 3), direitoDe(QStringLiteral("1124_07;=121110303"), nullptr, kNenhuma, true)},
};

// Follows kLinhasPlanoF2019: contributions 1 and 2 are other lines in this plan and read other
// accounts, and 3 and 4 do not exist. The expense rows are inherited unchanged, as the module's
// filter already tells the plans apart.
const Consultas kConsultasF2019(
    kConsultasP2019,
    {
        MudancaDeConsulta::troca(naSecao(3, 1), aporteDe(QStringLiteral("451320101"), kDoModulo, false)),
        MudancaDeConsulta::troca(naSecao(3, 2), aporteDe(QStringLiteral("451320102"), kDoModulo, false)),
        MudancaDeConsulta::retira(naSecao(3, 3)),
        MudancaDeConsulta::retira(naSecao(3, 4)),
    });

// The previous exercise's chart: other revenue codes, and the expense by appropriation record.
const Consultas kAnteriores2019{
    {naSecao(1, 4), receitaDe("[1,7]210.04.2;[1,7]210.04.6", kDoModulo)},
    {naSecao(1, 5), receitaDe("[1,7]210.04.3;[1,7]210.04.7", kDoModulo)},
    {naSecao(1, 6), receitaDe("[1,7]210.04.4;[1,7]210.04.8", kDoModulo)},
    {naSecao(1, 8), receitaDe("[1,7]218.02.2", kDoModulo)},
    {naSecao(1, 9), receitaDe("[1,7]218.02.3", kDoModulo)},
    {naSecao(1, 10), receitaDe("[1,7]218.02.4", kDoModulo)},
    {naSecao(1, 13), receitaDe("[1,7]210.04.1;[1,7]210.04.5;7218.01.1", kDoModulo)},
    {naSecao(1, 14), receitaDe("[1,7]218.01.2", kDoModulo)},
    {naSecao(1, 15), receitaDe("[1,7]218.01.3", kDoModulo)},
    {naSecao(1, 17), receitaDe("[1,7]218.02.1", kDoModulo, "[1,7]218.02.1.1")},
    {naSecao(1, 18), receitaDe("[1,7]218.02.5", kDoModulo)},
    {naSecao(1, 19), receitaDe("[1,7]218.02.6", kDoModulo)},
    {naSecao(1, 26), receitaDe("[1,7]990.03", kDoModulo)},
    {naSecao(1, 28), receitaDe("[1,7]9;!1990.03;![1,7]990.01.1", kDoModulo)},
    {naSecao(1, 30), receitaDe("[2,8]2", kDoModulo)},
    {naSecao(1, 31), receitaDe("[2,8]3", kDoModulo)},
    {naSecao(1, 32), receitaDe("[2,8];![2,8]2;![2,8]3", kDoModulo)},
    {naSecao(2, 2),
     despesaPorFichaDe(QStringLiteral("3;!3.1.__.01;!3.1.__.03;!3.1.__.05;!3.3.__.08;!3.3.20.01.01;!3.3.20.03.01"))},
    {naSecao(2, 3), despesaPorFichaDe(QStringLiteral("4"))},
    {naSecao(2, 6), despesaPorFichaDe(QStringLiteral("3._.90.01"))},
    {naSecao(2, 7), despesaPorFichaDe(QStringLiteral("3._.90.03"))},
    {naSecao(2, 8), despesaPorFichaDe(QStringLiteral("3.1.__.05;3.3.__.08"))},
    {naSecao(2, 10), despesaPorFichaDe(QStringLiteral("9._.99.99"))},
    {naSecao(2, 11), despesaPorFichaDe(QStringLiteral("9._.99.99"))},
    {naSecao(2, 12), despesaPorFichaDe(QStringLiteral("9._.99.99"))},
    {naSecao(2, 14), despesaPorFichaDe(QStringLiteral("3.3.20.01.01;3.3.__.98"))},
    {naSecao(2, 15), despesaPorFichaDe(QStringLiteral("3.3.20.03.01"))},
};

const Consultas kConsultasP2020{
    {naSecao(2, 2), despesaDe(kAposentadorias, QStringLiteral("3.1.90.01"), kDoModulo, kPrevidencia)},
    {naSecao(2, 3), despesaDe(kPensoes, QStringLiteral("3.1.90.03"), kDoModulo, kPrevidencia)},
    {naSecao(2, 4), despesaDe(kOutrosBeneficios, QStringLiteral("3.1.90.05"), kDoModulo, kPrevidencia)},
    {naSecao(2, 6), despesaDe(kReformas, kNenhum, kDoModulo, kPrevidencia)},
    {naSecao(2, 7), despesaDe(kPensoesMilitares, kNenhum, kDoModulo, kPrevidencia)},
    {naSecao(2, 8), despesaDe(kOutrosMilitares, kNenhum, kDoModulo, kPrevidencia)},
    {naSecao(2, 10), despesaDe(kCompensacao, kCompensacao, kDoModulo, kPrevidencia)},
    {naSecao(2, 11), despesaDe(kDemais, kModalidades, kDoModulo, kPrevidencia)},
    {naSecao(3, 1), aporteDe(QStringLiteral("451320205"), kDoModulo, true)},
    {naSecao(3, 2), aporteReceitaDe()},
    {naSecao(3, 3), aporteDe(QStringLiteral("451320299;451329900"), kDoModulo, true)},
    {naSecao(3, 4), aporteDe(QStringLiteral("451320201"), kDoModulo, true)},
    {naSecao(4, 1), orcamentoDe(TipoConsulta::Reserva, false)},
    {naSecao(4, 2), orcamentoDe(TipoConsulta::Fundos, false)},
    {naSecao(5, 1), direitoDe(QStringLiteral("1111101;1111106;1111150"), nullptr, kDoModulo)},
    {naSecao(5, 2),
     direitoDe(QStringLiteral("1141109;1141110;1141111;1141112;1141113;1141114;1149101;11419103;1223;1229103"), nullptr,
               kDoModulo)},
    {naSecao(5, 3), direitoDe(QStringLiteral("1124_07;=121110303"), nullptr, kDoModulo)},
    {naSecao(6, 1), receitaDe(QStringLiteral("1;7"), naFonte("_.430%"))},
    {naSecao(7, 1), despesaDe(QStringLiteral("3"), QStringLiteral("3"), naFonte("_.430%"), kAdministracao)},
    {naSecao(7, 2), despesaDe(QStringLiteral("4"), QStringLiteral("4"), naFonte("_.430%"), kAdministracao)},
};

const Consultas kConsultasF2020(
    kConsultasP2020,
    {
        MudancaDeConsulta::troca(naSecao(3, 1), aporteDe(QStringLiteral("451320101;451320199"), kDoModulo, true)),
        MudancaDeConsulta::troca(naSecao(3, 2), aporteDe(QStringLiteral("=-1"), kDoModulo, true)),
        MudancaDeConsulta::retira(naSecao(3, 3)),
        MudancaDeConsulta::retira(naSecao(3, 4)),
    });

// The previous exercise's budget categories of the benefits.
const Consultas kAnteriores2020{
    {naSecao(2, 2), despesaDe(kAposentadorias, QStringLiteral("3.1.__.01"), kDoModulo, kPrevidencia)},
    {naSecao(2, 3), despesaDe(kPensoes, QStringLiteral("3.1.__.03"), kDoModulo, kPrevidencia)},
    {naSecao(2, 4), despesaDe(kOutrosBeneficios, QStringLiteral("3.1.__.05"), kDoModulo, kPrevidencia)},
    {naSecao(2, 11), despesaDe(kDemais, kDemaisDoOrcamento, kDoModulo, kPrevidencia)},
};

const Consultas kConsultasP2021{
    {naSecao(2, 2), despesaDe(kAposentadorias, QStringLiteral("3.1.90.01"), kDoModulo, kPrevidenciaPaga)},
    {naSecao(2, 3), despesaDe(kPensoes, QStringLiteral("3.1.90.03"), kDoModulo, kPrevidenciaPaga)},
    {naSecao(2, 5), despesaDe(kCompensacao, kCompensacao, kDoModulo, kPrevidenciaPaga)},
    {naSecao(2, 6), despesaDe(demaisDespesas(true), demaisDespesas(true), kDoModulo, kPrevidenciaPagaPorCatec)},
    {naSecao(3, 1), aporteDe(QStringLiteral("451320205"), kDoModulo, true)},
    {naSecao(3, 2), aporteDe(QStringLiteral("451320202"), kDoModulo, true)},
    {naSecao(3, 3), aporteDe(QStringLiteral("451320299;451329900"), kDoModulo, true)},
    {naSecao(3, 4), aporteDe(QStringLiteral("451320201"), kDoModulo, true)},
    {naSecao(4, 1), orcamentoDe(TipoConsulta::Fundos, false)},
    {naSecao(4, 2), orcamentoDe(TipoConsulta::Reserva, false)},
    {naSecao(5, 1), direitoDe(QStringLiteral("1111106;1111150"), "_.410%", kNenhuma)},
    {naSecao(5, 2),
     direitoDe(QStringLiteral("1141109;1141110;1141111;1141112;1141113;1141114;1141116;1149101;1149103;1223;1229103"),
               nullptr, kNenhuma)},
    {naSecao(5, 3), direitoDe(QStringLiteral("1124_07;=121110303"), nullptr, kNenhuma)},
    {naSecao(6, 1), receitaDe(QStringLiteral("1;7"), naFonte("_.430%"))},
    {naSecao(7, 2), despesaDe(QStringLiteral("3.1"), QStringLiteral("3.1"), naFonte("_.430%"), kAdministracaoPaga)},
    {naSecao(7, 3),
     despesaDe(QStringLiteral("3.2;3.3"), QStringLiteral("3.2;3.3"), naFonte("_.430%"), kAdministracaoPaga)},
    {naSecao(7, 4), despesaDe(QStringLiteral("4"), QStringLiteral("4"), naFonte("_.430%"), kAdministracaoPaga)},
};

// Changes the contributions alone. What else the plan prints, the administration included, reads
// as in the table it starts from.
const Consultas kConsultasF2021(
    kConsultasP2021,
    {
        MudancaDeConsulta::troca(naSecao(3, 1), aporteDe(QStringLiteral("451320101;451320199"), kDoModulo, true)),
        MudancaDeConsulta::troca(naSecao(3, 2), aporteDe(QStringLiteral("=-1"), kDoModulo, true)),
        MudancaDeConsulta::retira(naSecao(3, 3)),
        MudancaDeConsulta::retira(naSecao(3, 4)),
    });

const Consultas kAnteriores2021{
    {naSecao(2, 2), despesaDe(kAposentadorias, QStringLiteral("3.1.__.01"), kDoModulo, kPrevidenciaPaga)},
    {naSecao(2, 3), despesaDe(kPensoes, QStringLiteral("3.1.__.03"), kDoModulo, kPrevidenciaPaga)},
    {naSecao(2, 6), despesaDe(demaisDespesas(false), kDemaisDoOrcamento, kDoModulo, kPrevidenciaPaga)},
};

// 2022: the plans' own sources, the administration's holdings, the benefits kept by the treasury.
const Consultas kConsultasP2022(
    kConsultasP2021,
    {
        MudancaDeConsulta::troca(naSecao(2, 2), despesaDe(kAposentadorias, QStringLiteral("3.1.90.01"), kDoPlano,
                                                          kPrevidenciaPagaPorCatec)),
        MudancaDeConsulta::troca(naSecao(2, 3),
                                 despesaDe(kPensoes, QStringLiteral("3.1.90.03"), kDoPlano, kPrevidenciaPagaPorCatec)),
        MudancaDeConsulta::troca(naSecao(2, 5), despesaDe(QStringLiteral("3.3.90.86.00;3.3.91.86.00"),
                                                          QStringLiteral("3.3.90.86.00;3.3.91.86.00"), kDoPlano,
                                                          kPrevidenciaPagaPorCatec)),
        MudancaDeConsulta::troca(naSecao(2, 6), despesaDe(demaisDespesas(true), demaisDespesas(true), kDoPlano,
                                                          kPrevidenciaPagaPorCatec)),
        MudancaDeConsulta::troca(naSecao(3, 1), aporteDe(QStringLiteral("451320205"), kDoPlano, true)),
        MudancaDeConsulta::troca(naSecao(3, 2), aporteDe(QStringLiteral("451320202"), kDoPlano, true)),
        MudancaDeConsulta::troca(naSecao(3, 3), aporteDe(QStringLiteral("451320299;451329900"), kDoPlano, true)),
        MudancaDeConsulta::troca(naSecao(3, 4), aporteDe(QStringLiteral("451320201"), kDoPlano, true)),
        MudancaDeConsulta::troca(naSecao(5, 1), direitoDe(QStringLiteral("111110603;1111153"), "_.800%", kNenhuma)),
        MudancaDeConsulta::troca(naSecao(5, 2),
                                 direitoDe(QStringLiteral("1144101;1144102;1144103;1144104;1144105;1144106;1144107;"
                                                          "1149105;1149107;1223101;1223102;1223105;1229103"),
                                           "_.800%", kNenhuma)),
        MudancaDeConsulta::troca(naSecao(5, 3), direitoDe(QLatin1String(kOutrosBensDoPlanoP), "_.800%", kNenhuma)),
        MudancaDeConsulta::troca(naSecao(6, 1), receitaDe(QStringLiteral("1;7"), naFonte("_.802%"))),
        MudancaDeConsulta::troca(naSecao(7, 2), despesaDe(QStringLiteral("3.1"), QStringLiteral("3.1"),
                                                          naFonte("_.802%"), kAdministracaoPaga)),
        MudancaDeConsulta::troca(naSecao(7, 3), despesaDe(QStringLiteral("3.2;3.3"), QStringLiteral("3.2;3.3"),
                                                          naFonte("_.802%"), kAdministracaoPaga)),
        MudancaDeConsulta::troca(naSecao(7, 4), despesaDe(QStringLiteral("4"), QStringLiteral("4"), naFonte("_.802%"),
                                                          kAdministracaoPaga)),
        MudancaDeConsulta::acrescenta(naSecao(8, 1),
                                      direitoDe(QStringLiteral("111110604;1111152"), "_.802%", kNenhuma)),
        MudancaDeConsulta::acrescenta(naSecao(8, 2),
                                      direitoDe(QStringLiteral("114413000;114910900"), nullptr, kNenhuma)),
        MudancaDeConsulta::acrescenta(naSecao(8, 3),
                                      direitoDe(QString::fromLatin1(kOutrosBensDoPlanoP).remove(QLatin1Char('=')),
                                                "_.802%", kNenhuma)),
        MudancaDeConsulta::acrescenta(naSecao(9, 1),
                                      receitaDe(QLatin1String(kBeneficiosTesouro), foraDosFundos(false, nullptr))),
        MudancaDeConsulta::acrescenta(naSecao(9, 2),
                                      receitaDe(exceto(kBeneficiosTesouro), foraDosFundos(true, nullptr))),
        MudancaDeConsulta::acrescenta(naSecao(10, 1), despesaDe(kAposentadorias, QStringLiteral("3.1.90.01"),
                                                                foraDosFundos(false, "274"), kPagaPorCatec)),
        MudancaDeConsulta::acrescenta(naSecao(10, 2), despesaDe(kPensoes, QStringLiteral("3.1.90.03"),
                                                                foraDosFundos(false, "274"), kPagaPorCatec)),
        MudancaDeConsulta::acrescenta(naSecao(10, 3), despesaDe(demaisDespesas(false), kDemaisDoOrcamento,
                                                                foraDosFundos(false, "274"), kAdministracaoPaga)),
    });

// The holdings are told apart from the other plan's by account and by source together, "_.801"
// here against "_.800" there. The contributions use kDoPlano, which yields this plan's source
// because the state's plan is not "P" in this pass.
const Consultas kConsultasF2022(
    kConsultasP2022,
    {
        MudancaDeConsulta::troca(naSecao(3, 1), aporteDe(QStringLiteral("451320101;451320199"), kDoPlano, true)),
        MudancaDeConsulta::troca(naSecao(3, 2), aporteDe(QStringLiteral("=-1"), kDoPlano, true)),
        MudancaDeConsulta::retira(naSecao(3, 3)),
        MudancaDeConsulta::retira(naSecao(3, 4)),
        MudancaDeConsulta::troca(naSecao(5, 1), direitoDe(QStringLiteral("111110602;1111151"), "_.801%", kNenhuma)),
        MudancaDeConsulta::troca(
            naSecao(5, 2),
            direitoDe(
                QStringLiteral(
                    "1144111;1144112;1144113;1144114;1144115;1144116;1144117;1149106;1149108;1223103;1223104;1229105"),
                "_.801%", kNenhuma)),
        MudancaDeConsulta::troca(naSecao(5, 3), direitoDe(QStringLiteral("11241070;=112410706;=112410707;=112410708"),
                                                          "_.801%", kNenhuma)),
    });

const Consultas kAnteriores2022{
    {naSecao(2, 2), despesaDe(kAposentadorias, QStringLiteral("3.1.__.01"), kDoPlano, kPrevidenciaPagaPorCatec)},
    {naSecao(2, 3), despesaDe(kPensoes, QStringLiteral("3.1.__.03"), kDoPlano, kPrevidenciaPagaPorCatec)},
    {naSecao(2, 6), despesaDe(demaisDespesas(false), kDemaisDoOrcamento, kDoPlano, kPrevidenciaPagaPorCatec)},
};

const Consultas kConsultasSp{
    {naSecao(2, 31), comPadrao(TipoConsulta::DespesaSp, "3;!3.1.90.01;!3.1.90.03;!3.1.90.05;!3.3.90.08;!3.3.90.93.98")},
    {naSecao(2, 32), comPadrao(TipoConsulta::DespesaSp, "4")},
    {naSecao(2, 34), comPadrao(TipoConsulta::DespesaSp, "3.1.90.01")},
    {naSecao(2, 35), comPadrao(TipoConsulta::DespesaSp, "3.1.90.03")},
    {naSecao(2, 36), comPadrao(TipoConsulta::DespesaSp, "3.1.90.05;3.1.90.08;3.3.90.05;3.3.90.08")},
    {naSecao(2, 38), comPadrao(TipoConsulta::DespesaSp, "3.3.90.93.98")},
    {naSecao(2, 39), comPadrao(TipoConsulta::DespesaSp, "9")},
};

// The statement tables of an edition.
struct ConsultasAnexo4
{
    const Consultas* receitas = nullptr;       // RECEITA's
    // Looked up for every section but RECEITA, whose rows come from `receitas` or from a state's
    // own table whichever plan is running.
    const Consultas* previdenciario = nullptr; // the other sections' in the capitalised plan's pass
    const Consultas* financeiro = nullptr;     // in the pay-as-you-go plan's
    // May be null, as in SP's edition: the previous exercise is then read just like the current
    // one. A table here needs to hold the differing lines alone.
    const Consultas* anteriores = nullptr;     // the lines the previous exercise reads otherwise
};

// A LIKE pattern of the catalogue ("_.410%") as a condition's prefix: the pattern without its closing '%'.
QString semPorcento(const QString& mascara)
{
    // "_.410%" becomes "_.410". A prefix condition is open at its end by itself, so the '%' has to
    // go, while the '_' stays and still stands for any one character. A text without a closing '%'
    // is returned unchanged.
    return mascara.endsWith(QLatin1Char('%')) ? mascara.chopped(1) : mascara;
}

// The record condition of a line in the module's current pass, on an expense sheet's columns
// (see EstadoAnexo4::filtroPrevidencia): the rule reads it on its own records.
Condicao condicaoDe(const CondicaoDeclarada& d, const EstadoAnexo4& estado, int ano)
{
    // The parts are ANDed, and each field set in the declaration adds one. kNenhuma sets none and
    // gives a conjunction of no parts. Every column used is an expense sheet's; regras for revenue
    // or ledger entries have to pass the result through planoComoCondicao.
    QVector<Condicao> partes;
    if (d.doModulo)
        partes << estado.filtroPrevidencia;
    // Computed afresh from the plan, so this branch does not depend on the module having set
    // filtroPrevidencia in the state.
    if (d.doPlano)
        partes << MontaAnexo4::filtroPrevidencia(ano, estado.plano);
    if (d.fonte)
        partes << Condicao::prefixos(Coluna::FonteDespesa, {semPorcento(QLatin1String(d.fonte))});
    // The sources of the scheme's funds.
    if (d.semFundos)
        partes << Condicao::nao(
            Condicao::prefixos(Coluna::FonteDespesa, {QStringLiteral("_.800"), QStringLiteral("_.801"),
                                                      QStringLiteral("_.802"), QStringLiteral("_.803")}));
    if (d.regimeProprio)
        partes << Condicao::em(Coluna::TipoEntidadeDespesa, {QStringLiteral("8")});
    // The one part that ties the condition to expense sheets: planoComoCondicao refuses to move it
    // to another record.
    if (d.subfuncao)
        partes << Condicao::em(Coluna::SubfuncaoDespesa, {QLatin1String(d.subfuncao)});
    return Condicao::e(partes);
}

// The entries a holdings line reads besides its accounts: of the capitalised plan's entities where it
// says so, of its source, and of the pass's plan.
Condicao condicaoDoDireito(const ConsultaDeclarada& d, const Condicao& plano)
{
    // `plano` is the condition already built from the row's own declaration, so for rows with
    // kNenhuma it adds nothing and the source or the entities do the selecting. The result is
    // still on expense columns; regraDaLinha turns it into a ledger condition.
    QVector<Condicao> partes;
    if (d.porEntidade)
        partes << entidadesDoPlanoP();
    if (d.fonte)
        partes << Condicao::prefixos(Coluna::FonteDespesa, {semPorcento(QLatin1String(d.fonte))});
    partes << plano;
    return Condicao::e(partes);
}

// --- rules ------------------------------------------------------------------------------------
// The lines as typed rules (regras::Regra): what each sums, over which sheets or entries.

using regras::Origem;
using regras::Parcela;
using regras::Regra;

// What a plan condition tests: a revenue sheet and its entity, an expense sheet and its entity, or a
// ledger entry and its entity.
enum class RegistroDoPlano { Receita, Despesa, Razao };

// One item of a pattern ("p", "=v", "p&!q&!r") as a condition on `coluna`.
Condicao alternativaComoCondicao(Coluna coluna, const QString& texto)
{
    // The item comes without its leading '!' when it is an exclusion; the caller negates the
    // whole. So "!3.1&!3.1.90" arrives here as "3.1&!3.1.90" and, once negated, leaves out 3.1.91
    // but lets 3.1.90 stay.
    const QStringList partes = texto.split(QLatin1Char('&'));
    // A prefix with '_' ("1124_07") carries the characters before its first '_' as a prefix of their
    // own beside it: the same rows, which the database finds through the column's index (the
    // ledger's accounts) instead of reading every row to test the pattern.
    const qsizetype coringa = texto.indexOf(QLatin1Char('_'));
    // "1124_07" gives the prefix "1124" and the prefix "1124_07" together. A text that begins with
    // '_' has no fixed characters to search by, and one with '&' or '=' is handled below.
    if (partes.size() == 1 && coringa > 0 && !texto.startsWith(QLatin1Char('!')) && !texto.startsWith(QLatin1Char('=')))
        return Condicao::e({Condicao::prefixos(coluna, {texto.left(coringa)}), Condicao::prefixos(coluna, {texto})});
    QString positiva;
    QStringList excecoes;
    // Turned off by an exact value, which cannot be expressed as a prefix with exceptions.
    bool simples = true; // a prefix less prefixes: one test
    QVector<Condicao> e;
    for (const QString& p : partes) {
        const bool nega = p.startsWith(QLatin1Char('!'));
        const QString valor = nega ? p.mid(1) : p;
        // The '=' may stand behind a '!', so it is looked for after the negation has been removed.
        const Condicao c = valor.startsWith(QLatin1Char('=')) ? Condicao::em(coluna, {valor.mid(1)})
                                                              : Condicao::prefixos(coluna, {valor});
        simples = simples && !valor.startsWith(QLatin1Char('='));
        if (nega) {
            excecoes << valor;
            e << Condicao::nao(c);
        } else {
            positiva = valor;
            e << c;
        }
    }
    // "3.1&!3.1.90" has two parts, one of them positive and first, and one exception, so it
    // becomes the prefix 3.1 less 3.1.90. The count of exceptions makes sure there was exactly one
    // positive part: with two, the later would have overwritten `positiva` and the first would be
    // lost. Other shapes go to the conjunction below.
    if (simples && partes.size() > 1 && !partes.first().startsWith(QLatin1Char('!')) && !positiva.isEmpty() &&
        excecoes.size() == partes.size() - 1)
        return Condicao::prefixos(coluna, {positiva}, excecoes);
    return Condicao::e(e);
}

// The catalogue's pattern language (see `condicao` above) as a condition on `coluna`.
Condicao padraoComoCondicao(Coluna coluna, const QString& padrao)
{
    // Sorts the items into what the line takes and what it leaves out, then builds (a or b or ...)
    // and not x and not y. An exclusion therefore applies to each alternative, unlike the '&'
    // inside an item.
    QStringList sim;
    QStringList nao;
    for (const QString& item : padrao.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const bool exclui = item.startsWith(QLatin1Char('!'));
        // The '!' is removed before expande, which looks for the bracket at the very start.
        // "![1,7]31" thus excludes 131 and 731.
        for (const QString& e : expande(exclui ? item.mid(1) : item))
            (exclui ? nao : sim) << e;
    }
    // An item with '&' carries its own exception and one with '=' is an exact value; neither fits
    // into a plain list of prefixes.
    const auto soPrefixos = [](const QStringList& itens) {
        for (const QString& i : itens)
            if (i.contains(QLatin1Char('&')) || i.startsWith(QLatin1Char('=')))
                return false;
        return true;
    };
    // Gives one test with two lists of prefixes instead of a tree of conditions.
    // "[1,7]3;![1,7]31;![1,7]32" becomes the prefixes 13 and 73 less 131, 731, 132 and 732. A
    // single exact value in the pattern, as in "1124_07;=121110303", sends the whole of it down
    // the longer way.
    if (!sim.isEmpty() && soPrefixos(sim) && soPrefixos(nao))
        return Condicao::prefixos(coluna, sim, nao);
    QVector<Condicao> partes;
    // With no alternatives the OR is left out altogether, so that a pattern of exclusions alone
    // takes whatever they leave. An OR over an empty list would say something else.
    if (!sim.isEmpty()) {
        QVector<Condicao> alternativas;
        for (const QString& a : sim)
            alternativas << alternativaComoCondicao(coluna, a);
        partes << Condicao::ou(alternativas);
    }
    for (const QString& n : nao)
        partes << Condicao::nao(alternativaComoCondicao(coluna, n));
    return Condicao::e(partes);
}

// A plan condition (on an expense sheet's columns) on the record it is read on: a revenue sheet or a
// ledger entry has a source and an entity, but no subfunction.
Condicao planoComoCondicao(const Condicao& c, RegistroDoPlano registro)
{
    // An expense sheet already has the columns the condition is written on, the subfunction
    // included.
    if (registro == RegistroDoPlano::Despesa)
        return c;
    // Throws rather than dropping the test, because a condition without its subfunction would
    // quietly take more records than the line declares.
    if (c.colunas().contains(Coluna::SubfuncaoDespesa))
        throw std::invalid_argument("a subfunction is an expense sheet's");
    const bool receita = registro == RegistroDoPlano::Receita;
    // Three columns are renamed: the entity's type, the entity's plan and the source. A new column
    // in condicaoDe would need its counterpart here, or a revenue or ledger rule would go on
    // testing an expense sheet's column.
    return c.comColuna(Coluna::TipoEntidadeDespesa, receita ? Coluna::TipoEntidadeReceita : Coluna::TipoEntidadeRazao)
        .comColuna(Coluna::PlanoEntidadeDespesa, receita ? Coluna::PlanoEntidadeReceita : Coluna::PlanoEntidadeRazao)
        .comColuna(Coluna::FonteDespesa, receita ? Coluna::FonteReceita : Coluna::FonteRazao);
}

const Condicao& doOrcamentoReceita()
{
    // Built once and shared: the condition depends on nothing that varies. It holds the rules to
    // sheets whose "extra" mark is N.
    static const Condicao c = Condicao::em(Coluna::ExtraReceita, {QStringLiteral("N")});
    return c;
}

const Condicao& doOrcamentoDespesa()
{
    static const Condicao c = Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")});
    return c;
}

// The capitalised plan's entities (the holdings, the reserve and the funds of 2019).
Condicao entidadesDoPlanoP(RegistroDoPlano registro)
{
    // Same name as the function without arguments, told apart by the parameter; use this one when
    // the rule reads something other than the expense sheets.
    return planoComoCondicao(entidadesDoPlanoP(), registro);
}

// Revenue: the forecast, every update and the collections up to the day of the sheets the pattern
// takes, and of the deduction sheets (9-codes) against the sheets the deductions' pattern takes.
Regra regraReceita(const QString& p, const QString& pDeducao, const Condicao& c, const QDate& ate)
{
    // The plan is converted once and put in both conditions, so revenue and deductions are held to
    // the same entities or source.
    const Condicao plano = planoComoCondicao(c, RegistroDoPlano::Receita);
    const Condicao receita = Condicao::e({doOrcamentoReceita(), padraoComoCondicao(Coluna::CodigoReceita, p), plano});
    const Condicao deducao =
        Condicao::e({doOrcamentoReceita(), plano, Condicao::prefixos(Coluna::CodigoReceita, {QStringLiteral("9")}),
                     padraoComoCondicao(Coluna::CodigoDeduzida, pDeducao.isEmpty() ? p : pDeducao)});
    // The updates use the origins without a date, so VLATUALIZADO counts them whatever their day,
    // while `ate` bounds the dated collections of VLACUMULADO.
    Regra r;
    r.ate = ate;
    r.valores = {
        {QStringLiteral("VLPREVISTO"), {{Origem::PrevisaoReceita, receita}, {Origem::PrevisaoDeducao, deducao}}},
        {QStringLiteral("VLATUALIZADO"),
         {{Origem::PrevisaoReceita, receita},
          {Origem::AlteracaoReceitaSemData, receita},
          {Origem::PrevisaoDeducao, deducao},
          {Origem::AlteracaoDeducaoSemData, deducao}}},
        {QStringLiteral("VLACUMULADO"), regras::arrecadacao(receita, deducao)},
    };
    return r;
}

// Expense: the appropriation and its changes up to the day of the budget's sheets the budget pattern
// takes (by the sheet's class), the commitments, liquidations and payments up to the day of the
// commitments the execution pattern takes (by the commitment's class).
Regra regraDespesa(const EstadoAnexo4& estado, const QString& e, const QString& o, const Condicao& c, const Execucao& x,
                   const QDate& ate)
{
    // The budget side and the execution side share this condition on the sheet and differ in the
    // class they test, so a commitment may count in a line whose budget pattern does not take its
    // sheet.
    const Condicao ficha = Condicao::e({doOrcamentoDespesa(), planoComoCondicao(c, RegistroDoPlano::Despesa)});
    const Condicao orcamento = Condicao::e({ficha, padraoComoCondicao(Coluna::ClasseDespesa, o)});
    // The flag has to be read the same way as in desdobramentoDaLinha, otherwise the breakdown
    // rows would be matched by another class than the commitments of the same line.
    const Condicao execucao =
        Condicao::e({ficha, padraoComoCondicao(x.comCatec ? Coluna::ClasseDoEmpenho : Coluna::ClasseEmpenho, e)});
    Regra r;
    r.ate = ate;
    r.valores = {
        {QStringLiteral("DOT_INICIAL"), {{Origem::Dotacao, orcamento}}},
        {QStringLiteral("DOT_ATUAL"), {{Origem::Dotacao, orcamento}, {Origem::AlteracaoDotacao, orcamento}}},
        {QStringLiteral("DEMP_ACUMULADA"), {{Origem::Empenho, execucao}}},
        {QStringLiteral("DLIQ_ACUMULADA"), {{Origem::Liquidacao, execucao}}},
    };
    // Present just for the rows that ask for it, so a reader of the rule must be ready for a line
    // without DPAG_ACUMULADA.
    if (x.pago)
        r.valores << regras::ValorRegra{QStringLiteral("DPAG_ACUMULADA"), {{Origem::Pagamento, execucao}}};
    // The text is tested for being filled and is not run here: it tells whether the module wants
    // the value at all. The value itself is what was committed less what was liquidated, so 100
    // committed and 70 liquidated give 30.
    if (!estado.sqlRpNaoProcessado.isEmpty())
        r.valores << regras::ValorRegra{QStringLiteral("NPROCESSADA"),
                                        {{Origem::Empenho, execucao}, {Origem::Liquidacao, execucao, -1}}};
    return r;
}

// The previous year's expense of the budget's sheets whose own class the pattern takes: their
// appropriation and all their execution.
Regra regraDespesaPorFicha(const EstadoAnexo4& estado, const QString& padrao, const Condicao& c, const QDate& ate)
{
    // The class is tested on the sheet itself, so one condition serves the appropriation, its
    // changes, the commitments and the liquidations. regraDespesa needs two, because there the
    // commitment has a class of its own.
    const Condicao ficha = Condicao::e({doOrcamentoDespesa(), padraoComoCondicao(Coluna::ClassePropriaDespesa, padrao),
                                        planoComoCondicao(c, RegistroDoPlano::Despesa)});
    // Yields the same names as regraDespesa without payments, so previous-year figures can go to
    // the same columns.
    Regra r;
    r.ate = ate;
    r.valores = {
        {QStringLiteral("DOT_INICIAL"), {{Origem::Dotacao, ficha}}},
        {QStringLiteral("DOT_ATUAL"), {{Origem::Dotacao, ficha}, {Origem::AlteracaoDotacao, ficha}}},
        {QStringLiteral("DEMP_ACUMULADA"), {{Origem::Empenho, ficha}}},
        {QStringLiteral("DLIQ_ACUMULADA"), {{Origem::Liquidacao, ficha}}},
    };
    if (!estado.sqlRpNaoProcessado.isEmpty())
        r.valores << regras::ValorRegra{QStringLiteral("NPROCESSADA"),
                                        {{Origem::Empenho, ficha}, {Origem::Liquidacao, ficha, -1}}};
    return r;
}

// A ledger amount up to the day, as one value: credits less debits (sinal 1) or the reverse, of the
// entries of an entity there is.
Regra regraRazao(const char* nome, const Condicao& entradas, int sinal, const QDate& ate)
{
    // The sign says which balance is positive: 1 for accounts that grow with credits, as the
    // contributions, and -1 for accounts that grow with debits, as the holdings. With debits of
    // 500 and credits of 120, -1 gives 380.
    Regra r;
    r.ate = ate;
    r.valores = {{QLatin1String(nome),
                  {{Origem::LancamentoRazao, Condicao::e({entradas, regras::entidadeDoLancamentoExiste()}), sinal}}}};
    return r;
}

// SP's court layout reads the court's ledger: the entries of the capitalised plan's entities on
// accounts of the court's chart.
Condicao lancamentoDoPlanoSp()
{
    // Joined to each of the SP rules below, so an entry with an account outside the court's chart
    // counts in none of their values.
    return Condicao::e({regras::contaDoLancamentoNoPlano(), regras::entidadeDoLancamentoExiste(),
                        entidadesDoPlanoP(RegistroDoPlano::Razao)});
}

// The entries of `entradas` dated up to `dia`, credits less debits (sinal 1) or the reverse, as terms of
// a rule that ends on `ate`, on or after `dia`: every entry up to `ate` less those from the day after
// `dia`. A line whose values end on different days (the year's forecast beside the bimester's
// collections) is one rule that ends on the last of them.
QVector<Parcela> lancamentosAte(const Condicao& entradas, int sinal, const QDate& dia, const QDate& ate)
{
    // An example: collections are 500 up to `ate` and 380 of them fall after `dia`. The first term
    // gives 500, the second takes off 380 with the opposite sign, and 120 is left for `dia`.
    QVector<Parcela> p{{Origem::LancamentoRazao, entradas, sinal}};
    // When the two days are equal one term is enough. `dia` must not be later than `ate`: the
    // second term would be skipped and the value would stop at `ate`.
    if (dia < ate)
        p << Parcela{Origem::LancamentoRazao, entradas, -sinal, dia.addDays(1)};
    return p;
}

// SP's revenue from the ledger, of the entries whose collection code (without its points) the pattern
// takes: the forecast (debits less credits of 5211) and its updates (5211 and 5212) up to the year's
// end, the same updated forecast up to the bimester's end, and the collections (credits less debits of
// 6212) up to it.
Regra regraReceitaSp(const QString& codigos, const QDate& fim, int ano)
{
    const QDate dezembro(ano, 12, 31);
    // The rule has one end day, so it takes the later of the two its values need. Both days are
    // then on or before `ate`, as lancamentosAte requires.
    const QDate ate = std::max(fim, dezembro);
    // The code's condition is the same in the four values; just the accounts and the day change,
    // which is what `nas` and lancamentosAte supply.
    const Condicao linha = padraoComoCondicao(Coluna::ReceitaSemPontosRazao, codigos);
    const auto nas = [&linha](const char* contas) {
        return Condicao::e(
            {lancamentoDoPlanoSp(), padraoComoCondicao(Coluna::ContaRazao, QLatin1String(contas)), linha});
    };
    Regra r;
    r.ate = ate;
    // For a period that ends in December VLPREVISTOBIM equals VLATUALIZADO, as both read the same
    // accounts up to the same day. Forecast accounts take -1 because they grow with debits, and
    // the collections take 1.
    r.valores = {
        {QStringLiteral("VLPREVISTO"), lancamentosAte(nas("5211"), -1, dezembro, ate)},
        {QStringLiteral("VLATUALIZADO"), lancamentosAte(nas("5211;5212"), -1, dezembro, ate)},
        {QStringLiteral("VLPREVISTOBIM"), lancamentosAte(nas("5211;5212"), -1, fim, ate)},
        {QStringLiteral("VLACUMULADO"), lancamentosAte(nas("6212"), 1, fim, ate)},
    };
    return r;
}

// SP's transfers for the deficit and other contributions: credits less debits of the plan's
// contribution accounts (under 4) up to the bimester's end, as the collections of a revenue line.
Regra regraAporteSp(const QString& contas, const QDate& fim)
{
    // The accounts have to satisfy both tests, so a pattern naming accounts outside group 4 would
    // bring nothing.
    const Condicao entradas =
        Condicao::e({lancamentoDoPlanoSp(), Condicao::prefixos(Coluna::ContaRazao, {QStringLiteral("4")}),
                     padraoComoCondicao(Coluna::ContaRazao, contas)});
    Regra r;
    r.ate = fim;
    r.valores = {
        {QStringLiteral("VLPREVISTO"), {}},
        {QStringLiteral("VLATUALIZADO"), {}},
        {QStringLiteral("VLPREVISTOBIM"), {}},
        {QStringLiteral("VLACUMULADO"), lancamentosAte(entradas, 1, fim, fim)},
    };
    return r;
}

// SP's expense from the ledger, of the entries whose category the pattern takes, up to the bimester's
// end: the initial appropriation (debits less credits of 52211), the current one (5221), and the
// commitments (credits less debits of 62213) and liquidations (6221303 and 6221304).
Regra regraDespesaSp(const QString& categorias, const QDate& fim)
{
    // Unlike regraReceitaSp, every value ends on the same day, so plain terms are enough and no
    // subtraction by date is needed.
    const Condicao linha = Condicao::e({lancamentoDoPlanoSp(), padraoComoCondicao(Coluna::CategoriaRazao, categorias)});
    // Several accounts in one call are alternatives of a single condition: liquidations are the
    // entries on 6221303 or on 6221304, each counted once.
    const auto nas = [&linha](std::initializer_list<QString> contas, int sinal) {
        return QVector<Parcela>{
            {Origem::LancamentoRazao, Condicao::e({Condicao::prefixos(Coluna::ContaRazao, contas), linha}), sinal}};
    };
    Regra r;
    r.ate = fim;
    r.valores = {
        {QStringLiteral("DOT_INICIAL"), nas({QStringLiteral("52211")}, -1)},
        {QStringLiteral("DOT_ATUAL"), nas({QStringLiteral("5221")}, -1)},
        {QStringLiteral("DEMP_ACUMULADA"), nas({QStringLiteral("62213")}, 1)},
        {QStringLiteral("DLIQ_ACUMULADA"), nas({QStringLiteral("6221303"), QStringLiteral("6221304")}, 1)},
    };
    return r;
}

// The rule of a line from its row; `data` the day the holdings are taken at.
std::optional<Regra> regraDaLinha(const ConsultaDeclarada& d, const EstadoAnexo4& estado, int ano, const QDate& data)
{
    // Built before the switch although some kinds do not use it: the reserve, the funds and SP's
    // readings take neither plan nor module filter.
    const Condicao c = condicaoDe(d.condicao, estado, ano);
    // The end day comes from the state, already written as statement text, and is read back as a
    // date. `data` is a separate day and matters to the holdings alone.
    const QDate fim = DateText::fromStatement(estado.dataFim);
    switch (d.tipo) {
    case TipoConsulta::Receita:
        return regraReceita(d.padrao, d.segundo, c, fim);
    case TipoConsulta::Despesa:
        return regraDespesa(estado, d.padrao, d.segundo, c, d.execucao, fim);
    case TipoConsulta::DespesaPorFicha:
        return regraDespesaPorFicha(estado, d.padrao, c, fim);
    case TipoConsulta::Aporte: {
        // The exercise's own entries (IE up to 32), without the closing ones.
        QVector<Condicao> partes{padraoComoCondicao(Coluna::ContaRazao, d.padrao)};
        if (d.semEncerramento)
            partes << Condicao::nao(Condicao::em(Coluna::EventoRazao, {QStringLiteral("34")}));
        partes << Condicao::menor(Coluna::EventoRazao, 33) << planoComoCondicao(c, RegistroDoPlano::Razao);
        return regraRazao("ACUMULADA", Condicao::e(partes), 1, fim);
    }
    // Reads collections, not ledger entries, yet names its value ACUMULADA like the other
    // contributions, so the caller need not tell them apart. The row's pattern is not consulted.
    case TipoConsulta::AporteReceita: {
        Regra r;
        r.ate = fim;
        r.valores = {{QStringLiteral("ACUMULADA"),
                      {{Origem::Arrecadacao,
                        Condicao::e({doOrcamentoReceita(),
                                     Condicao::prefixos(Coluna::CodigoReceita,
                                                        {QStringLiteral("1990.01.1"), QStringLiteral("7990.01.1")}),
                                     planoComoCondicao(c, RegistroDoPlano::Receita)})}}}};
        return r;
    }
    // Sets no end day, since it reads just the initial appropriation. Without `porEntidade` an
    // empty condition stands in for the plan's entities, and function, subfunction and class alone
    // pick the sheets.
    case TipoConsulta::Reserva: {
        const Condicao reserva = Condicao::e({d.porEntidade ? entidadesDoPlanoP(RegistroDoPlano::Despesa) : Condicao(),
                                              Condicao::em(Coluna::FuncaoDespesa, {QStringLiteral("99")}),
                                              Condicao::em(Coluna::SubfuncaoDespesa, {QStringLiteral("997")}),
                                              Condicao::prefixos(Coluna::ClasseDespesa, {QStringLiteral("9.9.99")})});
        Regra r;
        r.valores = {{QStringLiteral("VLPREVISTO"), {{Origem::Dotacao, reserva}}}};
        return r;
    }
    // The forecast of the codes under 999 and of the deductions against them. No end day is set
    // here either, because no dated movement is read.
    case TipoConsulta::Fundos: {
        const Condicao plano = d.porEntidade ? entidadesDoPlanoP(RegistroDoPlano::Receita) : Condicao();
        const QStringList fundos{QStringLiteral("999")};
        Regra r;
        r.valores = {{QStringLiteral("VLPREVISTO"),
                      {{Origem::PrevisaoReceita,
                        Condicao::e({doOrcamentoReceita(), plano, Condicao::prefixos(Coluna::CodigoReceita, fundos)})},
                       {Origem::PrevisaoDeducao, Condicao::e({doOrcamentoReceita(), plano,
                                                              Condicao::prefixos(Coluna::CodigoDeduzida, fundos)})}}}};
        return r;
    }
    // The one kind that uses `data` instead of the state's end day. The row's plan condition and
    // its source are first joined on expense columns and then moved to the ledger entry's.
    case TipoConsulta::Direito: {
        // Debits less credits: every entry up to the day, the opening balances included.
        return regraRazao("ACUMULADA",
                          Condicao::e({padraoComoCondicao(Coluna::ContaRazao, d.padrao),
                                       planoComoCondicao(condicaoDoDireito(d, c), RegistroDoPlano::Razao)}),
                          -1, data);
    }
    case TipoConsulta::ReceitaSp:
        return regraReceitaSp(d.padrao, fim, ano);
    case TipoConsulta::AporteSp:
        return regraAporteSp(d.padrao, fim);
    case TipoConsulta::DespesaSp:
        return regraDespesaSp(d.padrao, fim);
    // A row without a kind ends in nullopt, the same answer as a line without a row.
    case TipoConsulta::Nenhuma:
        break;
    }
    return std::nullopt;
}

// What a pension expense line adds from the breakdown: the rows of the pass's plan whose sub-element
// its execution pattern takes. None for the other lines.
std::optional<DesdobramentoAnexo4> desdobramentoDaLinha(const ConsultaDeclarada& d, const EstadoAnexo4& estado)
{
    // The flag, not the section, decides: the administration's and the treasury's expense are of
    // the same kind but have `auxiliar` off, and so take nothing from the breakdown.
    if (d.tipo != TipoConsulta::Despesa || !d.execucao.auxiliar)
        return std::nullopt;
    DesdobramentoAnexo4 r;
    // The execution pattern is used although the breakdown holds appropriations, because its rows
    // are detailed down to the sub-element, which the budget pattern may not reach.
    r.condicao = padraoComoCondicao(d.execucao.comCatec ? Coluna::ClasseDoEmpenho : Coluna::ClasseEmpenho, d.padrao);
    // Whatever is not "P" becomes "F", the same reading of the state that linhas() and declaradaDe
    // make, so the breakdown cannot follow another plan than the line.
    r.plano = estado.plano == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("F");
    r.alteracoes = estado.alteracoesAuxiliar;
    return r;
}

// A breakdown row's sub-element as the line's condition reads it: the class a commitment would carry.
QVariant classeDoDesdobramento(const DesdobramentoAnexo4::Linha& l, Coluna coluna)
{
    const bool semDesdobro = l.desdobro.isNull() || !l.desdobro.isValid();
    if (coluna == Coluna::ClasseDoEmpenho && semDesdobro)
        return l.catec;
    if (coluna == Coluna::ClasseEmpenho || coluna == Coluna::ClasseDoEmpenho)
        return l.desdobro;
    // Guards against a condition built on another column: a null answer would merely drop the
    // rows, while the exception shows the wrong use.
    throw std::invalid_argument("a breakdown row has a sub-element's class alone");
}

bool nulo(const QVariant& v)
{
    // Covers both a database null and a QVariant that was never filled.
    return v.isNull() || !v.isValid();
}

} // namespace

// Reads the whole table without a filter by plan or line. Selection is left to valores(), so one
// reading can serve the lines of both plans.
QVector<DesdobramentoAnexo4::Linha> DesdobramentoAnexo4::le(FbTransaction& tr)
{
    // The values are taken by position below, so a column added to this list must go at the end or
    // the indexes have to be moved.
    FbStatement q(tr, QStringLiteral("SELECT CATEC, CATEC_DESDOBRO, TIPO_PLANO, DOT_INICIAL, DOT_ALTER_1, DOT_ALTER_2, "
                                     "DOT_ALTER_3, DOT_ALTER_4, DOT_ALTER_5, DOT_ALTER_6 FROM ANEXO_RREO_04_AUXILIAR"));
    q.execute();
    QVector<Linha> linhas;
    while (q.fetch()) {
        Linha l;
        l.catec = q.value(0);
        l.desdobro = q.value(1);
        l.plano = q.value(2);
        l.dotacao = q.value(3);
        // DOT_ALTER_1 is column 4 and goes to index 0, DOT_ALTER_6 is column 9 and goes to index
        // 5; valores() undoes the shift with b - 1.
        for (int i = 0; i < 6; ++i)
            l.alteracoes[i] = q.value(4 + i);
        linhas << l;
    }
    return linhas;
}

// Repeats in memory what sums in SQL would give, nulls included. Two totals are kept because a row
// may count in the initial appropriation and not in the updated one.
QVariantMap DesdobramentoAnexo4::valores(const QVector<Linha>& linhas) const
{
    // Checked before the rows are read, so a bad bimester throws even when there is no row, and b
    // - 1 below stays within the six changes.
    for (int b : alteracoes)
        if (b < 1 || b > 6)
            throw std::invalid_argument("a breakdown's change is of a bimester 1 to 6");
    double dotacao = 0;
    double atual = 0;
    for (const Linha& l : linhas) {
        // The plan is compared as "=" does, without trailing blanks.
        if (nulo(l.plano) || regras::semBrancosFinais(l.plano.toString()) != plano)
            continue;
        // Compared with true on purpose: a condition that cannot be decided, as with a null class,
        // drops the row just as one that is false.
        if (condicao.avalia([&l](Coluna coluna) { return classeDoDesdobramento(l, coluna); }) != true)
            continue;
        // A null appropriation takes the row out of both totals, even if it has changes.
        if (nulo(l.dotacao))
            continue;
        dotacao += l.dotacao.toDouble();
        double soma = l.dotacao.toDouble();
        bool completa = true;
        for (int b : alteracoes) {
            const QVariant& a = l.alteracoes[b - 1];
            // One missing change makes the row's updated amount unknown, as null does in an SQL
            // addition. With 1000 and changes of 50 and null, bimesters {1, 2} add 1000 to
            // DOT_INICIAL and nothing to DOT_ATUAL; with {1} alone DOT_ATUAL gets 1050. With no
            // bimesters asked for, it gets the 1000.
            completa = completa && !nulo(a);
            soma += a.toDouble();
        }
        if (completa)
            atual += soma;
    }
    return {{QStringLiteral("DOT_INICIAL"), dotacao}, {QStringLiteral("DOT_ATUAL"), atual}};
}

// Everything one edition of annex 4 chooses} // namespace

// Everything one edition of annex 4 chooses: the module's form, its lines, sums, result lines and
// statements.
struct EdicaoAnexo4
{
    using Resultado = MontaAnexo4::Resultado;

    FormaAnexo4 forma;
    LinhasAnexo4 linhas;
    // Set in each row of kEdicoesAnexo4; somasDoNumero uses it without a test for null.
    const Somas* somas = nullptr;
    // The number is that of somaDaSecao. A result hangs on its expense section, the second of the
    // pair to be summed, so that both totals are ready when it is computed.
    QVector<std::pair<int, Resultado>> resultados; // after sum number first, the result line second
    ConsultasAnexo4 consultas;

    static const EdicaoAnexo4* de(const VarianteAnexo& variante);
};

namespace {

const QStringList kComuns{kReceita, kDespesa, kAporte};
const QStringList kDemaisSecoes{kDireitoRpps, kRecAdm, kDespAdm, kDireitoAdm, kRecPrevTes, kDespPrevTes};

// The base of the other forms, each of which copies an earlier one and changes it. A field set
// here therefore reaches the later years unless one of them sets it again.
const FormaAnexo4 kFormaPrimeira = [] {
    FormaAnexo4 f;
    f.secoesPrevidenciario = kComuns + QStringList{kRppsOrcAnt, kDireitoRpps};
    f.secoesFinanceiro = kComuns;
    f.anteriorDigitado = true;
    return f;
}();

// 2020: the administration's revenue and expense in the pay-as-you-go plan; the previous year's
// figures at the end of the month.
const FormaAnexo4 kFormaComAdministracao = [] {
    // The two sections are added to the pay-as-you-go list alone, matching kLinhasPlanoF2020,
    // which is where their lines are.
    FormaAnexo4 f = kFormaPrimeira;
    f.secoesFinanceiro << kRecAdm << kDespAdm;
    f.anteriorNoFimDoMes = true;
    f.administracaoDigitadaNoPlano = true;
    return f;
}();

// 2021: the previous exercise's database required, the breakdown's changes of the bimester alone.
const FormaAnexo4 kFormaDosFundos = [] {
    // Keeps the sections of 2020 for both plans; the flags are what changes.
    FormaAnexo4 f = kFormaComAdministracao;
    f.anteriorDigitado = false;
    f.alteracoesDoBimestre = true;
    return f;
}();

// 2022: both plans take every section but the reserve, which stays the capitalised plan's.
const FormaAnexo4 kFormaDosPlanos = [] {
    // The section lists are assigned anew and not extended, since the copied form already holds
    // some of these sections and appending would repeat them.
    FormaAnexo4 f = kFormaDosFundos;
    f.administracaoDigitadaNoPlano = false;
    f.secoesPrevidenciario = kComuns + QStringList{kRppsOrcAnt} + kDemaisSecoes;
    f.secoesFinanceiro = kComuns + kDemaisSecoes;
    return f;
}();

// SP's court: one pass over lines of its own, its result computed after the sums.
const FormaAnexo4 kFormaSp = [] {
    // Starts from the form of 2021, not from 2022's, and so keeps its rule for the previous year
    // and the breakdown while replacing the sections.
    FormaAnexo4 f = kFormaDosFundos;
    f.administracaoDigitadaNoPlano = false;
    f.secoesPrevidenciario = QStringList{kReceita, kDespesa};
    // Emptying the second list is what leaves a single pass; the lines and readings of both plans
    // point at the same SP tables, so a second pass would give the same figures again.
    f.secoesFinanceiro.clear();
    f.resultadoSp = true;
    return f;
}();

const QVector<std::pair<int, MontaAnexo4::Resultado>> kResultadosDosFundos{
    {2, {kReceita, kDespesa, 23, 7}}, {4, {kRecAdm, kDespAdm, 2, 5}}, {6, {kRecPrevTes, kDespPrevTes, 3, 4}}};

// 2021 has no state court's lists; 2022 only SP's.
const Edicao<EdicaoAnexo4> kEdicoesAnexo4[] = {
    {2019,
     2019,
     layouts::kTodos,
     {kFormaPrimeira,
      {&kLinhasReceitas2019, &kLinhasDespesas2019, &kLinhasPlanoP2019, &kLinhasPlanoF2019},
      &kSomas2019,
      {{2, {kReceita, kDespesa, 33, 16}}},
      {&kConsultasReceitas2019, &kConsultasP2019, &kConsultasF2019, &kAnteriores2019}}},
    {2020,
     2020,
     layouts::kTodos,
     {kFormaComAdministracao,
      {&kLinhasReceitas2019, &kLinhasDespesas2020, &kLinhasPlanoP2020, &kLinhasPlanoF2020},
      &kSomas2020,
      {{2, {kReceita, kDespesa, 33, 12}}, {4, {kRecAdm, kDespAdm, 2, 3}}},
      {&kConsultasReceitas2019, &kConsultasP2020, &kConsultasF2020, &kAnteriores2020}}},
    {2021,
     2021,
     layouts::kNacional,
     {kFormaDosFundos,
      {&kLinhasReceitas2021, &kLinhasDespesas2021, &kLinhasPlanoP2021, &kLinhasPlanoF2021},
      &kSomas2021,
      kResultadosDosFundos,
      {&kConsultasReceitas2021, &kConsultasP2021, &kConsultasF2021, &kAnteriores2021}}},
    {2022,
     2022,
     "SP",
     {kFormaSp,
      {nullptr, nullptr, &kLinhasSp2022, &kLinhasSp2022},
      &kSomasSp2022,
      {},
      {&kConsultasReceitasSp, &kConsultasSp, &kConsultasSp, nullptr}}},
    {2022,
     2022,
     layouts::kNacional,
     {kFormaDosPlanos,
      {&kLinhasReceitas2022, &kLinhasDespesas2022, &kLinhasPlanoP2021, &kLinhasPlanoF2022},
      &kSomas2021,
      kResultadosDosFundos,
      {&kConsultasReceitas2022, &kConsultasP2022, &kConsultasF2022, &kAnteriores2022}}},
};

// The lines of a table as the catalogue gives them.
QVector<LinhaAnexo> linhasDe(const Linhas* tabela)
{
    // Keeps the table's own order, which is where insereApos and acrescenta have their effect.
    QVector<LinhaAnexo> l;
    if (!tabela)
        return l;
    for (const auto& [chave, d] : tabela->linhas()) {
        LinhaAnexo linha;
        linha.niveis = d.niveis;
        // The key holds section and code; the catalogue wants the bare code, and the section goes
        // along as tipoRelatorio, so a line is still identified by the two together.
        linha.codigo = codigoDaChave(chave);
        linha.descricao = d.descricao;
        linha.filtro = d.filtro;
        linha.tipoRelatorio = d.tipoRelatorio;
        l << linha;
    }
    return l;
}

} // namespace

const EdicaoAnexo4* EdicaoAnexo4::de(const VarianteAnexo& variante)
{
    // The result points into a static table, so it stays valid for the whole run and nobody has to
    // release it. It is null when no row fits the variant.
    return edicaoDe(variante, kEdicoesAnexo4);
}

QStringList MontaAnexo4::problemasDasEdicoes()
{
    // Gathers two kinds of findings in one list: changes that do not fit the table they change,
    // and revenue readings outside the year's codes. `de` is given the list by name when it is
    // made and adds to it on each call. A new table has to be added here by hand to be checked.
    QStringList p;
    const ProblemasDasTabelas de(p);
    de("kLinhasReceitas2019", kLinhasReceitas2019.problemas());
    de("kLinhasReceitas2021", kLinhasReceitas2021.problemas());
    de("kLinhasReceitas2022", kLinhasReceitas2022.problemas());
    de("kLinhasDespesas2019", kLinhasDespesas2019.problemas());
    de("kLinhasDespesas2020", kLinhasDespesas2020.problemas());
    de("kLinhasDespesas2021", kLinhasDespesas2021.problemas());
    de("kLinhasDespesas2022", kLinhasDespesas2022.problemas());
    de("kLinhasPlanoP2019", kLinhasPlanoP2019.problemas());
    de("kLinhasPlanoF2019", kLinhasPlanoF2019.problemas());
    de("kLinhasPlanoP2020", kLinhasPlanoP2020.problemas());
    de("kLinhasPlanoF2020", kLinhasPlanoF2020.problemas());
    de("kLinhasPlanoP2021", kLinhasPlanoP2021.problemas());
    de("kLinhasPlanoF2021", kLinhasPlanoF2021.problemas());
    de("kLinhasPlanoF2022", kLinhasPlanoF2022.problemas());
    de("kLinhasSp2022", kLinhasSp2022.problemas());
    de("kSomas2019", kSomas2019.problemas());
    de("kSomas2020", kSomas2020.problemas());
    de("kSomas2021", kSomas2021.problemas());
    de("kSomasSp2022", kSomasSp2022.problemas());
    de("kConsultasReceitas2019", kConsultasReceitas2019.problemas());
    de("kConsultasReceitas2021", kConsultasReceitas2021.problemas());
    de("kConsultasReceitas2022", kConsultasReceitas2022.problemas());
    de("kConsultasReceitasSp", kConsultasReceitasSp.problemas());
    de("kConsultasP2019", kConsultasP2019.problemas());
    de("kConsultasF2019", kConsultasF2019.problemas());
    de("kAnteriores2019", kAnteriores2019.problemas());
    de("kConsultasP2020", kConsultasP2020.problemas());
    de("kConsultasF2020", kConsultasF2020.problemas());
    de("kAnteriores2020", kAnteriores2020.problemas());
    de("kConsultasP2021", kConsultasP2021.problemas());
    de("kConsultasF2021", kConsultasF2021.problemas());
    de("kAnteriores2021", kAnteriores2021.problemas());
    de("kConsultasP2022", kConsultasP2022.problemas());
    de("kConsultasF2022", kConsultasF2022.problemas());
    de("kAnteriores2022", kAnteriores2022.problemas());
    de("kConsultasSp", kConsultasSp.problemas());
    // The contributions' and the compensation's lines read codes the year's classification calls so,
    // as annex 3 deducts them (ReceitasPrevidenciarias).
    const auto sob = [&p](const char* tabela, const Consultas& consultas, int ano, std::initializer_list<int> linhas,
                          ReceitaPrevidenciaria receita) {
        // The year's codes are fetched once for the lines given. Each finding names the table, the
        // line, the code it reads and the year.
        const QStringList codigos = ReceitasPrevidenciarias::codigos(ano, receita);
        // A line without a row is replaced by an empty declaration, whose empty pattern has no
        // item to report; so a missing row is not a finding here.
        for (const int linha : linhas)
            for (const QString& fora :
                 foraDosCodigos(consultas.valor(naSecao(1, linha)).value_or(ConsultaDeclarada()).padrao, codigos))
                p << QStringLiteral("%1: linha %2 lê %3, fora dos códigos de %4")
                         .arg(tabela)
                         .arg(linha)
                         .arg(fora)
                         .arg(ano);
    };
    using R = ReceitaPrevidenciaria;
    sob("kConsultasReceitas2019", kConsultasReceitas2019, 2019, {4, 5, 6}, R::ContribuicaoDosServidores);
    sob("kConsultasReceitas2019", kConsultasReceitas2019, 2019, {13, 14, 15}, R::ContribuicaoPatronal);
    sob("kConsultasReceitas2019", kConsultasReceitas2019, 2019, {26}, R::CompensacaoEntreRegimes);
    // Both years number these lines alike, so one loop serves them; 2019 needs its own calls above
    // because its codes are different.
    for (const auto& [tabela, consultas, ano] : {std::tuple("kConsultasReceitas2021", &kConsultasReceitas2021, 2021),
                                                 std::tuple("kConsultasReceitas2022", &kConsultasReceitas2022, 2022)}) {
        sob(tabela, *consultas, ano, {3, 4, 5}, R::ContribuicaoDosServidores);
        sob(tabela, *consultas, ano, {7, 8, 9}, R::ContribuicaoPatronal);
        sob(tabela, *consultas, ano, {16}, R::CompensacaoEntreRegimes);
    }
    // Takes the variants from the table of editions itself, so an edition added there is covered
    // without a change here.
    p << ReceitasPrevidenciarias::problemasDasVariantes(variantesDasEdicoes(kEdicoesAnexo4));
    return p;
}
// ---------------------------------------------------------------------------------------------
// Catalogue
// ---------------------------------------------------------------------------------------------

MontaAnexo4::MontaAnexo4(const ContextoCatalogo& contexto, const EstadoAnexo4& estado)
    : CatalogoAnexo(contexto), m_estado(estado), m_edicao(EdicaoAnexo4::de(VarianteAnexo::de(contexto)))
{
}

const FormaAnexo4* MontaAnexo4::formaDe(const VarianteAnexo& variante)
{
    // Lets a caller learn whether a variant has an edition before it builds a catalogue: null is
    // the answer for no edition, and the pointer is otherwise good for the whole run.
    const EdicaoAnexo4* e = EdicaoAnexo4::de(variante);
    return e ? &e->forma : nullptr;
}

const FormaAnexo4& MontaAnexo4::forma() const
{
    // Needs a catalogue whose context has an edition, as it follows m_edicao directly. linhas,
    // somas and calculaResultado answer with nothing in that case; this one returns a reference
    // and cannot, so formaDe has to be asked first.
    return m_edicao->forma;
}

const QStringList& MontaAnexo4::secoes()
{
    // Same order as the enum Secao and kNomesDasSecoes; the three have to be changed together.
    static const QStringList s{kReceita, kDespesa, kAporte,     kRppsOrc,    kRppsAnt,    kDireitoRpps,
                               kRecAdm,  kDespAdm, kDireitoAdm, kRecPrevTes, kDespPrevTes};
    return s;
}

int MontaAnexo4::numeroDaSecao(const QString& secao)
{
    // RPPS_ORC and RPPS_ANT share 4, which is why their lines must not share a code within a plan.
    // The numbers are the hundreds of the keys in the readings' tables, so changing one here would
    // detach the section from its rows. An unknown section gives 0, for which no row exists.
    static const QHash<QString, int> numeros{{kReceita, 1},    {kDespesa, 2},     {kAporte, 3},      {kRppsOrc, 4},
                                             {kRppsAnt, 4},    {kDireitoRpps, 5}, {kRecAdm, 6},      {kDespAdm, 7},
                                             {kDireitoAdm, 8}, {kRecPrevTes, 9},  {kDespPrevTes, 10}};
    return numeros.value(secao, 0);
}

int MontaAnexo4::somaDaSecao(const QString& secao)
{
    // A numbering of its own, for the six sections that have totals: REC_ADM is 3 here and 6 in
    // numeroDaSecao. The order puts each revenue section just before its expense, as the results
    // need. Sections without sums give 0, which somas() does not ask for.
    static const QHash<QString, int> numeros{{kReceita, 1}, {kDespesa, 2},    {kRecAdm, 3},
                                             {kDespAdm, 4}, {kRecPrevTes, 5}, {kDespPrevTes, 6}};
    return numeros.value(secao, 0);
}

MontaAnexo4::Tipo MontaAnexo4::tipoDaSecao(const QString& secao)
{
    // The kind sets which columns a section has, through colunasDaSecao; the administration's and
    // the treasury's sections thus share those of the plan's revenue and expense.
    if (secao == kReceita || secao == kRecAdm || secao == kRecPrevTes)
        return Tipo::Receita;
    if (secao == kDespesa || secao == kDespAdm || secao == kDespPrevTes)
        return Tipo::Despesa;
    if (secao == kAporte)
        return Tipo::Aporte;
    if (secao == kRppsOrc || secao == kRppsAnt)
        return Tipo::Reserva;
    if (secao == kDireitoRpps || secao == kDireitoAdm)
        return Tipo::Direito;
    return Tipo::Nenhum;
}

QStringList MontaAnexo4::colunasDaSecao(const QString& secao)
{
    // These are the columns a sum list is applied to, so a column left out here would stay without
    // a total in the sum lines. Contributions, reserve and holdings have no sums and get an empty
    // list.
    switch (tipoDaSecao(secao)) {
    case Tipo::Receita:
        return {QStringLiteral("DOT_INICIAL"), QStringLiteral("DOT_ATUAL"), QStringLiteral("ACUMULADA"),
                QStringLiteral("ACUMULADA_ANT"), QStringLiteral("DOT_PREV")};
    case Tipo::Despesa:
        return {QStringLiteral("DOT_INICIAL"),       QStringLiteral("DOT_ATUAL"),
                QStringLiteral("DEMP_ACUMULADA"),    QStringLiteral("DEMP_ACUMULADA_ANT"),
                QStringLiteral("DLIQ_ACUMULADA"),    QStringLiteral("DLIQ_ACUMULADA_ANT"),
                QStringLiteral("RP_NAO_PROCESSADO"), QStringLiteral("RP_NAO_PROCESSADO_ANT"),
                QStringLiteral("DPAG_ACUMULADA")};
    default:
        return {};
    }
}

namespace {

// Until 2019 a plan is its entities' (TIPO 8 and their plan); from 2020 the sources of its resources.
const Edicao<PlanosAnexo4> kPlanos[] = {
    {0, 2019, layouts::kTodos, {true, nullptr, nullptr}},
    {2020, 2021, layouts::kTodos, {false, "_.410%", "_.420%"}},
    {2022, kSemFim, layouts::kTodos, {false, "_.800%", "_.801%"}},
};

} // namespace

const PlanosAnexo4& MontaAnexo4::planosDoAno(int ano)
{
    // Follows the result without a test, which holds because the rows of kPlanos cover the years
    // from 0 on without a gap and for every layout. A new period has to close the one before it at
    // the year before its own start.
    return *edicaoDe(VarianteAnexo::doAno(ano), kPlanos);
}

regras::Condicao MontaAnexo4::filtroPrevidencia(int ano, const QString& plano)
{
    // Anything but "P" is taken as the pay-as-you-go plan, so an empty plan gives that one's
    // filter too.
    const bool p = plano == QLatin1String("P");
    const PlanosAnexo4& planos = planosDoAno(ano);
    // Up to 2019 the two plans differ in the entity's plan letter under type 8. After that the
    // source decides: in 2021 "P" gives the prefix "_.410", and in 2022 the other plan gives
    // "_.801".
    if (planos.porEmpresa)
        return Condicao::e(
            {Condicao::em(Coluna::TipoEntidadeDespesa, {QStringLiteral("8")}),
             Condicao::em(Coluna::PlanoEntidadeDespesa, {p ? QStringLiteral("P") : QStringLiteral("F")})});
    return Condicao::prefixos(Coluna::FonteDespesa,
                              {semPorcento(QLatin1String(p ? planos.fontePrevidenciario : planos.fonteFinanceiro))});
}

Regra MontaAnexo4::dotacaoDosElementos(int ano, const QString& plano, const QStringList& elementos, const QDate& desde,
                                       const QDate& ate)
{
    // The plan's filter and the "N" mark are the same for all elements, so they are built once
    // outside the loop.
    const Condicao doPlano =
        Condicao::e({Condicao::em(Coluna::ExtraDespesa, {QStringLiteral("N")}), filtroPrevidencia(ano, plano)});
    Regra r;
    r.ate = ate;
    // The values are named by position in the list, DOTACAO_0 and ALTERACAO_0 for the first
    // element, DOTACAO_1 and ALTERACAO_1 for the second, so the caller has to read them back in
    // the order it gave. Elements are compared as exact classes, not as prefixes. Just the changes
    // have a first day, `desde`; the appropriation is taken whole. An empty list gives a rule
    // without values.
    for (int i = 0; i < elementos.size(); ++i) {
        const Condicao fichas = Condicao::e({Condicao::em(Coluna::ClassePropriaDespesa, {elementos.at(i)}), doPlano});
        r.valores << regras::ValorRegra{QStringLiteral("DOTACAO_%1").arg(i), {{Origem::Dotacao, fichas}}}
                  << regras::ValorRegra{QStringLiteral("ALTERACAO_%1").arg(i),
                                        {{Origem::AlteracaoDotacao, fichas, 1, desde}}};
    }
    return r;
}

QVector<LinhaAnexo> MontaAnexo4::linhas(const QString& secao) const
{
    if (!m_edicao)
        return {};
    const LinhasAnexo4& t = m_edicao->linhas;
    const QVector<LinhaAnexo> l = linhasDe(t.receitas) + linhasDe(t.despesas) +
                                  linhasDe(m_estado.plano == QLatin1String("P") ? t.previdenciario : t.financeiro);
    // An empty section means no filter, so the caller gets the sections of the whole plan in one
    // list.
    if (secao.isEmpty())
        return l;
    QVector<LinhaAnexo> daSecao;
    for (const LinhaAnexo& linha : l)
        if (linha.tipoRelatorio == secao)
            daSecao << linha;
    return daSecao;
}

QVector<SomaAnexo> MontaAnexo4::somasDoNumero(int t) const
{
    QVector<SomaAnexo> s;
    if (!m_edicao)
        return s;
    // Goes through the table in its own order and keeps it, because a later sum may use the target
    // of an earlier one. The sums are not split by plan: a target may belong to a line that just
    // the other plan lists.
    for (const auto& [chave, d] : m_edicao->somas->linhas()) {
        const QString secao = QLatin1String(kNomesDasSecoes[d.secao]);
        if (somaDaSecao(secao) != t)
            continue;
        SomaAnexo soma;
        soma.alvo = codigoDaChave(chave);
        soma.lista = d.lista;
        soma.tipoRelatorio = secao;
        // Filled in from the section's kind and not declared in the tables, so the lists stay free
        // of column names.
        soma.colunas = colunasDaSecao(secao);
        s << soma;
    }
    return s;
}

QVector<SomaAnexo> MontaAnexo4::somas(const QString& secao) const
{
    QVector<SomaAnexo> s;
    // Going number by number puts revenue before its expense for the plan, the administration and
    // the treasury in turn. Within a number the table's order is kept, so sorting the result would
    // break sums that rest on others.
    for (int t = 1; t <= 6; ++t)
        for (const SomaAnexo& soma : somasDoNumero(t))
            if (secao.isEmpty() || soma.tipoRelatorio == secao)
                s << soma;
    return s;
}

std::optional<MontaAnexo4::Resultado> MontaAnexo4::calculaResultado(int t) const
{
    if (!m_edicao)
        return std::nullopt;
    // `t` is the number of the sum just applied, so the answer is nothing after a revenue sum and
    // a pair of totals after an expense sum that has a result. SP's edition has an empty list and
    // never answers.
    for (const auto& [numero, resultado] : m_edicao->resultados)
        if (numero == t)
            return resultado;
    return std::nullopt;
}

namespace {

// The row of the statement of a line of the section numbered `numero`, in the plan and state of
// `estado`; with `ant`, the previous-year form where the edition has one.
std::optional<ConsultaDeclarada> declaradaDe(const EdicaoAnexo4* edicao, const EstadoAnexo4& estado,
                                             const ContextoCatalogo& contexto, int codigoLinha, int numero, bool ant)
{
    // Shared by declarada, regra and desdobramento, so that the three see the same row for the
    // same line.
    if (!edicao)
        return std::nullopt;
    const ConsultasAnexo4& t = edicao->consultas;
    const int chave = naSecao(numero, codigoLinha);
    std::optional<ConsultaDeclarada> d;
    // The previous-year table is asked first and need not have the line: an empty answer goes on
    // to the current tables below. An expense line such as 2021's compensation, absent from
    // kAnteriores2021, is thus read alike in both years.
    if (ant && t.anteriores)
        d = t.anteriores->valor(chave);
    if (!d) {
        const Consultas* tabela = estado.plano == QLatin1String("P") ? t.previdenciario : t.financeiro;
        // Revenue does not depend on the plan's table. The state is asked before the edition,
        // whatever the layout: in 2022 a context of RS gets 2021's readings, all others those of
        // the edition. A reading's condition still separates the plans.
        if (numero == 1) {
            const Consultas* const* doEstado =
                edicaoDe(VarianteAnexo::doEstado(contexto.ano, contexto.uf), kReceitasDoEstado);
            tabela = doEstado ? *doEstado : t.receitas;
        }
        // Stays empty for a line without a reading, such as a sum line, and the callers pass that
        // on as nullopt.
        d = tabela->valor(chave);
    }
    return d;
}

} // namespace

std::optional<ConsultaDeclarada> MontaAnexo4::declarada(int codigoLinha, int codigoTipoRelatorio, bool ant) const
{
    // Gives the row as declared, before it is made into a rule, for whoever needs its patterns or
    // flags and not the finished conditions.
    return declaradaDe(m_edicao, m_estado, contexto(), codigoLinha, codigoTipoRelatorio, ant);
}

regras::Condicao MontaAnexo4::condicaoDaDeclarada(const CondicaoDeclarada& d, const EstadoAnexo4& estado, int ano)
{
    // Opens the file's own function to outside callers, with a state and a year of their choice
    // instead of the catalogue's.
    return condicaoDe(d, estado, ano);
}

regras::Condicao MontaAnexo4::condicaoDoDireito(const ConsultaDeclarada& d, const regras::Condicao& plano)
{
    // The "::" is needed: inside the class the bare name means this very method, which would call
    // itself without end. The qualified name finds the function of the unnamed namespace.
    return ::condicaoDoDireito(d, plano);
}

regras::Condicao MontaAnexo4::entidadesDoPlanoP()
{
    // Qualified for the same reason as above; without "::" the method would call itself.
    return ::entidadesDoPlanoP();
}

QStringList MontaAnexo4::alternativasDoItem(const QString& item)
{
    // Expects an item without its '!': "![1,7]31" would come back unexpanded, as the bracket is
    // not at the start.
    return expande(item);
}

std::optional<regras::Regra> MontaAnexo4::regra(int codigoLinha, int codigoTipoRelatorio, bool ant,
                                                const QDate& data) const
{
    // `ant` chooses the row and nothing more. The end day still comes from the state and the
    // plan's sources from the context's year, so for the previous exercise the caller has to give
    // the catalogue a state with the dates and the filter it wants.
    const std::optional<ConsultaDeclarada> d =
        declaradaDe(m_edicao, m_estado, contexto(), codigoLinha, codigoTipoRelatorio, ant);
    return d ? regraDaLinha(*d, m_estado, contexto().ano, data) : std::nullopt;
}

std::optional<DesdobramentoAnexo4> MontaAnexo4::desdobramento(int codigoLinha, int codigoTipoRelatorio, bool ant) const
{
    // Goes through the same lookup as regra, so the breakdown belongs to the very row whose rule
    // the caller runs; its totals are meant to be added to that rule's DOT_INICIAL and DOT_ATUAL.
    const std::optional<ConsultaDeclarada> d =
        declaradaDe(m_edicao, m_estado, contexto(), codigoLinha, codigoTipoRelatorio, ant);
    return d ? desdobramentoDaLinha(*d, m_estado) : std::nullopt;
}

regras::Condicao MontaAnexo4::condicaoDoPadrao(regras::Coluna coluna, const QString& padrao)
{
    // Makes the pattern language usable outside this file on a column of the caller's choice. A
    // pattern with no item at all gives a condition without parts, so a line meant to match
    // nothing has to say "=-1".
    return padraoComoCondicao(coluna, padrao);
}
