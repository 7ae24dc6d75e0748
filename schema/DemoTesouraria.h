#pragma once

struct DemoExercicio;

// The treasury: the money moved between bank accounts and entities, and each account's cash book.
//
// Feeds RGF5 and RREO12 (the cash by source at the bimester's end), RREO8 and RREO11 (cash of the
// bound resources), statements 3, 5 and 21, the bank-account lists of unpaid commitments, and
// CONTAS_ANUAIS through the ledger; the closing cash opens the next exercise.
class DemoTesouraria
{
public:
    // Month by month: the chamber's twelfths (and its return of what it did not spend), the cover of
    // the pay-as-you-go plan, the shares of the taxes that belong to education and health, the
    // pension fund's administration fee and its investments, and whatever keeps an account of bound
    // resources from overdrawing or from closing the year short of the commitments it leaves to pay.
    // Runs once every step that moves cash has run: it reads their `entradas` and `saidas`, `restos`
    // and `retidoEmDezembro`. Writes TRANSFENTIDADE; fills `movimentos` and `caixaFinal`.
    static void transferencias(DemoExercicio& ex);
    // DESCON, DESCON_DETALHE and ORDCAI: every account and detail, its opening balance, the month's
    // movement of every step and the treasury's transfers one by one.
    static void caixa(DemoExercicio& ex);
};
