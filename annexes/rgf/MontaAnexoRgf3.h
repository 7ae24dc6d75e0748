#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QStringList>

// One edition of the annex: whether the revenue lines adjust the net current revenue by the
// mandatory transfers, where the counter-guarantees begin (the lines of 2020's numbering from
// there on come two codes earlier without the adjustment), and the accounts of the "SQL" lines by
// their code in the numbering of 2020.
struct EdicaoRgf3
{
    bool rclAjustada = true;
    int primeiraContraGarantia = 18;
    const EdicaoDeTabela<QStringList>* contas = nullptr;
};

// The lines of RGF annex 3 (guarantees granted and counter-guarantees received) for an exercise:
// the two sections with their print groups, the control accounts of each line read from the ledger,
// and the sum lists. 2019 has its own variant (no adjusted net current revenue, the counter-
// guarantees two codes and two roman numerals earlier); every other year takes the current one.
//
// A "SQL" line's rule gives SALDO_ANT, the debit balance carried over from the previous exercise
// (entries of kind up to 3), and SALDO_QUADRIMESTRE_1 .. _3, the balance at the end of each period of
// the exercise the period reaches (the others 0), of the entries of an entity there is.
class MontaAnexoRgf3 : public CatalogoAnexo
{
public:
    static const QString kGarantias;       // "GARANTIAS"
    static const QString kContraGarantias; // "CONTRA_GARANTIAS"

    // mesesDosPeriodos: the closing months of the exercise's periods the period reaches ("04",
    // "08", "12" or "06", "12"); empty gives no rule.
    MontaAnexoRgf3(const ContextoCatalogo& contexto, const QStringList& mesesDosPeriodos);

    bool disponivel() const override { return true; }
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The rule of a "SQL" line (whatever `tipo`). Nothing for any other line, or without closing
    // months.
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;

    // The account prefixes of a "SQL" line of the year's variant; empty for any other line.
    QStringList contas(int codigo) const;
    // The revenue lines the net-current-revenue step writes start here (12 in both variants).
    static int primeiraLinhaRcl() { return 12; }
    // The edition of a year (every year has one).
    static const EdicaoRgf3& edicao(const VarianteAnexo& variante);
    // The changes of the editions' account tables that do not fit the table they change; empty for
    // sound tables.
    static QStringList problemasDasEdicoes();

private:
    const EdicaoRgf3& edicao() const;

    QStringList m_meses;
};
