#pragma once

#include <QtGlobal>

class FbDatabase;

// The annex 8 the bimonthly-report module stores when it prints the year's last bimester
// ("RREO_ANEXO08.XML" in XMLFORFILES): the annex 8 module's figures of the sixth bimester under the
// packet's lines. It runs the annex on the finished exercise, so it is the demo's very last step,
// after the indexes' statistics. Feeds the resolution 012/2016 statements that read the packet
// (statement 6 and the annexes' screen).
class DemoAnexo8
{
public:
    // Rows written (none for an exercise the module does not compute in the national layout).
    // Throws FbError when the annex cannot be computed.
    static qint64 insere(FbDatabase& db, int ano);
};
