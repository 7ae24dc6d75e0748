#include "tests/annexes/referencias/ReferenciaRreo1.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/SqlList.h"

#include <QRegularExpression>

#include <array>
#include <map>

// Annex 1's statements as they were written by hand, each line's sums in SQL: the reference its rules
// are compared with. Nothing here is run by the program.
namespace {

// The commitments condition that leaves out those of type "RD" and those pointing to one (a commitment
// without a type stays), read through the primary key of the commitment pointed to, once per
// commitment, rather than as a list of every "RD" commitment.
const QString kComDespesaPessoal =
    QStringLiteral("AND COALESCE(Y.TPEM, '') <> 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = "
                   "Y.PKEMPA AND A.TPEM = 'RD') ");
// The unprocessed balance column of the sixth bimester.
const QString kSqlRpNaoProcessado =
    QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                   "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");

// ---------------------------------------------------------------------------------------------
// National and RO revenue statements
// ---------------------------------------------------------------------------------------------

// A revenue line's conditions: on its own items (Y.) and on the deduction items that reduce them
// (Y. the deduction, X. the item it reduces).
struct CondicaoReceita
{
    QString linha;
    QString deducao;
};

// The deduction's condition is the line's, moved onto the reduced item, under a deduction code.
CondicaoReceita condicao(const QString& linha)
{
    QString sobreX = linha;
    sobreX.replace(QStringLiteral("Y."), QStringLiteral("X.")).replace(QStringLiteral("y."), QStringLiteral("X."));
    return {linha, QStringLiteral(" AND (Y.CODRE LIKE '9%') ") + sobreX};
}

CondicaoReceita simples(const QString& p)
{
    return condicao(QStringLiteral("AND (Y.CODRE LIKE '%1%') ").arg(p));
}

// The capital lines leave out the codes whose eighth digit is 2, 4, 5, 6, 7 or 8 (counted among the
// other current revenues by line 41).
QString exclusoesDeCapital(const QString& p)
{
    const QString q = p.leftJustified(4, QLatin1Char('_'));
    QString c;
    for (const char d : {'2', '4', '5', '6', '7', '8'})
        c += QStringLiteral(" AND (Y.CODRE NOT LIKE '%1.__._.%2%')").arg(q).arg(QLatin1Char(d));
    return c;
}

CondicaoReceita capital(const QString& p)
{
    return condicao(QStringLiteral("AND (Y.CODRE LIKE '%1%')").arg(p) + exclusoesDeCapital(p) + QLatin1Char(' '));
}

// Line 78: the pension resources of earlier years, with no deduction (the pattern matches nothing).
CondicaoReceita recursosRpps()
{
    return {QStringLiteral("AND (Y.CODRE LIKE '999%') "), QStringLiteral(" AND (Y.CODRE LIKE '-1%') ")};
}

