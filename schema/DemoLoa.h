#pragma once

#include <QtGlobal>

class FbDatabase;

// The demo's budget law as its court document reads it, added once an exercise's records, plan
// and code relations are in: the classification of every appropriation of the law (power, body
// and unit of its local code, function to action of its functional code, the group of its nature
// and its resource link), the revenue estimate of each code, the expense groups, the level-2
// revenue classes of the demo's codes (the Fundeb deductions, estimated negative, among them), the
// kind of each resource link ('R' ordinary, none, earmarked) and the pension scheme's program and
// actions, one of them without a kind.
class DemoLoa
{
public:
    // Rows written. Runs in one transaction; throws FbError, and nothing stays of a failed call.
    static qint64 insere(FbDatabase& db);
};
