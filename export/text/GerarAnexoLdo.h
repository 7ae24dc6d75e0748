#pragma once

#include "export/text/EscritorArquivo.h"

struct MembroLdo;

// The yearly files of the budget-guidelines law's demonstratives, ANEXO29 to ANEXO36 (there is
// no ANEXO34), written with the sixth bimester. All seven follow one pattern and differ only in
// their row of the member table (GerarAnexoLdo.cpp): the LDO table the rows come from (from the
// exercise's data folder for 2013 and earlier), the record layouts and the renumbering of line
// codes. Rows are read before the file is opened, so a missing table or file leaves the older file
// as it was.
class GerarAnexoLdo final : public EscritorArquivo
{
public:
    // The writer of ANEXO + `numero`; throws std::logic_error for a number without a file.
    explicit GerarAnexoLdo(int numero);

    template <int Numero> static std::unique_ptr<EscritorArquivo> cria()
    {
        return std::make_unique<GerarAnexoLdo>(Numero);
    }

    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

private:
    const MembroLdo& m_membro;
};
