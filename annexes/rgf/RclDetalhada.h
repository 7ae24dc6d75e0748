#pragma once

#include <QVariantMap>
#include <QVector>
#include <optional>

// The month-by-month block of the net current revenue that RGF annex 1's report can print instead of
// the plain revenue and limit lines: the first revenue lines get, position by position, copies of
// annex 3's rows of the month (the revenue, its deductions, the adjusted revenue), the transfers
// for amendments, and the limits' shares of the revenue; the share of the personnel expense in the
// revenue goes into a row of its own.
namespace RclDetalhada {

enum class Caso {
    Sp2019,    // 2019, SP court's layouts: revenue, share, maximum, prudential, alert
    Outro2019, // 2019 otherwise: revenue, transfers, revenue less transfers, share, limits
    Sp,        // from 2020, SP court's layouts: revenue, nothing, limits, share, alert
    Outro,     // from 2020 otherwise: the annex-3 rows of revenue, deductions and adjusted revenue, share, limits
};

struct Limites
{
    double maximo = 0; // percent
    double prudencial = 0;
    double alerta = 0;
};

// Fills MES1 .. MES12 of the first lines of `rcl` (in print order), the total personnel expense line
// with the expense's months, and returns the row "% DA DESPESA SOBRE A RCL" (DESCRICAO, MES1 ..
// MES12), or nothing when no position computes it. `anexo3` holds
// annex 3's rows in order, `transferencias` and `despesa` index 1 .. 12 by column (the transfers
// already divided; they count only in the cases with a transfer line), the expense being the total
// personnel expense line's months.
std::optional<QVariantMap> preenche(Caso caso, QVector<QVariantMap>& rcl, const QVector<QVariantMap>& anexo3,
                                    const QVector<double>& transferencias, const QVector<double>& despesa,
                                    const Limites& limites);

} // namespace RclDetalhada
