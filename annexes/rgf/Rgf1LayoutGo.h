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
    // The class list of the active (2) and inactive (3) staff lines before 2022, on the exercise's
    // database (`atual`) or the previous one's, in 2019 (`ano2019`) or after; empty for another line.
    static QString listaDaLinha(int codigoLinha, bool atual, bool ano2019);
    // What does not fit in the table of the classes the lines read (EdicaoDeTabela::problemas).
    static QStringList problemasDasTabelas();

protected:
    std::optional<CondicaoDaDespesa> condicaoDaDespesa(int codigoLinha, bool atual, int mesReferencia,
                                                       const Colunas& k) const override;
};
