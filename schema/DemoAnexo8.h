#pragma once

#include <QtGlobal>

class FbDatabase;

// The annex 8 the bimonthly-report module stores when it prints the year's last bimester
// ("RREO_ANEXO08.XML" in XMLFORFILES): the year's education figures under the packet's lines, each
// summed from the rows the generator booked for it (the catalogue's revenue sheets, the
// appropriations of each stage and resource, the carried commitments and the cash), never from the
// annex's own code, so that the annex is checked against the demo and not against itself. It reads
// the finished exercise, so it is the demo's very last step, after the indexes' statistics. Feeds
// the resolution 012/2016 statements that read the packet (statement 6 and the annexes' screen).
class DemoAnexo8
{
public:
    // Rows written (none for an exercise before 2019 or after 2022). Throws FbError.
    static qint64 insere(FbDatabase& db, int ano);
};
