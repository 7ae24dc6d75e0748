/*
 * Builds parameterised SQL for the lines of Annex 1 and for the amendments' receipts, by layout,
 * state and year. rgf1 hands a line to the national builder or to its state's function; the common
 * expense shape unites a monthly branch of liquidations with an "RE" branch of unpaid commitments,
 * both under the same line condition. That condition is written once, on aliases B and C, and
 * moved to other aliases by plain text replacement, so the spelling of aliases matters. Values are
 * bound by position: wherever a "?" enters the text, its value has to be appended in the same
 * order. Year tables read through edicaoDe choose between the variants.
 */
#include "tests/annexes/referencias/ReferenciaRgf1.h"

#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rgf/LayoutEstadualRgf1.h"
#include "annexes/rgf/Rgf1LayoutGo.h"
#include "annexes/rgf/Rgf1LayoutMaPi.h"
#include "annexes/rgf/Rgf1LayoutRo.h"
#include "annexes/rgf/Rgf1LayoutSp.h"
#include "platform/SqlList.h"

#include <QRegularExpression>

// Annex 1's statements as they were written by hand, each line's months in SQL: the reference its rules
// are compared with. Nothing here is run by the program.
namespace {

// What the national statements of a year read beyond the line's condition.
struct ConsultaNacional
{
    bool condicaoVaziaSemTermo = false;    // an empty condition adds no "AND ()" to the statement
    bool fonteNaDotacao = false;           // the unpaid commitments' source is their appropriation's (Y)
    bool complemento = false;              // the source's complement is read on each part's own alias
    bool restosExtraorcamentarios = false; // unpaid commitments of extra-budget items, whatever the context says
    bool semAnoAnterior = false;           // the unpaid commitments leave out those made in the year before theirs
    int linhaDoRazao = 0;                  // the line read from the ledger, without unpaid commitments (0: none)
};

const Edicao<ConsultaNacional> kConsultasNacionais[] = {
    {2019, 2019, layouts::kNacional, {false, false, false, true, false, 0}},
    {2020, 2020, layouts::kNacional, {false, true, false, false, false, 0}},
    {2021, 2021, layouts::kNacional, {false, false, false, false, true, 0}},
    {2022, 2022, layouts::kNacional, {true, false, true, false, true, 25}},
};

// The entity condition, written on another alias, and its values appended.
void acrescenta(BoundSql& consulta, const BoundSql& filtro, const QString& de = {}, const QString& para = {})
{
    QString texto = filtro.sql;
    if (!de.isEmpty())
        texto.replace(de, para);
    // Text and values grow together, which keeps the placeholders aligned. The replacement above
    // is case-sensitive and changes alias names only, so it does not disturb the order of the
    // values.
    consulta.sql += texto;
    consulta.values += filtro.values;
}

// ---------------------------------------------------------------------------------------------
// The national lines' conditions in SQL, from the catalogue's table (MontaAnexoRgf1::condicaoDaTabela)
// ---------------------------------------------------------------------------------------------

// The classification of a commitment: the national chart's when it has one.
const QString kClasse = QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)");

// The terms of a list written "p1 p2 c:p3 !p4": p is a prefix of the classification, "c:" a prefix
// of the family's own classification (B.CATEC), "!" a prefix the classification must not have. The
// prefixes are ORed, the exclusions follow with AND.
QString condicao(const QString& lista)
{
    // The list "3.1 c:3.3 !3.1.90" becomes "(K LIKE '3.1%' OR B.CATEC LIKE '3.3%') AND K NOT LIKE
    // '3.1.90%'", where K stands for kClasse. An underscore in an item is SQL's wildcard for one
    // character, so "3.1.__.94" accepts any two-character modality. An empty list gives an empty
    // text. A list with exclusions needs at least one including item, or the group would be an
    // empty pair of parentheses.
    QStringList ou;
    QStringList nao;
    for (const QString& item : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (item.startsWith(QLatin1Char('!')))
            nao << kClasse + QStringLiteral(" NOT LIKE '") + item.mid(1) + QStringLiteral("%'");
        else if (item.startsWith(QLatin1String("c:")))
            ou << QStringLiteral("B.CATEC LIKE '") + item.mid(2) + QStringLiteral("%'");
        else
            ou << kClasse + QStringLiteral(" LIKE '") + item + QStringLiteral("%'");
    }
    const QString grupo = ou.join(QStringLiteral(" OR "));
    // Without exclusions the ORed terms come back bare. Since AND binds tighter than OR, a caller
    // that adds another term has to put its own parentheses around the result, as e() and the "
    // AND (" wrappers do.
    if (nao.isEmpty())
        return grupo;
    return QLatin1Char('(') + grupo + QStringLiteral(") AND ") + nao.join(QStringLiteral(" AND "));
}

// Prefixes of the appropriations paid from the linked pension sources 410 and 420.
QString s410(const QString& lista)
{
    // The list is parenthesised before the source test is added, so the sources restrict all its
    // prefixes and not just the last. The source is named on C here; the unpaid commitments' parts
    // later rename it to the alias that holds it there.
    return QStringLiteral("((") + condicao(lista) +
           QStringLiteral(") AND ((C.FONTE_STN LIKE '_.410%') OR (C.FONTE_STN LIKE '_.420%'))) ");
}

