#pragma once

struct DemoExercicio;

// The ledger of the exercise: the opening balances brought from the closing exercise, the
// year-end entries no movement makes (depreciation, the actuarial valuation of the pension fund, the
// long-term loan's next instalments moved to the short term), the closing entries, and the whole
// ledger written out. Runs last: it writes what every step before it booked.
//
// Writes: CONDIA_JUV. Draws once (the valuation).
// Feeds RREO1, RREO4, RREO6 and RREO12 (their ledger lines), RGF1 to RGF5 (the ledger balances of
// personnel, debt, guarantees, credit operations and cash) with the state layouts of RGF1, and
// CONTAS_ANUAIS, whose statements read the ledger object itself (`DemoExercicio::razao`).
class DemoEscrituracao
{
public:
    static void executa(DemoExercicio& ex);
};
