/*
 * Lists the works for a finder, with the field declaration of CadObra. show closes the dataset
 * before changing the statement, so each call runs the query again, with m_sql if given.
 */
#include "registrations/LocObra.h"

#include "registrations/CadObra.h"

LocObra::LocObra(SqlConnection& conexao)
{
    m_cdsLocObra.setConnection(&conexao);
    m_cdsLocObra.setCommandText(QStringLiteral("SELECT * FROM JUVYK_OBRA ORDER BY CODIGO DESC"));
    CadObra::declaraCampos(m_cdsLocObra);
}

void LocObra::show()
{
    m_cdsLocObra.close();
    if (!m_sql.isEmpty())
        m_cdsLocObra.setCommandText(m_sql);
    m_cdsLocObra.open();
}

QString LocObra::codigo() const
{
    return m_cdsLocObra.isEmpty() ? QString() : m_cdsLocObra.field(QStringLiteral("CODIGO")).asString();
}
