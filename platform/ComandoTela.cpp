/*
 * Checks a screen command against the pairs its caller speaks, then hands it to the current
 * backend, with a shared do-nothing backend as the fallback.
 */
#include "platform/ComandoTela.h"

#include <stdexcept>

namespace {

class NullBackend final : public ComandoTela::Backend
{
public:
    void executa(const QString&, const QString&, QVariant&, const QVariant&, QObject*) override {}
};

} // namespace

void ComandoTela::executa(const Pares& pares, const QString& tipo, const QString& comando, QVariant& retorno,
                          const QVariant& valor, QObject* controle)
{
    if (!pares.contains(tipo + QLatin1Char(':') + comando))
        return;
    if (!controle)
        throw std::logic_error(("Controle não informado para " + tipo + " " + comando).toStdString());
    Backend::current().executa(tipo, comando, retorno, valor, controle);
}

template <> ComandoTela::Backend& ProcessSeam<ComandoTela::Backend>::fallback()
{
    // Built on first use and kept until the program ends, so the reference stays valid.
    static NullBackend none;
    return none;
}
