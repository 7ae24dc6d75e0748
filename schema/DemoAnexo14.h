#pragma once

#include "schema/DemoDatabase.h"

class FbDatabase;

// What the demo's monthly annex-14 pair reads, added last to an exercise the generator has filled:
// every commitment's process, description, nature parts, bid modality and the court's receipts of
// bid and contract (direct purchases under a waiver among them), the key a carried commitment had
// in its own exercise, the kinds of the liquidations' documents (payroll, receipts, contracts,
// invoices) with their invoices in March and who attested them, the payments of each liquidation
// (DESSUB) with their cheques, the revenue orders of the withheld amounts and the officer who
// orders each entity's expense. In March a purchase goes through every step and is undone step by
// step within the month (annulled liquidation, commitment, payment from the cash account of bank
// "000", retention), so that each list has rows while no monthly sum changes.
class DemoAnexo14
{
public:
    // Counts of the movements and rows written. Runs in one transaction; throws FbError, and
    // nothing stays of a failed call.
    static DemoDatabase::Counts insere(FbDatabase& db, int ano);
};
