#pragma once

#include "platform/ClientDataSet.h"

#include <functional>

class SqlConnection;

// What the grid-edited registrations (entities, funds) share: how they tell that something is
// changed and not written, and how they write their change log.
namespace Cadastro {

// Before a screen closes: when changes are not written yet (rows in the change log, or a field
// written in the record being edited, what is still typed in a grid's cell editor included) asks
// "Existem alterações não salvas, deseja cancelar?". Yes drops them; No runs `grava`. Returns
// whether the screen may close: nothing to ask, Yes, or `grava` answered true.
bool podeFechar(ClientDataSet& cds, const std::function<bool()>& grava);

// Writes the change log of `cds` (when there is one) with `aplica`, which returns the number of
// refused rows, inside the connection's transaction, started when none is open. Refused rows go
// to `recusada` one by one; the transaction is then rolled back, every change stays pending and
// "Erro ao Alterar a Entidade!" is shown. Otherwise the transaction is committed, `aposGravar` runs
// and "Alteração efetuada com Sucesso!" is shown. Returns whether it committed. An exception
// rolls the transaction back and is thrown on.
bool grava(SqlConnection& conexao, ClientDataSet& cds, const std::function<int(ClientDataSet&)>& aplica,
           const std::function<void(const ClientDataSet::UpdateError&)>& recusada,
           const std::function<void()>& aposGravar);

} // namespace Cadastro
