#pragma once

#include <QtGlobal>

class FbDatabase;

// The demo's code relations, added once an exercise's records are in: the classifications the
// records use with the court's code beside most of them (some left for the relation screens to
// fill), revenue records of amounts withheld from payments with their receipts tied to the
// payments, and the liquidations the carried processed commitments had in the year before.
class DemoCodeRelations
{
public:
    struct Counts
    {
        qint64 receipts = 0;     // RECEIT rows of withheld amounts
        qint64 liquidations = 0; // VIEWLIQ rows of the year before
        qint64 rows = 0;         // every row inserted
    };

    // Runs in one transaction on a database the demo generator has just filled for `year`.
    // Throws FbError; nothing stays of a failed run.
    static Counts seed(FbDatabase& db, int year);
};
