#include "tests/annexes/referencias/ReferenciaRreo3.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/ReceitasPrevidenciarias.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/SqlList.h"

// Annex 3's statements as they were written by hand, each line's months and forecast in SQL: the
// reference its rules are compared with. Nothing here is run by the program.
namespace {

// The exclusion of the employer's pension contributions (the codes of 2019 to 2021) from the
// contributions line, which PARAMSTN.CONTR lifts for RO's windows before December.
const char* const kFiltroContribuicaoServidorPadrao =
    " AND (Y.CODRE NOT LIKE '1218.03%') AND (Y.CODRE NOT LIKE '1218.04%') ";

// ---------------------------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------------------------

const char* const kJoinEmpresa = "INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ";
const char* const kDeducoesComuns = " AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                                    "'95%') AND (Y.CODRE NOT LIKE '97%')  AND ";
const char* const kNada = " AND (Y.CODRE = '-1') ";

// The variable parts of one line's statement. D, when left null, is the common deduction condition
// over the deducted sheet X: `deduzido` when given, else R written on X.
struct Condicao
{
    QString r;
    QVariantList valoresR; // the values of the marks in r, bound wherever r is written
    QString r1;            // realised amounts only
    QString r2;            // forecast only
    QString j;
    QString deduzido;
    QString d;
};

QString s(const char* text)
{
    return QString::fromLatin1(text);
}

QString paraX(QString texto)
{
    return texto.replace(QLatin1String("Y."), QLatin1String("X."));
}

QString semAndInicial(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("AND"), Qt::CaseInsensitive))
        t = t.mid(3).trimmed();
    return t;
}

// A variable part always ends with a blank, so that the fixed text after it stays a separate word.
QString comEspaco(const QString& parte)
{
    return parte.isEmpty() || parte.endsWith(QLatin1Char(' ')) ? parte : parte + QLatin1Char(' ');
}

// R with its values, written on the sheet Y or, paraX, on the deducted or forecast sheet X.
BoundSql parteR(const Condicao& c, bool naFichaX = false)
{
    return {comEspaco(naFichaX ? paraX(c.r) : c.r), c.valoresR};
}

BoundSql deducao(const Condicao& c)
{
    if (!c.d.isNull())
        return {comEspaco(c.d), {}};
    if (c.r.isEmpty() && c.deduzido.isEmpty())
        return {};
    if (!c.deduzido.isEmpty())
        return {comEspaco(QString::fromLatin1(kDeducoesComuns) + c.deduzido), {}};
    return {comEspaco(QString::fromLatin1(kDeducoesComuns) + semAndInicial(paraX(c.r))), c.valoresR};
}

// Which months a statement takes, and from where: filtroAno "<=" or ">=" the month mes ("06", or
// "7" without leading zero for the previous exercise's months); agrupado reads the collections
// already grouped by sheet, deducted sheet and month in ANEXO_RECEITA_MES.
struct Periodo
{
    QString filtroAno;
    QString mes;
    bool agrupado = false;
};

// The collections Z joined to their sheets Y. The grouped table holds a few rows per sheet and
// month but has no statistics, so the optimizer would scan it whole for every sheet: the outer join
// makes it walk the line's sheets first and reach their rows through the table's index (the month
// condition on Z then drops the sheets without rows, as the inner join would).
QString coletasDasFichas(const Periodo& p)
{
    return p.agrupado ? QStringLiteral(" FROM RECDIS Y LEFT JOIN ANEXO_RECEITA_MES Z ON Z.FICHA = Y.FICHA ")
                      : QStringLiteral(" FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ");
}

QString mesDaColeta(const Periodo& p)
{
    return p.agrupado ? QStringLiteral("Z.MES") : QStringLiteral("EXTRACT(MONTH FROM Z.DTLAN)");
}

// "AND <mes> <= ? " (or ">="), the month bound: one text serves every reference month.
BoundSql doMes(const QString& mes, const QString& filtroAno, const QString& mesReferencia)
{
    return {QStringLiteral("AND ") + mes + QLatin1Char(' ') + filtroAno + QStringLiteral(" ? "),
            {mesReferencia.toInt()}};
}

BoundSql parteRealizada(const Condicao& c, const Periodo& p, const char* colunaZero)
{
    return BoundSql{QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||") + mesDaColeta(p) +
                        QStringLiteral(",2) AS MES, SUM(Z.VAREC) AS VALOR, 0 AS ") + s(colunaZero) +
                        coletasDasFichas(p) + comEspaco(c.j) + QStringLiteral("WHERE Y.EXTRA = 'N' "),
                    {}} +
           parteR(c) + comEspaco(c.r1) + QStringLiteral(" ") + doMes(mesDaColeta(p), p.filtroAno, p.mes) +
           QStringLiteral("GROUP BY 1 ");
}

BoundSql parteDeducoes(const Condicao& c, const Periodo& p, const char* colunaZero)
{
    return BoundSql{QStringLiteral("UNION ALL ") + QStringLiteral("SELECT right('00'||") + mesDaColeta(p) +
                        QStringLiteral(",2) AS MES, SUM(Z.VAREC) as VALOR, 0 AS ") + s(colunaZero) +
                        coletasDasFichas(p) + QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ") +
                        comEspaco(c.j) + QStringLiteral("WHERE Y.EXTRA = 'N' "),
                    {}} +
           deducao(c) + doMes(mesDaColeta(p), p.filtroAno, p.mes) + QStringLiteral(" GROUP BY 1 ");
}

