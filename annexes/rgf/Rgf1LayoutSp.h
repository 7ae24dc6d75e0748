#pragma once

#include "annexes/rgf/LayoutEstadualRgf1.h"

// The SP court's layout: eighteen expense lines of its own tested on the commitment's own code
// (B.CATEC), the month-label line and the revenue group. 2020 has two variants: "N" switches to the
// court's new classification after August, any other state layout uses it all year. In 2021 and
// 2022 the pension lines 6 and 16 come from the court's daily ledger.
class Rgf1LayoutSp : public LayoutEstadualRgf1
{
public:
    using LayoutEstadualRgf1::LayoutEstadualRgf1;

    QVector<LinhaAnexo> linhas() const override;
    QVector<SomaAnexo> somas() const override;
    // The list of a line: its items, and whether only the pension scheme's entities count.
    struct Lista
    {
        QString itens;
        bool daPrevidencia = false;
    };

    // The list of a line on the exercise's database (`atual`) or the previous one's; `segunda`, in the
    // edition that switches classification after August, the list of the months after it.
    Lista lista(int codigoLinha, bool atual, bool segunda = false) const;

    // What does not fit in the tables of the lines' lists of each edition (EdicaoDeTabela::problemas).
    static QStringList problemasDasListas();

protected:
    std::optional<CondicaoDaDespesa> condicaoDaDespesa(int codigoLinha, bool atual, int mesReferencia,
                                                       const Colunas& k) const override;
    // Line 27 of 2022 on, the national layout's ledger line; lines 6 and 16 from the ledger (2021 on the
    // exercise's database, 2022 on both); line 16 of 2020 and of 2021's previous exercise, the pension
    // liquidations less the linked pension accounts' entries.
    std::optional<regras::Regra> regraDeOutraOrigem(int codigoLinha, bool atual, bool ate,
                                                    int mesReferencia) const override;

private:
    // Lines 6 and 16 from the court's ledger, with the months 1 .. mesReferencia (`ate`) or
    // mesReferencia .. 12.
    regras::Regra razaoLinha6(bool ate, int mesReferencia) const;
    regras::Regra razaoLinha16(bool ate, int mesReferencia) const;
};
