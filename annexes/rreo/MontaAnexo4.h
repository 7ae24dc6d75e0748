#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/Regra.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <optional>

class FbTransaction;

// What annex 4's statements take from the running module besides the year, layout and state of the
// context: the plan being computed and the fragments the module prepares. The module changes it
// between its passes (the plan, its condition) and around a previous-year statement (the end date),
// so the catalogue's statements always follow the module's current step. The dates are
// 'dd.mm.yyyy' texts the module has checked; they go into the statements as literals.
struct EstadoAnexo4
{
    QString plano = QStringLiteral("P"); // "P" capitalised plan, anything else the pay-as-you-go plan
    QString dataIni;                     // the bimester's first day
    QString dataFim;                     // the bimester's last day (moved to the previous year around
                                         // a previous-year statement)
    // The plan condition of the year, on an expense sheet's columns and its entity's (FonteDespesa,
    // TipoEntidadeDespesa, PlanoEntidadeDespesa): a statement or rule on a revenue sheet or a ledger
    // entry reads it on that record's own.
    regras::Condicao filtroPrevidencia;
    QString sqlRpNaoProcessado;       // the unprocessed-commitment column (sixth bimester) or empty
    QString filtroDotacaoAltAuxiliar; // "+ Y.DOT_ALTER_1 ..." the breakdown's change columns to add
    QVector<int> alteracoesAuxiliar;  // the bimesters of those columns (1 .. 6)
};

// How the module runs an edition of annex 4.
struct FormaAnexo4
{
    // The reserve's two sections (RPPS_ORC, RPPS_ANT) as one step of a pass.
    static constexpr const char* kReserva = "RPPS_ORC/RPPS_ANT";

    // The sections each pass computes, in order: the capitalised plan's ("P") and the pay-as-you-go
    // plan's ("F"); no second pass when the latter is empty.
    QStringList secoesPrevidenciario;
    QStringList secoesFinanceiro;
    bool resultadoSp = false;                  // SP's court: its result lines computed after the sums
    bool anteriorDigitado = false;             // without the previous exercise's database, figures typed in for it
    bool alteracoesDoBimestre = false;         // the breakdown adds the bimester's change column alone
    bool anteriorNoFimDoMes = false;           // the previous year's point is its month's last day, not the same day
    bool administracaoDigitadaNoPlano = false; // typed-in administration lines under RECEITA and DESPESA
};

// What tells a plan's records apart in a year: its entities (TIPO 8 and TIPO_PLANO_PREV), or the
// sources of its resources.
struct PlanosAnexo4
{
    bool porEmpresa = false;
    const char* fontePrevidenciario = nullptr; // FONTE_STN pattern of the capitalised plan
    const char* fonteFinanceiro = nullptr;     // of the pay-as-you-go plan
};

// The appropriation a pension expense line adds from the breakdown typed in for the annex
// (ANEXO_RREO_04_AUXILIAR, floating point, by sub-element and plan, with the change of each bimester):
// the rows of the pass's plan whose sub-element (CATEC_DESDOBRO) the line's execution pattern takes,
// as it would take a commitment of that class. DOT_INICIAL adds their appropriation; DOT_ATUAL their
// appropriation and the changes of the bimesters `alteracoes`, and a row with a null among those adds
// nothing to it, as SQL's sum of a null does. The values are doubles, not rounded: the module adds them
// to the rule's appropriation and rounds the total once, as the line's statement did.
struct DesdobramentoAnexo4
{
    // On ClasseEmpenho (the row's CATEC_DESDOBRO) or ClasseDoEmpenho (COALESCE(CATEC_DESDOBRO, CATEC)).
    regras::Condicao condicao;
    QString plano;           // TIPO_PLANO
    QVector<int> alteracoes; // 1 .. 6, the columns DOT_ALTER_n

    // A row of the table as read.
    struct Linha
    {
        QVariant catec;
        QVariant desdobro;
        QVariant plano;
        QVariant dotacao;
        QVariant alteracoes[6];
    };

    // Every row of the table, read in `tr` once for all the lines of a run.
    static QVector<Linha> le(FbTransaction& tr);
    // DOT_INICIAL and DOT_ATUAL over the rows `linhas`.
    QVariantMap valores(const QVector<Linha>& linhas) const;
};

