#pragma once

#include "schema/DemoDatabase.h"

class FbDatabase;

// The demo's education records in the sources the education annex selects: the stage of education
// of the teaching records (TIPO_BRUX), infant education (subfunction 365) paid by FUNDEB's 60 % and
// by the own tax resources, the salário-educação (its transfer 1718.05.1.1, its records and bank
// account of source 1.120, account type 'QE') with its cash book from a 1 January opening entry, a
// commitment carried over from the previous exercise on own tax resources, and December's
// commitments left unpaid at the year's end.
class DemoEducacao
{
public:
    // Counts of the movements and rows written, for the exercise `ano`. Runs in one transaction;
    // throws FbError, and nothing stays of a failed call.
    static DemoDatabase::Counts insere(FbDatabase& db, int ano);
};