// "(C.COLUNA LIKE 'a%') OR (C.COLUNA LIKE 'b%')" over the prefixes of `lista`.
QString termosColuna(const QString& coluna, const QString& lista, const char* operador = "LIKE",
                     const char* juncao = " OR ")
{
    // With "NOT LIKE" the joiner has to be " AND ": for "_.800 _.801" an OR would let a source of
    // either kind through, because a source that begins with one of them does not begin with the
    // other. The three-argument arg() fills the markers in one pass, so the "%" wildcards of the
    // pattern are left alone.
    QStringList termos;
    for (const QString& p : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        termos << QStringLiteral("(C.%1 %2 '%3%')").arg(coluna, QLatin1String(operador), p);
    return termos.join(QLatin1String(juncao));
}

// The inner select uses its own alias Z. When the condition moves into the unpaid commitments'
// subquery, where Z is also the commitment, the inner Z hides the outer one, and only the leading
// C.EMPRESA has to be renamed.
const QString kCamara = QStringLiteral("C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2)");
const QString kPrevidencia = QStringLiteral("C.EMPRESA IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8)");

QString e(const QString& a, const QString& b)
{
    // Both sides get parentheses, so ORed lists can be nested: e(e(x, p), t) keeps x, p and t as
    // three separate requirements.
    return QLatin1Char('(') + a + QStringLiteral(") AND (") + b + QLatin1Char(')');
}

// The statement's terms of a list, its alternatives ORed: "(a) OR b".
QString condicaoDasAlternativas(const QString& lista)
{
    // "a|b|c" becomes "(a) OR (b) OR c". The last alternative may stay bare even with exclusions,
    // because its ANDs bind tighter than the OR before it. split() returns at least one item, so
    // last() is valid for an empty list as well.
    const QStringList alternativas = lista.split(QLatin1Char('|'));
    QString c;
    for (int i = 0; i + 1 < alternativas.size(); ++i)
        c += QLatin1Char('(') + condicao(alternativas.at(i)) + QStringLiteral(") OR ");
    return c + condicao(alternativas.last());
}

// " AND B.DT_APURACAO < ? " with the day bound; empty for a null day.
BoundSql apuradoAntes(const QDate& dia)
{
    // An empty result carries neither text nor value, so a caller can append it without testing
    // the day itself.
    if (!dia.isValid())
        return {};
    return {QStringLiteral(" AND B.DT_APURACAO < ? "), {dia}};
}

// The classification condition of one national line and its accrual bound (the commitments accrued
// before that day alone; null: every one); filtroEmpresa false when the line's statement leaves the
// calculation's entity condition out (the condition names the entities itself).
struct FiltroComum
{
    QString comum;
    QDate apuradoAntes;
    bool filtroEmpresa = true;
};

// The condition of the national line `codigoLinha` as the national edition of `ano` writes it, on the
// context's scope and window; empty for another line or year.
FiltroComum filtroDaEdicao(const ContextoRgf1& rgf, int ano, int codigoLinha, bool atual)
{
    using Forma = MontaAnexoRgf1::Forma;
    // The lists come from the catalogue's table, while the scope around them is written here.
    // atual picks between the two parts of the line; a line or year the table lacks leaves comum
    // empty and keeps the entity condition on.
    const std::optional<MontaAnexoRgf1::CondicaoDaLinha> linhaDaTabela =
        MontaAnexoRgf1::condicaoDaTabela(ano, codigoLinha);
    FiltroComum f;
    if (!linhaDaTabela)
        return f;
    const MontaAnexoRgf1::ParteDaLinha& p = atual ? linhaDaTabela->atual : linhaDaTabela->anterior;
    // The bound is the first day of the window. It is applied to the liquidations only; the unpaid
    // commitments' branch does not receive it.
    if (linhaDaTabela->apuradoAntes)
        f.apuradoAntes = rgf.janela().inicio();
    const QString& tipo = rgf.tipoEntidade;
    // Either sign is enough: the entity type "L", or a unit whose own type is "2". The flag
    // matters in the two forms below that split the pension scheme's units between the powers.
    const bool camara = tipo == QLatin1String("L") || rgf.tipoUg == QLatin1String("2");
    switch (p.forma) {
    case Forma::Lista:
        f.comum = condicaoDasAlternativas(p.lista);
        break;
    case Forma::S410:
        f.comum = s410(p.lista);
        break;
    case Forma::PrevidenciaPropria:
        // The pension scheme's own expense is shown in the consolidated and "E" scopes and for a
        // unit of type 8. Other scopes get a condition that matches no classification rather than
        // an empty one, because the 2022 edition drops an empty condition and would then read
        // everything in scope.
        if (tipo == QLatin1String("C") || tipo == QLatin1String("E") ||
            (tipo == QLatin1String("UG") && rgf.tipoUg == QLatin1String("8")))
            f.comum = QLatin1Char('(') + condicao(p.lista) +
                      QStringLiteral(") AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8) ");
        else
            f.comum = QStringLiteral("B.CATEC LIKE '-1' ");
        break;
    case Forma::PorPoder: {
        const QString x = condicao(p.lista);
        if (camara) {
            // The chamber's line joins two sets: its own entities, and pension units whose
            // complement is 1121 or 2121. Those units are of type 8, not 2, so the calculation's
            // entity condition is turned off; added with AND, it could cut the second set.
            f.filtroEmpresa = false;
            f.comum = QLatin1Char('(') + e(x, kCamara) + QStringLiteral(") OR (") +
                      e(e(x, kPrevidencia), termosColuna(QStringLiteral("COMPFR_STN"), QStringLiteral("1121 2121"))) +
                      QLatin1Char(')');
        } else if (tipo == QLatin1String("E")) {
            // The counterpart of the chamber's split: entities of types other than 2 and 8, plus
            // the pension units under the complements 1111, 2111, 1151 and 2151. The entities are
            // named here, so the calculation's own condition is left out.
            f.filtroEmpresa = false;
            f.comum = QLatin1Char('(') +
                      e(x, QStringLiteral("C.EMPRESA NOT IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO IN "
                                          "(2,8))")) +
                      QStringLiteral(") OR (") +
                      e(e(x, kPrevidencia),
                        termosColuna(QStringLiteral("COMPFR_STN"), QStringLiteral("1111 2111 1151 2151"))) +
                      QLatin1Char(')');
        } else if (tipo == QLatin1String("UG")) {
            // A single unit keeps the calculation's entity condition and needs nothing more than
            // the classes. The consolidated scope uses the same classes but drops the condition,
            // so it reads the entities of the whole database.
            f.comum = x;
        } else if (tipo == QLatin1String("C")) {
            f.filtroEmpresa = false;
            f.comum = x;
        }
        break;
    }
    case Forma::SemFontesDaPrevidencia:
        // The four sources are excluded together: an appropriation has to differ from all of them
        // to stay in the line.
        f.comum = e(condicao(p.lista), termosColuna(QStringLiteral("FONTE_STN"),
                                                    QStringLiteral("_.800 _.801 _.802 _.803"), "NOT LIKE", " AND "));
        break;
    case Forma::PrevidenciaDoPoder: {
        const QString classes = condicao(p.lista);
        if (camara) {
            f.filtroEmpresa = false;
            // The chamber takes three sources and two complements and names the pension units
            // itself. The branch below takes a fourth source and four complements, but leaves the
            // entities to the calculation's condition, so filtroEmpresa stays true there.
            f.comum = e(e(e(classes, termosColuna(QStringLiteral("FONTE_STN"), QStringLiteral("_.800 _.801 _.802"))),
                          termosColuna(QStringLiteral("COMPFR_STN"), QStringLiteral("1121 2121"))),
                        kPrevidencia);
        } else {
            f.comum =
                e(e(classes, termosColuna(QStringLiteral("FONTE_STN"), QStringLiteral("_.800 _.801 _.802 _.803"))),
                  termosColuna(QStringLiteral("COMPFR_STN"), QStringLiteral("1111 2111 1151 2151")));
        }
        break;
    }
    }
    return f;
}

// Personnel expense not executed through the budget, from the ledger; no unpaid commitments.
BoundSql razao(const ContextoRgf1& rgf, const QString& filtroAno, const QString& mesReferencia)
{
    BoundSql c;
    // The amount is credits less debits, so a month with more debits comes out negative.
    // right('00'||month,2) makes the month two characters wide: 3 gives '003' and then '03'.
    // filtroAno is the comparison operator itself and goes into the text, while the month is
    // bound.
    c.sql = QStringLiteral("SELECT   right('00'||EXTRACT(MONTH FROM DATAE),2) MES,   "
                           "CAST(SUM(CONDIA_JUV.CREDI-CONDIA_JUV.DEBIT) AS NUMERIC(14,2)) AS VALORMES  FROM "
                           "CONDIA_JUV  INNER JOIN CONPLA_JUV ON CONPLA_JUV.BALCO = CONDIA_JUV.BALCO  INNER JOIN "
                           "TABEMPRESA D ON D.EMPRESA = CONDIA_JUV.UG  WHERE CONDIA_JUV.BALCO LIKE '86331%' AND "
                           "EXTRACT(MONTH FROM DATAE) ") +
            filtroAno + QStringLiteral(" ? ");
    c.values << mesReferencia.toInt();
    // The ledger has no appropriation record, so the entity condition, written on C.EMPRESA, is
    // moved to the joined entity table D.
    acrescenta(c, rgf.filtroEmpresa, QStringLiteral("C.EMPRESA"), QStringLiteral("D.EMPRESA"));
    c.sql += QStringLiteral(" GROUP BY 1 ");
    return c;
}

BoundSql nacional(const MontaAnexoRgf1& catalogo, int codigoLinha, bool atual, const QString& filtroAno,
                  const QString& mesReferencia)
{
    const ContextoRgf1& rgf = catalogo.contextoRgf1();
    // A national year without a row stops here with an empty statement. The lookup uses the whole
    // variant, but the table's rows are national, so only the year decides.
    const ConsultaNacional* edicao = edicaoDe(VarianteAnexo::de(rgf.catalogo), kConsultasNacionais);
    if (!edicao)
        return {};
    const ConsultaNacional& e = *edicao;
    // The ledger line leaves before a condition is built: it has no classification list and no
    // unpaid commitments.
    if (e.linhaDoRazao != 0 && codigoLinha == e.linhaDoRazao)
        return razao(rgf, filtroAno, mesReferencia);
    const FiltroComum f = filtroDaEdicao(rgf, rgf.catalogo.ano, codigoLinha, atual);
    const BoundSql empresa = f.filtroEmpresa ? rgf.filtroEmpresa : BoundSql();

    // The condition on the monthly part's aliases.
    const QString k = e.condicaoVaziaSemTermo && f.comum.trimmed().isEmpty()
                          ? QString()
                          : QStringLiteral(" AND (") + f.comum + QStringLiteral(") ");
    // The subquery of the unpaid commitments names the entity of its own record, never the outer
    // statement's, which the database would refuse beside the outer sum.
    QString kRestos = k;
    // In the subquery the commitment is Z and the appropriation Y. A term such as "B.CATEC LIKE
    // '3.1%' AND C.EMPRESA in (...)" becomes "Z.CATEC LIKE '3.1%' AND Y.EMPRESA in (...)". Only
    // the columns listed here are renamed, so a condition using another column of C would need its
    // own replacement.
    kRestos.replace(QLatin1String("B."), QLatin1String("Z."));
    kRestos.replace(QLatin1String("C.EMPRESA"), QLatin1String("Y.EMPRESA"));
    kRestos.replace(QLatin1String("C.FONTE_STN"),
                    e.fonteNaDotacao ? QLatin1String("Y.FONTE_STN") : QLatin1String("Z.FONTE_STN"));
    // In the outer part of the unpaid commitments the commitment is A, but the appropriation is
    // still C. That is why C.EMPRESA stays as it is, and why C.FONTE_STN changes only when the
    // source is the commitment's own.
    QString kEmpenhos = k;
    kEmpenhos.replace(QLatin1String("B."), QLatin1String("A."));
    if (!e.fonteNaDotacao)
        kEmpenhos.replace(QLatin1String("C.FONTE_STN"), QLatin1String("A.FONTE_STN"));
    // Only the 2022 edition moves the complement from the appropriation to the commitment, in the
    // subquery (Z) and in the outer part (A) alike, so that both sides of the subtraction select
    // the same commitments.
    if (e.complemento) {
        kRestos.replace(QLatin1String("C.COMPFR_STN"), QLatin1String("Z.COMPFR_STN"));
        kEmpenhos.replace(QLatin1String("C.COMPFR_STN"), QLatin1String("A.COMPFR_STN"));
    }
    const QString extra =
        e.restosExtraorcamentarios || rgf.restosExtraorcamentarios ? QStringLiteral("S") : QStringLiteral("N");

    // The liquidations of the window's months.
    BoundSql c;
    c.sql = QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, CAST(SUM(A.VADEM) AS NUMERIC(14,2)) "
                           "VALORMES FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                           "INNER JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                           "WHERE C.EXTRA = 'N' ") +
            k + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) ") + filtroAno + QStringLiteral(" ? ");
    // The order of the values follows the text: month, entity condition, accrual day. k adds none,
    // because it is plain text without placeholders.
    c.values << mesReferencia.toInt();
    acrescenta(c, empresa);
    acrescenta(c, apuradoAntes(f.apuradoAntes));
    // The unpaid commitments not yet liquidated: those of the context's anoRestos less what was
    // liquidated of them in that year.
    c.sql += QStringLiteral("GROUP BY 1  UNION ALL  SELECT 'RE' MES, CAST(SUM(A.VADEM) AS NUMERIC(14,2)) - "
                            "    (SELECT CAST(COALESCE(SUM(V.VADEM),0) AS NUMERIC(14,2)) FROM VIEWLIQ V "
                            "     INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                            "     INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                            "     INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA "
                            "     WHERE Y.EXTRA = ? ") +
             kRestos + QStringLiteral("     AND EXTRACT(YEAR FROM V.DATAE) = ? ");
    // Values for the subquery come first: the extra-budget flag, the year, the year before where
    // the edition excludes it, then the entity. The outer part repeats flag, year and entity
    // below. Moving a piece of text without moving its value would bind, say, a year to the flag.
    c.values << extra << rgf.anoRestos;
    if (e.semAnoAnterior) {
        c.sql += QStringLiteral("     AND NOT EXTRACT(YEAR FROM Z.DATAE) = ? ");
        c.values << rgf.anoRestos - 1;
    }
    acrescenta(c, empresa, QStringLiteral("C."), QStringLiteral("Y."));
    c.sql += QStringLiteral(")       AS VALORMES FROM DESPES A INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                            "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.EXTRA = ? ") +
             kEmpenhos + QStringLiteral("AND EXTRACT(YEAR FROM A.DATAE) = ? ");
    c.values << extra << rgf.anoRestos;
    acrescenta(c, empresa);
    // The sort applies to the whole union. The "RE" branch has no GROUP BY, so it gives one row
    // even without commitments; its amount is then null, as only the inner sum goes through
    // COALESCE.
    c.sql += QStringLiteral("ORDER BY 1");
    return c;
}

// ---------------------------------------------------------------------------------------------
// The state courts' layouts
// ---------------------------------------------------------------------------------------------

using Forma = LayoutEstadualRgf1::Forma;

BoundSql texto(const QString& condicao)
{
    // For text without placeholders only: the value list is empty, so a "?" inside the text would
    // shift all later bindings by one.
    return {condicao, {}};
}

// Appends text and values; with de/para, every occurrence of each `de` replaced by its `para` first.
void acrescentaSql(BoundSql& consulta, const BoundSql& parte,
                   std::initializer_list<std::pair<const char*, const char*>> trocas = {})
{
    // The replacements run in the order given, each on the result of the one before. A particular
    // name therefore has to precede the general one: "C.FONTE_STN" to "Z.FONTE_STN" first, then
    // "C." to "Y."; the other way round the source would already read "Y.FONTE_STN" and the first
    // pair would find nothing.
    QString texto = parte.sql;
    for (const auto& [de, para] : trocas)
        texto.replace(QLatin1String(de), QLatin1String(para));
    consulta.sql += texto;
    consulta.values += parte.values;
}

// The condition that matches no commitment.
BoundSql nada()
{
    return texto(QStringLiteral("B.CATEC LIKE '-1%'"));
}

QString t(const char* s)
{
    return QString::fromLatin1(s);
}

// The statements' shapes the RO, MA, PI, GO and RS courts share, on one calculation's context.
class Estadual
{
public:
    // The context is copied into the object, so the builder does not depend on the caller's
    // context staying alive; rgf() returns a reference into this copy.
    Estadual(const ContextoRgf1& rgf, bool receitasAgrupadas) : m_rgf(rgf), m_receitasAgrupadas(receitasAgrupadas) {}

    const ContextoRgf1& rgf() const { return m_rgf; }
    VarianteAnexo variante() const { return VarianteAnexo::de(m_rgf.catalogo); }
    // This is the first day of the window, used as an exclusive upper bound: commitments accrued
    // before it belong to an earlier period.
    QDate periodoAnterior() const { return m_rgf.janela().inicio(); }

    static QString juntaUnidade(bool unidade, const char* despes, const char* desdis)
    {
        // The LEFT JOIN keeps commitments whose unit is not in the table. The former unit code on
        // the commitment wins over the appropriation's. Callers pass the aliases of their part: B
        // and C for the months, Z and Y in the subquery, A and C in the outer unpaid part.
        return unidade ? QStringLiteral("LEFT JOIN TABUNIDADE TU ON TU.CODLO = coalesce(%1.CODLO_ANT, %2.CODLO) ")
                             .arg(QLatin1String(despes), QLatin1String(desdis))
                       : QString();
    }

    static BoundSql condicaoLinha(const BoundSql& filtro, bool unidade = false)
    {
        // A blank filter is dropped only for the statements that join the unit; the others put
        // their parentheses around whatever they receive, so their callers have to supply a
        // condition.
        if (unidade && filtro.sql.trimmed().isEmpty())
            return {};
        return texto(QStringLiteral(" AND (")) + filtro + QStringLiteral(") ");
    }

    // `deducao` is subtracted from each month's sum.
    BoundSql mensal(const BoundSql& lc, const QDate& periodo, const QString& filtroAno, const QString& mesReferencia,
                    bool unidade = false, const BoundSql& deducao = {}) const
    {
        BoundSql c = texto(QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, (CAST(SUM(A.VADEM) "
                                          "AS NUMERIC(14,2))"));
        // The deduction sits in the select list, ahead of the WHERE clause, so its values have to
        // be appended before those of the line, the month, the entity and the accrual day.
        acrescentaSql(c, deducao);
        c.sql += QStringLiteral(") AS VALORMES FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN "
                                "DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA ") +
                 juntaUnidade(unidade, "B", "C") + QStringLiteral("WHERE C.EXTRA = 'N' ");
        acrescentaSql(c, lc);
        c.sql += QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) ") + filtroAno + QStringLiteral(" ? ");
        c.values << mesReferencia.toInt();
        acrescentaSql(c, m_rgf.filtroEmpresa);
        acrescentaSql(c, apuradoAntes(periodo));
        c.sql += QStringLiteral("GROUP BY 1 ");
        return c;
    }

