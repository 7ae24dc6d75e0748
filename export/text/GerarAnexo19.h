#pragma once

#include "export/text/EscritorArquivo.h"

// A19_: cash availability and unpaid commitments by group of resource sources, from the stored RGF
// annex-5 rows of the national layout under the run's entity type (computed first when there are
// none). A legislative chamber's records leave out the consortium's insufficiency column.
class GerarAnexo19 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;
};
