/*
 * Configures the shared statement dialog with its caption, object name and a factory that creates
 * a new ProcessoLic for each print.
 */
#include "statements/ui/TelaProcessosLic.h"

#include "statements/ProcessoLic.h"

TelaProcessosLic::TelaProcessosLic(SqlConnection& conexao, QWidget* parent)
    : TelaPlanilhaLicitacao(
          conexao, QStringLiteral("Processos Licitatórios"),
          [](SqlConnection& c) -> std::unique_ptr<PlanilhaLicitacao> { return std::make_unique<ProcessoLic>(c); },
          parent)
{
    setObjectName(QStringLiteral("FrmProcessosLic"));
}
