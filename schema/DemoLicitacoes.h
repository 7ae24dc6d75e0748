#pragma once

#include <QtGlobal>

class FbDatabase;

// The demo's bids of one exercise, added once the exercise's expense is seeded: bid modalities,
// stock items with units of measure (some related to the court's unit names, some not), four bids
// (three homologated, one still open) with their sessions, participants, proposals and final
// classification, a price-registration minute, and two contracts whose commitments are taken from
// the exercise's own commitments that were liquidated and paid (with the payment orders that paid
// them). A winner's CNPJ starts with a zero and an item's description holds an apostrophe.
class DemoLicitacoes
{
public:
    // Rows written or changed. Throws FbError; nothing stays of a failed call.
    static qint64 insere(FbDatabase& db, int ano);
};
