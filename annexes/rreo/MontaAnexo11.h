#pragma once

#include "annexes/engine/CatalogoAnexo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// Line catalogue of the statement of asset disposal and of the use of its proceeds, for the exercise
// years 2019 to 2022: thirteen lines in three sections, "RECEITA" (lines 1 to 5), "DESPESA" (6 to
// 12) and "SALDO" (13), the revenue and expense statements of the calculated lines and the sums.
class MontaAnexo11 : public CatalogoAnexo
{
public:
    static const QString kReceita; // "RECEITA"
    static const QString kDespesa; // "DESPESA"
    static const QString kSaldo;   // "SALDO"

    // The kinds of a line's rule: its revenue, its expense, the opening balance of line 13.
    enum Tipo { Receita = 1, Despesa = 2, Saldo = 3 };

    // dataFim: the last day of the bimester, the date every statement reads up to.
    MontaAnexo11(const ContextoCatalogo& contexto, const QDate& dataFim);

    bool disponivel() const override;
    // The thirteen lines (of one section, when given); none outside 2019 to 2022.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Section "RECEITA": line 1; "DESPESA": lines 7 and 11 before line 6, which adds them.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The statement of kind 1 (revenue) or 2 (expense) of a line: getFiltro.
    QString consultaDoTipo(int codigo, int tipo) const override { return getFiltro(codigo, tipo); }

    // The statement of a calculated line: codigoTipoRelatorio 1 the revenue statement (one row:
    // VlPrevisto, VlAtualizado, VlAcumulado), 2 the expense statement (DOT_ATUAL, DEMP_ACUMULADA,
    // DLIQ_ACUMULADA, DPAG_ACUMULADA, RP_PAGA, NPROCESSADA). A code without a condition of its own
    // gets the statement without one; another section, or a year outside 2019 to 2022, gives nothing.
    QString getFiltro(int codigoLinha, int codigoTipoRelatorio) const;
    // The opening balance of the disposal resources: the "Saldo de Balanco" entries of 1 January in
    // the cash book, one row with DOT_ATUAL.
    QString saldoAnterior() const;

    // The condition of a revenue line ("and (y.codre like ...) ", lower-case "y." prefixes) and of an
    // expense line ("Y.CATEC_STN LIKE ... AND (D.FONTE_STN like ...) "); empty for other codes.
    QString condicaoReceita(int codigo) const;
    QString condicaoDespesa(int codigo) const;
    // The elements of line 12: list A of 2020 and 2021, list B of 2022.
    static QStringList elementosPrevidencia(int ano);

    // The same lines written as rules, the same values by the same names: Receita the revenue lines 2
    // to 5 (VlAtualizado, VlAcumulado), Despesa the expense lines 8, 9, 10 and 12 (DOT_ATUAL,
    // DEMP_ACUMULADA, DLIQ_ACUMULADA, DPAG_ACUMULADA, RP_PAGA, NPROCESSADA), Saldo line 13's opening
    // balance of the disposal resources (DOT_ATUAL). Nothing for another line or kind, or a year
    // outside 2019 to 2022. The module still runs the statements above; the engine's test holds the
    // rules equal to them, line by line.
    std::optional<regras::Regra> regra(int codigo, int tipo) const;

    // The columns the sums add.
    static QStringList colunasSomadas();

private:
    regras::Regra regraReceita(int codigo) const;
    regras::Regra regraDespesa(int codigo) const;
    regras::Regra regraSaldo() const;

    QDate m_dataFim;
};