// Realised amounts of the line's sheets, the deductions booked against them and the sheets'
// updated forecast up to the month.
BoundSql tresPartes(const Condicao& c, const Periodo& p)
{
    return parteRealizada(c, p, "VALOR_DOTACAO") + parteDeducoes(c, p, "VALOR_DOTACAO") + QStringLiteral("UNION ALL ") +
           QStringLiteral("SELECT '' AS MES, 0 AS VALOR, COALESCE(SUM(Y.TOTOR) + COALESCE((SELECT SUM(Z.VALOR) ") +
           QStringLiteral("FROM RECALP Z ") + QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = Z.FICHA ") +
           comEspaco(paraX(c.j)) + QStringLiteral("WHERE X.EXTRA = 'N' ") + parteR(c, true) +
           doMes(QStringLiteral("EXTRACT(MONTH FROM Z.DTLAN)"), QStringLiteral("<="), p.mes) +
           QStringLiteral("AND Y.FICHA = Z.FICHA), 0), 0) as VALOR_DOTACAO ") + QStringLiteral("FROM RECDIS Y ") +
           comEspaco(c.j) + QStringLiteral("WHERE Y.EXTRA = 'N' ") + parteR(c) + QStringLiteral(" ") + comEspaco(c.r2) +
           QStringLiteral(" ") + QStringLiteral("GROUP BY Y.FICHA") + QStringLiteral(" ") + QStringLiteral(") ") +
           QStringLiteral(
               "SELECT MES, SUM(VALOR) AS VALOR , SUM(VALOR_DOTACAO) AS VALOR_DOTACAO FROM PREVISAO_RECEITA ") +
           QStringLiteral("GROUP BY 1 ");
}

// The short form of the state variants that print no forecast: realised amounts and deductions.
BoundSql duasPartes(const Condicao& c, const Periodo& p)
{
    return parteRealizada(c, p, "VALOR_DESCONTO") + parteDeducoes(c, p, "VALOR_DESCONTO") + QStringLiteral(") ") +
           QStringLiteral("SELECT MES, sum(VALOR ) AS VALOR FROM PREVISAO_RECEITA ") + QStringLiteral("GROUP BY 1 ");
}

// Revenue classification editions: A reaches the transfer codes through a further ".1" level.
enum class Classificacao { A, B };

