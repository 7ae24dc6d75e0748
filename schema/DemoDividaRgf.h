#pragma once

#include <QtGlobal>

class FbDatabase;

// What the consolidated debt (RGF annex 2) reads of the demo beyond its ledger: for the exercises
// before 2021 (which the annex does not map itself), the accounts of the treasury items in STN_SQL.
// Runs in a transaction of its own; throws FbError, leaving nothing behind. Returns the rows inserted.
namespace DemoDividaRgf {
int insere(FbDatabase& db, int ano);
// The benchmark volume: `movimentos` more ledger entries of the exercise, spread over every month,
// the three entities and the debt, cash and budget-control accounts of the demo (one in ten on the
// annex's own accounts), a debit and a credit of the same amount in turn, in one transaction.
// Returns the entries inserted.
qint64 insereVolume(FbDatabase& db, int ano, qint64 movimentos);
} // namespace DemoDividaRgf
