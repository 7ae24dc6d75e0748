#include "annexes/rreo/MontaAnexo8.h"

#include "annexes/engine/DespesaAgrupada.h"
#include "annexes/engine/RestosSemCaixa.h"
#include "platform/DateText.h"

#include <QDate>
#include <utility>

#include <QMap>

namespace {

const QString kSql = QStringLiteral("SQL");
const QString kSoma = QStringLiteral("SOMA");

// --- line lists -----------------------------------------------------------------------------

using Linha = MontaAnexo8::LinhaDaLista;
using Grupo = MontaAnexo8::GrupoDaLista;

// The national list. Lines 68, 69 and 103 get the exercise year when inserted.
const QVector<Grupo>& listaNacional()
{
    static const QVector<Grupo> grupos = {
        {"RECEITA_IMPOSTOS",
         {{1, 1, 0, 0, "SOMA", "1- RECEITA DE IMPOSTOS"},
          {2, 1, 1, 0, "SOMA",
           "  1.1- Receita Resultante do Imposto sobre a Propriedade Predial e Territorial Urbana – IPTU"},
          {3, 1, 1, 1, "SQL", "    1.1.1- IPTU"},
          {4, 1, 1, 2, "SQL", "    1.1.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do IPTU"},
          {5, 1, 2, 0, "SOMA", "  1.2- Receita Resultante do Imposto sobre Transmissão Inter Vivos – ITBI"},
          {6, 1, 2, 1, "SQL", "    1.2.1- ITBI"},
          {7, 1, 2, 2, "SQL", "    1.2.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ITBI"},
          {8, 1, 3, 0, "SOMA", "  1.3- Receita Resultante do Imposto sobre Serviços de Qualquer Natureza – ISS"},
          {9, 1, 3, 1, "SQL", "    1.3.1- ISS"},
          {10, 1, 3, 2, "SQL", "    1.3.2- Multas, Juros de Mora, Dívida Ativa e Outros Encargos do ISS"},
          {11, 1, 4, 0, "SQL", "  1.4- Receita Resultante do Imposto de Renda Retido na Fonte – IRRF"},
          {12, 2, 0, 0, "SOMA", "2- RECEITA DE TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS"},
          {13, 2, 1, 0, "SOMA", "  2.1- Cota-Parte FPM"},
          {14, 2, 1, 1, "SQL", "    2.1.1- Parcela referente à CF, art. 159, I, alínea b"},
          {15, 2, 1, 2, "SQL", "    2.1.2- Parcela referente à CF, art. 159, I, alínea d"},
          {16, 2, 1, 3, "SQL", "    2.1.3- Parcela referente à CF, art. 159, I, alínea e"},
          {17, 2, 2, 0, "SQL", "  2.2- Cota-Parte ICMS"},
          {18, 2, 3, 0, "SQL", "  2.3- ICMS-Desoneração – L.C. nº 87/1996"},
          {19, 2, 4, 0, "SQL", "  2.4- Cota-Parte IPI-Exportação"},
          {20, 2, 5, 0, "SQL", "  2.5- Cota-Parte ITR"},
          {21, 2, 6, 0, "SQL", "  2.6- Cota-Parte IPVA"},
          {22, 2, 7, 0, "SQL", "  2.7- Cota-Parte IOF-Ouro"},
          {23, 3, 0, 0, "SOMA", "3- TOTAL DA RECEITA DE IMPOSTOS (1 + 2)"}}},
        {"RECEITA_FINANCIAMENTO",
         {{24, 1, 0, 0, "SQL",
           "4- RECEITA DA APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO"},
          {25, 2, 0, 0, "SOMA", "5- RECEITA DE TRANSFERÊNCIAS DO FNDE"},
          {26, 2, 1, 0, "SQL", "  5.1- Transferências do Salário-Educação"},
          {27, 2, 2, 0, "SQL", "  5.2- Transferências Diretas - PDDE"},
          {28, 2, 3, 0, "SQL", "  5.3- Transferências Diretas - PNAE"},
          {29, 2, 4, 0, "SQL", "  5.4 - Transferências Diretas - PNATE"},
          {30, 2, 5, 0, "SQL", "  5.5- Outras Transferências do FNDE"},
          {31, 2, 6, 0, "SQL", "  5.6- Aplicação Financeira dos Recursos do FNDE"},
          {32, 3, 0, 0, "SOMA", "6- RECEITA DE TRANSFERÊNCIAS DE CONVÊNIOS"},
          {33, 3, 1, 0, "SQL", "  6.1- Transferências de Convênios"},
          {34, 3, 2, 0, "SQL", "  6.2- Aplicação Financeira dos Recursos de Convênios"},
          {35, 4, 0, 0, "SQL", "7- RECEITA DE OPERAÇÕES DE CRÉDITO"},
          {36, 5, 0, 0, "SQL", "8- OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"},
          {37, 6, 0, 0, "SOMA", "9- TOTAL DAS RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (4 + 5 + 6 + 7 + 8)"}}},
        {"RECEITA_FUNDEB",
         {{38, 1, 0, 0, "SOMA", "10- RECEITAS DESTINADAS AO FUNDEB"},
          {39, 1, 1, 0, "SQL", "  10.1- Cota-Parte FPM Destinada ao FUNDEB – (20% de 2.1.1)"},
          {40, 1, 2, 0, "SQL", "  10.2- Cota-Parte ICMS Destinada ao FUNDEB – (20% de 2.2)"},
          {41, 1, 3, 0, "SQL", "  10.3- ICMS-Desoneração Destinada ao FUNDEB – (20% de 2.3)"},
          {42, 1, 4, 0, "SQL", "  10.4- Cota-Parte IPI-Exportação Destinada ao FUNDEB – (20% de 2.4)"},
          {43, 1, 5, 0, "SQL", "  10.5- Cota-Parte ITR Destinados ao FUNDEB – (20% de 2.5)"},
          {44, 1, 6, 0, "SQL", "  10.6- Cota-Parte IPVA Destinada ao FUNDEB – (20% de 2.6)"},
          {45, 2, 0, 0, "SOMA", "11- RECEITAS RECEBIDAS DO FUNDEB"},
          {46, 2, 1, 0, "SQL", "  11.1- Transferências de Recursos do FUNDEB"},
          {47, 2, 2, 0, "SQL", "  11.2- Complementação da União ao FUNDEB"},
          {48, 2, 3, 0, "SQL", "  11.3- Receita de Aplicação Financeira dos Recursos do FUNDEB"},
          {49, 3, 0, 0, "SQL", "12- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB (11.1 – 10)"}}},
        {"DESPESA_FUNDEB",
         {{50, 1, 0, 0, "SOMA", "13- PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO"},
          {51, 1, 1, 0, "SQL", "  13.1- Com Educação Infantil"},
          {52, 1, 2, 0, "SQL", "  13.2- Com Ensino Fundamental"},
          {53, 2, 0, 0, "SOMA", "14- OUTRAS DESPESAS"},
          {54, 2, 1, 0, "SQL", "  14.1- Com Educação Infantil"},
          {55, 2, 2, 0, "SQL", "  14.2- Com Ensino Fundamental"},
          {56, 3, 0, 0, "SOMA", "15- TOTAL DAS DESPESAS DO FUNDEB (13 + 14)"}}},
        {"DEDUCAO_FUNDEB",
         {{57, 1, 0, 0, "SOMA",
           "16- RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DO FUNDEB"},
          {58, 1, 1, 0, "SQL", "  16.1 - FUNDEB 60%"},
          {59, 1, 2, 0, "SQL", "  16.2 - FUNDEB 40%"},
          {60, 2, 0, 0, "SOMA", "17- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DO FUNDEB"},
          {61, 2, 1, 0, "SQL", "  17.1 - FUNDEB 60%"},
          {62, 2, 2, 0, "SQL", "  17.2 - FUNDEB 40%"},
          {63, 3, 0, 0, "SOMA", "18- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16 + 17)"}}},
        {"INDICADOR_FUNDEB",
         {{64, 3, 0, 0, "SOMA", "19 - TOTAL DAS DESPESAS DO FUNDEB PARA FINS DE LIMITE (15 - 18)"},
          {65, 3, 1, 0, "SOMA",
           "  19.1 - Mínimo de 60% do FUNDEB na Remuneração do Magistério1 (13 - (16.1 + 17.1)) / (11) x 100) %"},
          {66, 3, 2, 0, "SOMA",
           "  19.2 - Máximo de 40% em Despesa com MDE, que não Remuneração do Magistério (14 - (16.2 + 17.2)) / (11) "
           "x 100) %"},
          {67, 3, 3, 1, "SOMA", "  19.3 - Máximo de 5% não Aplicado no Exercício (100 - (19.1 +19.2)) %"}}},
        {"CONTROLE_RECURSOS",
         {{68, 1, 0, 0, "SQL", "20 – RECURSOS RECEBIDOS DO FUNDEB EM %1 QUE NÃO FORAM UTILIZADOS"},
          {69, 2, 0, 0, "SQL", "21 – DESPESAS CUSTEADAS COM O SALDO DO ITEM 20 ATÉ O 1º TRIMESTRE DE %1"}}},
        {"TIPICAS_MDE",
         {{70, 1, 0, 0, "SOMA", "22- EDUCAÇÃO INFANTIL"},
          {71, 1, 1, 0, "SOMA", "  22.1 - Creche"},
          {72, 1, 1, 1, "SQL", "    22.1.1- Despesas Custeadas com Recursos do FUNDEB"},
          {73, 1, 1, 2, "SQL", "    22.1.2- Despesas Custeadas com Outros Recursos de Impostos"},
          {74, 1, 2, 0, "SOMA", "  22.2 - Pré-escola"},
          {75, 1, 2, 1, "SQL", "    22.2.1- Despesas Custeadas com Recursos do FUNDEB"},
          {76, 1, 2, 2, "SQL", "    22.2.2- Despesas Custeadas com Outros Recursos de Impostos"},
          {77, 2, 0, 0, "SOMA", "23- ENSINO FUNDAMENTAL"},
          {78, 2, 1, 0, "SQL", "  23.1- Despesas Custeadas com Recursos do FUNDEB"},
          {79, 2, 2, 0, "SQL", "  23.2- Despesas Custeadas com Outros Recursos de Impostos"},
          {80, 3, 0, 0, "SQL", "24- ENSINO MÉDIO"},
          {81, 4, 0, 0, "SQL", "25- ENSINO SUPERIOR"},
          {82, 5, 0, 0, "SQL", "26- ENSINO PROFISSIONAL NÃO INTEGRADO AO ENSINO REGULAR"},
          {83, 6, 0, 0, "SQL", "27- OUTRAS"},
          {84, 7, 0, 0, "SOMA", "28- TOTAL DAS DESPESAS COM AÇÕES TÍPICAS DE MDE (22 + 23 + 24 + 25 + 26 + 27)"}}},
        {"DEDUCAO_LIMITE",
         {{85, 1, 0, 0, "SQL", "29- RESULTADO LÍQUIDO DAS TRANSFERÊNCIAS DO FUNDEB = (12)"},
          {86, 2, 0, 0, "SQL", "30- DESPESAS CUSTEADAS COM A COMPLEMENTAÇÃO DO FUNDEB NO EXERCÍCIO"},
          {87, 3, 0, 0, "SQL", "31- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DO FUNDEB"},
          {88, 4, 0, 0, "SOMA",
           "32- DESPESAS CUSTEADAS COM O SUPERÁVIT FINANCEIRO, DO EXERCÍCIO ANTERIOR, DE OUTROS RECURSOS DE "
           "IMPOSTOS"},
          {89, 5, 0, 0, "SQL",
           "33- RESTOS A PAGAR INSCRITOS NO EXERCÍCIO SEM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE IMPOSTOS "
           "VINCULADOS AO ENSINO"},
          {90, 6, 0, 0, "SQL",
           "34- CANCELAMENTO, NO EXERCÍCIO, DE RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA DE RECURSOS DE "
           "IMPOSTOS VINCULADOS AO ENSINO = (44 j)"},
          {91, 7, 0, 0, "SQL",
           "35- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL (29 + 30 + 31 + 32 + 33 + 34)"},
          {92, 8, 0, 0, "SQL", "36- TOTAL DAS DESPESAS PARA FINS DE LIMITE ((22 + 23) – (35))"},
          {93, 9, 0, 0, "SQL",
           "37- PERCENTUAL DE APLICAÇÃO EM MDE SOBRE A RECEITA LÍQUIDA DE IMPOSTOS ((36) / (3) x 100) % 6 - LIMITE "
           "CONSTITUCIONAL 25% "}}},
        {"FINANCIAMENTO_ENSINO",
         {{94, 1, 0, 0, "SQL",
           "38- DESPESAS CUSTEADAS COM A APLICAÇÃO FINANCEIRA DE OUTROS RECURSOS DE IMPOSTOS VINCULADOS AO ENSINO"},
          {95, 2, 0, 0, "SQL", "39- DESPESAS CUSTEADAS COM A CONTRIBUIÇÃO SOCIAL DO SALÁRIO-EDUCAÇÃO"},
          {96, 3, 0, 0, "SQL", "40- DESPESAS CUSTEADAS COM OPERAÇÕES DE CRÉDITO"},
          {97, 4, 0, 0, "SQL", "41- DESPESAS CUSTEADAS COM OUTRAS RECEITAS PARA FINANCIAMENTO DO ENSINO"},
          {98, 5, 0, 0, "SOMA",
           "42- TOTAL DAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO (38+ 39 + 40 + 41))"},
          {99, 5, 0, 0, "SOMA", "43- TOTAL GERAL DAS DESPESAS COM EDUCAÇÃO (28 + 42)"}}},
        {"RESTOS",
         {{100, 1, 0, 0, "SOMA", "44- RESTOS A PAGAR DE DESPESAS COM MDE"},
          {101, 1, 1, 0, "SQL", "  44.1 - Executadas com Recursos de Impostos Vinculados ao Ensino"},
          {102, 1, 2, 0, "SQL", "  44.2 - Executadas com Recursos do FUNDEB"}}},
        {"DISP_FINANCEIRA",
         {{103, 1, 0, 0, "SQL", "45- DISPONIBILIDADE FINANCEIRA EM 31 DE DEZEMBRO DE %1 "},
          {104, 2, 0, 0, "SQL", "46- (+) INGRESSO DE RECURSOS ATÉ O BIMESTRE (Orçamentário)"},
          {105, 3, 0, 0, "SOMA", "47- (-) PAGAMENTOS EFETUADOS ATÉ O BIMESTRE"},
          {106, 3, 1, 0, "SQL", "  47.1 (-) Orçamento do Exercício"},
          {107, 3, 2, 0, "SQL", "  47.2 (-) Restos a Pagar"},
          {108, 4, 0, 0, "SQL", "48- (+) RECEITA DE APLICAÇÃO FINANCEIRA DOS RECURSOS ATÉ O BIMESTRE"},
          {109, 5, 0, 0, "SOMA", "49- (=) DISPONIBILIDADE FINANCEIRA ATÉ O BIMESTRE"},
          {110, 6, 0, 0, "SOMA", "50- (+) AJUSTES"},
          {111, 6, 1, 0, "SQL", "  50.1 (+) Retenções"},
          {112, 6, 2, 0, "SQL", "  50.2 (-) Valores a recuperar"},
          {113, 6, 3, 0, "SQL", "  50.3 (+) Outros valores extraorçamentários"},
          {114, 6, 4, 0, "SQL", "  50.4 (+) Conciliação Bancária"},
          {115, 7, 0, 0, "SOMA", "51- (=) SALDO FINANCEIRO CONCILIADO"}}},
    };
    return grupos;
}

LinhaAnexo paraLinha(const Linha& l, const QString& grupo, int ano)
{
    LinhaAnexo linha = MontaAnexo8::linhaDaLista(l, grupo);
    if (l.codigo == 68 || l.codigo == 103)
        linha.descricao = linha.descricao.arg(ano - 1);
    else if (l.codigo == 69)
        linha.descricao = linha.descricao.arg(ano);
    return linha;
}

QVector<LinhaAnexo> linhasNacionais(int ano)
{
    QVector<LinhaAnexo> linhas;
    for (const Grupo& g : listaNacional())
        for (const Linha& l : g.linhas)
            linhas << paraLinha(l, QString::fromLatin1(g.nome), ano);
    return linhas;
}

// GO's list: the national one with the FUNDEB law's and the LDB's deductions ("SN") and the creche
// lines filled by nobody.
QVector<LinhaAnexo> linhasGo(int ano)
{
    const QVector<LinhaAnexo> nac = linhasNacionais(ano);
    auto nacional = [&nac](int codigo) { return nac.at(codigo - 1); };
    auto nova = [](int codigo, QVector<int> niveis, const QString& filtro, const QString& grupo, const char* texto) {
        return LinhaAnexo{niveis, codigo, QString::fromUtf8(texto), filtro, grupo, QStringLiteral("1"), {}};
    };
    const QString deducaoFundeb = QStringLiteral("DEDUCAO_FUNDEB");
    QVector<LinhaAnexo> go;
    for (int c = 1; c <= 62; ++c)
        go << nacional(c);
    go << nova(63, {3, 0, 0}, kSoma, deducaoFundeb,
               "SN- DEDUÇÕES PARA FINS DE CUMPRIMENTO DOS ARTIGOS 21 E 23 DA LEI Nº 11.494/07 (LEI DO FUNDEB)");
    go << nova(64, {3, 1, 0}, kSql, deducaoFundeb, "  SN - FUNDEB 60%");
    go << nova(65, {3, 2, 0}, kSql, deducaoFundeb, "  SN - FUNDEB 40%");
    LinhaAnexo total = nacional(63);
    total.codigo = 66;
    total.niveis = {4, 0, 0};
    total.descricao =
        QString::fromUtf8("18- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE DO FUNDEB (16 + 17 + SN)");
    go << total;
    for (int c = 64; c <= 90; ++c) {
        LinhaAnexo l = nacional(c);
        l.codigo = c + 3;
        if (l.codigo == 75 || l.codigo == 76)
            l.filtro = kSoma;
        go << l;
    }
    go << nova(94, {6, 0, 0}, kSql, QStringLiteral("DEDUCAO_LIMITE"),
               "SN- DEDUÇÕES PARA FINS DE CUMPRIMENTO DOS ARTIGOS 70 E 71 DA LEI Nº 9.394/96(LDB)");
    LinhaAnexo deducoes = nacional(91);
    deducoes.codigo = 95;
    deducoes.descricao = QString::fromUtf8("35- TOTAL DAS DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL "
                                           "(29 + 30 + 31 + 32 + 33 + 34 + SN)");
    go << deducoes;
    for (int c = 92; c <= 115; ++c) {
        LinhaAnexo l = nacional(c);
        l.codigo = c + 4;
        go << l;
    }
    return go;
}

// --- sum blocks -----------------------------------------------------------------------------

using Operacao = MontaAnexo8::OperacaoSoma;
using Bloco = MontaAnexo8::BlocoDeSomas;

const QMap<int, Bloco>& blocosNacionais()
{
    static const QMap<int, Bloco> blocos = {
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
         {Operacao::Despesa,
          {{71, "72+73+"}, {74, "75+76+"}, {70, "71+74+"}, {77, "78+79+"}, {84, "70+77+80+81+82+83+"}}}},
        {6, {Operacao::Despesa, {{98, "94+95+96+97+"}, {99, "84+98+"}}}},
        {7, {Operacao::Despesa, {{100, "101+102+"}}}},
        {8,
         {Operacao::Disponibilidade,
          {{105, "106+107+"}, {109, "103+104+105-108+"}, {110, "111+112-113+114+"}, {115, "109+110+"}}}},
    };
    return blocos;
}

