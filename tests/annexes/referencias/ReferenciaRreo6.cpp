#include "tests/annexes/referencias/ReferenciaRreo6.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/SqlList.h"

// Annex 6's statements as they were written by hand, each line's sum in SQL: the reference its rules
// are compared with. Nothing here is run by the program.
namespace {

using CondicaoReceita = MontaAnexo6::CondicaoReceita;

// ---------------------------------------------------------------------------------------------
// Revenue statements
// ---------------------------------------------------------------------------------------------

QString condicaoCodigos(const QString& alias, const QStringList& inclui, const QStringList& exclui)
{
    const QString campo = alias + QStringLiteral(".CODRE");
    QStringList testes;
    for (const QString& p : inclui)
        testes << QStringLiteral("(%1 LIKE '%2')").arg(campo, p);
    QString c = QStringLiteral("AND (") + testes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    for (const QString& p : exclui)
        c += QStringLiteral("AND (%1 NOT LIKE '%2') ").arg(campo, p);
    return c;
}

// The updated forecast and the collections up to the end date of the revenue items the line
// takes, together with the deduction items (codes of 9) that reduce them.
// The per-account statements sum each account's movements in sub-selects that reach them through the
// account's key; their dates are compared as "+ 0" so that Firebird does not also walk the date
// index, which marks every movement of the period again for each account.
QString consultaReceita(const CondicaoReceita& c, const QString& fim)
{
    const QString arrecadacao = QStringLiteral("RECEIT Z");
    const QString ate = QStringLiteral(" AND Z.DTLAN + 0 <= ") + fim;
    const QString ateDeduzido = QStringLiteral(" AND Z.dtlan + 0 <= ") + fim;
    const QString receita = c.inclui.isEmpty() ? QString() : condicaoCodigos(QStringLiteral("Y"), c.inclui, c.exclui);
    const QString deducao =
        c.inclui.isEmpty() ? QString()
                           : QStringLiteral(" AND (Y.CODRE LIKE '9%') ") +
                                 condicaoCodigos(QStringLiteral("X"), c.inclui, c.excluiNaDeducao.value_or(c.exclui));
    QString receitaA = receita;
    receitaA.replace(QStringLiteral("Y."), QStringLiteral("A."));
    QString deducaoAC = deducao;
    deducaoAC.replace(QStringLiteral("Y."), QStringLiteral("A.")).replace(QStringLiteral("X."), QStringLiteral("C."));

    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL,  "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                          "Y.EXTRA = 'N' ") +
           receita + QStringLiteral(" AND Z.DTLAN + 0 <= ") + fim +
           QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO,  "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM ") +
           arrecadacao + QStringLiteral(" INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") + receita +
           QStringLiteral(" AND Y.FICHA = A.FICHA") + ate +
           QStringLiteral("),0) AS ARRECADACAO_PERIODO FROM RECDIS A WHERE A.EXTRA = 'N' ") + receitaA +
           QStringLiteral("GROUP BY A.FICHA UNION ALL SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL,  "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
           deducao + QStringLiteral(" AND Z.DTLAN + 0 <= ") + fim +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO,  "
                          "COALESCE((SELECT SUM(Z.VAREC) FROM ") +
           arrecadacao +
           QStringLiteral(" INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ "
                          "WHERE Y.EXTRA = 'N' ") +
           deducao + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA") + ateDeduzido +
           QStringLiteral("),0) AS ARRECADACAO_PERIODO  FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = "
                          "A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           deducaoAC +
           QStringLiteral(" GROUP BY A.FICHA, B.FICHA )  SELECT sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                          "sum(ARRECADACAO_PERIODO) as VlPeriodo FROM PREVISAO_RECEITA ");
}

// ---------------------------------------------------------------------------------------------
// Expense statements
// ---------------------------------------------------------------------------------------------

using Categorias = EdicaoDeTabela<QString>;
using MudancaDeCategoria = Mudanca<QString>;

QString semModalidade91(const char* prefixo)
{
    return QStringLiteral("Y.CATEC_STN LIKE '%1%' AND Y.CATEC_STN NOT LIKE '%1.91%' ").arg(QLatin1String(prefixo));
}

// An inversion of element `e` of any modality but 91, or of the direct application's 4.5.90.92.e
// written whole.
QString inversao(const char* elemento)
{
    return QStringLiteral("(Y.CATEC_STN LIKE '4.5.__.%1%' OR Y.CATEC_STN LIKE '4.5.90.92.%1') AND Y.CATEC_STN NOT LIKE "
                          "'4.5.91.%1%' ")
        .arg(QLatin1String(elemento));
}

// The same with every class below 4.5.90.92.e.
QString inversaoComAsClassesAbaixo(const char* elemento)
{
    return QStringLiteral("(((Y.CATEC_STN LIKE '4.5.__.%1%') AND (Y.CATEC_STN NOT LIKE '4.5.91.%1%')) OR "
                          "(Y.CATEC_STN LIKE '4.5.90.92.%1%'))")
        .arg(QLatin1String(elemento));
}

// The other inversions as the modalities they are of, less the three elements above.
QString demaisInversoesPorModalidade()
{
    static const char* const inclui[] = {"4.5.22%", "4.5.30%", "4.5.31%", "4.5.32%", "4.5.35%", "4.5.36%", "4.5.40%",
                                         "4.5.41%", "4.5.42%", "4.5.45%", "4.5.46%", "4.5.50%", "4.5.60%", "4.5.67%",
                                         "4.5.70%", "4.5.71%", "4.5.72%", "4.5.73%", "4.5.74%", "4.5.75%", "4.5.76%",
                                         "4.5.80%", "4.5.90%", "4.5.93%", "4.5.94%", "4.5.95%", "4.5.96%", "4.5.99%"};
    // The last three without a trailing wildcard, as they always were.
    static const char* const exclui[] = {"4.5.32.64%",   "4.5.32.66%",   "4.5.42.64%",  "4.5.42.66%",
                                         "4.5.50.66%",   "4.5.90.63%",   "4.5.90.64%",  "4.5.90.66%",
                                         "4.5.90.92.63", "4.5.90.92.64", "4.5.90.92.66"};
    QStringList testes;
    for (const char* p : inclui)
        testes << QStringLiteral("(Y.CATEC_STN LIKE '%1')").arg(QLatin1String(p));
    QString c = QLatin1Char('(') + testes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    for (const char* p : exclui)
        c += QStringLiteral("AND (Y.CATEC_STN NOT LIKE '%1') ").arg(QLatin1String(p));
    return c;
}

// The category condition of an expense line, on Y.CATEC_STN (and D of DESDIS for the reserve), in
// the statement of 2019 (also RO's every year); a line of no row takes every category.
const Categorias kCategorias2019Sql{
    {41, semModalidade91("3.1")},
    {42, semModalidade91("3.2")},
    {43, semModalidade91("3.3")},
    {46, semModalidade91("4.4")},
    {48, inversao("66")},
    {49, inversao("64")},
    {50, inversao("63")},
    {51, demaisInversoesPorModalidade()},
    {52, semModalidade91("4.6")},
    {54, QStringLiteral("Y.CATEC_STN LIKE '9.9.99.99%' AND (D.FUNCAO = '99' AND D.SUBFUNCAO = '999') ")},
};

const Categorias kCategorias2020Sql(
    kCategorias2019Sql,
    {
        MudancaDeCategoria::troca(
            54, QStringLiteral("Y.CATEC_STN LIKE '9.9.99.99%' AND (D.FUNCAO = '99') AND (D.SUBFUNCAO = '999') ")),
    });

const Categorias kCategorias2021Sql(
    kCategorias2020Sql,
    {
        MudancaDeCategoria::troca(50,
                                  QStringLiteral("(Y.CATEC_STN LIKE '4.5.90.63%' OR Y.CATEC_STN LIKE '4.5.90.92.63')")),
        MudancaDeCategoria::troca(
            51, QStringLiteral(
                    "(Y.CATEC_STN LIKE '4.5%') AND (Y.CATEC_STN NOT LIKE '4.5.91%') AND (Y.CATEC_STN NOT LIKE "
                    "'4.5.__.66%') AND (Y.CATEC_STN NOT LIKE '4.5.90.92.66%') AND (Y.CATEC_STN NOT LIKE '4.5.__.64%') "
                    "AND (Y.CATEC_STN NOT LIKE '4.5.90.63%') AND (Y.CATEC_STN NOT LIKE '4.5.90.92.63%')")),
    });

const Categorias kCategorias2022Sql(
    kCategorias2021Sql,
    {
        MudancaDeCategoria::troca(48, inversaoComAsClassesAbaixo("66")),
        MudancaDeCategoria::troca(49, inversaoComAsClassesAbaixo("64")),
        MudancaDeCategoria::troca(50, inversaoComAsClassesAbaixo("63")),
        MudancaDeCategoria::troca(
            51,
            QStringLiteral("(Y.CATEC_STN LIKE '4.5%') AND (Y.CATEC_STN NOT LIKE '4.5.91%') AND (Y.CATEC_STN NOT LIKE "
                           "'4.5.__.63%') AND (Y.CATEC_STN NOT LIKE '4.5.__.64%') AND (Y.CATEC_STN NOT LIKE "
                           "'4.5.__.66%') AND (Y.CATEC_STN NOT LIKE '4.5.90.92.64%') AND (Y.CATEC_STN NOT LIKE "
                           "'4.5.90.92.66%') AND (Y.CATEC_STN NOT LIKE '4.5.90.92.63%')")),
        MudancaDeCategoria::troca(
            54, QStringLiteral("(Y.CATEC_STN LIKE '9.9.99.99%') AND (D.FUNCAO = '99') AND (D.SUBFUNCAO = '999')")),
    });

// A line's category condition on the commitment (Y.CATEC_STN, and D of DESDIS), and the same on
// the sheet's appropriation, on the appropriation's alterations, and on the earlier year's
// classification of the commitment (Z.CATEC_ANT).
struct CondicoesDespesa
{
    QString condicao;
    QString dotacao;
    QString alteracao;
    QString anteriores;

    explicit CondicoesDespesa(const QString& categoria)
        : condicao(categoria.isEmpty() ? QStringLiteral("1 = 1 ") : categoria), dotacao(condicao), alteracao(condicao),
          anteriores(condicao)
    {
        dotacao.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
        alteracao.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)"))
            .replace(QStringLiteral("D."), QStringLiteral("Y."));
        anteriores.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("Z.CATEC_ANT"));
    }

