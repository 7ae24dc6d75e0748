#pragma once

#include "export/text/EscritorArquivo.h"

// A08_: the credit operations against capital expense of the bimester, from the stored annex-9
// rows (computed first, its preview shown, when the bimester has none): one record per line in
// code order with the updated amount, the realised revenue (line 1) or committed expense (the
// others) and the balance.
class GerarAnexo08 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;
};
