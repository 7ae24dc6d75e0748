#pragma once

struct DemoExercicio;

// Commitments of earlier exercises, carried on the unpaid-commitments records: the processed ones
// (liquidated then) wait for payment, the others for liquidation. Most are settled in the year,
// some cancelled; what is left goes on to the next exercise, and nothing older than three years is
// kept. Reads the opening's `restos`; draws from the random source for every carried commitment.
//
// Writes: DESDIS (one record per classification carried, EXTRA 'S'), DESPES (the carried
// commitments, ANO_RESTO, and their cancellations), VIEWLIQ, RATEIO_PAGAMENTO; the ledger's classes
// 5 and 6 of unpaid commitments; ANEXO_RREO_12 (health's carried execution). Leaves the ones still
// unpaid in `restos`, health's in `restosSaude`, and the cash paid.
// Feeds RREO7 (unpaid commitments by year, cancelled, paid), RREO12 (its carried-commitments table,
// stored by `execucaoSaude`), RGF5 (cash less what is owed), the next exercise's carried commitments,
// and CONTAS_ANUAIS through the ledger.
class DemoRestos
{
public:
    static void executa(DemoExercicio& ex);
    // The execution of health's unpaid commitments by the year they were made in, bimester by
    // bimester, as the bimonthly-report module keeps it for the health annex from 2020 on: what was
    // carried into the exercise, cancelled and paid by the bimester's end, what is left to pay, the
    // part that counted for the minimum and how much of the cancelled part had counted (negative: to
    // make good). The commitments of the exercise itself are carried at its end, so this runs after
    // every step that leaves health's commitments unpaid.
    static void execucaoSaude(DemoExercicio& ex);
};
