#include "tests/annexes/referencias/ReferenciaRgf5.h"

#include "platform/SqlList.h"

// Annex 5's national statements as they were written by hand: the reference its rules are compared
// with. The source lists are the catalogue's own tables. Nothing here is run by the program.
namespace {

// The source 500 of 2022 on the line of ordinary resources (`ordinarios`), of the education taxes
// (`educacao`, complement 1001) or of the health taxes (`saude`, complement 1002); empty for any
// other line. The ordinary line takes only what the other two leave.
QString fontes500(int codigo, int ordinarios, int educacao, int saude)
{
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
    QString c = condicao;
    return c.replace(QStringLiteral("Y."), alias + QLatin1Char('.'));
}

QString consultaNacional(const PlanoRgf5& plano, int exercicio, const QString& e, const QString& s)
{
    const QString ano = QString::number(exercicio);
    const QString anterior = QString::number(exercicio - 1);
    const QString fimAno = SqlList::literal(QStringLiteral("31.12.") + ano);
    const QString sZ = naAlias(s, QStringLiteral("Z"));
    const QString sA = naAlias(s, QStringLiteral("A"));
    const QString liquidacoes = QStringLiteral("FROM VIEWLIQ V INNER JOIN DESPES Z ON (Z.PKEMP = V.PKEMP) "
                                               "INNER JOIN DESDIS Y ON (Y.FICHA = Z.FICHA");
    const QString pagamentos = QStringLiteral("FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Z ON (Z.PKEMP = V.PKEMP) "
                                              "INNER JOIN DESDIS Y ON (Y.FICHA = Z.FICHA");
    const QString anteriores = QStringLiteral(") WHERE Y.BALCO LIKE '3211%' AND Y.EXTRA = 'S' "
                                              "AND EXTRACT (YEAR FROM Z.DATAE) <= ") +
                               SqlList::literal(anterior) + QStringLiteral(" AND ") + sZ + e;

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
        return QStringLiteral("COALESCE((SELECT COALESCE(SUM(A.CREDI) - SUM(A.DEBIT),0) FROM CONDIA_JUV A "
                              "INNER JOIN TABEMPRESA Y ON (Y.EMPRESA  = A.UG) WHERE (A.UG IS NOT NULL) "
                              "AND (A.BALCO LIKE '") +
               conta + QStringLiteral("%') AND ") + sA + e + QStringLiteral("),0)");
    };
    sql += razao(QStringLiteral("2188")) + QStringLiteral(" AS RESTOS_DEMAIS_OBRIG, ");
    if (plano.semInsuficiencia)
        sql += QStringLiteral(" 0 AS RESTOS_INSU, ");
    else
        sql += razao(QStringLiteral("8535")) + QStringLiteral(" AS RESTOS_INSU, ");
    sql += QStringLiteral(" 0 AS  RESTOS_CANCELADOS FROM CADCLI ) ");
    sql += QStringLiteral(
        "SELECT SUM(DISP_CAIXA) AS DISP_CAIXA, SUM(RESTOS_LIQUIDADOS_ANTERIORES) as RESTOS_LIQUIDADOS_ANTERIORES, "
        "SUM(RESTOS_LIQUIDADOS_EXERC) AS RESTOS_LIQUIDADOS_EXERC, SUM(RESTOS_EMPENHADOS_ANTERIORES) AS "
        "RESTOS_EMPENHADOS_ANTERIORES, SUM(RESTOS_EMPENHADOS_EXERC) AS RESTOS_EMPENHADOS_EXERC, "
        "SUM(RESTOS_DEMAIS_OBRIG) AS RESTOS_DEMAIS_OBRIG, SUM(RESTOS_CANCELADOS) AS RESTOS_CANCELADOS, "
        "SUM(RESTOS_INSU) AS RESTOS_INSU FROM RESTOS_PAGAR ");
    return sql;
}

} // namespace

namespace referencias {

QString fontesRgf5(const PlanoRgf5& plano, int codigo)
{
    if (plano.estadual())
        return {};
    if (plano.linha500Ordinarios != 0) {
        const QString s = fontes500(codigo, plano.linha500Ordinarios, plano.linha500Educacao, plano.linha500Saude);
        if (!s.isEmpty())
            return s;
    }
    const std::optional<QVector<int>> lista = plano.fontes->valor(codigo);
    return lista ? termos(*lista) : QString();
}

QString empresaRgf5(const QString& tipoEntidade)
{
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

} // namespace referencias
