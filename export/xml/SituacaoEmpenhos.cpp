#include "export/xml/SituacaoEmpenhos.h"

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"

#include <QStringList>

void SituacaoEmpenhos::preenche(FbTransaction& tr, const QDate& data, const QString& insere,
                                QSet<QPair<qint64, QDate>>& lidas)
{
    FbStatement numero(tr, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    numero.execute();
    numero.fetch();
    const QPair<qint64, QDate> chave{numero.value(0).toLongLong(), data};
    numero.close();
    if (lidas.contains(chave))
        return;
    FbStatement q(tr, insere);
    q.execute({data, data});
    lidas.insert(chave);
}

void SituacaoEmpenhos::confereTabela(FbDatabase& db)
{
    // A database made before the table carried the commitment's own columns gets them here, each in
    // its own transaction, as the client's table gets its newer columns.
    const QStringList colunas = {QStringLiteral("DATAE DATE"),
                                 QStringLiteral("CATEC_ANT VARCHAR(20)"),
                                 QStringLiteral("CODLO_ANT VARCHAR(10)"),
                                 QStringLiteral("CFPRO_ANT VARCHAR(30)"),
                                 QStringLiteral("ANO_RESTO VARCHAR(4)"),
                                 QStringLiteral("TPEM VARCHAR(2)"),
                                 QStringLiteral("PKEMPA INTEGER")};
    QStringList faltam;
    {
        TransactionGuard tr(db);
        FbStatement existe(tr, QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                              "'SITUACAO_EMPENHO' AND RDB$FIELD_NAME = ?"));
        for (const QString& coluna : colunas) {
            existe.execute({coluna.section(QLatin1Char(' '), 0, 0)});
            if (!existe.fetch())
                faltam << coluna;
            existe.close();
        }
        tr.commit();
    }
    for (const QString& coluna : faltam)
        db.executeImmediate(QStringLiteral("ALTER TABLE SITUACAO_EMPENHO ADD ") + coluna);
}

void SituacaoEmpenhos::garante(FbTransaction& tr, const QDate& data)
{
    preenche(tr, data,
             QStringLiteral("INSERT INTO SITUACAO_EMPENHO (DATA, NEMPG, PKEMP, CODIF, FICHA, DATAE, "
                            "CATEC_ANT, CODLO_ANT, CFPRO_ANT, ANO_RESTO, TPEM, PKEMPA, VADEM, VADEMANULA, VALIQ, "
                            "VALIQANULA, VAPAG, VAPAGANULA) "
                            "SELECT CAST(? AS DATE), P.NEMPG, P.PKEMP, P.CODIF, E.FICHA, E.DATAE, "
                            "E.CATEC_ANT, E.CODLO_ANT, E.CFPRO_ANT, E.ANO_RESTO, E.TPEM, E.PKEMPA, P.VADEM, "
                            "P.VADEMANULA, P.VALIQ, P.VALIQANULA, "
                            "P.VAPAG, P.VAPAGANULA FROM CALCULA_SITUACAO_COM_ANULACAO(?) P "
                            "INNER JOIN DESPES E ON E.PKEMP = P.PKEMP"),
             m_situacoes);
}

QString SituacaoEmpenhos::situacao(const QString& parametro)
{
    return QStringLiteral("(SELECT S.NEMPG, S.PKEMP, S.CODIF, S.FICHA, S.DATAE, S.CATEC_ANT, "
                          "S.CODLO_ANT, S.CFPRO_ANT, S.VADEM, S.VADEMANULA, S.VALIQ, S.VALIQANULA, S.VAPAG, "
                          "S.VAPAGANULA FROM SITUACAO_EMPENHO S WHERE S.DATA = %1)")
        .arg(parametro);
}

namespace {

// CALCULA_APAGAR's rows worked out from the situation's rows where `onde` holds, with `data` (the
// date's column, or nothing) before them.
QString aPagarOnde(const QString& data, const QString& onde)
{
    // CALCULA_APAGAR's rows are the situation's: the same commitments and movements at the date, with
    // commitment E = VADEM + VADEMANULA, liquidated L = VALIQ + VALIQANULA and paid P = VAPAG +
    // VAPAGANULA (no movement amount is null), APAGAR = E - P, PROCESSADO = L - P, NPROCESSADO = E - L,
    // the commitments with APAGAR 0 left out. Worked out from the situation as it is read, the
    // movements are not walked again, and nothing is copied into another table first.
    return QStringLiteral("(SELECT %1S.FICHA, S.PKEMP, S.APAGAR, S.PROCESSADO, S.NPROCESSADO, S.DATAE, S.CODLO_ANT, "
                          "S.ANO_RESTO, S.TPEM, S.PKEMPA FROM (SELECT %2A.FICHA, A.PKEMP, "
                          "(A.VADEM + A.VADEMANULA) - (A.VAPAG + A.VAPAGANULA) AS APAGAR, "
                          "(A.VALIQ + A.VALIQANULA) - (A.VAPAG + A.VAPAGANULA) AS PROCESSADO, "
                          "(A.VADEM + A.VADEMANULA) - (A.VALIQ + A.VALIQANULA) AS NPROCESSADO, "
                          "A.DATAE, A.CODLO_ANT, A.ANO_RESTO, A.TPEM, A.PKEMPA "
                          "FROM SITUACAO_EMPENHO A WHERE %3) S WHERE S.APAGAR <> 0)")
        .arg(data.isEmpty() ? QString() : QStringLiteral("S.") + data + QStringLiteral(", "),
             data.isEmpty() ? QString() : QStringLiteral("A.") + data + QStringLiteral(", "), onde);
}

} // namespace

QString SituacaoEmpenhos::aPagar(const QString& parametro)
{
    return aPagarOnde(QString(), QStringLiteral("A.DATA = ") + parametro);
}

QString SituacaoEmpenhos::aPagarNasDatas(const QString& inicio, const QString& termino)
{
    return aPagarOnde(QStringLiteral("DATA"), QStringLiteral("A.DATA IN (%1, %2)").arg(inicio, termino));
}