    QString extraDosRestos(Forma forma) const
    {
        // The 2019 shape reads the extra-budget items regardless of the context; the other shapes
        // follow the context's own setting.
        return forma == Forma::F2019 || m_rgf.restosExtraorcamentarios ? QStringLiteral("S") : QStringLiteral("N");
    }

    BoundSql restos(Forma forma, const BoundSql& lc, bool unidade = false) const
    {
        // The subquery names its own records' entity and source (Y, Z), never the outer statement's.
        const BoundSql& fe = m_rgf.filtroEmpresa;
        const QString extra = extraDosRestos(forma);
        const int ano = m_rgf.anoRestos;
        BoundSql c{QStringLiteral("SELECT 'RE' MES, CAST(SUM(A.VADEM) AS NUMERIC(14,2)) - "
                                  "    (SELECT CAST(COALESCE(SUM(V.VADEM),0) AS NUMERIC(14,2)) FROM VIEWLIQ V "
                                  "     INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                                  "     INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                                  "     INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ") +
                       juntaUnidade(unidade, "Z", "Y") + QStringLiteral("     WHERE Y.EXTRA = ? "),
                   {extra}};
        // Order matters in these three pairs. The source belongs to the commitment (Z), so it is
        // renamed before the general "C." pair sends the remaining appropriation columns to Y.
        acrescentaSql(c, lc, {{"B.", "Z."}, {"C.FONTE_STN", "Z.FONTE_STN"}, {"C.", "Y."}});
        c.sql += QStringLiteral("     AND EXTRACT(YEAR FROM V.DATAE) = ? ");
        c.values << ano;
        // The commitments made in the year before anoRestos are skipped in this shape only. With
        // anoRestos 2021, liquidations dated 2021 count unless their commitment is dated 2020.
        if (forma == Forma::Ro2021) {
            c.sql += QStringLiteral("     AND NOT EXTRACT(YEAR FROM Z.DATAE) = ? ");
            c.values << ano - 1;
        }
        acrescentaSql(c, fe, {{"C.", "Y."}});
        c.sql += QStringLiteral(")      AS VALORMES FROM DESPES A INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                                "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA ") +
                 juntaUnidade(unidade, "A", "C") + QStringLiteral("WHERE C.EXTRA = ? ");
        c.values << extra;
        // The line's condition is appended a second time, now for the outer commitments (A), and
        // its values with it. Here C is a real alias of the outer part, so the remaining "C."
        // columns need no renaming.
        acrescentaSql(c, lc, {{"B.", "A."}, {"C.FONTE_STN", "A.FONTE_STN"}});
        c.sql += QStringLiteral("AND EXTRACT(YEAR FROM A.DATAE) = ? ");
        c.values << ano;
        acrescentaSql(c, fe);
        return c;
    }

    BoundSql despesaDaCondicao(Forma forma, const BoundSql& lc, const QDate& periodo, const QString& filtroAno,
                               const QString& mesReferencia, bool unidade = false) const
    {
        // Both branches get the same condition, so a line's months and its unpaid commitments
        // cover the same classes. The accrual day goes to the monthly branch alone, and the final
        // sort covers the union.
        return mensal(lc, periodo, filtroAno, mesReferencia, unidade) + QStringLiteral(" UNION ALL ") +
               restos(forma, lc, unidade) + QStringLiteral("ORDER BY 1");
    }

    BoundSql despesa(Forma forma, const BoundSql& filtro, const QDate& periodo, const QString& filtroAno,
                     const QString& mesReferencia, bool unidade = false) const
    {
        return despesaDaCondicao(forma, condicaoLinha(filtro, unidade), periodo, filtroAno, mesReferencia, unidade);
    }

    // The receipts of the revenues of rf, plus the deduction entries of df (the revenues they reduce
    // reached through FICHADEDUZ as X); the "RE" row is 0.
    BoundSql receita(const BoundSql& rf, const BoundSql& df, const QString& filtroAno,
                     const QString& mesReferencia) const
    {
        // Two sources serve the same shape: the collections themselves, with the month taken from
        // their date, or the table grouped by month, which has it as a column. Y is the revenue
        // sheet in both, Z the collected amounts.
        const BoundSql& fe = m_rgf.filtroEmpresa;
        const QString mesColeta =
            m_receitasAgrupadas ? QStringLiteral("Z.MES") : QStringLiteral("EXTRACT(MONTH FROM Z.DTLAN)");
        const QString coletas =
            m_receitasAgrupadas ? QStringLiteral("FROM RECDIS Y LEFT JOIN ANEXO_RECEITA_MES Z ON Z.FICHA = Y.FICHA ")
                                : QStringLiteral("FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ");
        const BoundSql mes{QStringLiteral("AND ") + mesColeta + QLatin1Char(' ') + filtroAno + QStringLiteral(" ? "),
                           {mesReferencia.toInt()}};
        BoundSql c;
        c.sql = QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||") + mesColeta +
                QStringLiteral(",2) AS MES, SUM(Z.VAREC) AS VALOR ") + coletas;
        // The entity condition is appended to the join's ON clause, before WHERE. In the grouped
        // form that join is a LEFT JOIN, so sheets of other entities survive it with a null Z.MES;
        // the month test in WHERE then removes them.
        acrescentaSql(c, fe, {{"C.", "Y."}});
        c.sql += QStringLiteral("WHERE Y.EXTRA = 'N' ");
        acrescentaSql(c, rf);
        c.sql += QStringLiteral(" ");
        acrescentaSql(c, mes);
        // The deduction entries are added, not subtracted, so they lower the line by the sign they
        // are stored with. df tests the entry itself as Y and the revenue it reduces as X. The
        // values repeat in the order entity, df, month.
        c.sql += QStringLiteral("GROUP BY 1 UNION ALL SELECT right('00'||") + mesColeta +
                 QStringLiteral(",2) AS MES, SUM(Z.VAREC) as VALOR ") + coletas +
                 QStringLiteral("INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ");
        acrescentaSql(c, fe, {{"C.", "Y."}});
        c.sql += QStringLiteral("WHERE Y.EXTRA = 'N' ");
        acrescentaSql(c, df);
        acrescentaSql(c, mes);
        // The select from CADCLI gives a zero for each of its rows; the outer GROUP BY folds them
        // into a single "RE" row, so the line has its unpaid row without any unpaid amount.
        c.sql += QStringLiteral(" GROUP BY 1  UNION ALL SELECT 'RE' AS MES, 0 as VALOR FROM CADCLI Y  )  "
                                "SELECT MES, SUM(VALOR) AS VALORMES FROM PREVISAO_RECEITA GROUP BY 1 ");
        return c;
    }

private:
    ContextoRgf1 m_rgf;
    bool m_receitasAgrupadas = false;
};

// ----- RO -----

const char* const kNada16 = " AND (Y.CODRE LIKE '-1%') ";
// Used as a common part of the deduction conditions: entries under 9, without the groups 999, 95
// and 97. The condition on the reduced revenue (X) is appended to it by the caller.
const char* const kDeducoes =
    " AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ";

// What the RO court's statements of a year read: that year's revenue lines and national lists (2019),
// the PACS sources by code (2020 on), the three deductions refused in the exercise's months and the
// form that leaves out the commitments of the year before (2021 on).
struct ConsultaRo
{
    bool de2019 = false;
    bool desde2020 = false;
    bool desde2021 = false;
    int listasNacionais = 2020;      // the national edition whose lists the common lines take
    int listaNacionalLinha15 = 2020; // the same for line 15
};
// Rows are tried from the top, so the three dated ones win over the last, which takes any other
// year. Because that row covers all layouts from year 0 on, the lookup in ro() finds an edition
// for any year not below 0.
const Edicao<ConsultaRo> kConsultasRo[] = {
    {2019, 2019, layouts::kTodos, {true, false, false, 2019, 2019}},
    {2020, 2020, layouts::kTodos, {false, true, false, 2020, 2020}},
    {2021, kSemFim, layouts::kTodos, {false, true, true, 2020, 2021}},
    {0, kSemFim, layouts::kTodos, {false, false, false, 2020, 2020}},
};

BoundSql ro(const Estadual& x, int codigoLinha, bool atual, const QString& filtroAno, const QString& mesReferencia)
{
    const ContextoRgf1& c = x.rgf();
    const ParametrosEstaduaisRgf1& p = c.estadual;
    // The pointer is used without a null test on the strength of the table's catch-all row;
    // removing that row would make this line unsafe for years before 2019.
    const ConsultaRo& edicao = *edicaoDe(x.variante(), kConsultasRo);
    const Forma forma = edicao.desde2021 ? Forma::Ro2021 : Forma::F2019;
    const bool semDeducoes = edicao.desde2021 && atual;
    const auto lista = [](const QString& itens) { return texto(condicao(itens)); };

    switch (codigoLinha) {
    case 16: {
        // When the switch is off or the deduction refused, both conditions match no revenue. The
        // statement keeps its shape and still returns the "RE" row with 0.
        const bool irrf = p.irrf == QLatin1String("S") && !semDeducoes;
        const BoundSql rf = texto(irrf ? QStringLiteral(" AND (Y.CODRE LIKE '1113.03.1%') ") : t(kNada16));
        const BoundSql df =
            texto(irrf ? t(kDeducoes) + QStringLiteral(" AND (X.CODRE LIKE '1113.03.1%') ") : t(kNada16));
        return x.receita(rf, df, filtroAno, mesReferencia);
    }
    case 17: {
        BoundSql filtro = texto(QStringLiteral("  (B.CATEC LIKE '-1%') "));
        BoundSql rf = texto(t(kNada16));
        BoundSql df = rf;
        if (p.pacs == QLatin1String("S") && !semDeducoes) {
            // The sources are named by code from 2020 on, and for the exercise's months before
            // that as well. What is left for the other branch is the previous exercise's months of
            // 2019 or earlier, where the links come from the context's list vinculosPacs2018.
            if (edicao.desde2020 || atual) {
                filtro = texto(QStringLiteral(" (C.FONCODIGO IN ('07','27','28')) AND (C.FONRO IN (9, 10, 11))  AND "
                                              "(B.CATEC LIKE '3.1%') "));
                rf = texto(QStringLiteral(" AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) "));
                df = texto(t(kDeducoes) +
                           QStringLiteral(" AND (X.FONCODIGO IN ('07','27','28')) AND (X.FONRO IN (9, 10, 11)) "));
            } else {
                // The link is the concatenation of group and code, compared as a prefix. The
                // condition may carry bound values, so it is reused as a BoundSql: on C for the
                // expense, on Y for the revenues and on X for the revenues that deductions reduce.
                BoundSql vinculos =
                    referencias::filtroVinculosRgf1(QStringLiteral("(C.VINGRUPO||C.VINCODIGO)  "), p.vinculosPacs2018);
                vinculos.sql = QStringLiteral(" (") + vinculos.sql + QLatin1Char(')');
                filtro = vinculos + QStringLiteral(" AND (B.CATEC LIKE '3.1%') ");
                rf = texto(QStringLiteral("AND "));
                acrescentaSql(rf, vinculos, {{"C.", "Y."}});
                df = texto(t(kDeducoes) + QStringLiteral("AND "));
                acrescentaSql(df, vinculos, {{"C.", "X."}});
            }
        }
        if (p.pacsReDesp == QLatin1String("R"))
            return x.receita(rf, df, filtroAno, mesReferencia);
        return x.despesa(forma, filtro, {}, filtroAno, mesReferencia);
    }
    case 18: {
        const bool verbas = p.verbas == QLatin1String("S") && !semDeducoes;
        const QString filtro = verbas ? QStringLiteral(" ((B.CATEC LIKE '3.1.90.11.42%') OR   (B.CATEC LIKE "
                                                       "'3.1.90.11.44%') OR   (B.CATEC LIKE '3.1.90.11.45%') OR   "
                                                       "(B.CATEC LIKE '3.1.90.11.47%')) ")
                                      : QStringLiteral(" (B.CATEC LIKE '-1%') ");
        return x.despesa(forma, texto(filtro), {}, filtroAno, mesReferencia);
    }
    case 10:
        return x.despesa(forma, lista(QStringLiteral("3.3.__.34 3.1.__.34")), {}, filtroAno, mesReferencia);
    default:
        break;
    }

    if (edicao.de2019) {
        FiltroComum f;
        if (codigoLinha == 3 || codigoLinha == 4)
            f.comum = condicao(atual ? (codigoLinha == 3 ? Rgf1LayoutRo::listaNova3() : Rgf1LayoutRo::listaNova4Curta())
                                     : Rgf1LayoutRo::listaAntiga(codigoLinha));
        else
            f = filtroDaEdicao(c, edicao.listasNacionais, codigoLinha, atual);
        return x.despesa(forma, texto(f.comum), f.apuradoAntes, filtroAno, mesReferencia);
    }
    if (codigoLinha == 4)
        return x.despesa(forma, lista(atual ? Rgf1LayoutRo::listaNova(4) : Rgf1LayoutRo::listaNova4Curta()), {},
                         filtroAno, mesReferencia);
    // The list names the lines that may borrow a national condition. Any other code falls out of
    // the loop to the condition that matches nothing, so an unknown line yields no amount instead
    // of an unrestricted sum.
    for (const int codigo : {3, 5, 7, 8, 9, 12, 13, 14, 15}) {
        if (codigo != codigoLinha)
            continue;
        const FiltroComum f =
            filtroDaEdicao(c, codigo == 15 ? edicao.listaNacionalLinha15 : edicao.listasNacionais, codigo, atual);
        return x.despesa(forma, texto(f.comum), f.apuradoAntes, filtroAno, mesReferencia);
    }
    return x.despesa(forma, nada(), {}, filtroAno, mesReferencia);
}

// ----- MA and PI -----

BoundSql maPi(const Estadual& x, int codigoLinha, bool atual, const QString& filtroAno, const QString& mesReferencia)
{
    const ContextoRgf1& c = x.rgf();
    const bool de2019 = c.catalogo.ano == 2019;
    const Forma forma = de2019 ? Forma::F2019 : Forma::F2020;
    if (codigoLinha == 16) {
        // The same line number differs by state: MA reads it from revenue, PI from expense. The MA
        // statement therefore returns before the PI links are looked at.
        if (c.catalogo.uf == QLatin1String("MA")) {
            // The income tax withheld at source, net of its deduction entries; no switch.
            return x.receita(texto(QStringLiteral(" AND (Y.CODRE LIKE '1113.03%') ")),
                             texto(QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE "
                                                  "NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%')  AND (X.CODRE LIKE "
                                                  "'1113.03%%') ")),
                             filtroAno, mesReferencia);
        }
        // PI's links are read on the commitment (B), with separate lists for the exercise's months
        // and the previous ones. Being on B, the condition follows the renaming to Z and A in the
        // unpaid commitments without help.
        BoundSql vinculos =
            referencias::filtroVinculosRgf1(QStringLiteral("(B.VINGRUPO||B.VINCODIGO)  "),
                                            atual ? c.estadual.vinculosPiNovo : c.estadual.vinculosPiAntigo);
        vinculos.sql = QStringLiteral(" (") + vinculos.sql + QLatin1Char(')');
        const BoundSql filtro = vinculos + QStringLiteral(" AND (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1%') ");
        return x.despesa(forma, filtro, {}, filtroAno, mesReferencia);
    }

