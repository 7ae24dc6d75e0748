#pragma once

#include "annexes/rgf/MontaAnexoRgf1.h"

#include <QString>
#include <QStringList>

namespace referencias {

// Annex 1's statement of line `codigo` on one exercise's database, in the catalogue's year, layout,
// state and scope, written by hand: rows (MES, VALORMES), MES "01" .. "12", and "RE" for the unprocessed
// unpaid commitments of the period. `atual`: the exercise's database (false: the previous exercise's);
// filtroAno "<=" with the reference month, ">=" with the first month of the window in the previous
// exercise. With `receitasAgrupadas` a state court's revenue line reads the run's grouped collections
// (ANEXO_RECEITA_MES) instead of the collections, for the same rows. The national lines' class lists
// are the catalogue's (MontaAnexoRgf1::condicaoDaTabela), and so are the state courts' lists. Empty for
// a line without a statement.
BoundSql rgf1(const MontaAnexoRgf1& catalogo, int codigo, bool atual, const QString& filtroAno,
              const QString& mesReferencia, bool receitasAgrupadas = false);

// " (campo LIKE ... OR campo LIKE ...)" over the items of a stored link list (SqlList::prefixItems, or
// its ";"-separated text), each bound as SqlList::anyPrefix binds it; a list without items gives a
// condition that matches nothing.
BoundSql filtroVinculosRgf1(const QString& campo, const QStringList& itens);
BoundSql filtroVinculosRgf1(const QString& campo, const QString& lista);

} // namespace referencias