// The intra-budget twin of a condition: every code pattern's first digit 1 becomes 7 and 2 becomes 8
// (the deduction codes of 9 stay).
QString intra(QString c)
{
    static const QRegularExpression padrao(QStringLiteral("LIKE\\s*'([12])"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatchIterator it = padrao.globalMatch(c); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int digito = int(m.capturedStart(1));
        c[digito] = c.at(digito) == QLatin1Char('1') ? QLatin1Char('7') : QLatin1Char('8');
    }
    return c;
}

CondicaoReceita intra(const CondicaoReceita& c)
{
    return {intra(c.linha), intra(c.deducao)};
}

const QString kDemaisCorrentes =
    QStringLiteral(" AND ((Y.CODRE LIKE '199%') OR (Y.CODRE LIKE '2___.__._.2%') OR (Y.CODRE LIKE '2___.__._.4%') OR "
                   "(Y.CODRE LIKE '2___.__._.5%')  OR (Y.CODRE LIKE '2___.__._.6%') OR (Y.CODRE LIKE '2___.__._.7%') "
                   "OR (Y.CODRE LIKE '2___.__._.8%')) ");

// Internal (211) and external (212) credit operations without their two refinancing codes.
QString operacoesDeCredito(const char* prefixo, const char* mobiliaria, const char* contratual)
{
    return QStringLiteral("AND (Y.CODRE LIKE '%1%') AND (Y.CODRE NOT LIKE '%2%') AND (Y.CODRE NOT LIKE  '%3%')")
               .arg(QLatin1String(prefixo), QLatin1String(mobiliaria), QLatin1String(contratual)) +
           exclusoesDeCapital(QLatin1String(prefixo)) + QLatin1Char(' ');
}

using Receitas = EdicaoDeTabela<CondicaoReceita>;
using MudancaDeReceita = Mudanca<CondicaoReceita>;

CondicaoReceita simples(const char* p)
{
    return simples(QLatin1String(p));
}

CondicaoReceita capital(const char* p)
{
    return capital(QLatin1String(p));
}

// The main lines of 2019 to 2021; the intra-budget ones are added by comIntra.
const Receitas kReceitasPrincipais{
    {4, simples("111")},
    {5, simples("112")},
    {6, simples("113")},
    {8, simples("121")},
    {9, simples("122")},
    {10, simples("123")},
    {11, simples("124")},
    {13, simples("131")},
    {14, simples("132")},
    {15, simples("133")},
    {16, simples("134")},
    {17, simples("135")},
    {18, simples("136")},
    {19, simples("139")},
    {20, simples("14")},
    {21, simples("15")},
    {23, simples("161")},
    {24, simples("162")},
    {25, simples("163")},
    {26, simples("164")},
    {27, simples("169")},
    {29, simples("171")},
    {30, simples("172")},
    {31, simples("173")},
    {32, simples("174")},
    {33, simples("175")},
    {34, simples("176")},
    {35, simples("177")},
    {36, simples("178")},
    {38, simples("191")},
    {39, simples("192")},
    {40, simples("193")},
    {41, condicao(kDemaisCorrentes)},
    {44, condicao(operacoesDeCredito("211", "2111.00.2", "2118.01.6"))},
    {45, condicao(operacoesDeCredito("212", "2121.00.2", "2128.01.6"))},
    {47, capital("221")},
    {48, capital("222")},
    {49, capital("223")},
    {50, capital("23")},
    {52, capital("241")},
    {53, capital("242")},
    {54, capital("243")},
    {55, capital("244")},
    {56, capital("245")},
    {57, capital("246")},
    {58, capital("247")},
    {59, capital("248")},
    {61, capital("291")},
    {62, capital("293")},
    {63, capital("294")},
    {64, capital("299")},
    {65, condicao(QStringLiteral(
             " AND ((Y.CODRE LIKE '7%') OR (Y.CODRE LIKE '8%')) AND (Y.CODRE NOT LIKE '8111.00.2%')   AND (Y.CODRE NOT "
             "LIKE '8118.01.6%') AND (Y.CODRE NOT LIKE '8121.00.2%') AND (Y.CODRE NOT LIKE '8128.01.6%') "))},
    {69, condicao(QStringLiteral(" AND ((Y.CODRE LIKE '2111.00.2%') OR (Y.CODRE LIKE '8111.00.2%'))"))},
    {70, condicao(QStringLiteral("AND ((Y.CODRE LIKE '2118.01.6%') OR (Y.CODRE LIKE '8118.01.6%'))"))},
    {72, condicao(QStringLiteral("AND ((Y.CODRE LIKE '2121.00.2%') OR (Y.CODRE LIKE '8121.00.2%')) "))},
    {73, condicao(QStringLiteral("AND ((Y.CODRE LIKE '2128.01.6%') OR (Y.CODRE LIKE '8128.01.6%'))"))},
    {78, recursosRpps()},
};

// The main lines and their intra-budget twins: the condition of the main line `desloca` codes below,
// turned to 7 and 8.
QVector<Receitas::Linha> comIntra(const Receitas& principais, int desloca)
{
    QVector<Receitas::Linha> l = principais.linhas();
    for (const auto& [codigo, c] : principais.linhas())
        if (codigo >= 2 && codigo <= 64)
            l << Receitas::Linha(codigo + desloca, intra(c));
    return l;
}

const Receitas kReceitas2019(comIntra(kReceitasPrincipais, 102));

// 2022: lines 35 to 40, 58 and 59 on the year's codes.
const Receitas kReceitasPrincipais2022(
    kReceitasPrincipais,
    {
        MudancaDeReceita::troca(35, simples("179")),
        MudancaDeReceita::retira(36),
        MudancaDeReceita::acrescenta(37, simples("191")),
        MudancaDeReceita::troca(38, simples("192")),
        MudancaDeReceita::troca(39, simples("193")),
        MudancaDeReceita::troca(40, simples("194")),
        MudancaDeReceita::troca(58, condicao(QStringLiteral("AND ((Y.CODRE LIKE '247%') OR (Y.CODRE LIKE '2491%'))") +
                                             exclusoesDeCapital(QStringLiteral("247")) + QLatin1Char(' '))),
        MudancaDeReceita::troca(59, condicao(QStringLiteral("AND ((Y.CODRE LIKE '248%') OR (Y.CODRE LIKE '249%'))") +
                                             exclusoesDeCapital(QStringLiteral("248")) +
                                             exclusoesDeCapital(QStringLiteral("249")) + QLatin1Char(' '))),
    });

// The intra-budget lines two codes further on, three of them on codes of their own.
const Receitas kReceitasComIntra2022(comIntra(kReceitasPrincipais2022, 104));
const Receitas kReceitas2022(kReceitasComIntra2022, {
                                                        MudancaDeReceita::troca(139, simples("779")),
                                                        MudancaDeReceita::troca(162, capital("847")),
                                                        MudancaDeReceita::troca(163, capital("848")),
                                                    });

// A municipality of RS reads line 35 of 2022 on the code of 2021.
const Receitas kReceitasRs2022(kReceitas2022, {MudancaDeReceita::troca(35, simples("177"))});

// RO's court: lower-case conditions, the capital lines without exclusions, the refinancing codes
// written with the points RECDIS carries.
CondicaoReceita simplesRo(const char* p)
{
    return condicao(QStringLiteral("and (y.codre like '%1%') ").arg(QLatin1String(p)));
}

const Receitas kReceitasPrincipaisRo{
    {4, simplesRo("111")},
    {5, simplesRo("112")},
    {6, simplesRo("113")},
    {8, simplesRo("121")},
    {9, simplesRo("122")},
    {10, simplesRo("123")},
    {11, simplesRo("124")},
    {13, simplesRo("131")},
    {14, simplesRo("132")},
    {15, simplesRo("133")},
    {16, simplesRo("134")},
    {17, simplesRo("135")},
    {18, simplesRo("136")},
    {19, simplesRo("139")},
    {20, simplesRo("14")},
    {21, simplesRo("15")},
    {23, simplesRo("161")},
    {24, simplesRo("162")},
    {25, simplesRo("163")},
    {26, simplesRo("164")},
    {27, simplesRo("169")},
    {29, simplesRo("171")},
    {30, simplesRo("172")},
    {31, simplesRo("173")},
    {32, simplesRo("174")},
    {33, simplesRo("175")},
    {34, simplesRo("176")},
    {35, simplesRo("177")},
    {36, simplesRo("178")},
    {38, simplesRo("191")},
    {39, simplesRo("192")},
    {40, simplesRo("193")},
    {41, simplesRo("199")},
    {44, condicao(QStringLiteral("and (y.CODRE like '211%') and (y.CODRE NOT LIKE '2111.00.2.1%') AND (y.CODRE NOT "
                                 "LIKE  '2118.01.6.1%') "))},
    {45, condicao(QStringLiteral("and (y.codre like '212%') AND (y.CODRE NOT LIKE '2121.00.2.1%') AND (y.CODRE NOT "
                                 "LIKE  '2128.01.6.1%') "))},
    {47, simplesRo("221")},
    {48, simplesRo("222")},
    {49, simplesRo("223")},
    {50, simplesRo("23")},
    {52, simplesRo("241")},
    {53, simplesRo("242")},
    {54, simplesRo("243")},
    {55, simplesRo("244")},
    {56, simplesRo("245")},
    {57, simplesRo("246")},
    {58, simplesRo("247")},
    {59, simplesRo("248")},
    {61, simplesRo("291")},
    {62, simplesRo("293")},
    {63, simplesRo("294")},
    {64, simplesRo("299")},
    {65, condicao(QStringLiteral("and ((y.codre like '7%') or (y.codre like '8%')) "))},
    {69, simplesRo("2111.00.2.1")},
    {70, simplesRo("2118.01.6.1")},
    {72, simplesRo("2121.00.2.1")},
    {73, simplesRo("2128.01.6.1")},
    {78, recursosRpps()},
};

const Receitas kReceitasRo(comIntra(kReceitasPrincipaisRo, 102));

// The forecast, its alterations and the collections of the line's own items, plus those of the
// deduction items RECORC_DEDUCOES links to them: in the bimester (both dates) and up to its end.
// The per-account statements sum each account's movements in sub-selects that reach them through the
// account's key; their dates are compared as "+ 0" so that Firebird does not also walk the date
// index, which marks every movement of the period again for each account.
QString consultaReceita(const CondicaoReceita& c, const QString& inicio, const QString& fim)
{
    const QString arrecadacao = QStringLiteral("RECEIT Z");
    const QString noPeriodo = QStringLiteral("AND Z.DTLAN + 0 BETWEEN ") + inicio + QStringLiteral(" and ") + fim;
    const QString ateOFim = QStringLiteral("AND Z.DTLAN + 0 <= ") + fim;
    QString linhaA = c.linha;
    linhaA.replace(QStringLiteral("Y."), QStringLiteral("A.")).replace(QStringLiteral("y."), QStringLiteral("A."));
    QString deducaoAC = c.deducao;
    deducaoAC.replace(QStringLiteral("Y."), QStringLiteral("A.")).replace(QStringLiteral("X."), QStringLiteral("C."));
    const QString arrecadado = QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM ") + arrecadacao +
                               QStringLiteral(" INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") +
                               c.linha + QStringLiteral(" AND Y.FICHA = A.FICHA ");
    const QString deduzido =
        QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM ") + arrecadacao +
        QStringLiteral(" INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = "
                       "Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
        c.deducao + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA ");
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                          "Y.EXTRA = 'N' ") +
           c.linha + QStringLiteral(" AND Z.DTLAN + 0 <= ") + fim +
           QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") + arrecadado + noPeriodo +
           QStringLiteral("),0) AS ARRECADACAO_PERIODO, ") + arrecadado + ateOFim +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A WHERE A.EXTRA = 'N' ") + linhaA +
           QStringLiteral("GROUP BY A.FICHA UNION ALL SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
           c.deducao + QStringLiteral(" AND Z.DTLAN + 0 <= ") + fim +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") + deduzido +
           noPeriodo + QStringLiteral("),0) AS ARRECADACAO_PERIODO, ") + deduzido + ateOFim +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = "
                          "A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           deducaoAC +
           QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + "
                          "ALTERACAO) as VlAtualizado, sum(ARRECADACAO_PERIODO) as VlPeriodo, "
                          "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
}

// ---------------------------------------------------------------------------------------------
// National and RO expense statements
// ---------------------------------------------------------------------------------------------

QString semIntra(const char* prefixo)
{
    return QStringLiteral("Y.CATEC_STN LIKE '%1%' AND Y.CATEC_STN NOT LIKE '%1.91%' ").arg(QLatin1String(prefixo));
}

QString soIntra(const char* prefixo)
{
    return QStringLiteral("Y.CATEC_STN LIKE '%1.91%' ").arg(QLatin1String(prefixo));
}

// The debt amortisation of 2021 as the condition was once written: it negates an OR of NOT LIKE
// tests, which holds for every subfunction, so every 76 and 77 commitment left the line.
[[maybe_unused]] const char* const kAmortizacao2021Original =
    " ((Y.CATEC_STN LIKE '4.6%')  AND (Y.CATEC_STN NOT LIKE '4.6.91%')  AND NOT ((Y.CATEC_STN LIKE '4.6.__.76%') AND "
    "((D.SUBFUNCAO NOT LIKE '841%') OR (D.SUBFUNCAO NOT LIKE '842%') OR (D.SUBFUNCAO NOT LIKE '843') OR (D.SUBFUNCAO "
    "NOT LIKE '844%'))) AND NOT ((Y.CATEC_STN LIKE '4.6.__.77%') AND ((D.SUBFUNCAO NOT LIKE '841%') OR (D.SUBFUNCAO "
    "NOT LIKE '842%') OR (D.SUBFUNCAO NOT LIKE '843') OR (D.SUBFUNCAO NOT LIKE '844%') OR (D.SUBFUNCAO NOT LIKE "
    "'846%'))) ) ";

// What it means: a 76 commitment leaves the line only when the refinancing lines take it
// (subfunctions 841 to 844), a 77 commitment only with 841 to 844 or 846.
const char* const kAmortizacao2021 =
    " ((Y.CATEC_STN LIKE '4.6%')  AND (Y.CATEC_STN NOT LIKE '4.6.91%')  AND NOT ((Y.CATEC_STN LIKE '4.6.__.76%') AND "
    "(COALESCE(D.SUBFUNCAO, '') IN ('841', '842', '843', '844'))) AND NOT ((Y.CATEC_STN LIKE '4.6.__.77%') AND "
    "(COALESCE(D.SUBFUNCAO, '') IN ('841', '842', '843', '844', '846'))) ) ";

using Despesas = EdicaoDeTabela<QString>;
using MudancaDeDespesa = Mudanca<QString>;

const Despesas kDespesas2019{
    {82, semIntra("3.1")},
    {83, semIntra("3.2")},
    {84, semIntra("3.3")},
    {86, semIntra("4.4")},
    {87, semIntra("4.5")},
    {88, QStringLiteral(" (((Y.CATEC_STN LIKE '4.6%') AND (Y.CATEC_STN NOT LIKE '4.6.__.76%') AND (Y.CATEC_STN NOT "
                        "LIKE '4.6.__.77%'))  OR (((Y.CATEC_STN LIKE '4.6.__.76%') OR (Y.CATEC_STN LIKE "
                        "'4.6.__.77%'))  AND ((D.SUBFUNCAO NOT LIKE '841%') AND (D.SUBFUNCAO NOT LIKE '842%') AND "
                        "(D.SUBFUNCAO NOT LIKE '843') AND (D.SUBFUNCAO NOT LIKE '844%') AND (D.SUBFUNCAO NOT LIKE "
                        "'846%')))) AND Y.CATEC_STN NOT LIKE '4.6.91%' ")},
    {89, QStringLiteral("Y.CATEC_STN LIKE '9.9%' AND D.CFPRO LIKE '99.999%' ")},
    {90, QStringLiteral("Y.CATEC_STN LIKE '_._.91%' ")},
    {94, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.76%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR "
                        "(D.SUBFUNCAO = '846')) ")},
    {95, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.77%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR "
                        "(D.SUBFUNCAO = '846')) ")},
    {97, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.76%' AND ((D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO = '844')) ")},
    {98, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.77%' AND ((D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO LIKE '844')) ")},
    {102, QStringLiteral("Y.CATEC_STN LIKE '9%' AND D.CFPRO LIKE '99.997%' ")},
    {169, soIntra("3.1")},
    {170, soIntra("3.2")},
    {171, soIntra("3.3")},
    {173, soIntra("4.4")},
    {174, soIntra("4.5")},
    {175, soIntra("4.6")},
};

QString refinanciamento(const char* elemento, const char* subfuncoes)
{
    return QStringLiteral("(Y.CATEC_STN LIKE '4.6.__.%1%' AND (%2))  AND Y.CATEC_STN NOT LIKE '4.6.91.%1%' ")
        .arg(QLatin1String(elemento), QLatin1String(subfuncoes));
}

const char* const kSubfuncoes841843846 = "(D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR (D.SUBFUNCAO = '846')";
const char* const kSubfuncoes841843 = "(D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843')";
const char* const kSubfuncoes842844 = "(D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO LIKE '844')";
const char* const kSubfuncoes842844846 =
    "(D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO LIKE '844') OR (D.SUBFUNCAO LIKE '846')";

const Despesas kDespesas2020(
    kDespesas2019,
    {
        MudancaDeDespesa::troca(94, refinanciamento("76", kSubfuncoes841843846)),
        MudancaDeDespesa::troca(95, refinanciamento("77", kSubfuncoes841843846)),
        MudancaDeDespesa::troca(97, refinanciamento("76", "(D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO = '844')")),
        MudancaDeDespesa::troca(98, refinanciamento("77", kSubfuncoes842844)),
    });

const Despesas kDespesas2021(kDespesas2020,
                             {
                                 MudancaDeDespesa::troca(88, QLatin1String(kAmortizacao2021)),
                                 MudancaDeDespesa::troca(94, refinanciamento("76", kSubfuncoes841843)),
                                 MudancaDeDespesa::troca(95, refinanciamento("77", kSubfuncoes841843)),
                                 MudancaDeDespesa::troca(98, refinanciamento("77", kSubfuncoes842844846)),
                             });

// 2022: the transfers to municipalities out of the other current expense, the lines from 85 on two
// codes further (2021's conditions) and the intra-budget ones with them.
const Despesas kDespesas2022{
    {82, semIntra("3.1")},
    {83, semIntra("3.2")},
    {84, semIntra("3.3")},
    {85, QStringLiteral("Y.CATEC_STN LIKE '3.3.40.81%' ")},
    {86, QStringLiteral("Y.CATEC_STN LIKE '3.3%' AND Y.CATEC_STN NOT LIKE '3.3.91%' AND Y.CATEC_STN NOT LIKE "
                        "'3.3.40.81%' ")},
    {88, semIntra("4.4")},
    {89, semIntra("4.5")},
    {90, QLatin1String(kAmortizacao2021)},
    {91, QStringLiteral("Y.CATEC_STN LIKE '9.9%' AND D.CFPRO LIKE '99.999%' ")},
    {92, QStringLiteral("Y.CATEC_STN LIKE '_._.91%' ")},
    {96, refinanciamento("76", kSubfuncoes841843)},
    {97, refinanciamento("77", kSubfuncoes841843)},
    {99, refinanciamento("76", "(D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO = '844')")},
    {100, refinanciamento("77", kSubfuncoes842844846)},
    {104, QStringLiteral("Y.CATEC_STN LIKE '9%' AND D.CFPRO LIKE '99.997%' ")},
    {171, soIntra("3.1")},
    {172, soIntra("3.2")},
    {173, soIntra("3.3")},
    {175, soIntra("4.4")},
    {176, soIntra("4.5")},
    {177, soIntra("4.6")},
};

const Despesas kDespesasRo(
    kDespesas2019,
    {
        MudancaDeDespesa::troca(88, QStringLiteral("Y.CATEC_STN LIKE '4.6%' AND Y.CATEC_STN NOT LIKE '4.6.91%' AND "
                                                   "Y.CATEC_STN NOT LIKE '4.6.__.76%' AND Y.CATEC_STN NOT LIKE "
                                                   "'4.6.__.77%'")),
        MudancaDeDespesa::troca(94, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.76%' AND (D.SUBFUNCAO LIKE '841' OR "
                                                   "D.SUBFUNCAO LIKE '843') ")),
        MudancaDeDespesa::troca(95, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.77%' AND (D.SUBFUNCAO LIKE '841' OR "
                                                   "D.SUBFUNCAO LIKE '843') ")),
        MudancaDeDespesa::troca(97, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.76%' AND (D.SUBFUNCAO LIKE '842' OR "
                                                   "D.SUBFUNCAO LIKE '844') ")),
        MudancaDeDespesa::troca(98, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.77%' AND (D.SUBFUNCAO LIKE '842' OR "
                                                   "D.SUBFUNCAO LIKE '844') ")),
    });