// The kinds of line annex 4 reads from the database.
enum class TipoConsulta {
    Nenhuma,
    Receita,         // revenue records and their deductions
    Despesa,         // commitments, appropriations and, for the pension expense, the breakdown
    DespesaPorFicha, // the previous year's expense by appropriation record
    Aporte,          // ledger credits less debits of the contribution accounts
    AporteReceita,   // the periodic contributions collected as revenue
    Reserva,         // the budget reserve
    Fundos,          // the scheme's funds of earlier years
    Direito,         // ledger debits less credits of the holdings' accounts
    ReceitaSp,       // SP's court: revenue from the ledger
    AporteSp,        // SP's court: contributions from the ledger
    DespesaSp,       // SP's court: expense from the ledger
};

// The condition a line puts on the records besides its codes: the parts given, in this order.
struct CondicaoDeclarada
{
    bool doModulo = false;           // the plan's condition the module sets for its pass
    bool doPlano = false;            // the plan's own sources of the year, whatever the module's condition
    const char* fonte = nullptr;     // FONTE_STN LIKE this
    bool semFundos = false;          // no source of the scheme's funds
    bool regimeProprio = false;      // entities that run the scheme (TABEMPRESA.TIPO 8)
    const char* subfuncao = nullptr; // the appropriation's subfunction
};

// How an expense line reads the execution.
struct Execucao
{
    bool comCatec = false; // the commitment's COALESCE(CATEC_STN, CATEC) instead of its CATEC_STN
    bool auxiliar = false; // with the breakdown's appropriation (the pension expense)
    bool pago = false;     // with the payments
};

// What a "SQL" line of annex 4 reads: a row of its edition's table (the kind and what it takes), from
// which its rule is built.
struct ConsultaDeclarada
{
    TipoConsulta tipo = TipoConsulta::Nenhuma;
    QString padrao;  // revenue codes, the execution's categories, ledger accounts
    QString segundo; // the budget's categories; the deducted revenue records' codes (empty: padrao)
    CondicaoDeclarada condicao;
    Execucao execucao;
    const char* fonte = nullptr;  // holdings: the entries' source
    bool semEncerramento = false; // contributions: without the closing entries
    bool porEntidade = false;     // holdings, reserve, funds: of the capitalised plan's entities
};

struct EdicaoAnexo4;

// Line catalogue of the own pension scheme's statement (RREO annex 4): for each year 2019 to 2022, the
// lines of each plan, the sum lists by section, the result lines and the statement of every calculated
// line. Lines carry their section (TIPO_RELATORIO) and the same code repeats across sections, so every
// lookup is by code and section; the plan is the module's pass and is written into the lines by it.
// The lines, sums and statements of each edition are tables (EdicaoDeTabela), each written as the
// table it follows and its changes, and one table of editions says which variant builds which.
//
// Sections and their numbers: the reading number (declarada) and the sum number (somasDoNumero).
//   RECEITA 1/1, DESPESA 2/2, APORTE 3/-, RPPS_ORC and RPPS_ANT 4/-, DIREITO_RPPS 5/-, REC_ADM 6/3,
//   DESP_ADM 7/4, DIREITO_ADM 8/-, REC_PREV_TES 9/5, DESP_PREV_TES 10/6.
// Statement columns by kind: revenue VlPrevisto, VlAtualizado, VlAcumulado (SP also VlPrevistoBim);
// expense DOT_INICIAL, DOT_ATUAL, DEMP_ACUMULADA, DLIQ_ACUMULADA, from 2021 DPAG_ACUMULADA, and
// NPROCESSADA with the sixth bimester's fragment; contributions and holdings ACUMULADA; the budget
// reserve VLPREVISTO.
class MontaAnexo4 : public CatalogoAnexo
{
public:
    enum class Tipo { Nenhum, Receita, Despesa, Aporte, Reserva, Direito };

    MontaAnexo4(const ContextoCatalogo& contexto, const EstadoAnexo4& estado);

    // The edition of a variant: 2019 and 2020 in any layout, 2021 and 2022 national, and 2022 in SP's
    // court layout; null for any other.
    static const FormaAnexo4* formaDe(const VarianteAnexo& variante);
    // The context's edition; check disponivel() first.
    const FormaAnexo4& forma() const;
    bool disponivel() const override { return m_edicao != nullptr; }

