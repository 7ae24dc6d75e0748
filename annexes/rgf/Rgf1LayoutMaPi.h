#pragma once

#include "annexes/rgf/LayoutEstadualRgf1.h"

// The MA and PI courts' layouts: the national lines plus one deduction among the expenses not
// computed (line 16): MA the income tax withheld at source, PI the staff of the health programmes
// named by their link group and code in the stored list DESPSA_PESSOAL_PI.XML.
class Rgf1LayoutMaPi : public LayoutEstadualRgf1
{
public:
    using LayoutEstadualRgf1::LayoutEstadualRgf1;

    QVector<LinhaAnexo> linhas() const override;
    QVector<SomaAnexo> somas() const override;

    // MA's and PI's list of line 3 of the current exercise in 2019: RO's with five more items.
    static QString listaNova3();

protected:
    std::optional<CondicaoDaDespesa> condicaoDaDespesa(int codigoLinha, bool atual, int mesReferencia,
                                                       const Colunas& k) const override;
    std::optional<CondicaoDaReceita> condicaoDaReceita(int codigoLinha, bool atual) const override;
};
