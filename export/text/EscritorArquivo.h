#pragma once

#include <memory>

class GerarArquivos;

// One court file of the generator. A writer opens its file through the data module's primitives,
// writes the header, its detail records and the trailer, and closes it; data problems go to the
// file's error log, I/O and database failures are thrown and end the run.
class EscritorArquivo
{
public:
    virtual ~EscritorArquivo() = default;
    virtual void gera(GerarArquivos& dm) = 0;
};

using FabricaEscritor = std::unique_ptr<EscritorArquivo> (*)();