    if (!de2019) {
        // The 2020 national edition serves every year other than 2019, not the edition of the
        // calculation's own year.
        for (const int codigo : {3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15}) {
            if (codigo == codigoLinha) {
                const FiltroComum f = filtroDaEdicao(c, 2020, codigo, atual);
                return x.despesa(forma, texto(f.comum), f.apuradoAntes, filtroAno, mesReferencia);
            }
        }
        return x.despesa(forma, nada(), {}, filtroAno, mesReferencia);
    }

    FiltroComum f;
    switch (codigoLinha) {
    case 3:
        f.comum = condicao(atual ? Rgf1LayoutMaPi::listaNova3() : Rgf1LayoutRo::listaAntiga(3));
        break;
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
        f.comum = condicao(atual ? Rgf1LayoutRo::listaNova(codigoLinha) : Rgf1LayoutRo::listaAntiga(codigoLinha));
        break;
    case 10:
        f.comum = condicao(QStringLiteral("3.3.__.34 3.1.__.34 3.3.90.92.34"));
        break;
    default:
        // Here the accrual bound comes along with the condition, because the whole FiltroComum is
        // replaced; the cases above set the text only and leave the day null.
        f = filtroDaEdicao(c, 2019, codigoLinha, atual); // 12, 13, 14 and 15 as the RO court's
        break;
    }
    // condicaoLinha puts parentheses around the text it gets, so an empty condition would leave
    // "AND ()". The condition without matches takes its place and the line reads as zero.
    if (f.comum.isEmpty())
        f.comum = nada().sql;
    return x.despesa(forma, texto(f.comum), f.apuradoAntes, filtroAno, mesReferencia);
}

// ----- GO -----

const char* const kLinha4Go =
    " (((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%') OR (COALESCE(B.CATEC_STN, B.CATEC) "
    "LIKE '3.3.90.92.34%')) AND (B.CATEC NOT LIKE '3.1.__.34.03%')) ";
// Differs from kLinha4Go in one more exclusion, 3.3.__.34.03, and is used for the previous
// exercise's months from 2020 to 2021.
const char* const kLinha4GoAnterior2020 =
    " (((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%') OR (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.90.92.34%')) "
    "AND (B.CATEC NOT LIKE '3.1.__.34.03%') AND (B.CATEC NOT LIKE '3.3.__.34.03%')) ";
// Inactive staff's classes restricted to the sources 410 and 420. The double outer parentheses
// keep the ORed classes together before the source test is added.
const char* const kLinha9GoAnterior2020 =
    "((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.01%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.03%' OR "
    "COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.05%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.92.01%' OR "
    "COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.92.03%' OR COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.90.92.05%') AND "
    "((C.FONTE_STN LIKE '_.410%') OR (C.FONTE_STN LIKE '_.420%'))) ";

// 2022: the own pension scheme's personnel expense of these groups is inactive staff's.
const char* const kGo2022[] = {
    "B.CATEC LIKE '3.1%' AND B.CATEC NOT like '3.1.__.13.04%' AND not (( B.CATEC  like '3.1.__.01%' or B.CATEC  like "
    "'3.1.__.03%' or B.CATEC  like '3.1.__.08%' or B.CATEC  like '3.1.__.09%' or B.CATEC  like '3.1.__.91%' or "
    "B.CATEC  like '3.1.__.92%' or B.CATEC  like '3.1.__.94%') and C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z "
    "where Z.TIPO = 8))  ",
    "B.CATEC  LIKE '3.1.__.13.04%' OR (( B.CATEC LIKE '3.3.__.97%' OR B.CATEC  LIKE '3.1.__.01%' OR B.CATEC  LIKE "
    "'3.1.__.03%' OR B.CATEC  LIKE '3.1.__.08%' OR B.CATEC  LIKE '3.1.__.09%' OR B.CATEC  LIKE '3.1.__.91%' OR "
    "B.CATEC  LIKE '3.1.__.92%' OR B.CATEC  LIKE '3.1.__.94%') AND C.EMPRESA IN (select Z.EMPRESA from TABEMPRESA Z "
    "where Z.TIPO = 8)) ",
    " (B.CATEC LIKE '3.3.__.34%') AND (B.CATEC NOT LIKE '3.3.__.34.03%') ",
    nullptr,
    " B.CATEC LIKE '3.1.__.94%' ",
    " B.CATEC LIKE '3.1.__.91%' ",
    " B.CATEC LIKE '3.1.__.92%' ",
    "(B.CATEC LIKE '3.1.__.01%' OR B.CATEC LIKE '3.1.__.03%' OR B.CATEC LIKE '3.1.__.08%' OR B.CATEC LIKE "
    "'3.1.__.09%' OR B.CATEC LIKE '3.1.__.91%' OR B.CATEC LIKE '3.1.__.92%' OR B.CATEC LIKE '3.1.__.94%') AND "
    "C.EMPRESA IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8) ",
};

BoundSql go(const Estadual& x, int codigoLinha, bool atual, const QString& filtroAno, const QString& mesReferencia)
{
    const int ano = x.rgf().catalogo.ano;
    const bool soCodigo = ano >= 2022;
    const bool ano2019 = ano == 2019;
    const QDate periodo = codigoLinha == 8 || (soCodigo && codigoLinha == 7) ? x.periodoAnterior() : QDate();
    QString filtro;
    if (soCodigo) {
        if (codigoLinha >= 2 && codigoLinha <= 9 && kGo2022[codigoLinha - 2])
            filtro = QString::fromLatin1(kGo2022[codigoLinha - 2]);
        return x.despesa(Forma::F2020, texto(filtro.isEmpty() ? nada().sql : filtro), periodo, filtroAno,
                         mesReferencia);
    }
    switch (codigoLinha) {
    case 2:
    case 3:
        filtro = condicao(Rgf1LayoutGo::listaDaLinha(codigoLinha, atual, ano2019));
        break;
    case 4:
        filtro = QString::fromLatin1(!ano2019 && !atual ? kLinha4GoAnterior2020 : kLinha4Go);
        break;
    case 6:
        filtro = ano2019 ? condicao(QStringLiteral("3.1.__.94"))
                         : QStringLiteral(" COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.94%' ");
        break;
    case 7:
        filtro = ano2019 ? condicao(QStringLiteral("3.1.__.91"))
                         : QStringLiteral(" COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.91%' ");
        break;
    case 8:
        if (ano2019)
            filtro = condicao(QStringLiteral("3.1.__.92"));
        else if (!atual)
            filtro = QStringLiteral(" (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.92%'  OR COALESCE(B.CATEC_STN, "
                                    "B.CATEC) LIKE '3.3.90.92.34%' ) ");
        else
            filtro = QStringLiteral(" COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.92%' ");
        break;
    case 9:
        filtro = !ano2019 && !atual ? QString::fromLatin1(kLinha9GoAnterior2020)
                                    : filtroDaEdicao(x.rgf(), 2019, 15, atual).comum;
        break;
    default:
        filtro = nada().sql;
        break;
    }
    return x.despesa(ano2019 ? Forma::F2019 : Forma::F2020, texto(filtro), periodo, filtroAno, mesReferencia);
}

// ----- RS -----

const char* const kCompletoRs = "COALESCE(B.CATEC,B.CATEC_ANT)||'.'||B.SUBDESDOBRO";

// The deduction lines of one code each: the prefix of B.CATEC, or of B.CATEC||'.'||B.SUBDESDOBRO where
// it begins with "cs:".
const std::pair<int, const char*> kDeducoesRs[] = {
    {4, "3.1.90.03"},           {6, "cs:3.1.90.05.00.02"},  {7, "cs:3.1.90.05.00.03"},  {8, "3.1.90.08"},
    {9, "3.1.90.11.07"},        {10, "3.1.90.11.48"},       {11, "3.1.90.11.75"},       {12, "cs:3.1.90.13.02.04"},
    {13, "cs:3.1.90.13.02.05"}, {14, "3.1.90.16.04"},       {15, "cs:3.1.90.16.99.01"}, {16, "cs:3.1.90.16.99.02"},
    {17, "cs:3.1.90.16.99.03"}, {18, "3.1.90.47"},          {19, "3.1.90.91.36"},       {20, "3.1.90.92.12"},
    {21, "3.1.90.92.25"},       {22, "3.1.90.94"},          {23, "cs:3.1.91.13.03.03"}, {24, "3.1.91.13.08"},
    {25, "3.1.91.13.10"},       {26, "3.1.91.13.12"},       {27, "cs:3.1.91.13.15.02"}, {28, "cs:3.1.91.13.17.02"},
    {29, "cs:3.1.91.13.99.01"}, {30, "cs:3.1.71.70.00.00"}, {31, "cs:3.1.90.91.01.00"}, {32, "cs:3.1.90.91.06.00"},
};

QString prefixoDaDeducaoRs(int codigoLinha)
{
    // The "cs:" mark is returned with the prefix, and the caller decides on it which column
    // expression to test. An empty result means that the line is not a deduction of one code.
    for (const auto& [codigo, prefixo] : kDeducoesRs)
        if (codigo == codigoLinha)
            return QString::fromLatin1(prefixo);
    return {};
}

