#pragma once

#include <QVector>

#include <memory>

class ContextoEscritor;
class LayoutRegistro;

// One court file of the generator (or the annex-14 pair). A writer opens its file through the
// context, writes its header, its detail records and its trailer from declared layouts, and closes
// it; data problems go to the file's error log, I/O and database failures are thrown and end the
// run. It joins a run through its entry in the order table (OrdemArquivos.cpp).
class EscritorArquivo
{
public:
    virtual ~EscritorArquivo() = default;
    virtual void gera(ContextoEscritor& contexto) = 0;
    // Every record layout the writer uses, so that one test checks all their widths.
    virtual QVector<const LayoutRegistro*> layouts() const = 0;
};

using FabricaEscritor = std::unique_ptr<EscritorArquivo> (*)();