// The initial and updated appropriation of the line's items, their commitments and liquidations in
// the bimester and up to its end, and their payments up to its end (with the unprocessed balance in
// the sixth bimester).
QString consultaDespesa(const QString& filtro, const PeriodoAnexo1& p)
{
    const QString inicio = SqlList::literal(p.dataIni);
    const QString fim = SqlList::literal(p.dataFim);
    const QString comDespesaPessoal = kComDespesaPessoal;
    const QString sqlRpNaoProcessado = p.sextoBimestre ? kSqlRpNaoProcessado : QString();
    QString alteracao = filtro;
    alteracao.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
    QString itens = filtro;
    itens.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"))
        .replace(QStringLiteral("D."), QStringLiteral("B."));
    const QString empenhado =
        QStringLiteral("COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA "
                       "= Y.FICHA WHERE ") +
        filtro + QLatin1Char(' ') + comDespesaPessoal;
    const QString daFicha = QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N' ");
    // The liquidations in the bimester and up to its end, the payments up to its end.
    const QString liquidado = QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y "
                                             "ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
                              filtro;
    const QString liquidadoNoPeriodo =
        liquidado + QStringLiteral(" AND V.DATAE + 0 BETWEEN ") + inicio + QStringLiteral(" AND ") + fim;
    const QString liquidadoAteOFim = liquidado + QStringLiteral(" AND V.DATAE + 0 <= ") + fim;
    const QString pagoAteOFim =
        QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON "
                       "Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        filtro + QStringLiteral(" AND V.DTLAN + 0 <= ") + fim;
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
                          "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
                          "D.ficha = Z.ficha WHERE ") +
           alteracao + QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN + 0 <= ") + fim +
           QStringLiteral("),0),0) AS VlAtualizado, ") + empenhado + QStringLiteral(" AND Y.DATAE + 0 BETWEEN ") +
           inicio + QStringLiteral(" and ") + fim + daFicha + QStringLiteral("),0) as DESPESA_EMP_PERIODO, ") +
           empenhado + QStringLiteral(" AND Y.DATAE + 0 <= ") + fim + daFicha +
           QStringLiteral("),0) as DESPESA_EMP_ACUMULADA, ") + liquidadoNoPeriodo + daFicha +
           QStringLiteral("),0) AS DESPESA_LIQ_PERIODO, ") + liquidadoAteOFim + daFicha +
           QStringLiteral("),0) AS DESPESA_LIQ_ACUMULADA, ") + pagoAteOFim + daFicha +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE ") + itens +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum "
                          "(vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_PERIODO) AS DEMP_BIM, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_PERIODO) AS DLIQ_BIM, "
                          "SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA");
}

