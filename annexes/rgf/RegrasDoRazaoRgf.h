#pragma once

#include "annexes/engine/Regra.h"

#include <QStringList>

#include <functional>
#include <optional>

// The pieces the rules of the fiscal-management annexes' ledger lines are written with: balances of
// the court ledger's entries (LancamentoRazao, or LancamentoDoItem for the accounts of a treasury
// item) over the accounts of a line, each value with its own condition on the entries.
namespace razaoRgf {

// Debit balance (DEBIT - CREDI: assets, control accounts) or credit balance (CREDI - DEBIT).
enum class Saldo { Devedor, Credor };

// The entries of `origem` that pass `condicao`, as a balance of that direction.
regras::Parcela saldo(regras::Origem origem, Saldo saldo, const regras::Condicao& condicao);

// The opening entries (kinds up to 3), whatever their date: the balance carried over.
regras::Condicao abertura();
// The entries of none of the kinds `eventos`.
regras::Condicao semEventos(const QStringList& eventos);
// The entries dated in a month up to `mes` (1 .. 12), or from `primeiro` to `ultimo`, whatever the year.
regras::Condicao ateOMes(int mes);
regras::Condicao entreMeses(int primeiro, int ultimo);
// The entries of an own pension scheme's unit left out (TIPO 8; an entity of no kind too, as "<> 8").
regras::Condicao semPrevidencia();
// The accounts beginning with one of `inclui` and with none of `exclui`.
regras::Condicao contas(const QStringList& inclui, const QStringList& exclui = {});

// "SALDO_QUADRIMESTRE_i".
QString colunaQuadrimestre(int i);

// A line's rule of balances: SALDO_ANT, the entries `aoAbrir` admits (none: 0); and
// SALDO_QUADRIMESTRE_1 .. _3, each while the period reaches it (i <= the number of closing months
// `meses`, "04" or "12") the entries `doPeriodo(i)` admits up to its closing month, 0 after it.
regras::Regra saldos(regras::Origem origem, Saldo direcao, const std::optional<regras::Condicao>& aoAbrir,
                     const QStringList& meses, const std::function<regras::Condicao(int coluna)>& doPeriodo);

} // namespace razaoRgf