    // The appropriation and its alterations up to the end date.
    QString dotacaoAtualizada(const QString& fim) const
    {
        return QStringLiteral("COALESCE((SELECT SUM(D.DOTAC) FROM DESDIS D  WHERE ") + dotacao +
               QStringLiteral(" AND D.EXTRA = 'N') +  COALESCE((SELECT SUM(Z.VALOR) from DESALD Z  INNER JOIN DESDIS "
                              "Y ON Y.FICHA = Z.FICHA  WHERE  ") +
               alteracao + QStringLiteral(" AND Y.EXTRA = 'N'  AND Z.DTLAN <= ") + fim + QStringLiteral("),0),0)");
    }
};

// The updated appropriation, the commitments, liquidations and payments up to the end date, and the
// earlier years' commitments paid and liquidated up to it, of the line's categories. One row from
// RDB$DATABASE: CADCLI holds a row per entity in a multi-entity database and would multiply them.
QString consultaDespesa(const QString& categoria, const QString& fim)
{
    const CondicoesDespesa c(categoria);
    const QString& condicao = c.condicao;
    const QString& anteriores = c.anteriores;

    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT '' as tipo, ") + c.dotacaoAtualizada(fim) +
           QStringLiteral(" AS VlAtualizado,  COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y  INNER JOIN DESDIS D ON "
                          "D.FICHA = Y.FICHA  WHERE ") +
           condicao + QStringLiteral("  AND D.EXTRA = 'N'  AND Y.DATAE <= ") + fim +
           QStringLiteral(" ),0) as DESPESA_EMP_ACUMULADA,  COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN "
                          "DESPES Y ON Y.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           condicao + QStringLiteral("  AND D.EXTRA = 'N'  AND V.DATAE <= ") + fim +
           QStringLiteral(
               " ),0) AS DESPESA_LIQ_ACUMULADA,  COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER "
               "JOIN DESPES Y ON Y.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
           condicao + QStringLiteral("  AND D.EXTRA = 'N'  AND V.DTLAN <= ") + fim +
           QStringLiteral(
               " ),0) AS DESPESA_PAGA_ACUMULADA,  COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER "
               "JOIN DESPES Z ON Z.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Z.FICHA  WHERE ") +
           anteriores + QStringLiteral(" AND D.BALCO LIKE '3211%'  AND COALESCE(D.RPROC, 'N') = 'S'  AND V.DTLAN <= ") +
           fim +
           QStringLiteral(
               "),0) PAGO_RESTOS_PROC,  COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER JOIN DESPES Z ON "
               "Z.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Z.FICHA  WHERE ") +
           anteriores +
           QStringLiteral(" AND D.BALCO LIKE '3211%'  AND COALESCE(D.RPROC, 'N') <> 'S'  AND V.DATAE <= ") + fim +
           QStringLiteral("),0) LIQUIDADO_RESTOS_NPROC,  COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V  INNER "
                          "JOIN DESPES Z ON Z.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Z.FICHA  WHERE ") +
           anteriores +
           QStringLiteral(" AND D.BALCO LIKE '3211%'  AND COALESCE(D.RPROC, 'N') <> 'S'  AND V.DTLAN <= ") + fim +
           QStringLiteral("),0) PAGO_RESTOS_NPROC  FROM RDB$DATABASE B) SELECT SUM(vlAtualizado) AS DOT_ATUAL, "
                          "SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, "
                          "SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA, SUM(PAGO_RESTOS_PROC) AS PAGO_RESTOS_PROC, "
                          "SUM(LIQUIDADO_RESTOS_NPROC) AS LIQUIDADO_RESTOS_NPROC,  SUM(PAGO_RESTOS_NPROC) AS "
                          "PAGO_RESTOS_NPROC FROM PREVISAO_DESPESA ");
}

// ---------------------------------------------------------------------------------------------
// Ledger-balance statements (national and RO)
// ---------------------------------------------------------------------------------------------

const QString kSemEncerramento = QStringLiteral(" AND P.IE NOT IN ('33', '34') ");
const QString kSemRpps = QStringLiteral(" AND T.TIPO <> 8 ");
const QString kSuperavitFinanceiro =
    QStringLiteral(" AND ((COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) = 'F') OR (COALESCE(P.ISF, "
                   "C.IDENTIFICADOR_SUP_FINAN) = 'P'))");
const QString kSemFontesRpps =
    QStringLiteral(" AND ((P.FONTE_STN NOT LIKE '%800%') AND (P.FONTE_STN NOT LIKE '%801%')AND (P.FONTE_STN NOT LIKE "
                   "'%802%')  AND (P.FONTE_STN NOT LIKE '%803%')) ");

// The category of the entry, without points, begins with 31, 33, 44 or 45 and is not of modality 91.
QString categoriaPrimaria(const QString& categoria)
{
    return QStringLiteral(" AND (((%1 LIKE '31%') OR (%1 LIKE '33%')  OR (%1 LIKE '44%')   OR (%1 LIKE '45%')) AND (%1 "
                          "NOT LIKE '__91%')) ")
        .arg(categoria);
}

const QString kCategoriaNacional =
    categoriaPrimaria(QStringLiteral("coalesce(replace(P.CDCATEC_STN, '.', ''), replace(P.CDCATEC, '.', ''))"));
const QString kCategoriaRo = categoriaPrimaria(QStringLiteral("coalesce(P.CDCATEC_STN, replace(P.CDCATEC, '.', ''))"));

// "WHERE ((P.BALCO LIKE 'a%') OR (P.BALCO LIKE 'b%')) ": the accounts beginning with the prefixes.
QString contas(std::initializer_list<const char*> prefixos)
{
    QStringList testes;
    for (const char* p : prefixos)
        testes << QStringLiteral("(P.BALCO LIKE '%1%')").arg(QLatin1String(p));
    return QStringLiteral("WHERE (") + testes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

// One balance line: a treasury item of STN_SQL (its accounts, summed one by one) or a selection of
// What a balance adds to the selection of its line's accounts.
enum class Filtro {
    SemEncerramento,        // never the closing entries
    EncerramentoDoBimestre, // the closing entries only in the sixth bimester
    SemRpps,                // not the pension institute's
    CategoriaNacional,      // the primary categories, by the federal class or else the entity's own
    CategoriaRo,            // the same as RO's court writes it
    SuperavitFinanceiro,    // the accounts of the financial surplus
    SemFontesRpps,          // not the pension regime's sources
    SemAplicacoesRpps,      // not the pension regime's long-term investments
};

QString textoDoFiltro(Filtro f, bool sexto)
{
    switch (f) {
    case Filtro::SemEncerramento:
        return kSemEncerramento;
    case Filtro::EncerramentoDoBimestre:
        return sexto ? QString() : kSemEncerramento;
    case Filtro::SemRpps:
        return kSemRpps;
    case Filtro::CategoriaNacional:
        return kCategoriaNacional;
    case Filtro::CategoriaRo:
        return kCategoriaRo;
    case Filtro::SuperavitFinanceiro:
        return kSuperavitFinanceiro;
    case Filtro::SemFontesRpps:
        return kSemFontesRpps;
    case Filtro::SemAplicacoesRpps:
        return QStringLiteral(" AND (P.BALCO NOT LIKE '1135108%') ");
    }
    return {};
}

QString textoDosFiltros(const QVector<Filtro>& filtros, bool sexto)
{
    QString t;
    for (Filtro f : filtros)
        t += textoDoFiltro(f, sexto);
    return t;
}

constexpr bool kCredora = true;
constexpr bool kDevedora = false;

// One balance line: a treasury item of STN_SQL (its accounts, summed one by one) or a selection of
// accounts of its own, and what the opening and the period balance add to the selection. A code of
// no row reads every account.
struct LinhaRazao
{
    bool credito = kCredora;
    int item = 0;
    QString selecao = QStringLiteral("WHERE 1 = 1 ");
    QVector<Filtro> anterior;
    QVector<Filtro> bimestre;
    bool semSaldoAnterior = false;
};

LinhaRazao itemStn(int item, bool credito, const QVector<Filtro>& ambos = {})
{
    return {credito, item, QStringLiteral("WHERE STN_SQL.BALCO = P.BALCO "), ambos, ambos};
}

LinhaRazao selecao(const QString& texto, bool credito, const QVector<Filtro>& ambos = {})
{
    return {credito, 0, texto, ambos, ambos};
}

LinhaRazao selecao(const QString& texto, bool credito, const QVector<Filtro>& anterior, const QVector<Filtro>& bimestre)
{
    return {credito, 0, texto, anterior, bimestre};
}

using Razao = EdicaoDeTabela<LinhaRazao>;
using MudancaDoRazao = Mudanca<LinhaRazao>;

using F = Filtro;

// The interest and charges paid (line 73).
const QString kJurosPagos2019 = contas({"3431102", "3432102", "3434102", "3439199", "3439302", "3439402", "3439502",
                                        "4431102", "4434102", "4439199", "4439302", "4439402", "4439502"});
const QString kJurosPagos2020 = contas({"3431102", "3432102", "3434102", "4431102", "4432102", "4434102"});
const QString kJurosPagos2022 = contas({"3431102", "3432102", "3434102", "3435102", "3435302", "3435402", "3435502",
                                        "4431102", "4432102", "4434102", "4435102", "4435302", "4435402", "4435502"});

// The recognised liabilities (line 72, and SP's).
const QString kPassivos2019 = contas({"89313", "89323", "8537"});
const QString kPassivos2022 = contas({"86321", "86322", "8537"});

// The restitutable deposits (line 83, and SP's).
const QString kDepositos = contas({"21881", "21883", "21884", "21885", "22881", "22883", "22884", "22885"});

// Revenues of earlier years collected for the pension regime.
const char* const kReceitasAnterioresRpps2019 =
    " LEFT JOIN RECDIS R ON R.FICHA = P.FICHA_REC  WHERE  ((P.BALCO LIKE '521%') AND (R.CODRE LIKE '9999%' )) ";
const char* const kReceitasAnterioresRpps2020 = " WHERE  ((P.BALCO LIKE '521%') AND (P.CODRE LIKE '9999%')) ";
const char* const kReceitasAnterioresRpps2022 = " WHERE  ((P.BALCO LIKE '521%') AND (P.CODRE LIKE '9990%')) ";

// The financial surplus used for additional credits.
const char* const kSuperavitUtilizado = " WHERE  (P.BALCO LIKE '5221301%') ";
const QString kSuperavitUtilizadoRo = contas({"5221301", "522120202", "522120302", "522120203", "522120303"});

// The pension regime's budget reserve.
const char* const kReservaRpps2019 = "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES WHERE  ((P.BALCO LIKE '52211%') AND "
                                     "(D.CATEC_STN LIKE '9.9.99.99%' AND D.FUNCAO = '99' AND D.SUBFUNCAO = '997')) ";
const char* const kReservaRpps2020 = "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES WHERE  ((P.BALCO LIKE '52211%') AND "
                                     "((coalesce(D.CATEC_STN,D.CATEC) LIKE '9.9.99.99%') AND D.FUNCAO = '99' AND "
                                     "D.SUBFUNCAO = '997')) ";
const char* const kReservaRpps2022 =
    "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA_DES WHERE (((P.BALCO LIKE '52211%') OR (P.BALCO LIKE '52212%') OR "
    "(P.BALCO LIKE '52219%'))  AND ((coalesce(D.CATEC_STN,D.CATEC) LIKE '9.9.99.99%') AND D.FUNCAO = '99' AND "
    "D.SUBFUNCAO = '997')) ";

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
    {79, selecao(QLatin1String(kReceitasAnterioresRpps2019), kDevedora)},
    {80, selecao(QLatin1String(kSuperavitUtilizado), kDevedora, {F::SemEncerramento})},
    {81, selecao(QLatin1String(kReservaRpps2019), kDevedora, {F::SemEncerramento})},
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
        MudancaDoRazao::troca(80, selecao(QLatin1String(kReceitasAnterioresRpps2020), kDevedora)),
        MudancaDoRazao::troca(81, selecao(QLatin1String(kSuperavitUtilizado), kDevedora, {F::SemEncerramento})),
        MudancaDoRazao::acrescenta(82, selecao(QLatin1String(kReservaRpps2020), kDevedora, {F::SemEncerramento})),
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
                                   QStringLiteral("WHERE STN_SQL.BALCO = P.BALCO "),
                                   {F::SemAplicacoesRpps, F::SuperavitFinanceiro, F::SemRpps},
                                   {F::SuperavitFinanceiro, F::SemRpps}}),
        MudancaDoRazao::troca(72, selecao(kPassivos2022, kCredora)),
        MudancaDoRazao::troca(73, selecao(kJurosPagos2022, kCredora, {F::SemEncerramento})),
        MudancaDoRazao::troca(80, selecao(QLatin1String(kReceitasAnterioresRpps2022), kDevedora)),
        MudancaDoRazao::troca(82, selecao(QLatin1String(kReservaRpps2022), kDevedora, {F::SemEncerramento})),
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
                             MudancaDoRazao::troca(81, selecao(QLatin1String(kReservaRpps2019), kDevedora)),
                         });

