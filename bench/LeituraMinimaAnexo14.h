#pragma once

#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QDate>
#include <QPair>
#include <QVariantList>

// The least reading any program must do through this engine's API for the annex-14 pair of the month
// `inicio` .. `fim` (`buscadas` gets the pages it fetched and read from disk): each row the pair
// needs fetched once, with the columns it writes or decides on, and nothing else. The month's
// commitments, liquidations (with their invoices) and payments (with the payment and liquidation they
// settle) by their dates; the commitments the liquidations and payments reach, each once by its key;
// the month's retentions; the persons and the small tables whole. Every value is taken from the row
// as the writers take it; no text is built, sorted or written.
inline Tempo leituraMinimaAnexo14(FbDatabase& db, const QDate& inicio, const QDate& fim,
                                  QPair<qint64, qint64>& buscadas)
{
    const QPair<qint64, qint64> antes = paginas(db);
    static const char* const comandos[] = {
        // The month's commitments and their annulments, with the description.
        "SELECT PKEMP, NEMPG, PKEMPA, PROC, TPEM, PRODU, FICHA, CODIF, NUMLIC, VINGRUPO, VINCODIGO, CATEC, CATEC_ANT, "
        "DATAE, LICITACAO_JUV, CONTRATO_JUV, LICIT, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VADEM, CODLO_ANT "
        "FROM DESPES WHERE DATAE BETWEEN ? AND ?",
        // The month's liquidations and their annulments.
        "SELECT PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODIF_RESPATESTO, DOC, NUMSUB_JUV FROM VIEWLIQ "
        "WHERE DATAE BETWEEN ? AND ?",
        // Their invoices.
        "SELECT N.PKEMP, N.NUMSUB, N.NOTA, N.DTLAN, N.VALOR, N.SERIE, N.NFE_CHAVE_ACESSO, N.CHAVE_NOTA, N.DTATESTO, "
        "N.DATA_RECEBIMENTO_NF FROM VIEWLIQ V INNER JOIN NOTA N ON N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB "
        "WHERE V.DATAE BETWEEN ? AND ?",
        // The month's payments with the payment and the liquidation each settles.
        "SELECT R.PKEMP, R.NUMSUB, R.CHEQN, R.VALOR, R.DTLAN, R.CONTA, R.TIPODOCFINAN, R.FICHAREC, R.ORDPG, R.EMPRESA, "
        "DS.NUMLIQ, WW.DATAE, WW.NUMSUB_JUV FROM RATEIO_PAGAMENTO R "
        "INNER JOIN DESSUB DS ON DS.PKEMP = R.PKEMP AND DS.NUMSUB = R.NUMSUB "
        "INNER JOIN VIEWLIQ WW ON WW.PKEMP = DS.PKEMP AND WW.NUMSUB = DS.NUMLIQ WHERE R.DTLAN BETWEEN ? AND ?",
        // Each commitment the month's liquidations and payments reach, once.
        "SELECT D.PKEMP, D.NEMPG, D.PROC, D.FICHA, D.CODIF, D.CODLO_ANT, D.PKEMPR FROM (SELECT DISTINCT PKEMP FROM ("
        "SELECT PKEMP FROM RATEIO_PAGAMENTO WHERE DTLAN BETWEEN ? AND ? UNION "
        "SELECT PKEMP FROM VIEWLIQ WHERE DATAE BETWEEN ? AND ?)) K INNER JOIN DESPES D ON D.PKEMP = K.PKEMP",
        // The month's retentions with the revenue entries behind them.
        "SELECT S.PKEMP, S.NUMSUB, S.NUMLIQ, S.DTPAG, A.FICHA, A.VALOR, R.PK_RECEIT, G.ORDPG, VL.DATAE, VL.NUMSUB_JUV "
        "FROM DESSUB S INNER JOIN DESCSUB A ON A.PKEMP = S.PKEMP AND A.NUMSUB = S.NUMSUB "
        "INNER JOIN VIEWLIQ VL ON VL.PKEMP = S.PKEMP AND VL.NUMSUB = S.NUMLIQ "
        "INNER JOIN RECEIT R ON R.PKEMP = A.PKEMP AND R.NUMSUB = A.NUMSUB "
        "INNER JOIN ORDCRE G ON G.ORDCRE = R.ORDCRE WHERE S.DTPAG BETWEEN ? AND ?",
        // The persons and the small tables.
        "SELECT CODIF, CODTIP, INSMF, NOME FROM DESFOR",
        "SELECT FICHA, EXTRA, BALCO, CODLO, PROJATIV, FONINDUSO, EMPRESA, FUNCAO, SUBFUNCAO FROM DESDIS",
    };
    Tempo total;
    FbTransactionOptions leitura;
    leitura.isolation = FbTransactionOptions::Snapshot;
    leitura.readOnly = true;
    TransactionGuard tr(db, leitura);
    for (const char* sql : comandos) {
        total = soma(total, mede([&] {
                         FbStatement q(tr, QString::fromLatin1(sql));
                         QVariantList valores;
                         for (int i = 0; i < q.paramCount(); i += 2)
                             valores << inicio << fim;
                         q.execute(valores);
                         const int colunas = int(q.columns().size());
                         while (q.fetch()) {
                             for (int i = 0; i < colunas; ++i)
                                 q.value(i);
                         }
                         q.close();
                     }));
    }
    tr.commit();
    const QPair<qint64, qint64> depois = paginas(db);
    buscadas = {depois.first - antes.first, depois.second - antes.second};
    return total;
}