// ---------------------------------------------------------------------------------------------
// SP's ledger statements
// ---------------------------------------------------------------------------------------------

const char* const kDebitoMenosCredito = "SUM(P.DEBIT) - SUM(P.CREDI)";
const char* const kCreditoMenosDebito = "SUM(P.CREDI) - SUM(P.DEBIT)";

// One ledger column: the balance of `contas` for the line's codes, up to `ate` (a condition on the
// movement's date or month).
QString colunaSp(const char* saldo, const QString& contas, const QString& filtro, const QString& ate, const char* alias)
{
    return QStringLiteral(" COALESCE((SELECT (CAST(COALESCE(%1, 0) AS NUMERIC(14,2))) FROM CONDIA_JUV P WHERE ")
               .arg(QLatin1String(saldo)) +
           contas + filtro + QStringLiteral(" AND (P.IE <= 32) AND ") + ate + QStringLiteral(") ,0) AS ") +
           QLatin1String(alias);
}

// interna and externa: the year's codes of the internal and external credit operations.
QString filtroReceitaSp(int codigo, const char* interna, const char* externa)
{
    static const std::map<int, const char*> prefixos{{2, "11"},  {3, "12"},  {4, "13"},  {5, "14"},
                                                     {6, "15"},  {7, "16"},  {8, "17"},  {9, "19"},
                                                     {12, "22"}, {13, "23"}, {14, "24"}, {15, "29"}};
    if (const auto it = prefixos.find(codigo); it != prefixos.end())
        return QStringLiteral("and (P.codre like '%1%') ").arg(QLatin1String(it->second));
    switch (codigo) {
    case 11:
        return QStringLiteral("and (P.codre like '21%') and (P.codre not like '%1%')  and (P.codre not like '%2%') ")
            .arg(QLatin1String(interna), QLatin1String(externa));
    case 16:
        return QStringLiteral("and ((P.codre like '1%') OR (P.codre like '2%') or (P.codre like '7%') or (P.codre "
                              "like '11%') or (P.codre like '8%'))");
    case 17:
        return QStringLiteral("and ((P.codre like '7%') or (P.codre like '8%'))");
    case 19:
        return QStringLiteral("and ((P.codre like '%1%') or (P.codre like '%2%')) ")
            .arg(QLatin1String(interna), QLatin1String(externa));
    default:
        return {};
    }
}

