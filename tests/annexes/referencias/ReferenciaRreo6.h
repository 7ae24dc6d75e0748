#pragma once

#include "annexes/rreo/MontaAnexo6.h"

#include <QString>
#include <QStringList>

namespace referencias {

// Annex 6's statement of kind `tipo` for line `codigo`, in the catalogue's year, layout, state and period,
// written by hand as a SELECT of one row: the reference the line's rule is compared with. National and
// RO: 1 revenue (VlAtualizado, VlPeriodo), 2 expense (DOT_ATUAL .. PAGO_RESTOS_NPROC), 3 ledger balances
// (SALDO_ANT, SALDO_BIM); SP's court: 1 revenue and expense balances, 2 debt balances (VALOR_1 .. VALOR_3).
// Empty for a kind the layout has not. The revenue codes are the catalogue's (condicaoReceita).
QString rreo6(const MontaAnexo6& catalogo, int codigo, int tipo);

// The changes of the statements' own tables that do not fit the tables they change, each named after
// its table.
QStringList problemasDasReferenciasRreo6();

} // namespace referencias