// What the statements read on one of the two databases a year's routine runs on, the current
// exercise's or the previous one's: each holds the classification of its own year, and the routine
// of a year reads the earlier one its own way.
struct BaseAnexo3
{
    Classificacao classificacao = Classificacao::A;
    bool iptuComDeducoes = false;       // line 3: the realised IPTU and its forecast with the deductions apart
    bool outrosImpostosSemIrrf = false; // line 7 leaves out the IRRF's two codes, not the whole 1113.03
    int contribuicoes = 0;              // the form of the contributions line (contribuicoes)
    bool exercicio2018 = false;         // 2018's codes, and the link lists kept for that exercise
    bool emendasPorCodigo = false;      // line 30: the amendments by their code 1718.08
    bool emendasRsPorCodigo = false;    // RS's line 53: by the code 1718.08.1
    bool codigos2022 = false;           // the codes of 2022 (lines 34, SP's 20)
    // The exercise the database holds, whose classification names the pension scheme's revenues
    // (ReceitasPrevidenciarias); set for each statement from the run's year (the routines' tables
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

QString outrasTransferencias(Classificacao e, bool codigos2018)
{
    QString r = QStringLiteral("AND (Y.CODRE LIKE '17%') ");
    for (const char* padrao : kTransferenciasDestacadas) {
        QString p = s(padrao) + (e == Classificacao::A ? QStringLiteral(".1%") : QStringLiteral("%"));
        if (codigos2018 && p == QLatin1String("1718.09.1.1%"))
            p = QStringLiteral("1758.01.2%");
        r += QStringLiteral("AND (Y.CODRE NOT LIKE '") + p + QStringLiteral("') ");
    }
    return r;
}

// The codes of the pension scheme's revenue `r` on the database `b` describes. A database of 2018 is
// read by the codes of 2019 where a line has none of 2018 of its own, as the routines always read it.
QStringList doRegime(const BaseAnexo3& b, ReceitaPrevidenciaria r)
{
    return ReceitasPrevidenciarias::codigos(b.exercicio2018 ? 2019 : b.ano, r);
}

// "(Y.CODRE LIKE 'a%')", or "((Y.CODRE LIKE 'a%') OR (Y.CODRE LIKE 'b%'))" for more codes; a test no
// sheet passes for none.
QString algumDosCodigos(const QStringList& codigos)
{
    if (codigos.isEmpty())
        return QStringLiteral("(Y.CODRE = '-1')");
    QStringList l;
    for (const QString& c : codigos)
        l << QStringLiteral("(Y.CODRE LIKE ") + SqlList::literal(c + QLatin1Char('%')) + QLatin1Char(')');
    return l.size() == 1 ? l.first() : QLatin1Char('(') + l.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// "AND (Y.CODRE NOT LIKE 'a%') AND (Y.CODRE NOT LIKE 'b%') ".
QString semOsCodigos(const QStringList& codigos)
{
    QString r;
    for (const QString& c : codigos)
        r += QStringLiteral("AND (Y.CODRE NOT LIKE ") + SqlList::literal(c + QLatin1Char('%')) + QStringLiteral(") ");
    return r;
}

// The contributions of group 12 but for the employer's, which the net current revenue leaves out.
QString contribuicoesSemPatronais(const BaseAnexo3& b)
{
    return QStringLiteral("AND (Y.CODRE LIKE '12%') ") +
           semOsCodigos(doRegime(b, ReceitaPrevidenciaria::ContribuicaoPatronal));
}

// The servants' contributions of the pension scheme's entities; `fim` ends the text.
QString servidoresDoRegime(const BaseAnexo3& b, const char* fim = "")
{
    return QStringLiteral(" AND ") + algumDosCodigos(doRegime(b, ReceitaPrevidenciaria::ContribuicaoDosServidores)) +
           QStringLiteral(" AND T.TIPO = 8") + s(fim);
}

QString compensacaoEntreRegimes(const BaseAnexo3& b)
{
    return QStringLiteral(" AND ") + algumDosCodigos(doRegime(b, ReceitaPrevidenciaria::CompensacaoEntreRegimes)) +
           QLatin1Char(' ');
}

QString contribuicoes(const BaseAnexo3& b, const FiltrosAnexo3& f)
{
    switch (b.contribuicoes) {
    case 0:
        return QStringLiteral("AND (Y.CODRE LIKE '12%') ");
    case 1:
        return QStringLiteral("AND (Y.CODRE LIKE '12%') ") +
               (f.contribuicoesSemPatronais ? s(kFiltroContribuicaoServidorPadrao) : QString());
    default:
        return contribuicoesSemPatronais(b);
    }
}

// Conditions of the national lines on the database `b` describes (the two databases of a routine
// hold different editions of the classification); `uf` the state the municipality is in.
Condicao condicaoNacional(int codigo, const BaseAnexo3& b, const QString& uf, const FiltrosAnexo3& f)
{
    const Classificacao edicao = b.classificacao;
    const bool edicaoA = edicao == Classificacao::A;
    const bool base2018 = b.exercicio2018;
    Condicao c;
    switch (codigo) {
    case 3:
        if (b.iptuComDeducoes) {
            c.r1 = s("AND ((Y.CODRE LIKE '1118.01.1%') ) ");
            c.r2 = s("AND ((Y.CODRE LIKE '1118.01.1%') OR (Y.CODRE LIKE '9110%')) ");
            c.deduzido = s("(X.CODRE LIKE '1118.01.1%')");
        } else {
            c.r = s("AND (Y.CODRE LIKE '1118.01.1%') ");
        }
        break;
    case 4:
        c.r = s("AND ((Y.CODRE LIKE '1118.02.3%') OR (Y.CODRE LIKE '1118.02.4%')) ");
        c.deduzido = s("(X.CODRE LIKE '1118.02.3%') AND (X.CODRE NOT LIKE '1118.02.4%')");
        break;
    case 5:
        c.r = s("AND (Y.CODRE LIKE '1118.01.4%') ");
        break;
    case 6:
        c.r = s("AND ((Y.CODRE LIKE '1113.03.1%') OR (Y.CODRE LIKE '1113.03.4%'))");
        break;
    case 7: {
        const bool formaB = b.outrosImpostosSemIrrf;
        c.r = s("AND (Y.CODRE LIKE '11%') AND (Y.CODRE NOT LIKE '1118.01.1%') AND (Y.CODRE NOT LIKE '1118.02.3%') AND "
                "(Y.CODRE NOT LIKE '1118.02.4%') AND (Y.CODRE NOT LIKE '1118.01.4%') ") +
              (formaB ? s("AND (Y.CODRE NOT LIKE '1113.03.1%') AND (Y.CODRE NOT LIKE '1113.03.4%') ")
                      : s("AND (Y.CODRE NOT LIKE '1113.03%') "));
        break;
    }
    case 8:
        c.r = contribuicoes(b, f);
        break;
    case 10:
        c.r =
            edicaoA
                ? s("AND ((Y.CODRE LIKE '1321%') OR (Y.CODRE LIKE '1329%')) AND (Y.CODRE NOT LIKE '1321.00.6.1%') ")
                : s(" AND ((Y.CODRE LIKE '1321.00.1%') OR (Y.CODRE LIKE '1321.00.2%') OR (Y.CODRE LIKE '1321.00.3%')  "
                    "OR (Y.CODRE LIKE '1321.00.4%') OR (Y.CODRE LIKE '1321.00.5%') OR (Y.CODRE LIKE '1329.00.1%')) ");
        break;
    case 11:
        c.r =
            edicaoA
                ? s("AND (Y.CODRE LIKE '13%') AND (Y.CODRE NOT LIKE '1321.00.1.1%') AND (Y.CODRE NOT LIKE "
                    "'1321.00.2.1%') AND (Y.CODRE NOT LIKE '1321.00.3.1%') AND (Y.CODRE NOT LIKE '1321.00.4.1%') AND "
                    "(Y.CODRE NOT LIKE '1321.00.5.1%') AND (Y.CODRE NOT LIKE '1329%') ")
                : s("AND (Y.CODRE LIKE '13%') AND (Y.CODRE NOT LIKE '1321.00.1%') AND (Y.CODRE NOT LIKE '1321.00.2%') "
                    "AND (Y.CODRE NOT LIKE '1321.00.3%')  AND (Y.CODRE NOT LIKE '1321.00.4%') AND (Y.CODRE NOT LIKE "
                    "'1321.00.5%') AND (Y.CODRE NOT LIKE '1329.00.1%') ");
        break;
    case 12:
        c.r = s("AND (Y.CODRE LIKE '14%') ");
        break;
    case 13:
        c.r = s("AND (Y.CODRE LIKE '15%') ");
        break;
    case 14:
        c.r = s("AND (Y.CODRE LIKE '16%') ");
        break;
    case 16:
        c.r =
            edicaoA
                ? s("AND ((Y.CODRE LIKE '1718.01.2.1%') OR (Y.CODRE LIKE '1718.01.3.1%') OR (Y.CODRE LIKE "
                    "'1718.01.4.1%')) ")
                : s("AND ((Y.CODRE LIKE '1718.01.2%') OR (Y.CODRE LIKE '1718.01.3%') OR (Y.CODRE LIKE '1718.01.4%')) ");
        break;
    case 17:
        c.r = edicaoA ? s("AND (Y.CODRE LIKE '1728.01.1.1%') ") : s("AND (Y.CODRE LIKE '1728.01.1%') ");
        break;
    case 18:
        c.r = edicaoA ? s("AND (Y.CODRE LIKE '1728.01.2.1%') ") : s("AND (Y.CODRE LIKE '1728.01.2%') ");
        break;
    case 19:
        c.r = edicaoA ? s("AND (Y.CODRE LIKE '1718.01.5.1%') ") : s("AND (Y.CODRE LIKE '1718.01.5%') ");
        // The ITR deductions are booked against the state's share code.
        c.deduzido = edicaoA ? s("(X.CODRE LIKE '1728.01.5.1%')") : s("(X.CODRE LIKE '1728.01.5%')");
        break;
    case 20:
        c.r = edicaoA ? s("AND (Y.CODRE LIKE '1718.06.1.1%') ") : s("AND (Y.CODRE LIKE '1718.06.1%') ");
        break;
    case 21:
        c.r = edicaoA ? s("AND (Y.CODRE LIKE '1728.01.3.1%') ") : s("AND (Y.CODRE LIKE '1728.01.3%') ");
        break;
    case 22:
        if (base2018)
            c.r = s("AND (Y.CODRE LIKE '1758.01.1.1%' OR Y.CODRE LIKE '1758.01.2%') ");
        else
            c.r = edicaoA ? s("AND ((Y.CODRE LIKE '1758.01.1.1%') OR (Y.CODRE LIKE '1718.09.1.1%'))")
                          : s("AND ((Y.CODRE LIKE '1758.01.1%') OR (Y.CODRE LIKE '1718.09.1%'))");
        break;
    case 23:
        c.r = outrasTransferencias(edicao, base2018);
        break;
    case 24:
        c.r = s(" AND ((Y.CODRE LIKE '19%') OR (Y.CODRE LIKE '2___.__._.2%') OR (Y.CODRE LIKE '2___.__._.4%') OR "
                "(Y.CODRE LIKE '2___.__._.5%')  OR (Y.CODRE LIKE '2___.__._.6%') OR (Y.CODRE LIKE '2___.__._.7%') OR "
                "(Y.CODRE LIKE '2___.__._.8%')) ");
        break;
    case 26:
        c.j = s(kJoinEmpresa);
        if (base2018) {
            c.r =
                estadoDaTabela(kServidoresSemSubitem2018, uf)
                    ? s(" AND (Y.CODRE LIKE '1210.04.2%' OR Y.CODRE LIKE '1210.04.3%' OR Y.CODRE LIKE '1210.04.4%'  OR "
                        "Y.CODRE LIKE '1210.04.6%' OR Y.CODRE LIKE '1210.04.7%' OR Y.CODRE LIKE '1210.04.8%') AND "
                        "T.TIPO = 8")
                    : s(" AND (Y.CODRE LIKE '1210.04.2.1%' OR Y.CODRE LIKE '1210.04.3.1%' OR Y.CODRE LIKE "
                        "'1210.04.4.1%'  "
                        "OR Y.CODRE LIKE '1210.04.6.1%' OR Y.CODRE LIKE '1210.04.7.1%' OR Y.CODRE LIKE '1210.04.8.1%') "
                        "AND "
                        "T.TIPO = 8");
        } else {
            c.r = servidoresDoRegime(b);
        }
        break;
    case 27:
        c.r = base2018 && estadoDaTabela(kCompensacaoComContribuicoes2018, uf)
                  ? s(" AND ((Y.CODRE LIKE '1990.03.1.1%') OR (Y.CODRE LIKE '12%' AND Y.TIPO='CF')) ")
                  : compensacaoEntreRegimes(b);
        break;
    case 28:
        // The Fundeb deductions are their own line; their entries are booked against revenue sheets,
        // so the deduction part must select nothing here.
        c.r = s("AND ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) ");
        c.d = s(" AND (Y.CODRE LIKE '-1')  ");
        break;
    case 30:
        c.r = b.emendasPorCodigo ? s("AND (Y.CODRE LIKE '1718.08%')")
                                 : s("AND ((Y.CODRE LIKE '171%') AND (Y.COMPFR_STN LIKE '3110'))");
        break;
    case 32:
        c.r = s("AND ((Y.CODRE LIKE '171%') AND (Y.COMPFR_STN LIKE '3120'))");
        break;
    case 34:
        if (b.codigos2022) {
            c.r = s(" AND (Y.CODRE LIKE '1321.00.4%') ");
        } else {
            c.r = s("AND (Y.CODRE = '-1')");
            c.d = s("AND (Y.CODRE = '-1')");
        }
        break;
    default:
        break;
    }
    return c;
}

// A link list's filter on the sheet Y; an absent or empty list selects nothing rather than every sheet.
BoundSql filtroVinculo(const QStringList& prefixos, const char* nada = kNada)
{
    if (prefixos.isEmpty())
        return BoundSql{s(nada), {}};
    return BoundSql{QStringLiteral(" AND "), {}} +
           SqlList::anyPrefix(QStringLiteral("(Y.VINGRUPO||Y.VINCODIGO)"), prefixos);
}

// Line R of a condition from a link list.
Condicao condicaoDoVinculo(const QStringList& prefixos)
{
    const BoundSql r = filtroVinculo(prefixos);
    Condicao c;
    c.r = r.sql;
    c.valoresR = r.values;
    return c;
}

Condicao condicaoRo(int codigo, const BaseAnexo3& b, const QString& uf, const FiltrosAnexo3& f)
{
    switch (codigo) {
    case 29: {
        Condicao c;
        c.r = f.irrfRo == QLatin1String("S") ? s(" AND (Y.CODRE LIKE '1113.03.1%') ") : s(" AND (Y.CODRE LIKE '-1%') ");
        return c;
    }
    case 30: {
        Condicao c;
        if (f.pacsRo != QLatin1String("S"))
            c.r = s(" AND (Y.CODRE LIKE '-1%') ");
        else if (b.exercicio2018)
            c = condicaoDoVinculo(f.vinculoPacsRo);
        else
            c.r = s(" AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) ");
        return c;
    }
    case 32:
        return condicaoNacional(30, b, uf, f);
    case 34:
        return condicaoNacional(32, b, uf, f);
    default:
        return condicaoNacional(codigo, b, uf, f);
    }
}

// PACS/PSF measured on expenditure: liquidations of personnel commitments on the programme's
// expense sheets; commitments of type 'RD' and the negative commitments that annul them are left
// out. The forecast is the sheets' appropriation with its changes up to the month.
BoundSql pacsPelaDespesa(const QString& filtroAno, const QString& mes, const BaseAnexo3& b, const FiltrosAnexo3& f)
{
    // Expense sheets have no revenue code to test, so an empty list is ruled out as such.
    const BoundSql fichas =
        b.exercicio2018 ? filtroVinculo(f.vinculoPacsRo, " AND (1 = 0) ")
                        : BoundSql{s(" AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) "), {}};
    const BoundSql fichasComEspaco{comEspaco(fichas.sql), fichas.values};
    return BoundSql{QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM "
                                   "L.DATAE),2) AS MES, SUM(L.VADEM) AS VALOR, 0 AS VALOR_DOTACAO FROM VIEWLIQ L ") +
                        QStringLiteral("INNER JOIN DESPES E ON E.PKEMP = L.PKEMP ") +
                        QStringLiteral("INNER JOIN DESDIS Y ON Y.FICHA = E.FICHA ") +
                        QStringLiteral("WHERE (COALESCE(E.CATEC_STN, E.CATEC) LIKE '3.1%') "),
                    {}} +
           fichasComEspaco +
           QStringLiteral(
               "AND (COALESCE(E.TPEM, '') <> 'RD') AND NOT ((E.VADEM < 0) AND EXISTS (SELECT 1 FROM DESPES O "
               "WHERE O.PKEMP = E.PKEMPA AND O.TPEM = 'RD')) ") +
           doMes(QStringLiteral("EXTRACT(MONTH FROM L.DATAE)"), filtroAno, mes) + QStringLiteral("GROUP BY 1 ") +
           QStringLiteral("UNION ALL ") +
           QStringLiteral("SELECT '' AS MES, 0 AS VALOR, COALESCE(SUM(Y.DOTAC) + COALESCE((SELECT SUM(A.VALOR) FROM "
                          "DESALD A WHERE A.FICHA = Y.FICHA ") +
           doMes(QStringLiteral("EXTRACT(MONTH FROM A.DTLAN)"), QStringLiteral("<="), mes) +
           QStringLiteral("), 0), 0) AS VALOR_DOTACAO FROM DESDIS Y ") +
           QStringLiteral("WHERE (COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '3.1%') ") + fichasComEspaco +
           QStringLiteral("GROUP BY Y.FICHA ) ") +
           QStringLiteral(
               "SELECT MES, SUM(VALOR) AS VALOR , SUM(VALOR_DOTACAO) AS VALOR_DOTACAO FROM PREVISAO_RECEITA ") +
           QStringLiteral("GROUP BY 1 ");
}

// GO renumbers the national lines after "Receita Patrimonial" and has conditions of its own for
// the IRRF, the servants' contributions and the amendments.
// `b` the database as GO's routine reads it, `nacional` as the national routine GO's follows does
// (2020's also serves GO's 2021, with the IPTU in one piece); `fundos`: lines 28 and 30 (2022).
Condicao condicaoGo(int codigo, const BaseAnexo3& b, const BaseAnexo3& nacional, bool fundos, bool atual,
                    const QString& uf, const FiltrosAnexo3& f)
{
    Condicao c;
    switch (codigo) {
    case 6:
        c.r = s("AND (Y.CODRE LIKE '1113.03%') ");
        return c;
    case 7:
        c.r =
            s("AND (Y.CODRE LIKE '11%') AND (Y.CODRE NOT LIKE '1118.01.1%') AND (Y.CODRE NOT LIKE '1118.02.3%') AND "
              "(Y.CODRE NOT LIKE '1118.02.4%') AND (Y.CODRE NOT LIKE '1118.01.4%') AND (Y.CODRE NOT LIKE '1113.03%') ");
        return c;
    case 9:
        c.r = s("AND (Y.CODRE LIKE '13%') ");
        return c;
    case 24:
        c.j = s(kJoinEmpresa);
        c.r = servidoresDoRegime(b);
        return c;
    case 28:
        if (!fundos)
            return c;
        c.r = s(" AND (((Y.CODRE LIKE '171%') AND (Y.FONCODIGO IN ('80', '81'))) OR ((Y.CODRE LIKE '172%') AND "
                "(Y.FONCODIGO IN ('36', '37')))) ");
        return c;
    case 30:
        if (!fundos)
            return c;
        c.r = s(" AND ((Y.CODRE LIKE '171%') AND (Y.FONCODIGO = '82')) ");
        return c;
    case 32:
        // The national line 34 of 2022.
        return condicaoNacional(34, kRotina2022.base(atual), uf, f);
    default:
        break;
    }
    if (codigo >= 10 && codigo <= 26)
        return condicaoNacional(codigo + 2, nacional, uf, f);
    return condicaoNacional(codigo, nacional, uf, f);
}

Condicao condicaoPi(int codigo, const BaseAnexo3& b, const QString& uf, const FiltrosAnexo3& f)
{
    switch (codigo) {
    case 29:
        return condicaoDoVinculo(b.exercicio2018 ? f.vinculoPiAnterior : f.vinculoPi);
    case 31:
        return condicaoNacional(30, b, uf, f);
    case 33:
        return condicaoNacional(32, b, uf, f);
    default:
        return condicaoNacional(codigo, b, uf, f);
    }
}

Condicao fundebSp()
{
    Condicao c;
    c.r = s("AND (Y.CODRE LIKE '-1') ");
    c.d = s("AND ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) ");
    return c;
}

Condicao servidorSp(const QString& codigos)
{
    Condicao c;
    c.j = s(kJoinEmpresa);
    c.r = codigos;
    return c;
}

Condicao soR(const QString& r)
{
    Condicao c;
    c.r = r;
    return c;
}

Condicao soR(const char* r)
{
    return soR(s(r));
}

// semTotal: 2019's list, which has no "RECEITAS CORRENTES" sum at the top, so its codes sit one lower.
Condicao condicaoSp(int codigo, const BaseAnexo3& b, bool semTotal)
{
    const bool codigos2022 = b.codigos2022;
    const int n = semTotal ? codigo + 1 : codigo;
    if (semTotal && codigo >= 9)
        switch (codigo) {
        case 10:
            return servidorSp(servidoresDoRegime(b, " "));
        case 11:
            return soR(compensacaoEntreRegimes(b));
        case 12:
            return servidorSp(s(" AND (Y.CODRE LIKE '1321%') AND T.TIPO = 8 "));
        case 13:
            return fundebSp();
        default:
            return {};
        }
    switch (n) {
    case 2:
        return soR("AND (Y.CODRE LIKE '11%') ");
    case 3:
        return soR(contribuicoesSemPatronais(b));
    case 4:
        return soR("AND (Y.CODRE LIKE '13%') ");
    case 5:
        return soR("AND (Y.CODRE LIKE '14%') ");
    case 6:
        return soR("AND (Y.CODRE LIKE '15%') ");
    case 7:
        return soR("AND (Y.CODRE LIKE '16%') ");
    case 8:
        return soR("AND (Y.CODRE LIKE '17%') ");
    case 9:
        return soR("AND (Y.CODRE LIKE '19%') ");
    case 11:
        return servidorSp(servidoresDoRegime(b, " "));
    case 12:
        return soR(compensacaoEntreRegimes(b));
    case 13:
        return servidorSp(s(" AND (Y.CODRE LIKE '1321%') AND T.TIPO = 8 "));
    case 14:
        return fundebSp();
    case 16:
        return soR(" AND (Y.CODRE LIKE '1%') AND (Y.VINGRUPO LIKE '800%') ");
    case 18:
        return soR(" AND (Y.CODRE LIKE '1%') AND (Y.VINGRUPO LIKE '900%') ");
    case 20:
        return codigos2022 ? soR(" AND (Y.CODRE LIKE '1%') AND (Y.FONGRUPO = '05') AND (Y.VINGRUPO LIKE '313%') ")
                           : soR(kNada);
    default:
        return {};
    }
}

// RS: every line is measured on its own sheets, no two deduction lines sharing a code; only line 2
// gathers deductions, those booked against current revenue.
Condicao condicaoRs(int codigo, const BaseAnexo3& b)
{
    Condicao c;
    c.d = s(kNada);
    switch (codigo) {
    case 1:
        c.r = s(" AND (Y.CODRE LIKE '1%') ");
        break;
    case 2:
        c.r = s(kNada);
        c.d = s(" AND (X.CODRE LIKE '1%') ");
        break;
    case 5:
        c.r = s(" AND (Y.CODRE LIKE '1113.03.1._.01%') ");
        break;
    case 6:
        c.r = s(" AND (Y.CODRE LIKE '1113.03.1._.02%') ");
        break;
    case 10:
        c.r = s(" AND (Y.CODRE LIKE '1218.01.1%') ");
        break;
    case 15:
        c.r = s(" AND (Y.CODRE LIKE '1990.03.1%') ");
        break;
    case 20:
        c.r = s(" AND (Y.CODRE LIKE '1321.00.4%') ");
        break;
    case 21:
        c.r = s(" AND (Y.CODRE LIKE '1218.02%') ");
        break;
    case 25:
        c.r = s(" AND (Y.CODRE LIKE '1321.00.5%') ");
        break;
    case 26:
        c.r = s(" AND (Y.CODRE LIKE '1218.03%') ");
        break;
    case 30:
        c.r = s(" AND (Y.CODRE LIKE '1321.00.6%') ");
        break;
    case 31:
        c.r = s(" AND (Y.CODRE LIKE '1218.04%') ");
        break;
    case 35:
        c.r = s(" AND (Y.CODRE LIKE '1218.99%') ");
        break;
    case 36:
        c.r = s(" AND (Y.CODRE LIKE '1990.03.2%') ");
        break;
    case 37:
        c.r = s(" AND (Y.CODRE LIKE '1218.01.2%') ");
        break;
    case 53:
        c.r = b.emendasRsPorCodigo ? s(" AND (Y.CODRE LIKE '1718.08.1%') ")
                                   : s(" AND (Y.CODRE LIKE '171%') AND (Y.FONRO IN (3110, 3120, 3140, 3150)) ");
        break;
    default:
        // Lines 52 and 54 take their values from their sum lists.
        c.r = s(kNada);
        break;
    }
    return c;
}

// Line 51: what the municipality received from the Fundeb (origin codes, resource 0031) plus its
// Fundeb deductions (booked negative, through the budgeted deductions); line 52 subtracts it, so a
// loss raises the net current revenue.
BoundSql perdaFundebRs(const QString& filtroAno, const QString& mes)
{
    const BoundSql doMesDaColeta = doMes(QStringLiteral("EXTRACT(MONTH FROM Z.DTLAN)"), filtroAno, mes);
    return BoundSql{QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM "
                                   "Z.DTLAN),2) AS MES, SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DESCONTO FROM RECEIT Z "
                                   "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' AND (REPLACE(Y.CODRE, "
                                   "'.', '') LIKE '175801%') AND (Y.FONCODIGO = '0031') "),
                    {}} +
           doMesDaColeta + QStringLiteral("GROUP BY 1 ") + QStringLiteral("UNION ALL ") +
           QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES, SUM(Z.VAREC) AS VALOR, 0 AS "
                          "VALOR_DESCONTO FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' "
                          "AND (Y.CODRE LIKE '95%') AND EXISTS (SELECT 1 FROM RECORC_DEDUCOES B WHERE B.CODRE_REF = "
                          "Y.CODRE AND B.FICHA = Z.FICHADEDUZ) ") +
           doMesDaColeta + QStringLiteral("GROUP BY 1 ) ") +
           QStringLiteral("SELECT MES, sum(VALOR ) AS VALOR FROM PREVISAO_RECEITA GROUP BY 1 ");
}

