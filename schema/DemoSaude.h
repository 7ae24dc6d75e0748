#pragma once

class FbDatabase;

// The health annex's execution of unpaid commitments of the demo municipality, as the finance staff
// types it in: lines 58 to 62 (the commitments of the exercise and of the four before it) of every
// bimester in the national layout, the older years with a cancelled part that the minimum had counted
// (a negative balance). Runs in a transaction of its own; returns the rows inserted; throws FbError,
// leaving nothing behind.
int demoExecucaoRestosSaude(FbDatabase& db, int ano);