// From 2020 the national lines of 2020 with 2019's reserve, and the commitments still to be paid
// whatever the bimester.
const Razao kRazaoRo2020(kRazaoNacional2020,
                         {
                             MudancaDoRazao::troca(66, selecao(contas({"6321", "6313", "6327"}), kCredora,
                                                               {F::CategoriaNacional, F::SemRpps})),
                             MudancaDoRazao::troca(81, selecao(kSuperavitUtilizadoRo, kDevedora, {F::SemEncerramento})),
                             MudancaDoRazao::troca(82, selecao(QLatin1String(kReservaRpps2019), kDevedora,
                                                               {F::SemEncerramento})),
                         });

const Razao kRazaoRo2021(
    kRazaoRo2020,
    {
        MudancaDoRazao::troca(66, selecao(contas({"6321", "6313", "6327"}), kCredora,
                                          {F::CategoriaNacional, F::SemRpps, F::EncerramentoDoBimestre},
                                          {F::CategoriaNacional, F::SemRpps, F::EncerramentoDoBimestre, F::SemRpps})),
    });

const QString kDoRazao = QStringLiteral(" FROM CONDIA_JUV P  INNER JOIN CONPLA_JUV C ON C.BALCO = P.BALCO  INNER JOIN "
                                        "TABEMPRESA T ON T.EMPRESA = P.UG ");

