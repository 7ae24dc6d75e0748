#pragma once

#include "export/xml/GeradorXml.h"

// The annual budget law document ("LOA.XML", kind 3): the estimated revenue and the authorised
// expense of the exercise by category (annex 01), by code (02), along the organisational and
// functional-programmatic tree with its actions (06), by function, subfunction and program,
// projects against activities (07) and ordinary against earmarked resources (08), and by unit and
// function (09). It validates nothing and logs nothing: "log_erro_LOA.dat" only goes.
//
// Every amount is the database's exact value rounded to whole currency units
// (FormatoXml::unidades). Each nested level is one statement, prepared once and run for every row
// of the level above with that row's codes bound; a level without rows leaves no collection.
// Progress: onBar1(false, 0) at the start, then onBar1(true, 0) after each of the six annexes.
class XmlLoa : public GeradorXml
{
    Q_OBJECT

public:
    XmlLoa(QObject* owner, SqlConnection& conexao);

    // Returns "LOA.XML". A database error ends it, leaving an earlier document as it was.
    QString geraLoaXml();
    QString gera() override { return geraLoaXml(); }
};
