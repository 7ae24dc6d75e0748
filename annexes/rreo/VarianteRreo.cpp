/*
 * Tests the year first, then the national layout, then the state, so SP in 2020 with the national
 * layout gives Nacional.
 */
#include "annexes/rreo/VarianteRreo.h"

VarianteRreo varianteRreo(const ContextoCatalogo& contexto)
{
    if (contexto.ano < 2019 || contexto.ano > 2022)
        return VarianteRreo::Nenhuma;
    if (contexto.layoutNacional())
        return VarianteRreo::Nacional;
    if (contexto.uf == QLatin1String("SP"))
        return VarianteRreo::Sp;
    if (contexto.uf == QLatin1String("RO"))
        return VarianteRreo::Ro;
    return VarianteRreo::Nenhuma;
}
