#include "export/xml/SituacaoEmpenhos.h"

#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

void SituacaoEmpenhos::garante(FbTransaction& tr, const QDate& data)
{
    FbStatement numero(tr, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    numero.execute();
    numero.fetch();
    const QPair<qint64, QDate> chave{numero.value(0).toLongLong(), data};
    numero.close();
    if (m_lidas.contains(chave))
        return;
    // One pass over the movements up to the date, grouped by commitment, instead of the procedure's
    // three reads per commitment: each movement lands on the commitment it belongs to (an annulment
    // on the one it annuls), and only the positive commitments dated up to the date are kept.
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    FbStatement insere(
        tr,
        QStringLiteral("INSERT INTO SITUACAO_EMPENHO (DATA, NEMPG, PKEMP, CODIF, FICHA, VADEM, VADEMANULA, VALIQ, "
                       "VALIQANULA, VAPAG, VAPAGANULA) "
                       "SELECT CAST(? AS DATE), MAX(M.NEMPG), M.PKEMP, MAX(M.CODIF), MAX(M.FICHA), SUM(M.VADEM), "
                       "SUM(M.ANULA), SUM(M.LIQ), SUM(M.LIQANULA), SUM(M.PAG), SUM(M.PAGANULA) FROM ("
                       "SELECT E.PKEMP, E.NEMPG, E.CODIF, E.FICHA, E.VADEM, %1 AS ANULA, %1 AS LIQ, %1 AS LIQANULA, "
                       "%1 AS PAG, %1 AS PAGANULA, 1 AS EMPENHO FROM DESPES E WHERE E.VADEM > 0 AND E.DATAE <= ? "
                       "UNION ALL SELECT A.PKEMPA, NULL, NULL, NULL, 0, A.VADEM, 0, 0, 0, 0, 0 FROM DESPES A "
                       "WHERE A.VADEM < 0 AND A.DATAE <= ? "
                       "UNION ALL SELECT L.PKEMP, NULL, NULL, NULL, 0, 0, CASE WHEN L.VADEM > 0 THEN L.VADEM ELSE 0 "
                       "END, CASE WHEN L.VADEM < 0 THEN L.VADEM ELSE 0 END, 0, 0, 0 FROM VIEWLIQ L WHERE L.DATAE <= ? "
                       "UNION ALL SELECT R.PKEMP, NULL, NULL, NULL, 0, 0, 0, 0, CASE WHEN R.VALOR > 0 THEN R.VALOR "
                       "ELSE 0 END, CASE WHEN R.VALOR < 0 THEN R.VALOR ELSE 0 END, 0 FROM RATEIO_PAGAMENTO R "
                       "WHERE R.DTLAN <= ?) M GROUP BY M.PKEMP HAVING MAX(M.EMPENHO) = 1")
            .arg(zero));
    insere.execute({data, data, data, data, data});
    m_lidas.insert(chave);
}

QString SituacaoEmpenhos::situacao(const QString& parametro)
{
    return QStringLiteral("(SELECT S.NEMPG, S.PKEMP, S.CODIF, S.FICHA, S.VADEM, S.VADEMANULA, S.VALIQ, "
                          "S.VALIQANULA, S.VAPAG, S.VAPAGANULA FROM SITUACAO_EMPENHO S WHERE S.DATA = %1)")
        .arg(parametro);
}

QString SituacaoEmpenhos::aPagar(const QString& parametro)
{
    // CALCULA_APAGAR's amounts: what was committed (annulments taken off), liquidated and paid.
    const QString empenhado = QStringLiteral("(S.VADEM + S.VADEMANULA)");
    const QString liquidado = QStringLiteral("(S.VALIQ + S.VALIQANULA)");
    const QString pago = QStringLiteral("(S.VAPAG + S.VAPAGANULA)");
    return QStringLiteral("(SELECT S.FICHA, S.PKEMP, CAST(%1 - %3 AS NUMERIC(18,2)) AS APAGAR, "
                          "CAST(%2 - %3 AS NUMERIC(18,2)) AS PROCESSADO, CAST(%1 - %2 AS NUMERIC(18,2)) AS NPROCESSADO "
                          "FROM SITUACAO_EMPENHO S WHERE S.DATA = %4 AND %1 - %3 <> 0)")
        .arg(empenhado, liquidado, pago, parametro);
}
