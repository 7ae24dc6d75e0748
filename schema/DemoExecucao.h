#pragma once

#include <QtGlobal>

class FbDatabase;

// The demo's budget-execution columns, added once an exercise's records are in: the power, body
// and unit of every appropriation record (the parts of its local code), the health fund's code on
// the health body's records and on the SUS transfers, the source of each commitment carried from
// earlier years (that of its record) and the revenue code each forecast deduction is reported
// under (that of the record it deducts).
class DemoExecucao
{
public:
    // Rows written. Runs in one transaction; throws FbError, and nothing stays of a failed call.
    static qint64 insere(FbDatabase& db);
};
