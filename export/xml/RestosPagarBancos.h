#pragma once

class SecaoContasAnuais;

// The unpaid commitments and the bank balances of the exercise's close, straight from the accounting
// tables (CALCULA_SITUACAO_COM_ANULACAO over DESPES and DESDIS; DESCON, DESCON_DETALHE and ORDCAI).
//
// A commitment is budgetary when its record is (DESDIS.EXTRA 'N') and carried from an earlier
// exercise when its record is extra-budgetary on an unpaid-commitments account (EXTRA 'S', BALCO
// 3211...); processed when the record's RPROC is 'S', not processed when it is NULL or 'N'. The
// situation is read at 1 January (what was carried) and at 31 December (what was registered, paid
// and cancelled) of the exercise, each date once for the whole section.
namespace RestosPagarBancos {

// quadro01: per body (its four-digit code, in code order) and per unit and resource source (in
// code order), what was carried, registered at the close, paid and cancelled, processed and not;
// "NÃO EXISTE RESTOS A PAGAR." without any commitment. fonteRecurso is the source without points
// followed by "0000", cut to eight characters.
void quadro01(const SecaoContasAnuais& secao);
// quadro02: commitment by commitment, those registered at the close, then the payments and the
// cancellations of the carried ones (a list only when it has rows); "NÃO EXISTEM RESTOS A PAGAR."
// only when all three are empty. A group counts when one of its two amounts differs from 0.
void quadro02(const SecaoContasAnuais& secao);
// quadro03: every bank account and resource source with its demand and investment balances at 31
// December (sub-accounts of ledger code 3111... are left out); negative balances are written 0.00.
void quadro03(const SecaoContasAnuais& secao);

} // namespace RestosPagarBancos
