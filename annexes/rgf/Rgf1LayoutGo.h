#pragma once

#include "annexes/rgf/LayoutEstadualRgf1.h"

// The GO court's compact layout: active staff, inactive staff and outsourced staff are single lines
// and the expenses not computed are the four national ones; from 2022 the lines are tested on the
// expense code alone and the own pension scheme's expense counts as inactive staff.
class Rgf1LayoutGo : public LayoutEstadualRgf1
{
public:
    using LayoutEstadualRgf1::LayoutEstadualRgf1;

    QVector<LinhaAnexo> linhas() const override;
    QVector<SomaAnexo> somas() const override;
    BoundSql consultaDaLinha(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                             const QString& mesReferencia) const override;

protected:
    std::optional<CondicaoDaDespesa> condicaoDaDespesa(int codigoLinha, bool atual, int mesReferencia,
                                                       const Colunas& k) const override;
};
