#pragma once

#include "annexes/engine/Regra.h"

#include <optional>

struct VarianteAnexo;

// The Union's transfers for parliamentary amendments that annex 1 takes off the net current revenue:
// the receipts of the individual amendments and, from 2020, of the bench amendments, over the
// window's months. What each edition counts as such a receipt is a row of its table.
class EmendasRgf1
{
public:
    // The receipts of the individual amendments (the bench amendments' with `bancada`) in the edition
    // `variante`: on the exercise's database (`atual`) its collections dated in variante.ano, months
    // 1 .. mes; on the previous exercise's those dated in the year before, months mes .. 12. A value
    // for each month, named MontaAnexoRgf1::valorDoMes. Nothing where the edition has no row.
    static std::optional<regras::Regra> regra(const VarianteAnexo& variante, bool bancada, bool atual, int mes);
};
