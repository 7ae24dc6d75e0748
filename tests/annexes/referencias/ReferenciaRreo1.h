#pragma once

#include "annexes/rreo/MontaAnexo1.h"

#include <QString>
#include <QStringList>

namespace referencias {

// Annex 1's statement of kind `tipo` for line `codigo`, in the catalogue's year, layout, state and period,
// written by hand as a SELECT of one row: the reference the line's rule is compared with. National and
// RO: 1 revenue (VlPrevisto, VlAtualizado, VlPeriodo, VlAcumulado), 2 expense (DOT_INICIAL .. DPAG_ACUMULADA,
// and NPROCESSADA in the sixth bimester); SP's court: 1 revenue (DOT_INICIAL, DOT_ATUAL, PREVISTA,
// REALIZADA, SALDO), 2 expense (DOT_INICIAL .. SALDO_PAGAR), ledger balances; and, national and RO,
// MontaAnexo1::kSuperavitUtilizado of line 79 (SALDO). A revenue code without a condition takes every
// budget item, an expense code without one none. Empty for another kind, or a context without lines.
QString rreo1(const MontaAnexo1& catalogo, int codigo, int tipo);

// The changes of the statements' own tables that do not fit the tables they change, each named after
// its edition and table.
QStringList problemasDasReferenciasRreo1();

} // namespace referencias
