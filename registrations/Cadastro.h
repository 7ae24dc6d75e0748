#pragma once

#include "platform/ClientDataSet.h"

#include <functional>

class SqlConnection;

// What the grid-edited registrations (entities, funds) share: how they tell that something is
// changed and not written, and how they write their change log; and what every registration
// (these and the works screens) checks in the texts typed.
namespace Cadastro {

// Why a text typed into the record being posted cannot be stored, as a message naming the field:
// a NUL, a line break or another control character in a single-line text (every text column of the
// registrations is one), or a character outside Windows-1252, the database's code page. Empty when
// every text can be stored. Only text fields written since the record was read are looked at, so
// what the database already holds never stops a save.
QString textoRecusado(const ClientDataSet& cds);

// Makes every post of `cds` check its texts first: a refused text stops the post with its message
// (DataSetError), the record still being edited as typed.
void recusaTextosInvalidos(ClientDataSet& cds);

// Posts the record being edited (what a grid's cell editor holds included). A value the dataset
// refuses is shown as an error and false comes back, the record still being edited.
bool posta(ClientDataSet& cds);

// Before a screen closes: when changes are not written yet (rows in the change log, or a field
// written in the record being edited, what is still typed in a grid's cell editor included) asks
// "Existem alterações não salvas, deseja cancelar?". Yes drops them; No runs `grava`. Returns
// whether the screen may close: nothing to ask, Yes, or `grava` answered true.
bool podeFechar(ClientDataSet& cds, const std::function<bool()>& grava);

// Writes the change log of `cds` (when there is one) with `aplica`, which returns the number of
// refused rows, inside the connection's transaction, started when none is open. Refused rows go
// to `recusada` one by one; the transaction is then rolled back, every change stays pending and
// "Erro ao Alterar a Entidade!" is shown. Otherwise the transaction is committed, `aposGravar` runs
// and "Alteração efetuada com Sucesso!" is shown, or "Nenhuma alteração foi efetuada!" when the log
// was empty (a value the grid refused, say). Returns whether it committed. An exception rolls the
// transaction back and is thrown on.
bool grava(SqlConnection& conexao, ClientDataSet& cds, const std::function<int(ClientDataSet&)>& aplica,
           const std::function<void(const ClientDataSet::UpdateError&)>& recusada,
           const std::function<void()>& aposGravar);

} // namespace Cadastro