const QMap<int, Bloco>& blocosGo()
{
    static const QMap<int, Bloco> blocos = [] {
        QMap<int, Bloco> b;
        for (int k = 1; k <= 4; ++k)
            b.insert(k, blocosNacionais().value(k));
        b.insert(5, {Operacao::Despesa, {{77, "78+79+"}, {73, "77+"}, {80, "81+82+"}, {87, "73+80+83+84+85+86+"}}});
        b.insert(6, {Operacao::Despesa, {{102, "98+99+100+101+"}, {103, "87+102+"}}});
        b.insert(7, {Operacao::Despesa, {{104, "105+106+"}}});
        b.insert(8, {Operacao::Disponibilidade,
                     {{109, "110+111+"}, {113, "107+108+109-112+"}, {114, "115+116-117+118+"}, {119, "113+114+"}}});
        return b;
    }();
    return blocos;
}

// --- conditions -----------------------------------------------------------------------------

QString troca(QString texto, const QString& de, const QString& para)
{
    return texto.replace(de, para, Qt::CaseSensitive);
}

// Deduction accounts of the revenue a line counts: classifications 9..., but not 999..., 95... or 97....
const char* const kDeducao =
    "(Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%')";

struct CondicaoReceita
{
    QString r;
    QString d;
};

// v2020: the revenue codes and sources of 2020 on.
CondicaoReceita condicaoReceita(int codigo, bool v2020)
{
    QString r;
    QString d; // empty: the general rule
    switch (codigo) {
    case 3:
        r = "(Y.CODRE LIKE '1118.01.1.1%')";
        break;
    case 4:
        r = "(Y.CODRE LIKE '1118.01.1%') AND (Y.CODRE NOT LIKE '1118.01.1.1%')";
        break;
    case 6:
        r = "(Y.CODRE LIKE '1118.01.4.1%')";
        break;
    case 7:
        r = "(Y.CODRE LIKE '1118.01.4.%') AND (Y.CODRE NOT LIKE '1118.01.4.1%')";
        break;
    case 9:
        r = v2020 ? "((Y.CODRE LIKE '1118.02.3.1%') OR (Y.CODRE LIKE '1118.02.4.1%'))"
                  : "(Y.CODRE LIKE '1118.02.3.1%')";
        break;
    case 10:
        r = v2020 ? "((Y.CODRE LIKE '1118.02.3%') OR (Y.CODRE LIKE '1118.02.3.1%')) AND (Y.CODRE NOT LIKE "
                    "'1118.02.3.1%') AND (Y.CODRE NOT LIKE '1118.02.4.1%')"
                  : "(Y.CODRE LIKE '1118.02.3.%') AND (Y.CODRE NOT LIKE '1118.02.3.1%')";
        break;
    case 11:
        r = "(Y.CODRE LIKE '1113.03.%')";
        break;
    case 14:
        r = "(Y.CODRE LIKE '1718.01.2.1%')";
        break;
    case 15:
        r = "(Y.CODRE LIKE '1718.01.3.1%')";
        break;
    case 16:
        r = "(Y.CODRE LIKE '1718.01.4.1%')";
        break;
    case 17:
        r = "(Y.CODRE LIKE '1728.01.1.1%')";
        break;
    case 18:
        r = "(Y.CODRE LIKE '1718.06.1.1%')";
        break;
    case 19:
        r = "(Y.CODRE LIKE '1728.01.3.1%')";
        break;
    case 20:
        r = "(Y.CODRE LIKE '1718.01.5.1%')";
        break;
    case 21:
        r = "(Y.CODRE LIKE '1728.01.2.1%')";
        break;
    case 22:
        r = "(Y.CODRE LIKE '1718.01.8.1%')";
        break;
    case 24:
        r = "(Y.CODRE LIKE '1321%')  AND (Y.FONTE_STN LIKE '1.150%')";
        break;
    case 26:
    case 27:
    case 28:
    case 29: {
        const QString sub = QString::number(codigo - 25);         // 1 .. 4
        const QString fonte = QString::number(120 + codigo - 26); // 120 .. 123
        r = QStringLiteral("(((Y.CODRE LIKE '1718.05.%1.1%') OR (Y.CODRE LIKE '%2')) AND (Y.FONTE_STN LIKE '1.%3%'))")
                .arg(sub, v2020 ? QStringLiteral("2418.05%") : QStringLiteral("2418.05.1%"), fonte);
        if (!v2020)
            d = QStringLiteral("(X.CODRE LIKE '1718.05.%1.1%') AND (X.FONTE_STN LIKE '1.%2%')").arg(sub, fonte);
        break;
    }
    case 30:
        if (v2020) {
            r = "((((Y.CODRE LIKE '1718.05%') AND (Y.CODRE NOT LIKE '1718.05.1.1%') AND (Y.CODRE NOT LIKE "
                "'1718.05.2.1%') AND (Y.CODRE NOT LIKE '1718.05.3.1%') AND (Y.CODRE NOT LIKE '1718.05.4.1%')) OR "
                "(Y.CODRE LIKE '2418.05%')) AND (Y.FONTE_STN LIKE '1.124%'))";
        } else {
            r = "(((Y.CODRE LIKE '1718.05.9.1%') OR (Y.CODRE LIKE '2418.05.1%')) AND (Y.FONTE_STN LIKE '1.124%'))";
            d = "(X.CODRE LIKE '1718.05.9.1%') AND (X.FONTE_STN LIKE '1.124%')";
        }
        break;
    case 31:
        r = "(Y.CODRE LIKE '1321%') AND ((Y.FONTE_STN LIKE '1.120%') OR (Y.FONTE_STN LIKE '1.121%') OR (Y.FONTE_STN "
            "LIKE '1.122%') OR (Y.FONTE_STN LIKE '1.123%') OR (Y.FONTE_STN LIKE '1.124%'))";
        break;
    case 33:
        r = "((Y.CODRE LIKE '1718.10.2.1%') OR (Y.CODRE LIKE '1728.10.2.1%') OR (Y.CODRE LIKE '1738.10.2.1%') OR "
            "(Y.CODRE LIKE '2418.10.2.1%') OR (Y.CODRE LIKE '2428.10.2.1%') OR (Y.CODRE LIKE '2438.10.2.1%')) AND "
            "(Y.FONTE_STN LIKE '1.125%')";
        break;
    case 34:
        r = "(Y.CODRE LIKE '1321%') AND (Y.FONTE_STN LIKE '1.125%')";
        break;
    case 35:
        r = "(Y.CODRE LIKE '2118.01.1.1%' OR Y.CODRE LIKE '2128.01.1.1%') AND (Y.FONTE_STN LIKE '1.130%')";
        break;
    case 36:
        r = v2020 ? "((Y.FONTE_STN LIKE '1.190%') OR (Y.FONTE_STN LIKE '1.140%'))" : "(Y.FONTE_STN LIKE '1.190%')";
        break;
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44: {
        // The shares that go to FUNDEB: only their deductions (95... and 97...) count.
        static const char* const origem[] = {"1718.01.2.1", "1728.01.1.1", "1718.06.1.1",
                                             "1728.01.3.1", "1718.01.5.1", "1728.01.2.1"};
        r = "(Y.CODRE LIKE '-1')";
        d = QStringLiteral("(Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%') AND (X.CODRE LIKE '%1%')")
                .arg(QLatin1String(origem[codigo - 39]));
        return {r, d};
    }
    case 46:
        r = "(Y.CODRE LIKE '1758.01.1.1%')";
        break;
    case 47:
        r = "(Y.CODRE LIKE '1718.09%')";
        break;
    case 48:
        r = "(Y.CODRE LIKE '1321.00.1.1%') AND (Y.FONTE_STN LIKE '1.112%' OR Y.FONTE_STN LIKE '1.113%' OR "
            "Y.FONTE_STN LIKE '1.114%' OR Y.FONTE_STN LIKE '1.115%' OR Y.FONTE_STN LIKE '1.116%' OR Y.FONTE_STN LIKE "
            "'1.117%')";
        break;
    default:
        return {};
    }
    d = QLatin1String(kDeducao) + QStringLiteral(" AND ") + (d.isEmpty() ? troca(r, "Y.", "X.") : d);
    return {r, d};
}

