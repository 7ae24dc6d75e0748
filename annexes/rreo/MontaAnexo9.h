#pragma once

#include "annexes/engine/CatalogoAnexo.h"

#include <QDate>
#include <QString>
#include <QVector>

// Line catalogue of the credit operations against capital expense for one exercise: the nine lines,
// the rule of each line filled from the database and the two sum lists. The exercises 2019 to 2022
// have it; any other has no line and no rule.
class MontaAnexo9 : public CatalogoAnexo
{
public:
    // Rule kinds of regraDoTipo.
    enum Tipo { Receita = 1, Despesa = 2 };

    // `dataFim` is the last day of the period: every amount is accumulated up to it.
    MontaAnexo9(const ContextoCatalogo& contexto, const QDate& dataFim);

    bool disponivel() const override;
    // Line 1 (section "RECEITA") and lines 2 to 9 ("DESPESA"); with a section, its lines.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Line 2 = 3 + 4 + 5, line 8 = 2 - 6 - 7, over DOT_ATUAL, DEMP_ACUMULADA and SALDO_NAO.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The rule of one line: kind Receita gives the credit revenue's VlPrevisto, VlAtualizado and
    // VlAcumulado (line 1); kind Despesa the capital expense of line 3, 4 or 5 (DOT_INICIAL,
    // DOT_ATUAL, DEMP_ACUMULADA). Nothing for another kind, another line or an exercise without the
    // catalogue.
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;

private:
    regras::Regra regraReceita() const;
    regras::Regra regraDespesa(const QString& classe) const;

    QDate m_dataFim;
};
