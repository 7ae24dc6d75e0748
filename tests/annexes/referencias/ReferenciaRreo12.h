#pragma once

#include "annexes/rreo/MontaAnexo12.h"
#include "platform/BoundSql.h"

#include <QStringList>

namespace referencias {

// Annex 12's statement of kind `tipo` (MontaAnexo12::Tipo) for line `codigo`, in the catalogue's year,
// layout, state, period and LAYOUT1506 choice, written by hand, the period's end and the years worked
// out from it bound: the reference the line's rule is compared with. Revenue (1: VlPrevisto,
// VlAtualizado, VlAcumulado) and expense (2: DOT_INICIAL .. DPAG_ACUMULADA, and NPROCESSADA where the
// catalogue's context asks for it) of both calculations, the subfunction lines of the calculation by
// economic class asked by their NIVEL_1; the controls (3 and 4: DEMP_ACUMULADA .. DPAG_ACUMULADA) of
// the calculation by subfunction; and, of the calculation by economic class, kind 3 for any code, the
// unpaid commitments by year of inscription (one row per year: ANO, INSCRITOS, CANCELADOS, PAGOS,
// APAGAR, PARCELA). Empty for a line or kind that has none. What each line reads (codes, sources,
// classes) is the catalogue's; how each statement tests it, and the resources and conditions the
// statements wrote apart from the rules, are the reference's own.
BoundSql rreo12(const MontaAnexo12& catalogo, int codigo, int tipo);

// The changes of the statements' own tables that do not fit the tables they change, each named after
// its table.
QStringList problemasDasReferenciasRreo12();

} // namespace referencias
