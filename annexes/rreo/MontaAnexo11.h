#pragma once

#include "annexes/engine/CatalogoAnexo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// Line catalogue of the statement of asset disposal and of the use of its proceeds, for the exercise
// years 2019 to 2022: thirteen lines in three sections, "RECEITA" (lines 1 to 5), "DESPESA" (6 to
// 12) and "SALDO" (13), the rules of the lines read from the database and the sums.
class MontaAnexo11 : public CatalogoAnexo
{
public:
    static const QString kReceita; // "RECEITA"
    static const QString kDespesa; // "DESPESA"
    static const QString kSaldo;   // "SALDO"

    // The kinds of a line's rule: its revenue, its expense, the opening balance of line 13.
    enum Tipo { Receita = 1, Despesa = 2, Saldo = 3 };

    // dataFim: the last day of the bimester, the day every rule reads up to.
    MontaAnexo11(const ContextoCatalogo& contexto, const QDate& dataFim);

    bool disponivel() const override;
    // The thirteen lines (of one section, when given); none outside 2019 to 2022.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Section "RECEITA": line 1; "DESPESA": lines 7 and 11 before line 6, which adds them.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The rule of a line: Receita the revenue lines 2 to 5 (VlAtualizado, VlAcumulado), Despesa the
    // expense lines 8, 9, 10 and 12 (DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA,
    // RP_PAGA, NPROCESSADA), Saldo line 13's opening balance of the disposal resources (DOT_ATUAL).
    // Nothing for another line or kind, or a year outside 2019 to 2022.
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;

    // The columns the sums add.
    static QStringList colunasSomadas();

private:
    regras::Regra regraReceita(int codigo) const;
    regras::Regra regraDespesa(int codigo) const;
    regras::Regra regraSaldo() const;

    QDate m_dataFim;
};
