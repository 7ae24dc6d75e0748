#pragma once

#include <QtGlobal>

class FbDatabase;

// The demo's demonstratives of the budget-guidelines law for an exercise: the projections of
// inflation, GDP and net current revenue for it and the two years after it, the annual targets
// (completing the primary and nominal ones the demo already has), their evaluation and comparison,
// net equity, asset disposals, revenue waivers, the expense margin, the fiscal risks (one of them
// without its measure), the own pension scheme's revenues and expenses and its actuarial
// projection (with the previous exercise's projection beside it).
class DemoLdo
{
public:
    // Rows written. Throws FbError; nothing stays of a failed call.
    static qint64 insere(FbDatabase& db, int ano);
};
