#pragma once

#include "export/text/EscritorArquivo.h"

// A17_: the guarantees and counter-guarantees of the RGF period the bimester closes, from the stored
// RGF annex-3 rows of the national layout (computed first when there are none): one "1 " record per
// line with the balance of the previous exercise and at the end of each period.
class GerarAnexo17 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;
};
