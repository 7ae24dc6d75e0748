#pragma once

class FbDatabase;

// The demo municipality's guarantees and credit operations in the court ledger: guarantees it
// granted and counter-guarantees it received (control accounts 8121... and 8111..., an opening
// balance and movements through the year), credit operations contracted (6212 and 6213 with their
// revenue codes), other operations and forbidden operations (8931..., 8933..., 8934...) and an
// operation by anticipation of budget revenue, dated so that every period of the exercise moves.
// Changes no other amount. Runs in a transaction of its own; throws FbError, leaving nothing behind.
// Returns the rows inserted.
namespace DemoGarantiasCredito {
int insere(FbDatabase& db, int year);
}
