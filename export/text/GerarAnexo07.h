#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>

// A07_: the unpaid commitments carried from earlier exercises, body by body, from the stored
// annex-7 rows of the bimester (computed first when the bimester has none). One record per body of
// a power, in the annex's order; the power rows and the section and total lines are not written.
class GerarAnexo07 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's one-digit entity kind of an annex-7 row: "E" or empty 1, "L" 2, "I" 5, other 3.
    static QString tipoEntidadeA07(const QString& tipoEntidade);
};