QString filtroDespesaSp(int codigo)
{
    const auto semIntraSp = [](const char* prefixo) {
        return QStringLiteral("AND P.CDCATEC LIKE '%1%' AND P.CDCATEC NOT LIKE '%1.91%' ").arg(QLatin1String(prefixo));
    };
    switch (codigo) {
    case 24:
        return QLatin1Char(' ') + semIntraSp("3.1");
    case 25:
        return semIntraSp("3.2");
    case 26:
        return semIntraSp("3.3");
    case 28:
        return semIntraSp("4.4");
    case 29:
        return semIntraSp("4.5");
    case 30:
        return QStringLiteral(
            "AND P.CDCATEC LIKE '4.6%' AND P.CDCATEC NOT LIKE '4.6.91%' AND P.CDCATEC NOT LIKE '4.6.__.77%' ");
    case 31:
        return QStringLiteral("AND ((P.CDCATEC LIKE '9%') OR (P.CDCATEC LIKE '7%')) ");
    case 32:
        return QStringLiteral("AND ((P.CDCATEC LIKE '3._.91%') OR (P.CDCATEC LIKE '4._.91%')) ");
    case 34:
        return QStringLiteral("AND P.CDCATEC LIKE '4.6.__.77%' AND P.CDCATEC NOT LIKE '4.6.91.77%' ");
    default:
        return {};
    }
}

