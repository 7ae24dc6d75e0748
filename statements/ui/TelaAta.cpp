/*
 * Configures the shared bid-workbook dialog for price-registration minutes by handing its base a
 * title and a factory that creates the Ata module.
 */
#include "statements/ui/TelaAta.h"

#include "statements/Ata.h"

TelaAta::TelaAta(SqlConnection& conexao, QWidget* parent)
    : TelaPlanilhaLicitacao(
          conexao, QStringLiteral("Atas de Registro de Preços"),
          [](SqlConnection& c) -> std::unique_ptr<PlanilhaLicitacao> { return std::make_unique<Ata>(c); }, parent)
{
    setObjectName(QStringLiteral("FrmAta"));
}
