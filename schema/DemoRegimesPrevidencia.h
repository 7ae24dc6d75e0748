#pragma once

#include <QtGlobal>

class FbDatabase;

// The statements the users type on the resolution 012/2016 screens and the annual accounts read
// from the XML datapacket store, typed as the exercise's books show them: Quadro 8 (the own pension
// scheme: law and rates; the servants' contributions the fund collected and the municipality's
// employer contributions, month by month; the fund's cover of the financial plan's shortfall; the
// ledger holds no pension debt to the fund, so no agreement), Quadro 9 (the general scheme: the
// contributions withheld from payments by month, no employer contribution, the instalment plan of the
// ledger's social security debt with the year's instalments) and the exercise's Quadro 7 category
// filters, which the annual accounts' run requires. Runs once the exercise's execution and ledger
// (CONDIA_JUV) and the expense categories (TABCATEC) are in.
class DemoRegimesPrevidencia
{
public:
    // Packets stored; `escala` is the demo's scale, which sizes the instalment plan's agreement. One
    // transaction; throws FbError, and nothing stays of a failed call.
    static qint64 insere(FbDatabase& db, int ano, double escala);
};
