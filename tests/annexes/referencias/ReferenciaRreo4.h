#pragma once

#include "annexes/rreo/MontaAnexo4.h"

#include "platform/BoundSql.h"

#include <QString>

namespace referencias {

// Annex 4's statement of the "SQL" line `codigoLinha` of the section numbered `codigoTipoRelatorio`,
// written by hand from the line's row of the catalogue, in the catalogue's year, layout, plan and state
// (EstadoAnexo4): with `ant` the previous-year form; `data` the date the holdings are taken at. The
// reference the line's rule is compared with. Empty for a combination the year does not serve.
QString rreo4(const MontaAnexo4& catalogo, int codigoLinha, int codigoTipoRelatorio, bool ant, const QString& data);

// The breakdown's appropriation a pension expense line adds, as its statement over
// ANEXO_RREO_04_AUXILIAR: one row, DOT_INICIAL and DOT_ATUAL (0 without rows). The reference the
// breakdown's reading (DesdobramentoAnexo4::valores) is compared with.
BoundSql desdobramentoRreo4(const DesdobramentoAnexo4& desdobramento);

} // namespace referencias
