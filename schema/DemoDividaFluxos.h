#pragma once

#include <QtGlobal>

class FbDatabase;

// What the demo's annual accounts read for the funded and floating debt, the cash flows and the
// changes in equity: the year's ledger entries of four long-term obligations (a pension-debt
// instalment agreement, a tax obligation, an internal loan and a court-ordered debt: the balance
// brought forward on 1 January, issues, monthly payments and one cancellation), the floating-debt
// and cash-flow statements the ledger module stores ("BDF_ANEXO17.XML", "BG_ANEXO_18.XML") and the
// Anexo 19 statement as its screen stores it ("ANEXO19_012_2016.XML").
namespace DemoDividaFluxos {

// Rows written. Runs in one transaction; throws FbError (or DataSetError for a packet), and nothing
// stays of a failed call.
qint64 insere(FbDatabase& db, int ano);

} // namespace DemoDividaFluxos