QString origemDoItem(int item)
{
    return QStringLiteral(" FROM STN_SQL  WHERE STN_SQL.ANEXO = 'RREO05'  AND STN_SQL.EXERCICIO = (SELECT FIRST 1 "
                          "CADCLI.MEXER FROM CADCLI)  AND STN_SQL.ITEM = %1  AND STN_SQL.TIPO in ('U', 'S')  AND "
                          "STN_SQL.SUBTRAIR IS NULL ")
        .arg(item);
}

// The opening balance (entries of kind 3 or less) and the balance at the end date of the line's
// accounts; from a treasury item, one row per mapped account, summed. sexto: the sixth bimester, whose
// closing entries count.
QString consultaRazao(const LinhaRazao& l, bool sexto, const QString& fim)
{
    const QString saldo =
        l.credito ? QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)") : QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)");
    const QString soma = QStringLiteral("COALESCE((SELECT CAST(COALESCE(") + saldo +
                         QStringLiteral(", 0) AS NUMERIC(14,2)) AS SALDO ") + kDoRazao + l.selecao;
    const QString anterior = l.semSaldoAnterior
                                 ? QStringLiteral(" CAST(0 AS NUMERIC(14,2)) ")
                                 : soma + textoDosFiltros(l.anterior, sexto) + QStringLiteral(" AND P.IE <= '3') ,0)");
    const QString origem = l.item ? origemDoItem(l.item) : QStringLiteral("FROM RDB$DATABASE ");
    return QStringLiteral("WITH RECURSIVE CONTAS AS (  SELECT '' AS TIPO,  ") + anterior +
           QStringLiteral(" AS SALDO_ANT,  ") + soma + textoDosFiltros(l.bimestre, sexto) +
           QStringLiteral(" AND (P.DATAE <= ") + fim + QStringLiteral(")) ,0) AS SALDO_BIM ") + origem +
           QStringLiteral(") SELECT COALESCE(sum(SALDO_ANT), 0) AS SALDO_ANT, COALESCE(sum(SALDO_BIM),0) AS SALDO_BIM "
                          "FROM CONTAS ");
}

