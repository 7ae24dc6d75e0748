#pragma once

#include <QtGlobal>

class FbDatabase;

// What the demo's annual accounts read beyond the budget law, added once the exercise's records,
// movements and budget law are in: the level-2 class of every revenue class (RECTAB.N2); the budget
// balance the ledger module stores as "BG_ANEXO_12.XML" (a row per line with its description and
// five amounts: the revenue of each class estimated, updated and collected, the expense of each
// group appropriated, updated, committed, liquidated and paid); the ledger module's financial
// balance, balance sheet (with its surplus by resource source) and patrimonial variations, rows of
// the consolidated entity and of the city hall for both exercises; and the explanatory notes of the
// balance statements as the notes screen leaves them in NOTA_EXPLICATIVA, the cash flows' among them.
class DemoContasAnuais
{
public:
    // Rows written. Runs in one transaction; throws FbError (or DataSetError for the packet), and
    // nothing stays of a failed call.
    static qint64 insere(FbDatabase& db, int ano);
};
