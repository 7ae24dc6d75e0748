#pragma once

#include <QDate>
#include <QPair>
#include <QSet>
#include <QString>

class FbDatabase;
class FbTransaction;

// The situation of every commitment at a date, as the database's own procedures answer it, read once
// per date and reading transaction: CALCULA_SITUACAO_COM_ANULACAO (with the commitment's record, date
// and carried classification beside it) into SITUACAO_EMPENHO, and CALCULA_APAGAR's answer, worked
// out from it, into APAGAR_EMPENHO. The annual accounts' sections on unpaid commitments read those
// tables instead of running the procedures, which read the movements one commitment at a time, in
// each of their statements, and instead of looking each commitment up in DESPES again.
class SituacaoEmpenhos
{
public:
    // Adds to SITUACAO_EMPENHO and APAGAR_EMPENHO the commitment's columns that the tables of a
    // database made before they carried them lack. Called before the reading transaction starts: a snapshot taken
    // earlier would not see the new columns. Throws FbError.
    static void confereTabela(FbDatabase& db);
    // Fills SITUACAO_EMPENHO for `data` in `tr`, unless it was filled there already. The rows live
    // as long as the transaction. Throws FbError.
    void garante(FbTransaction& tr, const QDate& data);
    // The same for APAGAR_EMPENHO, worked out from SITUACAO_EMPENHO at the date (filled first when
    // it is not), as CALCULA_APAGAR answers it.
    void garanteAPagar(FbTransaction& tr, const QDate& data);

    // A derived table with the procedure's columns (NEMPG, PKEMP, CODIF, VADEM, VADEMANULA, VALIQ,
    // VALIQANULA, VAPAG, VAPAGANULA) and the commitment's FICHA, DATAE, CATEC_ANT, CODLO_ANT and
    // CFPRO_ANT as DESPES holds them, of the date given as the statement parameter `parametro`
    // ("?", ":termino"), to put in a FROM clause before its alias.
    static QString situacao(const QString& parametro = QStringLiteral("?"));
    // The same with CALCULA_APAGAR's columns and rows (FICHA, PKEMP, APAGAR, PROCESSADO,
    // NPROCESSADO; the commitments not all paid), and the commitment's DATAE, CODLO_ANT, ANO_RESTO,
    // TPEM and PKEMPA as DESPES holds them.
    static QString aPagar(const QString& parametro);

private:
    // Runs `insere` (the date bound twice) unless `lidas` holds the transaction (by the server's
    // number) and date already.
    static void preenche(FbTransaction& tr, const QDate& data, const QString& insere,
                         QSet<QPair<qint64, QDate>>& lidas);

    QSet<QPair<qint64, QDate>> m_situacoes;
    QSet<QPair<qint64, QDate>> m_aPagar;
};