// ---------------------------------------------------------------------------------------------
// SP's court statements
// ---------------------------------------------------------------------------------------------

// The account conditions of SP's three value columns: the forecast or appropriation at the start,
// the updated one, and what was collected or liquidated.
struct ContasSp
{
    const char* inicial;
    const char* atualizada;
    const char* realizada;
};

const ContasSp kContasReceitaSp = {"(P.BALCO LIKE '52111%') ",
                                   "((P.BALCO LIKE '52111%') OR (P.BALCO LIKE '5212101%')  OR (P.BALCO LIKE "
                                   "'5212102%') OR (P.BALCO LIKE '52129%')) ",
                                   "(P.BALCO LIKE '6212%') "};
const ContasSp kContasDeducaoSp = {"(P.BALCO LIKE '52112%') ",
                                   "((P.BALCO LIKE '52112%') OR (P.BALCO LIKE '521210301%')  OR (P.BALCO LIKE "
                                   "'5212104%') OR (P.BALCO LIKE '5212199%')) ",
                                   "(P.BALCO LIKE '6213%') "};
const ContasSp kContasDespesaSp = {"(P.BALCO LIKE '5221101%') ", "((P.BALCO LIKE '5221%') OR (P.BALCO LIKE '52213%')) ",
                                   "((P.BALCO LIKE '6221303%') OR (P.BALCO LIKE '6221304%')) "};