// The statement of a line of one layout, on the current exercise's database (atual) or the previous one's.
struct ConsultaAnexo3
{
    int codigo;
    bool atual;
    const Periodo& periodo;
    const FiltrosAnexo3& filtros;
    const QString& uf; // the state the municipality is in
    int ano;           // the run's exercise
};

// The base of `rotina` a statement of exercise `ano` reads: the exercise's own database (atual) or the
// previous exercise's, each with the year of its classification.
BaseAnexo3 baseDoAno(const RotinaAnexo3& rotina, bool atual, int ano)
{
    BaseAnexo3 b = rotina.base(atual);
    b.ano = atual ? ano : ano - 1;
    return b;
}

// The statements of one edition: the routine whose databases they read, and its particulars.
struct ReferenciaAnexo3
{
    BoundSql (*consulta)(const ReferenciaAnexo3& e, const ConsultaAnexo3& c) = nullptr;
    const RotinaAnexo3* rotina = nullptr;
    const RotinaAnexo3* rotinaNacional = nullptr; // the national routine a state court's follows
    bool fundosGo = false;                        // GO: lines 28 and 30 have statements
    bool semTotalSp = false;                      // SP: the list without the sum at the top
};

using Consulta = BoundSql (*)(const ReferenciaAnexo3&, const ConsultaAnexo3&);

