#pragma once

#include "export/text/EscritorArquivo.h"

// PES_: who the persons of the other files are. One record per supplier or creditor and one per
// entity's treasurer, with the kind and digits of the tax document, the name and whether the
// person is an authorising officer. The first file of every run.
class GerarPessoas final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;
};
