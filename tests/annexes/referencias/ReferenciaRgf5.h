#pragma once

#include "annexes/rgf/MontaAnexoRgf5.h"

#include "platform/BoundSql.h"

#include <QString>

namespace referencias {

// Annex 5's national statement of line `codigo`, in the catalogue's plan (its source lists), year and
// entity type, written by hand as a common table over CADCLI and its total: one row that sums every
// value once per CADCLI row. Empty for the state court's plan, and for a line the plan does not list.
QString rgf5(const MontaAnexoRgf5& catalogo, int codigo);

// The source condition that statement takes for line `codigo` of `plano`, on the alias Y: one LIKE
// '_.ccc%' per listed code (and the source 500 of 2022 by its complement); empty for a line no list
// names.
QString fontesRgf5(const PlanoRgf5& plano, int codigo);

// The state court's statement of line `codigo` (a line of the court's groups): a common table of seven
// SELECTs, each summing one value by the source of the rows it reads, and their total by source, with
// the source's description ("(gg.cc.rr) " and the name of its sub-code, else of its code), the
// related sources and the exercise's dates bound. Empty for a national plan or another line.
BoundSql rgf5Estadual(const MontaAnexoRgf5& catalogo, int codigo);

// The condition of the relation of a court's group on `colunas` ("Y.FONGRUPO||Y.FONCODIGO||Y.FONRO"):
// one bound LIKE per source the catalogue's relation puts in the group, one that matches nothing when
// it puts none.
BoundSql relacaoRgf5(const MontaAnexoRgf5& catalogo, int grupo, const QString& colunas);

// The entity condition that statement appends for `tipoEntidade`, on the alias Y (empty for "C").
QString empresaRgf5(const QString& tipoEntidade);

} // namespace referencias
