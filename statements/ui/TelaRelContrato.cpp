/*
 * Passes the base dialog its title and a factory that builds the Contrato sheet; no further
 * behaviour is added here.
 */
#include "statements/ui/TelaRelContrato.h"

#include "statements/Contrato.h"

TelaRelContrato::TelaRelContrato(SqlConnection& conexao, QWidget* parent)
    : TelaPlanilhaLicitacao(
          conexao, QStringLiteral("Contratos"),
          [](SqlConnection& c) -> std::unique_ptr<PlanilhaLicitacao> { return std::make_unique<Contrato>(c); }, parent)
{
    setObjectName(QStringLiteral("FrmRelContrato"));
}
