#pragma once

struct DemoExercicio;

// The year's collections: every revenue sheet's share of the year's movements by its frequency and
// monthly pattern, FUNDEB's deductions mirroring their base one by one, and the employer's
// contributions the pension fund receives as the payroll pays them (which is why it runs after the
// commitments). What FUNDEB's receipts leave unspent is then committed in December, as far as its
// appropriations go (`DemoEmpenhos::mensal`).
//
// Writes: RECEIT (NLANC from `chaves.nlanc`), and for FUNDEB's leftover DESPES, VIEWLIQ and
// RATEIO_PAGAMENTO; the ledger's realised revenue (621), the revenue's patrimonial side, the cash.
// Feeds the collected columns of RREO1, RREO3 (net current revenue, and through it every RGF annex's
// limits), RREO4, RREO6, RREO8, RREO9, RREO11, RREO12, RGF1, the court files of revenue, statement 6,
// and CONTAS_ANUAIS through the ledger.
class DemoArrecadacao
{
public:
    static void executa(DemoExercicio& ex);
};
