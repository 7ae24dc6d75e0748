#pragma once

struct DemoExercicio;

// Amounts withheld from the town hall's payments (income tax, ISS, social security, alimony), each
// received on an extra-budget sheet of its own, tied to the payment, and paid over to whom they
// belong in the next month; December's are paid over in January, from the balance carried. Runs
// after every payment of the year (`pagamentos`) is made. Also pays over what the opening carries
// of December's withholdings and gives back the works' deposits.
//
// Writes: RECDIS (the extra-budget sheets after the catalogue's), RECEIT (with PKEMP and NUMSUB of
// the payment), DESCSUB; the ledger's consignments (218810100) and the cash. Leaves
// `retidoEmDezembro` for the treasury.
// Feeds ANEXO14 (the withholdings of each liquidation), the liquidation lists, the extra-budget
// balance of CONTAS_ANUAIS and RGF5's cash through the treasury.
class DemoRetencoes
{
public:
    static void executa(DemoExercicio& ex);
};
