#pragma once

class FbDatabase;

// What Quadro 7 needs of the demo beyond its movements: the expense categories its screen lists by
// default, among the ones the appropriations use, and the budget action of each appropriation (the
// action kept beside its project or activity, as the health expense of block B reads it). Changes no
// amount. Runs in a transaction of its own; throws FbError, leaving nothing behind. Returns the rows
// inserted.
namespace DemoQuadro7 {
int insere(FbDatabase& db);
}
