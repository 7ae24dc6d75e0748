#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// What annex 6's rules take from the running module besides the year, layout and state of the
// context. The module checks them before it builds a catalogue: the dates are 'dd.mm.yyyy' texts of
// real days and the bimester one digit.
struct PeriodoAnexo6
{
    QString dataFim;  // the bimester's last day: movements up to it count
    QString bimestre; // "1" .. "6"
    QString dtf;      // SP's court layout: the previous bimester's last day ("01.01." + year in the first)
};

// How the module fills and prints an edition of annex 6.
struct FormaAnexo6
{
    // SP's court layout: revenue and expense from ledger balances, the nominal result from the net
    // fiscal debt, printed as RelJuvyk. Otherwise the national statement (also RO's court layout).
    bool razaoSp = false;
    int linhaMetaPrimaria = 0; // the lines of the budget-guidelines law's two targets
    int linhaMetaNominal = 0;
    // National statement: the surplus used for additional credits (an amount of the exercise, its
    // SALDO_BIM), added to the line before it into the one before that.
    int linhaSuperavit = 0;
    int linhaDepositos = 0;        // the restitutable deposits the cash is reduced by (0: none)
    bool ajustesRelativos = false; // the pension regime's adjustments have a line of their own (75)
    int linhaDividaSp = 0;         // SP: the net fiscal debt; its nominal result is the next line
};

struct EdicaoAnexo6;

// Line catalogue of the primary and nominal results (RREO annex 6) for one context: the line lists
// of every year and layout, the sum lists and the rule of each calculated line. They are tables
// (EdicaoDeTabela), each edition written as the one it follows and its changes, and one table of
// editions says which variant builds which.
//
// Three layouts have lines: the national one ("S"), the state court's of RO (the national lines
// with codes, categories and ledger lines of its own) and the state court's of SP (lines, sums and
// ledger balances of its own). A line's rule is of one of its section's kinds (tipoDaSecao):
//  - national and RO: 1 revenue (VlAtualizado, VlPeriodo), 2 expense (DOT_ATUAL, DEMP_ACUMULADA,
//    DLIQ_ACUMULADA, DPAG_ACUMULADA, PAGO_RESTOS_PROC, LIQUIDADO_RESTOS_NPROC, PAGO_RESTOS_NPROC),
//    3 ledger balances (SALDO_ANT, SALDO_BIM);
//  - SP: 1 revenue and expense ledger balances (VALOR_1, VALOR_2, VALOR_3), 2 debt balances at the
//    opening and at the period's end (VALOR_1, VALOR_3), and the debt's kDividaAnteriorSp, its balance
//    at the previous bimester's end (VALOR_2).
// Every rule reads only the exercise's own database.
class MontaAnexo6 : public CatalogoAnexo
{
public:
    MontaAnexo6(const ContextoCatalogo& contexto, const PeriodoAnexo6& periodo);

    // The edition a variant builds; null outside 2019 to 2022 and for a state court other than SP's
    // and RO's.
    static const FormaAnexo6* formaDe(const VarianteAnexo& variante);
    // The changes of the editions' tables that do not fit the tables they change (EdicaoDeTabela::
    // problemas), each named after its table; empty for sound tables.
    static QStringList problemasDasEdicoes();
    // The edition of the context; check disponivel() first.
    const FormaAnexo6& forma() const;
    bool disponivel() const override { return m_edicao != nullptr; }

    // The lines in the order they are inserted (not always ascending codes); with a section, that
    // section's lines.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // The sum lists of a section (RECEITA: kind 1, DESPESA: kind 2, SP's CALCULO_NOMINAL: kind 3), or
    // of every kind in that order.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The sum lists of one kind: 1 revenue (DOT_ATUAL, PERIODO, VALOR), 2 expense (the seven expense
    // columns, VALOR and PERIODO), 3 SP's debt (SALDO_ANT, VALOR, SALDO_BIM). None for a kind the
    // layout does not have.
    QVector<SomaAnexo> somasDoTipo(int tipo) const;
    // The columns the sums of a kind add up.
    static const QStringList& colunasDoTipo(int tipo);

    // The rules' kind of a section's lines (0: the section's lines are not read from the database).
    int tipoDaSecao(const QString& secao) const;
    // SP's debt lines at the previous bimester's end: a kind of their own, a rule that ends there.
    static constexpr int kDividaAnteriorSp = 4;

    // A revenue line of the national and RO layouts: the codes it takes (any of) and those it leaves
    // out (none of), on its revenue sheets and on the sheets its deductions reduce.
    struct CondicaoReceita
    {
        QStringList inclui;
        QStringList exclui;
        // The deduction part's own exclusions, where they differ from the line's.
        std::optional<QStringList> excluiNaDeducao = std::nullopt;
    };
    // What the revenue rule (kind 1) of line `codigo` takes; no codes (every sheet) for a code the
    // layout has no condition for. National and RO layouts only.
    CondicaoReceita condicaoReceita(int codigo) const;
    // The rule of kind `tipo` of line `codigo` (its section's kind, or SP's kDividaAnteriorSp of a debt
    // line), up to the period's last day (SP's kDividaAnteriorSp, up to the previous bimester's): what
    // the line sums, to the cent. Nothing for another kind, or a code that is no "SQL" line of a section
    // read from the database.
    std::optional<regras::Regra> regra(int codigo, int tipo) const;
    // The same rules, as the engine asks for them: what the module reads its lines with.
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override { return regra(codigo, tipo); }

    const PeriodoAnexo6& periodo() const { return m_periodo; }

private:
    PeriodoAnexo6 m_periodo;
    const EdicaoAnexo6* m_edicao;
};
