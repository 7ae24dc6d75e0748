#pragma once

#include <QtGlobal>

// What this process has prepared so far: statements, and the processor time the server took to
// prepare them (the engine prepares in the calling thread); for the benchmarks' account of a run's
// fixed costs. Counted by FbStatement, the one place statements are prepared.
struct FbPreparos
{
    qint64 quantidade = 0;
    qint64 nanossegundos = 0;
};

FbPreparos fbPreparos();