// The complete classes line 51 takes off: twenty-two of them, or in the exercise's months from 2021 on
// six.
const char* const kDeducoesDaLinha51Rs =
    "3.1.90.03.00.00.00.00 3.1.90.05.00.03.00.00 3.1.90.08.00.00.00.00 3.1.90.11.07.00.00.00 3.1.90.11.48.00.00.00 "
    "3.1.90.11.75.00.00.00 3.1.90.13.02.05.00.00 3.1.90.16.04.00.00.00 3.1.90.16.99.01.00.00 3.1.90.16.99.02.00.00 "
    "3.1.90.47.00.00.00.00 3.1.90.91.36.00.00.00 3.1.90.92.12.00.00.00 3.1.90.92.25.00.00.00 3.1.90.94.00.00.00.00 "
    "3.1.91.13.03.03.00.00 3.1.91.13.08.00.00.00 3.1.91.13.10.00.00.00 3.1.91.13.12.00.00.00 3.1.91.13.15.02.00.00 "
    "3.1.91.13.17.02.00.00 3.1.91.13.99.01.00.00";
const char* const kSeisDeducoesDaLinha51Rs = "3.1.90.01.00.00.00.00 3.1.90.03.00.00.00.00 3.1.90.16.99.01.00.00 "
                                             "3.1.90.16.99.02.00.00 3.1.90.92.00.00.00.00 3.1.90.94.00.00.00.00";

// The consortium's control accounts of line 53, by the report period; a period the calculation did not
// name, none.
QString contasDoConsorcioRs(const QString& periodo)
{
    // The label is compared as a whole, so a different spelling counts as no period. The two
    // labels ending in December share one set of six accounts, whether the year is divided in two
    // or in three.
    if (periodo == QLatin1String("1 - Janeiro a Abril"))
        return QStringLiteral("853240101 853240201 853240202");
    if (periodo == QLatin1String("2 - Maio a Agosto"))
        return QStringLiteral("853240103 853240201 853240202 853240203 853240204");
    if (periodo == QLatin1String("1 - Janeiro a Junho"))
        return QStringLiteral("853240102 853240201 853240202 853240203");
    if (periodo == QLatin1String("2 - Julho a Dezembro") || periodo == QLatin1String("3 - Setembro a Dezembro"))
        return QStringLiteral("853240201 853240202 853240203 853240204 853240205 853240206");
    return QStringLiteral("-1");
}

// The months of `coluna`'s dates up to, or from, the reference month (`filtroAno` is the comparison).
BoundSql mesDe(const char* coluna, const QString& filtroAno, const QString& mesReferencia)
{
    // arg() acts on the literal alone; the operator is appended afterwards. The month arrives as
    // text, "08" for instance, and is bound as the number 8 to match EXTRACT.
    return {QStringLiteral("AND EXTRACT(MONTH FROM %1) ").arg(QLatin1String(coluna)) + filtroAno +
                QStringLiteral(" ? "),
            {mesReferencia.toInt()}};
}

QString termos(const QString& coluna, const QString& lista, const char* sufixo = "%")
{
    // "a b" on column X becomes "(X LIKE 'a%') OR (X LIKE 'b%')" without outer parentheses, so the
    // callers add them. An empty suffix would turn the prefixes into exact codes.
    QStringList t;
    for (const QString& p : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        t << QStringLiteral("(%1 LIKE '%2%3')").arg(coluna, p, QLatin1String(sufixo));
    return t.join(QStringLiteral(" OR "));
}

// The other benefits of active staff paid from units the court codes 05 or 07 (a unit without a
// code counts): all of them, less those of units with another code.
BoundSql rsLinha5(const Estadual& x, const QString& filtroAno, const QString& mesReferencia)
{
    const BoundSql& fe = x.rgf().filtroEmpresa;
    // The two branches differ only in the amount's sign and in the unit test, so one lambda writes
    // both. Each call appends its own month and entity values, which keeps the union's
    // placeholders in order.
    const auto ramo = [&](const QString& valor, const QString& unidade) {
        BoundSql c;
        c.sql = QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, ") + valor +
                QStringLiteral(" AS VALORMES FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN "
                               "DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
                               "LEFT JOIN TABUNIDADE T ON T.CODLO = coalesce(B.CODLO_ANT, C.CODLO) WHERE C.EXTRA = "
                               "'N' AND (B.CATEC||'.'||B.SUBDESDOBRO LIKE '3.1.90.05.00.01%') ");
        acrescentaSql(c, mesDe("A.DATAE", filtroAno, mesReferencia));
        acrescentaSql(c, fe);
        c.sql += QStringLiteral("AND C.EMPRESA NOT IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.TIPO = 2) ") +
                 unidade + QStringLiteral("GROUP BY 1 ");
        return c;
    };
    BoundSql c = texto(QStringLiteral("WITH RECURSIVE OUTROS_BENEF_PREV_ATIVO AS ("));
    acrescentaSql(c, ramo(QStringLiteral("CAST(SUM(A.VADEM) AS NUMERIC(14,2))"), {}));
    c.sql += QStringLiteral("UNION ALL ");
    // The second branch takes back what other units spent: 100 in total with 30 in a unit coded
    // '09' gives 100 - 30 = 70. For a unit without a code, NOT IN yields null and the row is not
    // taken back, so its amount stays counted. A sum that is not positive is replaced by 0 instead
    // of being negated.
    acrescentaSql(c, ramo(QStringLiteral("CASE WHEN (CAST(SUM(A.VADEM) AS NUMERIC(14, 2))) > 0 THEN "
                                         "(CAST(SUM(A.VADEM) AS NUMERIC(14, 2)) * (-1)) ELSE 0 END"),
                          QStringLiteral("AND T.CODJUV NOT IN('05','07') ")));
    c.sql += QStringLiteral(") SELECT MES, SUM(VALORMES) AS VALORMES FROM OUTROS_BENEF_PREV_ATIVO "
                            "GROUP BY 1");
    return c;
}

// The income tax withheld on labour income, without deductions.
BoundSql rsLinha41(const Estadual& x, const QString& filtroAno, const QString& mesReferencia)
{
    BoundSql c = texto(QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM "
                                      "Z.DTLAN),2) AS MES, SUM(Z.VAREC) AS VALORMES FROM RECEIT Z INNER JOIN "
                                      "RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' "));
    // The entity condition stands in WHERE here, and its values precede the month's. This
    // statement reads RECEIT directly whether or not the receipts are grouped, and it has no "RE"
    // row.
    acrescentaSql(c, x.rgf().filtroEmpresa, {{"C.", "Y."}});
    c.sql += QStringLiteral(" AND (Y.CODRE LIKE '1113.03.1.1.01%') ");
    acrescentaSql(c, mesDe("Z.DTLAN", filtroAno, mesReferencia));
    c.sql += QStringLiteral("GROUP BY 1   )  SELECT MES, sum(VALORMES) AS VALORMES FROM PREVISAO_RECEITA GROUP BY 1 ");
    return c;
}

// The personnel commitments of the window's months not yet liquidated (from 2020 on each one less
// its liquidations in the window; one without any counts in full), less those of the deduction codes.
BoundSql rsLinha51(const Estadual& x, bool atual, const QString& filtroAno, const QString& mesReferencia)
{
    const BoundSql& fe = x.rgf().filtroEmpresa;
    const int ano = x.rgf().catalogo.ano;
    const bool de2019 = ano == 2019;
    const bool seisDeducoes = ano >= 2021;
    const QString mes = QStringLiteral("right('00'||EXTRACT(MONTH FROM B.DATAE),2)");
    const QString base = QStringLiteral("FROM DESPES B INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE C.EXTRA = 'N' ");
    // Selects commitments with something still open: 100 committed, 20 annulled and 80
    // sub-committed leave 0 and are skipped. It is a filter only; the amounts summed are not
    // reduced by these columns.
    const QString aberto = QStringLiteral("AND CAST(B.VADEM AS NUMERIC(14, 2))-CAST(B.ANULA AS NUMERIC(14, "
                                          "2))-CAST(B.SUBEMPENHADO AS NUMERIC(14, 2)) > 0.00 ");
    const BoundSql mesTeste = mesDe("B.DATAE", filtroAno, mesReferencia);

    BoundSql c = texto(QStringLiteral("WITH RECURSIVE RESTOS_PAGAR_NAO_PROCESSADOS AS (SELECT ") + mes +
                       QStringLiteral(" AS MES, "));
    // In 2019 one sum per month is enough. Later years subtract the liquidations commitment by
    // commitment, so the branch returns a row per commitment and the final select adds them up by
    // month.
    if (de2019) {
        c.sql += QStringLiteral("CAST(SUM(B.VADEM) AS NUMERIC(14,2)) AS VALORMES ");
    } else {
        c.sql += QStringLiteral("CAST(B.VADEM AS NUMERIC(14,2)) - COALESCE((SELECT CAST(SUM(L.VADEM) AS "
                                "NUMERIC(14,2)) FROM VIEWLIQ L WHERE L.PKEMP = B.PKEMP ");
        // This month value belongs to the correlated subquery in the select list, so it has to be
        // appended before the entity and month values of the WHERE clause. COALESCE turns "no
        // liquidation" into 0; otherwise the whole difference would be null and drop out of the
        // sum.
        acrescentaSql(c, mesDe("L.DATAE", filtroAno, mesReferencia));
        c.sql += QStringLiteral("),0) AS VALORMES ");
    }
    c.sql += base;
    acrescentaSql(c, fe);
    acrescentaSql(c, mesTeste);
    c.sql += aberto + QStringLiteral("AND (") + QLatin1String(kCompletoRs) + QStringLiteral(" LIKE '3.1%') ");
    // B.VADEM and B.PKEMP are used outside an aggregate in the later form, so they have to be
    // grouped; the 2019 form has only the month outside its sum.
    if (!de2019)
        c.sql += QStringLiteral("GROUP BY 1, B.PKEMP, B.VADEM ");
    else
        c.sql += QStringLiteral("GROUP BY 1 ");

    // The short list needs both conditions: a year from 2021 on and the exercise's months. In a
    // 2021 calculation the previous exercise's months still take the list of twenty-two.
    const QString deducoes = QLatin1String(seisDeducoes && atual ? kSeisDeducoesDaLinha51Rs : kDeducoesDaLinha51Rs);
    c.sql += QStringLiteral("UNION ALL SELECT ") + mes +
             QStringLiteral(" AS MES, CASE WHEN CAST(SUM(B.VADEM) AS NUMERIC(14, 2)) > 0 THEN (CAST(SUM(B.VADEM) AS "
                            "NUMERIC(14, 2)) * (-1)) ELSE 0 END AS VALORMES ") +
             base;
    // The second branch repeats the entity, the month and the open-balance test of the first, so
    // that it takes classes off the same set of commitments. Its values are appended a second time
    // for that reason.
    acrescentaSql(c, fe);
    acrescentaSql(c, mesTeste);
    c.sql += aberto + QStringLiteral("AND (") + termos(QLatin1String(kCompletoRs), deducoes) +
             QStringLiteral(") GROUP BY 1 ) SELECT MES, SUM(VALORMES) AS VALORMES FROM RESTOS_PAGAR_NAO_PROCESSADOS "
                            "GROUP BY 1");
    return c;
}

// The consortium's control accounts of the report period in the monthly ledger; a period the
// calculation did not name matches no account.
BoundSql rsLinha53(const Estadual& x, const QString& filtroAno, const QString& mesReferencia)
{
    // The accounts depend on the report period held in the context, not on the reference month. An
    // unnamed period gives "-1", so the monthly part is empty while the "RE" row remains.
    const QString contas = contasDoConsorcioRs(x.rgf().estadual.periodoAnexoIIRs);
    BoundSql c;
    c.sql = QStringLiteral("SELECT right('00'||BAL.MES,2) AS MES, COALESCE(CAST(SUM(BAL.CREDI-BAL.DEBIT) AS "
                           "NUMERIC(14,2)),0) AS VALORMES FROM CONPLA_JUV_MES BAL INNER JOIN CONPLA_JUV CNT ON "
                           "BAL.BALCO=CNT.BALCO WHERE CNT.TIPO = 'A' AND ((") +
            termos(QStringLiteral("BAL.BALCO"), contas) + QStringLiteral(")) AND BAL.MES ") + filtroAno +
            QStringLiteral(" ? GROUP BY BAL.MES HAVING COALESCE(CAST(SUM(BAL.CREDI-BAL.DEBIT) AS NUMERIC(14,2)),0) <> "
                           "0 UNION ALL SELECT 'RE' AS MES, SUM(0) FROM CONPLA_JUV_MES WHERE MES = 1 ");
    // One placeholder only: the monthly ledger is read without the entity condition. HAVING drops
    // the months whose balance is zero.
    c.values << mesReferencia.toInt();
    return c;
}

