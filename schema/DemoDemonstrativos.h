#pragma once

#include <QtGlobal>

class FbDatabase;

// What the report modules of resolution 012/2016 read in the demo municipality beyond the budget
// and its execution: the extra-budget records (the advances, other values, deposits and other
// obligations with the balances of the exercise's ledger, which must be in CONDIA_JUV, and the
// unpaid-commitment records the carried commitments point at), the decrees'
// publication, the bank sub-accounts' ledger accounts, the items of the equipment commitments, the
// real estate and the execution of the plan's actions. Runs in a transaction of its own and returns the
// rows written; throws FbError, leaving nothing behind.
namespace DemoDemonstrativos {
qint64 insere(FbDatabase& db, int ano);
}
