#pragma once

struct DemoExercicio;

// The ledger's entries no budget movement makes: the guarantees the town hall granted and the
// counter-guarantees it received, each balance kept from year to year; the other operations of the
// year's debt (financed purchases, assumed debts, a forbidden operation, instalment plans), controlled
// in the year and closed at its end; and the long-term obligations the year adds or cancels outside
// the budget: new court orders and an obligation to the Union, part of it cancelled. Every memorandum
// entry of class 8 has its twin in class 7. Draws nothing and writes no row: it only books.
//
// Feeds, through the ledger (CONDIA_JUV), RGF2 (consolidated debt: court orders), RGF3 (guarantees),
// RGF4 (credit operations) and CONTAS_ANUAIS.
class DemoCompensacao
{
public:
    static void executa(DemoExercicio& ex);
};