BoundSql consultaNacional(const ReferenciaAnexo3& e, const ConsultaAnexo3& c)
{
    return tresPartes(condicaoNacional(c.codigo, baseDoAno(*e.rotina, c.atual, c.ano), c.uf, c.filtros), c.periodo);
}

BoundSql consultaSp(const ReferenciaAnexo3& e, const ConsultaAnexo3& c)
{
    return duasPartes(condicaoSp(c.codigo, baseDoAno(*e.rotina, c.atual, c.ano), e.semTotalSp), c.periodo);
}

BoundSql consultaRo(const ReferenciaAnexo3& e, const ConsultaAnexo3& c)
{
    const BaseAnexo3 b = baseDoAno(*e.rotina, c.atual, c.ano);
    const FiltrosAnexo3& f = c.filtros;
    if (c.codigo == 30 && f.pacsRo == QLatin1String("S") && f.pacsReDespRo == QLatin1String("D"))
        return pacsPelaDespesa(c.periodo.filtroAno, c.periodo.mes, b, f);
    return tresPartes(condicaoRo(c.codigo, b, c.uf, f), c.periodo);
}

BoundSql consultaGo(const ReferenciaAnexo3& e, const ConsultaAnexo3& c)
{
    return tresPartes(condicaoGo(c.codigo, baseDoAno(*e.rotina, c.atual, c.ano),
                                 baseDoAno(*e.rotinaNacional, c.atual, c.ano), e.fundosGo, c.atual, c.uf, c.filtros),
                      c.periodo);
}

