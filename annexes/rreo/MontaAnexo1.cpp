#include "annexes/rreo/MontaAnexo1.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "platform/DateText.h"

#include <QDate>

namespace {

const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kReceitaIntra = QStringLiteral("RECEITA_INTRA");
const QString kDespesaIntra = QStringLiteral("DESPESA_INTRA");
const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

// ---------------------------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------------------------
// An edition's lines are its main lines (RECEITA and DESPESA), each edition written as the one it
// follows and its changes, and the intra-budget lines, copies of main lines the period lists only
// when the database holds such revenue or expense.

using Linhas = EdicaoDeTabela<LinhaDeclarada>;
using MudancaDeLinha = Mudanca<LinhaDeclarada>;

LinhaDeclarada linha(const QVector<int>& niveis, const QString& filtro, const QString& secao, const char* descricao,
                     const char* tipoImpressao = "1")
{
    return {niveis, filtro, QLatin1String(tipoImpressao), QString::fromUtf8(descricao), secao};
}

// RECEITA 1 to 79, DESPESA 80 to 102.
const Linhas kLinhas2019{
    {1, linha({1, 0, 0, 0}, kSoma, kReceita, "RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)")},
    {2, linha({1, 1, 0, 0}, kSoma, kReceita, "  RECEITAS CORRENTES")},
    {3, linha({1, 1, 1, 0}, kSoma, kReceita, "    IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA")},
    {4, linha({1, 1, 1, 10}, kSql, kReceita, "      Impostos")},
    {5, linha({1, 1, 1, 20}, kSql, kReceita, "      Taxas")},
    {6, linha({1, 1, 1, 30}, kSql, kReceita, "      Contribuição de Melhoria")},
    {7, linha({1, 1, 2, 0}, kSoma, kReceita, "    CONTRIBUIÇÕES")},
    {8, linha({1, 1, 2, 10}, kSql, kReceita, "      Contribuições Sociais")},
    {9, linha({1, 1, 2, 20}, kSql, kReceita, "      Contribuições Econômicas")},
    {10, linha({1, 1, 2, 30}, kSql, kReceita,
               "      Contribuições para Entidades Privadas de Serviço Social e de Formação Profissional")},
    {11, linha({1, 1, 2, 40}, kSql, kReceita, "      Contribuição para o Custeio do Serviço de Iluminação Pública")},
    {12, linha({1, 1, 3, 0}, kSoma, kReceita, "    RECEITA PATRIMONIAL")},
    {13, linha({1, 1, 3, 10}, kSql, kReceita, "      Exploração do Patrimônio Imobiliário do Estado")},
    {14, linha({1, 1, 3, 20}, kSql, kReceita, "      Valores Mobiliários")},
    {15, linha({1, 1, 3, 30}, kSql, kReceita,
               "      Delegação de Serviços Públicos Mediante Concessão, Permissão, Autorização ou Licença")},
    {16, linha({1, 1, 3, 40}, kSql, kReceita, "      Exploração de Recursos Naturais")},
    {17, linha({1, 1, 3, 50}, kSql, kReceita, "      Exploração do Patrimônio Intangível")},
    {18, linha({1, 1, 3, 60}, kSql, kReceita, "      Cessão de Direitos")},
    {19, linha({1, 1, 3, 70}, kSql, kReceita, "      Demais Receitas Patrimoniais")},
    {20, linha({1, 1, 4, 0}, kSql, kReceita, "    RECEITA AGROPECUÁRIA")},
    {21, linha({1, 1, 5, 0}, kSql, kReceita, "    RECEITA INDUSTRIAL")},
    {22, linha({1, 1, 6, 0}, kSoma, kReceita, "    RECEITA DE SERVIÇOS")},
    {23, linha({1, 1, 6, 10}, kSql, kReceita, "      Serviços Administrativos e Comerciais Gerais")},
    {24, linha({1, 1, 6, 20}, kSql, kReceita, "      Serviços e Atividades Referentes à Navegação e ao Transporte")},
    {25, linha({1, 1, 6, 30}, kSql, kReceita, "      Serviços e Atividades referentes à Saúde")},
    {26, linha({1, 1, 6, 40}, kSql, kReceita, "      Serviços e Atividades Financeiras")},
    {27, linha({1, 1, 6, 50}, kSql, kReceita, "      Outros Serviços")},
    {28, linha({1, 1, 7, 0}, kSoma, kReceita, "    TRANSFERÊNCIAS CORRENTES")},
    {29, linha({1, 1, 7, 10}, kSql, kReceita, "      Transferências da União e de suas Entidades")},
    {30, linha({1, 1, 7, 20}, kSql, kReceita,
               "      Transferências dos Estados e do Distrito Federal e de suas Entidades")},
    {31, linha({1, 1, 7, 30}, kSql, kReceita, "      Transferências dos Municípios e de suas Entidades")},
    {32, linha({1, 1, 7, 40}, kSql, kReceita, "      Transferências de Instituições Privadas")},
    {33, linha({1, 1, 7, 50}, kSql, kReceita, "      Transferências de Outras Instituições Públicas")},
    {34, linha({1, 1, 7, 60}, kSql, kReceita, "      Transferências do Exterior")},
    {35, linha({1, 1, 7, 70}, kSql, kReceita, "      Transferências de Pessoas Físicas")},
    {36, linha({1, 1, 7, 80}, kSql, kReceita, "      Transferências Provenientes de Depósitos Não Identificados")},
    {37, linha({1, 1, 8, 0}, kSoma, kReceita, "    OUTRAS RECEITAS CORRENTES")},
    {38, linha({1, 1, 8, 10}, kSql, kReceita, "      Multas Administrativas, Contratuais e Judiciais")},
    {39, linha({1, 1, 8, 20}, kSql, kReceita, "      Indenizações, Restituições e Ressarcimentos")},
    {40, linha({1, 1, 8, 30}, kSql, kReceita, "      Bens, Direitos e Valores Incorporados ao Patrimônio Público")},
    {41, linha({1, 1, 8, 40}, kSql, kReceita, "      Demais Receitas Correntes")},
    {42, linha({1, 2, 0, 0}, kSoma, kReceita, "  RECEITAS DE CAPITAL")},
    {43, linha({1, 2, 1, 0}, kSoma, kReceita, "    OPERAÇÕES DE CRÉDITO")},
    {44, linha({1, 2, 1, 10}, kSql, kReceita, "      Operações de Crédito - Mercado Interno")},
    {45, linha({1, 2, 1, 20}, kSql, kReceita, "      Operações de Crédito - Mercado Externo")},
    {46, linha({1, 2, 2, 0}, kSoma, kReceita, "    ALIENAÇÃO DE BENS")},
    {47, linha({1, 2, 2, 10}, kSql, kReceita, "      Alienação de Bens Móveis")},
    {48, linha({1, 2, 2, 20}, kSql, kReceita, "      Alienação de Bens Imóveis")},
    {49, linha({1, 2, 2, 30}, kSql, kReceita, "      Alienação de Bens Intangíveis")},
    {50, linha({1, 2, 3, 0}, kSql, kReceita, "    AMORTIZAÇÕES DE EMPRÉSTIMOS")},
    {51, linha({1, 2, 4, 0}, kSoma, kReceita, "    TRANSFERÊNCIAS DE CAPITAL")},
    {52, linha({1, 2, 4, 10}, kSql, kReceita, "      Transferências da União e de suas Entidades")},
    {53, linha({1, 2, 4, 20}, kSql, kReceita,
               "      Transferências dos Estados e do Distrito Federal e de suas Entidades")},
    {54, linha({1, 2, 4, 30}, kSql, kReceita, "      Transferências dos Municípios e de suas Entidades")},
    {55, linha({1, 2, 4, 40}, kSql, kReceita, "      Transferências de Instituições Privadas")},
    {56, linha({1, 2, 4, 50}, kSql, kReceita, "      Transferências de Outras Instituições Públicas")},
    {57, linha({1, 2, 4, 60}, kSql, kReceita, "      Transferências do Exterior")},
    {58, linha({1, 2, 4, 70}, kSql, kReceita, "      Transferências de Pessoas Físicas")},
    {59, linha({1, 2, 4, 80}, kSql, kReceita, "      Transferências Provenientes de Depósitos Não Identificados")},
    {60, linha({1, 2, 5, 0}, kSoma, kReceita, "    OUTRAS RECEITAS DE CAPITAL")},
    {61, linha({1, 2, 5, 10}, kSql, kReceita, "      Integralização do Capital Social")},
    {62, linha({1, 2, 5, 20}, kSql, kReceita, "      Remuneração das Disponibilidades do Tesouro")},
    {63, linha({1, 2, 5, 30}, kSql, kReceita, "      Resgate de Títulos do Tesouro")},
    {64, linha({1, 2, 5, 40}, kSql, kReceita, "      Demais Receitas de Capital")},
    {65, linha({2, 0, 0, 0}, kSql, kReceita, "RECEITAS (INTRA-ORÇAMENTÁRIAS) (II)")},
    {66, linha({3, 0, 0, 0}, kSoma, kReceita, "SUBTOTAL DAS RECEITAS (III) = (I + II)")},
    {67, linha({4, 0, 0, 0}, kSoma, kReceita, "OPERAÇÕES DE CRÉDITO / REFINANCIAMENTO (IV)")},
    {68, linha({4, 1, 0, 0}, kSoma, kReceita, "  Operações de Crédito - Mercado Interno")},
    {69, linha({4, 1, 1, 0}, kSql, kReceita, "    Mobiliária")},
    {70, linha({4, 1, 2, 0}, kSql, kReceita, "    Contratual")},
    {71, linha({4, 2, 0, 0}, kSoma, kReceita, "  Operações de Crédito - Mercado Externo")},
    {72, linha({4, 2, 2, 0}, kSql, kReceita, "    Mobiliária")},
    {73, linha({4, 2, 3, 0}, kSql, kReceita, "    Contratual")},
    {74, linha({5, 0, 0, 0}, kSoma, kReceita, "SUBTOTAL COM REFINANCIAMENTO (V) = (III + IV)")},
    {75, linha({6, 0, 0, 0}, kSoma, kReceita, "DÉFICIT (VI)")},
    {76, linha({7, 0, 0, 0}, kSoma, kReceita, "TOTAL (VII) = (V + VI)")},
    {77, linha({8, 0, 0, 0}, kSoma, kReceita, "SALDOS DE EXERCÍCIOS ANTERIORES")},
    {78, linha({8, 1, 0, 0}, kSql, kReceita, "  Recursos Arrecadados em Exercícios Anteriores - RPPS")},
    {79, linha({8, 2, 0, 0}, kSoma, kReceita, "  Superávit Financeiro Utilizado para Créditos Adicionais")},
    {80, linha({1, 0, 0, 0}, kSoma, kDespesa, "DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (VIII)")},
    {81, linha({1, 1, 0, 0}, kSoma, kDespesa, "  DESPESAS CORRENTES")},
    {82, linha({1, 1, 1, 0}, kSql, kDespesa, "    PESSOAL E ENCARGOS SOCIAIS")},
    {83, linha({1, 1, 2, 0}, kSql, kDespesa, "    JUROS E ENCARGOS DA DÍVIDA")},
    {84, linha({1, 1, 3, 0}, kSql, kDespesa, "    OUTRAS DESPESAS CORRENTES")},
    {85, linha({1, 2, 0, 0}, kSoma, kDespesa, "  DESPESAS DE CAPITAL")},
    {86, linha({1, 2, 1, 0}, kSql, kDespesa, "    INVESTIMENTOS")},
    {87, linha({1, 2, 2, 0}, kSql, kDespesa, "    INVERSÕES FINANCEIRAS")},
    {88, linha({1, 2, 3, 0}, kSql, kDespesa, "    AMORTIZAÇÃO DA DÍVIDA")},
    {89, linha({1, 3, 0, 0}, kSql, kDespesa, "  RESERVA DE CONTINGÊNCIA")},
    {90, linha({2, 0, 0, 0}, kSql, kDespesa, "DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)")},
    {91, linha({3, 0, 0, 0}, kSoma, kDespesa, "SUBTOTAL DAS DESPESAS (X) = (VIII + IX)")},
    {92, linha({4, 0, 0, 0}, kSoma, kDespesa, "AMORTIZAÇÃO DA DÍV. / REFINANCIAMENTO (XI)")},
    {93, linha({4, 1, 0, 0}, kSoma, kDespesa, "  Amortização da Dívida Interna")},
    {94, linha({4, 1, 1, 0}, kSql, kDespesa, "    Dívida Mobiliária")},
    {95, linha({4, 1, 2, 0}, kSql, kDespesa, "    Outras Dívidas")},
    {96, linha({4, 2, 0, 0}, kSoma, kDespesa, "  Amortização da Dívida Externa")},
    {97, linha({4, 2, 1, 0}, kSql, kDespesa, "    Dívida Mobiliária")},
    {98, linha({4, 2, 2, 0}, kSql, kDespesa, "    Outras Dívidas")},
    {99, linha({5, 0, 0, 0}, kSoma, kDespesa, "SUBTOTAL C/ REFINANCIAMENTO (XII) = (X + XI)")},
    {100, linha({6, 0, 0, 0}, kSoma, kDespesa, "SUPERÁVIT (XIII)")},
    {101, linha({7, 0, 0, 0}, kSoma, kDespesa, "TOTAL (XIV) = (XII + XIII)")},
    {102, linha({8, 0, 0, 0}, kSql, kDespesa, "RESERVA DO RPPS")},
};

// 2020 changed six captions; 2021 kept them.
const Linhas kLinhas2020(
    kLinhas2019,
    {
        MudancaDeLinha::troca(74, linha({5, 0, 0, 0}, kSoma, kReceita, "TOTAL DAS RECEITAS (V) = (III + IV)")),
        MudancaDeLinha::troca(76, linha({7, 0, 0, 0}, kSoma, kReceita, "TOTAL COM DÉFICIT (VII) = (V + VI)")),
        MudancaDeLinha::troca(95, linha({4, 1, 2, 0}, kSql, kDespesa, "    Dívida Contratual")),
        MudancaDeLinha::troca(98, linha({4, 2, 2, 0}, kSql, kDespesa, "    Dívida Contratual")),
        MudancaDeLinha::troca(99, linha({5, 0, 0, 0}, kSoma, kDespesa, "TOTAL DAS DESPESAS (XII) = (X + XI)")),
        MudancaDeLinha::troca(101, linha({7, 0, 0, 0}, kSoma, kDespesa, "TOTAL COM SUPERÁVIT (XIV) = (XII + XIII)")),
    });

// 2022: line 36 gone, the other current revenue one code back with a new line 40, and two current
// expense lines after 84, which move the expense lines from 85 on two codes further.
const Linhas kLinhas2022(
    kLinhas2020,
    {
        MudancaDeLinha::troca(35, linha({1, 1, 7, 70}, kSql, kReceita, "      Demais Transferências Correntes")),
        MudancaDeLinha::retira(36),
        MudancaDeLinha::desloca(37, 40, -1),
        MudancaDeLinha::insereApos(
            39, 40, linha({1, 1, 8, 40}, kSql, kReceita, "      Multas e Juros de Mora das Receitas de Capital")),
        MudancaDeLinha::troca(41, linha({1, 1, 8, 50}, kSql, kReceita, "      Demais Receitas Correntes")),
        MudancaDeLinha::desloca(85, 102, 2),
        MudancaDeLinha::insereApos(84, 85, linha({1, 1, 4, 10}, kSql, kDespesa, "      Transferências a Municípios")),
        MudancaDeLinha::insereApos(85, 86, linha({1, 1, 4, 20}, kSql, kDespesa, "      Demais Despesas Correntes")),
    });

// A range of main lines copied into an intra-budget section, `desloca` codes further on.
struct CopiaIntra
{
    int de;
    int ate;
    int desloca;
};

// The intra-budget lines of a section: its heading line, then the copies of the main lines.
QVector<Linhas::Linha> intraDe(const Linhas& principais, int codigoCabecalho, const char* cabecalho,
                               const QString& secao, std::initializer_list<CopiaIntra> copias)
{
    QMap<int, LinhaDeclarada> porCodigo;
    for (const auto& [codigo, l] : principais.linhas())
        porCodigo.insert(codigo, l);
    QVector<Linhas::Linha> l{{codigoCabecalho, linha({1, 0, 0, 0}, kSoma, secao, cabecalho)}};
    for (const CopiaIntra& c : copias)
        for (int codigo = c.de; codigo <= c.ate; ++codigo) {
            LinhaDeclarada x = porCodigo.value(codigo);
            x.tipoRelatorio = secao;
            l << Linhas::Linha(codigo + c.desloca, x);
        }
    return l;
}

const char* const kCabecalhoReceitaIntra = "RECEITAS (INTRA-ORÇAMENTÁRIAS) (II)";
const char* const kCabecalhoDespesaIntra = "DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)";

const Linhas kIntraReceitas2019(intraDe(kLinhas2019, 103, kCabecalhoReceitaIntra, kReceitaIntra, {{2, 64, 102}}),
                                kLinhas2019);
const Linhas kIntraDespesas2019(intraDe(kLinhas2019, 167, kCabecalhoDespesaIntra, kDespesaIntra, {{81, 88, 87}}),
                                kLinhas2019);

const Linhas kIntraReceitasCopiadas2022(intraDe(kLinhas2022, 105, kCabecalhoReceitaIntra, kReceitaIntra,
                                                {{2, 64, 104}}),
                                        kLinhas2022);
// As the statement has always printed them.
const Linhas kIntraReceitas2022(
    kIntraReceitasCopiadas2022,
    {
        MudancaDeLinha::troca(139, linha({1, 1, 7, 70}, kSql, kReceitaIntra, "      Demais Tranferências Correntes")),
        MudancaDeLinha::troca(144, linha({1, 1, 8, 50}, kSql, kReceitaIntra,
                                         "      Multas e Juros de Mora das Receitas de Capital")),
        MudancaDeLinha::troca(145, linha({1, 1, 8, 40}, kSql, kReceitaIntra, "      Demais Receitas Correntes")),
    });
const Linhas kIntraDespesas2022(intraDe(kLinhas2022, 169, kCabecalhoDespesaIntra, kDespesaIntra,
                                        {{81, 84, 89}, {87, 90, 87}}),
                                kLinhas2022);

// SP's court: its own short list over ledger balances, RECEITA 1 to 22, DESPESA 23 to 37.
const Linhas kLinhasSp{
    {1, linha({1, 1, 0, 0}, kSoma, kReceita, "RECEITAS CORRENTES", "1")},
    {2, linha({1, 1, 1, 0}, kSql, kReceita, "    Impostos, Taxas e Contribuições de Melhoria", "1")},
    {3, linha({1, 1, 2, 0}, kSql, kReceita, "    Contribuições", "1")},
    {4, linha({1, 1, 3, 0}, kSql, kReceita, "    Receita Patrimonial", "1")},
    {5, linha({1, 1, 4, 0}, kSql, kReceita, "    Receita Agropecuária", "1")},
    {6, linha({1, 1, 5, 0}, kSql, kReceita, "    Receita Industrial", "1")},
    {7, linha({1, 1, 6, 0}, kSql, kReceita, "    Receita de Serviços", "1")},
    {8, linha({1, 1, 7, 0}, kSql, kReceita, "    Transferências correntes", "1")},
    {9, linha({1, 1, 8, 0}, kSql, kReceita, "    Outras Receitas Correntes", "1")},
    {10, linha({1, 2, 0, 0}, kSoma, kReceita, "RECEITAS DE CAPITAL", "1")},
    {11, linha({1, 2, 1, 0}, kSql, kReceita, "    Operações de Crédito", "1")},
    {12, linha({1, 2, 2, 0}, kSql, kReceita, "    Alienação de Bens", "1")},
    {13, linha({1, 2, 3, 0}, kSql, kReceita, "    Amortizações de Empréstimos", "1")},
    {14, linha({1, 2, 4, 0}, kSql, kReceita, "    Transferências de Capital", "1")},
    {15, linha({1, 2, 5, 0}, kSql, kReceita, "    Outras Receitas de Capital", "1")},
    {16, linha({2, 0, 0, 0}, kSql, kReceita, "(-) DEDUÇÕES DA RECEITA", "1")},
    {17, linha({3, 0, 0, 0}, kSql, kReceita, "RECEITAS INTRA-ORÇAMENTÁRIAS", "1")},
    {18, linha({4, 0, 0, 0}, kSoma, kReceita, "SUBTOTAL DAS RECEITAS (I) ", "2")},
    {19, linha({5, 0, 0, 0}, kSql, kReceita, "OPERAÇÕES DE CRÉDITO - REFINANCIAMENTO (II)", "2")},
    {20, linha({6, 0, 0, 0}, kSoma, kReceita, "SUBTOTAL COM REFINANCIAMENTO (III) = (I + II)", "3")},
    {21, linha({7, 0, 0, 0}, kSoma, kReceita, "DÉFICIT (IV)", "3")},
    {22, linha({8, 0, 0, 0}, kSoma, kReceita, "TOTAL (V) = (III + IV)", "4")},
    {23, linha({1, 1, 0, 0}, kSoma, kDespesa, "DESPESAS CORRENTES", "1")},
    {24, linha({1, 1, 1, 0}, kSql, kDespesa, "    PESSOAL E ENCARGOS SOCIAIS", "1")},
    {25, linha({1, 1, 2, 0}, kSql, kDespesa, "    JUROS E ENCARGOS DA DÍVIDA", "1")},
    {26, linha({1, 1, 3, 0}, kSql, kDespesa, "    OUTRAS DESPESAS CORRENTES", "1")},
    {27, linha({1, 2, 0, 0}, kSoma, kDespesa, "DESPESAS DE CAPITAL", "1")},
    {28, linha({1, 2, 1, 0}, kSql, kDespesa, "    INVESTIMENTOS", "1")},
    {29, linha({1, 2, 2, 0}, kSql, kDespesa, "    INVERSÕES FINANCEIRAS", "1")},
    {30, linha({1, 2, 3, 0}, kSql, kDespesa, "    AMORTIZAÇÃO DA DÍVIDA", "1")},
    {31, linha({2, 0, 0, 0}, kSql, kDespesa, "RESERVA DE CONTINGÊNCIA", "1")},
    {32, linha({3, 0, 0, 0}, kSql, kDespesa, "DESPESAS INTRAORÇAMENTARIAS", "1")},
    {33, linha({4, 0, 0, 0}, kSoma, kDespesa, "SUBTOTAL DAS DESPESAS (VIII)", "2")},
    {34, linha({5, 0, 0, 0}, kSql, kDespesa, "AMORTIZAÇÃO DA DÍVIDA - REFINANC. (IX)", "2")},
    {35, linha({6, 0, 0, 0}, kSoma, kDespesa, "SUBTOTAL COM REFINANC. (X) = (VIII + IX) ", "3")},
    {36, linha({7, 0, 0, 0}, kSoma, kDespesa, "SUPERÁVIT (XI)", "3")},
    {37, linha({8, 0, 0, 0}, kSoma, kDespesa, "TOTAL (XII) = (X + XI)", "4")},
};

// ---------------------------------------------------------------------------------------------
// Sums
// ---------------------------------------------------------------------------------------------
// The steps of every section in the order the module applies them, keyed by section and target line
// (the steps without a target by their kind).

using Passo = MontaAnexo1::PassoSoma;
using TipoPasso = MontaAnexo1::PassoSoma::Tipo;

struct PassoDeclarado
{
    int secao = 0;
    Passo passo;
};

using Passos = EdicaoDeTabela<PassoDeclarado>;

Passos::Linha passo(int secao, TipoPasso tipo, int alvo, const char* lista)
{
    return {secao * 1000 + (alvo ? alvo : 900 + int(tipo)), {secao, {tipo, alvo, QLatin1String(lista)}}};
}

const Passos kPassos2019{
    passo(1, TipoPasso::Soma, 3, "4+5+6+"),
    passo(1, TipoPasso::Soma, 7, "8+9+10+11+"),
    passo(1, TipoPasso::Soma, 12, "13+14+15+16+17+18+19+"),
    passo(1, TipoPasso::Soma, 22, "23+24+25+26+27+"),
    passo(1, TipoPasso::Soma, 28, "29+30+31+32+33+34+35+36+"),
    passo(1, TipoPasso::Soma, 37, "38+39+40+41+"),
    passo(1, TipoPasso::Soma, 43, "44+45+"),
    passo(1, TipoPasso::Soma, 46, "47+48+49+"),
    passo(1, TipoPasso::Soma, 51, "52+53+54+55+56+57+58+59+"),
    passo(1, TipoPasso::Soma, 60, "61+62+63+64+"),
    passo(1, TipoPasso::Soma, 2, "3+7+12+20+21+22+28+37+"),
    passo(1, TipoPasso::Soma, 42, "43+46+50+51+60+"),
    passo(1, TipoPasso::Soma, 1, "2+42+"),
    passo(1, TipoPasso::Soma, 66, "1+65+"),
    passo(1, TipoPasso::Soma, 68, "69+70+"),
    passo(1, TipoPasso::Soma, 71, "72+73+"),
    passo(1, TipoPasso::Soma, 67, "68+71+"),
    passo(1, TipoPasso::Soma, 74, "66+67+"),
    passo(1, TipoPasso::OutrosSql, 79, ""),
    passo(1, TipoPasso::Soma, 77, "78+79+"),
    passo(2, TipoPasso::SomaDespesa, 81, "82+83+84+"),
    passo(2, TipoPasso::SomaDespesa, 85, "86+87+88+"),
    passo(2, TipoPasso::SomaDespesa, 93, "94+95+"),
    passo(2, TipoPasso::SomaDespesa, 96, "97+98+"),
    passo(2, TipoPasso::SomaDespesa, 92, "93+96+"),
    passo(2, TipoPasso::SomaDespesa, 80, "81+85+89+"),
    passo(2, TipoPasso::SomaDespesa, 91, "80+90+"),
    passo(2, TipoPasso::SomaDespesa, 99, "91+92+"),
    passo(2, TipoPasso::SuperavitDeficit, 0, ""),
    passo(2, TipoPasso::Soma, 76, "74+75+"),
    passo(2, TipoPasso::SomaDespesa, 101, "99+100+"),
    passo(2, TipoPasso::AjustaCampos, 0, ""),
    passo(3, TipoPasso::Soma, 105, "106+107+108+"),
    passo(3, TipoPasso::Soma, 109, "110+111+112+113+"),
    passo(3, TipoPasso::Soma, 114, "115+116+117+118+119+120+121+"),
    passo(3, TipoPasso::Soma, 124, "125+126+127+128+129+"),
    passo(3, TipoPasso::Soma, 130, "131+132+133+134+135+136+137+138+"),
    passo(3, TipoPasso::Soma, 139, "140+141+142+143+"),
    passo(3, TipoPasso::Soma, 145, "146+147+"),
    passo(3, TipoPasso::Soma, 148, "149+150+151+"),
    passo(3, TipoPasso::Soma, 153, "154+155+156+157+158+159+160+161+"),
    passo(3, TipoPasso::Soma, 162, "163+164+165+166+"),
    passo(3, TipoPasso::Soma, 104, "105+109+114+122+123+124+130+139+"),
    passo(3, TipoPasso::Soma, 144, "145+148+152+153+162+"),
    passo(3, TipoPasso::Soma, 103, "104+144+"),
    passo(4, TipoPasso::SomaDespesa, 168, "169+170+171+"),
    passo(4, TipoPasso::SomaDespesa, 172, "173+174+175+"),
    passo(4, TipoPasso::SomaDespesa, 167, "168+172+"),
};

// 2022's codes: the expense and intra-budget lines renumbered.
const Passos kPassos2022{
    passo(1, TipoPasso::Soma, 3, "4+5+6+"),
    passo(1, TipoPasso::Soma, 7, "8+9+10+11+"),
    passo(1, TipoPasso::Soma, 12, "13+14+15+16+17+18+19+"),
    passo(1, TipoPasso::Soma, 22, "23+24+25+26+27+"),
    passo(1, TipoPasso::Soma, 28, "29+30+31+32+33+34+35+"),
    passo(1, TipoPasso::Soma, 36, "37+38+39+40+41+"),
    passo(1, TipoPasso::Soma, 43, "44+45+"),
    passo(1, TipoPasso::Soma, 46, "47+48+49+"),
    passo(1, TipoPasso::Soma, 51, "52+53+54+55+56+57+58+59+"),
    passo(1, TipoPasso::Soma, 60, "61+62+63+64+"),
    passo(1, TipoPasso::Soma, 2, "3+7+12+20+21+22+28+36+"),
    passo(1, TipoPasso::Soma, 42, "43+46+50+51+60+"),
    passo(1, TipoPasso::Soma, 1, "2+42+"),
    passo(1, TipoPasso::Soma, 66, "1+65+"),
    passo(1, TipoPasso::Soma, 68, "69+70+"),
    passo(1, TipoPasso::Soma, 71, "72+73+"),
    passo(1, TipoPasso::Soma, 67, "68+71+"),
    passo(1, TipoPasso::Soma, 74, "66+67+"),
    passo(1, TipoPasso::OutrosSql, 79, ""),
    passo(1, TipoPasso::Soma, 77, "78+79+"),
    passo(2, TipoPasso::SomaDespesa, 81, "82+83+84+"),
    passo(2, TipoPasso::SomaDespesa, 87, "88+89+90+"),
    passo(2, TipoPasso::SomaDespesa, 95, "96+97+"),
    passo(2, TipoPasso::SomaDespesa, 98, "99+100+"),
    passo(2, TipoPasso::SomaDespesa, 94, "95+98+"),
    passo(2, TipoPasso::SomaDespesa, 80, "81+87+91+"),
    passo(2, TipoPasso::SomaDespesa, 93, "80+92+"),
    passo(2, TipoPasso::SomaDespesa, 101, "93+94+"),
    passo(2, TipoPasso::SuperavitDeficit, 0, ""),
    passo(2, TipoPasso::Soma, 76, "74+75+"),
    passo(2, TipoPasso::SomaDespesa, 103, "101+102+"),
    passo(2, TipoPasso::AjustaCampos, 0, ""),
    passo(3, TipoPasso::Soma, 107, "108+109+110+"),
    passo(3, TipoPasso::Soma, 111, "112+113+114+115+"),
    passo(3, TipoPasso::Soma, 116, "117+118+119+120+121+122+123+"),
    passo(3, TipoPasso::Soma, 126, "127+128+129+130+131+"),
    passo(3, TipoPasso::Soma, 132, "133+134+135+136+137+138+139+"),
    passo(3, TipoPasso::Soma, 140, "141+142+143+144+145+"),
    passo(3, TipoPasso::Soma, 147, "148+149+"),
    passo(3, TipoPasso::Soma, 150, "151+152+153+"),
    passo(3, TipoPasso::Soma, 155, "156+157+158+159+160+161+162+163+"),
    passo(3, TipoPasso::Soma, 164, "165+166+167+168+"),
    passo(3, TipoPasso::Soma, 106, "107+111+116+124+125+126+132+140+"),
    passo(3, TipoPasso::Soma, 146, "147+150+154+155+164+"),
    passo(3, TipoPasso::Soma, 105, "106+146+"),
    passo(4, TipoPasso::SomaDespesa, 170, "171+172+173+"),
    passo(4, TipoPasso::SomaDespesa, 174, "175+176+177+"),
    passo(4, TipoPasso::SomaDespesa, 169, "170+174+"),
};

const Passos kPassosSp{
    passo(1, TipoPasso::Soma, 1, "2+3+4+5+6+7+8+9+"),     passo(1, TipoPasso::Soma, 10, "11+12+13+14+15+"),
    passo(1, TipoPasso::Soma, 18, "01+10+16-17+"),        passo(1, TipoPasso::Soma, 20, "18+19+"),
    passo(2, TipoPasso::SomaDespesa, 23, "24+25+26+"),    passo(2, TipoPasso::SomaDespesa, 27, "28+29+30+"),
    passo(2, TipoPasso::SomaDespesa, 33, "23+27+31+32+"), passo(2, TipoPasso::SomaDespesa, 35, "33+34+"),
    passo(2, TipoPasso::SuperavitDeficitJuvyk, 0, ""),    passo(2, TipoPasso::Soma, 22, "20+21+"),
    passo(2, TipoPasso::SomaDespesa, 37, "35+36+"),       passo(2, TipoPasso::AjustaCamposJuvyk, 0, ""),
};

// ---------------------------------------------------------------------------------------------
// Rules of the national and RO lines
// ---------------------------------------------------------------------------------------------
// What a line sums, written once as typed conditions: the statement and the run's grouped reading
// both come from the line's rule (regraDoTipo).

using regras::Coluna;
using regras::Origem;
using regras::Parcela;
using regras::Regra;
using Cond = regras::Condicao;

const QStringList kNao{QStringLiteral("N")};

// A revenue line's budget sheets, by code (RECDIS.CODRE): those starting with one of `prefixos` and
// none of `excecoes` ('_' any one character). Its deductions are the sheets of the codes `deducoes`
// reducing one of the line's sheets, or, without `deduzDaLinha`, whatever sheet they reduce.
struct CodigosReceita
{
    QStringList prefixos;
    QStringList excecoes;
    QStringList deducoes{QStringLiteral("9")};
    bool deduzDaLinha = true;
};

using CodigosDeReceita = EdicaoDeTabela<CodigosReceita>;
using MudancaDeCodigos = Mudanca<CodigosReceita>;

QStringList lista(std::initializer_list<const char*> textos)
{
    QStringList l;
    for (const char* t : textos)
        l << QLatin1String(t);
    return l;
}

CodigosReceita codigos(std::initializer_list<const char*> prefixos, const QStringList& excecoes = {})
{
    return {lista(prefixos), excecoes};
}

// The codes of `p` whose eighth digit is 2, 4, 5, 6, 7 or 8: the capital lines leave them to line 41.
QStringList correntesDoCapital(const char* p)
{
    const QString q = QString::fromLatin1(p).leftJustified(4, QLatin1Char('_'));
    QStringList l;
    for (const char d : {'2', '4', '5', '6', '7', '8'})
        l << q + QStringLiteral(".__._.") + QLatin1Char(d);
    return l;
}

CodigosReceita deCapital(const char* p)
{
    return codigos({p}, correntesDoCapital(p));
}

// Internal (211) and external (212) credit operations without their two refinancing codes.
CodigosReceita deCredito(const char* prefixo, const char* mobiliaria, const char* contratual)
{
    return codigos({prefixo}, lista({mobiliaria, contratual}) + correntesDoCapital(prefixo));
}

const CodigosDeReceita kCodigosPrincipais{
    {4, codigos({"111"})},
    {5, codigos({"112"})},
    {6, codigos({"113"})},
    {8, codigos({"121"})},
    {9, codigos({"122"})},
    {10, codigos({"123"})},
    {11, codigos({"124"})},
    {13, codigos({"131"})},
    {14, codigos({"132"})},
    {15, codigos({"133"})},
    {16, codigos({"134"})},
    {17, codigos({"135"})},
    {18, codigos({"136"})},
    {19, codigos({"139"})},
    {20, codigos({"14"})},
    {21, codigos({"15"})},
    {23, codigos({"161"})},
    {24, codigos({"162"})},
    {25, codigos({"163"})},
    {26, codigos({"164"})},
    {27, codigos({"169"})},
    {29, codigos({"171"})},
    {30, codigos({"172"})},
    {31, codigos({"173"})},
    {32, codigos({"174"})},
    {33, codigos({"175"})},
    {34, codigos({"176"})},
    {35, codigos({"177"})},
    {36, codigos({"178"})},
    {38, codigos({"191"})},
    {39, codigos({"192"})},
    {40, codigos({"193"})},
    // The other current revenue, and the capital codes the capital lines leave out.
    {41, {lista({"199"}) + correntesDoCapital("2")}},
    {44, deCredito("211", "2111.00.2", "2118.01.6")},
    {45, deCredito("212", "2121.00.2", "2128.01.6")},
    {47, deCapital("221")},
    {48, deCapital("222")},
    {49, deCapital("223")},
    {50, deCapital("23")},
    {52, deCapital("241")},
    {53, deCapital("242")},
    {54, deCapital("243")},
    {55, deCapital("244")},
    {56, deCapital("245")},
    {57, deCapital("246")},
    {58, deCapital("247")},
    {59, deCapital("248")},
    {61, deCapital("291")},
    {62, deCapital("293")},
    {63, deCapital("294")},
    {64, deCapital("299")},
    {65, codigos({"7", "8"}, lista({"8111.00.2", "8118.01.6", "8121.00.2", "8128.01.6"}))},
    {69, codigos({"2111.00.2", "8111.00.2"})},
    {70, codigos({"2118.01.6", "8118.01.6"})},
    {72, codigos({"2121.00.2", "8121.00.2"})},
    {73, codigos({"2128.01.6", "8128.01.6"})},
    // The pension resources of earlier years, with no deduction (no code starts with "-1").
    {78, {lista({"999"}), {}, lista({"-1"}), false}},
};

// The intra-budget twin of a line: every code's first digit 1 becomes 7 and 2 becomes 8 (the
// deduction codes stay).
CodigosReceita intraDaLinha(CodigosReceita c)
{
    for (QStringList* l : {&c.prefixos, &c.excecoes})
        for (QString& p : *l)
            if (p.startsWith(QLatin1Char('1')) || p.startsWith(QLatin1Char('2')))
                p[0] = p.at(0) == QLatin1Char('1') ? QLatin1Char('7') : QLatin1Char('8');
    return c;
}

// The main lines and their intra-budget twins, `desloca` codes further on.
QVector<CodigosDeReceita::Linha> comIntraDaLinha(const CodigosDeReceita& principais, int desloca)
{
    QVector<CodigosDeReceita::Linha> l = principais.linhas();
    for (const auto& [codigo, c] : principais.linhas())
        if (codigo >= 2 && codigo <= 64)
            l << CodigosDeReceita::Linha(codigo + desloca, intraDaLinha(c));
    return l;
}

const CodigosDeReceita kCodigos2019(comIntraDaLinha(kCodigosPrincipais, 102), kCodigosPrincipais);

// 2022: line 35 on the year's code, the other current revenue one code back (line 36 gone) with a new
// line 40, and lines 58 and 59 on the year's codes.
const CodigosDeReceita kCodigosPrincipais2022(
    kCodigosPrincipais,
    {
        MudancaDeCodigos::troca(35, codigos({"179"})),
        MudancaDeCodigos::retira(36),
        MudancaDeCodigos::desloca(38, 40, -1),
        MudancaDeCodigos::insereApos(39, 40, codigos({"194"})),
        MudancaDeCodigos::troca(58, codigos({"247", "2491"}, correntesDoCapital("247"))),
        MudancaDeCodigos::troca(59, codigos({"248", "249"}, correntesDoCapital("248") + correntesDoCapital("249"))),
    });

// The intra-budget lines two codes further on, two of them without the codes 2022 added to their main
// lines.
const CodigosDeReceita kCodigosComIntra2022(comIntraDaLinha(kCodigosPrincipais2022, 104), kCodigosPrincipais2022);
const CodigosDeReceita kCodigos2022(kCodigosComIntra2022, {
                                                              MudancaDeCodigos::troca(162, deCapital("847")),
                                                              MudancaDeCodigos::troca(163, deCapital("848")),
                                                          });

// A municipality of RS reads line 35 of 2022 on the code of 2019 to 2021.
const CodigosDeReceita
    kCodigosRs2022(kCodigos2022,
                   {MudancaDeCodigos::troca(35, kCodigosPrincipais.valor(35).value_or(CodigosReceita()))});

// RO's court: the capital lines without exclusions, the refinancing codes with the points RECDIS
// carries.
const CodigosDeReceita
    kCodigosPrincipaisRo(kCodigosPrincipais,
                         {
                             MudancaDeCodigos::troca(41, codigos({"199"})),
                             MudancaDeCodigos::troca(44, codigos({"211"}, lista({"2111.00.2.1", "2118.01.6.1"}))),
                             MudancaDeCodigos::troca(45, codigos({"212"}, lista({"2121.00.2.1", "2128.01.6.1"}))),
                             MudancaDeCodigos::troca(47, codigos({"221"})),
                             MudancaDeCodigos::troca(48, codigos({"222"})),
                             MudancaDeCodigos::troca(49, codigos({"223"})),
                             MudancaDeCodigos::troca(50, codigos({"23"})),
                             MudancaDeCodigos::troca(52, codigos({"241"})),
                             MudancaDeCodigos::troca(53, codigos({"242"})),
                             MudancaDeCodigos::troca(54, codigos({"243"})),
                             MudancaDeCodigos::troca(55, codigos({"244"})),
                             MudancaDeCodigos::troca(56, codigos({"245"})),
                             MudancaDeCodigos::troca(57, codigos({"246"})),
                             MudancaDeCodigos::troca(58, codigos({"247"})),
                             MudancaDeCodigos::troca(59, codigos({"248"})),
                             MudancaDeCodigos::troca(61, codigos({"291"})),
                             MudancaDeCodigos::troca(62, codigos({"293"})),
                             MudancaDeCodigos::troca(63, codigos({"294"})),
                             MudancaDeCodigos::troca(64, codigos({"299"})),
                             MudancaDeCodigos::troca(65, codigos({"7", "8"})),
                             MudancaDeCodigos::troca(69, codigos({"2111.00.2.1"})),
                             MudancaDeCodigos::troca(70, codigos({"2118.01.6.1"})),
                             MudancaDeCodigos::troca(72, codigos({"2121.00.2.1"})),
                             MudancaDeCodigos::troca(73, codigos({"2128.01.6.1"})),
                         });

const CodigosDeReceita kCodigosRo(comIntraDaLinha(kCodigosPrincipaisRo, 102), kCodigosPrincipaisRo);

// An expense line's condition, written on the commitment's class (ClasseEmpenho) and the sheet's
// subfunction and programme; the sheet's appropriation reads it on the sheet's own class.
using CondicoesDeDespesa = EdicaoDeTabela<Cond>;
using MudancaDeCondicao = Mudanca<Cond>;

Cond classe(std::initializer_list<const char*> prefixos, const QStringList& excecoes = {})
{
    return Cond::prefixos(Coluna::ClasseEmpenho, lista(prefixos), excecoes);
}

// A class without its intra-budget modality (91), and the modality alone.
Cond classeSemIntra(const char* p)
{
    return classe({p}, {QLatin1String(p) + QStringLiteral(".91")});
}

Cond classeIntra(const char* p)
{
    return Cond::prefixos(Coluna::ClasseEmpenho, {QLatin1String(p) + QStringLiteral(".91")});
}

// The subfunction equal to one of `valores` (=, IN), or matching one of them as LIKE does.
Cond subfuncaoIgual(std::initializer_list<const char*> valores)
{
    return Cond::em(Coluna::SubfuncaoDespesa, lista(valores));
}

Cond subfuncaoComo(std::initializer_list<const char*> mascaras)
{
    return Cond::mascaras(Coluna::SubfuncaoDespesa, lista(mascaras));
}

Cond programa(const char* prefixo)
{
    return Cond::prefixos(Coluna::ProgramaDespesa, {QLatin1String(prefixo)});
}

// The debt amortisation of 2019 and 2020: the refinancing elements 76 and 77 stay only outside the
// refinancing subfunctions (a sheet without a subfunction leaves them out). A subfunction has three
// characters: starting with "841" is being "841", and a longer pattern would not fit its parameter.
Cond amortizacaoForaDoRefinanciamento()
{
    const Cond refinanciamento = classe({"4.6.__.76", "4.6.__.77"});
    return Cond::e(
        {Cond::ou({classe({"4.6"}, lista({"4.6.__.76", "4.6.__.77"})),
                   Cond::e({refinanciamento, Cond::nao(subfuncaoComo({"841", "842", "843", "844", "846"}))})}),
         Cond::nao(classe({"4.6.91"}))});
}

// From 2021: a 76 commitment leaves the line only when the refinancing lines take it (subfunctions
// 841 to 844), a 77 commitment only with 841 to 844 or 846; a sheet without a subfunction keeps both.
Cond amortizacaoSemORefinanciado()
{
    const auto refinanciada = [](const char* elemento, std::initializer_list<const char*> subfuncoes) {
        return Cond::nao(
            Cond::e({classe({elemento}), Cond::nao(Cond::nulo(Coluna::SubfuncaoDespesa)), subfuncaoIgual(subfuncoes)}));
    };
    return Cond::e({classe({"4.6"}, lista({"4.6.91"})), refinanciada("4.6.__.76", {"841", "842", "843", "844"}),
                    refinanciada("4.6.__.77", {"841", "842", "843", "844", "846"})});
}

Cond refinanciamento(const char* elemento, const Cond& subfuncoes)
{
    return Cond::e({Cond::prefixos(Coluna::ClasseEmpenho, {QStringLiteral("4.6.__.") + QLatin1String(elemento)},
                                   {QStringLiteral("4.6.91.") + QLatin1String(elemento)}),
                    subfuncoes});
}

const CondicoesDeDespesa kCondicoesDespesa2019{
    {82, classeSemIntra("3.1")},
    {83, classeSemIntra("3.2")},
    {84, classeSemIntra("3.3")},
    {86, classeSemIntra("4.4")},
    {87, classeSemIntra("4.5")},
    {88, amortizacaoForaDoRefinanciamento()},
    {89, Cond::e({classe({"9.9"}), programa("99.999")})},
    {90, classe({"_._.91"})},
    {94, Cond::e({classe({"4.6.90.76"}), subfuncaoIgual({"841", "843", "846"})})},
    {95, Cond::e({classe({"4.6.90.77"}), subfuncaoIgual({"841", "843", "846"})})},
    {97, Cond::e({classe({"4.6.90.76"}), Cond::ou({subfuncaoComo({"842"}), subfuncaoIgual({"844"})})})},
    {98, Cond::e({classe({"4.6.90.77"}), subfuncaoComo({"842", "844"})})},
    {102, Cond::e({classe({"9"}), programa("99.997")})},
    {169, classeIntra("3.1")},
    {170, classeIntra("3.2")},
    {171, classeIntra("3.3")},
    {173, classeIntra("4.4")},
    {174, classeIntra("4.5")},
    {175, classeIntra("4.6")},
};

const CondicoesDeDespesa kCondicoesDespesa2020(
    kCondicoesDespesa2019,
    {
        MudancaDeCondicao::troca(94, refinanciamento("76", subfuncaoIgual({"841", "843", "846"}))),
        MudancaDeCondicao::troca(95, refinanciamento("77", subfuncaoIgual({"841", "843", "846"}))),
        MudancaDeCondicao::troca(97,
                                 refinanciamento("76", Cond::ou({subfuncaoComo({"842"}), subfuncaoIgual({"844"})}))),
        MudancaDeCondicao::troca(98, refinanciamento("77", subfuncaoComo({"842", "844"}))),
    });

const CondicoesDeDespesa
    kCondicoesDespesa2021(kCondicoesDespesa2020,
                          {
                              MudancaDeCondicao::troca(88, amortizacaoSemORefinanciado()),
                              MudancaDeCondicao::troca(94, refinanciamento("76", subfuncaoIgual({"841", "843"}))),
                              MudancaDeCondicao::troca(95, refinanciamento("77", subfuncaoIgual({"841", "843"}))),
                              MudancaDeCondicao::troca(98, refinanciamento("77", subfuncaoComo({"842", "844", "846"}))),
                          });

// 2022: the transfers to municipalities out of the other current expense, the lines from 85 on two
// codes further and the intra-budget ones with them.
const CondicoesDeDespesa
    kCondicoesDespesa2022(kCondicoesDespesa2021,
                          {
                              MudancaDeCondicao::desloca(85, 175, 2),
                              MudancaDeCondicao::insereApos(84, 85, classe({"3.3.40.81"})),
                              MudancaDeCondicao::insereApos(85, 86, classe({"3.3"}, lista({"3.3.91", "3.3.40.81"}))),
                          });

// RO's court: the amortisation without the refinancing elements, whatever the subfunction.
const CondicoesDeDespesa kCondicoesDespesaRo(
    kCondicoesDespesa2019,
    {
        MudancaDeCondicao::troca(88, classe({"4.6"}, lista({"4.6.91", "4.6.__.76", "4.6.__.77"}))),
        MudancaDeCondicao::troca(94, Cond::e({classe({"4.6.90.76"}), subfuncaoComo({"841", "843"})})),
        MudancaDeCondicao::troca(95, Cond::e({classe({"4.6.90.77"}), subfuncaoComo({"841", "843"})})),
        MudancaDeCondicao::troca(97, Cond::e({classe({"4.6.90.76"}), subfuncaoComo({"842", "844"})})),
        MudancaDeCondicao::troca(98, Cond::e({classe({"4.6.90.77"}), subfuncaoComo({"842", "844"})})),
    });

// The forecast, its alterations and the collections of the line's budget sheets, plus those of the
// deduction sheets RECORC_DEDUCOES pairs with them: the collections in the bimester (from `inicio`)
// and up to its end. Without codes (a line the table has no row for), every budget sheet.
Regra regraReceita(const std::optional<CodigosReceita>& c, const QDate& inicio, const QDate& fim)
{
    const Cond orcamento = Cond::em(Coluna::ExtraReceita, kNao);
    Cond ficha = orcamento;
    Cond deducao = orcamento;
    if (c) {
        ficha = Cond::e({orcamento, Cond::prefixos(Coluna::CodigoReceita, c->prefixos, c->excecoes)});
        deducao =
            Cond::e({orcamento, Cond::prefixos(Coluna::CodigoReceita, c->deducoes),
                     c->deduzDaLinha ? Cond::prefixos(Coluna::CodigoDeduzida, c->prefixos, c->excecoes) : Cond()});
    }
    Regra r;
    r.ate = fim;
    r.valores = {
        {QStringLiteral("VlPrevisto"), {{Origem::PrevisaoReceita, ficha}, {Origem::PrevisaoDeducao, deducao}}},
        {QStringLiteral("VlAtualizado"), regras::previsaoAtualizada(ficha, deducao)},
        {QStringLiteral("VlPeriodo"), regras::arrecadacao(ficha, deducao, inicio)},
        {QStringLiteral("VlAcumulado"), regras::arrecadacao(ficha, deducao)},
    };
    return r;
}

// The initial and updated appropriation of the line's budget sheets (by their own class), their
// commitments (leaving out the "RD" ones and those reinforcing one) and liquidations in the bimester
// and up to its end, their payments up to its end (by the commitment's class), and in the sixth
// bimester the unprocessed balance (committed less liquidated). A line without a condition of its own
// sums nothing.
Regra regraDespesa(const std::optional<Cond>& daLinha, const QDate& inicio, const QDate& fim, bool sexto)
{
    QStringList nomes{QStringLiteral("DOT_INICIAL"),    QStringLiteral("DOT_ATUAL"), QStringLiteral("DEMP_BIM"),
                      QStringLiteral("DEMP_ACUMULADA"), QStringLiteral("DLIQ_BIM"),  QStringLiteral("DLIQ_ACUMULADA"),
                      QStringLiteral("DPAG_ACUMULADA")};
    if (sexto)
        nomes << QStringLiteral("NPROCESSADA");
    Regra r;
    r.ate = fim;
    if (!daLinha) {
        for (const QString& n : nomes)
            r.valores.append({n, {}});
        return r;
    }
    const Cond ficha = Cond::e(
        {Cond::em(Coluna::ExtraDespesa, kNao), daLinha->comColuna(Coluna::ClasseEmpenho, Coluna::ClasseDespesa)});
    const Cond movimento = Cond::e({ficha, *daLinha});
    const Cond empenho = Cond::e({movimento, Cond::em(Coluna::EmpenhoRd, kNao)});
    // The commitments are read one by one and grouped by their class in memory: the lines tell the
    // commitments of one sheet apart by class, which a sum per sheet would take a statement each.
    r.valores = {
        {nomes.at(0), {{Origem::Dotacao, ficha}}},
        {nomes.at(1), {{Origem::Dotacao, ficha}, {Origem::AlteracaoDotacao, ficha}}},
        {nomes.at(2), {{Origem::EmpenhoPorEmpenho, empenho, 1, inicio}}},
        {nomes.at(3), {{Origem::EmpenhoPorEmpenho, empenho}}},
        {nomes.at(4), {{Origem::LiquidacaoPorEmpenho, movimento, 1, inicio}}},
        {nomes.at(5), {{Origem::LiquidacaoPorEmpenho, movimento}}},
        {nomes.at(6), {{Origem::PagamentoPorEmpenho, movimento}}},
    };
    if (sexto)
        r.valores.append(
            {nomes.at(7), {{Origem::EmpenhoPorEmpenho, empenho}, {Origem::LiquidacaoPorEmpenho, movimento, -1}}});
    return r;
}

// The kind of appropriation change (DESALD.IE) opened from the previous exercise's surplus.
const QStringList kCreditosDoSuperavit{QStringLiteral("3")};

// The surplus of earlier years used for additional credits: the appropriation changes of that kind not
// reopened from the balance, whatever their sheet, up to `fim`.
Regra regraDoSuperavitUtilizado(const QDate& fim)
{
    Regra r;
    r.ate = fim;
    r.valores = {{QStringLiteral("SALDO"),
                  {{Origem::AlteracaoDotacao, Cond::e({Cond::em(Coluna::TipoAlteracaoDotacao, kCreditosDoSuperavit),
                                                       Cond::em(Coluna::ReaberturaAlteracaoDotacao, kNao)})}}}};
    return r;
}

// ---------------------------------------------------------------------------------------------
// SP's ledger lines as rules
// ---------------------------------------------------------------------------------------------

// The accounts a revenue line's columns read: the revenue's, the deductions' (whose balances read the
// other way round) or those of the intra-budget revenue and the refinancing.
enum class GrupoReceitaSp { Receita, Deducao, IntraERefinanciamento };

// A revenue line of SP: the accounts its columns read, and the entries it sums by their revenue code.
struct ReceitaSp
{
    GrupoReceitaSp grupo = GrupoReceitaSp::Receita;
    Cond codigos;
};

using ReceitasSp = EdicaoDeTabela<ReceitaSp>;
using MudancaDeReceitaSp = Mudanca<ReceitaSp>;

ReceitaSp receitaSp(const QStringList& prefixos, const QStringList& excecoes = {},
                    GrupoReceitaSp grupo = GrupoReceitaSp::Receita)
{
    return {grupo, Cond::prefixos(Coluna::ReceitaRazao, prefixos, excecoes)};
}

ReceitaSp receitaSp(std::initializer_list<const char*> prefixos, const QStringList& excecoes = {},
                    GrupoReceitaSp grupo = GrupoReceitaSp::Receita)
{
    return receitaSp(lista(prefixos), excecoes, grupo);
}

// The year's codes of the internal and external credit operations in the court's ledger: the
// refinancing's (line 19), which the credit operations (line 11) leave out.
const QStringList kOperacoesDeCreditoSp2019{QStringLiteral("21180161"), QStringLiteral("21280161")};
const QStringList kOperacoesDeCreditoSp2022{QStringLiteral("21125501"), QStringLiteral("21225501")};

const ReceitasSp kReceitasSp2019{
    {2, receitaSp({"11"})},
    {3, receitaSp({"12"})},
    {4, receitaSp({"13"})},
    {5, receitaSp({"14"})},
    {6, receitaSp({"15"})},
    {7, receitaSp({"16"})},
    {8, receitaSp({"17"})},
    {9, receitaSp({"19"})},
    {11, receitaSp({"21"}, kOperacoesDeCreditoSp2019)},
    {12, receitaSp({"22"})},
    {13, receitaSp({"23"})},
    {14, receitaSp({"24"})},
    {15, receitaSp({"29"})},
    {16, receitaSp({"1", "2", "7", "11", "8"}, {}, GrupoReceitaSp::Deducao)},
    {17, receitaSp({"7", "8"}, {}, GrupoReceitaSp::IntraERefinanciamento)},
    {19, receitaSp(kOperacoesDeCreditoSp2019, {}, GrupoReceitaSp::IntraERefinanciamento)},
};

const ReceitasSp kReceitasSp2022(kReceitasSp2019,
                                 {
                                     MudancaDeReceitaSp::troca(11, receitaSp({"21"}, kOperacoesDeCreditoSp2022)),
                                     MudancaDeReceitaSp::troca(19, receitaSp(kOperacoesDeCreditoSp2022, {},
                                                                             GrupoReceitaSp::IntraERefinanciamento)),
                                 });

// The entries an expense line of SP sums, by their own class.
using DespesasSp = EdicaoDeTabela<Cond>;

Cond classeSp(std::initializer_list<const char*> prefixos, std::initializer_list<const char*> excecoes = {})
{
    return Cond::prefixos(Coluna::ClassePropriaRazao, lista(prefixos), lista(excecoes));
}

// A class without its intra-budget modality (91).
Cond classeSemIntraSp(const char* p)
{
    return Cond::prefixos(Coluna::ClassePropriaRazao, {QLatin1String(p)}, {QLatin1String(p) + QStringLiteral(".91")});
}

const DespesasSp kDespesasSp{
    {24, classeSemIntraSp("3.1")},
    {25, classeSemIntraSp("3.2")},
    {26, classeSemIntraSp("3.3")},
    {28, classeSemIntraSp("4.4")},
    {29, classeSemIntraSp("4.5")},
    {30, classeSp({"4.6"}, {"4.6.91", "4.6.__.77"})},
    {31, classeSp({"9", "7"})},
    {32, classeSp({"3._.91", "4._.91"})},
    {34, classeSp({"4.6.__.77"}, {"4.6.91.77"})},
};

Cond contasSp(const QStringList& prefixos)
{
    return Cond::prefixos(Coluna::ContaRazao, prefixos);
}

// A column of SP's statements: the balance, debit (DEBIT - CREDI) or credit, of the line's entries in
// `contas` of the exercise's own kinds (up to 32, not the closing ones) that `quando` admits.
Parcela saldoSp(bool devedor, const QStringList& contas, const Cond& daLinha, const Cond& quando = {})
{
    return {Origem::LancamentoRazao, Cond::e({contasSp(contas), daLinha, Cond::menor(Coluna::EventoRazao, 33), quando}),
            devedor ? -1 : 1};
}

Parcela negativa(Parcela p)
{
    p.sinal = -p.sinal;
    return p;
}

// The accounts of a revenue line's columns: the initial forecast, the updated one (also the forecast
// up to the bimester) and the collection.
struct ContasReceitaSp
{
    QStringList inicial;
    QStringList atualizada;
    QStringList realizada;
};

ContasReceitaSp contasReceitaSp(GrupoReceitaSp grupo)
{
    switch (grupo) {
    case GrupoReceitaSp::Deducao:
        return {{QStringLiteral("52112")},
                {QStringLiteral("52112"), QStringLiteral("521210301"), QStringLiteral("5212104"),
                 QStringLiteral("5212199")},
                {QStringLiteral("6213")}};
    case GrupoReceitaSp::IntraERefinanciamento:
        return {{QStringLiteral("52111")}, {QStringLiteral("52111"), QStringLiteral("5212")}, {QStringLiteral("6212")}};
    case GrupoReceitaSp::Receita:
        break;
    }
    return {{QStringLiteral("52111")},
            {QStringLiteral("52111"), QStringLiteral("5212101"), QStringLiteral("5212102"), QStringLiteral("52129")},
            {QStringLiteral("6212")}};
}

// The forecast is a debit balance and the collection a credit one; the deductions reduce the revenue,
// and read the other way round.
bool previsaoDevedoraSp(const ReceitaSp& receita)
{
    return receita.grupo != GrupoReceitaSp::Deducao;
}

// The forecast up to the bimester of a revenue line of SP's layout: the entries of its updated
// forecast's accounts booked in a month up to `fim`'s (MES, as stored), whatever their date.
Parcela previsaoSp(const ReceitaSp& receita, const QDate& fim)
{
    return saldoSp(previsaoDevedoraSp(receita), contasReceitaSp(receita.grupo).atualizada, receita.codigos,
                   Cond::menor(Coluna::MesGravadoRazao, fim.month() + 1));
}

// The balances of a revenue line of SP's layout up to the rule's end (the period's last day), as its
// statement sums them: all but the forecast up to the bimester (previsaoSp).
Regra regraReceitaSp(const ReceitaSp& receita, const QDate& fim)
{
    const ContasReceitaSp contas = contasReceitaSp(receita.grupo);
    const bool devedora = previsaoDevedoraSp(receita);
    const Parcela atual = saldoSp(devedora, contas.atualizada, receita.codigos);
    const Parcela realizado = saldoSp(!devedora, contas.realizada, receita.codigos);
    Regra r;
    r.ate = fim;
    r.valores = {
        {QStringLiteral("DOT_INICIAL"), {saldoSp(devedora, contas.inicial, receita.codigos)}},
        {QStringLiteral("DOT_ATUAL"), {atual}},
        {QStringLiteral("REALIZADA"), {realizado}},
        {QStringLiteral("SALDO"), {atual, negativa(realizado)}},
    };
    return r;
}

Regra regraDespesaSp(const Cond& daLinha, const QDate& fim)
{
    const Parcela inicial = saldoSp(true, {QStringLiteral("5221101")}, daLinha);
    const Parcela credito = saldoSp(true, {QStringLiteral("52212"), QStringLiteral("52219")}, daLinha);
    const Parcela empenhado = saldoSp(false, {QStringLiteral("62213")}, daLinha);
    const Parcela liquidado = saldoSp(false, {QStringLiteral("6221303"), QStringLiteral("6221304")}, daLinha);
    const Parcela pago = saldoSp(false, {QStringLiteral("6221304")}, daLinha);
    Regra r;
    r.ate = fim;
    r.valores = {
        {QStringLiteral("DOT_INICIAL"), {inicial}},
        {QStringLiteral("CREDITO"), {credito}},
        {QStringLiteral("DOT_ATUAL"), {inicial, credito}},
        {QStringLiteral("EMPENHADO"), {empenhado}},
        {QStringLiteral("LIQUIDADO"), {liquidado}},
        {QStringLiteral("PAGO"), {pago}},
        {QStringLiteral("SALDO_EMPENHAR"), {inicial, credito, negativa(empenhado)}},
        {QStringLiteral("SALDO_LIQUIDAR"), {empenhado, negativa(liquidado)}},
        {QStringLiteral("SALDO_PAGAR"), {liquidado, negativa(pago)}},
    };
    return r;
}

} // namespace

