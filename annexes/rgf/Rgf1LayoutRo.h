#pragma once

#include "annexes/rgf/LayoutEstadualRgf1.h"

// The RO court's layout: the national lines plus three deductions the court admits (income tax
// withheld on active staff pay, the PACS/PSF staff, indemnity pay), each switched on in PARAMSTN,
// and from 2020 a typed line of expense not executed through the budget.
class Rgf1LayoutRo : public LayoutEstadualRgf1
{
public:
    using LayoutEstadualRgf1::LayoutEstadualRgf1;

    QVector<LinhaAnexo> linhas() const override;
    QVector<SomaAnexo> somas() const override;

    // The expense lines 1 to 10, shared with MA and PI: the national layout's of the edition's year.
    QVector<LinhaAnexo> despesaBruta() const;

    // The RO lists of the previous exercise's older classification (2019) and of the current one.
    static QString listaNova3();
    static QString listaNova4Curta();
    static QString listaAntiga(int codigoLinha);
    static QString listaNova(int codigoLinha);

protected:
    std::optional<CondicaoDaDespesa> condicaoDaDespesa(int codigoLinha, bool atual, int mesReferencia,
                                                       const Colunas& k) const override;
    std::optional<CondicaoDaReceita> condicaoDaReceita(int codigoLinha, bool atual) const override;

private:
    // The PACS/PSF sheets by their source code (07, 27, 28) and resource (9 to 11), of the revenue
    // sheet (`receita`) or of the expense sheet.
    static regras::Condicao fontesDoPacs(bool receita);
};