BoundSql consultaPi(const ReferenciaAnexo3& e, const ConsultaAnexo3& c)
{
    return tresPartes(condicaoPi(c.codigo, baseDoAno(*e.rotinaNacional, c.atual, c.ano), c.uf, c.filtros), c.periodo);
}

BoundSql consultaRs(const ReferenciaAnexo3& e, const ConsultaAnexo3& c)
{
    if (c.codigo == 51)
        return perdaFundebRs(c.periodo.filtroAno, c.periodo.mes);
    return duasPartes(condicaoRs(c.codigo, e.rotina->base(c.atual)), c.periodo);
}

ReferenciaAnexo3 edicao(Consulta consulta, const RotinaAnexo3& rotina, const RotinaAnexo3& nacional)
{
    ReferenciaAnexo3 e;
    e.consulta = consulta;
    e.rotina = &rotina;
    e.rotinaNacional = &nacional;
    return e;
}

ReferenciaAnexo3 edicao(Consulta consulta, const RotinaAnexo3& rotina)
{
    return edicao(consulta, rotina, rotina);
}

ReferenciaAnexo3 spSemTotal()
{
    ReferenciaAnexo3 e = edicao(consultaSp, kRotina2019);
    e.semTotalSp = true;
    return e;
}

ReferenciaAnexo3 goComFundos()
{
    ReferenciaAnexo3 e = edicao(consultaGo, kRotina2022);
    e.fundosGo = true;
    return e;
}

