#pragma once

#include "export/text/EscritorArquivo.h"

// A16_: the consolidated debt of the RGF period the bimester closes (four-monthly, or six-monthly
// when the user says so in the sixth bimester), from the stored RGF annex-2 rows of the national
// layout (computed first when there are none): one "1 " record per line with the previous
// exercise's balance and the balance at the end of each period.
class GerarAnexo16 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;
};