// Everything one edition of annex 1 chooses.
struct EdicaoAnexo1
{
    bool razaoSp = false; // SP's court layout: ledger balances of its own lines
    // The code of the expense subtotal with refinancing, which the surplus, the total and the pension
    // scheme's reserve follow.
    int subtotalDespesa = 99;
    const Linhas* linhas = nullptr;
    const Linhas* intraReceitas = nullptr; // listed when the period has intra-budget revenue
    const Linhas* intraDespesas = nullptr; // and expense
    const Passos* passos = nullptr;
    // National and RO: the lines' rules, the revenue by codes and the expense by condition.
    const CodigosDeReceita* codigosReceita = nullptr;
    const CondicoesDeDespesa* condicoesDespesa = nullptr;
    // SP: the revenue lines' codes and accounts, the expense lines' classes.
    const ReceitasSp* receitasSp = nullptr;
    const DespesasSp* despesasSp = nullptr;
};

namespace {

// RO's court keeps the national lines of 2019 to 2021 every year, with conditions of its own.
const Edicao<EdicaoAnexo1> kEdicoesAnexo1[] = {
    {2019,
     2021,
     "SP",
     {true, 99, &kLinhasSp, nullptr, nullptr, &kPassosSp, nullptr, nullptr, &kReceitasSp2019, &kDespesasSp}},
    {2022,
     2022,
     "SP",
     {true, 99, &kLinhasSp, nullptr, nullptr, &kPassosSp, nullptr, nullptr, &kReceitasSp2022, &kDespesasSp}},
    {2019,
     2019,
     "RO",
     {false, 99, &kLinhas2019, &kIntraReceitas2019, &kIntraDespesas2019, &kPassos2019, &kCodigosRo,
      &kCondicoesDespesaRo}},
    {2020,
     2022,
     "RO",
     {false, 99, &kLinhas2020, &kIntraReceitas2019, &kIntraDespesas2019, &kPassos2019, &kCodigosRo,
      &kCondicoesDespesaRo}},
    {2019,
     2019,
     layouts::kNacional,
     {false, 99, &kLinhas2019, &kIntraReceitas2019, &kIntraDespesas2019, &kPassos2019, &kCodigos2019,
      &kCondicoesDespesa2019}},
    {2020,
     2020,
     layouts::kNacional,
     {false, 99, &kLinhas2020, &kIntraReceitas2019, &kIntraDespesas2019, &kPassos2019, &kCodigos2019,
      &kCondicoesDespesa2020}},
    {2021,
     2021,
     layouts::kNacional,
     {false, 99, &kLinhas2020, &kIntraReceitas2019, &kIntraDespesas2019, &kPassos2019, &kCodigos2019,
      &kCondicoesDespesa2021}},
    {2022,
     2022,
     layouts::kNacional,
     {false, 101, &kLinhas2022, &kIntraReceitas2022, &kIntraDespesas2022, &kPassos2022, &kCodigos2022,
      &kCondicoesDespesa2022}},
};

// Revenue codes by the state the municipality is in, whatever the layout, before the edition's.
const Edicao<const CodigosDeReceita*> kCodigosDoEstadoAnexo1[] = {
    {2022, 2022, "RS", &kCodigosRs2022},
};

QVector<LinhaAnexo> linhasDe(const Linhas* tabela)
{
    return tabela ? linhasDaEdicao(*tabela, [](const QString& texto) { return texto; }) : QVector<LinhaAnexo>();
}

} // namespace

