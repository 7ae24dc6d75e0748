#pragma once

#include <QtGlobal>

class FbDatabase;

// The demo's multi-year plan and additional-credit decrees, added to an exercise the demo has
// seeded: the 2018-2021 plan with the programs of the budget (their goals and the actions of the
// town hall and the chamber, the contingency reserve among them), the names of programs, actions
// and units the plan reads, the decrees behind the March and April appropriation changes, and a
// special and an extraordinary credit opened in March from the contingency reserve (the budget's
// total stays as it was).
class DemoPlanejamento
{
public:
    // Rows written. Throws FbError; nothing stays of a failed call.
    static qint64 insere(FbDatabase& db, int ano);
};
