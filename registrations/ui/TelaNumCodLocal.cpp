/*
 * Configures the generic relation screen for the local codes, handing it the titles, the columns
 * and a new NumCodLocal, which the base then owns.
 */
#include "registrations/ui/TelaNumCodLocal.h"

#include "registrations/NumCodLocal.h"

TelaNumCodLocal::TelaNumCodLocal(SqlConnection& conexao, QWidget* parent)
    : TelaRelacaoAoSair(QStringLiteral("frmNumCodLocal"),
                        QStringLiteral("  RELACIONAMENTO DOS CÓDIGOC LOCAIS DE ACORDO COM O QULT"),
                        QStringLiteral("CÓDIGO LOCAL"), std::make_unique<NumCodLocal>(conexao),
                        {{QStringLiteral("NOME"), QStringLiteral("Entidade"), 300, true},
                         {QStringLiteral("CODLO"), QStringLiteral("Código Local"), 120, true},
                         {QStringLiteral("CODJUV"), QStringLiteral("Código Local QULT"), 160, false}},
                        parent)
{
}

TelaNumCodLocal::~TelaNumCodLocal() = default;

NumCodLocal& TelaNumCodLocal::dmNumCodLocal() const
{
    // The unchecked cast holds because the constructor gave the base a NumCodLocal. It needs the
    // complete type, so it cannot move to the header.
    return static_cast<NumCodLocal&>(dm());
}
