#pragma once

#include "annexes/rgf/LayoutEstadualRgf1.h"

// The RS court's layout: the total personnel expense on one line, thirty deduction lines of one
// expense code each, the income tax withheld, the unpaid non-liquidated personnel commitments and
// the consortium's control accounts of the monthly ledger. Its rules read the court's code of the
// budget unit as a column of the commitment.
class Rgf1LayoutRs : public LayoutEstadualRgf1
{
public:
    using LayoutEstadualRgf1::LayoutEstadualRgf1;

    QVector<LinhaAnexo> linhas() const override;
    QVector<SomaAnexo> somas() const override;

    // The report period of line 53 for a reference month: "1 - Janeiro a Abril" ... four-monthly,
    // "1 - Janeiro a Junho" or "2 - Julho a Dezembro" six-monthly.
    static QString periodoAnexoII(int mes, bool semestral);
    // The prefix of deduction line `codigo`'s class: of the commitment's own class, or, written "cs:p",
    // of it followed by its sub-item; empty for a line of no one code.
    static QString prefixoDaDeducao(int codigo);
    // The prefixes of the complete class (COALESCE(CATEC, CATEC_ANT) || '.' || SUBDESDOBRO) line 51 takes
    // off: from 2021, on the exercise's database, six of them (`seis`); else those of the deduction lines.
    static QStringList deducoesDaLinha51(bool seis);
    // The prefixes of the consortium's control accounts of a report period (periodoAnexoII's names); of
    // a period the calculation did not name, one that no account of the chart starts with.
    static QStringList contasDoConsorcio(const QString& periodo);
    // What does not fit in the tables of the deduction lines, of the codes the other lines read and
    // of the consortium's accounts (EdicaoDeTabela::problemas).
    static QStringList problemasDasTabelas();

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
    regras::Regra regraDaLinha51(bool atual, bool ate, int mesReferencia) const;
};