QStringList MontaAnexo1::problemasDasEdicoes()
{
    // Every table an edition builds with, each once, however many editions share it (a table's problems
    // include those of the tables it is written over or worked out from).
    QStringList p;
    ProblemasDasTabelas de(p);
    for (const Edicao<EdicaoAnexo1>& e : kEdicoesAnexo1) {
        const EdicaoAnexo1& t = e.valor;
        const QString nome = e.nome();
        de(nome + QStringLiteral(" linhas"), t.linhas);
        de(nome + QStringLiteral(" receitas intraorçamentárias"), t.intraReceitas);
        de(nome + QStringLiteral(" despesas intraorçamentárias"), t.intraDespesas);
        de(nome + QStringLiteral(" passos"), t.passos);
        de(nome + QStringLiteral(" receitas"), t.codigosReceita);
        de(nome + QStringLiteral(" despesas"), t.condicoesDespesa);
        de(nome + QStringLiteral(" receitas do SP"), t.receitasSp);
        de(nome + QStringLiteral(" despesas do SP"), t.despesasSp);
    }
    for (const Edicao<const CodigosDeReceita*>& e : kCodigosDoEstadoAnexo1)
        de(e.nome() + QStringLiteral(" receitas"), e.valor);
    return p;
}

// ---------------------------------------------------------------------------------------------