// A condition joined with a leading AND, or nothing for a line without one.
QString e(const QString& condicao)
{
    return condicao.isEmpty() ? QString() : QStringLiteral("AND ") + condicao + QLatin1Char(' ');
}

// Expense conditions on D (an expense account) of the national and GO routines.
const char* const kInfantil =
    "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%'))";
const char* const kFundamental = "((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE "
                                 "'12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND "
                                 "(D.TIPO_BRUX LIKE 'EF')))";
const char* const kFundeb60 = "((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.114%') OR (D.FONTE_STN LIKE "
                              "'_.116.0060') OR (D.FONTE_STN LIKE '_.117.0060'))";
const char* const kFundeb40 = "((D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE "
                              "'_.116.0040') OR (D.FONTE_STN LIKE '_.117.0040'))";
const char* const kFundeb = "((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE "
                            "'_.114%') OR (D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN "
                            "LIKE '_.117%'))";
const char* const kImpostos =
    "((D.FONTE_STN LIKE '_.111%') OR ((D.FONTE_STN LIKE '_.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED')))";
const char* const kCodigoGo = "(D.FONGRUPO || D.FONCODIGO || D.VINGRUPO)";

QString l(const char* a)
{
    return QString::fromLatin1(a);
}

QString infantil(const char* brux, const char* fonte)
{
    return l(kInfantil) + QStringLiteral(" AND (D.TIPO_BRUX %1) AND ").arg(l(brux)) + l(fonte);
}

QString outrasEtapas(const char* subfuncao, bool v2020)
{
    return QStringLiteral("(D.CFPRO LIKE '%1%') AND ").arg(l(subfuncao)) +
           (v2020 ? QStringLiteral("((D.FONTE_STN LIKE '_.111%') OR (D.FONTE_STN LIKE '_.001%'))")
                  : QStringLiteral("((D.FONTE_STN LIKE '_.111%') OR ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = "
                                   "'N')))"));
}

// The national condition of a national line code (2019 or 2020).
QString despesaNacional(int codigo, bool v2020)
{
    switch (codigo) {
    case 51:
        return infantil("IN ('CR','PE')", kFundeb60);
    case 52:
        return l(kFundamental) + QStringLiteral(" AND ") + l(kFundeb60);
    case 54:
        return infantil("IN ('CR','PE')", kFundeb40);
    case 55:
        return l(kFundamental) + QStringLiteral(" AND ") + l(kFundeb40);
    case 72:
        return infantil("LIKE 'CR'", kFundeb);
    case 73:
        return infantil("LIKE 'CR'", kImpostos);
    case 75:
        return infantil("LIKE 'PE'", kFundeb);
    case 76:
        return infantil("LIKE 'PE'", kImpostos);
    case 78:
        return l(kFundamental) + QStringLiteral(" AND ") + l(kFundeb);
    case 79:
        return l(kFundamental) + QStringLiteral(" AND ") + l(kImpostos);
    case 80:
        return outrasEtapas("12.362", v2020);
    case 81:
        return outrasEtapas("12.364", v2020);
    case 82:
        return outrasEtapas("12.363", v2020);
    case 83:
        return QStringLiteral("(D.CFPRO NOT LIKE '12.362%'  AND  D.CFPRO NOT LIKE '12.363%'  AND  D.CFPRO NOT LIKE "
                              "'12.364%')  AND (D.CFPRO LIKE '12%') AND ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = "
                              "'N'))");
    case 94:
        return QStringLiteral("(D.FONTE_STN LIKE '_.150%')");
    case 95:
        return QStringLiteral("(D.FONTE_STN LIKE '_.120%')");
    case 96:
        return QStringLiteral("(D.FONTE_STN LIKE '_.130%')");
    case 97:
        return QStringLiteral("((D.FONTE_STN LIKE '_.121%') OR (D.FONTE_STN LIKE '_.122%') OR (D.FONTE_STN LIKE "
                              "'_.123%')  OR (D.FONTE_STN LIKE '_.124%') OR (D.FONTE_STN LIKE '_.125%') OR "
                              "(D.FONTE_STN LIKE '_.140%') OR (D.FONTE_STN LIKE '_.190%'))");
    default:
        return {};
    }
}

QString codigoGo(const char* padrao)
{
    return QStringLiteral("(%1 LIKE '%2%')").arg(l(kCodigoGo), l(padrao));
}

