/*
 * Lists the works contracts for a finder, taking its fields from ContratoObra::declaraCampos so
 * both screens share one declaration; codigo reads the row the cursor is on.
 */
#include "registrations/LocContObra.h"

#include "registrations/ContratoObra.h"

LocContObra::LocContObra(SqlConnection& conexao)
{
    m_cdsLocObra.setConnection(&conexao);
    m_cdsLocObra.setCommandText(QStringLiteral("SELECT * FROM JUVYK_CONTOBRA ORDER BY CODIGO DESC"));
    ContratoObra::declaraCampos(m_cdsLocObra);
}

void LocContObra::show()
{
    m_cdsLocObra.open();
}

QString LocContObra::codigo() const
{
    return m_cdsLocObra.isEmpty() ? QString() : m_cdsLocObra.field(QStringLiteral("CODIGO")).asString();
}