BoundSql rs(const Estadual& x, int codigoLinha, bool atual, const QString& filtroAno, const QString& mesReferencia)
{
    // These four lines have statements of their own; the others share the common expense shape and
    // differ only in their condition.
    switch (codigoLinha) {
    case 5:
        return rsLinha5(x, filtroAno, mesReferencia);
    case 41:
        return rsLinha41(x, filtroAno, mesReferencia);
    case 51:
        return rsLinha51(x, atual, filtroAno, mesReferencia);
    case 53:
        return rsLinha53(x, filtroAno, mesReferencia);
    default:
        break;
    }
    QString filtro;
    if (codigoLinha == 1) {
        filtro = QStringLiteral("(COALESCE(B.CATEC,B.CATEC_ANT) LIKE '3.1%') ");
    } else if (codigoLinha == 3) {
        // TU exists only in statements that join the unit table, which is why the call at the end
        // passes true for every line that comes this way.
        filtro = QStringLiteral("(B.CATEC LIKE '3.1.90.01%')  AND TU.CODJUV IN('05','07') ");
    } else if (const QString p = prefixoDaDeducaoRs(codigoLinha); !p.isEmpty()) {
        // For "cs:3.1.90.05.00.02" the mark is cut and the rest compared with class and sub-item
        // joined by a dot. Without the mark the class alone is tested, so the prefix covers all
        // its sub-items.
        filtro = p.startsWith(QLatin1String("cs:"))
                     ? QStringLiteral("(B.CATEC||'.'||B.SUBDESDOBRO LIKE '%1%') ").arg(p.mid(3))
                     : QStringLiteral("(B.CATEC LIKE '%1%') ").arg(p);
    }
    if (filtro.isEmpty())
        filtro = nada().sql;
    const Forma forma = x.rgf().catalogo.ano == 2019 ? Forma::F2019 : Forma::F2020;
    return x.despesa(forma, texto(filtro), {}, filtroAno, mesReferencia, true);
}

// ----- SP -----

// The modality sets of the court's classification.
QString modalidades(const QString& nome)
{
    // The names differ in two ways: M3 and M4 hold modalities of the nineties alone, M7 and M8 add
    // 71 to 74; M4 and M8 include 91. A name not listed falls to M8, and the pattern in expande
    // lets no others through.
    if (nome == QLatin1String("M3"))
        return QStringLiteral("90 95 96");
    if (nome == QLatin1String("M4"))
        return QStringLiteral("90 91 95 96");
    if (nome == QLatin1String("M7"))
        return QStringLiteral("71 72 73 74 90 95 96");
    return QStringLiteral("71 72 73 74 90 91 95 96"); // M8
}

// "3.1.M3.11" -> "3.1.90.11 3.1.95.11 3.1.96.11"; other items as they are.
QStringList expande(const QString& lista)
{
    // Matches a set name between two dots, so "3.1.M3.11" qualifies and an item that ends in "M3"
    // does not. Being static, the pattern is built once.
    static const QRegularExpression conjunto(QStringLiteral("\\.(M[3478])\\."));
    QStringList itens;
    for (const QString& item : lista.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = conjunto.match(item);
        if (!m.hasMatch()) {
            itens << item;
            continue;
        }
        // The two characters of the set's name are replaced at their position in a fresh copy of
        // the item. A leading "!" or "=" is kept: "!3.1.M3.11" gives three exclusions, for 90, 95
        // and 96.
        for (const QString& mod : modalidades(m.captured(1)).split(QLatin1Char(' ')))
            itens << QString(item).replace(m.capturedStart(1), 2, mod);
    }
    return itens;
}

// The condition of an SP list: "=p" is an exact code, "!p" a prefix excluded; the prefixes are ORed
// on B.CATEC. An empty list matches nothing.
QString condicaoSp(const QString& lista, bool daPrevidencia)
{
    QStringList ou;
    QStringList nao;
    for (const QString& item : expande(lista)) {
        if (item.startsWith(QLatin1Char('!')))
            nao << QStringLiteral("B.CATEC NOT LIKE '") + item.mid(1) + QStringLiteral("%'");
        else if (item.startsWith(QLatin1Char('=')))
            ou << QStringLiteral("B.CATEC LIKE '") + item.mid(1) + QLatin1Char('\'');
        else
            ou << QStringLiteral("B.CATEC LIKE '") + item + QStringLiteral("%'");
    }
    // Tests the including items, so a list made of exclusions alone matches nothing either. The
    // pension scope below is then not needed.
    if (ou.isEmpty())
        return QStringLiteral("B.CATEC LIKE '-1'");
    QString c = ou.join(QStringLiteral(" OR "));
    if (!nao.isEmpty())
        c = QLatin1Char('(') + c + QStringLiteral(") AND ") + nao.join(QStringLiteral(" AND "));
    // The parentheses come first because the list may be a bare chain of ORs; otherwise the
    // pension scheme's scope would restrict its last prefix only.
    if (daPrevidencia)
        c = QLatin1Char('(') + c + QLatin1Char(')') +
            QStringLiteral(" AND C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8) ");
    return c;
}

// What the SP court's statements of a year read: 2019's form (line 16 apart), 2020's (with, in its
// "N" variant, the old lists up to August and the new ones after it), 2021's previous exercise's line
// 16 from the pension statement, and 2022's lines.
struct ConsultaSp
{
    bool de2019 = false;
    bool de2020 = false;
    bool setembro = false;
    bool linha16Pensao = false;
    bool de2022 = false;
    bool restosPorCatec = false; // the chamber's unpaid pensions of line 6 tested on B.CATEC alone
};
// The "SP/N" row has to stand before the general 2020 row, which would also fit form "N". The last
// row takes any year not listed, so the 2022 reading continues in later years and the lookup in
// sp() finds a row for them.
const Edicao<ConsultaSp> kConsultasSp[] = {
    {2019, 2019, layouts::kTodos, {true, false, false, false, false, false}},
    {2020, 2020, "SP/N", {false, true, true, false, false, false}},
    {2020, 2020, layouts::kTodos, {false, true, false, false, false, false}},
    {2021, 2021, layouts::kTodos, {false, false, false, true, false, true}},
    {0, kSemFim, layouts::kTodos, {false, false, false, false, true, false}},
};

// The executed-expense accounts the ledger's lines read, the chamber's pension codes, and the pension
// scheme's transfers received.
const char* const kExecutadasSp = " ((CONDIA_JUV.BALCO LIKE '6221303%') OR (CONDIA_JUV.BALCO LIKE '6221304%')) ";
// A template: arg() puts the same column in the three places. The "%" wildcards survive because a
// quote follows them, not a digit.
const char* const kEstreitaSp = " ((%1 LIKE '3.1.90.01%') OR (%1 LIKE '3.1.90.03%') OR (%1 LIKE '3.1.90.05%')) ";
const char* const kRepassesSp =
    " ((C.BALCO LIKE '3513201%') OR (C.BALCO LIKE '351320201%') OR (C.BALCO LIKE '351320299%')) ";
// An entry without IE counts as 0 and is therefore kept; without COALESCE the comparison would be
// null and lose it.
const char* const kEscopoRazaoSp = " AND CAST(COALESCE(CONDIA_JUV.IE,'0') as NUMERIC(8,2)) <= 33 ";