// The accounts of the columns of SP's revenue lines: the revenue's (lines 2 to 15), the deductions'
// (16) and those of the intra-budget revenue and the refinancing (17 and 19).
enum class GrupoReceitaSp { Receita, Deducao, IntraERefinanciamento };

GrupoReceitaSp grupoReceitaSp(int codigo)
{
    return codigo == 16  ? GrupoReceitaSp::Deducao
           : codigo > 16 ? GrupoReceitaSp::IntraERefinanciamento
                         : GrupoReceitaSp::Receita;
}

QString consultaReceitaSp(int codigo, const char* interna, const char* externa, const QString& fim)
{
    // Each column's accounts, those of the line's group.
    std::array<QString, 4> conta;
    switch (grupoReceitaSp(codigo)) {
    case GrupoReceitaSp::Receita:
        conta[0] = QStringLiteral(" (P.BALCO LIKE '52111%') ");
        conta[1] = conta[2] = QStringLiteral(" ((P.BALCO LIKE '52111%') OR (P.BALCO LIKE '5212101%') OR (P.BALCO LIKE "
                                             "'5212102%') OR (P.BALCO LIKE '52129%')) ");
        conta[3] = QStringLiteral("(P.BALCO LIKE '6212%') ");
        break;
    case GrupoReceitaSp::Deducao:
        conta[0] = QStringLiteral(" (P.BALCO LIKE '52112%') ");
        conta[1] = conta[2] = QStringLiteral(" ((P.BALCO LIKE '52112%') OR (P.BALCO LIKE '521210301%') OR (P.BALCO "
                                             "LIKE '5212104%') OR (P.BALCO LIKE '5212199%')) ");
        conta[3] = QStringLiteral("(P.BALCO LIKE '6213%') ");
        break;
    case GrupoReceitaSp::IntraERefinanciamento:
        conta[0] = QStringLiteral(" (P.BALCO LIKE '52111%') ");
        conta[1] = conta[2] = QStringLiteral(" ((P.BALCO LIKE '52111%') OR (P.BALCO LIKE '5212%')) ");
        conta[3] = QStringLiteral("(P.BALCO LIKE '6212%') ");
        break;
    }
    // The deductions reduce the revenue: their forecast and collection read with the signs reversed.
    const bool deducao = codigo == 16;
    const char* const previsao = deducao ? kCreditoMenosDebito : kDebitoMenosCredito;
    const char* const realizada = deducao ? kDebitoMenosCredito : kCreditoMenosDebito;
    const QString filtro = filtroReceitaSp(codigo, interna, externa);
    const QString ateFim = QStringLiteral("(P.DATAE <= '%1')").arg(fim);
    // The month of the period's end without its leading zero.
    const QString mesFim = QString::number(fim.mid(3, 2).toInt());
    // One row from RDB$DATABASE: CADCLI holds a row per entity and would multiply every amount.
    return QStringLiteral("WITH RECURSIVE CONTAS_RECEITA AS (SELECT '' AS TIPO,") +
           colunaSp(previsao, conta[0], filtro, ateFim, "DOT_INICIAL") + QLatin1Char(',') +
           colunaSp(previsao, conta[1], filtro, ateFim, "DOT_ATUAL") + QLatin1Char(',') +
           colunaSp(previsao, conta[2], filtro, QStringLiteral("(P.MES <= '%1')").arg(mesFim), "PREVISTA") +
           QLatin1Char(',') + colunaSp(realizada, conta[3], filtro, ateFim, "REALIZADA") +
           QStringLiteral(
               " FROM RDB$DATABASE ) SELECT COALESCE(sum(DOT_INICIAL), 0) AS DOT_INICIAL, COALESCE(sum(DOT_ATUAL), 0) "
               "AS DOT_ATUAL, COALESCE(sum(PREVISTA), 0) AS PREVISTA, COALESCE(sum(REALIZADA), 0) AS REALIZADA, "
               "COALESCE(sum(DOT_ATUAL - REALIZADA), 0) AS SALDO FROM CONTAS_RECEITA");
}

