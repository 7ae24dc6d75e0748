#pragma once

#include "annexes/rreo/MontaAnexo8.h"
#include "platform/BoundSql.h"

#include <QStringList>

namespace referencias {

// Annex 8's statement of kind `tipo` (MontaAnexo8::Tipo) for line `codigo`, in the catalogue's year,
// layout, state and period, written by hand as a SELECT of one row with the period's dates bound: the
// reference the line's rule is compared with. Its columns are named after the rule's values: the revenue
// (VlPrevisto, VlAtualizado, VlAcumulado), the expense (DOT_INICIAL .. DPAG_ACUMULADA, NPROCESSADA), the
// carried-over commitments (VALOR1 and CANCELADA of the temporary FUNDEB; INICIAL, EMPENHADA, LIQUIDADA,
// PAGA and CANCELADA of the permanent one), the cash (FUNDEB, SALARIO_EDUCACAO), GO's FUNDEB deductions
// (FUNDEB), the control of the FUNDEB's resources (SALDO of line 68, VALOR of 69), the surplus of
// earlier exercises (DESPESA_EMP_ACUMULADA, SALDO), the surplus spent in the first months
// (VLATUALIZADO, VLACUMULADO) and the deductions for the limit (VALOR, and COM_ORDEM of line 88).
// Empty for a line or kind without a rule. The conditions of the lines (codes, sources, programmes,
// stages, natures) are the catalogue's tables, read through it; what the statements wrote on their own
// (the sources of the cash, of the surplus, of GO's families, the deductions' elements) is written here.
BoundSql rreo8(const MontaAnexo8& catalogo, int codigo, int tipo);

// The changes of the statements' own tables that do not fit the tables they change, each named after
// its table.
QStringList problemasDasReferenciasRreo8();

} // namespace referencias