    // setLinhasRelatorio: the lines of the current plan (the common revenue and expense lines, then the
    // plan's own), every amount at 0; with a section, that section's lines.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Every sum list of the plan's sections, in the order of their numbers.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The sum lists of sum number `tipoRelatorio` (1 to 6), each over its section's column set; none
    // for a number the year does not have.
    QVector<SomaAnexo> somasDoNumero(int tipoRelatorio) const;

    // The result line computed after sum number t: revenue total minus expense total into the expense
    // section's line totalDespesa + 1.
    struct Resultado
    {
        QString secaoReceita;
        QString secaoDespesa;
        int totalReceita = 0;
        int totalDespesa = 0;
    };
    std::optional<Resultado> calculaResultado(int tipoRelatorio) const;

    // The row of the "SQL" line `codigoLinha` of the section numbered `codigoTipoRelatorio`, in its
    // current-year form or, with `ant`, the previous-year form (the module reads it on the previous
    // exercise's database with the end date moved back); none for a combination the year does not serve.
    std::optional<ConsultaDeclarada> declarada(int codigoLinha, int codigoTipoRelatorio, bool ant) const;
    // The line as a rule (the movements up to the module's end date; the holdings' up to `data`); SP's
    // court layout (2022) reads the court's ledger by the entries' collection code without its points
    // and by their category.
    std::optional<regras::Regra> regra(int codigoLinha, int codigoTipoRelatorio, bool ant, const QDate& data) const;
    // What the line adds from the breakdown to the appropriation its rule gives (with `ant`, to the
    // previous-year form's, which the module does not print): the pension expense lines of the
    // national editions have it; none for every other line.
    std::optional<DesdobramentoAnexo4> desdobramento(int codigoLinha, int codigoTipoRelatorio, bool ant) const;

    EstadoAnexo4& estado() { return m_estado; }
    const EstadoAnexo4& estado() const { return m_estado; }

    static int numeroDaSecao(const QString& secao); // the statement number; 0 for an unknown section
    static int somaDaSecao(const QString& secao);   // the sum number; 0 for a section without sums
    static Tipo tipoDaSecao(const QString& secao);
    // The columns the sums of a section kind add (the revenue or the expense set); empty for others.
    static QStringList colunasDaSecao(const QString& secao);
    static const QStringList& secoes(); // every section, in statement-number order
    // The catalogue's pattern language ("[1,7]218.01.1;!3.1&!3.1.90;=121110303", see MontaAnexo4.cpp)
    // as a rule's condition on `coluna`: what the statements' text tests.
    static regras::Condicao condicaoDoPadrao(regras::Coluna coluna, const QString& padrao);
    // The records a line's row admits besides its codes in the module's current pass, on an expense
    // sheet's columns (see EstadoAnexo4::filtroPrevidencia).
    static regras::Condicao condicaoDaDeclarada(const CondicaoDeclarada& d, const EstadoAnexo4& estado, int ano);
    // The entries a holdings line reads besides its accounts, `plano` the row's condition.
    static regras::Condicao condicaoDoDireito(const ConsultaDeclarada& d, const regras::Condicao& plano);
    // The capitalised plan's entities: of the own scheme (TIPO 8), of plan 'P'.
    static regras::Condicao entidadesDoPlanoP();
    // The values one item of a line's pattern stands for: "[1,7]218.01.1" the prefix after each digit
    // (1218.01.1 and 7218.01.1), any other item itself.
    static QStringList alternativasDoItem(const QString& item);
    // The plan condition of `ano` for a plan (what the module sets before each pass), on an expense
    // sheet's columns as EstadoAnexo4::filtroPrevidencia is.
    static regras::Condicao filtroPrevidencia(int ano, const QString& plano);
    static const PlanosAnexo4& planosDoAno(int ano);
    // The appropriation of each budget element of `elementos` (the sheets' own class, DESDIS.CATEC)
    // in a plan's sheets of `ano`, and its changes dated from `desde` to `ate`: the values DOTACAO_i and
    // ALTERACAO_i, i the element's place in the list. What the breakdown of the pension expense
    // distributes.
    static regras::Regra dotacaoDosElementos(int ano, const QString& plano, const QStringList& elementos,
                                             const QDate& desde, const QDate& ate);

    // The changes of every edition's tables that do not fit the table they change (a line, sum or
    // statement changed, removed or inserted after a code the table does not have, a code twice).
    static QStringList problemasDasEdicoes();

private:
    EstadoAnexo4 m_estado;
    const EdicaoAnexo4* m_edicao;
};
