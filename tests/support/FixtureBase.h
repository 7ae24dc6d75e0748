#pragma once

#include "TableSeed.h"

#include <QString>

#include <vector>

class FbDatabase;

// The shared rows a fixture script starts from. The script names them at its top, among the
// comments before its first statement, one part a line, with the columns it wants otherwise:
//
//   -- base: client MEXER='2021'
//   -- base: townHall
//   -- base: consortium EMPRESA=4 TIPO=11
//
// The parts are TableSeed's (`TableSeed::part`); a value is a quoted text ('' for a quote), a number
// or NULL, and reaches the row as a bound parameter. A script without such lines starts from the
// schema alone.
class FixtureBase
{
public:
    struct Part
    {
        QString name;
        Columns changes;
    };

    // The parts `script` names, in their order. Throws FbError naming `scriptName` and the line for a
    // line it cannot read, or for a base line after the first statement (it would be ignored).
    static std::vector<Part> parse(const QString& script, const QString& scriptName);
    // Seeds the parts in their order, each row committed on its own.
    static void seed(FbDatabase& db, const std::vector<Part>& parts);
};