// GO's conditions by GO code; the family code's year digit is free from 2020 on.
QString despesaGo(int codigo, bool v2020)
{
    const char* f60 = v2020 ? "_18" : "118";
    const char* f40 = v2020 ? "_19" : "119";
    const char* own1 = v2020 ? "_01" : "101";
    const char* own0 = v2020 ? "_00" : "100";
    const QString fundamental = QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.122%'))AND (");
    const QString infantilGo = QStringLiteral("((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%'))AND (");
    switch (codigo) {
    case 51:
        return QStringLiteral("(D.CFPRO LIKE '12.365%') AND (") + codigoGo(f60) + QLatin1Char(')');
    case 52:
        return fundamental + codigoGo(f60) + QLatin1Char(')');
    case 54:
        return QStringLiteral("(D.CFPRO LIKE '12.365%') AND (") + codigoGo(f40) + QLatin1Char(')');
    case 55:
        return fundamental + codigoGo(f40) + QLatin1Char(')');
    case 78:
        return infantilGo + codigoGo(f60) + QStringLiteral(" OR ") + codigoGo(f40) + QLatin1Char(')');
    case 79:
        return infantilGo + codigoGo(own1) + QStringLiteral(" OR ") + codigoGo(own0) + QLatin1Char(')');
    case 81:
    case 82:
    case 83:
    case 84:
    case 85:
    case 86:
        return despesaNacional(codigo - 3, v2020);
    case 98:
    case 99:
    case 100:
    case 101:
        return despesaNacional(codigo - 4, v2020);
    default:
        return {};
    }
}

QString consorcio(int codigo)
{
    switch (codigo) {
    case 118:
        return despesaNacional(72, true);
    case 119:
        return despesaNacional(73, true);
    case 121:
        return despesaNacional(75, true);
    case 122:
        return despesaNacional(76, true);
    case 124:
        return despesaNacional(78, true);
    case 125:
        return despesaNacional(79, true);
    case 126:
    case 127:
    case 128: {
        static const char* const sub[] = {"12.362", "12.364", "12.363"};
        return QStringLiteral("(D.CFPRO LIKE '%1%') AND ((D.FONTE_STN LIKE '_.001%') OR (D.FONTE_STN LIKE '_.111%'))")
            .arg(l(sub[codigo - 126]));
    }
    case 129:
        return despesaNacional(83, true);
    default:
        return {};
    }
}

const char* const kFontesFundeb = "((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE "
                                  "'_.114%') OR (D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR "
                                  "(D.FONTE_STN LIKE '_.117%')) ";
const char* const kFuncoesEnsino = "((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.366%') "
                                   "OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE "
                                   "'12.122%')) ";

// A value bound to its mark: a date, a year.
BoundSql marca(const QVariant& valor)
{
    return {QStringLiteral("?"), {valor}};
}

// Text alone, to start a statement that binds values further on.
BoundSql texto(const QString& t)
{
    return {t, {}};
}

QString numero(double v)
{
    // The C locale's shortest text that reads back to the same double.
    return QString::number(v, 'g', 17);
}

} // namespace

MontaAnexo8::MontaAnexo8(const ContextoCatalogo& contexto, const QString& dataFim, const QString& bimestre,
                         const Pecas& pecas, ConsultaValor consultaValor)
    : CatalogoAnexo(contexto), m_fim(DateText::fromStatement(dataFim)), m_bimestre(bimestre), m_pecas(pecas),
      m_consultaValor(std::move(consultaValor)), m_edicao(edicaoDaVariante(VarianteAnexo::de(contexto)))
{
}

namespace {

// The editions this catalogue serves: the national layout's of 2019 and 2020, and GO's and PI's
// court layouts of 2019 to 2022, whose lines of 2022 have no statements.
// Fields: go, pi, enunciados, codigos2020, pagamentosRateadosGo.
const Edicao<EdicaoAnexo8> kEdicoesAnexo8[] = {
    {2019, 2019, "GO", {true, false, true, false, false}},
    {2020, 2020, "GO", {true, false, true, true, false}},
    {2021, 2021, "GO", {true, false, true, true, true}},
    {2022, 2022, "GO", {true, false, false, true, true}},
    {2019, 2019, "PI", {false, true, true, false, false}},
    {2020, 2021, "PI", {false, true, true, true, false}},
    {2022, 2022, "PI", {false, true, false, true, false}},
    {2019, 2019, layouts::kNacional, {false, false, true, false, false}},
    {2020, 2020, layouts::kNacional, {false, false, true, true, false}},
};

} // namespace

const EdicaoAnexo8* MontaAnexo8::edicaoDaVariante(const VarianteAnexo& variante)
{
    return edicaoDe(variante, kEdicoesAnexo8);
}

bool MontaAnexo8::listaGo() const
{
    return m_edicao && m_edicao->go;
}

bool MontaAnexo8::temEnunciados() const
{
    return m_edicao && m_edicao->enunciados;
}

bool MontaAnexo8::disponivel() const
{
    return temEnunciados();
}

