/*
 * Renames a shared row's columns to the line's own, pair by pair, leaving out whatever the pairs
 * do not name.
 */
#include "annexes/engine/LeituraCompartilhada.h"

#include "platform/FbError.h"

std::optional<QVariantMap> LeituraCompartilhada::daLinha(const QVariantMap& lido) const
{
    if (lido.isEmpty())
        return std::nullopt;
    QVariantMap linha;
    for (const auto& [propria, compartilhada] : colunas) {
        const auto valor = lido.constFind(compartilhada);
        // Only an absent column throws; a null value is found and copied.
        if (valor == lido.constEnd())
            throw FbError(QStringLiteral("A consulta não tem a coluna %1.").arg(compartilhada));
        linha.insert(propria, *valor);
    }
    return linha;
}
