#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>

// A06_: the primary and nominal results of the bimester, from the stored national annex-6 rows
// (computed first when the bimester has none). One record per line in code order, its type by the
// line's part of the statement: "01" revenue, "02" expense, "03" primary target, "04" interest,
// "05" nominal target, "06" debt, "07" adjustments, "08" additional information. The primary
// result (line 56) and the lines after 81 have no record, but take their sequence number all the
// same: the court's files have always skipped them so.
class GerarAnexo06 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's code of an annex-6 line, two characters ("9 "); empty for a line the court does
    // not know.
    static QString codigoLinhaA06(int codigo);
};