MontaAnexo1::MontaAnexo1(const ContextoCatalogo& contexto, const PeriodoAnexo1& periodo)
    : CatalogoAnexo(contexto), m_periodo(periodo), m_edicao(edicaoDe(VarianteAnexo::de(contexto), kEdicoesAnexo1))
{
}

bool MontaAnexo1::razaoSp() const
{
    return m_edicao && m_edicao->razaoSp;
}

MontaAnexo1::LinhasDoResultado MontaAnexo1::linhasDoResultado() const
{
    const int subtotal = m_edicao ? m_edicao->subtotalDespesa : 99;
    return {subtotal, subtotal + 1, subtotal + 2, subtotal + 3};
}

const QStringList& MontaAnexo1::colunasReceita()
{
    static const QStringList c{QStringLiteral("DOT_INICIAL"), QStringLiteral("DOT_ATUAL"), QStringLiteral("PERIODO"),
                               QStringLiteral("ACUMULADA"), QStringLiteral("AREALIZAR")};
    return c;
}

const QStringList& MontaAnexo1::colunasDespesa()
{
    static const QStringList c{QStringLiteral("DOT_INICIAL"),    QStringLiteral("DOT_ATUAL"),
                               QStringLiteral("DEMP_BIM"),       QStringLiteral("DEMP_ACUMULADA"),
                               QStringLiteral("DLIQ_BIM"),       QStringLiteral("DLIQ_ACUMULADA"),
                               QStringLiteral("DPAG_ACUMULADA"), QStringLiteral("SALDO_EMP"),
                               QStringLiteral("DLIQ_SALDO"),     QStringLiteral("RP_NAO_PROCESSADO")};
    return c;
}

