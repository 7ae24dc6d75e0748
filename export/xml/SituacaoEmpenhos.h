#pragma once

#include <QDate>
#include <QPair>
#include <QSet>
#include <QString>

class FbTransaction;

// The situation of every commitment at a date (the rows of CALCULA_SITUACAO_COM_ANULACAO with the
// commitment's record beside it), read once per date and reading transaction into SITUACAO_EMPENHO
// in one grouped pass over the movements. The annual accounts' sections on unpaid commitments read
// it there instead of running the procedure, which reads the movements one commitment at a time, in
// each of their statements.
class SituacaoEmpenhos
{
public:
    // Fills SITUACAO_EMPENHO for `data` in `tr`, unless it was filled there already. The rows live
    // as long as the transaction. Throws FbError.
    void garante(FbTransaction& tr, const QDate& data);

    // A derived table with the procedure's columns (NEMPG, PKEMP, CODIF, VADEM, VADEMANULA, VALIQ,
    // VALIQANULA, VAPAG, VAPAGANULA) and FICHA, of the date given as the statement parameter
    // `parametro` ("?", ":termino"), to put in a FROM clause before its alias.
    static QString situacao(const QString& parametro = QStringLiteral("?"));
    // The same with CALCULA_APAGAR's columns and rows (FICHA, PKEMP, APAGAR, PROCESSADO,
    // NPROCESSADO; the commitments not all paid).
    static QString aPagar(const QString& parametro);

private:
    // The transactions (by the server's number) and dates already read.
    QSet<QPair<qint64, QDate>> m_lidas;
};
