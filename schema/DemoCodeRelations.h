#pragma once

#include <QtGlobal>

class FbDatabase;

// The demo's code relations, added once an exercise's records are in: the classifications the
// records use with the court's code beside them. The town hall's are all related; the chamber's own
// (its function and subfunction, one nature, its revenue class and its withholding) are left for the
// relation screens to fill, so its files show what a missing code does.
class DemoCodeRelations
{
public:
    struct Counts
    {
        qint64 rows = 0; // every row inserted
    };

    // Runs in one transaction on a database the demo generator has just filled for `year`.
    // Throws FbError; nothing stays of a failed run.
    static Counts seed(FbDatabase& db, int year);
};
