#pragma once

#include "export/text/EscritorArquivo.h"

// A18_: the credit operations of the RGF period the bimester closes, from the stored RGF annex-4
// rows of the national layout (computed first when there are none): the operations (codes up to 17)
// in "1 " records and the other operations (codes above 26) in "3 " records with the period's and
// the year's amounts, the verification of the limits (18 to 26) in "2 " records with the amount and
// its share of the net current revenue.
class GerarAnexo18 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The record type of a line: "1 " up to code 17, "2 " for 18 to 26, "3 " above.
    static QString tipoRegistro(int codigo);
};
