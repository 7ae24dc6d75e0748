#pragma once

#include <QtGlobal>

class FbDatabase;

// The persons of the demo besides its suppliers: the treasurer of each entity, the mayor as
// authorising officer (and a creditor of his allowances), the finance secretary who authorises
// amounts, a foreign supplier of kind '03' without a Brazilian document and a supplier blocked in
// September of the exercise.
class DemoPessoas
{
public:
    // Rows written. Throws FbError; nothing stays of a failed call.
    static qint64 insere(FbDatabase& db, int ano);
};
