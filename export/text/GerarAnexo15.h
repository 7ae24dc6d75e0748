#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>

// A15_: the personnel expense of the bimester's last month against the net current revenue, from
// the stored RGF annex-1 rows of the national layout under the run's entity type (computed first
// when there are none). Expense lines (codes up to 16) give a "1 " record with the twelve months,
// the total and the unprocessed unpaid commitments; revenue and limit lines a "2 " record with the
// value and its percentage.
class GerarAnexo15 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's code of an annex-1 line: codes 1 to 15 keep their number, 16 to 24 move one up
    // (the court numbers the total expense 17); empty for any other line.
    static QString codigoLinhaA15(int codigo);
};
