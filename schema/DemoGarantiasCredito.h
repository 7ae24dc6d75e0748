#pragma once

class FbDatabase;

// The demo municipality's guarantees and other operations in the court's memorandum accounts:
// guarantees it granted and counter-guarantees it received (control accounts 8121... and 8111..., an
// opening balance and movements through the year), other operations and forbidden operations
// (8931..., 8933..., 8934...), each with its twin in class 7, dated so that every period of the
// exercise moves. The credit operations are the budget's own revenue. Changes no other amount. Runs in a transaction of
// its own; throws FbError, leaving nothing behind. Returns the rows inserted.
namespace DemoGarantiasCredito {
int insere(FbDatabase& db, int year);
}
