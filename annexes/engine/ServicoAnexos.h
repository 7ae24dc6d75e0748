#pragma once

#include "annexes/engine/OpcoesAnexo.h"
#include "annexes/engine/PeriodoAnexo.h"
#include "annexes/engine/ResultadoAnexo.h"

#include <QString>
#include <functional>
#include <map>

class ExecucaoAnexos;
class QObject;
class ServicoAnexos;
class SqlConnection;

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

// Everything a module needs to be created for one period. The connections are the caller's and must
// outlive the call; conexaoAnterior (the previous exercise) and conexaoPcasp may be null.
struct PedidoAnexo
{
    SqlConnection* conexao = nullptr;
    SqlConnection* conexaoAnterior = nullptr;
    SqlConnection* conexaoPcasp = nullptr;
    PeriodoAnexo periodo;
    QString layoutStn = QStringLiteral("S");
    QString tipoEntidade; // fiscal-management annexes: "E", "L" or "C"
    OpcoesAnexo opcoes;
    QObject* owner = nullptr;
    // A window of the previous exercise (its year as text; empty: the exercise's own), for the
    // annexes that compute one (annex 3's December of the previous exercise).
    QString anoReferencia;
    // Run the module even when the period has computed rows.
    bool recalcula = false;
    // The service the request came through, for modules that ask it for other annexes in turn
    // (the fiscal-management annexes for annex 3); garanteAnexo fills it.
    const ServicoAnexos* servico = nullptr;
    // The run of annexes the request belongs to, whose grouped movements the annexes read and share
    // (the court-file generator's, for all of its files); null: the annex reads its own.
    ExecucaoAnexos* execucao = nullptr;
};

// "Make sure annex N is stored for this period": one entry per annex, registered by the library that
// holds the module (registraAnexosRreo for the RREO annexes). An entry creates the module, returns
// JaGravado when the period already has computed rows and otherwise runs it without printing and with
// storing, as the court-file generator and the fiscal-management modules do; a refusal or a failure is
// shown to the user once by the module, as always, and comes back in the result with its text.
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

private:
    std::map<Anexo, Garantidor> m_garantidores;
};