// "(P.CODRE LIKE 'a%')" or "((P.CODRE LIKE 'a%') OR (P.CODRE LIKE 'b%'))", then the exclusions.
QString codigosSp(const QString& campo, const QStringList& inclui, const QStringList& exclui = {})
{
    QStringList testes;
    for (const QString& p : inclui)
        testes << QStringLiteral("(%1 LIKE '%2')").arg(campo, p);
    QString c = testes.size() == 1 ? testes.first() : QLatin1Char('(') + testes.join(QStringLiteral(" OR ")) + ')';
    for (const QString& p : exclui)
        c += QStringLiteral(" AND (%1 NOT LIKE '%2')").arg(campo, p);
    return c;
}

QString receitaSp(const QStringList& inclui, const QStringList& exclui = {})
{
    return codigosSp(QStringLiteral("P.CODRE"), inclui, exclui);
}

QString despesaSp(const char* categoria, bool semIntra = true)
{
    return QStringLiteral("(P.CDCATEC LIKE '%1')").arg(QLatin1String(categoria)) +
           (semIntra ? QStringLiteral(" AND (P.CDCATEC NOT LIKE '_._.91%')") : QString());
}

using CondicoesSp = EdicaoDeTabela<QString>;
using MudancaSp = Mudanca<QString>;

// The revenue and expense conditions of 2019's lines, which also take the intra-budget revenues
// (codes of 7 and 8) and leave modality 91 in. The revenue codes of the court's ledger are digits
// only (CONDIA_JUV.CODRE): every pattern is written without points.
const QStringList kConveniosSp2019{"241810%", "242810%", "243810%", "244801%", "843810%"};
const CondicoesSp kCondicoesSp2019{
    {2, receitaSp({"11%", "71%"})},
    {4, receitaSp({"1218%", "7218%"})},
    {5, receitaSp({"12%", "72%"}, {"1218%", "7218%"})},
    {7, receitaSp({"13%", "73%"})},
    {8, receitaSp({"1321%", "1322%", "1323%", "7322%", "7323%"})},
    {9, receitaSp({"17%", "77%"})},
    {11, receitaSp({"14%", "15%", "16%", "19%", "74%", "75%", "76%", "79%"})},
    {13, receitaSp({"21%", "81%"})},
    {14, receitaSp({"23%", "83%"})},
    {15, receitaSp({"22%", "82%"})},
    {17, receitaSp(kConveniosSp2019)},
    {18, receitaSp({"24%", "84%"}, kConveniosSp2019)},
    {19, receitaSp({"29%", "89%"})},
    {24, despesaSp("3.1%", false)},
    {25, despesaSp("3.2%", false)},
    {26, despesaSp("3.3%", false)},
    {29, despesaSp("4.4%", false)},
    {31, despesaSp("4.5.90.66%", false)},
    {32, despesaSp("4.5.90.64%", false)},
    {33, QStringLiteral("((P.CDCATEC LIKE '4.5.50%') OR (P.CDCATEC LIKE '4.5.90%'))  AND (P.CDCATEC NOT LIKE "
                        "'_._.__.64%') AND (P.CDCATEC NOT LIKE '_._.__.66%')")},
    {34, despesaSp("4.6%", false)},
    {36, despesaSp("9%", false)},
};

// 2020: the budget's own revenues, the alienations and the inversions by kind, modality 91 out.
const QStringList kConveniosSp2020{"241810%", "242810%", "243810%", "244801%"};
const CondicoesSp kCondicoesSp2020{
    {2, receitaSp({"11%"})},
    {4, receitaSp({"1218%"})},
    {5, receitaSp({"12%"}, {"1218%"})},
    {7, receitaSp({"13%"})},
    {8, receitaSp({"1321%", "1322%", "1323%"})},
    {9, receitaSp({"17%"})},
    {11, receitaSp({"14%", "15%", "16%", "19%"})},
    {13, receitaSp({"21%"})},
    {14, receitaSp({"23%"})},
    {16, receitaSp({"22180111%"})},
    {17, receitaSp({"22180121%"})},
    {18, receitaSp({"22%"}, {"22180111%", "22180121%"})},
    {20, receitaSp(kConveniosSp2020)},
    {21, receitaSp({"24%"}, kConveniosSp2020)},
    {22, receitaSp({"29%"})},
    {27, despesaSp("3.1%")},
    {28, despesaSp("3.2%")},
    {29, despesaSp("3.3%")},
    {32, despesaSp("4.4%")},
    {34, despesaSp("4.5.__.66%")},
    {35, despesaSp("4.5.__.64%")},
    {36, QStringLiteral("(P.CDCATEC LIKE '4.5.__%') AND (P.CDCATEC NOT LIKE '_._.91%')  AND (P.CDCATEC NOT LIKE "
                        "'_._.__.64%') AND (P.CDCATEC NOT LIKE '_._.__.66%')")},
    {37, despesaSp("4.6%", false)},
    {39, despesaSp("9%", false)},
};