// The 22 pension codes of the executed-expense accounts of every scope but the chamber's, on `coluna`.
QString codigosLargosSp(const QString& coluna)
{
    QStringList termos;
    for (const char* e : {"01", "03", "05"})
        for (const char* m : {"71", "72", "73", "74", "90", "95", "96"})
            termos << QStringLiteral("(%1 LIKE '3.1.%2.%3%')").arg(coluna, QLatin1String(m), QLatin1String(e));
    termos << QStringLiteral("(%1 LIKE '3.3.71.05%')").arg(coluna);
    return QStringLiteral(" (") + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

QString mesRazaoSp(const char* alias)
{
    return QStringLiteral("right('00'||EXTRACT(MONTH FROM %1.DATAE),2)").arg(QLatin1String(alias));
}

// Line 6 from the ledger: the pension expense booked in the executed-expense accounts, by month,
// account and code. The pension scheme's amounts prefer those of its linked groups 603 and 605.
BoundSql razaoLinha6Sp(const Estadual& x, bool restosPorCatec, const QString& filtroAno, const QString& mesReferencia)
{
    const ContextoRgf1& r = x.rgf();
    const bool camara = r.tipoEntidade == QLatin1String("L");
    const BoundSql mes{QStringLiteral("AND EXTRACT(MONTH FROM CONDIA_JUV.DATAE) ") + filtroAno + QStringLiteral(" ? "),
                       {mesReferencia.toInt()}};
    const BoundSql de = texto(QStringLiteral(" FROM CONDIA_JUV INNER JOIN CONPLA_JUV ON CONPLA_JUV.BALCO = "
                                             "CONDIA_JUV.BALCO INNER JOIN TABEMPRESA D ON D.EMPRESA = CONDIA_JUV.UG "
                                             "WHERE ") +
                              t(kExecutadasSp));
    const QString soma = QStringLiteral("CAST(SUM(CONDIA_JUV.CREDI-CONDIA_JUV.DEBIT) AS NUMERIC(14,2))");
    // The ledger is joined to the entity table as D, so the calculation's condition is moved there
    // from C.EMPRESA; its values are kept as they are.
    const auto escopo = [](const BoundSql& e) {
        return BoundSql{QString(e.sql).replace(QLatin1String("C.EMPRESA"), QLatin1String("D.EMPRESA")), e.values};
    };

    BoundSql c = texto(QStringLiteral("WITH RECURSIVE INATIVOS AS ("));
    QString codigosRestos;
    if (camara) {
        c.sql += QStringLiteral("SELECT ") + mesRazaoSp("CONDIA_JUV") + QStringLiteral(" MES, ") + soma +
                 QStringLiteral(" AS VALORMES");
        acrescentaSql(c, de);
        // The chamber reads its own entities only (type 2) and three codes of modality 90. The
        // calculation's entity condition is applied as well.
        c.sql += QStringLiteral(" AND") + QString::fromLatin1(kEstreitaSp).arg(QStringLiteral("CONDIA_JUV.CDCATEC")) +
                 QStringLiteral(" AND D.TIPO = 2 ");
        acrescentaSql(c, mes);
        acrescentaSql(c, escopo(r.filtroEmpresa));
        c.sql += QStringLiteral("GROUP BY 1, CONDIA_JUV.BALCO, CONDIA_JUV.CDCATEC ");
        // The chamber's unpaid pensions by the national class, or (restosPorCatec) by its own.
        codigosRestos =
            QString::fromLatin1(kEstreitaSp)
                .arg(restosPorCatec ? QStringLiteral("B.CATEC") : QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"));
    } else {
        // The executive's and the consolidated statements split the pension scheme's units from the
        // others; one unit (or a chamber's database) is read once, on its own condition.
        const bool dividido = (r.tipoEntidade == QLatin1String("C") || r.tipoEntidade == QLatin1String("E")) &&
                              r.estadual.tipoEntidadeCliente != 2;
        // When the statement is split, the first part is the pension scheme's units alone and the
        // rest follow in a second branch. Otherwise this part is the whole reading and takes the
        // calculation's condition.
        const BoundSql primeiro =
            dividido ? texto(QStringLiteral("AND D.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8) "))
                     : escopo(r.filtroEmpresa);
        const QString largos = codigosLargosSp(QStringLiteral("CONDIA_JUV.CDCATEC"));
        // For one month, account and code, the linked groups' amount is used if it is not zero,
        // else the amount of all groups: with 80 linked out of 100 the row gives 80, with nothing
        // linked it gives 100. NULLIF turns the zero into null so that COALESCE can move on.
        c.sql += QStringLiteral("SELECT G.MES, COALESCE(NULLIF((SELECT SUM(ZV.CREDI-ZV.DEBIT) FROM CONDIA_JUV ZV "
                                "INNER JOIN TABEMPRESA D ON D.EMPRESA = ZV.UG WHERE ") +
                 mesRazaoSp("ZV") +
                 QStringLiteral(" = G.MES AND ZV.BALCO = G.BALCO AND ZV.CDCATEC = G.CDCATEC AND ZV.VINGRUPO IN "
                                "('603', '605') ");
        // The scope is appended here and again in the inner select. This one stands first in the
        // text, so its values come before the month's.
        acrescentaSql(c, primeiro);
        c.sql += QStringLiteral("), 0), G.VALORMES) AS VALORMES FROM (SELECT ") + mesRazaoSp("CONDIA_JUV") +
                 QStringLiteral(" AS MES, CONDIA_JUV.BALCO, CONDIA_JUV.CDCATEC, ") + soma +
                 QStringLiteral(" AS VALORMES");
        acrescentaSql(c, de);
        c.sql += QStringLiteral(" AND") + largos;
        acrescentaSql(c, mes);
        acrescentaSql(c, primeiro);
        c.sql += QStringLiteral("GROUP BY 1, 2, 3) G ");
        // The other entities are added without the linked-group preference. Types 8 and 2 are
        // excluded: the first part has already read the pension units, and the chamber's entities
        // are not in this scope.
        if (dividido) {
            c.sql += QStringLiteral("UNION ALL SELECT ") + mesRazaoSp("CONDIA_JUV") + QStringLiteral(" MES, ") + soma +
                     QStringLiteral(" AS VALORMES");
            acrescentaSql(c, de);
            c.sql += QStringLiteral(" AND") + largos;
            acrescentaSql(c, mes);
            c.sql += QStringLiteral("AND D.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO IN (8,2)) "
                                    "GROUP BY 1, CONDIA_JUV.BALCO, CONDIA_JUV.CDCATEC ");
        }
        codigosRestos = codigosLargosSp(QStringLiteral("B.CATEC"));
    }
    c.sql += QStringLiteral("UNION ALL ");
    // The unpaid commitments join the ledger amounts as one more branch and keep their "RE" key
    // through the final GROUP BY. Their codes are tested on B and renamed inside restos().
    acrescentaSql(c, x.restos(Forma::F2020, Estadual::condicaoLinha(texto(codigosRestos))));
    c.sql += QStringLiteral(") SELECT MES, SUM(VALORMES) AS VALORMES FROM INATIVOS GROUP BY MES ");
    return c;
}

// Line 16 from the ledger: for each month the pension scheme's executed pension expense of its
// linked groups when there is any, else of all its groups, plus the transfers received.
BoundSql razaoLinha16Sp(const Estadual& x, const QString& filtroAno, const QString& mesReferencia)
{
    // Four named queries are joined by month: C2A lists the months found in the ledger, C2B holds
    // the executed expense, C2C the transfers and C2D the expense of the linked groups. The scope
    // comes from entity types, so the calculation's entity condition does not appear.
    const bool camara = x.rgf().tipoEntidade == QLatin1String("L");
    const QString codigos = camara ? QString::fromLatin1(kEstreitaSp).arg(QStringLiteral("CONDIA_JUV.CDCATEC"))
                                   : codigosLargosSp(QStringLiteral("CONDIA_JUV.CDCATEC"));
    const QString ligados = camara ? QStringLiteral("('604', '606')") : QStringLiteral("('603', '605')");
    // soLigados narrows the same query to the linked groups. The chamber passes true for C2B as
    // well, so its C2B and C2D are equal and the choice between them makes no difference there.
    const auto executada = [&](const char* nome, bool soLigados) {
        QString s = QStringLiteral("%1 AS (SELECT ").arg(QLatin1String(nome)) + mesRazaoSp("CONDIA_JUV") +
                    QStringLiteral(" AS MES, CAST(SUM(CONDIA_JUV.CREDI-CONDIA_JUV.DEBIT) AS NUMERIC(14, 2)) "
                                   "AS VALORMES FROM CONDIA_JUV INNER JOIN CONPLA_JUV ON CONPLA_JUV.BALCO = "
                                   "CONDIA_JUV.BALCO INNER JOIN TABEMPRESA D ON D.EMPRESA = CONDIA_JUV.UG "
                                   "WHERE") +
                    t(kExecutadasSp) + QStringLiteral(" AND D.TIPO = 8 AND") + codigos;
        if (soLigados)
            s += QStringLiteral(" AND CONDIA_JUV.VINGRUPO IN ") + ligados;
        return s + t(kEscopoRazaoSp) + QStringLiteral("GROUP BY 1)");
    };
    // t() returns a new string, so the replacement leaves the shared constant as it was. C2C names
    // the ledger C, and the scope has to follow it.
    const QString escopoC = t(kEscopoRazaoSp).replace(QLatin1String("CONDIA_JUV."), QLatin1String("C."));
    BoundSql c = texto(QStringLiteral("WITH RECURSIVE C2A AS (SELECT DISTINCT ") + mesRazaoSp("CONDIA_JUV") +
                       QStringLiteral(" AS MES FROM CONDIA_JUV), ") + executada("C2B", camara));
    c.sql += QStringLiteral(", C2C AS (SELECT ") + mesRazaoSp("C") +
             QStringLiteral(" AS MES, CAST(SUM(C.CREDI-C.DEBIT) AS NUMERIC(14, 2)) AS VALORMES FROM CONDIA_JUV C INNER "
                            "JOIN CONPLA_JUV CC ON CC.BALCO = C.BALCO INNER JOIN TABEMPRESA D ON D.EMPRESA = C.UG "
                            "WHERE ");
    // The chamber receives no transfers: an account no entry has.
    c.sql += (camara ? QStringLiteral(" (C.BALCO LIKE '-1%') ") : t(kRepassesSp)) +
             (camara ? QStringLiteral(" AND D.TIPO =2") : QStringLiteral(" AND D.TIPO <> 2")) + escopoC +
             QStringLiteral("GROUP BY 1), ") + executada("C2D", true);
    // With 70 in the linked groups, 100 in all groups and 10 of transfers, the month gives 70 + 10
    // = 80; with 0 in the linked groups it gives 100 + 10 = 110. The LEFT JOINs from C2A keep a
    // month that has none of the three, as 0.
    c.sql += QStringLiteral(" SELECT C2A.MES, CASE WHEN (COALESCE(C2D.VALORMES,0) <> 0) THEN "
                            "COALESCE(C2D.VALORMES,0)+COALESCE(C2C.VALORMES,0) ELSE "
                            "COALESCE(C2B.VALORMES,0)+COALESCE(C2C.VALORMES,0) END AS VALORMES FROM C2A LEFT JOIN C2B "
                            "ON C2B.MES = C2A.MES LEFT JOIN C2C ON C2C.MES = C2A.MES LEFT JOIN C2D ON C2D.MES = "
                            "C2A.MES WHERE C2A.MES ") +
             filtroAno + QStringLiteral(" ?");
    // The months here are the two-digit text of mesRazaoSp, compared as text.
    c.values << mesReferencia;
    return c;
}

// The pension accounts whose credits net of debits the court deducts from line 16.
const char* const kContasVinculadasSp =
    " ((P.BALCO LIKE '4513201%') OR (P.BALCO LIKE '4511201%') OR (P.BALCO LIKE '4511202%') OR (P.BALCO LIKE "
    "'4511203%') OR (P.BALCO LIKE '451320201%') OR (P.BALCO LIKE '451320299%')) ";

// The liquidated pension expense of the line less the credits net of debits of the linked pension
// accounts in each month; a month with ledger movement and no liquidation still has its row.
BoundSql pensaoSp(const Estadual& x, const BoundSql& lc, Forma formaRestos, const QString& fim,
                  const QString& filtroAno, const QString& mesReferencia)
{
    // Three branches share the keys MES and VALORMES and are added by the final select:
    // liquidations, the negated ledger balance and the unpaid commitments. A month with 300
    // liquidated, 120 credited and 20 debited gives 300 - 100 = 200.
    BoundSql c = texto(QStringLiteral("WITH RECURSIVE INATIVOS AS ( "));
    acrescentaSql(c, x.mensal(lc, {}, filtroAno, mesReferencia));
    c.sql += QStringLiteral(" UNION ALL  SELECT RIGHT('00' ||EXTRACT (MONTH FROM P.DATAE),2) MES, "
                            "(COALESCE(SUM(P.CREDI) - SUM(P.DEBIT),0)*-1) AS VALORMES FROM CONDIA_JUV P  INNER JOIN "
                            "TABEMPRESA C ON C.EMPRESA = P.UG  WHERE ") +
             QString::fromLatin1(kContasVinculadasSp) +
             QStringLiteral(" AND P.IE NOT IN ('14','34') AND EXTRACT(MONTH FROM P.DATAE) ") + filtroAno +
             QStringLiteral(" ? ");
    c.values << mesReferencia.toInt();
    // In this branch C is the entity table joined to the ledger, so the condition on C.EMPRESA
    // fits without renaming.
    acrescentaSql(c, x.rgf().filtroEmpresa);
    c.sql += QStringLiteral(" GROUP BY 1  UNION ALL ");
    acrescentaSql(c, x.restos(formaRestos, lc));
    // fim is placed right after the unpaid branch, inside the named query: "GROUP BY 1" groups
    // that last branch, "ORDER BY 1" sorts the union.
    c.sql += fim + QStringLiteral(") SELECT MES, SUM(VALORMES) AS VALORMES FROM INATIVOS GROUP BY MES ");
    return c;
}

// 2019's line 16: the liquidated pension expense of the line less, beside each month that has
// liquidations, the month's credits net of debits of the linked pension accounts.
BoundSql pensao2019Sp(const Estadual& x, const BoundSql& lc, const QString& filtroAno, const QString& mesReferencia)
{
    BoundSql deducao = texto(QStringLiteral(" - COALESCE((SELECT COALESCE(SUM(P.CREDI) - SUM(P.DEBIT),0)  FROM "
                                            "CONDIA_JUV P  INNER JOIN TABEMPRESA C ON C.EMPRESA = P.UG  WHERE ") +
                             QString::fromLatin1(kContasVinculadasSp) +
                             QStringLiteral(" AND NOT P.IE IN ('14','34') AND RIGHT('00'||EXTRACT(MONTH FROM "
                                            "A.DATAE),2) = RIGHT('00'||EXTRACT(MONTH FROM P.DATAE),2)  "));
    // The subquery's C is the entity table and hides the appropriation of the same name outside,
    // so the entity condition applies to the ledger entry. mensal places these values ahead of its
    // own.
    acrescentaSql(deducao, x.rgf().filtroEmpresa);
    deducao.sql += QStringLiteral("),0) ");
    // The deduction is part of the monthly select, so a month without liquidations has no row to
    // carry it, unlike in pensaoSp. The unpaid commitments are not reduced by it.
    return x.mensal(lc, {}, filtroAno, mesReferencia, false, deducao) + QStringLiteral(" UNION ALL ") +
           x.restos(Forma::F2019, lc) + QStringLiteral("ORDER BY 1");
}

// The lines of SP's layout, as their statements wrote them.
BoundSql sp(const Estadual& x, const Rgf1LayoutSp& layout, int codigoLinha, bool atual, const QString& filtroAno,
            const QString& mesReferencia)
{
    const ConsultaSp& edicao = *edicaoDe(x.variante(), kConsultasSp);
    // Builds the line's condition from the layout's lists. segunda asks for the second list, which
    // is needed only by the split at September.
    const auto lc = [&](bool segunda = false) {
        const Rgf1LayoutSp::Lista l = layout.lista(codigoLinha, atual, segunda);
        return Estadual::condicaoLinha(texto(condicaoSp(l.itens, l.daPrevidencia)));
    };
    const auto comum = [&](Forma forma) { return x.despesaDaCondicao(forma, lc(), {}, filtroAno, mesReferencia); };
    if (codigoLinha == 16 && edicao.de2020)
        return edicao.setembro
                   ? pensaoSp(x, lc(), Forma::F2019, QStringLiteral("ORDER BY 1"), filtroAno, mesReferencia)
                   : pensaoSp(x, lc(), Forma::F2020, QStringLiteral("GROUP BY 1"), filtroAno, mesReferencia);
    if (codigoLinha == 16 && edicao.linha16Pensao && !atual && x.rgf().tipoEntidade != QLatin1String("L"))
        return pensaoSp(x, lc(), Forma::F2019, QStringLiteral("ORDER BY 1"), filtroAno, mesReferencia);
    if ((codigoLinha == 6 || codigoLinha == 16) && !edicao.de2019 && !edicao.de2020 && (edicao.de2022 || atual))
        return codigoLinha == 6 ? razaoLinha6Sp(x, edicao.restosPorCatec, filtroAno, mesReferencia)
                                : razaoLinha16Sp(x, filtroAno, mesReferencia);
    if (edicao.de2022 && codigoLinha == 29 && atual && x.rgf().tipoEntidade != QLatin1String("L") &&
        x.rgf().tipoUg != QLatin1String("2")) {
        // The source group and link of the commitment, and the element within its class, are not the
        // pension's ('01' retirements, '03' pensions).
        const QString c =
            QStringLiteral("(COALESCE(B.FRG, C.FONGRUPO) = '05') AND (B.VINGRUPO LIKE '313%') AND (((") +
            condicaoSp(QStringLiteral("3.1.71 3.1.72 3.1.73 3.1.74 3.1.90 3.1.95 3.1.96"), {}) +
            QStringLiteral(") AND (SUBSTRING(B.CATEC FROM 8 FOR 2) <> '01') AND (SUBSTRING(B.CATEC FROM 8 "
                           "FOR 2) <> '03')) OR (") +
            condicaoSp(QStringLiteral("3.3.M7.34 3.3.71.13 3.3.71.04 3.1.91.07 3.1.91.13"), {}) + QStringLiteral("))");
        return x.despesaDaCondicao(Forma::F2020, Estadual::condicaoLinha(texto(c)), {}, filtroAno, mesReferencia);
    }
    if (edicao.de2019 && codigoLinha == 16)
        return pensao2019Sp(x, lc(), filtroAno, mesReferencia);
    if (edicao.de2019)
        return comum(Forma::F2019);
    if (edicao.de2020) {
        // The split matters once the reference month reaches September. For "10" with "<=" the
        // first branch reads months up to 08 on the old list and the second reads 09 and 10 on the
        // new one. Before September the common shape on the old list is enough. The unpaid
        // commitments use the new list.
        if (edicao.setembro && atual && mesReferencia.toInt() >= 9) {
            // January to August on the old lists, September on on the new ones.
            const BoundSql novo = lc(true);
            return x.mensal(lc(), {}, QStringLiteral("<="), QStringLiteral("08")) + QStringLiteral(" UNION ALL ") +
                   x.mensal(novo + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) > '08' "), {}, filtroAno,
                            mesReferencia) +
                   QStringLiteral(" UNION ALL ") + x.restos(Forma::F2020, novo) + QStringLiteral("ORDER BY 1");
        }
        return comum(Forma::F2020);
    }
    if (edicao.de2022 && codigoLinha == 29)
        return x.despesaDaCondicao(Forma::F2020, Estadual::condicaoLinha(texto(QStringLiteral("B.CATEC LIKE '-1'"))),
                                   {}, filtroAno, mesReferencia);
    return comum(Forma::F2020);
}

// ----- The amendments' receipts -----

const char* const kFiltro2019 = " ((R.CODRE LIKE '1718.08%') OR (T.CODRE LIKE '1718.08%')) ";
// R is the sheet of the collection and T the sheet that it deducts, if any. Testing both lets a
// deduction entry qualify through the revenue it reduces, even when its own code lies outside 171.
const char* const kFiltro3110 = "(((R.CODRE LIKE '171%') AND (R.COMPFR_STN LIKE '3110%')) OR ((T.CODRE LIKE '171%') "
                                "AND (T.COMPFR_STN LIKE '3110%'))) ";
const char* const kFiltro3120 = "(((R.CODRE LIKE '171%') AND (R.COMPFR_STN LIKE '3120%')) OR ((T.CODRE LIKE '171%') "
                                "AND (T.COMPFR_STN LIKE '3120%'))) ";
// Unlike the other individual filters, this one names R alone, so an entry that deducts one of
// these revenues counts only if its own sheet qualifies.
const char* const kFiltroSp = " R.EXTRA = 'N' AND (R.CODRE LIKE '1%') AND (R.VINGRUPO LIKE '800%') ";
const char* const kFiltroSpBancada = "(R.CODRE LIKE '1%') AND (R.VINGRUPO LIKE '900%')";
const char* const kFiltroGo =
    "((((R.CODRE LIKE '171%') AND (R.FONCODIGO IN ('80', '81'))) OR ((R.CODRE LIKE '172%') AND (R.FONCODIGO IN "
    "('36', '37')))) OR (((T.CODRE LIKE '171%') AND (T.FONCODIGO IN ('80', '81'))) OR ((T.CODRE LIKE '172%') AND "
    "(T.FONCODIGO IN ('36', '37')))))";
const char* const kFiltroGoBancada = "(((R.CODRE LIKE '171%') AND (R.FONCODIGO = '82')) OR ((T.CODRE LIKE '171%') AND "
                                     "(T.FONCODIGO = '82')))";

// The conditions of the collections of the Union's transfers for individual and bench amendments,
// in the exercise's months (atual) and the previous exercise's.
struct FiltrosTransferencia
{
    const char* individualAtual;
    const char* individualAnterior;
    const char* bancadaAtual;
    const char* bancadaAnterior;
};
// The previous exercise keeps the criterion of its own year: in 2020 the current months use
// complement 3110, while the months of 2019 still use code 1718.08. The state rows stand above the
// general one, which also serves other states and later years.
const Edicao<FiltrosTransferencia> kFiltrosTransferencia[] = {
    {2019, 2019, layouts::kTodos, {kFiltro2019, kFiltro2019, kFiltro3120, kFiltro3120}},
    {2020, 2020, layouts::kTodos, {kFiltro3110, kFiltro2019, kFiltro3120, kFiltro3120}},
    {2021, 2021, "SP", {kFiltroSp, kFiltroSp, kFiltro3120, kFiltro3120}},
    {2022, 2022, "SP", {kFiltroSp, kFiltroSp, kFiltroSpBancada, kFiltro3120}},
    {2022, 2022, "GO", {kFiltroGo, kFiltroGo, kFiltroGoBancada, kFiltro3120}},
    {0, kSemFim, layouts::kTodos, {kFiltro3110, kFiltro3110, kFiltro3120, kFiltro3120}},
};

bool temLinha(const MontaAnexoRgf1& catalogo, int codigo)
{
    // A line counts only if the catalogue marks its filter as "SQL"; a line present with another
    // kind of filter has no statement of its own.
    for (const LinhaAnexo& l : catalogo.linhas())
        if (l.codigo == codigo && l.filtro == QLatin1String("SQL"))
            return true;
    return false;
}

} // namespace

