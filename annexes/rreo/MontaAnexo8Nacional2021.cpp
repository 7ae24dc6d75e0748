/*
 * Builds, for the national layout of 2021 and 2022, the printed lines of the education annex, its
 * sum blocks and the query behind each line filled from the database. The constructor picks an
 * edition row by year, layout and state; without one, lines, sums and linked queries come back
 * empty. consultaLigada() takes a line and a kind and hands them to one filter, which turns the
 * line's code into a condition written as SQL text on a fixed table alias and rewrites that alias
 * for the other tables of the statement. Dates travel as bound values, budget codes as literal
 * text. Nothing here runs a query: the caller gets statements and sums to carry out.
 */
#include "annexes/rreo/MontaAnexo8Nacional2021.h"

#include "annexes/rreo/RreoAnexo8.h"
#include "platform/DateText.h"

#include <QDate>
#include <QMap>

namespace {

using Linha = MontaAnexo8::LinhaDaLista;
using Grupo = MontaAnexo8::GrupoDaLista;

// The list of 2021 and 2022. The last group, the spending through public consortia, is inserted only
// in a debug context.
const QVector<Grupo>& lista()
{
    // Each entry holds the line's code, three numbering levels, how it is filled and its caption;
    // the caption carries its own item number as text, so changing the levels does not change what
    // is printed. SQL lines are read from the database. SOMA lines are not all targets of a sum
    // block: 18, 51 to 54, 63 to 67 and 69 have no entry in blocos() and get no value from there.
    // The codes run from 1 to 133 without a gap, and the conditions and sum lists below refer to
    // them by number, so inserting a line means renumbering all of those.
    static const QVector<Grupo> grupos = {
        {"RECEITA_IMPOSTOS",
         {
             {1, 1, 0, 0, "SOMA", "1- RECEITA DE IMPOSTOS"},
             {2, 1, 1, 0, "SQL",
              "  1.1- Receita Resultante do Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU"},
             {3, 1, 2, 0, "SQL", "  1.2- Receita Resultante do Imposto sobre Transmissão Inter Vivos – ITBI"},
             {4, 1, 3, 0, "SQL", "  1.3- Receita Resultante do Imposto sobre Serviços de Qualquer Natureza – ISS"},
             {5, 1, 4, 0, "SQL", "  1.4- Receita Resultante do Imposto de Renda Retido na Fonte – IRRF"},
             {6, 2, 0, 0, "SOMA", "2- RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS"},
             {7, 2, 1, 0, "SOMA", "  2.1- Cota-Parte FPM"},
             {8, 2, 1, 1, "SQL", "    2.1.1- Parcela referente à CF, art. 159, I, alínea B"},
             {9, 2, 1, 2, "SQL", "    2.1.2- Parcela referente à CF, art. 159, I, alínea D e E"},
             {10, 2, 2, 0, "SQL", "  2.2- Cota-Parte ICMS"},
             {11, 2, 3, 0, "SQL", "  2.3- Cota-Parte IPI-Exportação"},
             {12, 2, 4, 0, "SQL", "  2.4- Cota-Parte ITR"},
             {13, 2, 5, 0, "SQL", "  2.5- Cota-Parte IPVA"},
             {14, 2, 6, 0, "SQL", "  2.6- Cota-Parte IOF-Ouro"},
             {15, 2, 7, 0, "SQL",
              "  2.7- Compensações Financeiras Provenientes de Impostos e Transferências Constitucionais"},
             {16, 3, 0, 0, "SOMA", "3- TOTAL DA RECEITA DE IMPOSTOS (1 + 2)"},
             {17, 4, 0, 0, "SQL", "4 - TOTAL DESTINADO AO FUNDEB - 20% DE ((2.1.1) + (2.2) + (2.3) + (2.4) + (2.5))"},
             {18, 5, 0, 0, "SOMA",
              "5 - VALOR MÍNIMO A SER APLICADO ALÉM DO VALOR DESTINADO AO FUNDEB - 5% DE ((2.1.1) + (2.2) + (2.3) + "
              "(2.4) + (2.5)) + 25% DE ((1.1) + (1.2) + (1.3) + (1.4) + (2.1.2) + (2.6) + (2.7))"},
         }},
        {"RECEITA_FUNDEB",
         {
             {19, 6, 0, 0, "SOMA", "6 - RECEITAS RECEBIDAS DO FUNDEB"},
             {20, 6, 1, 0, "SOMA", "  6.1 - FUNDEB - Impostos e Transferências de Impostos "},
             {21, 6, 1, 1, "SQL", "    6.1.1 - Principal"},
             {22, 6, 1, 2, "SQL", "    6.1.2 - Rendimentos de Aplicação Financeira"},
             {23, 6, 2, 0, "SOMA", "  6.2 - FUNDEB - Complementação da União - VAAF"},
             {24, 6, 2, 1, "SQL", "    6.2.1 - Principal"},
             {25, 6, 2, 2, "SQL", "    6.2.2 - Rendimentos de Aplicação Financeira"},
             {26, 6, 3, 0, "SOMA", "  6.3 - FUNDEB - Complementação da União - VAAT"},
             {27, 6, 3, 1, "SQL", "    6.3.1 - Principal"},
             {28, 6, 3, 2, "SQL", "    6.3.2 - Rendimentos de Aplicação Financeira"},
             {29, 7, 0, 0, "SOMA", "7 - RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (6.1.1 - 4)"},
         }},
        {"RECURSOS_RECEBIDOS",
         {
             {30, 8, 1, 0, "SOMA", "8 - TOTAL DOS RECURSOS DE SUPERÁVIT "},
             {31, 8, 1, 1, "SQL", "  8.1 - SUPERÁVIT DO EXERCÍCIO IMEDIATAMENTE ANTERIOR"},
             {32, 8, 1, 2, "SQL", "  8.2 - SUPERÁVIT RESIDUAL DE OUTROS EXERCÍCIOS "},
             {33, 9, 1, 0, "SOMA", "9 -  TOTAL DOS RECURSOS DO FUNDEB DISPONÍVEIS PARA UTILIZAÇÃO (6 +8) "},
         }},
        {"DESPESA_REC_FUNDEB",
         {
             {34, 10, 0, 0, "SOMA", "10 - PROFISSIONAIS DA EDUCAÇÃO BÁSICA"},
             {35, 10, 1, 0, "SOMA", "  10.1 - Educação Infantil "},
             {36, 10, 1, 1, "SQL", "    10.1.1 - Creche"},
             {37, 10, 1, 2, "SQL", "    10.1.2 - Pré - Escola"},
             {38, 10, 2, 0, "SQL", "  10.2 - Ensino Fundamental"},
             {39, 11, 0, 0, "SOMA", "11. OUTRAS DESPESAS"},
             {40, 11, 1, 0, "SOMA", "  11.1 - Educação Infantil "},
             {41, 11, 1, 1, "SQL", "    11.1.1 - Creche"},
             {42, 11, 1, 2, "SQL", "    11.1.2 - Pré - Escola"},
             {43, 11, 2, 0, "SQL", "  11.2 - Ensino Fundamental"},
             {44, 12, 0, 0, "SOMA", "12. TOTAL DAS DESPESAS COM RECURSOS DO FUNDEB (10 + 11)"},
         }},
        {"DESPESA_FUNDEB",
         {
             {45, 13, 0, 0, "SQL", "13 - Total das Despesas do FUNDEB com Profissionais da Educação Básica "},
             {46, 14, 0, 0, "SQL",
              "14 - Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos "},
             {47, 15, 0, 0, "SQL", "15 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAF "},
             {48, 16, 0, 0, "SQL", "16 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT "},
             {49, 17, 0, 0, "SQL",
              "17 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas na Educação "
              "Infantil "},
             {50, 18, 0, 0, "SQL",
              "18 - Total das Despesas custeadas com FUNDEB - Complementação da União - VAAT aplicadas em Despesa de "
              "Capital "},
         }},
        {"INDICADOR_FUNDEB_212",
         {
             {51, 19, 0, 0, "SOMA",
              "19 - Mínimo de 70% do FUNDEB na Remuneração dos Profissionais da Educação Básica "},
             {52, 20, 0, 0, "SOMA",
              "20 - Percentual de 50% da Complementação da União ao FUNDEB (VAAT) na Educação Infantil "},
             {53, 21, 0, 0, "SOMA",
              "21 - Mínimo de 15% da Complementação da União ao FUNDEB - VAAT em Despesa de Capital "},
             {54, 22, 0, 0, "SOMA", "22 - Total da Receita Recebida e não Aplicada no Exercício "},
         }},
        {"INDICADOR_FUNDEB_25",
         {
             {55, 23, 0, 0, "SOMA", "23 - Total das Despesas Custeadas com Superávit do FUNDEB "},
             {56, 23, 1, 0, "SQL",
              "  23.1 - Total das Despesas custeadas com FUNDEB - Impostos e Transferências de Impostos "},
             {57, 23, 2, 0, "SQL",
              "  23.2 - Total das Despesas custeadas com FUNDEB - Complementação da União (VAAF + VAAT) "},
         }},
        {"TIPICAS_MDE",
         {
             {58, 24, 0, 0, "SOMA", "24. EDUCAÇÃO INFANTIL"},
             {59, 24, 1, 0, "SQL", "  24.1 - Creche"},
             {60, 24, 2, 0, "SQL", "  24.2 - Pré-escola"},
             {61, 25, 0, 0, "SQL", "25. ENSINO FUNDAMENTAL"},
             {62, 26, 0, 0, "SOMA", "26. TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MDE (24 + 25)"},
         }},
        {"DESPESA_LIMITE",
         {
             {63, 27, 0, 0, "SOMA",
              "27 - TOTAL DAS DESPESAS DE MDE CUSTEADAS COM RECURSOS DE IMPOSTOS  (FUNDEB E RECEITAS DE IMPOSTOS) = "
              "(L14 (d ou e) + L26 (d ou e) + L23.1 (t)) "},
             {64, 28, 0, 0, "SOMA", "28. (-) RESULTADOS LÍQUIDOS DAS TRANSFERÊNCIAS DO FUNDEB = (L7)"},
             {65, 29, 0, 0, "SOMA",
              "29. (-) RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE "
              "RECURSOS DO FUNDEB IMPOSTOS  = (L14h)"},
             {66, 30, 0, 0, "SOMA",
              "30. (-) RESTOS A PAGAR NÃO PROCESSADOS INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE "
              "RECURSOS DE IMPOSTOS"},
             {67, 31, 0, 0, "SOMA",
              "31. (-) CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE "
              "RECURSOS DE IMPOSTOS  VINCULADOS AO ENSINO = (L34.1(ac) + L34.2(ac))"},
             {68, 32, 0, 0, "SOMA", "32. TOTAL DAS DESPESAS PARA FINS DE LIMITE (27 - (28 + 29 + 30 + 31)) "},
         }},
        {"LIMITE_CONSTITUCIONAL",
         {
             {69, 33, 0, 0, "SOMA", "33. APLICAÇÃO EM MDE SOBRE A RECEITA RESULTANTE DE IMPOSTOS "},
         }},
        {"RESTOS",
         {
             {70, 34, 0, 0, "SOMA", "34 - RESTOS A PAGAR DE DESPESAS COM MDE"},
             {71, 34, 1, 0, "SQL", "  34.1 - Executadas com Recursos de Impostos e Transferências de Impostos"},
             {72, 34, 2, 0, "SQL", "  34.2 - Executadas com Recursos do FUNDEB - Impostos"},
             {73, 34, 3, 0, "SQL",
              "  34.3 - Executadas com Recursos do FUNDEB - Complementação da União (VAAT + VAAF)"},
         }},
        {"RECEITA_ADICIONAIS",
         {
             {74, 35, 0, 0, "SOMA",
              "35 - RECEITA DE TRANSFERÊNCIA DO FNDE (INCLUINDO RENDIMENTOS DE APLICAÇÃO FINANCEIRA"},
             {75, 35, 1, 0, "SQL", "  35.1 - Salário Educação"},
             {76, 35, 2, 0, "SQL", "  35.2 - PDDE"},
             {77, 35, 3, 0, "SQL", "  35.3 - PNAE"},
             {78, 35, 4, 0, "SQL", "  35.4 - PNATE"},
             {79, 35, 5, 0, "SQL", "  35.5 - Outras Transferências do FNDE"},
             {80, 36, 0, 0, "SQL", "36 - RECEITAS DE TRANSFERÊNCIAS DE CONVÊNIOS"},
             {81, 37, 0, 0, "SQL", "37 - RECEITA DE ROYALTIES DESTINADOS À EDUCAÇÃO"},
             {82, 38, 0, 0, "SQL", "38 - RECEITA DE OPERAÇÕES DE CRÉDITO VINCULADAS À EDUCAÇÃO"},
             {83, 39, 0, 0, "SQL", "39 - OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"},
             {84, 40, 0, 0, "SOMA",
              "40 - TOTAL DAS RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO = (35 + 36 + 37 + 38 + 39)"},
         }},
        {"DESPESAS_RECEITAS",
         {
             {85, 41, 0, 0, "SOMA", "41 - EDUCAÇÃO INFANTIL"},
             {86, 41, 1, 0, "SQL", "  41.1 - Creche"},
             {87, 41, 2, 0, "SQL", "  41.2 - Pré - Escola"},
             {88, 42, 0, 0, "SQL", "42 - Ensino Fundamental"},
             {89, 43, 0, 0, "SQL", "43 - Ensino Médio"},
             {90, 44, 0, 0, "SQL", "44 - Ensino Superior"},
             {91, 45, 0, 0, "SQL", "45 - Ensino Profissional Não Integrado ao Ensino Regular"},
             {92, 46, 0, 0, "SOMA",
              "46 - TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (41 + 42 + 43 + "
              "44 + 45)"},
         }},
        {"TOTAL_GERAL",
         {
             {93, 47, 0, 0, "SOMA", "47 - TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO (12 + 26 + 46)"},
             {94, 47, 1, 0, "SOMA", "  47.1 - Despesas Correntes "},
             {95, 47, 1, 1, "SQL", "    47.1.1 - Pessoal Ativo"},
             {96, 47, 1, 2, "SQL", "    47.1.2 - Pessoal Inativo"},
             {97, 47, 1, 3, "SQL",
              "    47.1.3 - Transferências às instituições comunitárias, confessionais ou filantrópicas sem fins "
              "lucrativos"},
             {98, 47, 1, 4, "SQL", "    47.1.4 - Outras Despesas Correntes"},
             {99, 47, 2, 0, "SOMA", "  47.2 - Despesas de Capital"},
             {100, 47, 2, 1, "SQL",
              "    47.2.1 - Transferências às instituições comunitárias, confessionais ou filantrópicas sem fins "
              "lucrativos"},
             {101, 47, 2, 2, "SQL", "    47.2.2 - Outras Despesas de Capital"},
         }},
        {"DISPONIBILIDADE",
         {
             {102, 48, 0, 0, "SQL", "48. DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DO EXERCÍCIO ANTERIOR"},
             {103, 49, 0, 0, "SQL", "49. (+) INGRESSO DE RECURSOS ATÉ O BIMESTRE (orçamentário)"},
             {104, 50, 0, 0, "SQL", "50. (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE (orçamentário e restos a pagar)"},
             {105, 51, 0, 0, "SOMA", "51. (=) DISPONIBILIDADE FINANCEIRA ATÉ O BIMESTRE"},
             {106, 52, 0, 0, "SQL", "52. (+) AJUSTES POSITIVOS (RETENÇÕES E OUTROS VALORES EXTRAORÇAMENTÁRIOS)"},
             {107, 53, 0, 0, "SQL", "53. (-) AJUSTES NEGATIVOS (OUTROS VALORES EXTRAORÇAMENTÁRIOS)"},
             {108, 54, 0, 0, "SOMA", "54. (=) SALDO FINANCEIRO CONCILIADO (Saldo Bancário)"},
         }},
        {"DESPESA_EDUCACAO",
         {
             {109, 55, 0, 0, "SOMA", "55 - DESPESAS COM EDUCAÇÃO EXECUTADAS EM CONSÓRCIO PÚBLICO"},
             {110, 56, 0, 0, "SOMA", "  55.1 - EDUCAÇÃO INFANTIL (I)"},
             {111, 57, 0, 0, "SQL",
              "      55.1.1 - Despesas com MDE Custeadas com Recursos do FUNDEB - Impostos e Transferências de "
              "Impostos"},
             {112, 58, 0, 0, "SQL",
              "      55.1.2 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAF"},
             {113, 59, 0, 0, "SQL",
              "      55.1.3 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAT"},
             {114, 60, 0, 0, "SQL", "      55.1.4 - Despesas com MDE Custeadas com Outras Receitas de Impostos"},
             {115, 61, 0, 0, "SQL",
              "      55.1.5 - Despesas com MDE Custeadas com outros Recursos destinados à Educação"},
             {116, 63, 0, 0, "SOMA", "  55.2 - ENSINO FUNDAMENTAL (II)"},
             {117, 64, 0, 0, "SQL",
              "      55.2.1 - Despesas com MDE Custeadas com Recursos do FUNDEB - Impostos e Transferências de "
              "Impostos"},
             {118, 65, 0, 0, "SQL",
              "      55.2.2 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAF"},
             {119, 66, 0, 0, "SQL",
              "      55.2.3 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAT"},
             {120, 67, 0, 0, "SQL", "      55.2.4 - Despesas com MDE Custeadas com Outras Receitas de Impostos"},
             {121, 68, 0, 0, "SQL",
              "      55.2.5 - Despesas com MDE Custeadas com outros Recursos destinados à Educação"},
             {122, 69, 0, 0, "SOMA", "  55.3 - ENSINO MÉDIO (III)"},
             {123, 70, 0, 0, "SQL",
              "      55.3.1 - Despesas com MDE Custeadas com Recursos do FUNDEB - Impostos e Transferências de "
              "Impostos"},
             {124, 71, 0, 0, "SQL",
              "      55.3.2 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAF"},
             {125, 72, 0, 0, "SQL",
              "      55.3.3 - Despesas com MDE Custeadas com Recursos do FUNDEB - Complementação da União - VAAT"},
             {126, 73, 0, 0, "SQL", "      55.3.4 - Despesas com MDE Custeadas com Outras Receitas de Impostos"},
             {127, 74, 0, 0, "SQL",
              "      55.3.5 - Despesas com MDE Custeadas com outros Recursos destinados à Educação"},
             {128, 75, 0, 0, "SOMA", "  55.4 - ENSINO SUPERIOR (IV)"},
             {129, 76, 0, 0, "SQL", "      55.4.1 - Despesas com MDE Custeadas com Outras Receitas de Impostos"},
             {130, 77, 0, 0, "SQL",
              "      55.4.2 - Despesas com MDE Custeadas com outros Recursos destinados à Educação"},
             {131, 78, 0, 0, "SOMA", "  55.5 - ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR (V)"},
             {132, 79, 0, 0, "SQL", "      55.5.1 - Despesas com MDE Custeadas com Outras Receitas de Impostos"},
             {133, 80, 0, 0, "SQL",
              "      55.5.2 - Despesas com MDE Custeadas com outros Recursos destinados à Educação"},
         }},

    };
    return grupos;
}

// Must match the name of the last group of lista() letter by letter: linhas() compares against it
// to stop before the consortium lines outside a debug context.
const QString kDespesaEducacao = QStringLiteral("DESPESA_EDUCACAO");

using Operacao = MontaAnexo8::OperacaoSoma;
using Bloco = MontaAnexo8::BlocoDeSomas;

// Blocks 1 to 13; 13 is the consortium group's. Line 84 stands in its own list (it still holds 0
// when its block runs) and lines 56 and 57 are their own totals: the sum's after-step puts the typed
// item-23 amounts into them.
const QMap<int, Bloco>& blocos()
{
    static const QMap<int, Bloco> b = {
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
        {13,
         {Operacao::Despesa,
          {{110, "111+112+113+114+115+"},
           {116, "117+118+119+120+121+"},
           {122, "123+124+125+126+127+"},
           {128, "129+130+"},
           {131, "132+133+"},
           {109, "110+116+122+128+131+"}}}},
    };
    return b;
}

// Takes its text by value, so the caller's condition stays as it was while the copy is changed. It
// is used to move a condition from one table alias to another and replaces every occurrence as
// plain text, with no knowledge of SQL: the alias has to be passed with its dot, and no other word
// of the condition may end in that letter before a dot.
QString troca(QString texto, const QString& de, const QString& para)
{
    return texto.replace(de, para);
}

QString l(const char* texto)
{
    return QString::fromUtf8(texto);
}

// (campo LIKE 'a') OR (campo LIKE 'b') ..., in parentheses.
QString ou(const QString& campo, std::initializer_list<const char*> padroes)
{
    // Both places are filled by one arg() call, so a percent sign inside a pattern is not taken
    // for a placeholder. For Y.CODRE with 95% and 97% the result is ((Y.CODRE LIKE '95%') OR
    // (Y.CODRE LIKE '97%')). The outer parentheses let the text stand beside an AND. Patterns are
    // pasted unescaped, so they have to be literals of the program.
    QStringList partes;
    for (const char* p : padroes)
        partes << QStringLiteral("(%1 LIKE '%2')").arg(campo, l(p));
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Joins conditions with AND inside parentheses and drops the empty ones, so an optional part can
// be passed as an empty string. At least one term must hold text: with none the result would be a
// bare pair of parentheses, which no statement accepts.
QString e(std::initializer_list<QString> termos)
{
    QStringList partes;
    for (const QString& t : termos)
        if (!t.isEmpty())
            partes << t;
    return QLatin1Char('(') + partes.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// --- revenue --------------------------------------------------------------------------------

const QString kY = QStringLiteral("Y.CODRE");
// Revenue conditions are written on alias Y, the sheet inside the sub-selects. filtroReceita()
// derives the versions for the outer sheet (A) and for the sheet a deduction reduces (X and C) by
// replacing the alias, so a condition written on another alias would escape that step.
const QString kF = QStringLiteral("Y.FONTE_STN");

QString codre(std::initializer_list<const char*> p)
{
    return ou(kY, p);
}

QString fonte(std::initializer_list<const char*> p)
{
    return ou(kF, p);
}

QString codreFonte(const QString& c, const QString& f)
{
    return e({c, f});
}

enum class Variante { V2021, V2022, V2022Rs };

// The revenue condition C of a line on Y, without its leading AND; empty for a line without one.
QString condicaoReceita(int codigo, Variante v)
{
    // False for RS too, although its edition is also of 2022: wherever a case has no test of rs,
    // RS takes the same codes as 2021.
    const bool v22 = v == Variante::V2022;
    const bool rs = v == Variante::V2022Rs;
    const QString rend22 = codre({"1321.01%", "1321.02%", "1321.03%", "1321.05%", "1329.99%", "1922.51%"});
    const QString outros22 = codre({"1321.01%", "1321.02%", "1321.03%", "1321.05%", "1329.99%", "1922.99%"});
    switch (codigo) {
    case 2:
        return v22 ? codre({"1112.50%"}) : codre({"1118.01.1%"});
    case 3:
        return v22 ? codre({"1112.53%"}) : codre({"1118.01.4%"});
    case 4:
        return v22 ? codre({"1114.51%"}) : codre({"1118.02.3%", "1118.02.4%"});
    case 5:
        return v22 ? codre({"1113.03%"}) : codre({"1113.03.%"});
    case 8:
        return v22 ? codre({"1711.51.1%"}) : codre({"1718.01.2.1%"});
    case 9:
        return v22 ? codre({"1711.51.2%", "1711.51.3%"}) : codre({"1718.01.3.1%", "1718.01.4.1%"});
    case 10:
        return v22 ? codre({"1721.50%"}) : codre({"1728.01.1.1%"});
    case 11:
        return v22 ? codre({"1721.52%"}) : codre({"1728.01.3.1%"});
    case 12:
        return v22 ? codre({"1711.52%"}) : codre({"1718.01.5.1%"});
    case 13:
        return v22 ? codre({"1721.51%"}) : codre({"1728.01.2.1%"});
    case 14:
        return v22 ? codre({"1711.55%"}) : codre({"1718.01.8.1%"});
    case 15:
        // No nature begins with -1: the compensations stay 0 where the year has no code for them.
        return v22 ? codreFonte(codre({"1719.61%"}), fonte({"_.718%"})) : codre({"-1%"});
    // These two prefixes are the deductions kPrefixoDeducao leaves out of the other lines, so what
    // is summed here is not also taken off there. filtroReceita() treats this line apart: it turns
    // the sign of the forecast and of the collections and adds no deduction part.
    case 17:
        return codre({"95%", "97%"});
    case 21:
        return v22 ? codreFonte(codre({"1751.50%"}), fonte({"1.540%"})) : codre({"1758.01.1.1%"});
    case 22:
        if (v22)
            return codreFonte(rend22, fonte({"1.540%"}));
        if (rs)
            return codreFonte(codre({"1321%"}), fonte({"1.540%"}));
        return codreFonte(codre({"1321%"}), fonte({"1.112%", "1.113%", "1.116%", "1.151%"}));
    case 24:
        if (v22)
            return codreFonte(codre({"1715.51%"}), fonte({"1.541%"}));
        return codreFonte(codre({"1718.09.1.1%"}), rs ? fonte({"1.541%"}) : fonte({"1.114%", "1.115%", "1.117%"}));
    case 25:
        if (v22)
            return codreFonte(rend22, fonte({"1.541%"}));
        return codreFonte(codre({"1321%"}), rs ? fonte({"1.541%"}) : fonte({"1.114%", "1.115%", "1.117%"}));
    case 27:
        if (v22)
            return codreFonte(codre({"1715.50%"}), fonte({"1.542%"}));
        return codreFonte(codre({"1718.09.1.1%"}), rs ? fonte({"1.542%"}) : fonte({"1.118%", "1.119%", "1.129%"}));
    case 28:
        if (v22)
            return codreFonte(rend22, fonte({"1.542%"}));
        return codreFonte(codre({"1321%"}), rs ? fonte({"1.542%"}) : fonte({"1.118%", "1.119%", "1.129%"}));
    case 75:
        if (v22)
            return codreFonte(codre({"1714.50%", "1321%", "1329%", "1922.99%"}), fonte({"_.550%"}));
        return codreFonte(codre({"1718.05.1.1%", "2418.05%", "1321%"}), rs ? fonte({"1.550%"}) : fonte({"1.120%"}));
    case 76:
        if (v22)
            return codreFonte(codre({"1714.51%", "1321%", "1329%", "1922.99%"}), fonte({"_.551%"}));
        return codreFonte(codre({"1718.05.2.1%", "2418.05%", "1321%"}), rs ? fonte({"1.551%"}) : fonte({"1.121%"}));
    case 77:
        if (v22)
            return codreFonte(codre({"1714.52%", "1321%", "1329%", "1922.99%"}), fonte({"_.552%"}));
        return codreFonte(codre({"1718.05.3.1%", "2418.05%", "1321%"}), rs ? fonte({"1.552%"}) : fonte({"1.122%"}));
    case 78:
        if (v22)
            return codreFonte(codre({"1714.53%", "1321%", "1329%", "1922.99%"}), fonte({"_.553%"}));
        return codreFonte(codre({"1718.05.4.1%", "2418.05%", "1321%"}), rs ? fonte({"1.553%"}) : fonte({"1.123%"}));
    case 79: {
        if (v22)
            return codreFonte(codre({"1714.54%", "1714.55%", "1714.56%", "1714.57%", "1714.58%", "1714.59%", "2412.50%",
                                     "1321%", "1329%", "1714.99%", "1922.99%"}),
                              fonte({"_.569%"}));
        const QString outrasFnde =
            QStringLiteral("(((Y.CODRE LIKE '1718.05%') AND (Y.CODRE NOT LIKE '1718.05.1.1%') AND (Y.CODRE NOT LIKE "
                           "'1718.05.2.1%') AND (Y.CODRE NOT LIKE '1718.05.3.1%') AND (Y.CODRE NOT LIKE "
                           "'1718.05.4.1%')) OR (Y.CODRE LIKE '2418.05%') OR (Y.CODRE LIKE '1321%'))");
        return codreFonte(outrasFnde, rs ? fonte({"1.569%"}) : fonte({"1.124%"}));
    }
    case 80:
        if (v22)
            return codreFonte(codre({"1717.51%", "1724.51%", "1732.51%", "1741.51%", "1761.51%", "2414.51%", "2422.51%",
                                     "2432.51%", "2441.51%", "1321%", "1329%", "1922.01%"}),
                              fonte({"_.570%", "_.571%", "_.572%", "_.575%"}));
        return codreFonte(codre({"1718.10.2.1%", "1728.10.2.1%", "1738.10.2.1%", "2418.10.2.1%", "2428.10.2.1%",
                                 "2438.10.2.1%", "1321%"}),
                          rs ? fonte({"1.570%", "1.571%", "1.572%", "1.575%"}) : fonte({"1.125%"}));
    case 81:
        if (v22)
            return codreFonte(
                codre({"1712.52%", "1722.52%", "1321.01%", "1321.02%", "1321.03%", "1321.05%", "1329.99%", "1922.99%"}),
                fonte({"_.573%"}));
        // No revenue code is tested for 2021 and RS: any sheet of the source counts.
        return rs ? fonte({"1.573%"}) : fonte({"1.140%"});
    case 82:
        if (v22)
            return codreFonte(
                codre({"2112.50%", "2122.50%", "1321.01%", "1321.02%", "1321.03%", "1321.05%", "1329.99%", "1922.99%"}),
                fonte({"_.574%"}));
        return codreFonte(codre({"2118.01.1.1%", "2128.01.1.1%", "1321%"}), rs ? fonte({"1.574%"}) : fonte({"1.130%"}));
    case 83:
        // Two pairs of codes and sources joined by OR, since each set of codes is valid only with
        // its own sources: 1719.56 needs source 544, 2429.51 needs 576 or 599. The outer
        // parentheses are required because the caller puts AND in front of the result; without
        // them the second pair would escape the conditions that precede it.
        if (v22)
            return QLatin1Char('(') + codreFonte(codre({"1719.56%", "1922.99%"}), fonte({"_.544%"})) +
                   QStringLiteral(" OR ") +
                   codreFonte(codre({"1729.52%", "1791.51%", "2429.51%", "2461.51%", "2491.51%", "1922.99%", "1999.99%",
                                     "2999.99%"}),
                              fonte({"_.576%", "_.599%"})) +
                   QLatin1Char(')');
        // The same two pairs with RS's codes. SUBSTRING from position 3 for 3 characters reads the
        // digits after the dot, so 1.576 and 2.576 both give 576, whatever the first digit.
        if (rs)
            return QLatin1Char('(') +
                   codreFonte(codre({"1718.13%", "1928%"}), QStringLiteral("(Y.FONTE_STN LIKE '_.544')")) +
                   QStringLiteral(" OR ") +
                   codreFonte(codre({"1728.99%", "1778.01.2%", "1928.02%", "2428.05%", "2468.01.2%", "2478.01.2%",
                                     "1928%", "1990.99%", "2998.01%"}),
                              QStringLiteral("(SUBSTRING(Y.FONTE_STN FROM 3 FOR 3) IN ('576', '599'))")) +
                   QLatin1Char(')');
        return fonte({"1.190%", "1.150%"});
    // An empty condition adds no test, so filtroReceita() would then total every sheet with EXTRA
    // = 'N'. A new revenue line filled by SQL needs its own case here.
    default:
        return {};
    }
}

// Lines whose deduction part counts every deduction of the deducted lines, the FUNDEB's included.
bool deducaoSemPrefixo(int codigo, Variante v)
{
    switch (v) {
    case Variante::V2021:
        return codigo == 81 || codigo == 83;
    case Variante::V2022:
        return codigo == 81 || codigo == 82 || codigo == 83;
    case Variante::V2022Rs:
        return codigo == 81;
    }
    return false;
}

const char* const kPrefixoDeducao = " AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                                    "'95%') AND (Y.CODRE NOT LIKE '97%') ";

// Gives the condition its leading AND and a trailing space so that it can be dropped into a WHERE
// already begun. An empty condition stays empty; a lone AND would break the statement.
QString comAnd(const QString& condicao)
{
    return condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao + QLatin1Char(' ');
}

// --- expense --------------------------------------------------------------------------------

QString cfpro(std::initializer_list<const char*> p)
{
    return ou(QStringLiteral("D.CFPRO"), p);
}

QString fonteD(std::initializer_list<const char*> p)
{
    return ou(QStringLiteral("D.FONTE_STN"), p);
}

// Three of these four programmes (12.367, 12.368 and 12.122) are shared with fund(), so this list
// alone does not single out a stage. Its uses here all join it with etapa(), which limits it to
// TIPO_BRUX CR, PE or both; without that the shared programmes would count twice.
QString inf()
{
    return cfpro({"12.365%", "12.367%", "12.368%", "12.122%"});
}

QString infMais()
{
    return cfpro({"12.365%", "12.367%", "12.368%", "12.122%", "12.306%"});
}

// Has no test of the stage: a sheet of 12.122 counts whatever its TIPO_BRUX. It serves the lines
// that total by source (45 to 48 and 50), so those do not have to equal the sum of lines split by
// stage.
QString bas()
{
    return cfpro({"12.361%", "12.365%", "12.366%", "12.367%", "12.368%", "12.122%"});
}

// The widest list, the ten programmes together, for the lines that split all the spending by
// nature (95 to 101).
QString edu()
{
    return cfpro(
        {"12.361%", "12.362%", "12.363%", "12.364%", "12.365%", "12.366%", "12.367%", "12.368%", "12.122%", "12.306%"});
}

QString fund(bool mais)
{
    // 12.361 and 12.366 count by themselves, the shared programmes only when the sheet is marked
    // EF. A sheet of 12.122 with EF counts here, with CR it belongs to the lines built on inf(),
    // and with EM to med(). With mais, 12.306 joins the shared ones.
    const QString etapa =
        mais ? cfpro({"12.367%", "12.368%", "12.122%", "12.306%"}) : cfpro({"12.367%", "12.368%", "12.122%"});
    return QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (") + etapa +
           QStringLiteral(" AND (D.TIPO_BRUX = 'EF')))");
}

// MED, SUP and PROF: their own subfunction, or the shared ones with their stage.
QString etapaFinal(const char* subfuncao, const char* etapa)
{
    // The last stages share only 12.122 and 12.306, not 12.367 or 12.368. For 12.362 and EM it
    // takes every sheet of 12.362 whatever its mark, and the shared ones only when marked EM.
    return QStringLiteral("((D.CFPRO LIKE '%1%') OR (((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.306%')) AND "
                          "(D.TIPO_BRUX = '%2')))")
        .arg(l(subfuncao), l(etapa));
}

QString med()
{
    return etapaFinal("12.362", "EM");
}

QString sup()
{
    return etapaFinal("12.364", "ES");
}

QString prof()
{
    return etapaFinal("12.363", "EP");
}

QString etapa(const char* tipos)
{
    return QStringLiteral("(D.TIPO_BRUX IN (%1))").arg(l(tipos));
}

// These lists carry their own quotes and commas because etapa() pastes them as they are between
// the parentheses of an IN.
const char* const kCr = "'CR'";
const char* const kPe = "'PE'";
const char* const kCrPe = "'CR', 'PE'";

// Source 1.111 counts as it is, 1.001 only with the mark ED. A null mark is read as N and so does
// not count. The first digit is fixed at 1, so sources beginning with 2 are left out.
QString own()
{
    return QStringLiteral(
        "((D.FONTE_STN LIKE '1.111%') OR ((D.FONTE_STN LIKE '1.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED')))");
}

// chopped(1) takes off the closing parenthesis fonteD() ends with, so that one more OR can be
// added; the last parenthesis of the added text closes the group again. If fonteD() ended
// differently, this would cut the wrong character. The COALESCE matters in a test of difference:
// null <> 'ED' is unknown and would drop a sheet without a mark, whereas here it counts as N and
// stays in.
QString out21()
{
    return fonteD({"_.120%", "_.121%", "_.122%", "_.123%", "_.124%", "_.125%", "_.130%", "_.140%", "_.150%", "_.190%"})
               .chopped(1) +
           QStringLiteral(" OR ((D.FONTE_STN LIKE '_.001%') AND (COALESCE(D.TIPO_MSC, 'N') <> 'ED')))");
}

QString out22()
{
    return fonteD({"_.550%", "_.551%", "_.552%", "_.553%", "_.569%", "_.570%", "_.571%", "_.572%", "_.573%", "_.574%",
                   "_.576%", "_.599%", "1.709%", "1.755%", "_.706%"})
               .chopped(1) +
           QStringLiteral(" OR ((D.FONTE_STN LIKE '_.500%') AND (COALESCE(D.COMPFR_STN, '0') = '0')))");
}

// The nature of 2022: CATEC_STN, or CATEC where that is null. filtroDespesa() looks for this very
// text to move the test to the commitment, so a different spelling here, even one more space,
// would leave the amounts judged by the budget line without any error.
const QString kNatureza22 = QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)");
const QString kNatureza21 = QStringLiteral("D.CATEC");

// Gives a bare chain of ANDs without outer parentheses, so it fits inside another AND chain;
// beside an OR the caller has to wrap it. A null nature passes none of the tests and is left out.
QString naoComeca(const QString& natureza, std::initializer_list<const char*> padroes)
{
    QStringList partes;
    for (const char* p : padroes)
        partes << QStringLiteral("(%1 NOT LIKE '%2')").arg(natureza, l(p));
    return partes.join(QStringLiteral(" AND "));
}

QString n70()
{
    return QStringLiteral("((%1 LIKE '3.1%') AND (%1 NOT LIKE '3.1.71%') AND ").arg(kNatureza22) +
           RreoAnexo8::exceptoCatec() + QLatin1Char(')');
}

// NALL; `pessoal` the test of the inactive personnel's natures (EXCETO_CATEC, or line 88's two).
QString nall(const QString& pessoal)
{
    return QStringLiteral("(((%1 LIKE '3%') OR (%1 LIKE '4%')) AND (%1 NOT LIKE '3.1.71%') AND ").arg(kNatureza22) +
           pessoal + QStringLiteral(" AND ") +
           naoComeca(kNatureza22, {"3.2.71%", "3.3.71%", "4.4.71%", "4.5.71%", "4.6.71%"}) + QLatin1Char(')');
}

QString nall()
{
    return nall(RreoAnexo8::exceptoCatec());
}

// The parentheses make the borrowed text a single operand: the callers place it next to both OR
// and AND, where an inner OR would otherwise bind differently.
QString inativos()
{
    return QLatin1Char('(') + RreoAnexo8::inativosCatec() + QLatin1Char(')');
}

// The 23 inactive personnel's natures from 3.1.90.91.09 on.
const char* const kPessoal23[] = {"3.1.90.91.09%", "3.1.90.91.10%", "3.1.90.91.12%", "3.1.90.91.13%", "3.1.90.91.15%",
                                  "3.1.90.91.16%", "3.1.90.91.18%", "3.1.90.91.19%", "3.1.90.91.23%", "3.1.90.91.24%",
                                  "3.1.90.91.28%", "3.1.90.91.29%", "3.1.90.91.30%", "3.1.90.91.31%", "3.1.90.91.36%",
                                  "3.1.90.91.37%", "3.1.90.92.01%", "3.1.90.92.03%", "3.1.90.92.59%", "3.1.90.94.03%",
                                  "3.1.90.94.04%", "3.1.90.94.06%", "3.1.90.94.13%"};

QString p25(const QString& natureza)
{
    QStringList partes{QStringLiteral("(%1 NOT LIKE '3.1.__.01%')").arg(natureza),
                       QStringLiteral("(%1 NOT LIKE '3.1.__.03%')").arg(natureza)};
    for (const char* p : kPessoal23)
        partes << QStringLiteral("(%1 NOT LIKE '%2')").arg(natureza, l(p));
    return QLatin1Char('(') + partes.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// 2021's line 96: the natures of the inactive personnel, with any modality.
QString inativos21()
{
    QStringList partes{QStringLiteral("(D.CATEC LIKE '3.1.__.01%')"), QStringLiteral("(D.CATEC LIKE '3.1.__.03%')")};
    for (const char* p : kPessoal23)
        partes << QStringLiteral("(D.CATEC LIKE '%1')").arg(l(p));
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString natureza(const QString& n, const char* comeca, std::initializer_list<const char*> naoComecaCom = {})
{
    QString t = QStringLiteral("(%1 LIKE '%2')").arg(n, l(comeca));
    if (naoComecaCom.size() > 0)
        t = QLatin1Char('(') + t + QStringLiteral(" AND ") + naoComeca(n, naoComecaCom) + QLatin1Char(')');
    return t;
}

const QString kFontesEducacao21 = QStringLiteral("((D.FONTE_STN LIKE '_.1%') OR (D.FONTE_STN LIKE '_.001%'))");

QString despesa2021(int codigo)
{
    const QString prof60 = fonteD({"_.112%", "_.114%", "_.116.0060", "_.117.0060", "_.118%", "_.129.0060"});
    const QString outras40 = fonteD({"_.113%", "_.115%", "_.116.0040", "_.117.0040", "_.119%", "_.129.0040"});
    const QString vaat = fonteD({"1.118%", "1.119%", "1.129%"});
    switch (codigo) {
    case 36:
        return e({inf(), etapa(kCr), prof60});
    case 37:
        return e({inf(), etapa(kPe), prof60});
    case 38:
        return e({fund(false), prof60});
    case 41:
        return e({inf(), etapa(kCr), outras40});
    case 42:
        return e({inf(), etapa(kPe), outras40});
    case 43:
        return e({fund(false), outras40});
    case 45:
        return e({bas(), fonteD({"1.112%", "1.114%", "1.116.0060", "1.117.0060", "1.118%", "1.129.0060"})});
    case 46:
        return e({bas(), fonteD({"1.112%", "1.113%", "1.116%"})});
    case 47:
        return e({bas(), fonteD({"1.114%", "1.115%", "1.117%"})});
    case 48:
        return e({bas(), vaat});
    case 49:
        return e({inf(), etapa(kCrPe), vaat});
    case 50:
        return e({bas(), QStringLiteral("(D.CATEC LIKE '4%')"), vaat});
    case 59:
        return e({inf(), etapa(kCr), own()});
    case 60:
        return e({inf(), etapa(kPe), own()});
    case 61:
        return e({fund(false), own()});
    case 86:
        return e({infMais(), etapa(kCr), out21()});
    case 87:
        return e({infMais(), etapa(kPe), out21()});
    case 88:
        return e({fund(true), out21()});
    case 89:
        return med();
    case 90:
        return sup();
    case 91:
        return prof();
    case 95:
        return e({edu(), kFontesEducacao21, QStringLiteral("(D.CATEC LIKE '3.1%')"), p25(kNatureza21)});
    case 96:
        return e({edu(), kFontesEducacao21, inativos21()});
    case 97:
        return e({edu(), kFontesEducacao21, natureza(kNatureza21, "3.3.50%")});
    case 98:
        return e({edu(), kFontesEducacao21, natureza(kNatureza21, "3%", {"3.1%", "3.3.50%"})});
    case 100:
        return e({edu(), kFontesEducacao21, natureza(kNatureza21, "4.__.50%")});
    case 101:
        return e({edu(), kFontesEducacao21, natureza(kNatureza21, "4%", {"4.__.50%"})});
    default:
        return {};
    }
}

QString despesa2022(int codigo)
{
    const QString fundeb = fonteD({"_.540%", "_.541%", "_.542%"});
    const QString comp1070 = QStringLiteral("(D.COMPFR_STN = '1070')");
    // The counterpart of comp1070. The COALESCE is what makes it complete: a null complement
    // compared with <> gives unknown, and the sheet would fall in neither set; read as 0 it falls
    // here.
    const QString semComp1070 = QStringLiteral("(COALESCE(D.COMPFR_STN, '0') <> '1070')");
    const QString proprios = e({fonteD({"1.500%", "1.718%"}), QStringLiteral("(D.COMPFR_STN = '1001')")});
    // Two ways into the line: an inactive personnel's nature, whatever the source, or an
    // additional source together with a nature nall() admits. The outer parentheses keep the OR
    // inside when e() joins the whole to the stage.
    const QString adicionais =
        QLatin1Char('(') + inativos() + QStringLiteral(" OR ") + e({out22(), nall()}) + QLatin1Char(')');
    switch (codigo) {
    case 36:
        return e({inf(), etapa(kCr), fundeb, comp1070, n70()});
    case 37:
        return e({inf(), etapa(kPe), fundeb, comp1070, n70()});
    case 38:
        return e({fund(false), fundeb, comp1070, n70()});
    case 41:
        return e({inf(), etapa(kCr), semComp1070, fundeb, nall()});
    case 42:
        return e({inf(), etapa(kPe), semComp1070, fundeb, nall()});
    case 43:
        return e({fund(false), fundeb, semComp1070, nall()});
    case 45:
        return e({bas(), fonteD({"1.540%", "1.541%", "1.542%"}),
                  QStringLiteral("(COALESCE(D.COMPFR_STN, '0') = '1070')"), n70()});
    case 46:
        return e({bas(), fonteD({"1.540%"}), nall()});
    case 47:
        return e({bas(), fonteD({"1.541%"}), nall()});
    case 48:
        return e({bas(), fonteD({"1.542%"}), nall()});
    case 49:
        return e({inf(), etapa(kCrPe), fonteD({"1.542%"}), nall()});
    case 50:
        return e({bas(), fonteD({"1.542%"}), natureza(kNatureza22, "4%", {"4.4.71%", "4.5.71%", "4.6.71%"})});
    case 59:
        return e({inf(), etapa(kCr), proprios, nall()});
    case 60:
        return e({inf(), etapa(kPe), proprios, nall()});
    case 61:
        return e({fund(false), proprios, nall()});
    case 86:
        return e({infMais(), etapa(kCr),
                  QLatin1Char('(') + e({out22(), nall()}) + QStringLiteral(" OR ") + inativos() + QLatin1Char(')')});
    case 87:
        return e({infMais(), etapa(kPe),
                  QLatin1Char('(') + e({out22(), nall()}) + QStringLiteral(" OR ") + inativos() + QLatin1Char(')')});
    case 88: {
        const QString semAtivos = naoComeca(kNatureza22, {"3.1.90.01%", "3.1.90.03%"});
        return e({fund(true), QLatin1Char('(') + inativos() + QStringLiteral(" OR ") + e({out22(), nall(semAtivos)}) +
                                  QLatin1Char(')')});
    }
    case 89:
        return e({med(), adicionais});
    case 90:
        return e({sup(), adicionais});
    case 91:
        return e({prof(), adicionais});
    case 95:
        return e({edu(), natureza(kNatureza22, "3.1%"), p25(kNatureza22)});
    // Widens the borrowed list with 3.1.91.92.06. The arg() applies to the last literal alone, so
    // the text of inativosCatec() is not searched for placeholders. The parentheses opened and
    // closed around both parts hold the ORs together.
    case 96:
        return e({edu(), QStringLiteral("(") + RreoAnexo8::inativosCatec() +
                             QStringLiteral(" OR (%1 LIKE '3.1.91.92.06%'))").arg(kNatureza22)});
    case 97:
        return e({edu(), natureza(kNatureza22, "3.3.50%")});
    case 98:
        return e({edu(), natureza(kNatureza22, "3%", {"3.1%", "3.3.50%"})});
    case 100:
        return e({edu(), natureza(kNatureza22, "4.__.50%")});
    case 101:
        return e({edu(), natureza(kNatureza22, "4%", {"4.__.50%"})});
    default:
        return {};
    }
}

// The consortium lines: the same in 2021 and 2022.
QString despesaConsorcio(int codigo)
{
    // The consortium conditions keep the sources of the 2021 numbering for both editions, which is
    // why filtroDespesa() treats this kind as not being of 2022 and leaves the commitments' nature
    // out of it.
    const QString fundebImpostos = fonteD({"_.112%", "_.113%", "_.116%"});
    const QString vaaf = fonteD({"_.114%", "_.115%", "_.117%"});
    const QString vaat = fonteD({"_.118%", "_.119%", "_.129%"});
    const QString outros =
        fonteD({"_.120%", "_.121%", "_.122%", "_.123%", "_.124%", "_.125%", "_.130%", "_.140%", "_.150%", "_.190%"});
    const QString outrosInfantil = fonteD({"_.120%", "_.121%", "_.122%", "_.123%", "_.124%", "_.125%", "_.130%",
                                           "_.140%", "_.150%", "_.190%", "2.111%", "2.001%"})
                                       .chopped(1) +
                                   QStringLiteral(" OR ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'N')))");
    const QString proprios = fonteD({"_.001%", "_.111%"});
    switch (codigo) {
    case 111:
        return e({inf(), etapa(kCrPe), fundebImpostos});
    case 112:
        return e({inf(), etapa(kCrPe), vaaf});
    case 113:
        return e({inf(), etapa(kCrPe), vaat});
    case 114:
        return e({inf(), etapa(kCrPe), own()});
    case 115:
        return e({infMais(), etapa(kCrPe), outrosInfantil});
    case 117:
        return e({fund(false), fundebImpostos});
    case 118:
        return e({fund(false), vaaf});
    case 119:
        return e({fund(false), vaat});
    case 120:
        return e({fund(false), own()});
    case 121:
        return e({fund(true), outrosInfantil});
    // These three lines are meant to find nothing: the pattern has no wildcard, so only a
    // programme equal to -1 would match. Returning an empty condition instead would do the
    // opposite, since filtroDespesa() reads that as every budget sheet.
    case 123:
    case 124:
    case 125:
        return QStringLiteral("((D.CFPRO LIKE '-1')) ");
    case 126:
        return e({med(), fonteD({"_.111%"})});
    case 127:
        return e({med(), outros});
    case 129:
        return e({sup(), proprios});
    case 130:
        return e({sup(), outros});
    case 132:
        return e({prof(), proprios});
    case 133:
        return e({prof(), outros});
    default:
        return {};
    }
}

// NY: the commitment's nature passes the 2022 test of what counts as education spending.
QString ny()
{
    // The rules of nall() written on the commitment's columns, with exceptoCatec() moved from
    // alias D to Y. The two texts are kept by hand, so a nature admitted or rejected in one has to
    // be changed in the other as well. It is used for the carried-over commitments of 2022.
    const QString n = QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)");
    return QStringLiteral("(((%1 LIKE '3%') OR (%1 LIKE '4%')) AND (%1 NOT LIKE '3.1.71%') AND ").arg(n) +
           troca(RreoAnexo8::exceptoCatec(), QStringLiteral("D."), QStringLiteral("Y.")) + QStringLiteral(" AND ") +
           naoComeca(n, {"3.2.71%", "3.3.71%", "4.4.71%", "4.5.71%", "4.6.71%"}) + QLatin1Char(')');
}

// --- cash -----------------------------------------------------------------------------------

struct Conjuntos
{
    QStringList fs, qs, fc, qc;
};

// Does for a list known at run time what ou() does for literals. The list must not be empty, or
// the result would be an empty pair of parentheses; filtroDisponibilidade() fills all four lists
// on each of its branches.
QString emConjunto(const QString& campo, const QStringList& padroes)
{
    QStringList partes;
    for (const QString& p : padroes)
        partes << QStringLiteral("(%1 LIKE '%2')").arg(campo, p);
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

namespace {

// Each row gives the first and last year, the layout and two switches: whether the codes of 2022
// apply and whether it is RS's variant. A year outside these rows leaves m_edicao null and the
// catalogue unavailable.
const Edicao<EdicaoAnexo8Nacional2021> kEdicoesNacional2021[] = {
    {2021, 2021, layouts::kNacional, {false, false}},
    {2022, 2022, layouts::kNacional, {true, false}},
};

// Looked up by state, not by layout, and replaces the national row when it matches. RS has a row
// for 2022 only, so its client takes the common national row in 2021.
const Edicao<EdicaoAnexo8Nacional2021> kEdicoesNacional2021DoEstado[] = {
    {2022, 2022, "RS", {true, true}},
};

} // namespace

// The national edition is sought first and the state's row only replaces one already found. RS in
// 2022 under the national layout ends with the second table's row; the same client under a layout
// the first table lacks keeps a null edition, and the state does not make it available. The
// pointer refers to the tables above and is never freed.
MontaAnexo8Nacional2021::MontaAnexo8Nacional2021(const ContextoCatalogo& contexto, const QString& dataFim,
                                                 const QString& bimestre, const MontaAnexo8::Pecas& pecas)
    : CatalogoAnexo(contexto), m_fim(DateText::fromStatement(dataFim)), m_bimestre(bimestre), m_pecas(pecas),
      m_edicao(edicaoDe(VarianteAnexo::de(contexto), kEdicoesNacional2021))
{
    // The client of RS, whatever layout it is run in: the state it is in.
    if (m_edicao)
        if (const EdicaoAnexo8Nacional2021* doEstado =
                edicaoDe(VarianteAnexo::doEstado(contexto.ano, contexto.uf), kEdicoesNacional2021DoEstado))
            m_edicao = doEstado;
}

bool MontaAnexo8Nacional2021::disponivel() const
{
    return m_edicao != nullptr;
}

bool MontaAnexo8Nacional2021::rs2022() const
{
    return m_edicao && m_edicao->rs;
}

QVector<LinhaAnexo> MontaAnexo8Nacional2021::linhas(const QString& secao) const
{
    QVector<LinhaAnexo> linhas;
    if (!disponivel())
        return linhas;
    // The test for the consortium group comes before the section filter and ends the loop, so
    // asking for that section outside a debug context gives an empty list. Because it stops rather
    // than skips, a group placed after it would vanish too: it has to stay last. Without a section
    // the result is 108 lines, or 133 in a debug context.
    for (const Grupo& g : lista()) {
        const QString nome = QString::fromLatin1(g.nome);
        // The consortium group exists only in a debug context.
        if (nome == kDespesaEducacao && !contexto().depuracao)
            break;
        if (!secao.isEmpty() && nome != secao)
            continue;
        for (const Linha& x : g.linhas)
            linhas << MontaAnexo8::linhaDaLista(x, nome);
    }
    return linhas;
}

QVector<SomaAnexo> MontaAnexo8Nacional2021::somasDoBloco(int bloco) const
{
    // Block 13 is refused outside a debug context because its lines are not in the list then. An
    // unknown number has to be caught here: reading a missing key of a const QMap gives a default
    // block, not an error.
    if (!disponivel() || !blocos().contains(bloco) || (bloco == 13 && !contexto().depuracao))
        return {};
    return MontaAnexo8::somasDe(blocos()[bloco]);
}

QVector<SomaAnexo> MontaAnexo8Nacional2021::somas(const QString& secao) const
{
    if (!secao.isEmpty())
        return {};
    return MontaAnexo8::somasDosBlocos(13, [this](int bloco) { return somasDoBloco(bloco); });
}

BoundSql MontaAnexo8Nacional2021::p() const
{
    // The placeholder and its value form one piece, so each place in a statement that uses it
    // brings its own copy of the date. A fragment holding it can therefore be used twice without
    // counting parameters by hand.
    return {QStringLiteral("?"), {m_fim}};
}

BoundSql MontaAnexo8Nacional2021::inicioDoAno() const
{
    // For a period ending on 31 August 2022 this is 1 January 2022. The balances compare with <=,
    // so movements dated on that very day are part of the opening amount.
    return {QStringLiteral("?"), {QDate(m_fim.year(), 1, 1)}};
}

BoundSql MontaAnexo8Nacional2021::consultaLigada(int codigoLinha, int codigoTipoRelatorio) const
{
    // The filters below read m_edicao without testing it, so this check must stay ahead of the
    // dispatch. An unavailable edition and an unknown kind both give an empty statement, which the
    // caller has to recognise before running it.
    if (!disponivel())
        return {};
    switch (codigoTipoRelatorio) {
    case Receita:
        return filtroReceita(codigoLinha);
    case Despesa:
    case DespesaEducacao:
        return filtroDespesa(codigoLinha, codigoTipoRelatorio);
    case Restos:
        return filtroRestos(codigoLinha);
    case Disponibilidade:
        return filtroDisponibilidade(codigoLinha);
    case RecursosRecebidos:
        return filtroRecursosRecebidos(codigoLinha);
    case IndicadorFundeb:
        return filtroIndicadorFundeb(codigoLinha);
    default:
        return {};
    }
}

// --- revenue --------------------------------------------------------------------------------

// Dates in the per-account sub-selects are compared as "+ 0", as in MontaAnexo8: the date index would
// mark every movement of the year again for each account.
BoundSql MontaAnexo8Nacional2021::filtroReceita(int codigo) const
{
    // RS is examined only once the codes of 2022 are known to apply; its row sets both switches,
    // and testing codigos2022 alone would give it the national codes.
    const Variante v = !m_edicao->codigos2022 ? Variante::V2021 : rs2022() ? Variante::V2022Rs : Variante::V2022;
    const QString c = condicaoReceita(codigo, v);
    const QString r = comAnd(c);
    const QString naConta = comAnd(troca(c, QStringLiteral("Y."), QStringLiteral("A.")));
    const BoundSql p = this->p();
    const MontaAnexo8::Arrecadacao arrecadado = MontaAnexo8::arrecadacao(m_pecas, m_fim);
    // Line 17, what goes to the FUNDEB: its deduction accounts alone, turned positive.
    const bool destinado = codigo == 17;
    // One row per revenue sheet: the original forecast (TOTOR), the changes booked in RECALP up to
    // the day and what was collected. With 1000, 200 and 300 the statement ends in VlPrevisto
    // 1000, VlAtualizado 1200 and VlAcumulado 300. The condition appears on alias Y in the
    // sub-selects and on A outside; the sub-selects are tied to the outer sheet by FICHA.
    const BoundSql receita =
        QStringLiteral("SELECT A.FICHA, SUM(A.TOTOR)%1 AS VALORINICIAL, "
                       "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                       "Y.EXTRA = 'N' ")
            .arg(destinado ? QStringLiteral(" * -1") : QString()) +
        r + QStringLiteral(" AND Z.DTLAN + 0 <= ") + p +
        QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, COALESCE((SELECT SUM(Z.VAREC)%1 FROM ")
            .arg(destinado ? QStringLiteral(" * -1") : QString()) +
        arrecadado.tabela + QStringLiteral(" Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") + r +
        QStringLiteral(" AND Y.FICHA = A.FICHA AND ") + arrecadado.ate +
        QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A WHERE A.EXTRA = 'N' ") + naConta +
        QStringLiteral(" GROUP BY A.FICHA ");
    BoundSql deducao;
    if (!destinado) {
        const QString naDeduzida = troca(c, QStringLiteral("Y."), QStringLiteral("X."));
        const QString d = c.isEmpty()
                              ? QString()
                              : (deducaoSemPrefixo(codigo, v) ? QString() : QString::fromLatin1(kPrefixoDeducao)) +
                                    QStringLiteral(" AND ") + naDeduzida + QLatin1Char(' ');
        // The outer SELECT names the same two sheets A and C, so both aliases are moved. In it A
        // is the deduction, found through CODRE_REF, and C the sheet it reduces.
        const QString naDeducao =
            troca(troca(d, QStringLiteral("Y."), QStringLiteral("A.")), QStringLiteral("X."), QStringLiteral("C."));
        // Grouped by the pair of deduction and reduced sheet, and the sub-selects match both, so a
        // deduction that reduces two sheets is split between them rather than counted whole in
        // each. The amounts are added with the sign they are stored with. UNION ALL is needed: two
        // pairs of the same deduction with equal amounts give identical rows, which a plain UNION
        // would merge into one. The column is FICHA_DEDUZ in RECALP but FICHADEDUZ in the
        // receipts.
        deducao = QStringLiteral("UNION ALL SELECT A.FICHA, SUM(B.VALOR) AS VALORINICIAL, "
                                 "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                                 "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
                  d + QStringLiteral(" AND Z.DTLAN + 0 <= ") + p +
                  QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, "
                                 "COALESCE((SELECT SUM(Z.VAREC) FROM ") +
                  arrecadado.tabela +
                  QStringLiteral(" Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = "
                                 "Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
                  d + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND ") + arrecadado.ate +
                  QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A "
                                 "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                                 "INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
                  naDeducao + QStringLiteral(" GROUP BY A.FICHA, B.FICHA ");
    }
    // Gives exactly one row. When no sheet meets the condition the three sums are null, not 0, so
    // the reader of the result must allow for that.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (") + receita + deducao +
           QStringLiteral(") SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                          "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
}

// --- expense --------------------------------------------------------------------------------

BoundSql MontaAnexo8Nacional2021::filtroDespesa(int codigo, int tipo) const
{
    // False for the consortium lines even in 2022: their table is common to both years and their
    // amounts are judged by the conditions as written, without moving the nature to the
    // commitment.
    const bool v2022 = m_edicao->codigos2022 && tipo == Despesa;
    QString filtro;
    if (tipo == DespesaEducacao)
        filtro = despesaConsorcio(codigo);
    else
        filtro = v2022 ? despesa2022(codigo) : despesa2021(codigo);
    // A line without a condition totals every budget expense account.
    if (filtro.isEmpty())
        filtro = QStringLiteral("(1 = 1)");
    // 2022 judges committed, liquidated and paid amounts by the commitment's own nature; the
    // appropriation keeps the budget line's.
    const QString doEmpenho = v2022 ? troca(filtro, QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"),
                                            QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)"))
                                    : filtro;
    const BoundSql p = this->p();
    const MontaAnexo8::SomasDaDespesa somas = MontaAnexo8::somasDaDespesa(m_pecas, doEmpenho, m_fim);
    // The outer sheet is named B, so the condition is moved there from D, and from Y should it
    // have any. The sub-select on the budget changes keeps the text as written, on D.
    const QString naConta =
        troca(troca(filtro, QStringLiteral("Y."), QStringLiteral("B.")), QStringLiteral("D."), QStringLiteral("B."));
    // The updated appropriation is the original one plus the changes in DESALD up to the day: 1000
    // with a change of -200 gives 800. The sub-select for it is tied to the sheet by FICHA, and
    // the GROUP BY gives one row per sheet before the final sums. sqlRpNaoProcessado is pasted
    // straight after the last column, so it must be empty or start with its own comma. With no
    // matching sheet the single row holds nulls.
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
                          "COALESCE(SUM(B.DOTAC),0) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z INNER JOIN DESDIS D "
                          "ON D.ficha = Z.ficha WHERE ") +
           filtro + QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN + 0 <= ") + p +
           QStringLiteral("),0) AS VlAtualizado, ") + somas.empenhada + QStringLiteral(" as DESPESA_EMP_ACUMULADA, ") +
           somas.liquidada + QStringLiteral(" AS DESPESA_LIQ_ACUMULADA, ") + somas.paga +
           QStringLiteral(" AS DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE B.EXTRA = 'N' AND ") + naConta +
           QStringLiteral(" GROUP BY B.FICHA) "
                          "select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, "
                          "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           m_pecas.sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA");
}

// --- unpaid commitments of earlier exercises ------------------------------------------------

BoundSql MontaAnexo8Nacional2021::filtroRestos(int codigo) const
{
    const bool v2022 = m_edicao->codigos2022;
    const QString fy = QStringLiteral("Y.FONTE_STN");
    QString r;
    // The conditions are written on the commitment (alias Y), not on its budget sheet, since the
    // commitment carries its own source, complement and nature. A code other than 71 to 73 leaves
    // the text empty and the statement then covers every commitment of the 3211 sheets.
    switch (codigo) {
    case 71:
        r = v2022 ? e({ou(fy, {"_.500%", "_.718%"}), QStringLiteral("(Y.COMPFR_STN = '1001')"), ny()})
                  : QStringLiteral("((Y.FONTE_STN LIKE '_.111%') OR ((Y.FONTE_STN LIKE '_.001%') AND (Y.TIPO_MSC = "
                                   "'ED')))");
        break;
    case 72:
        r = v2022 ? e({ou(fy, {"_.540%"}), ny()}) : ou(fy, {"_.112%", "_.113%", "_.116%"});
        break;
    case 73:
        r = v2022 ? e({ou(fy, {"_.541%", "_.542%"}), ny()})
                  : ou(fy, {"_.114%", "_.115%", "_.117%", "_.118%", "_.119%", "_.129%"});
        break;
    default:
        break;
    }
    const QString c = comAnd(r);
    // The same condition for the outer commitments, which are named DE; the sub-selects go on
    // using Y.
    const QString naConta = comAnd(troca(r, QStringLiteral("Y."), QStringLiteral("DE.")));
    const BoundSql p = this->p();
    // One row per sheet of carried-over commitments, those whose BALCO begins with 3211. Payments,
    // liquidations and cancellations are sub-selects tied to the outer sheet by FICHA, so the
    // liquidations need no test of BALCO of their own. Cancellations are the negative commitments
    // with the sign turned: one of -150 appears as 150 in CANCELADA. Commitments of type AN are
    // kept out of the committed amount. The final SELECT adds the sheets together and gives nulls
    // if there are none.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RESTOS AS (SELECT COALESCE(SUM(X.DOTAC),0) AS DOTACAO_INICIAL, "
                          "COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, "
                          "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE D.BALCO LIKE '3211%' ") +
           c + QStringLiteral(" AND Y.FICHA = DE.FICHA AND V.DTLAN + 0 <= ") + p +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA, "
                          "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                          "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE 1 = 1 ") +
           c + QStringLiteral(" AND V.DATAE + 0 <= ") + p +
           QStringLiteral(" AND Y.FICHA = DE.FICHA),0) AS DESPESA_LIQ_ACUMULADA, "
                          "COALESCE((SELECT SUM(Y.VADEM) * -1 FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
                          "WHERE D.BALCO LIKE '3211%' ") +
           c + QStringLiteral(" AND Y.VADEM < 0 AND Y.FICHA = DE.FICHA AND Y.DATAE + 0 <= ") + p +
           QStringLiteral("),0) AS DESPESA_CANCELADA "
                          "FROM DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA WHERE X.BALCO LIKE '3211%' ") +
           naConta + QStringLiteral(" AND DE.DATAE + 0 <= ") + p +
           QStringLiteral(" AND DE.TPEM <> 'AN' GROUP BY DE.FICHA) "
                          "SELECT SUM(DOTACAO_INICIAL) AS INICIAL, SUM(DESPESA_EMP_ACUMULADA) AS EMPENHADA, "
                          "SUM(DESPESA_LIQ_ACUMULADA) AS LIQUIDADA, SUM(DESPESA_PAGA_ACUMULADA) AS PAGA, "
                          "SUM(DESPESA_CANCELADA) AS CANCELADA FROM PREVISAO_RESTOS");
}

// --- the FUNDEB surplus of earlier exercises ------------------------------------------------

BoundSql MontaAnexo8Nacional2021::filtroRecursosRecebidos(int codigo) const
{
    const bool v2022 = m_edicao->codigos2022;
    QString s;
    const QString f = QStringLiteral("D.FONTE_STN");
    if (codigo == 31)
        s = v2022 ? ou(f, {"1.540%", "1.541%", "1.542%"})
                  : ou(f, {"1.112%", "1.113%", "1.114%", "1.115%", "1.116%", "1.117%", "1.118%", "1.119%", "1.129%"});
    else if (codigo == 32)
        s = v2022 ? ou(f, {"2.540%", "2.541%", "2.542%"})
                  : ou(f, {"2.112%", "2.113%", "2.114%", "2.115%", "2.116%", "2.117%", "2.118%", "2.119%", "2.129%"});
    const BoundSql j = inicioDoAno();
    const QString c = comAnd(s);
    // Two independent amounts in one row: the carried-over commitments dated up to 1 January and
    // the balance, credits less debits, of the bank account details of the same sources at that
    // day. The source is tested on D for the accounts and on DE for the commitments. As the inner
    // SELECT has no GROUP BY it gives one row even when nothing matches, with both amounts 0.
    return QStringLiteral("WITH RECURSIVE SALDO_CONTA AS (SELECT COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, "
                          "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
                          "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= ") +
           j + c +
           QStringLiteral("),0) AS SALDO_CONTAS FROM DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA "
                          "WHERE X.BALCO LIKE '3211%' AND DE.DATAE + 0 <= ") +
           j +
           (troca(c, QStringLiteral("D."), QStringLiteral("DE.")) +
            QStringLiteral(") SELECT DESPESA_EMP_ACUMULADA, SALDO_CONTAS  AS SALDO FROM SALDO_CONTA "));
}

// --- spending of the FUNDEB surplus in the first months -------------------------------------

BoundSql MontaAnexo8Nacional2021::filtroIndicadorFundeb(int codigo) const
{
    if (codigo != 56 && codigo != 57)
        return {};
    const bool v2022 = m_edicao->codigos2022;
    const int a = m_fim.year();
    QDate ini1, fim1, ini2;
    QString fontes;
    const QString f = QStringLiteral("D.FONTE_STN");
    // In 2022 the first stretch goes to 30 April, or to the end of February in bimester 1, where
    // daysInMonth() also covers a leap year. For a period ending on 31 August the stretches are 1
    // January to 30 April and 1 May to 31 August, so no day counts twice.
    if (v2022) {
        ini1 = QDate(a, 1, 1);
        fim1 = m_bimestre == QLatin1String("1") ? QDate(a, 2, QDate(a, 2, 1).daysInMonth()) : QDate(a, 4, 30);
        ini2 = QDate(2022, 5, 1);
        fontes = codigo == 56 ? ou(f, {"2.540%"}) : ou(f, {"2.541%", "2.542%"});
    } else {
        // The dates carry a fixed year, which holds because the edition row leading here covers
        // 2021 alone. The first stretch ends on 31 March, a month earlier than in 2022.
        ini1 = QDate(2021, 1, 1);
        fim1 = QDate(2021, 3, 31);
        ini2 = QDate(2021, 4, 1);
        fontes = codigo == 56 ? ou(f, {"2.112%", "2.113%", "2.116%"})
                              : ou(f, {"2.114%", "2.115%", "2.117%", "2.118%", "2.119%", "2.129%"});
    }
    // 2022 counts only the natures of education spending, judged on the budget line.
    const QString natureza =
        v2022 ? QStringLiteral(" AND ") + troca(nall(), QStringLiteral("D."), QStringLiteral("DESDIS.")) : QString();
    // The liquidations of one source between two days, with both days bound in the order
    // DESPESA_NIVEL takes them. It refers to F, the source of the outer statement, so it makes
    // sense only inside a SELECT from FONTE F.
    auto liquidado = [&](const QDate& de, const QDate& ate) {
        return BoundSql{QStringLiteral("(SELECT COALESCE(SUM(N.LIQMES), 0) FROM DESPESA_NIVEL(?, ?) N INNER JOIN "
                                       "DESDIS ON DESDIS.FICHA = N.FICHA WHERE DESDIS.FONTE_STN = F.FONTE_STN") +
                            natureza + QLatin1Char(')'),
                        {de, ate}};
    };
    // The DISTINCT is essential: the sub-selects already total a whole source, so a source listed
    // once per sheet would repeat its total. Three sheets of source 2.540 with 100 in all would
    // give 300 instead of 100. If there is no such source both columns are 0.
    return QStringLiteral("WITH RECURSIVE FONTE AS (SELECT DISTINCT D.FONTE_STN FROM DESDIS D WHERE ") + fontes +
           QStringLiteral(") SELECT COALESCE(SUM(") + liquidado(ini1, fim1) +
           QStringLiteral("), 0) AS VLATUALIZADO, COALESCE(SUM(") + liquidado(ini2, m_fim) +
           QStringLiteral("), 0) AS VLACUMULADO FROM FONTE F");
}

// --- cash of the FUNDEB and of the salário-educação -----------------------------------------

BoundSql MontaAnexo8Nacional2021::filtroDisponibilidade(int codigo) const
{
    const bool v2022 = m_edicao->codigos2022;
    Conjuntos k;
    if (v2022) {
        k.fs = QStringList{"_.540%", "_.541%", "_.542%"};
        k.qs = QStringList{"_.550%"};
    } else {
        k.fs = QStringList{"_.112%", "_.113%", "_.114%", "_.115%", "_.116%", "_.117%", "_.118%", "_.119%", "_.129%"};
        k.qs = QStringList{"_.120%"};
    }
    // The sources follow the year, the revenue codes also the state: RS reads the sources of 2022
    // with the codes of 2021, the same mix as V2022Rs in condicaoReceita().
    if (v2022 && !rs2022()) {
        k.fc = QStringList{"1751.50%", "1715.5%", "1321%"};
        k.qc = QStringList{"1714.50%", "1321%"};
    } else {
        k.fc = QStringList{"1758.01.1.1%", "1718.09.1.1%", "1321%"};
        k.qc = QStringList{"1718.05.1.1%", "2418.05%", "1321%"};
    }
    const BoundSql p = this->p();
    const BoundSql j = inicioDoAno();
    switch (codigo) {
    case 102: {
        // The fragment starts at FROM so that it can end both the outer SELECT and the sub-select,
        // each followed by its own list of sources. It carries the bound date with it, which is
        // therefore bound twice.
        const BoundSql saldo = QStringLiteral("FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND "
                                              "D.CONTA = OD.CONTA WHERE OD.DTLAN <= ") +
                               j + QStringLiteral(" AND ");
        return QStringLiteral("WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB, "
                              "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) ") +
               saldo + emConjunto(QStringLiteral("D.FONTE_STN"), k.qs) + QStringLiteral("),0) AS SALARIO_EDUCACAO ") +
               saldo + emConjunto(QStringLiteral("D.FONTE_STN"), k.fs) + QStringLiteral(") SELECT * FROM DISPO ");
    }
    case 103: {
        // The join to X is a LEFT JOIN because an ordinary receipt has no deducted sheet; an inner
        // join would drop those receipts and keep the deductions alone.
        const QString de =
            QStringLiteral("FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON "
                           "X.FICHA = A.FICHADEDUZ WHERE ");
        // A receipt enters in one of two ways: by its own sheet's code and source, or as a
        // deduction beginning with 9, other than 95 and 97, booked against a sheet with that code
        // and source. The outer parentheses keep the OR together, so the date test that follows
        // applies to both.
        auto ingresso = [](const QStringList& naturezas, const QStringList& fontes) {
            return QStringLiteral("((") + emConjunto(QStringLiteral("R.CODRE"), naturezas) + QStringLiteral(" AND ") +
                   emConjunto(QStringLiteral("R.FONTE_STN"), fontes) +
                   QStringLiteral(") OR ((R.CODRE LIKE '9%') AND (R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE "
                                  "'97%') AND ") +
                   emConjunto(QStringLiteral("X.CODRE"), naturezas) + QStringLiteral(" AND ") +
                   emConjunto(QStringLiteral("X.FONTE_STN"), fontes) + QStringLiteral("))");
        };
        return QStringLiteral("WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, "
                              "COALESCE((SELECT SUM(A.VAREC) ") +
               de + ingresso(k.qc, k.qs) + QStringLiteral(" AND A.DTLAN <= ") + p +
               QStringLiteral("),0) AS SALARIO_EDUCACAO ") + de + ingresso(k.fc, k.fs) +
               QStringLiteral(" AND (R.EXTRA IS NULL OR R.EXTRA = 'N') AND A.DTLAN <= ") + p +
               QStringLiteral(")SELECT * FROM RECURSO");
    }
    case 104: {
        // As annex 8 of 2020: the sources' bank accounts lead, the date is tested on the payments found.
        const BoundSql de = QStringLiteral("FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = "
                                           "R.CONTAD AND DE.CONTA = R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP "
                                           "INNER JOIN DESDIS F ON F.FICHA = E.FICHA WHERE ((F.EXTRA = 'N') OR "
                                           "((F.BALCO LIKE '3211%') AND (F.EXTRA = 'S'))) AND R.DTLAN + 0 <= ") +
                            p + QStringLiteral(" AND ");
        // The outer SELECT totals the FUNDEB's accounts and the sub-select the salário-educação's,
        // over the same joins. The payments counted are the budget's and those of the 3211 sheets
        // marked S in EXTRA, told apart by resource through the account they left from, not
        // through the source of the expense.
        return QStringLiteral("WITH RECURSIVE PAGAMENTO AS (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) "
                              "AS FUNDEB, (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) ") +
               de + emConjunto(QStringLiteral("DE.FONTE_STN"), k.qs) + QStringLiteral(") AS SALARIO_EDUCACAO ") + de +
               emConjunto(QStringLiteral("DE.FONTE_STN"), k.fs) + QStringLiteral(")SELECT * FROM PAGAMENTO");
    }
    case 106:
    case 107: {
        const bool positivos = codigo == 106;
        const QString prefixo = positivos ? QStringLiteral("'2188%'") : QStringLiteral("'1138%'");
        const QString m = positivos ? QStringLiteral("CREDI") : QStringLiteral("DEBIT");
        const QString s = positivos ? QString() : QStringLiteral("(-1)*");
        const QString t = positivos ? QStringLiteral(" - ") : QStringLiteral(" + ");
        // The account comes from the EXTRA record and, where the receipt's sheet has none, from
        // BALCO_PATRIM of the receipt itself; the LEFT JOIN keeps those receipts. contaAntes only
        // sets whether the account join stands before or after the one to RECDIS. That join text
        // is also pasted into the payments' query, so the receipts and the payments both have to
        // be named R.
        auto recebido = [&](const QString& filtroConta, bool contaAntes) {
            const QString conta = m_pecas.filtroInnerTipoConta;
            return QStringLiteral("COALESCE((SELECT CAST(SUM(%1R.VAREC) AS NUMERIC(14,2)) FROM RECEIT R ").arg(s) +
                   (contaAntes ? conta : QString()) + QStringLiteral(" INNER JOIN RECDIS A ON A.FICHA=R.FICHA ") +
                   (contaAntes ? QString() : conta) +
                   QStringLiteral(" LEFT JOIN EXTRA EE ON EE.EXTRA=A.FICHA_EXTRA AND EE.EMPRESA=A.EMPRESA WHERE ") +
                   filtroConta + QStringLiteral(" AND R.DTLAN <= ") + p +
                   QStringLiteral(" AND COALESCE(EE.BALCO_JUV,R.BALCO_PATRIM) LIKE ") + prefixo +
                   QStringLiteral("), 0)");
        };
        // Bank entries reconciled by the period's end but not posted by then. For a period ending
        // on 28 February, one reconciled on the 25th and posted on 3 March counts, as does one
        // with no posting date; one posted on the 27th does not. The day is bound twice, once for
        // each test.
        auto naoContabilizado = [&](const QString& tipos) {
            return BoundSql{QStringLiteral("COALESCE((SELECT CAST(SUM(O.%1) AS NUMERIC(14, 2)) FROM ORDCAIBANCO O "
                                           "INNER JOIN DESCON D ON D.CONTA = O.CONTA WHERE D.TIPO IN (%2) AND "
                                           "O.DTCONCILIA <= ? AND (O.DTCONTABILIZADO > ? OR O.DTCONTABILIZADO IS NULL) "
                                           "AND O.%1 <> 0), 0)")
                                .arg(m, tipos),
                            {m_fim, m_fim}};
        };
        // A row without payments keeps its receipts and unposted bank entries (the payments count 0),
        // and the two rows are added whatever they hold.
        const QString pagos = t + QStringLiteral("COALESCE(SUM(COALESCE(R.VALOR, 0)), 0)");
        // The few withholding sheets lead: their payments through the commitments' keys, never a walk of
        // every payment of the year (the outer join keeps that order; the date test drops the
        // commitments without payments as the inner join did).
        auto de = [&](const QString& filtroConta) {
            return QStringLiteral(" FROM EXTRA INNER JOIN DESDIS F ON F.FICHA_EXTRA = EXTRA.EXTRA AND "
                                  "EXTRA.EMPRESA=F.EMPRESA INNER JOIN DESPES E ON E.FICHA = F.FICHA LEFT JOIN "
                                  "RATEIO_PAGAMENTO R ON R.PKEMP = E.PKEMP ") +
                   m_pecas.filtroInnerTipoConta + QStringLiteral(" WHERE ") + filtroConta +
                   QStringLiteral(" AND R.DTLAN <= ") + p + QStringLiteral(" AND EXTRA.BALCO_JUV LIKE ") + prefixo;
        };
        // The first row holds the FUNDEB's whole amount and, in the other column, the
        // salário-educação's unposted bank entries; the second row holds that resource's receipts
        // and payments, with 0 for the FUNDEB. The entries stand in one row only, so the final
        // sums count them once. The casts on the zeros give the columns of the two halves a common
        // type.
        return BoundSql{QStringLiteral("WITH RECURSIVE RETENCOES AS (SELECT ("), {}} +
               recebido(m_pecas.filtroTipoContaFu, false) + QStringLiteral(" + ") +
               naoContabilizado(QStringLiteral("'FU', 'FA'")) + pagos + QStringLiteral(") AS FUNDEB, (") +
               naoContabilizado(QStringLiteral("'QE'")) +
               QStringLiteral(" + CAST(0 AS NUMERIC(14,2))) AS SALARIO_EDUCACAO") + de(m_pecas.filtroTipoContaFu) +
               QStringLiteral(" UNION ALL SELECT CAST(0 AS NUMERIC(14,2)) AS FUNDEB, (") +
               recebido(m_pecas.filtroTipoContaQe, true) + pagos + QStringLiteral(") AS SALARIO_EDUCACAO") +
               de(m_pecas.filtroTipoContaQe) +
               QStringLiteral(") select sum(FUNDEB) as FUNDEB, sum(SALARIO_EDUCACAO) as SALARIO_EDUCACAO from "
                              "RETENCOES");
    }
    default:
        return {};
    }
}

// --- listing of commitments -----------------------------------------------------------------

BoundSql MontaAnexo8Nacional2021::retornaEnsinoFiltro(int linha, const QString& dataFim)
{
    const QDate data = DateText::fromStatement(dataFim);
    const int ano = data.year();
    // Being static, it has no context: the edition is sought by the year of the date alone, and
    // RS's own row is not consulted. For a year without an edition v2022 is false and the
    // conditions of 2021 are used.
    const EdicaoAnexo8Nacional2021* edicao = edicaoDe(VarianteAnexo::doAno(ano), kEdicoesNacional2021);
    const bool v2022 = edicao && edicao->codigos2022;
    const BoundSql fim{QStringLiteral("?"), {data}};
    const QString etapas =
        QStringLiteral("(") + e({inf(), etapa(kCrPe)}) + QStringLiteral(" OR ") + fund(false) + QLatin1Char(')');
    // Unpaid commitments of earlier exercises in education, cancelled (negative) up to the end of 2019.
    auto restos = [&](const QString& fontes) {
        return BoundSql{QStringLiteral("((D.BALCO LIKE '3211%') AND ") + bas() + QStringLiteral(" AND ") + fontes +
                            QStringLiteral(" AND (DESPES.VADEM < 0) AND (DESPES.DATAE <= ?))"),
                        {QDate(2019, 12, 31)}};
    };
    // Most cases have no value to bind and set only the text; case 3 replaces the whole object,
    // because the part about earlier exercises brings a bound date that must not be lost.
    BoundSql condicao;
    switch (linha) {
    case 1:
        condicao.sql =
            v2022 ? e({inf(), etapa(kCrPe),
                       QStringLiteral("((D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR "
                                      "((D.FONTE_STN LIKE '_.500%') AND (D.COMPFR_STN = '1070')))")})
                  : e({inf(), etapa(kCrPe),
                       fonteD({"_.112%", "_.113%", "_.114%", "_.115%", "_.116%", "_.117%", "_.111%"}).chopped(1) +
                           QStringLiteral(" OR ((D.FONTE_STN LIKE '_.001%') AND (COALESCE(D.TIPO_MSC, 'N') = "
                                          "'ED')))")});
        break;
    case 2:
        condicao.sql =
            v2022 ? e({fund(false), QStringLiteral("((D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR "
                                                   "((D.FONTE_STN LIKE '_.500%') AND (D.COMPFR_STN = '1070')))")})
                  : e({fund(false),
                       fonteD({"_.112%", "_.113%", "_.114%", "_.115%", "_.116%", "_.117%", "_.111%"}).chopped(1) +
                           QStringLiteral(" OR ((D.FONTE_STN LIKE '_.001%') AND (COALESCE(D.TIPO_MSC, 'N') = "
                                          "'ED')))")});
        break;
    case 3:
        // The outer parentheses are necessary: the listing ends in AND, and without them the
        // cancelled commitments after the OR would escape the test of the day.
        condicao = v2022 ? QStringLiteral("(") + fonteD({"1.541%"}) + QStringLiteral(" OR ") +
                               restos(fonteD({"_.540%", "_.541%", "_.542%"})) + QStringLiteral(")")
                         : QStringLiteral("(") + fonteD({"1.114%", "1.115%", "1.117%"}) + QStringLiteral(" OR ") +
                               restos(fonteD({"_.112%", "_.113%", "_.114%", "_.115%", "_.116%", "_.117%"})) +
                               QStringLiteral(")");
        break;
    case 4:
        condicao.sql = v2022 ? e({etapas, fonteD({"_.540%", "_.541%"}), QStringLiteral("(D.COMPFR_STN = '1070')")})
                             : e({etapas, fonteD({"_.112%", "_.114%", "_.116.0060", "_.117.0060"})});
        break;
    case 5:
        condicao.sql = v2022 ? e({etapas, fonteD({"_.540%", "_.541%"})})
                             : e({etapas, fonteD({"_.113%", "_.115%", "_.116.0040", "_.117.0040"})});
        break;
    case 6:
        condicao.sql = e({bas(), v2022 ? fonteD({"1.541%"}) : fonteD({"1.114%", "1.115%", "1.117%"})});
        break;
    case 7:
        condicao.sql = e({bas(), v2022 ? fonteD({"1.542%"}) : fonteD({"1.118%", "1.119%", "1.129%"})});
        break;
    // A number outside 1 to 7 lists every commitment up to the day. Some condition has to be
    // given, since the listing's text ends in AND.
    default:
        condicao.sql = QStringLiteral("(1 = 1)");
        break;
    }
    // Ends in AND on purpose, for a condition to follow, and carries the bound day, so each use
    // binds it once more. The descriptive tables come by LEFT JOIN: a commitment without, say, a
    // supplier or a debt is still listed, with nulls in those columns. The nature's name is sought
    // by CATEC_STN, or by CATEC where that is null.
    const BoundSql listagem =
        QStringLiteral("SELECT DESPES.*, D.CFPRO, D.CODLO, TABUNIDADE.NOME AS UNIDADE, EXTRA.NOME AS EXTRA_NOME, "
                       "DESFOR.NOME AS FORNECEDOR, TABCATEC.NOME AS NATUREZA, TABEMPRESA.NOME AS ENTIDADE, "
                       "FONGRUPO.FONGRUPODESC AS GRUPO_FONTE, FONRO.DESCRICAO AS FONTE_RECURSO, TABACAO.NOME AS ACAO, "
                       "VINGRUPO.DESCRICAO AS GRUPO_VINCULO, VINCODIGO.DESCRICAO AS VINCULO, DIVIDA.DESCRICAO AS "
                       "DIVIDA, CADLICITACAO.NLICITACAO, MODLIC.DESCMODLEI AS MODALIDADE_LICITACAO, FONTE_STN.NOME AS "
                       "FONTE_NOME FROM DESPES INNER JOIN DESDIS D ON D.FICHA = DESPES.FICHA "
                       "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = D.CODLO "
                       "LEFT JOIN EXTRA ON EXTRA.EXTRA = D.FICHA_EXTRA AND EXTRA.EMPRESA = D.EMPRESA "
                       "LEFT JOIN DESFOR ON DESFOR.CODIF = DESPES.CODIF "
                       "LEFT JOIN TABCATEC ON TABCATEC.CATEC = COALESCE(DESPES.CATEC_STN, DESPES.CATEC) "
                       "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = D.EMPRESA "
                       "LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = D.FONGRUPO "
                       "LEFT JOIN FONRO ON FONRO.FONRO = D.FONRO "
                       "LEFT JOIN TABACAO ON TABACAO.PROJATIV = D.PROJATIV "
                       "LEFT JOIN VINGRUPO ON VINGRUPO.VINGRUPO = D.VINGRUPO "
                       "LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = D.VINGRUPO AND VINCODIGO.VINCODIGO = D.VINCODIGO "
                       "LEFT JOIN DIVIDA ON DIVIDA.NRDIV = DESPES.NRDIV "
                       "LEFT JOIN CADLICITACAO ON CADLICITACAO.NLICITACAO = DESPES.NUMLIC "
                       "LEFT JOIN MODLICANO ON MODLICANO.CODMOD = 0 AND MODLICANO.ANOMOD = 0 "
                       "LEFT JOIN MODLIC ON MODLIC.CODMOD = MODLICANO.CODMOD "
                       "LEFT JOIN FONTE_STN ON FONTE_STN.FONTE_STN = D.FONTE_STN "
                       "WHERE DESPES.DATAE <= ") +
        fim + QStringLiteral(" AND ");
    BoundSql sql = listagem + condicao;
    if (linha == 3) {
        // The payments of the own education resources of earlier exercises and, at the year's end, the
        // commitments of own taxes still to be paid: the commitments they belong to.
        const QString pagos = v2022 ? QStringLiteral("((D2.FONTE_STN LIKE '1.500%') AND (D2.COMPFR_STN = '1001'))")
                                    : QStringLiteral("((D2.FONTE_STN LIKE '2.111%') OR ((D2.FONTE_STN LIKE '2.001%') "
                                                     "AND (COALESCE(D2.TIPO_MSC, 'N') = 'ED')))");
        sql += QStringLiteral(" UNION ALL ") + listagem +
               QStringLiteral("DESPES.PKEMP IN (SELECT V.PKEMP FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP "
                              "= V.PKEMP INNER JOIN DESDIS D2 ON D2.FICHA = Y.FICHA WHERE V.DTLAN <= ") +
               fim + QStringLiteral(" AND ") + pagos + QStringLiteral(")");
        // Only a day in December asks for what is left to pay, and the balance is taken at 31
        // December whatever the day given. Here the source and programme tests use D, the
        // listing's own sheet, while the IN only selects commitments with an amount still open.
        if (data.month() == 12) {
            const QString proprios =
                v2022 ? QStringLiteral("((D.FONTE_STN LIKE '1.500%') AND (D.COMPFR_STN = '1001'))") : own();
            sql += QStringLiteral(" UNION ALL ") + listagem +
                   QStringLiteral("DESPES.PKEMP IN (SELECT A.PKEMP FROM CALCULA_APAGAR(") +
                   BoundSql{QStringLiteral("?"), {QDate(ano, 12, 31)}} +
                   (QStringLiteral(") A WHERE A.APAGAR > 0) AND ") + bas() + QStringLiteral(" AND ") + proprios);
        }
    }
    return sql;
}