QString consultaDespesaSp(int codigo, const QString& fim)
{
    // Every expense line's columns read the same accounts.
    const QString conta[] = {QStringLiteral(" (P.BALCO LIKE '5221101%') "),
                             QStringLiteral(" ((P.BALCO LIKE '52212%') OR (P.BALCO LIKE '52219%')) "),
                             QStringLiteral("(P.BALCO LIKE '62213%') "),
                             QStringLiteral("((P.BALCO LIKE '6221303%') OR (P.BALCO LIKE '6221304%')) "),
                             QStringLiteral("(P.BALCO LIKE '6221304%') ")};
    const QString filtro = filtroDespesaSp(codigo);
    const QString ateFim = QStringLiteral("(P.DATAE <= '%1')").arg(fim);
    return QStringLiteral("WITH RECURSIVE CONTAS_DESPESA AS (SELECT '' AS TIPO,") +
           colunaSp(kDebitoMenosCredito, conta[0], filtro, ateFim, "DOT_INICIAL") + QLatin1Char(',') +
           colunaSp(kDebitoMenosCredito, conta[1], filtro, ateFim, "CREDITO") + QLatin1Char(',') +
           colunaSp(kCreditoMenosDebito, conta[2], filtro, ateFim, "EMPENHADO") + QLatin1Char(',') +
           colunaSp(kCreditoMenosDebito, conta[3], filtro, ateFim, "LIQUIDADO") + QLatin1Char(',') +
           colunaSp(kCreditoMenosDebito, conta[4], filtro, ateFim, "PAGO") +
           QStringLiteral(" FROM RDB$DATABASE ) SELECT COALESCE(sum(DOT_INICIAL), 0) AS DOT_INICIAL, "
                          "COALESCE(sum(CREDITO), 0) AS CREDITO, COALESCE(sum(DOT_INICIAL + CREDITO), 0) AS DOT_ATUAL, "
                          "COALESCE(sum(EMPENHADO), 0) AS EMPENHADO, COALESCE(sum(LIQUIDADO), 0) AS LIQUIDADO, "
                          "COALESCE(sum(PAGO), 0) AS PAGO, COALESCE(sum((DOT_INICIAL + CREDITO) - EMPENHADO), 0) AS "
                          "SALDO_EMPENHAR, COALESCE(sum(EMPENHADO - LIQUIDADO), 0) AS SALDO_LIQUIDAR, "
                          "COALESCE(sum(LIQUIDADO - PAGO ), 0) AS SALDO_PAGAR FROM CONTAS_DESPESA ");
}

