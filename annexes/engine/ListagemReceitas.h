#pragma once

#include "annexes/engine/Regra.h"
#include "platform/BoundSql.h"

// The receipts listing an annex offers beside its lines: entry by entry (NLANC), the revenue sheet's
// code, number and name and what was collected (REALIZADA). An annex gives only conditions over the
// columns the rules read (the revenue sheet R, the sheet X a deduction reduces, the collection M); the
// listing writes them with every value bound.
class ListagemReceitas
{
public:
    // The collections `receitas` admits, and the collections booked against another sheet
    // (FICHADEDUZ) that `deducoes` admits, summed by entry and sheet: "NLANC, CODRE, FICHA, NOMRE,
    // REALIZADA".
    static BoundSql porLancamento(const regras::Condicao& receitas, const regras::Condicao& deducoes);
};
