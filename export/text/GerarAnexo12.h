#pragma once

#include "export/text/EscritorArquivo.h"

// A12_: the health spending of the bimester in the national layout, from the stored annex-12 rows
// (computed first when the bimester has none besides the typed execution of unpaid commitments):
// nine record types by ranges of line codes, each in code order; codes above 108 are not written.
class GerarAnexo12 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;
};
