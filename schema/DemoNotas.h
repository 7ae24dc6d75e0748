#pragma once

class FbDatabase;

// The ledger's explanatory notes of the demo municipality: one rich-text document, as a word
// processor writes it, for the budget balance (12), the financial balance (13), the balance sheet
// (14), its financial surplus statement (114) and the patrimonial variations (15), none for the cash
// flows (18). The budget balance's note gives the revenue collected against the updated forecast of
// the budget balance the annual accounts stored (DemoContasAnuais runs first). Runs in a transaction
// of its own; throws FbError, leaving nothing behind.
void demoNotasExplicativas(FbDatabase& db, int ano);
