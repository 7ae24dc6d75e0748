#pragma once

class FbDatabase;

// What RGF annex 5 and the partnership file need of the demo beyond its movements: the court's cash
// account of every bank account's detail and the rows of RREO annex 13 that another module of the
// family stores for every bimester. Changes nothing the other annexes read.
// Runs in a transaction of its own; throws FbError, leaving nothing behind. Returns the rows
// inserted.
namespace DemoRgf5 {
int insere(FbDatabase& db, int year);
}