QVector<LinhaAnexo> MontaAnexo8::linhas(const QString& secao) const
{
    if (!m_edicao)
        return {};
    const QVector<LinhaAnexo> todas = listaGo() ? linhasGo(contexto().ano) : linhasNacionais(contexto().ano);
    if (secao.isEmpty())
        return todas;
    QVector<LinhaAnexo> doGrupo;
    for (const LinhaAnexo& l : todas)
        if (l.tipoRelatorio == secao)
            doGrupo << l;
    return doGrupo;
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

QVector<SomaAnexo> MontaAnexo8::somasDoBloco(int bloco) const
{
    if (!m_edicao)
        return {};
    const QMap<int, Bloco>& blocos = listaGo() ? blocosGo() : blocosNacionais();
    if (!blocos.contains(bloco))
        return {};
    return somasDe(blocos[bloco]);
}

LinhaAnexo MontaAnexo8::linhaDaLista(const LinhaDaLista& l, const QString& grupo)
{
    return {{l.n1, l.n2, l.n3},  l.codigo, QString::fromUtf8(l.descricao), QString::fromLatin1(l.filtro), grupo,
            QStringLiteral("1"), {}};
}

QVector<SomaAnexo> MontaAnexo8::somasDe(const BlocoDeSomas& bloco)
{
    QVector<SomaAnexo> somas;
    for (const auto& [alvo, lista] : bloco.somas)
        somas << somaDaOperacao(alvo, QString::fromLatin1(lista), bloco.operacao);
    return somas;
}

QVector<SomaAnexo> MontaAnexo8::somasDosBlocos(int ultimo, const std::function<QVector<SomaAnexo>(int)>& doBloco)
{
    QVector<SomaAnexo> todas;
    for (int bloco = 1; bloco <= ultimo; ++bloco)
        todas += doBloco(bloco);
    return todas;
}

MontaAnexo8::SomasDaDespesa MontaAnexo8::somasDaDespesa(const Pecas& pecas, const QString& condicao, const QDate& fim)
{
    if (const auto agrupadas = DespesaAgrupada::somas(pecas.agrupadas, condicao, QStringLiteral("B.FICHA"), fim,
                                                      !pecas.comDespesaPessoal.isEmpty()))
        return {agrupadas->empenhada, agrupadas->liquidada, agrupadas->paga};
    const BoundSql ate =
        texto(QStringLiteral(" + 0 <= ")) + marca(fim) + QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N'),0)");
    return {
        texto(QStringLiteral(
                  "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
              condicao + QLatin1Char(' ') + pecas.comDespesaPessoal + QStringLiteral(" AND Y.DATAE")) +
            ate,
        texto(QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                             "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
              condicao + QStringLiteral(" AND V.DATAE")) +
            ate,
        texto(QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                             "V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
              condicao + QStringLiteral(" AND V.DTLAN")) +
            ate};
}

MontaAnexo8::Arrecadacao MontaAnexo8::arrecadacao(const Pecas& pecas, const QDate& fim, const QString& alias)
{
    if (fim.isValid() && fim.day() == fim.daysInMonth() && pecas.receitasAgrupadas && pecas.receitasAgrupadas())
        return {QStringLiteral("ANEXO_RECEITA_MES"), AnnexModule::despesasAte(alias, fim.year(), fim.month())};
    return {QStringLiteral("RECEIT"), texto(alias + QStringLiteral(".DTLAN + 0 <= ")) + marca(fim)};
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

QVector<SomaAnexo> MontaAnexo8::somas(const QString& secao) const
{
    if (!secao.isEmpty())
        return {};
    return somasDosBlocos(8, [this](int bloco) { return somasDoBloco(bloco); });
}

BoundSql MontaAnexo8::p() const
{
    return marca(m_fim);
}

int MontaAnexo8::anoFim() const
{
    return m_fim.year();
}

BoundSql MontaAnexo8::consultaLigada(int codigoLinha, int codigoTipoRelatorio) const
{
    if (!temEnunciados())
        return {};
    const bool go = listaGo();
    switch (codigoTipoRelatorio) {
    case Receita:
        return filtroReceita(codigoLinha);
    case Despesa:
    case Consorcio:
        if (codigoTipoRelatorio == Consorcio && !m_edicao->codigos2020)
            return {};
        return filtroDespesa(codigoLinha, codigoTipoRelatorio);
    case DeducaoFundeb:
        return texto(numero(go ? valorDeducaoFundebGo(codigoLinha) : valorDeducaoFundeb(codigoLinha)));
    case ControleRecursos:
        return texto(numero(valorControleRecursos(codigoLinha)));
    case Restos:
        return filtroRestos(codigoLinha);
    case Disponibilidade:
        return filtroDisponibilidade(codigoLinha);
    default:
        return {};
    }
}

// --- revenue --------------------------------------------------------------------------------

// The revenue, expense and unpaid-commitment statements sum each account's movements in sub-selects
// that reach them through the account's key; their dates are compared as "+ 0" so that Firebird does
// not also walk the date index, which for a period up to December marks every movement of the year
// again for each account.
BoundSql MontaAnexo8::filtroReceita(int codigo) const
{
    const CondicaoReceita c = condicaoReceita(codigo, m_edicao->codigos2020);
    const QString r = e(c.r);
    const QString d = e(c.d);
    const QString naConta = e(troca(c.r, "Y.", "A."));
    const QString naDeducao = e(troca(troca(c.d, "Y.", "A."), "X.", "C."));
    const Arrecadacao arrecadado = arrecadacao(m_pecas, m_fim);
    return texto(QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL,  "
                                "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                                "WHERE Y.EXTRA = 'N' ") +
                 r + QStringLiteral("AND Z.DTLAN + 0 <= ")) +
           p() +
           (QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, "
                           "COALESCE((SELECT SUM(Z.VAREC) FROM ") +
            arrecadado.tabela + QStringLiteral(" Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") + r +
            QStringLiteral("AND Y.FICHA = A.FICHA AND ")) +
           arrecadado.ate +
           (QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A WHERE A.EXTRA = 'N' ") + naConta +
            QStringLiteral("GROUP BY A.FICHA "
                           "UNION ALL "
                           "SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL, "
                           "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                           "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
            d + QStringLiteral("AND Z.DTLAN + 0 <= ")) +
           p() +
           (QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, "
                           "COALESCE((SELECT SUM(Z.VAREC) FROM ") +
            arrecadado.tabela +
            QStringLiteral(" Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ "
                           "WHERE Y.EXTRA = 'N' ") +
            d + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND ")) +
           arrecadado.ate +
           (QStringLiteral("),0) AS ARRECADACAO_ACUMULADA "
                           "FROM RECDIS A "
                           "INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                           "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
                           "WHERE A.EXTRA = 'N' ") +
            naDeducao +
            QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) "
                           "SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                           "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA "));
}

// --- expense --------------------------------------------------------------------------------

BoundSql MontaAnexo8::filtroDespesa(int codigo, int tipo) const
{
    const bool v2020 = m_edicao->codigos2020;
    QString filtro;
    if (tipo == Consorcio)
        filtro = consorcio(codigo);
    else if (listaGo())
        filtro = despesaGo(codigo, v2020);
    else
        filtro = despesaNacional(codigo, v2020);
    // A line without a condition totals every budget expense account.
    if (filtro.isEmpty())
        filtro = QStringLiteral("(1 = 1)");
    const SomasDaDespesa somas = somasDaDespesa(m_pecas, filtro, m_fim);
    const QString naConta = troca(troca(filtro, "Y.", "B."), "D.", "B.");
    const QString somaLiquidada = listaGo() ? QStringLiteral("SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA")
                                            : QStringLiteral("SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA");
    return texto(QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS "
                                "DOTACAO_INICIAL, COALESCE(SUM(B.DOTAC) + COALESCE((SELECT SUM(Z.VALOR) FROM DESALD Z "
                                "INNER JOIN DESDIS D ON D.FICHA = Z.FICHA WHERE ") +
                 filtro + QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN + 0 <= ")) +
           p() + QStringLiteral("),0),0) AS VlAtualizado, ") + somas.empenhada +
           QStringLiteral(" as DESPESA_EMP_ACUMULADA, ") + somas.liquidada +
           QStringLiteral(" AS DESPESA_LIQ_ACUMULADA ,") + somas.paga +
           (QStringLiteral(" AS DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE ") + naConta +
            QStringLiteral(" AND B.EXTRA = 'N' GROUP BY B.FICHA) "
                           "select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                           "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, ") +
            somaLiquidada + QStringLiteral(", SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
            m_pecas.sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA"));
}

// --- unpaid commitments ---------------------------------------------------------------------

// The condition of a carried-over line (101 or 102 of the national numbering; any other totals every
// carried-over commitment) on the commitment Y and its sheet D.
QString MontaAnexo8::condicaoRestos(int nacional) const
{
    if (nacional == 101) {
        const QString cfpro = listaGo() ? QStringLiteral("D.CFPRO") : QStringLiteral("COALESCE(D.CFPRO, Y.CFPRO_ANT)");
        return QStringLiteral(
                   " ((Y.FONTE_STN LIKE '_.111%') OR ((Y.FONTE_STN LIKE '_.001%') AND (Y.TIPO_MSC = 'ED')  AND "
                   "((%1 LIKE '12.361%') OR (%1  LIKE '12.365%') OR (%1  LIKE '12.366%')  OR (%1  LIKE "
                   "'12.367%') OR (%1  LIKE '12.368%') OR (%1  LIKE '12.122%')))) ")
            .arg(cfpro);
    }
    if (nacional == 102)
        return QStringLiteral(
            " ((Y.FONTE_STN LIKE '_.112%') OR (Y.FONTE_STN LIKE '_.113%') OR (Y.FONTE_STN LIKE '_.114%')  "
            "OR (Y.FONTE_STN LIKE '_.115%') OR (Y.FONTE_STN LIKE '_.116%') OR (Y.FONTE_STN LIKE "
            "'_.117%')) ");
    return QStringLiteral(" (1 = 1) ");
}

BoundSql MontaAnexo8::filtroRestos(int codigo) const
{
    const int nacional = listaGo() ? codigo - 4 : codigo;
    const QString c = condicaoRestos(nacional);
    const QString naConta = troca(troca(c, "Y.", "DE."), "D.", "X.");
    return texto(QStringLiteral(
                     "WITH RECURSIVE PREVISAO_RESTOS AS (SELECT COALESCE(SUM(DE.VADEM),0) AS DESPESA_EMP_ACUMULADA, "
                     "COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                     "V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE D.BALCO LIKE '3211%' AND ") +
                 c + QStringLiteral("AND Y.FICHA = DE.FICHA AND V.DTLAN + 0 <= ")) +
           p() +
           (QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA, "
                           "    COALESCE((SELECT SUM(Y.VADEM)*-1 FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = "
                           "Y.FICHA WHERE D.BALCO LIKE '3211%' AND ") +
            c + QStringLiteral("       AND Y.VADEM < 0   AND Y.FICHA = DE.FICHA       AND Y.DATAE + 0 <= ")) +
           p() +
           (QStringLiteral("),0) AS DESPESA_CANCELADA "
                           "from DESPES DE "
                           "INNER JOIN DESDIS X ON DE.FICHA = X.FICHA "
                           "WHERE X.BALCO LIKE '3211%' AND ") +
            naConta + QStringLiteral("AND DE.DATAE + 0 <= ")) +
           p() +
           QStringLiteral(" GROUP BY DE.FICHA) "
                          "SELECT (SUM(DESPESA_EMP_ACUMULADA) - SUM(DESPESA_PAGA_ACUMULADA)) AS VALOR1, "
                          "SUM(DESPESA_CANCELADA) AS CANCELADA FROM PREVISAO_RESTOS");
}

// --- cash -----------------------------------------------------------------------------------

BoundSql MontaAnexo8::filtroDisponibilidade(int codigo) const
{
    const bool go = listaGo();
    // GO's codes are the national ones moved by four; the 2020 statements (deductions on lines 104
    // and 108) are the national ones of 2020 and PI's.
    const int c = go ? codigo - 4 : codigo;
    const bool deducoes = !go && m_edicao->codigos2020;
    const BoundSql p = this->p();
    const QString fundeb = QString::fromLatin1(kFontesFundeb);
    const QString deducao9 =
        QStringLiteral("(R.CODRE LIKE '9%') AND (R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%')");
    switch (c) {
    case 103: {
        const BoundSql saldo = texto(QStringLiteral("FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = "
                                                    "OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= ")) +
                               marca(QDate(anoFim(), 1, 1)) + QStringLiteral(" ");
        return texto(QStringLiteral("WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB, "
                                    "(SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) ")) +
               saldo + QStringLiteral("    AND (D.FONTE_STN LIKE '_.120%') ) AS SALARIO_EDUCACAO ") + saldo +
               (QStringLiteral("AND ") + fundeb + QStringLiteral(") SELECT * FROM DISPO "));
    }
    case 104:
    case 108: {
        const bool ingresso = c == 104;
        QString fundebProprio;
        QString salarioProprio;
        QString fundebDeducao;
        QString salarioDeducao;
        if (ingresso) {
            fundebProprio = QStringLiteral("   (R.CODRE LIKE '1758.01.1.1%' OR R.CODRE LIKE '1718.09.1.1%') ");
            fundebDeducao = QStringLiteral("(X.CODRE LIKE '1758.01.1.1%' OR X.CODRE LIKE '1718.09.1.1%')");
            salarioProprio = QStringLiteral("(R.CODRE LIKE '1718.05.1.1%')");
            salarioDeducao = QStringLiteral("(X.CODRE LIKE '1718.05.1.1%')");
        } else {
            fundebProprio = QStringLiteral("   R.CODRE LIKE '1321%' AND ") + troca(fundeb, "D.", "R.");
            fundebDeducao = QStringLiteral("(X.CODRE LIKE '1321%' AND ") + troca(fundeb, "D.", "X.") + QLatin1Char(')');
            salarioProprio = QStringLiteral("R.CODRE LIKE '1321%' AND (R.FONTE_STN LIKE '_.120%')");
            salarioDeducao = QStringLiteral("(X.CODRE LIKE '1321%' AND (X.FONTE_STN LIKE '_.120%'))");
        }
        const QString extra = QStringLiteral("   AND (R.EXTRA IS NULL OR R.EXTRA = 'N') ");
        // Income from investments has no extra-budget test; the 2020 salário-educação receipts neither.
        const QString extraFundeb = ingresso ? extra : QString();
        const QString extraSalario = ingresso && !deducoes ? extra : QString();
        const QString nome = ingresso ? QStringLiteral("RECURSO") : QStringLiteral("APLICACAO");
        // The receipts are reached through their sheets' keys and the date is tested on the rows found,
        // not also walked in its index. The deductions booked against the line's sheets are summed apart
        // from the sheets' own receipts: tested in one condition with them, a deduction's target sheet
        // is known only once the deduction is read, so every deduction of the year would be read; apart,
        // each part starts from its own few sheets. No receipt is in both parts: a deduction's code
        // begins with 9, the line's sheets' codes with 1.
        const Arrecadacao arrecadado = arrecadacao(m_pecas, m_fim, QStringLiteral("A"));
        const QString de = QStringLiteral("FROM ") + arrecadado.tabela +
                           QStringLiteral(" A INNER JOIN RECDIS R ON R.FICHA = A.FICHA ");
        const BoundSql ate = texto(QStringLiteral("WHERE ")) + arrecadado.ate + QStringLiteral(" AND ");
        auto recebidos = [&](const QString& proprio, const QString& deducao, const QString& extraDaParte) {
            const BoundSql doProprio = ate + (QLatin1Char('(') + proprio + QLatin1Char(')') + extraDaParte);
            if (!deducoes)
                return texto(de) + doProprio;
            return texto(QStringLiteral("FROM (SELECT A.VAREC ") + de) + doProprio +
                   (QStringLiteral(" UNION ALL SELECT A.VAREC ") + de +
                    QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ ")) +
                   ate + (deducao9 + QStringLiteral(" AND ") + deducao + extraDaParte + QStringLiteral(") A "));
        };
        return texto(QStringLiteral("WITH RECURSIVE %1 AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, "
                                    "(SELECT COALESCE(SUM(A.VAREC),0) ")
                         .arg(nome)) +
               recebidos(salarioProprio, salarioDeducao, extraSalario) + QStringLiteral(") AS SALARIO_EDUCACAO ") +
               recebidos(fundebProprio, fundebDeducao, extraFundeb) + (QStringLiteral(")SELECT * FROM ") + nome);
    }
    case 106:
    case 107: {
        const QString fim = QLatin1Char(' ') + pagamentosDaLinha(c);
        const BoundSql de = pagamentosDasFontes();
        return texto(QStringLiteral(
                   "WITH RECURSIVE PAGAMENTO AS (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE "
                   "PRECISION) AS FUNDEB, (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) ")) +
               de +
               (QStringLiteral(" AND (DE.FONTE_STN LIKE '_.120%') AND ") + fim +
                QStringLiteral(") AS SALARIO_EDUCACAO ")) +
               de +
               (QStringLiteral(" AND  ") + fontesFundebDoPagamento() + QStringLiteral("AND ") + fim +
                QStringLiteral(")SELECT * FROM PAGAMENTO"));
    }
    case 111:
    case 112:
    case 113: {
        QString balco;
        int sinalPagamento = -1;
        if (c == 111)
            balco = QStringLiteral("(EXTRA.BALCO_JUV LIKE '2188_01%')");
        else if (c == 112) {
            balco = QStringLiteral("(EXTRA.BALCO_JUV LIKE '1138%')");
            sinalPagamento = 1;
        } else
            balco = QStringLiteral("(EXTRA.BALCO_JUV LIKE '2188%' AND EXTRA.BALCO_JUV NOT LIKE '2188_01%')");
        const QString menos = sinalPagamento < 0 ? QStringLiteral("-") : QString();
        const QString mais = sinalPagamento < 0 ? QString() : QStringLiteral("-");
        // The few withholding sheets lead: their payments through the commitments' keys, never a walk
        // of every payment of the year (the outer join keeps that order; the date test drops the
        // commitments without payments as the inner join did). The receipts likewise through their
        // sheet's key, not also through the date index.
        auto coluna = [](const QString& filtro, const QString& valor, const QString& nome) {
            return QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END AS %3").arg(filtro, valor, nome);
        };
        return texto(QStringLiteral("WITH RECURSIVE RETENCOES AS (SELECT ") +
                     coluna(m_pecas.filtroTipoContaFu, menos + QStringLiteral("R.VALOR"), QStringLiteral("FUNDEB")) +
                     QStringLiteral(", ") +
                     coluna(m_pecas.filtroTipoContaQe, menos + QStringLiteral("R.VALOR"),
                            QStringLiteral("SALARIO_EDUCACAO")) +
                     QStringLiteral(" FROM EXTRA INNER JOIN DESDIS F ON F.FICHA_EXTRA = EXTRA.EXTRA INNER JOIN DESPES "
                                    "E ON E.FICHA = F.FICHA LEFT JOIN RATEIO_PAGAMENTO R ON R.PKEMP = E.PKEMP ") +
                     m_pecas.filtroInnerTipoConta + QStringLiteral(" WHERE R.DTLAN <= ")) +
               p +
               (QStringLiteral(" AND ") + balco + QStringLiteral(" UNION ALL SELECT ") +
                coluna(m_pecas.filtroTipoContaFu, mais + QStringLiteral("R.VAREC"), QStringLiteral("FUNDEB")) +
                QStringLiteral(", ") +
                coluna(m_pecas.filtroTipoContaQe, mais + QStringLiteral("R.VAREC"),
                       QStringLiteral("SALARIO_EDUCACAO")) +
                QStringLiteral("    FROM RECEIT R ") + m_pecas.filtroInnerTipoConta +
                QStringLiteral("    INNER JOIN RECDIS F ON F.FICHA = R.FICHA     INNER JOIN EXTRA ON EXTRA.EXTRA = "
                               "F.FICHA_EXTRA WHERE R.DTLAN + 0 <= ")) +
               p +
               (QStringLiteral(" AND ") + balco +
                QStringLiteral(")SELECT sum(FUNDEB) AS FUNDEB, sum(SALARIO_EDUCACAO) AS SALARIO_EDUCACAO FROM "
                               "RETENCOES"));
    }
    case 114: {
        const QString item = QStringLiteral(
            "SUM(COALESCE(            CASE              WHEN (A.GRUPO = 1) THEN -A.CREDI              WHEN (A.GRUPO "
            "= 2) THEN A.DEBIT              WHEN (A.GRUPO = 3) THEN -A.DEBIT              WHEN (A.GRUPO = 4) THEN "
            "A.CREDI              ELSE 0            END, 0))");
        auto de = [&p](const QString& tipos) {
            return texto(QStringLiteral("    FROM CONCILIA(")) + p +
                   (QStringLiteral(") A     LEFT JOIN DESCON B ON (B.CONTA = A.CONTA)     LEFT JOIN BANCOS C ON "
                                   "(C.BANCO = B.BANCO)     WHERE A.GRUPO NOT IN (0, 5)     AND B.TIPO IN (") +
                    tipos + QStringLiteral(")     AND (B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA >= ")) +
                   p + QStringLiteral(")");
        };
        return texto(QStringLiteral("WITH RECURSIVE CONCILIACAO AS (SELECT ") + item +
                     QStringLiteral(" as FUNDEB, (SELECT ") + item) +
               de(QStringLiteral("'QE'")) + QStringLiteral(") AS SALARIO_EDUCACAO ") +
               de(QStringLiteral("'FU', 'FA'")) +
               QStringLiteral(")SELECT COALESCE(SUM(FUNDEB), 0) as FUNDEB, SUM(SALARIO_EDUCACAO) AS SALARIO_EDUCACAO "
                              "FROM CONCILIACAO");
    }
    default:
        return {};
    }
}

BoundSql MontaAnexo8::pagamentosDasFontes() const
{
    // The few bank accounts of the sources lead, their payments found through the account's index;
    // the date is tested on the payments found, never walked in its own index.
    return texto(QStringLiteral("FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = R.CONTAD AND "
                                "DE.CONTA = R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON "
                                "F.FICHA = E.FICHA WHERE R.DTLAN + 0 <= ")) +
           p();
}

QString MontaAnexo8::pagamentosDaLinha(int nacional)
{
    return nacional == 106 ? QStringLiteral("(F.EXTRA = 'N')") : QStringLiteral("(F.BALCO LIKE '321%')");
}

QString MontaAnexo8::fontesFundebDoPagamento()
{
    return troca(QString::fromLatin1(kFontesFundeb), "D.", "DE.");
}

// --- readings shared by the lines of a group ------------------------------------------------

namespace {

QString ouDe(const QStringList& condicoes)
{
    return QStringLiteral("(") + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace

LeituraCompartilhada MontaAnexo8::leituraCompartilhada(int codigo, int tipo) const
{
    if (!temEnunciados())
        return {};
    const int nacional = listaGo() ? codigo - 4 : codigo;
    const QString sufixo = QLatin1Char('_') + QString::number(nacional);
    if (tipo == Disponibilidade && (nacional == 106 || nacional == 107)) {
        // Lines 106 and 107 pay from the same accounts: the payments of the budget's sheets and of
        // the carried-over ones, each summed apart, in one reading of the accounts' payments.
        const QString salario = QStringLiteral("(DE.FONTE_STN LIKE '_.120%')");
        const QString fundeb = fontesFundebDoPagamento();
        QStringList somas;
        for (int linha : {106, 107}) {
            const QString fim = pagamentosDaLinha(linha);
            const QString n = QString::number(linha);
            for (const auto& [nome, fonte] : {std::pair{QStringLiteral("FUNDEB_"), fundeb},
                                              std::pair{QStringLiteral("SALARIO_EDUCACAO_"), salario}})
                somas << QStringLiteral("CAST(COALESCE(SUM(CASE WHEN %1 AND %2 THEN R.VALOR END),0) AS DOUBLE "
                                        "PRECISION) AS %3%4")
                             .arg(fonte, fim, nome, n);
        }
        return {texto(QStringLiteral("SELECT ") + somas.join(QStringLiteral(", ")) + QLatin1Char(' ')) +
                    pagamentosDasFontes() +
                    (QStringLiteral(" AND ") + ouDe({salario, fundeb}) + QStringLiteral(" AND ") +
                     ouDe({pagamentosDaLinha(106), pagamentosDaLinha(107)})),
                {{QStringLiteral("FUNDEB"), QStringLiteral("FUNDEB") + sufixo},
                 {QStringLiteral("SALARIO_EDUCACAO"), QStringLiteral("SALARIO_EDUCACAO") + sufixo}}};
    }
    if (tipo == Restos && (nacional == 101 || nacional == 102)) {
        // Lines 101 and 102 total the carried-over sheets that have a commitment of theirs up to the
        // period's end: their commitments less their payments, and their annulments. Each commitment of
        // the carried-over sheets is marked once with the lines whose condition it meets (the source
        // code matches are most of the cost), its payments found through its key, and the sheets summed
        // as each line's statement sums them. A commitment dated after the period counts only for its
        // payments, as in the line's own statement.
        QStringList marcas;
        QStringList algumaLinha;
        QStringList porFicha;
        QStringList total;
        for (int linha : {101, 102}) {
            const QString n = QString::number(linha);
            const QString naConta = troca(troca(condicaoRestos(linha), "Y.", "DE."), "D.", "X.");
            marcas << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS L%2").arg(naConta, n);
            algumaLinha << QStringLiteral("L%1 = 1").arg(n);
            porFicha << QStringLiteral("SUM(CASE WHEN L%1 = 1 THEN EMPENHO ELSE 0 END) AS N%1, SUM(CASE WHEN L%1 = 1 "
                                       "THEN VADEM ELSE 0 END) AS E%1, SUM(CASE WHEN L%1 = 1 THEN VALOR ELSE 0 END) AS "
                                       "P%1, SUM(CASE WHEN L%1 = 1 AND VADEM < 0 THEN VADEM ELSE 0 END) AS C%1")
                            .arg(n);
            total << QStringLiteral("SUM(CASE WHEN N%1 > 0 THEN E%1 END) - SUM(CASE WHEN N%1 > 0 THEN P%1 END) AS "
                                    "VALOR1_%1, SUM(CASE WHEN N%1 > 0 THEN -C%1 END) AS CANCELADA_%1")
                         .arg(n);
        }
        const BoundSql sql =
            BoundSql{QStringLiteral("WITH RECURSIVE MARCADOS AS (SELECT DE.FICHA, DE.PKEMP, DE.DATAE, DE.VADEM, ") +
                         marcas.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA WHERE X.BALCO "
                                        "LIKE '3211%'), MOVIMENTO AS (SELECT FICHA, L101, L102, CASE WHEN DATAE + 0 <= "
                                        "? THEN 1 ELSE 0 END AS EMPENHO, CASE WHEN DATAE + 0 <= ? THEN VADEM ELSE 0 "
                                        "END AS VADEM, COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V WHERE "
                                        "V.PKEMP = M.PKEMP AND V.DTLAN + 0 <= ?), 0) AS VALOR FROM MARCADOS M WHERE "),
                     {m_fim, m_fim, m_fim}} +
            (algumaLinha.join(QStringLiteral(" OR ")) + QStringLiteral("), FICHAS AS (SELECT FICHA, ") +
             porFicha.join(QStringLiteral(", ")) + QStringLiteral(" FROM MOVIMENTO GROUP BY FICHA) SELECT ") +
             total.join(QStringLiteral(", ")) + QStringLiteral(" FROM FICHAS"));
        return {sql,
                {{QStringLiteral("VALOR1"), QStringLiteral("VALOR1") + sufixo},
                 {QStringLiteral("CANCELADA"), QStringLiteral("CANCELADA") + sufixo}}};
    }
    return {};
}

// --- values ---------------------------------------------------------------------------------

namespace {

// The sources of the FUNDEB's two shares on D.FONTE_STN: 60 % (lines 58 and 61) and 40 % (59 and
// 62), of the exercise's own resources ("1.") or of any exercise ("_.").
QString fontesFundeb(bool sessenta, const char* exercicio)
{
    const QString e = QLatin1String(exercicio);
    const QStringList codigos = sessenta ? QStringList{"112%", "114%", "116.0060", "117.0060"}
                                         : QStringList{"113%", "115%", "116.0040", "117.0040"};
    QStringList partes;
    for (const QString& c : codigos)
        partes << QStringLiteral("D.FONTE_STN LIKE '") + e + c + QLatin1Char('\'');
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The unpaid commitments a CALCULA_APAGAR call (alias A) gives, summed in one reading for several
// conditions: column n sums COALESCE(A.APAGAR, 0) over the rows that meet its condition, as
// "SELECT SUM(CASE WHEN c THEN COALESCE(A.APAGAR, 0) END) AS n" over the same rows would (null where no
// row meets it). Each condition is tested once per record it is written on, marked 1 or 0 there,
// instead of once per unpaid commitment; the marked records that meet one meet the commitments in a
// hash join (the "+ 0" keeps the keys' indexes out), which reads the procedure's rows once whether the
// run reads them from its table or calls the procedure.
struct Marcados
{
    QString marcas;  // "CASE WHEN c1 THEN 1 ELSE 0 END AS n1, ..."
    QString alguma;  // "(c1 OR ...)": the records that meet any
    QString colunas; // "<alias>.n1, ...": the marks as the outer select names them
};

Marcados marcados(const QVector<QPair<QString, QString>>& colunas, const QString& alias)
{
    QStringList marcas;
    QStringList condicoes;
    QStringList nomes;
    for (const auto& [nome, condicao] : colunas) {
        marcas << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END AS %2").arg(condicao, nome);
        condicoes << condicao;
        nomes << alias + QLatin1Char('.') + nome;
    }
    return {marcas.join(QStringLiteral(", ")),
            QStringLiteral("(") + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
            nomes.join(QStringLiteral(", "))};
}

// The sums of each mark over `linhas`, a derived table X of APAGAR and the marks.
BoundSql somasDoApagar(const QVector<QPair<QString, QString>>& colunas, const BoundSql& linhas)
{
    QStringList somas;
    for (const auto& coluna : colunas)
        somas << QStringLiteral("SUM(CASE WHEN X.%1 = 1 THEN X.APAGAR END) AS %1").arg(coluna.first);
    return BoundSql{QStringLiteral("SELECT ") + somas.join(QStringLiteral(", ")) + QStringLiteral(" FROM "), {}} +
           linhas;
}

// Conditions on the sheet, D (DESDIS), of the sheets that meet `daFicha`, and `doEmpenho` on the
// commitment (DESPES): the few sheets that meet a condition meet the unpaid commitments, and only the
// commitments of those sheets are looked up.
BoundSql apagarPorFicha(const QVector<QPair<QString, QString>>& colunas, const BoundSql& chamada,
                        const QString& daFicha, const BoundSql& doEmpenho)
{
    const Marcados m = marcados(colunas, QStringLiteral("F"));
    return somasDoApagar(colunas,
                         texto(QStringLiteral("(SELECT A.PKEMP, COALESCE(A.APAGAR, 0) AS APAGAR, ") + m.colunas +
                               QStringLiteral(" FROM ")) +
                             chamada +
                             (QStringLiteral(" INNER JOIN (SELECT D.FICHA, ") + m.marcas +
                              QStringLiteral(" FROM DESDIS D WHERE ") + daFicha + QStringLiteral(" AND ") + m.alguma +
                              QStringLiteral(") F ON F.FICHA + 0 = A.FICHA + 0) X LEFT JOIN DESPES ON "
                                             "DESPES.PKEMP = X.PKEMP WHERE ")) +
                             doEmpenho);
}

// Conditions on the commitment, D (DESPES), of the sheets that meet `daFicha` (on DESDIS): the
// commitments of those sheets that meet a condition meet the unpaid commitments.
BoundSql apagarPorEmpenho(const QVector<QPair<QString, QString>>& colunas, const BoundSql& chamada,
                          const QString& daFicha)
{
    const Marcados m = marcados(colunas, QStringLiteral("E"));
    return somasDoApagar(
        colunas,
        texto(QStringLiteral("(SELECT COALESCE(A.APAGAR, 0) AS APAGAR, ") + m.colunas + QStringLiteral(" FROM ")) +
            chamada +
            (QStringLiteral(" INNER JOIN (SELECT D.PKEMP, D.FICHA, ") + m.marcas +
             QStringLiteral(" FROM DESDIS INNER JOIN DESPES D ON D.FICHA = DESDIS.FICHA "
                            "WHERE ") +
             daFicha + QStringLiteral(" AND ") + m.alguma +
             QStringLiteral(") E ON E.PKEMP + 0 = A.PKEMP + 0 AND E.FICHA + 0 = A.FICHA + 0) X")));
}

const QString kColunaFundeb60 = QStringLiteral("FUNDEB_60");
const QString kColunaFundeb40 = QStringLiteral("FUNDEB_40");

} // namespace

BoundSql MontaAnexo8::sqlApagarNacional(int anoDoCalculo) const
{
    return apagarPorFicha(
        {{kColunaFundeb60, fontesFundeb(true, "1.")},
         {kColunaFundeb40, fontesFundeb(false, "1.")},
         {QStringLiteral("EMPENHOS"),
          QStringLiteral("(") + QString::fromLatin1(kFuncoesEnsino) + fonteImpostosEnsino() + QLatin1Char(')')}},
        texto(QStringLiteral("CALCULA_APAGAR(")) + marca(QDate(anoDoCalculo, 12, 31)) + QStringLiteral(") A"),
        QStringLiteral("D.EXTRA = 'N'"), texto(QStringLiteral("EXTRACT(YEAR FROM DESPES.DATAE) = ")) + marca(anoFim()));
}

BoundSql MontaAnexo8::sqlApagarAnterior() const
{
    return apagarPorEmpenho({{kColunaFundeb60, fontesFundeb(true, "_.")}, {kColunaFundeb40, fontesFundeb(false, "_.")}},
                            texto(QStringLiteral("CALCULA_APAGAR(")) + marca(QDate(contexto().ano, 1, 1)) +
                                QStringLiteral(") A"),
                            QStringLiteral("DESDIS.EXTRA = 'S'"));
}

double MontaAnexo8::valorDeducaoFundeb(int codigo) const
{
    const int ano = contexto().ano;
    if (codigo != 58 && codigo != 59 && codigo != 61 && codigo != 62)
        return 0;
    const bool sessenta = codigo == 58 || codigo == 61;
    const QString s = QStringLiteral("AND ") + fontesFundeb(sessenta, codigo < 60 ? "1." : "_.") + QLatin1Char(' ');
    const QString coluna = sessenta ? kColunaFundeb60 : kColunaFundeb40;
    auto saldo = [&](const QDate& dia) {
        return m_consultaValor(texto(QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS SALDO FROM ORDCAI "
                                                    "OD INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND "
                                                    "D.CONTA = OD.CONTA WHERE OD.DTLAN <= ")) +
                                   marca(dia) + (QStringLiteral(" ") + s),
                               QStringLiteral("SALDO"));
    };
    if (codigo == 58 || codigo == 59) {
        // Registered without cash: only at the end of the exercise.
        if (m_bimestre != QLatin1String("6"))
            return 0;
        // One reading of the year's unpaid commitments for both shares and line 89 (sqlApagarNacional).
        const double fundeb = m_consultaValor(sqlApagarNacional(ano), coluna);
        const double caixa = saldo(QDate(ano, 12, 31));
        return RestosSemCaixa::descoberto(fundeb, caixa);
    }
    // Paid with the previous exercise's surplus: none when the carried commitments took all the cash.
    const double apagar = m_consultaValor(sqlApagarAnterior(), coluna);
    const double caixa = saldo(QDate(ano, 1, 1));
    if (apagar > caixa)
        return 0;
    // The bank account is the payment's own (CONTA and CONTAD): CONTAD alone would meet the details
    // of every account that has the same number.
    const QString sBanco = troca(troca(s, "_.", "2."), "D.", "DD.");
    return m_consultaValor(texto(QStringLiteral("SELECT COALESCE(SUM(A.VALOR), 0) AS FUNDEB FROM RATEIO_PAGAMENTO "
                                                "A INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS D ON "
                                                "D.FICHA = DESPES.FICHA INNER JOIN DESCON_DETALHE DD ON DD.CONTAD = "
                                                "A.CONTAD AND DD.CONTA = A.CONTA WHERE (A.DTLAN <= ")) +
                               p() + (QStringLiteral(") AND D.EXTRA = 'N' ") + sBanco),
                           QStringLiteral("FUNDEB"));
}

double MontaAnexo8::valorDeducaoFundebGo(int codigo) const
{
    const bool v2020 = m_edicao->codigos2020;
    const QString funcoes5 = QStringLiteral("((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE "
                                            "'12.361%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.366%'))");
    const QString funcoes3 =
        QStringLiteral("((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.361%'))");
    const QString semElementos =
        QStringLiteral("  AND DESPES.CATEC NOT LIKE '_._.__.30.07%' AND DESPES.CATEC  NOT LIKE '_._.__.01%' AND "
                       "DESPES.CATEC  NOT LIKE '_._.__.03%' AND DESPES.CATEC  NOT LIKE '_._.__.34.01%' AND "
                       "DESPES.CATEC  NOT LIKE '_._.__.34.02%'  ");
    const QString soElementos =
        QStringLiteral("  AND ((DESPES.CATEC LIKE '_._.__.30.07%') OR (DESPES.CATEC LIKE '_._.__.01%') OR "
                       "(DESPES.CATEC LIKE '_._.__.03%') OR (DESPES.CATEC  LIKE '_._.__.34.01%') OR (DESPES.CATEC  "
                       "LIKE '_._.__.34.02%'))  ");
    auto familia = [](const char* f) { return QStringLiteral(" AND (") + codigoGo(f) + QLatin1Char(')'); };
    QString s1;
    QString s2;
    switch (codigo) {
    case 58:
    case 59: {
        const char* f = codigo == 58 ? "118" : "119";
        s1 = QStringLiteral("AND ") + funcoes5 + familia(f) + semElementos;
        s2 = familia(f) + QLatin1Char(' ');
        break;
    }
    case 61:
    case 62:
        s1 = QStringLiteral("AND ") + funcoes3 + familia(codigo == 61 ? "218" : "219") + QStringLiteral("  ");
        break;
    case 64:
    case 65:
        s1 = QStringLiteral("AND ") + funcoes3 + familia(codigo == 64 ? "118" : "119") + soElementos;
        break;
    default:
        break;
    }
    if (codigo == 58 || codigo == 59) {
        const double fundeb = m_consultaValor(
            texto(
                QStringLiteral("SELECT SUM(COALESCE((A.APAGAR - A.NPROCESSADO), 0)) AS FUNDEB FROM CALCULA_APAGAR(")) +
                p() +
                QStringLiteral(") A INNER JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES ON DESPES.PKEMP = "
                               "A.PKEMP WHERE D.EXTRA = 'N' and EXTRACT(YEAR FROM DESPES.DATAE) = ") +
                marca(anoFim()) + (QStringLiteral(" ") + s1),
            QStringLiteral("FUNDEB"));
        const double saldo =
            m_consultaValor(texto(QStringLiteral(
                                "SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS SALDO FROM ORDCAI OD INNER JOIN "
                                "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= ")) +
                                p() + (QStringLiteral(" ") + s2),
                            QStringLiteral("SALDO"));
        return RestosSemCaixa::descoberto(fundeb, saldo);
    }
    if (v2020 && (codigo == 60 || codigo == 61))
        return m_consultaValor(texto(QStringLiteral("SELECT COALESCE(SUM(DESPES.VADEM), 0) AS FUNDEB FROM DESPES "
                                                    "INNER JOIN DESDIS D ON D.FICHA = DESPES.FICHA WHERE "
                                                    "(DESPES.DATAE <= ")) +
                                   p() + (QStringLiteral(") AND D.EXTRA = 'N' ") + s1),
                               QStringLiteral("FUNDEB"));
    return m_consultaValor(texto(QStringLiteral("SELECT COALESCE(SUM(A.VALOR), 0) AS FUNDEB FROM VIEWLIQ A INNER JOIN "
                                                "DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = "
                                                "DESPES.FICHA WHERE (A.DATAE <= ")) +
                               p() + (QStringLiteral(") AND D.EXTRA = 'N' ") + s1),
                           QStringLiteral("FUNDEB"));
}

double MontaAnexo8::valorControleRecursos(int codigo) const
{
    const bool go = listaGo();
    const int c = go ? codigo - 3 : codigo;
    const int ano = anoFim();
    if (c == 68) {
        const QString fontes = QString::fromLatin1(kFontesFundeb);
        const BoundSql inicioDoAno = marca(QDate(ano, 1, 1));
        return m_consultaValor(
            texto(QStringLiteral("WITH RECURSIVE SALDO_CONTA AS  (  SELECT COALESCE(SUM(DE.VADEM), 0) AS "
                                 "DESPESA_EMP_ACUMULADA, (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) FROM ORDCAI OD "
                                 "INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE "
                                 "OD.DTLAN <= ")) +
                inicioDoAno +
                (QStringLiteral(" AND ") + fontes +
                 QStringLiteral(") AS SALDO_CONTAS FROM DESPES DE INNER JOIN DESDIS X ON X.FICHA = DE.FICHA  WHERE "
                                "X.BALCO LIKE '3211%'  AND DE.DATAE + 0 <= ")) +
                inicioDoAno +
                (QStringLiteral(" AND ") + troca(fontes, "D.", "DE.") +
                 QStringLiteral(")SELECT (SALDO_CONTAS - DESPESA_EMP_ACUMULADA) AS SALDO FROM SALDO_CONTA ")),
            QStringLiteral("SALDO"));
    }
    if (c == 69) {
        const QString fontes =
            QStringLiteral("AND ((%1 LIKE '2.112%') OR (%1 LIKE '2.113%') OR (%1 LIKE '2.114%') OR (%1 LIKE '2.115%') "
                           "OR (%1 LIKE '2.116%') OR (%1 LIKE '2.117%')) ");
        // The first trimester of the exercise.
        const BoundSql trimestre = marca(QDate(ano, 3, 31));
        if (m_edicao->pagamentosRateadosGo)
            return m_consultaValor(
                texto(QStringLiteral("SELECT COALESCE(SUM(V.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO V INNER JOIN "
                                     "DESCON_DETALHE DE ON DE.CONTAD = V.CONTAD AND DE.CONTA = V.CONTA  LEFT JOIN "
                                     "FONTE_STN FONTE_STN_CONTA            ON FONTE_STN_CONTA.FONTE_STN = DE.FONTE_STN "
                                     "  INNER JOIN DESPES                             ON DESPES.PKEMP=V.PKEMP          "
                                     "             INNER JOIN DESDIS                             ON "
                                     "DESDIS.FICHA=DESPES.FICHA                WHERE V.DTLAN <= ")) +
                    trimestre +
                    (QStringLiteral("  AND DESDIS.EXTRA = 'N' ") +
                     fontes.arg(QStringLiteral("FONTE_STN_CONTA.FONTE_STN"))),
                QStringLiteral("VALOR"));
        return m_consultaValor(texto(QStringLiteral("SELECT COALESCE(SUM(V.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO V "
                                                    "INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = V.CONTAD AND DE.CONTA "
                                                    "= V.CONTA WHERE V.DTLAN <= ")) +
                                   trimestre + (QStringLiteral(" ") + fontes.arg(QStringLiteral("DE.FONTE_STN"))),
                               QStringLiteral("VALOR"));
    }
    return 0;
}

// --- code block C and its variants ----------------------------------------------------------

BoundSql MontaAnexo8::sqlComplementacao() const
{
    const QString inicio =
        m_bimestre == QLatin1String("6")
            ? QStringLiteral("SELECT CAST(coalesce(SUM(V.VADEM),0) AS DOUBLE PRECISION) AS ACUMULADA FROM DESPES V "
                             "INNER JOIN DESDIS D ON D.FICHA = V.FICHA WHERE V.DATAE <= ")
            : QStringLiteral("SELECT CAST(coalesce(SUM(V.VADEM),0) AS DOUBLE PRECISION) AS ACUMULADA FROM VIEWLIQ V "
                             "INNER JOIN DESPES DE ON DE.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = DE.FICHA "
                             "WHERE V.DATAE <= ");
    return texto(inicio) + p() +
           QStringLiteral(" AND ((D.FONTE_STN LIKE '1.114%') OR (D.FONTE_STN LIKE '1.115%') OR (D.FONTE_STN LIKE "
                          "'1.117%')) ");
}

BoundSql MontaAnexo8::sqlSuperavitImpostos(bool comOrdpag) const
{
    return texto(QStringLiteral("SELECT COALESCE(SUM(V.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO V INNER JOIN DESPES ON "
                                "DESPES.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = DESPES.FICHA INNER JOIN "
                                "DESCON_DETALHE DE ON DE.CONTAD = V.CONTAD AND DE.CONTA = V.CONTA ") +
                 (comOrdpag ? QStringLiteral("INNER JOIN ORDPAG ON ORDPAG.ORDPG = V.ORDPG ") : QString()) +
                 QStringLiteral("WHERE V.DTLAN <= ")) +
           p() +
           QStringLiteral(" AND D.EXTRA = 'N' AND ((DE.FONTE_STN LIKE '2.111%') OR ((DE.FONTE_STN LIKE '2.001%') AND "
                          "(COALESCE(DE.TIPO_MSC, 'N') = 'ED'))) ");
}

QString MontaAnexo8::fonteImpostosEnsino()
{
    return QStringLiteral(
        "AND ((D.FONTE_STN LIKE '1.111%') OR ((D.FONTE_STN LIKE '1.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED'))) ");
}

QString MontaAnexo8::fonteGrupoGo(const QString& a, const QString& b)
{
    return QStringLiteral("AND ((%1 LIKE '%2%') OR (%1 LIKE '%3%')) ").arg(l(kCodigoGo), a, b);
}

BoundSql MontaAnexo8::sqlApagarDoAno(const QString& condicaoFonte) const
{
    const int ano = anoFim();
    return texto(QStringLiteral("SELECT SUM(COALESCE(A.APAGAR, 0)) AS EMPENHOS FROM CALCULA_APAGAR(")) +
           marca(QDate(ano, 12, 31)) +
           QStringLiteral(") A INNER JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                          "WHERE D.EXTRA = 'N' AND EXTRACT(YEAR FROM DESPES.DATAE) = ") +
           marca(ano) + (QStringLiteral(" AND ") + QString::fromLatin1(kFuncoesEnsino) + condicaoFonte);
}

BoundSql MontaAnexo8::sqlSaldoDoAno(const QString& condicaoFonte) const
{
    return texto(QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS SALDO FROM ORDCAI OD INNER JOIN "
                                "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= ")) +
           marca(QDate(anoFim(), 12, 31)) + (QStringLiteral(" ") + condicaoFonte);
}

BoundSql MontaAnexo8::sqlCancelados() const
{
    // The carried-over sheets through their BALCO, then their commitments: the date index would mark
    // every commitment of the year again for each sheet.
    return texto(QStringLiteral("SELECT COALESCE(SUM(A.VADEM)*-1,0) AS CANCELADO        FROM DESPES A        INNER "
                                "JOIN DESDIS D ON D.FICHA=A.FICHA        WHERE        D.BALCO LIKE '3211%' AND "
                                "A.VADEM < 0 AND A.DATAE + 0 <= ")) +
           p() +
           QStringLiteral(" AND ((D.FONTE_STN LIKE '_.111%') OR (D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE "
                          "'_.113%') OR (D.FONTE_STN LIKE '_.114%') OR (D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN "
                          "LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%') OR ((D.FONTE_STN LIKE '_.001%') AND "
                          "(COALESCE(D.TIPO_MSC, 'N') = 'ED') AND ((COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE '12.361%') OR "
                          "(COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE '12.365%') OR (COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE "
                          "'12.366%') OR (COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE '12.367%') OR (COALESCE(D.CFPRO, "
                          "A.CFPRO_ANT) LIKE '12.368%') OR (COALESCE(D.CFPRO, A.CFPRO_ANT) LIKE '12.122%')))) ");
}

BoundSql MontaAnexo8::sqlLiquidadoGo(const QString& a, const QString& b) const
{
    return texto(QStringLiteral("SELECT COALESCE(SUM(V.VADEM),0) AS VALOR FROM VIEWLIQ V INNER JOIN DESPES DE ON "
                                "DE.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = DE.FICHA WHERE V.DATAE <= ")) +
           p() +
           (QStringLiteral(" AND D.EXTRA = 'N' AND ((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.361%') OR (D.CFPRO "
                           "LIKE '12.365%') OR (D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE '12.367%')) ") +
            fonteGrupoGo(a, b));
}

BoundSql MontaAnexo8::sqlNaoAdmitidasGo() const
{
    return texto(QStringLiteral("SELECT COALESCE(SUM(DESPES.VADEM),0) AS VALOR FROM DESPES INNER JOIN DESDIS D ON "
                                "D.FICHA = DESPES.FICHA WHERE DESPES.DATAE <= ")) +
           p() +
           (QStringLiteral(" AND D.EXTRA = 'N' AND ((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.361%') OR (D.CFPRO "
                           "LIKE '12.365%') OR (D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE '12.367%')) AND ((") +
            codigoGo("118") + QStringLiteral(" OR ") + codigoGo("119") + QStringLiteral(" OR ") + codigoGo("101") +
            QStringLiteral(" OR ") + codigoGo("100")) +
           QStringLiteral(")) AND ((DESPES.CATEC LIKE '_._.__.30.07%') OR (DESPES.CATEC LIKE '_._.__.01%') OR "
                          "(DESPES.CATEC LIKE '_._.__.03%') OR (DESPES.CATEC LIKE '_._.__.34.01%') OR (DESPES.CATEC "
                          "LIKE '_._.__.34.02%')) ");
}
