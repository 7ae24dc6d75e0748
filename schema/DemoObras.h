#pragma once

class FbDatabase;

// The public works of the demo municipality in one exercise: a few works per entity, contracts for
// most of them, follow-up events in several situations and some amendments. The keys come from the
// tables' triggers. Runs in a transaction of its own; throws FbError, leaving nothing behind.
void demoObras(FbDatabase& db, int ano);
