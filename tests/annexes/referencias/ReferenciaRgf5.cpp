/*
 * Builds the SQL of the annex 5 statements in two shapes, chosen by whether the catalogue's plan
 * is a state court's. For a national plan, rgf5 takes the line's source condition from fontesRgf5
 * and the entity filter from empresaRgf5, and consultaNacional writes both into plain text that
 * yields a single row of totals. For a state court, rgf5Estadual finds the line's group and
 * consultaEstadual writes a union with one SELECT per part, its years, dates and sources bound in
 * marker order. Conditions are written on alias Y and moved by naAlias where a table has another
 * alias. A plan of the wrong kind, or none, gives an empty result.
 */
#include "tests/annexes/referencias/ReferenciaRgf5.h"

#include "platform/SqlList.h"

#include <QDate>

// Annex 5's statements as they were written by hand, the national ones and the state court's: the
// reference its rules are compared with. The source lists and the court's relation are the
// catalogue's own. Nothing here is run by the program.
namespace {

// The source 500 of 2022 on the line of ordinary resources (`ordinarios`), of the education taxes
// (`educacao`, complement 1001) or of the health taxes (`saude`, complement 1002); empty for any
// other line. The ordinary line takes only what the other two leave.
QString fontes500(int codigo, int ordinarios, int educacao, int saude)
{
    // A null complement must stay on the ordinary line. Without the COALESCE, NOT (NULL IN (...))
    // would be null and the row would drop out of all three lines.
    if (codigo == ordinarios)
        return QStringLiteral(" (Y.FONTE_STN LIKE '_.500%' AND NOT (COALESCE(Y.COMPFR_STN, '') IN ('1001', '1002'))) ");
    if (codigo == educacao)
        return QStringLiteral(" (Y.FONTE_STN LIKE '_.500%' AND Y.COMPFR_STN = '1001') ");
    if (codigo == saude)
        return QStringLiteral(" (Y.FONTE_STN LIKE '_.500%' AND Y.COMPFR_STN = '1002') ");
    return {};
}

QString termos(const QVector<int>& codigos)
{
    // Each code becomes a prefix pattern padded to three digits: 5 gives '_.005%', where the
    // underscore stands for any one character before the dot. A single term keeps only its own
    // brackets. Several are joined with OR inside an outer pair, so that an AND written after the
    // condition applies to the whole list and not just to its last term.
    QStringList t;
    for (const int c : codigos)
        t << QStringLiteral("(Y.FONTE_STN LIKE '_.%1%')").arg(c, 3, 10, QLatin1Char('0'));
    if (t.size() == 1)
        return QLatin1Char(' ') + t.constFirst() + QLatin1Char(' ');
    return QStringLiteral(" (") + t.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

// A condition written on another alias: every "Y." of it becomes "<alias>.".
QString naAlias(const QString& condicao, const QString& alias)
{
    // The replacement is purely textual, so a condition passed here may hold "Y." only as the
    // alias. A subquery's own alias, such as the Z inside the entity filter, is left alone.
    QString c = condicao;
    return c.replace(QStringLiteral("Y."), alias + QLatin1Char('.'));
}

QString consultaNacional(const PlanoRgf5& plano, int exercicio, const QString& e, const QString& s)
{
    const QString ano = QString::number(exercicio);
    const QString anterior = QString::number(exercicio - 1);
    // The date goes into the text as day.month.year, for 2023 "31.12.2023", whereas the state
    // court's statement binds a QDate.
    const QString fimAno = SqlList::literal(QStringLiteral("31.12.") + ano);
    // The source condition is tested on the commitment or account detail (Z) or on the ledger
    // entry (A), while the entity filter `e` stays on Y. That is why each part below gives the
    // alias Y to the table whose EMPRESA is to be filtered.
    const QString sZ = naAlias(s, QStringLiteral("Z"));
    const QString sA = naAlias(s, QStringLiteral("A"));
    // This text and the next leave the bracket of the last ON open. Each use must close it, either
    // at once with ") WHERE" or after adding more conditions to the join.
    const QString liquidacoes = QStringLiteral("FROM VIEWLIQ V INNER JOIN DESPES Z ON (Z.PKEMP = V.PKEMP) "
                                               "INNER JOIN DESDIS Y ON (Y.FICHA = Z.FICHA");
    const QString pagamentos = QStringLiteral("FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON (Z.PKEMP = V.PKEMP) "
                                              "INNER JOIN DESDIS Y ON (Y.FICHA = Z.FICHA");
    // Shared by both sums of part (b), so that liquidations and payments cover the same
    // commitments. It limits the year of the commitment, not that of the liquidation or payment:
    // for 2023, commitments dated up to 2022. The leading bracket closes the open ON.
    const QString anteriores = QStringLiteral(") WHERE Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S' "
                                              "AND EXTRACT (YEAR FROM Z.DATAE) <= ") +
                               SqlList::literal(anterior) + QStringLiteral(" AND ") + sZ + e;

    // The subqueries do not depend on CADCLI, whose rows only set how often the same totals are
    // repeated and then added by the outer SUM. With one row in it, each total counts once. The
    // pieces join up because a source condition starts and ends with a space, and the entity
    // filter is either empty or starts with AND and ends with a space.
    QString sql = QStringLiteral("WITH RECURSIVE RESTOS_PAGAR AS (  SELECT '' TIPO, ");
    // (a) the bank accounts' movements.
    sql += QStringLiteral("COALESCE((SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS TOTAL FROM ORDCAI OD "
                          "INNER JOIN DESCON_DETALHE Z ON (Z.CONTA = OD.CONTA AND Z.CONTAD = OD.CONTAD) "
                          "INNER JOIN DESCON Y ON (Y.CONTA = Z.CONTA) WHERE ") +
           sZ + QStringLiteral("AND Z.BALCO_JUV LIKE '111%' ") + e + QStringLiteral("),0) AS DISP_CAIXA, ");
    // (b) carried-over commitments liquidated and not paid.
    sql += QStringLiteral("COALESCE(COALESCE((SELECT SUM(V.VADEM) ") + liquidacoes + anteriores +
           QStringLiteral("),0) - COALESCE((SELECT SUM(V.VALOR) ") + pagamentos + anteriores +
           QStringLiteral("),0),0) AS RESTOS_LIQUIDADOS_ANTERIORES, ");
    // (c) the exercise's commitments liquidated and not paid.
    sql += QStringLiteral("COALESCE(COALESCE((SELECT SUM(V.VADEM) ") + liquidacoes +
           QStringLiteral(" AND Y.EXTRA = 'N' AND EXTRACT (YEAR FROM V.DATAE) = ") + SqlList::literal(ano) +
           QStringLiteral(" AND ") + s + e + QStringLiteral(")),0) - COALESCE((SELECT SUM(V.VALOR) ") + pagamentos +
           QStringLiteral(" AND Y.EXTRA = 'N' AND EXTRACT (YEAR FROM V.DTLAN) = ") + SqlList::literal(ano) +
           QStringLiteral(" AND ") + s + e + QStringLiteral(")),0),0) AS RESTOS_LIQUIDADOS_EXERC, ");
    // (d) carried-over commitments not liquidated.
    sql += QStringLiteral("COALESCE((SELECT COALESCE(SUM(Z.VADEM),0) FROM DESPES Z INNER JOIN DESDIS Y ON "
                          "(Y.FICHA = Z.FICHA) WHERE Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S' AND Z.DATAE <= ") +
           fimAno + QStringLiteral(" AND ") + sZ + e + QStringLiteral(") - (SELECT COALESCE(SUM(V.VADEM),0) ") +
           liquidacoes + QStringLiteral(") WHERE Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S' AND ") + sZ +
           QStringLiteral("AND V.DATAE <= ") + fimAno + QLatin1Char(' ') + e +
           QStringLiteral("),0) AS RESTOS_EMPENHADOS_ANTERIORES, ");
    // (h) the exercise's commitments not liquidated.
    sql += QStringLiteral("COALESCE((SELECT COALESCE(SUM(Z.VADEM),0) FROM DESPES Z INNER JOIN DESDIS Y ON "
                          "(Y.FICHA = Z.FICHA) WHERE Y.EXTRA = 'N' AND Z.DATAE <= ") +
           fimAno + QStringLiteral(" AND ") + s + e + QStringLiteral(") - (SELECT COALESCE(SUM(V.VADEM),0) ") +
           liquidacoes + QStringLiteral(") WHERE Y.EXTRA = 'N' AND ") + s + QStringLiteral("AND V.DATAE <= ") + fimAno +
           QLatin1Char(' ') + e + QStringLiteral("),0) AS RESTOS_EMPENHADOS_EXERC, ");
    // (e) and (f) from the ledger.
    const auto razao = [&](const QString& conta) {
        // Credits less debits of the accounts that start with `conta`. TABEMPRESA is joined as Y
        // only so that the entity filter can be applied to the entry's UG. When no entry matches,
        // both sums are null and the COALESCE gives 0.
        return QStringLiteral("COALESCE((SELECT COALESCE(SUM(A.CREDI) - SUM(A.DEBIT),0) FROM CONDIA_JUV A "
                              "INNER JOIN TABEMPRESA Y ON (Y.EMPRESA  = A.UG) WHERE (A.UG IS NOT NULL) "
                              "AND (A.BALCO LIKE '") +
               conta + QStringLiteral("%') AND ") + sA + e + QStringLiteral("),0)");
    };
    sql += razao(QStringLiteral("2188")) + QStringLiteral(" AS RESTOS_DEMAIS_OBRIG, ");
    // The column stays in the statement as a constant 0, because the outer SELECT sums RESTOS_INSU
    // for every plan.
    if (plano.semInsuficiencia)
        sql += QStringLiteral(" 0 AS RESTOS_INSU, ");
    else
        sql += razao(QStringLiteral("8535")) + QStringLiteral(" AS RESTOS_INSU, ");
    sql += QStringLiteral(" 0 AS  RESTOS_CANCELADOS FROM CADCLI ) ");
    // RESTOS_CANCELADOS comes before RESTOS_INSU here, while the state court's statement has them
    // the other way round. Code that reads both by position cannot share the indexes.
    sql += QStringLiteral(
        "SELECT SUM(DISP_CAIXA) AS DISP_CAIXA, SUM(RESTOS_LIQUIDADOS_ANTERIORES) as RESTOS_LIQUIDADOS_ANTERIORES, "
        "SUM(RESTOS_LIQUIDADOS_EXERC) AS RESTOS_LIQUIDADOS_EXERC, SUM(RESTOS_EMPENHADOS_ANTERIORES) AS "
        "RESTOS_EMPENHADOS_ANTERIORES, SUM(RESTOS_EMPENHADOS_EXERC) AS RESTOS_EMPENHADOS_EXERC, "
        "SUM(RESTOS_DEMAIS_OBRIG) AS RESTOS_DEMAIS_OBRIG, SUM(RESTOS_CANCELADOS) AS RESTOS_CANCELADOS, "
        "SUM(RESTOS_INSU) AS RESTOS_INSU FROM RESTOS_PAGAR ");
    return sql;
}

// A source written as "(gg.cc.rr) " and the name of its sub-code, else of its code.
QString descricaoFonte(const QString& grupo, const QString& codigo, const QString& subcodigo)
{
    // Pads to two digits by cutting from the right: 5 becomes '005' and then '05', null becomes
    // '0000' and then '00'. A longer code keeps only its last two digits, 123 giving '23'.
    const auto dois = [](const QString& coluna) {
        return QStringLiteral("right('00' || coalesce(CAST(%1 AS VARCHAR(10)), '00'), 2)").arg(coluna);
    };
    // Reads FONRO and FONCODIGO, so the SELECT that uses it must also have the joins written by
    // `nomes`.
    return QStringLiteral("'(' || %1 || '.' || %2 || '.' || %3 || ') ' || "
                          "coalesce(FONRO.DESCRICAO, FONCODIGO.FONCODIGODESC) AS DESCRICAO ")
        .arg(dois(grupo), dois(codigo), dois(subcodigo));
}

// Builds a statement left to right, so the bound values follow the order of their markers.
struct Montagem
{
    BoundSql c;
    // Text added here brings no value, so it must not contain a '?' of its own. A marker has to
    // arrive as a BoundSql, through the other overload.
    Montagem& operator<<(const QString& texto)
    {
        c.sql += texto;
        return *this;
    }
    Montagem& operator<<(const BoundSql& parte)
    {
        // Text and values are appended together. Adding a part's text in one place and its values
        // in another would shift every later binding.
        c.sql += parte.sql;
        c.values += parte.values;
        return *this;
    }
};

// UNION ALL matches columns by position, so each SELECT of the state court's union must list its
// value columns in this one order, which the outer SELECT also follows. No part fills
// RESTOS_CANCELADOS, so it stays 0.
const QStringList kColunasEstaduais = {QStringLiteral("DISP_CAIXA"),
                                       QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"),
                                       QStringLiteral("RESTOS_LIQUIDADOS_EXERC"),
                                       QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"),
                                       QStringLiteral("RESTOS_EMPENHADOS_EXERC"),
                                       QStringLiteral("RESTOS_DEMAIS_OBRIG"),
                                       QStringLiteral("RESTOS_INSU"),
                                       QStringLiteral("RESTOS_CANCELADOS")};

// The value columns of one SELECT of the state court's union: `valor` under its own column, 0 in
// the others.
BoundSql colunasUniao(const QString& coluna, const BoundSql& valor)
{
    BoundSql c;
    // For DISP_CAIXA this gives "<valor> AS DISP_CAIXA, 0 AS RESTOS_LIQUIDADOS_ANTERIORES, ..."
    // and so on to the last column. A name that is not in the list would give zeros throughout and
    // lose `valor` with its bindings, so callers must spell it exactly.
    for (int i = 0; i < kColunasEstaduais.size(); ++i) {
        const QString& nome = kColunasEstaduais.at(i);
        if (nome == coluna) {
            c.sql += valor.sql;
            c.values += valor.values;
        } else {
            c.sql += QLatin1Char('0');
        }
        // The last column takes a space instead of a comma, because FROM follows directly.
        c.sql += QStringLiteral(" AS ") + nome +
                 (i + 1 < kColunasEstaduais.size() ? QStringLiteral(", ") : QStringLiteral(" "));
    }
    return c;
}

BoundSql colunasUniao(const QString& coluna, const QString& valor)
{
    return colunasUniao(coluna, BoundSql{valor, {}});
}

// The relation condition of a court's group on the columns `colunas` ("Y.FONGRUPO||Y.FONCODIGO||Y.FONRO"): one
// LIKE per related source, bound; one that matches nothing when none is related.
BoundSql relacao(const ContextoRgf5& contexto, int grupo, const QString& colunas)
{
    BoundSql c;
    // This local list hides the function `termos` declared above.
    QStringList termos;
    for (const FonteRelacionada& f : contexto.relacao) {
        if (f.grupo != grupo)
            continue;
        // The source is bound as it stands, with no wildcard added. Unless it carries one itself,
        // it matches only the complete concatenation of the three columns. Each term adds one
        // marker and one value in the same pass, which keeps the two in step.
        termos << QStringLiteral("((%1) LIKE (?))").arg(colunas);
        c.values << f.fonte;
    }
    if (termos.isEmpty())
        c.sql = QStringLiteral("((%1) LIKE (-1)) ").arg(colunas);
    else
        c.sql = QLatin1Char('(') + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    return c;
}

// The state court's statement of group `grupo`: one row per source some part finds rows of.
BoundSql consultaEstadual(const ContextoRgf5& contexto, int grupo)
{
    // The exercise, the one before it and its last day, bound.
    const int exercicio = contexto.catalogo.ano;
    // Each of these carries its marker and its value together, so every insertion into the
    // statement binds the value again.
    const BoundSql ano{QStringLiteral("?"), {exercicio}};
    const BoundSql anterior{QStringLiteral("?"), {exercicio - 1}};
    const BoundSql fimAno{QStringLiteral("?"), {QDate(exercicio, 12, 31)}};
    const QString e = referencias::empresaRgf5(contexto.tipoEntidade);
    // The subqueries below call their DESDIS M, since Y already names the outer query's row that
    // they are matched against. The entity filter has to move with it.
    const QString eM = naAlias(e, QStringLiteral("M"));
    const auto r = [&](const QString& alias) {
        return relacao(contexto, grupo, QStringLiteral("%1.FONGRUPO||%1.FONCODIGO||%1.FONRO").arg(alias));
    };
    // The commitment's own source, for the carried-over commitments.
    const auto rRestos = [&](const QString& alias) {
        return relacao(contexto, grupo, QStringLiteral("%1.FRG||%1.FRC||%1.FONRO").arg(alias));
    };
    // Writes the first four columns of each SELECT: the three codes and the description. The
    // grouping by position relies on their staying first and in this order.
    const auto fonte = [](const QString& g, const QString& c, const QString& r) {
        return QStringLiteral("SELECT %1 AS FONGRUPO, %2 AS FONCODIGO, %3 AS FONRO, ").arg(g, c, r) +
               descricaoFonte(g, c, r) + QStringLiteral(", ");
    };
    // The joins are LEFT so that a source whose codes have no entry in the name tables still keeps
    // its amounts. The arguments are swapped on purpose: the sub-code fills %1 for FONRO and the
    // code fills %2 for FONCODIGO.
    const auto nomes = [](const QString& codigo, const QString& subcodigo) {
        return QStringLiteral("LEFT JOIN FONRO ON (FONRO.FONRO = %1) LEFT JOIN FONCODIGO ON "
                              "(FONCODIGO.FONCODIGO = %2) ")
            .arg(subcodigo, codigo);
    };
    const QString agrupa = QStringLiteral("GROUP BY 1,2,3,4 ");

    Montagem m;
    m << QStringLiteral("WITH RECURSIVE RESTOS_PAGAR  AS (");
    // (a) cash, by the bank account detail's source.
    m << fonte(QStringLiteral("Z.FONGRUPO"), QStringLiteral("Z.FONCODIGO"), QStringLiteral("Z.FONRO"))
      << colunasUniao(QStringLiteral("DISP_CAIXA"), QStringLiteral("COALESCE(SUM(OD.CREDI - OD.DEBIT),0)"))
      << QStringLiteral("FROM ORDCAI OD INNER JOIN DESCON_DETALHE Z ON (Z.CONTA = OD.CONTA AND Z.CONTAD = OD.CONTAD) "
                        "INNER JOIN DESCON Y ON (Y.CONTA = Z.CONTA) ")
      << nomes(QStringLiteral("Z.FONCODIGO"), QStringLiteral("Z.FONRO")) << QStringLiteral("WHERE ") << r("Z")
      << QStringLiteral("AND Z.BALCO_JUV LIKE '111%' ") << e << agrupa << QStringLiteral("UNION ALL ");
    // (b) carried-over commitments liquidated, less their payments, by the commitment's source.
    m << fonte(QStringLiteral("Z.FRG"), QStringLiteral("Z.FRC"), QStringLiteral("Z.FONRO"));
    {
        // The payments are summed in a subquery matched to the group's source instead of being
        // joined, since a join would repeat amounts wherever a commitment has several liquidations
        // or payments. With liquidations of 100 and payments of 70 the source shows 30.
        Montagem v;
        v << QStringLiteral("COALESCE(SUM(V.VADEM),0) - COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P "
                            "INNER JOIN DESPES X ON (X.PKEMP = P.PKEMP) INNER JOIN DESDIS M ON (M.FICHA = X.FICHA) "
                            "WHERE M.BALCO LIKE '3211%' AND M.EXTRA = 'S' AND X.FRG = Z.FRG AND X.FRC = Z.FRC "
                            "AND X.FONRO = Z.FONRO AND EXTRACT (YEAR FROM X.DATAE) <= ")
          << anterior << QStringLiteral(" AND ") << rRestos("X") << eM << QStringLiteral("),0)");
        // The value sits in the select list, so its bindings must come before those of the WHERE
        // below. For 2023 and two related sources f1 and f2, this part binds 2022, f1, f2 here and
        // then f1, f2, 2022.
        m << colunasUniao(QStringLiteral("RESTOS_LIQUIDADOS_ANTERIORES"), v.c);
    }
    // This FROM decides which sources get a row: one with payments but no liquidation gets none
    // from this part.
    m << QStringLiteral("FROM VIEWLIQ V INNER JOIN DESPES Z ON (Z.PKEMP = V.PKEMP) INNER JOIN DESDIS Y ON "
                        "(Y.FICHA = Z.FICHA) ")
      << nomes(QStringLiteral("Z.FRC"), QStringLiteral("Z.FONRO")) << QStringLiteral("WHERE Y.BALCO LIKE '3211%' AND ")
      << rRestos("Z") << e << QStringLiteral("AND   Y.EXTRA = 'S' AND EXTRACT (YEAR FROM Z.DATAE) <= ") << anterior
      << QStringLiteral(" ") << agrupa << QStringLiteral("UNION ALL ");
    // (c) the exercise's liquidations less their payments, by the appropriation's source.
    m << fonte(QStringLiteral("Y.FONGRUPO"), QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO"));
    {
        // Here the year limits the payment itself (DTLAN), as the join below limits the
        // liquidation's date, and not the commitment's date as in part (b).
        Montagem v;
        v << QStringLiteral("COALESCE(SUM(V.VADEM),0) - COALESCE((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P "
                            "INNER JOIN DESPES X ON (X.PKEMP = P.PKEMP) INNER JOIN DESDIS M ON (M.FICHA = X.FICHA) "
                            "WHERE M.EXTRA = 'N' AND M.FONGRUPO = Y.FONGRUPO AND M.FONCODIGO = Y.FONCODIGO "
                            "AND M.FONRO = Y.FONRO AND EXTRACT (YEAR FROM P.DTLAN) = ")
          << ano << QStringLiteral(" AND ") << r("M") << eM << QStringLiteral("),0)");
        m << colunasUniao(QStringLiteral("RESTOS_LIQUIDADOS_EXERC"), v.c);
    }
    // The filters stand in the ON clause, which for an inner join selects the same rows as a
    // WHERE. The bracket is closed before `nomes` adds its LEFT JOINs, so those do not restrict
    // anything.
    m << QStringLiteral("FROM VIEWLIQ V INNER JOIN DESPES Z ON (Z.PKEMP = V.PKEMP) INNER JOIN DESDIS Y ON "
                        "(Y.FICHA = Z.FICHA AND Y.EXTRA = 'N' AND EXTRACT (YEAR FROM V.DATAE) = ")
      << ano << QStringLiteral(" AND ") << r("Y") << e << QStringLiteral(") ")
      << nomes(QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO")) << agrupa << QStringLiteral("UNION ALL ");
    // (d) carried-over commitments less their liquidations, by the commitment's source.
    m << fonte(QStringLiteral("Z.FRG"), QStringLiteral("Z.FRC"), QStringLiteral("Z.FONRO"));
    {
        // Commitments and liquidations are both cut off at the last day of the exercise, so a
        // liquidation made in the following year does not reduce the balance. Commitments of 100
        // with 60 liquidated by then leave 40.
        Montagem v;
        v << QStringLiteral("COALESCE(SUM(Z.VADEM),0) - COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L "
                            "INNER JOIN DESPES X ON (X.PKEMP = L.PKEMP) INNER JOIN DESDIS M ON (M.FICHA = X.FICHA) "
                            "WHERE M.BALCO LIKE '3211%' AND M.EXTRA = 'S' AND X.FRG = Z.FRG AND X.FRC = Z.FRC "
                            "AND X.FONRO = Z.FONRO AND L.DATAE <= ")
          << fimAno << QStringLiteral(" AND ") << rRestos("X") << eM << QStringLiteral("),0)");
        m << colunasUniao(QStringLiteral("RESTOS_EMPENHADOS_ANTERIORES"), v.c);
    }
    m << QStringLiteral("FROM DESPES Z INNER JOIN DESDIS Y ON (Y.FICHA = Z.FICHA) ")
      << nomes(QStringLiteral("Z.FRC"), QStringLiteral("Z.FONRO"))
      << QStringLiteral("WHERE Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S' AND Z.DATAE <= ") << fimAno
      << QStringLiteral(" AND ") << rRestos("Z") << e << agrupa << QStringLiteral("UNION ALL ");
    // (h) the exercise's commitments less their liquidations, by the appropriation's source.
    m << fonte(QStringLiteral("Y.FONGRUPO"), QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO"));
    {
        // There is no lower date limit: EXTRA = 'N' alone separates these commitments from the
        // carried-over ones, which have 'S'.
        Montagem v;
        v << QStringLiteral("COALESCE(SUM(Z.VADEM),0) - COALESCE((SELECT SUM(L.VADEM) FROM VIEWLIQ L "
                            "INNER JOIN DESPES X ON (X.PKEMP = L.PKEMP) INNER JOIN DESDIS M ON (M.FICHA = X.FICHA) "
                            "WHERE M.EXTRA = 'N' AND M.FONGRUPO = Y.FONGRUPO AND M.FONCODIGO = Y.FONCODIGO "
                            "AND M.FONRO = Y.FONRO AND L.DATAE <= ")
          << fimAno << QStringLiteral(" AND ") << r("M") << eM << QStringLiteral("),0)");
        m << colunasUniao(QStringLiteral("RESTOS_EMPENHADOS_EXERC"), v.c);
    }
    m << QStringLiteral("FROM DESPES Z INNER JOIN DESDIS Y ON (Y.FICHA = Z.FICHA) ")
      << nomes(QStringLiteral("Y.FONCODIGO"), QStringLiteral("Y.FONRO"))
      << QStringLiteral("WHERE Y.EXTRA = 'N' AND Z.DATAE <= ") << fimAno << QStringLiteral(" AND ") << r("Y") << e
      << agrupa << QStringLiteral("UNION ALL ");
    // (e) and (f) from the ledger, by the entry's source.
    const auto razao = [&](const QString& coluna, const QString& conta) {
        // Appends straight to `m`, so the order of the calls is the order in the union. It writes
        // no UNION ALL, and the caller puts one between the two calls and none after the last.
        // `conta` goes into the text unbound, so it must remain a fixed account prefix.
        m << fonte(QStringLiteral("A.FONGRUPO"), QStringLiteral("A.FONCODIGO"), QStringLiteral("A.FONRO"))
          << colunasUniao(coluna, QStringLiteral("COALESCE(SUM(A.CREDI) - SUM(A.DEBIT),0)"))
          << QStringLiteral("FROM CONDIA_JUV A INNER JOIN TABEMPRESA Y ON (Y.EMPRESA = A.UG) ")
          << nomes(QStringLiteral("A.FONCODIGO"), QStringLiteral("A.FONRO"))
          << QStringLiteral("WHERE (A.UG IS NOT NULL)  AND (A.BALCO LIKE '") << conta << QStringLiteral("%')  AND ")
          << r("A") << e << agrupa;
    };
    razao(QStringLiteral("RESTOS_DEMAIS_OBRIG"), QStringLiteral("2188"));
    m << QStringLiteral("UNION ALL ");
    // Unlike the national statement, this one reads the 8535 accounts without looking at the
    // plan's semInsuficiencia.
    razao(QStringLiteral("RESTOS_INSU"), QStringLiteral("8535"));
    // Merges the parts into one row per source. A cash row of 100 and a carried-over row of 30 for
    // the same source become a single row with 100 and 30, because each part puts 0 in the other
    // columns. The description is part of the key, so it has to be built alike in every part, as
    // `fonte` and `nomes` do.
    m << QStringLiteral(")  SELECT FONGRUPO, FONCODIGO, FONRO, DESCRICAO, SUM(DISP_CAIXA) AS DISP_CAIXA, "
                        "SUM(RESTOS_LIQUIDADOS_ANTERIORES) AS RESTOS_LIQUIDADOS_ANTERIORES, "
                        "SUM(RESTOS_LIQUIDADOS_EXERC) AS RESTOS_LIQUIDADOS_EXERC, "
                        "SUM(RESTOS_EMPENHADOS_ANTERIORES) AS RESTOS_EMPENHADOS_ANTERIORES, "
                        "SUM(RESTOS_EMPENHADOS_EXERC) AS RESTOS_EMPENHADOS_EXERC, "
                        "SUM(RESTOS_DEMAIS_OBRIG) AS RESTOS_DEMAIS_OBRIG, SUM(RESTOS_INSU) AS RESTOS_INSU, "
                        "SUM(RESTOS_CANCELADOS) AS RESTOS_CANCELADOS FROM RESTOS_PAGAR  GROUP BY 1,2,3,4 ");
    return m.c;
}

} // namespace

namespace referencias {

QString fontesRgf5(const PlanoRgf5& plano, int codigo)
{
    // A state court's sources come from the relation in its context, not from a list by line.
    if (plano.estadual())
        return {};
    // A zero here means the plan does not split source 500. When it does, the three lines of the
    // split take their condition from fontes500 and any list stored for them is not consulted.
    // Every other line falls through to the lists.
    if (plano.linha500Ordinarios != 0) {
        const QString s = fontes500(codigo, plano.linha500Ordinarios, plano.linha500Educacao, plano.linha500Saude);
        if (!s.isEmpty())
            return s;
    }
    // A line without a list gives an empty text, which rgf5 turns into a condition that matches
    // nothing.
    const std::optional<QVector<int>> lista = plano.fontes->valor(codigo);
    return lista ? termos(*lista) : QString();
}

QString empresaRgf5(const QString& tipoEntidade)
{
    // The result is appended after an existing condition, hence the leading AND and the trailing
    // space. "C" applies no filter, and any type other than "C", "E" and "O", an empty one
    // included, falls to the last return and keeps only TIPO 2.
    if (tipoEntidade == QLatin1String("C"))
        return {};
    if (tipoEntidade == QLatin1String("E"))
        return QStringLiteral("AND Y.EMPRESA not in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
    if (tipoEntidade == QLatin1String("O"))
        return QStringLiteral("AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 11) ");
    return QStringLiteral("AND Y.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 2) ");
}

QString rgf5(const MontaAnexoRgf5& catalogo, int codigo)
{
    // The plan can be null, and it must be tested before estadual() is called on it.
    const PlanoRgf5* plano = catalogo.plano();
    if (!plano || plano->estadual())
        return {};
    QString s = fontesRgf5(*plano, codigo);
    // A line no list names matches nothing, so its statement still gives its one row of zeros.
    if (s.isEmpty())
        s = QStringLiteral(" (Y.FONTE_STN LIKE '-1%') ");
    const ContextoRgf5& c = catalogo.contexto();
    return consultaNacional(*plano, c.catalogo.ano, empresaRgf5(c.tipoEntidade), s);
}

BoundSql rgf5Estadual(const MontaAnexoRgf5& catalogo, int codigo)
{
    const PlanoRgf5* plano = catalogo.plano();
    if (!plano || !plano->estadual())
        return {};
    // The line code is translated into the group number by which the relation is filtered. A code
    // that belongs to no group gives an empty statement, unlike rgf5, which still returns one for
    // an unknown line.
    for (const MontaAnexoRgf5::GrupoEstadual& g : MontaAnexoRgf5::gruposEstaduais())
        if (g.codigo == codigo)
            return consultaEstadual(catalogo.contexto(), g.grupo);
    return {};
}

BoundSql relacaoRgf5(const MontaAnexoRgf5& catalogo, int grupo, const QString& colunas)
{
    // Does not look at the plan, and a group without related sources still gives a condition,
    // never an empty text.
    return relacao(catalogo.contexto(), grupo, colunas);
}

} // namespace referencias
