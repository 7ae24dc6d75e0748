#pragma once

#include <QDate>
#include <QPair>
#include <QSet>
#include <QString>

class FbDatabase;
class FbTransaction;

// The situation of every commitment at a date, as the database's own procedures answer it, read once
// per date and reading transaction: CALCULA_SITUACAO_COM_ANULACAO (with the commitment's record, date,
// carried classification, year of origin, kind and annulled commitment beside it) into
// SITUACAO_EMPENHO, CALCULA_APAGAR's answer worked out from it. The annual accounts' sections on
// unpaid commitments read that table instead of running the procedures, which read the movements one
// commitment at a time, in each of their statements, and instead of looking each commitment up in
// DESPES again.
class SituacaoEmpenhos
{
public:
    // Adds to SITUACAO_EMPENHO the commitment's columns that the table of a database made before it
    // carried them lacks. Called before the reading transaction starts: a snapshot taken earlier
    // would not see the new columns. Throws FbError.
    static void confereTabela(FbDatabase& db);
    // Fills SITUACAO_EMPENHO for `data` in `tr`, unless it was filled there already. The rows live
    // as long as the transaction. Throws FbError.
    void garante(FbTransaction& tr, const QDate& data);

    // A derived table with the procedure's columns (NEMPG, PKEMP, CODIF, VADEM, VADEMANULA, VALIQ,
    // VALIQANULA, VAPAG, VAPAGANULA) and the commitment's FICHA, DATAE, CATEC_ANT, CODLO_ANT and
    // CFPRO_ANT as DESPES holds them, of the date given as the statement parameter `parametro`
    // ("?", ":termino"), to put in a FROM clause before its alias.
    static QString situacao(const QString& parametro = QStringLiteral("?"));
    // The same with CALCULA_APAGAR's columns and rows (FICHA, PKEMP, APAGAR, PROCESSADO,
    // NPROCESSADO; the commitments not all paid), and the commitment's DATAE, CODLO_ANT, ANO_RESTO,
    // TPEM and PKEMPA as DESPES holds them, worked out from SITUACAO_EMPENHO at the date (garante).
    static QString aPagar(const QString& parametro);
    // aPagar's rows at both dates `inicio` and `termino` at once, each with its date as DATA.
    static QString aPagarNasDatas(const QString& inicio, const QString& termino);

private:
    // Runs `insere` (the date bound twice) unless `lidas` holds the transaction (by the server's
    // number) and date already.
    static void preenche(FbTransaction& tr, const QDate& data, const QString& insere,
                         QSet<QPair<qint64, QDate>>& lidas);

    QSet<QPair<qint64, QDate>> m_situacoes;
};