// ---------------------------------------------------------------------------------------------
// The surplus of earlier years used for additional credits
// ---------------------------------------------------------------------------------------------

// Line 79 (FAZ_SOMA_OUTROS_SQL): the appropriation changes opened from that surplus, not reopened from
// the balance, up to the period's end.
QString consultaSuperavitUtilizado(const QString& fim)
{
    return QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) AS \"SALDO\" FROM DESALD WHERE IE=3 AND "
                          "COALESCE(DESALD.REAB_SALDO,'N')='N' AND DTLAN <= ") +
           fim;
}

// ---------------------------------------------------------------------------------------------
// The editions
// ---------------------------------------------------------------------------------------------

// What each edition's statements are written with.
struct EdicaoReferencia1
{
    // National statement (also RO's): the revenue and expense conditions of the lines.
    const Receitas* receitas = nullptr;
    const Despesas* despesas = nullptr;
    // SP's court: the codes of the internal and external credit operations in the court's ledger.
    const char* operacaoInternaSp = nullptr;
    const char* operacaoExternaSp = nullptr;
};

// RO's court keeps conditions of its own every year.
const Edicao<EdicaoReferencia1> kEdicoesReferencia1[] = {
    {2019, 2021, "SP", {nullptr, nullptr, "21180161", "21280161"}},
    {2022, 2022, "SP", {nullptr, nullptr, "21125501", "21225501"}},
    {2019, 2022, "RO", {&kReceitasRo, &kDespesasRo}},
    {2019, 2019, layouts::kNacional, {&kReceitas2019, &kDespesas2019}},
    {2020, 2020, layouts::kNacional, {&kReceitas2019, &kDespesas2020}},
    {2021, 2021, layouts::kNacional, {&kReceitas2019, &kDespesas2021}},
    {2022, 2022, layouts::kNacional, {&kReceitas2022, &kDespesas2022}},
};

// Revenue conditions by the state the municipality is in, whatever the layout, before the edition's.
const Edicao<const Receitas*> kReceitasDoEstadoReferencia1[] = {
    {2022, 2022, "RS", &kReceitasRs2022},
};

} // namespace

namespace referencias {

QString rreo1(const MontaAnexo1& catalogo, int codigo, int tipo)
{
    const ContextoCatalogo& contexto = catalogo.contexto();
    const EdicaoReferencia1* e = edicaoDe(VarianteAnexo::de(contexto), kEdicoesReferencia1);
    if (!e)
        return {};
    const PeriodoAnexo1& p = catalogo.periodo();
    if (tipo == MontaAnexo1::kSuperavitUtilizado)
        return e->operacaoInternaSp || codigo != 79 ? QString()
                                                    : consultaSuperavitUtilizado(SqlList::literal(p.dataFim));
    if (tipo != 1 && tipo != 2)
        return {};
    if (e->operacaoInternaSp)
        return tipo == 1 ? consultaReceitaSp(codigo, e->operacaoInternaSp, e->operacaoExternaSp, p.dataFim)
                         : consultaDespesaSp(codigo, p.dataFim);
    if (tipo == 2)
        // A code without a line of its own: a condition no item meets, so that the text stays a query.
        return consultaDespesa(e->despesas->valor(codigo).value_or(QStringLiteral("1 = 0 ")), p);
    const Receitas* const* doEstado =
        edicaoDe(VarianteAnexo::doEstado(contexto.ano, contexto.uf), kReceitasDoEstadoReferencia1);
    const CondicaoReceita c = (doEstado ? *doEstado : e->receitas)->valor(codigo).value_or(CondicaoReceita());
    return consultaReceita(c, SqlList::literal(p.dataIni), SqlList::literal(p.dataFim));
}

QStringList problemasDasReferenciasRreo1()
{
    QStringList p;
    ProblemasDasTabelas de(p);
    for (const Edicao<EdicaoReferencia1>& e : kEdicoesReferencia1) {
        de(e.nome() + QStringLiteral(" receitas"), e.valor.receitas);
        de(e.nome() + QStringLiteral(" despesas"), e.valor.despesas);
    }
    for (const Edicao<const Receitas*>& e : kReceitasDoEstadoReferencia1)
        de(e.nome() + QStringLiteral(" receitas"), e.valor);
    return p;
}

} // namespace referencias
