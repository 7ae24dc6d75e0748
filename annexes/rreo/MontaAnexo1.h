#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QString>
#include <QVector>

// What annex 1's rules and line lists take from the running module besides the year, layout and state
// of the context. The module fills it in its preparation: the dates are 'dd.mm.yyyy' texts of real
// days (checked before).
struct PeriodoAnexo1
{
    QString dataIni;            // the bimester's first day
    QString dataFim;            // its last day
    bool sextoBimestre = false; // the expense rules give NPROCESSADA
    bool temReceitaIntra = false;
    bool temDespesaIntra = false;
};

// Line catalogue of the budget balance (RREO annex 1) for one context: the line lists of every year
// and layout, the sum steps of each section and the rule of each calculated line. They are tables
// (EdicaoDeTabela), each edition written as the one it follows and its changes, and one table of
// editions says which variant builds which.
//
// Layout "S" is the national one whatever the state; a state court's layout has lines for SP (a
// short list of its own over ledger balances) and RO (the national lists with conditions of its
// own); any other state, and any year outside 2019 to 2022, has none. The intra-budget sections
// (RECEITA_INTRA, DESPESA_INTRA) are listed only when the period says the database holds such
// revenue or expense.
//
// Rules are asked for by kind: 1 revenue (RECEITA and RECEITA_INTRA lines), 2 expense (DESPESA and
// DESPESA_INTRA). National and RO revenue gives VlPrevisto, VlAtualizado, VlPeriodo, VlAcumulado;
// expense DOT_INICIAL, DOT_ATUAL, DEMP_BIM, DEMP_ACUMULADA, DLIQ_BIM, DLIQ_ACUMULADA, DPAG_ACUMULADA
// (and NPROCESSADA in the sixth bimester); SP revenue DOT_INICIAL, DOT_ATUAL, REALIZADA, SALDO and,
// in a rule of its own, PREVISTA; SP expense DOT_INICIAL, CREDITO, DOT_ATUAL, EMPENHADO, LIQUIDADO,
// PAGO, SALDO_EMPENHAR, SALDO_LIQUIDAR, SALDO_PAGAR.
//
// SP's columns read the court ledger's accounts of the line's group, which its row names (the revenue's,
// the deductions', or the intra-budget revenue's and the refinancing's; every expense line alike).
struct EdicaoAnexo1;

class MontaAnexo1 : public CatalogoAnexo
{
public:
    // One step of a section's sums, in the order the module applies them.
    struct PassoSoma
    {
        enum class Tipo {
            Soma,                  // FAZ_SOMA: revenue columns (alvo, lista)
            SomaDespesa,           // FAZ_SOMA_DESPESA: expense columns (alvo, lista)
            OutrosSql,             // FAZ_SOMA_OUTROS_SQL (alvo)
            SuperavitDeficit,      // SUPERAVIT_DEFICIT
            AjustaCampos,          // AJUSTA_CAMPOS
            SuperavitDeficitJuvyk, // SUPERAVIT_DEFICIT_JUVYK
            AjustaCamposJuvyk      // AJUSTA_CAMPOS_JUVYK
        };
        Tipo tipo = Tipo::Soma;
        int alvo = 0;
        QString lista;
    };

    MontaAnexo1(const ContextoCatalogo& contexto, const PeriodoAnexo1& periodo);

    // Whether the context's year, layout and state have lines: none outside 2019 to 2022, nor for a
    // state court other than SP's and RO's.
    bool disponivel() const override { return m_edicao != nullptr; }
    // SP's court layout: its own lines over ledger balances.
    bool razaoSp() const;
    // The result lines of the expense section: the subtotal with refinancing the realised revenue is
    // compared with, the surplus, the total and the pension scheme's reserve. The edition numbers
    // them (RO keeps the numbering of 2019 to 2021 in every year).
    struct LinhasDoResultado
    {
        int subtotal = 0;
        int superavit = 0;
        int total = 0;
        int reserva = 0;
    };
    LinhasDoResultado linhasDoResultado() const;

    // SetLinhasRelatorio: the lines in code order, each section's with its TIPO_RELATORIO; the
    // intra-budget sections only as the period's flags say. With a section, that section's lines.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // SetSomaLinhas: the steps of section 1 RECEITA, 2 DESPESA, 3 RECEITA_INTRA, 4 DESPESA_INTRA;
    // none for another number.
    QVector<PassoSoma> somasDoTipo(int tipoRelatorio) const;
    // The plain sums (FAZ_SOMA and FAZ_SOMA_DESPESA steps) of a section, or of all four, as the
    // engine's sum lists over the columns they add.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    static const QStringList& colunasReceita(); // what FAZ_SOMA adds
    static const QStringList& colunasDespesa(); // what FAZ_SOMA_DESPESA adds

    // The rule of a national or RO line, kind 1 revenue (VlPrevisto, VlAtualizado, VlPeriodo,
    // VlAcumulado) or 2 expense (DOT_INICIAL, DOT_ATUAL, DEMP_BIM, DEMP_ACUMULADA, DLIQ_BIM,
    // DLIQ_ACUMULADA, DPAG_ACUMULADA and, in the sixth bimester, NPROCESSADA), over the period's dates;
    // nothing for other kinds (but kSuperavitUtilizado's, below). A revenue code without a row of its own
    // sums every budget sheet; an expense code without one, nothing: the caller asks for a line by the
    // kind of its section, as the module does.
    // SP's lines give the columns above, balances of the court ledger's entries (LancamentoRazao) dated
    // up to the period's last day, all but the revenue's forecast up to the bimester (PREVISTA,
    // regraDaPrevisaoSp), from the edition's tables of SP's revenue codes (with the group of accounts each
    // line reads) and expense classes. A code without a row reads every entry of the revenue's (or the
    // expense's) accounts.
    std::optional<regras::Regra> regraDaLinha(int codigoLinha, int codigoTipoRelatorio) const;
    // The kind of the rule of the line an OutrosSql step fills (79, the surplus of earlier years used for
    // additional credits): the appropriation changes opened from that surplus (DESALD.IE 3) and not
    // reopened from the balance, whatever their sheet, up to the period's last day (SALDO). Nothing for
    // a line no such step fills (SP's layout has none).
    static constexpr int kSuperavitUtilizado = 4;
    // The forecast up to the bimester of SP's revenue line `codigoLinha` (PREVISTA), kind 1: the entries
    // of its updated forecast's accounts booked in a month up to the bimester's last (MES, as stored),
    // whatever their date. A rule of its own, without an end, beside the line's; none for other kinds
    // and layouts.
    std::optional<regras::Regra> regraDaPrevisaoSp(int codigoLinha, int codigoTipoRelatorio) const;

    const PeriodoAnexo1& periodo() const { return m_periodo; }

    // The changes of every edition's tables that do not fit the table they change (a line, sum or
    // condition changed, removed or inserted after a code the table does not have, a code twice).
    static QStringList problemasDasEdicoes();

    // The questions that choose the intra-budget sections, each a one-row statement with no row where
    // the database has none: a revenue sheet of the codes 7 or 8, and an expense sheet whose class (the
    // federal one, else its own) is of modality 91.
    static BoundSql consultaDaReceitaIntra();
    static BoundSql consultaDaDespesaIntra();

private:
    PeriodoAnexo1 m_periodo;
    const EdicaoAnexo1* m_edicao;
};