// 2022: the revenue codes of that year's manual, and the amortisation without modality 91.
const QStringList kConveniosSp2022{"2414%", "2422%", "2432%", "244150%", "244151%"};
const CondicoesSp kCondicoesSp2022(kCondicoesSp2020,
                                   {
                                       MudancaSp::troca(4, receitaSp({"1215%"})),
                                       MudancaSp::troca(5, receitaSp({"12%"}, {"1215%"})),
                                       MudancaSp::troca(16, receitaSp({"22110101%"})),
                                       MudancaSp::troca(17, receitaSp({"22110201%"})),
                                       MudancaSp::troca(18, receitaSp({"22%"}, {"22110101%", "22110201%"})),
                                       MudancaSp::troca(20, receitaSp(kConveniosSp2022)),
                                       MudancaSp::troca(21, receitaSp({"24%"}, kConveniosSp2022)),
                                       MudancaSp::troca(37, despesaSp("4.6%")),
                                   });

// The three ledger balances of a revenue or expense line of SP's court layout, up to the end date
// and without the closing entries. The deduction line's balances are negated.
QString consultaSp(const ContasSp& contas, const QString& condicao, bool negativa, const QString& fim)
{
    const QString linha = condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao;
    const QString sinal = negativa ? QStringLiteral("*-1") : QStringLiteral("*1");
    const auto valor = [&](const char* filtro, bool credito, int n) {
        return QStringLiteral("COALESCE((SELECT CAST(COALESCE(%1, 0)%2 AS NUMERIC(14,2)) FROM CONDIA_JUV P INNER JOIN "
                              "TABEMPRESA T ON T.EMPRESA = P.UG WHERE %3%4 AND (P.DATAE <= %5) AND (P.IE <= 32)),0) AS "
                              "VALOR_%6")
            .arg(credito ? QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)")
                         : QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)"),
                 sinal, QLatin1String(filtro), linha, fim)
            .arg(n);
    };
    return QStringLiteral("WITH RECURSIVE CONTAS AS (SELECT '' AS TIPO, ") + valor(contas.inicial, false, 1) +
           QStringLiteral(", ") + valor(contas.atualizada, false, 2) + QStringLiteral(", ") +
           valor(contas.realizada, true, 3) +
           QStringLiteral(
               " FROM RDB$DATABASE) SELECT COALESCE(sum(VALOR_1), 0) AS VALOR_1, COALESCE(sum(VALOR_2),0) AS "
               "VALOR_2,  COALESCE(sum(VALOR_3),0) AS VALOR_3 FROM CONTAS ");
}

// A debt line of SP's court layout. The court leaves the consolidated debt's and the financial
// assets' accounts to the entity: they are the national statement's treasury items; the recognised
// liabilities and the deposits take the national lines' accounts. A code of no row reads every
// account.
struct DividaSp
{
    LinhaRazao linha;
    QString extra{};        // a further condition of its three balances
    bool depositos = false; // the restitutable deposits: no opening balance, none before the first bimester
};

using DividasSp = EdicaoDeTabela<DividaSp>;
using MudancaDaDividaSp = Mudanca<DividaSp>;

const QString kAtivoDisponivelSp = QStringLiteral("WHERE (P.BALCO LIKE '111%') AND (P.BALCO NOT LIKE '11112%') ");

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
const DividasSp kDividaSp2020{
    {43, {itemStn(200, kCredora)}},
    {45, {selecao(kAtivoDisponivelSp, kDevedora)}},
    {46, {itemStn(205, kDevedora)}},
    {47, {selecao(contas({"8962101", "8962202"}), kCredora)}},
    {49, {selecao(contas({"6212"}), kCredora)}},
    {50, {selecao(kPassivos2019, kCredora)}},
};

// 2021: the available assets without the pension institute's.
const DividasSp kDividaSp2021(kDividaSp2020, {
                                                 MudancaDaDividaSp::troca(45, {selecao(kAtivoDisponivelSp, kDevedora),
                                                                               QStringLiteral(" AND T.TIPO <> '8'")}),
                                             });

// 2022 (after 2020's): the recognised liabilities on the accounts of that year, and the restitutable
// deposits.
const DividasSp kDividaSp2022(kDividaSp2020,
                              {
                                  MudancaDaDividaSp::troca(50, {selecao(kPassivos2022, kCredora)}),
                                  MudancaDaDividaSp::acrescenta(54, {selecao(kDepositos, kCredora), {}, true}),
                              });

// The opening balance, the balance at the previous bimester's end (dtf) and at the end date of a
// debt line of SP's court layout; `extra`, what the edition adds to every debt line.
QString consultaDividaSp(const DividaSp& d, const QString& extra, const PeriodoAnexo6& p)
{
    const LinhaRazao& l = d.linha;
    const QString saldo =
        l.credito ? QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)") : QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)");
    const auto valor = [&](const QString& ate, int n) {
        return QStringLiteral("COALESCE((SELECT CAST(COALESCE(%1, 0) AS NUMERIC(14,2)) FROM CONDIA_JUV P INNER JOIN "
                              "TABEMPRESA T ON T.EMPRESA = P.UG %2%3 AND %4),0) AS VALOR_%5")
            .arg(saldo, l.selecao, d.extra + extra, ate)
            .arg(n);
    };
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(14,2)) AS VALOR_%1");
    const QString valor1 = d.depositos ? zero.arg(1) : valor(QStringLiteral("(P.IE <= '3')"), 1);
    const QString valor2 = d.depositos && p.bimestre == QLatin1String("1")
                               ? zero.arg(2)
                               : valor(QStringLiteral("(P.DATAE <= ") + SqlList::literal(p.dtf) + QLatin1Char(')'), 2);
    const QString valor3 = valor(QStringLiteral("(P.DATAE <= ") + SqlList::literal(p.dataFim) + QLatin1Char(')'), 3);
    const QString origem = l.item ? origemDoItem(l.item) : QStringLiteral("FROM RDB$DATABASE ");
    return QStringLiteral("WITH RECURSIVE CONTAS AS (SELECT '' AS TIPO, ") + valor1 + QStringLiteral(", ") + valor2 +
           QStringLiteral(", ") + valor3 + QLatin1Char(' ') + origem +
           QStringLiteral(") SELECT COALESCE(sum(VALOR_1), 0) AS VALOR_1, COALESCE(sum(VALOR_2),0) AS VALOR_2,  "
                          "COALESCE(sum(VALOR_3),0) AS VALOR_3 FROM CONTAS ");
}

