#pragma once

#include "annexes/engine/Regra.h"
#include "platform/BoundSql.h"

#include <QDate>
#include <QString>
#include <QVector>

// The commitment listing the annexes offer beside their statements, so that a user can see which
// commitments a line counted: every column of DESPES followed by the descriptions of its budget
// record, unit, supplier, nature, action, sources, links, debt, bid and purchase request. An annex
// gives only conditions (regras::Condicao over the sheet's and the commitment's columns, from its
// tables); the listing writes them on DESDIS and DESPES with every value bound.
class ListagemEmpenhos
{
public:
    // "SELECT DESPES.*, ... FROM DESPES INNER JOIN DESDIS ... WHERE ": the annex appends its
    // condition on DESDIS and DESPES.
    static QString selecao();

    // The condition in parentheses, the sheet's columns on DESDIS and the commitment's on DESPES, each
    // value bound.
    static BoundSql condicao(const regras::Condicao& condicao);
    // The commitments with a payment (RATEIO_PAGAMENTO) dated up to `ate` whose sheet `daFicha`
    // admits; `daFicha` tests the sheet's columns alone.
    static BoundSql pagosAte(const QDate& ate, const regras::Condicao& daFicha);
    // The commitments with something left to pay on `dia` (CALCULA_APAGAR) that `condicao` admits.
    static BoundSql aPagarEm(const QDate& dia, const regras::Condicao& condicao);

    // The listing of the commitments that `condicao` admits (selecao() and it).
    static BoundSql de(const BoundSql& condicao);
    // The commitments dated up to `ate` that any of `partes` admits, one listing after another (UNION
    // ALL: a commitment two parts admit is listed twice); none: an empty statement.
    static BoundSql ate(const QDate& ate, const QVector<BoundSql>& partes);
};
