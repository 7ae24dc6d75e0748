#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>

// A11_: the education spending of the bimester in the national layout, from the stored annex-8 rows
// (computed first when the bimester has none): one record per line in code order with the ten
// amounts its range of codes carries.
class GerarAnexo11 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's code of an annex line: codes 1 to 115 as they are, any other none (empty).
    static QString codigoLinhaA11(int codigo);
};
