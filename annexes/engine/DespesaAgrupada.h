#pragma once

#include "annexes/engine/AnnexModule.h"
#include "platform/BoundSql.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The line statements' side of the run's grouped expense movements (AnnexModule::despesasAgrupadas):
// the sum of one kind of movement of an appropriation sheet up to the end of a month, read from
// ANEXO_DESPESA_MES instead of from the movements. A catalogue writes its sub-select this way only
// where it answers the same to the cent: the line's condition names no column the grouped rows lack,
// and the period ends on the last day of its month (the grouped rows know the month, not the day).
class DespesaAgrupada
{
public:
    // What a module hands its catalogue: whether the movements of a kind are grouped in the run's
    // reading transaction (grouping them on the first question). Empty: never.
    using Agrupadas = std::function<bool(AnnexModule::Despesa tipo)>;

    // Whether a sum over the movements with `condicao` up to `fim` can be read from the grouped rows:
    // the condition names the sheet (D., DESDIS) freely but of the commitment (Y.) only its
    // classification, source and source complement (CATEC, CATEC_STN, FONTE_STN, COMPFR_STN) and its
    // sheet; no sub-select; `fim` is the last day of its month.
    static bool serve(const QString& condicao, const QDate& fim);
    // Whether `agrupadas` has all three kinds grouped and the sums of `condicao` up to `fim` can be
    // read from them (serve).
    static bool usa(const Agrupadas& agrupadas, const QString& condicao, const QDate& fim);
    // "COALESCE((SELECT SUM(Y.VALOR) ...), 0)": the movements of `tipo` of the sheet `ficha` (an outer
    // column, "B.FICHA") whose sheet D is not extra-budgetary and that meet `condicao` (on D and Y, its
    // values bound),
    // dated up to `fim`'s month (its year and month bound). `semFolha` leaves out the commitments of
    // the payroll and those that refer to one (TPEM_RD), as the commitments' sums of education and
    // health do.
    static BoundSql soma(AnnexModule::Despesa tipo, const BoundSql& condicao, const QString& ficha, const QDate& fim,
                         bool semFolha = false);

    // The committed, liquidated and paid sums of a line's sheet, as soma() writes them.
    struct Somas
    {
        BoundSql empenhada;
        BoundSql liquidada;
        BoundSql paga;
    };
    // The three sums of `condicao` for the sheet `ficha` up to `fim` (the commitments without the
    // payroll's when `semFolha`), when usa() allows them; nothing otherwise.
    static std::optional<Somas> somas(const Agrupadas& agrupadas, const BoundSql& condicao, const QString& ficha,
                                      const QDate& fim, bool semFolha);
};
