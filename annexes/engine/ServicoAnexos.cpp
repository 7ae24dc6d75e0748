/*
 * Keeps one entry function per annex and answers a request with that entry's result, after
 * checking that both the entry and the connection exist.
 */
#include "annexes/engine/ServicoAnexos.h"

void ServicoAnexos::registra(Anexo anexo, Garantidor garantidor)
{
    // Registering an annex again replaces its earlier entry.
    m_garantidores[anexo] = std::move(garantidor);
}

bool ServicoAnexos::registrado(Anexo anexo) const
{
    return m_garantidores.count(anexo) > 0;
}

ResultadoAnexo ServicoAnexos::garanteAnexo(Anexo anexo, const PedidoAnexo& pedido) const
{
    const auto it = m_garantidores.find(anexo);
    if (it == m_garantidores.end())
        return ResultadoAnexo::falhou(QStringLiteral("O anexo pedido não está disponível neste programa."));
    if (!pedido.conexao)
        return ResultadoAnexo::falhou(QStringLiteral("O anexo foi pedido sem a conexão do exercício."));
    // The caller's request is const, so the service is filled in on a copy, and a service already
    // named there is kept.
    PedidoAnexo completo = pedido;
    if (!completo.servico)
        completo.servico = this;
    return it->second(completo);
}
