#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>

// A1D_: the bimester's expense execution. After the header come the programs, the actions and
// the budget units in use, then one record per classification (court expense code, source, unit,
// function, subfunction, program, action) of the current year's appropriation records and of the
// commitments carried from earlier years, with the appropriation, the commitments, liquidations
// and payments of the bimester and of the year, and the carried commitments still unliquidated.
//
// A classification finds its appropriation records through their own function and subfunction
// (those of the classification carried beside the court's codes, which are what the record shows);
// a carried commitment's own codes are those of its previous classification CFPRO_ANT. The amounts
// come from one grouped statement over DESPESA_NIVEL and one over the carried commitments, summed
// per classification here: exact cents, never rounded.
class GerarAnexo01Despesa final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& ctx) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's expense code of a classification: the first six characters of its court
    // category without points, then "00".
    static QString codigoDespesa(const QString& catecJuv);
};