// The years, layouts and states with statements. GO's 2021 and PI's 2021 follow the national routine
// of 2020.
const Edicao<ReferenciaAnexo3> kEdicoes[] = {
    {2019, 2019, "SP", spSemTotal()},
    {2020, 2020, "SP", edicao(consultaSp, kRotina2020)},
    {2021, 2021, "SP", edicao(consultaSp, kRotina2021)},
    {2022, 2022, "SP", edicao(consultaSp, kRotina2022)},
    {2019, 2019, "RO", edicao(consultaRo, kRotina2019)},
    {2020, 2020, "RO", edicao(consultaRo, kRotina2020)},
    {2021, 2021, "RO", edicao(consultaRo, kRotina2021)},
    {2019, 2019, "GO", edicao(consultaGo, kRotina2019)},
    {2020, 2020, "GO", edicao(consultaGo, kRotina2020)},
    {2021, 2021, "GO", edicao(consultaGo, kRotina2021, kRotina2020)},
    {2022, 2022, "GO", goComFundos()},
    {2019, 2019, "PI", edicao(consultaPi, kRotina2019)},
    {2020, 2021, "PI", edicao(consultaPi, kRotina2020)},
    {2019, 2019, "RS", edicao(consultaRs, kRotina2019)},
    {2020, 2020, "RS", edicao(consultaRs, kRotina2020)},
    {2021, 2021, "RS", edicao(consultaRs, kRotina2021)},
    {2019, 2019, layouts::kNacional, edicao(consultaNacional, kRotina2019)},
    {2020, 2020, layouts::kNacional, edicao(consultaNacional, kRotina2020)},
    {2021, 2021, layouts::kNacional, edicao(consultaNacional, kRotina2021)},
    {2022, 2022, layouts::kNacional, edicao(consultaNacional, kRotina2022)},
};

} // namespace

namespace referencias {

BoundSql rreo3(const MontaAnexo3& catalogo, int codigo, bool atual, const QString& filtroAno, const QString& mes,
               bool agrupado)
{
    const ContextoCatalogo& contexto = catalogo.contexto();
    const ReferenciaAnexo3* e = edicaoDe(VarianteAnexo::de(contexto), kEdicoes);
    if (!e)
        return {};
    const Periodo p{filtroAno, mes, agrupado};
    return e->consulta(*e, {codigo, atual, p, catalogo.filtros(), contexto.uf, contexto.ano});
}

} // namespace referencias
