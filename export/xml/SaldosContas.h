#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

class FbTransaction;

// The ledger balances of groups of accounts over one exercise, in the in-memory dataset CDSATIVO,
// for the funded-debt section of the annual accounts. Nothing is written to the database.
//
// CDSATIVO's fields: BALCO (21) and NOME2 (60), left empty; N1 (13) and NOME1 (60), the group's
// number and name; INICIO (required), CREDI, DEBIT, SALDO and CANCELAMENTO, exact amounts of two
// decimals.
class SaldosContas
{
public:
    SaldosContas();

    ClientDataSet& cdsAtivo() { return m_cdsAtivo; }
    // Empties CDSATIVO (creating it the first time) and forgets the balances read.
    void esvazia();

    // Appends to CDSATIVO one row per account of the court's chart (CONDIA_JUV joined to CONPLA_JUV)
    // that matches `condicao` and has entries from `primeiroDia` on, in account order, each with
    // `numero` and `nome`; one row of zeros when none does. For its account a row holds:
    //   INICIO        credits minus debits of the entries dated primeiroDia, whatever their kind;
    //   CREDI         credits of the entries of kind (IE) up to 33 after primeiroDia up to ultimoDia;
    //   DEBIT         debits of those entries but kind 10;
    //   CANCELAMENTO  debits of the kind-10 entries in those dates;
    //   SALDO         INICIO + CREDI - DEBIT (cancellations are not taken off).
    // `condicao` is an SQL predicate on the two tables written by the program ("(CONDIA_JUV.BALCO LIKE
    // '224%') ", or "(Sequencia = -1) " for a group without accounts), never a user's or a file's text;
    // the dates are bound. Throws FbError (an invalid condition among them); rows appended before the
    // failure stay.
    // The ledger is read once per transaction, dates and condition until the next esvazia: a condition
    // several groups share (the groups the ledger keeps no account for, which have to walk the whole
    // exercise's entries to find none) gives them all the rows read for the first.
    void carregaSaldos(FbTransaction& tr, const QDate& primeiroDia, const QDate& ultimoDia, const QString& condicao,
                       const QString& numero, const QString& nome);

private:
    // One account's sums as carregaSaldos reads them.
    struct Saldo
    {
        Decimal inicio, credi, debit, cancelamento;
    };

    ClientDataSet m_cdsAtivo;
    // The accounts read since the last esvazia, by transaction, dates and condition.
    QHash<QString, QVector<Saldo>> m_lidos;
};