namespace referencias {

BoundSql rgf1(const MontaAnexoRgf1& catalogo, int codigo, bool atual, const QString& filtroAno,
              const QString& mesReferencia, bool receitasAgrupadas)
{
    // The empty result covers both an unavailable catalogue and a line without SQL, so callers
    // have to test for it before running the statement.
    if (!catalogo.disponivel() || !temLinha(catalogo, codigo))
        return {};
    const ContextoRgf1& rgf = catalogo.contextoRgf1();
    // The layout decides before the state does: parameters that name a state but ask for the
    // national layout get the national statement.
    if (rgf.catalogo.layoutNacional())
        return nacional(catalogo, codigo, atual, filtroAno, mesReferencia);
    // SP's line 27 of 2022 is the national ledger line.
    if (rgf.catalogo.uf == QLatin1String("SP") && codigo == 27)
        return razao(rgf, filtroAno, mesReferencia);
    // receitasAgrupadas affects only the statements that go through Estadual::receita; the expense
    // and ledger ones ignore it.
    const Estadual x(rgf, receitasAgrupadas);
    const QString& uf = rgf.catalogo.uf;
    if (uf == QLatin1String("SP"))
        return sp(x, Rgf1LayoutSp(rgf), codigo, atual, filtroAno, mesReferencia);
    if (uf == QLatin1String("RO"))
        return ro(x, codigo, atual, filtroAno, mesReferencia);
    if (uf == QLatin1String("MA") || uf == QLatin1String("PI"))
        return maPi(x, codigo, atual, filtroAno, mesReferencia);
    if (uf == QLatin1String("GO"))
        return go(x, codigo, atual, filtroAno, mesReferencia);
    if (uf == QLatin1String("RS"))
        return rs(x, codigo, atual, filtroAno, mesReferencia);
    // A state without a branch above has no reference and gets an empty statement.
    return {};
}

BoundSql rgf1Emendas(const VarianteAnexo& variante, bool bancada, bool atual, int mes, bool receitasAgrupadas)
{
    // The general row at the end of the table fits any year from 0 on; the test guards the pointer
    // in case no row fits.
    const FiltrosTransferencia* filtros = edicaoDe(variante, kFiltrosTransferencia);
    if (!filtros)
        return {};
    const char* filtro = bancada ? (atual ? filtros->bancadaAtual : filtros->bancadaAnterior)
                                 : (atual ? filtros->individualAtual : filtros->individualAnterior);
    // The run's grouped collections (G) stand for the collections themselves, by sheet, deducted
    // sheet, year and month: the conditions name only the sheets.
    const QString mesColeta =
        receitasAgrupadas ? QStringLiteral("G.MES") : QStringLiteral("EXTRACT(MONTH FROM G.DTLAN)");
    // Each arg() works on its own literal, and the filter is joined between them. Its "%"
    // wildcards are thus outside the texts in which markers are replaced.
    const QString sql =
        QStringLiteral("SELECT CAST(SUM(G.VAREC) AS DOUBLE PRECISION) AS \"VALOR\" FROM %1 G "
                       "INNER JOIN RECDIS R ON R.FICHA = G.FICHA LEFT JOIN TABEMPRESA E ON "
                       "E.EMPRESA = R.EMPRESA LEFT JOIN RECDIS T ON T.FICHA = G.FICHADEDUZ WHERE (")
            .arg(receitasAgrupadas ? QStringLiteral("ANEXO_RECEITA_MES") : QStringLiteral("RECEIT")) +
        QLatin1String(filtro) +
        QStringLiteral(") AND (%1 %2 ?) AND (%3 = ?)")
            .arg(mesColeta, atual ? QStringLiteral("<=") : QStringLiteral(">="),
                 receitasAgrupadas ? QStringLiteral("G.ANO") : QStringLiteral("EXTRACT(YEAR FROM G.DTLAN)"));
    // For 2022 and month 8 the current reading takes months up to 8 of 2022, the other one months
    // from 8 on of 2021. The values follow the order of the placeholders: month, then year.
    return {sql, {mes, atual ? variante.ano : variante.ano - 1}};
}

BoundSql rgf1EmendasPorMes(int ano)
{
    // Covers the whole calendar year, a row per month that has collections, with the month as a
    // number and not as two-digit text. The filter is code 1718.08 in any year, on the sheet or on
    // the one it deducts, and the entity is not restricted.
    return {QStringLiteral("SELECT EXTRACT(MONTH FROM RECEIT.DTLAN) MES, CAST(SUM(RECEIT.VAREC) AS DOUBLE PRECISION) "
                           "FROM RECEIT INNER JOIN RECDIS R ON R.FICHA = RECEIT.FICHA LEFT JOIN RECDIS T ON "
                           "T.FICHA = RECEIT.FICHADEDUZ WHERE ((R.CODRE LIKE '1718.08%') OR (T.CODRE LIKE "
                           "'1718.08%')) AND EXTRACT(YEAR FROM RECEIT.DTLAN) = ? GROUP BY 1"),
            {ano}};
}

BoundSql filtroVinculosRgf1(const QString& campo, const QStringList& itens)
{
    const BoundSql c = SqlList::anyPrefix(campo, itens);
    // An empty list has to select nothing. Returning an empty condition would instead leave the
    // caller's parentheses empty or its statement unrestricted, so a prefix that no link has is
    // tested.
    if (c.isEmpty())
        return {QStringLiteral(" (") + campo + QStringLiteral(" like '-1%')"), {}};
    return BoundSql{QStringLiteral(" "), {}} + c;
}

BoundSql filtroVinculosRgf1(const QString& campo, const QString& lista)
{
    // Splits the written list into its prefixes and leaves the handling of an empty one to the
    // overload above.
    return filtroVinculosRgf1(campo, SqlList::prefixItems(lista));
}

} // namespace referencias
