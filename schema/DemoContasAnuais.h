#pragma once

#include <QtGlobal>

class DemoRazao;
class FbDatabase;

// What the demo's annual accounts read beyond the budget law, added once the exercise's records,
// movements and budget law are in: the level-2 class of every revenue class (RECTAB.N2); the budget
// balance the ledger module stores as "BG_ANEXO_12.XML" (a row per line with its description and
// five amounts: the revenue of each class estimated, updated and collected, the expense of each
// group appropriated, updated, committed, liquidated and paid); the statements the ledger module
// stores, read from the exercise's ledger and the previous one's: financial balance, balance sheet
// (with its surplus by resource source), patrimonial variations, floating debt and cash flows, rows
// of the consolidated entity ("0") and of each entity, and the changes in equity as the Anexo 19
// screen stores them; and the explanatory notes of the balance statements as the notes screen
// leaves them in NOTA_EXPLICATIVA. Reads the finished ledger of the generator's steps
// (`DemoEscrituracao`), so it runs after them; draws nothing. Feeds the CONTAS_ANUAIS figures
// references and the annual-accounts XML documents.
class DemoContasAnuais
{
public:
    // Rows written. `anterior` is the previous exercise's ledger (null: its columns read zero).
    // Runs in one transaction; throws FbError (or DataSetError for a packet), and nothing stays of
    // a failed call.
    static qint64 insere(FbDatabase& db, int ano, const DemoRazao& razao, const DemoRazao* anterior);
};
