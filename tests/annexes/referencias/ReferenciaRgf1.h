#pragma once

#include "annexes/engine/VarianteAnexo.h"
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

// The receipts of the Union's transfers for the individual amendments (the bench amendments' with
// `bancada`) as the module summed them: one row, one column, on the exercise's database (`atual`: the
// collections of year variante.ano, months up to `mes`) or on the previous exercise's (those of the
// year before, months from `mes`), in the edition of `variante`; with `receitasAgrupadas` over the
// run's grouped collections (ANEXO_RECEITA_MES) instead of the collections. Empty for an edition
// without filters.
BoundSql rgf1Emendas(const VarianteAnexo& variante, bool bancada, bool atual, int mes, bool receitasAgrupadas);
// The print's statement of 2019's transfers for individual amendments: the receipts of year `ano` by
// month, rows (MES, value).
BoundSql rgf1EmendasPorMes(int ano);

// " (campo LIKE ... OR campo LIKE ...)" over the items of a stored link list (SqlList::prefixItems, or
// its ";"-separated text), each bound as SqlList::anyPrefix binds it; a list without items gives a
// condition that matches nothing.
BoundSql filtroVinculosRgf1(const QString& campo, const QStringList& itens);
BoundSql filtroVinculosRgf1(const QString& campo, const QString& lista);

} // namespace referencias
