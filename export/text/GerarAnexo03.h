#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>

// A03_: the net current revenue of the bimester's twelve-month window, from the stored annex-3
// rows of its last month (computed first when the period has none). After the header come 13
// blocks, one per value column (MES1 .. MES12, then the updated forecast), each with one record
// per annex line: the court's line code, the column's period and the amount in cents.
class GerarAnexo03 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's four-character code of an annex-3 line (blanks belong to the code); empty for a
    // line the court does not know.
    static QString codigoLinhaA03(int codigo);
};
