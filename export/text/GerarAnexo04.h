#pragma once

#include "export/text/EscritorArquivo.h"

#include <QString>
#include <optional>

// A04_: the own pension scheme's revenue and expense of the bimester, from the stored annex-4 rows
// (computed first when the bimester has none), both plans, in seven kinds of record: revenue,
// expense, budget reserve and earlier years' funds, contributions, holdings, the administration's
// revenue and its expense. Only the computed national rows are written (ANO null, layout 'S'). A row
// of a plan without codes in its section (the holdings of plan 'F') is left out when it carries no
// amount, and written with a blank code and logged when it does. A line the section's codes do not
// list (codigoLinhaA04 "0") is never written: a total or result of the annex is left out quietly, any
// other line with an amount is logged.
class GerarAnexo04 final : public EscritorArquivo
{
public:
    static std::unique_ptr<EscritorArquivo> cria();
    void gera(ContextoEscritor& contexto) override;
    QVector<const LayoutRegistro*> layouts() const override;

    // The court's plan: "1" for the capitalised plan 'P', "2" for any other.
    static QString planoA04(const QString& tipoPlano);
    // The court's line code of an annex-4 line (three characters, blank-filled), by section and plan:
    // "0" for a code the section does not list, nothing for a row whose section and plan have no
    // codes at all (the holdings of plan 'F').
    static std::optional<QString> codigoLinhaA04(const QString& tipoRelatorio, const QString& tipoPlano, int codigo);
};
