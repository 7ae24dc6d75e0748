#pragma once

#include "annexes/rreo/MontaAnexo3.h"
#include "platform/BoundSql.h"

#include <QString>

namespace referencias {

// Annex 3's statement of line `codigo`, in the catalogue's year, layout, state and switches, written by
// hand: one row per month (MES, VALOR) and, in the layouts that print it, a row with an empty MES and
// the updated forecast (VALOR_DOTACAO); the reference the line's rule is compared with. `atual`: on the
// current exercise's database; `filtroAno` "<=" (the months up to `mes`) or ">=" (the previous
// exercise's months from `mes`, without leading zero); `agrupado` reads the run's grouped collections
// (ANEXO_RECEITA_MES) instead of RECEIT. Empty for a year, layout or state without statements.
BoundSql rreo3(const MontaAnexo3& catalogo, int codigo, bool atual, const QString& filtroAno, const QString& mes,
               bool agrupado = false);

} // namespace referencias