QVector<LinhaAnexo> MontaAnexo1::linhas(const QString& secao) const
{
    if (!m_edicao)
        return {};
    QVector<LinhaAnexo> l = linhasDe(m_edicao->linhas);
    if (m_periodo.temReceitaIntra)
        l += linhasDe(m_edicao->intraReceitas);
    if (m_periodo.temDespesaIntra)
        l += linhasDe(m_edicao->intraDespesas);
    if (secao.isEmpty())
        return l;
    QVector<LinhaAnexo> daSecao;
    for (const LinhaAnexo& x : l)
        if (x.tipoRelatorio == secao)
            daSecao << x;
    return daSecao;
}

QVector<MontaAnexo1::PassoSoma> MontaAnexo1::somasDoTipo(int tipoRelatorio) const
{
    QVector<PassoSoma> l;
    if (!m_edicao)
        return l;
    for (const auto& [chave, d] : m_edicao->passos->linhas())
        if (d.secao == tipoRelatorio)
            l << d.passo;
    return l;
}

QVector<SomaAnexo> MontaAnexo1::somas(const QString& secao) const
{
    static const QStringList secoes{kReceita, kDespesa, kReceitaIntra, kDespesaIntra};
    QVector<SomaAnexo> l;
    for (int tipo = 1; tipo <= 4; ++tipo) {
        if (!secao.isEmpty() && secoes.at(tipo - 1) != secao)
            continue;
        for (const PassoSoma& p : somasDoTipo(tipo)) {
            if (p.tipo == PassoSoma::Tipo::Soma)
                l.append({p.alvo, p.lista, QString(), colunasReceita()});
            else if (p.tipo == PassoSoma::Tipo::SomaDespesa)
                l.append({p.alvo, p.lista, QString(), colunasDespesa()});
        }
    }
    return l;
}

