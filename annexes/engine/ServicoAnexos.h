#pragma once

#include "annexes/engine/PedidoAnexo.h"
#include "annexes/engine/ResultadoAnexo.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

// The annexes a caller can ask to have stored for a period.
enum class Anexo {
    RreoAnexo1,
    RreoAnexo3,
    RreoAnexo4,
    RreoAnexo6,
    RreoAnexo7,
    RreoAnexo8,
    RreoAnexo9,
    RreoAnexo10,
    RreoAnexo11,
    RreoAnexo12,
    RgfAnexo1,
    RgfAnexo2,
    RgfAnexo3,
    RgfAnexo4,
    RgfAnexo5
};

// "Make sure annex N is stored for this period": one entry per annex, registered by the library that
// holds the module (registraAnexosRreo for the RREO annexes). An entry builds the module from the
// request, returns JaGravado when the period already has computed rows (unless the request asks for it
// to be computed again) and otherwise runs it without printing and with storing, as the court-file
// generator and the fiscal-management modules do; a refusal or a failure is shown to the user once by
// the module, as always, and comes back in the result with its text.
// A plain value: whoever composes the program owns one; no state outside it.
class ServicoAnexos
{
public:
    using Garantidor = std::function<ResultadoAnexo(const PedidoAnexo&)>;

    void registra(Anexo anexo, Garantidor garantidor);
    bool registrado(Anexo anexo) const;
    // The entry's result; Falhou with a text when no module is registered for the annex or the request
    // has no connection.
    ResultadoAnexo garanteAnexo(Anexo anexo, const PedidoAnexo& pedido) const;

    // The entry of a module built from the request alone (`Modulo(const PedidoAnexo&)`): the stored
    // period is kept unless pedido.recalcula; otherwise the module's run, storing, and printing too when
    // comImpressao.
    template <typename Modulo> static Garantidor entradaDe(bool comImpressao = false);
    // The same over a module the caller builds from the request (`cria`), for modules that take values
    // of their own besides it.
    template <typename Cria> static Garantidor entradaCom(Cria cria, bool comImpressao = false);

private:
    std::map<Anexo, Garantidor> m_garantidores;
};

template <typename Cria> ServicoAnexos::Garantidor ServicoAnexos::entradaCom(Cria cria, bool comImpressao)
{
    return [cria, comImpressao](const PedidoAnexo& pedido) {
        auto anexo = cria(pedido);
        if (!pedido.recalcula && anexo->periodoGravado())
            return ResultadoAnexo::jaGravado();
        return anexo->executa(comImpressao, false);
    };
}

template <typename Modulo> ServicoAnexos::Garantidor ServicoAnexos::entradaDe(bool comImpressao)
{
    return entradaCom([](const PedidoAnexo& pedido) { return std::make_unique<Modulo>(pedido); }, comImpressao);
}
