#pragma once

struct DemoExercicio;

// The demo's budget law: what the exercise expects to collect and may spend, and the changes the
// year makes to it. Draws nothing from the random source.
//
// Writes: RECDIS (the revenue sheets, FICHA = position in the catalogue), RECORC (the law's revenue
// by code), RECORC_DEDUCOES, RECALP (forecast updates); DESDIS and DESORC (the appropriations, one
// record per catalogue item and unit), DESALD (the decrees: a supplementary credit from the reserve,
// one from the previous year's surplus, a special and an extraordinary credit); the ledger's opening
// of forecast and appropriation (classes 5 and 6) and their changes.
// Feeds the forecast and appropriation columns of every figures reference that shows them (RREO1,
// RREO3, RREO4, RREO6, RREO8, RREO9, RREO11, RREO12, RGF1 and its state layouts), the budget
// documents (the budget-law and credit XML documents, statements 5, 21 and 22), and, through the
// ledger, CONTAS_ANUAIS.
class DemoOrcamento
{
public:
    // Works out the forecast of every sheet and the appropriation of every catalogue item, source by
    // source: the sources with revenue of their own appropriate a little less than they expect; the
    // town's own taxes pay for ordinary expense, education and health, the chamber, the employer's
    // contributions and the cover of the pay-as-you-go plan. Reads the opening (the previous year's
    // ordinary cash and unpaid commitments, for the surplus credit); writes no row, fills `previsao`,
    // `dotacoes`, `unidades` and `creditoSuperavit`.
    static void planeja(DemoExercicio& ex);
    // The revenue sheets of the law, their forecast updates and the forecast's opening entries.
    static void receita(DemoExercicio& ex);
    // The expense records of the law and the year's credits: fills `registros` and
    // `registrosDoOrcamento`, numbering the records from `chaves.ficha`.
    static void despesa(DemoExercicio& ex);
};
