/*
 * Shows the works held by LocObra in the common finder frame and answers the code of the current
 * one.
 */
#include "registrations/ui/TelaLocObra.h"

#include "registrations/LocObra.h"

TelaLocObra::TelaLocObra(SqlConnection& conexao, QWidget* parent)
    : TelaLocalizar(QStringLiteral("FrmLocObra"), QStringLiteral("JUV - YK"), QStringLiteral("Pesquisa Obras"),
                    QSize(794, 471), QStringLiteral("RzBitBtn1"), QStringLiteral("RzBitBtn2"), parent),
      m_dmLocObra(std::make_unique<LocObra>(conexao))
{
    m_dmLocObra->show();
    // No setColumns() call precedes this, so the choice of columns is left to the grid and the
    // dataset.
    m_dbGrid1->setDataSet(&m_dmLocObra->cdsLocObra());
}

TelaLocObra::~TelaLocObra() = default;

QString TelaLocObra::codigo() const
{
    return m_dmLocObra->codigo();
}
