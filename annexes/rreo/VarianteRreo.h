#pragma once

#include "annexes/engine/ContextoCatalogo.h"

// Which lines, sums and statements an RREO annex with state-court variants takes for a context:
// the national layout ("S", whatever the state), the court layout of SP or of RO, or none (a year
// outside 2019 to 2022, or the court layout of any other state).
enum class VarianteRreo { Nenhuma, Nacional, Ro, Sp };

VarianteRreo varianteRreo(const ContextoCatalogo& contexto);
