#pragma once

#include <QtGlobal>

class FbDatabase;

// The statements the users type on the resolution 012/2016 screens and the annual accounts read
// from the XML datapacket store: Quadro 8 (the own pension scheme: law and rates, contributions of
// the servants and of the municipality by month, one agreement of pension debt with its payments of
// the year, one covering of a shortfall), Quadro 9 (the general scheme: contributions by month, one
// agreement with its payments) and the exercise's Quadro 7 category filters, which the annual
// accounts' run requires. Runs after the expense categories are in (TABCATEC).
class DemoRegimesPrevidencia
{
public:
    // Packets stored. One transaction; throws FbError, and nothing stays of a failed call.
    static qint64 insere(FbDatabase& db, int ano);
};
