#pragma once

#include "annexes/rgf/LayoutEstadualRgf1.h"

// The RS court's layout: the total personnel expense on one line, thirty deduction lines of one
// expense code each, the income tax withheld, the unpaid non-liquidated personnel commitments and
// the consortium's control accounts of the monthly ledger. Its statements join the budget unit for
// the court's unit code; its rules read that code as a column of the commitment.
class Rgf1LayoutRs : public LayoutEstadualRgf1
{
public:
    using LayoutEstadualRgf1::LayoutEstadualRgf1;

    QVector<LinhaAnexo> linhas() const override;
    QVector<SomaAnexo> somas() const override;
    BoundSql consultaDaLinha(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                             const QString& mesReferencia) const override;

    // The report period of line 53 for a reference month: "1 - Janeiro a Abril" ... four-monthly,
    // "1 - Janeiro a Junho" or "2 - Julho a Dezembro" six-monthly.
    static QString periodoAnexoII(int mes, bool semestral);

protected:
    // Lines 1 and 3 to 32 as rules: the commitment's class (its own, else the carried one's), its class
    // with its sub-item, and its budget unit's court code (line 5 takes off, where positive, each
    // month's of the units of other codes).
    std::optional<CondicaoDaDespesa> condicaoDaDespesa(int codigoLinha, bool atual, int mesReferencia,
                                                       const Colunas& k) const override;
    // Line 41, the income tax withheld, without deductions and without a "RE" row.
    std::optional<CondicaoDaReceita> condicaoDaReceita(int codigoLinha, bool atual) const override;
    // Line 51, the personnel commitments left open by their month (from 2020 on less their liquidations
    // of the window's months), less, where positive, those of the deduction codes; line 53, the
    // consortium's control accounts of the report period in the monthly ledger.
    std::optional<regras::Regra> regraDeOutraOrigem(int codigoLinha, bool atual, bool ate,
                                                    int mesReferencia) const override;

private:
    BoundSql linha5(const QString& filtroAno, const QString& mesReferencia) const;
    BoundSql linha41(const QString& filtroAno, const QString& mesReferencia) const;
    BoundSql linha51(bool atual, const QString& filtroAno, const QString& mesReferencia) const;
    regras::Regra regraDaLinha51(bool atual, bool ate, int mesReferencia) const;
    BoundSql linha53(const QString& filtroAno, const QString& mesReferencia) const;
};
