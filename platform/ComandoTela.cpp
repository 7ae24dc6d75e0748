#include "platform/ComandoTela.h"

#include <stdexcept>

namespace {

class NullBackend final : public ComandoTela::Backend
{
public:
    void executa(const QString&, const QString&, QVariant&, const QVariant&, QObject*) override {}
};

NullBackend g_null;
ComandoTela::Backend* g_backend = &g_null;

} // namespace

void ComandoTela::executa(const Pares& pares, const QString& tipo, const QString& comando, QVariant& retorno,
                          const QVariant& valor, QObject* controle)
{
    if (!pares.contains(tipo + QLatin1Char(':') + comando))
        return;
    if (!controle)
        throw std::logic_error(("Controle não informado para " + tipo + " " + comando).toStdString());
    g_backend->executa(tipo, comando, retorno, valor, controle);
}

ComandoTela::Backend* ComandoTela::install(Backend* backend)
{
    Backend* previous = g_backend == &g_null ? nullptr : g_backend;
    g_backend = backend ? backend : &g_null;
    return previous;
}