// ---------------------------------------------------------------------------------------------
// The editions
// ---------------------------------------------------------------------------------------------

// What each edition's statements are written with; the revenue codes are the catalogue's.
struct EdicaoReferencia6
{
    const Categorias* categorias = nullptr;
    const Razao* razao = nullptr;
    // SP's court layout: the deduction line, the revenue and expense conditions, the debt lines and
    // what every debt line adds to its selection.
    int linhaDeducaoSp = 0;
    const CondicoesSp* condicoesSp = nullptr;
    const DividasSp* dividaSp = nullptr;
    const char* extraDaDividaSp = "";
};

const Edicao<EdicaoReferencia6> kEdicoesReferencia6[] = {
    {2019, 2019, "SP", {nullptr, nullptr, 21, &kCondicoesSp2019, &kDividaSp2019, ""}},
    {2020, 2020, "SP", {nullptr, nullptr, 24, &kCondicoesSp2020, &kDividaSp2020, ""}},
    {2021, 2021, "SP", {nullptr, nullptr, 24, &kCondicoesSp2020, &kDividaSp2021, ""}},
    {2022, 2022, "SP", {nullptr, nullptr, 24, &kCondicoesSp2022, &kDividaSp2022, " AND T.TIPO <> 8"}},
    {2019, 2019, "RO", {&kCategorias2019Sql, &kRazaoRo2019}},
    {2020, 2020, "RO", {&kCategorias2019Sql, &kRazaoRo2020}},
    {2021, 2022, "RO", {&kCategorias2019Sql, &kRazaoRo2021}},
    {2019, 2019, layouts::kNacional, {&kCategorias2019Sql, &kRazaoNacional2019}},
    {2020, 2020, layouts::kNacional, {&kCategorias2020Sql, &kRazaoNacional2020}},
    {2021, 2021, layouts::kNacional, {&kCategorias2021Sql, &kRazaoNacional2021}},
    {2022, 2022, layouts::kNacional, {&kCategorias2022Sql, &kRazaoNacional2022}},
};

} // namespace

namespace referencias {

QString rreo6(const MontaAnexo6& catalogo, int codigo, int tipo)
{
    const EdicaoReferencia6* e = edicaoDe(VarianteAnexo::de(catalogo.contexto()), kEdicoesReferencia6);
    if (!e)
        return {};
    const PeriodoAnexo6& p = catalogo.periodo();
    const QString fim = SqlList::literal(p.dataFim);
    if (e->condicoesSp) {
        if (tipo == 2)
            return consultaDividaSp(e->dividaSp->valor(codigo).value_or(DividaSp()), QLatin1String(e->extraDaDividaSp),
                                    p);
        if (tipo != 1)
            return {};
        if (codigo == e->linhaDeducaoSp)
            return consultaSp(kContasDeducaoSp, {}, true, fim);
        bool despesa = false;
        for (const LinhaAnexo& l : catalogo.linhas())
            if (l.codigo == codigo)
                despesa = l.tipoRelatorio == QLatin1String("DESPESA");
        return consultaSp(despesa ? kContasDespesaSp : kContasReceitaSp,
                          e->condicoesSp->valor(codigo).value_or(QString()), false, fim);
    }
    switch (tipo) {
    case 1:
        return consultaReceita(catalogo.condicaoReceita(codigo), fim);
    case 2:
        return consultaDespesa(e->categorias->valor(codigo).value_or(QString()), fim);
    case 3:
        return consultaRazao(e->razao->valor(codigo).value_or(LinhaRazao()), p.bimestre == QLatin1String("6"), fim);
    default:
        return {};
    }
}

QStringList problemasDasReferenciasRreo6()
{
    QStringList p;
    const ProblemasDasTabelas de(p);
    de("kCategorias2019Sql", kCategorias2019Sql.problemas());
    de("kCategorias2020Sql", kCategorias2020Sql.problemas());
    de("kCategorias2021Sql", kCategorias2021Sql.problemas());
    de("kCategorias2022Sql", kCategorias2022Sql.problemas());
    de("kRazaoNacional2019", kRazaoNacional2019.problemas());
    de("kRazaoNacional2020", kRazaoNacional2020.problemas());
    de("kRazaoNacional2021", kRazaoNacional2021.problemas());
    de("kRazaoNacional2022", kRazaoNacional2022.problemas());
    de("kRazaoRo2019", kRazaoRo2019.problemas());
    de("kRazaoRo2020", kRazaoRo2020.problemas());
    de("kRazaoRo2021", kRazaoRo2021.problemas());
    de("kCondicoesSp2019", kCondicoesSp2019.problemas());
    de("kCondicoesSp2020", kCondicoesSp2020.problemas());
    de("kCondicoesSp2022", kCondicoesSp2022.problemas());
    de("kDividaSp2019", kDividaSp2019.problemas());
    de("kDividaSp2020", kDividaSp2020.problemas());
    de("kDividaSp2021", kDividaSp2021.problemas());
    de("kDividaSp2022", kDividaSp2022.problemas());
    return p;
}

} // namespace referencias
