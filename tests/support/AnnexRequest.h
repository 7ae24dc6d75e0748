#pragma once

#include "annexes/engine/PedidoAnexo.h"

#include <QDate>
#include <QString>

class ServicoAnexos;
class SqlConnection;

// The request a test builds an annex module from: the period from `first` to `last` (its reference
// month the last day's), bimester `bimester`, on `connection`, which must outlive the module.
inline PedidoAnexo annexRequest(SqlConnection& connection, const QDate& first, const QDate& last, int bimester,
                                const OpcoesAnexo& options = {}, const QString& layout = QStringLiteral("S"))
{
    PedidoAnexo request;
    request.conexao = &connection;
    request.periodo = {last.isValid() ? last.month() : 0, bimester, first, last};
    request.opcoes = options;
    request.layoutStn = layout;
    return request;
}

// The request of a fiscal-management annex on `connection`: the previous exercise's connection and the
// annex service it asks annex 3 through (either may be null), the options, the layout, the entity type
// and the reference month (those modules that take their period from the request read it).
inline PedidoAnexo ledgerRequest(SqlConnection& connection, SqlConnection* previous, const ServicoAnexos* service,
                                 const OpcoesAnexo& options = {}, const QString& layout = QStringLiteral("S"),
                                 const QString& entityType = QStringLiteral("E"), int month = 12)
{
    PedidoAnexo request;
    request.conexao = &connection;
    request.conexaoAnterior = previous;
    request.servico = service;
    request.opcoes = options;
    request.layoutStn = layout;
    request.tipoEntidade = entityType;
    request.periodo.mes = month;
    return request;
}