std::optional<regras::Regra> MontaAnexo1::regraDaPrevisaoSp(int codigoLinha, int codigoTipoRelatorio) const
{
    if (!m_edicao || !m_edicao->razaoSp || codigoTipoRelatorio != 1)
        return std::nullopt;
    const QDate fim = DateText::fromStatement(m_periodo.dataFim);
    if (!fim.isValid())
        return std::nullopt;
    Regra r;
    r.valores = {{QStringLiteral("PREVISTA"),
                  {previsaoSp(m_edicao->receitasSp->valor(codigoLinha).value_or(ReceitaSp()), fim)}}};
    return r;
}

std::optional<regras::Regra> MontaAnexo1::regraDaLinha(int codigoLinha, int codigoTipoRelatorio) const
{
    if (!m_edicao)
        return std::nullopt;
    const QDate inicio = DateText::fromStatement(m_periodo.dataIni);
    const QDate fim = DateText::fromStatement(m_periodo.dataFim);
    if (codigoTipoRelatorio == kSuperavitUtilizado) {
        for (const auto& [chave, d] : m_edicao->passos->linhas())
            if (d.passo.tipo == PassoSoma::Tipo::OutrosSql && d.passo.alvo == codigoLinha)
                return regraDoSuperavitUtilizado(fim);
        return std::nullopt;
    }
    if (codigoTipoRelatorio != 1 && codigoTipoRelatorio != 2)
        return std::nullopt;
    if (m_edicao->razaoSp) {
        if (codigoTipoRelatorio == 2)
            return regraDespesaSp(m_edicao->despesasSp->valor(codigoLinha).value_or(Cond()), fim);
        return regraReceitaSp(m_edicao->receitasSp->valor(codigoLinha).value_or(ReceitaSp()), fim);
    }
    if (codigoTipoRelatorio == 1) {
        const CodigosDeReceita* const* doEstado =
            edicaoDe(VarianteAnexo{contexto().ano, contexto().uf}, kCodigosDoEstadoAnexo1);
        return regraReceita((doEstado ? *doEstado : m_edicao->codigosReceita)->valor(codigoLinha), inicio, fim);
    }
    return regraDespesa(m_edicao->condicoesDespesa->valor(codigoLinha), inicio, fim, m_periodo.sextoBimestre);
}

BoundSql MontaAnexo1::consultaDaReceitaIntra()
{
    BoundSql c;
    const QString intra =
        regras::Condicao::prefixos(regras::Coluna::CodigoReceita, {QStringLiteral("7"), QStringLiteral("8")})
            .sql(regras::expressaoDaColuna, c.values);
    c.sql = QStringLiteral("SELECT FIRST 1 1 FROM RECDIS R WHERE ") + intra;
    return c;
}

BoundSql MontaAnexo1::consultaDaDespesaIntra()
{
    BoundSql c;
    const QString intra = regras::Condicao::prefixos(regras::Coluna::ClasseDespesa, {QStringLiteral("_._.91")})
                              .sql(regras::expressaoDaColuna, c.values);
    c.sql = QStringLiteral("SELECT FIRST 1 1 FROM DESDIS D WHERE ") + intra;
    return c;
}
