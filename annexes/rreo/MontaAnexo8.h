#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/Regra.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/BoundSql.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The two forms of the education annex. The temporary FUNDEB's (the national layout of 2019 and 2020
// and the state courts' layouts): 115 lines (GO's court 119), the FUNDEB's deductions and limits in
// values the module works out, eight sum blocks. The permanent FUNDEB's (the national layout from
// 2021): 108 lines, its indicators computed by the module, twelve sum blocks (thirteen with the
// consortium group). Each has its own report and its own calculation in the module.
enum class FormaAnexo8 { FundebTemporario, FundebPermanente };

// Line catalogue of the education annex (RREO annex 8): for the exercise year, the layout and the
// state of its context, the lines, the sum blocks and the rule of each line filled from the database,
// by kind (regra).
//
// Every edition is a row of one table of editions (MontaAnexo8.cpp, kEdicoes) chosen by the run's
// VarianteAnexo; its lines, sum blocks and the conditions of its lines are tables written as the
// edition they follow plus what changes (EdicaoDeTabela), and the edition's other choices are named
// fields of it (EdicaoEnsino). Served: the national layout ("S") of 2019 to 2022, and the state-court
// layouts of GO and PI of 2019 to 2021 (PI takes the national lines and rules, GO has its own list of
// 119 lines: the national ones three or four codes further on, and deductions of its own). The state
// layouts of 2022 have lines but no rules, and any other year, layout or state has neither:
// disponivel() is false for all of them.
class MontaAnexo8 : public CatalogoAnexo
{
public:
    // The kinds of a line's rule: what a group pass of the module asks its lines for, or the values it
    // works out from them. Not every form has every kind (the temporary FUNDEB's lines have no
    // RecursosRecebidos nor IndicadorFundeb, the permanent FUNDEB's no DeducaoFundeb nor
    // ControleRecursos).
    enum Tipo {
        Receita = 1, // revenue: forecast, updated forecast and collections
        Despesa = 2, // expense: appropriations, committed, liquidated and paid
        // DEDUCAO_FUNDEB of the temporary FUNDEB, a value the module works out: GO's liquidated (or
        // committed) expense of its families 218 and 219, and of 118 and 119 in the elements the FUNDEB
        // law does not admit (lines 61, 62, 64 and 65), a rule; the other lines from the unpaid
        // commitments and the cash (APagarNaData) and the payments (PagoPelaConta).
        DeducaoFundeb = 3,
        ControleRecursos = 4,  // CONTROLE_RECURSOS of the temporary FUNDEB: the value of the line's rule
        Restos = 5,            // unpaid commitments of earlier exercises
        Disponibilidade = 6,   // cash of the FUNDEB and of the salário-educação
        Consorcio = 7,         // spending through public consortia (CONSORCIO_TIPICAS, DESPESA_EDUCACAO)
        RecursosRecebidos = 8, // RECURSOS_RECEBIDOS: the FUNDEB's surplus of earlier exercises
        IndicadorFundeb = 9,   // INDICADOR_FUNDEB_25: the surplus spent in the first months
        // The unpaid commitments at a day behind the temporary FUNDEB's values the module works out
        // against the cash (lines 58, 59, 61, 62 and 89; GO's 58, 59 and 92).
        APagarNaData = 10,
        // The payments from the bank accounts of the FUNDEB's sources of earlier exercises behind the
        // temporary FUNDEB's lines 61 and 62 (what the previous exercise's surplus paid).
        PagoPelaConta = 11,
        // The temporary FUNDEB's deductions for the constitutional limit that sum movements of their own
        // (lines 86, 88 and 90; GO's 89, 90, 91, 93 and 94).
        DeducaoDoLimite = 12
    };

    // What the module prepares from its bimester, layout, state and PARAMSTN.TIPO_CONTA.
    struct Pecas
    {
        // The expense gives what is committed and not liquidated (NPROCESSADA): in bimester 6, and in
        // GO's layout in every bimester.
        bool naoProcessada = false;
        // How the withholding lines tell the bank accounts of the FUNDEB and of the salário-educação
        // apart: by the account's type (DESCON.TIPO, PARAMSTN.TIPO_CONTA 'S'), or else by its detail's
        // source, one of the LIKE patterns of `fontesFundeb` or of `fontesSalario`.
        bool contasPorTipo = false;
        QStringList fontesFundeb;
        QStringList fontesSalario;
    };

    // `dataFim` is the period's last day as 'dd.mm.yyyy' (every amount accumulates up to it; the rules
    // and statements bind it, and the dates and years worked out from it, as values); `bimestre` "1" ..
    // "6".
    MontaAnexo8(const ContextoCatalogo& contexto, const QString& dataFim, const QString& bimestre, const Pecas& pecas);

    // Lines and rules for the context (see the class comment).
    bool disponivel() const override;
    // The edition's lines (also for the state layouts of 2022, which have no rules); in the permanent
    // FUNDEB's form with the context's debug switch also the consortium group (109 to 133). With a
    // section, that group's lines.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Every sum block in order; a section gives nothing (sums here cross the groups).
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // Sum block `bloco` (1 .. 8 in the temporary FUNDEB's form, 1 .. 12 in the permanent one's and 13,
    // the consortium group's, only in a debug context): each entry read by its operation (FAZ_SOMA over
    // the revenue columns, FAZ_SOMA_DESPESA "+" only over the expense columns, FAZ_SOMA_DISPONIBILIDADE
    // over FUNDEB and SALARIO_EDUCACAO). Another number gives nothing.
    QVector<SomaAnexo> somasDoBloco(int bloco) const;

    // The rule of kind `tipo` of line `codigo`, up to the period's end where not said otherwise; nothing
    // for another line or kind, or where the context has no rules:
    //  - Receita (a line of a RECEITA_ group filled from the database): the forecast (VlPrevisto), the
    //    updated forecast (VlAtualizado) and the collections (VlAcumulado) of the line's budget sheets,
    //    with the deductions of the budget against them;
    //  - Despesa and Consorcio (a line of a group the module reads by them): the initial and updated
    //    appropriation, the committed (without the payroll's commitments), liquidated and paid amounts
    //    of the line's budget sheets and, where the pieces ask for it, the committed and not liquidated
    //    (NPROCESSADA);
    //  - Restos: over the sheets that have a commitment of the line by the period's end, in the
    //    temporary FUNDEB's form what is left to pay (VALOR1) and what was annulled (CANCELADA); in the
    //    permanent one's the committed (EMPENHADA), liquidated, paid and annulled amounts;
    //  - APagarNaData, the unpaid commitments (APAGAR) a temporary FUNDEB's value is worked out from:
    //    lines 58 and 59 (the FUNDEB's 60 % and 40 % commitments of the year unpaid on 31 December, in
    //    bimester 6), 61 and 62 (those carried into the exercise, on 1 January, by the commitment's
    //    source) and 89 (the year's education commitments of the taxes' own resources unpaid on 31
    //    December, in bimester 6); in GO's layout, 58 and 59 (the liquidated and unpaid at the period's
    //    end, by the court's families 118 and 119) and 92 (those of the families 118/119, FUNDEB, and
    //    101/100, PROPRIOS, unpaid on 31 December, in bimester 6), each with the cash of the same sources
    //    or families at the same day (CAIXA; GO's 92 CAIXA_FUNDEB and CAIXA_PROPRIOS);
    //  - PagoPelaConta, lines 61 and 62 outside GO's layout: the budget's payments from the bank account
    //    details of the share's sources of earlier exercises (FUNDEB);
    //  - DeducaoFundeb, GO's lines 61 and 62 (the budget's liquidations of its education programmes of
    //    the families 218 and 219, from 2020 line 61's commitments) and 64 and 65 (those of 118 and 119 in
    //    the elements the FUNDEB law does not admit), as FUNDEB;
    //  - ControleRecursos, line 68 (GO's 71): the cash of the FUNDEB's bank accounts less its carried
    //    commitments, on 1 January (SALDO); line 69 (GO's 72): what was paid from the accounts of its
    //    sources of earlier exercises up to 31 March (VALOR; GO's from 2021, of the budget's sheets, by a
    //    source the table of sources has);
    //  - RecursosRecebidos, lines 31 and 32 of the permanent FUNDEB: the carried commitments
    //    (DESPESA_EMP_ACUMULADA) and the cash (SALDO) of the line's sources on 1 January;
    //  - IndicadorFundeb (lines 56 and 57 of the permanent FUNDEB): the liquidations of the sheets of the
    //    line's sources of earlier exercises in the first months (VLATUALIZADO: from 1 January to 31
    //    March, or to the end of April, or of February in bimester 1, where the edition counts the first
    //    four months) and from the month after them to the period's end (VLACUMULADO);
    //  - Disponibilidade: the cash of the FUNDEB's and the salário-educação's bank accounts on 1 January
    //    (the temporary FUNDEB's line 103, GO's 107; the permanent one's 102), and the payments up to the
    //    period's end from those accounts of the budget's sheets (106, GO's 110), of the carried-over
    //    ones (107, GO's 111) or of both (the permanent FUNDEB's 104), as FUNDEB and SALARIO_EDUCACAO;
    //    the receipts up to the period's end of the sheets of receitasDoCaixa, with the deductions booked
    //    against them, with or without a forecast, where the edition counts them (the temporary FUNDEB's
    //    104 and 108, GO's 108 and 112; the permanent one's 103); the bank reconciliation at the
    //    period's end of the accounts of those resources open then (the temporary FUNDEB's 114, GO's 118);
    //    and the withholdings and amounts to recover (the temporary FUNDEB's 111 to 113, GO's 115 to 117;
    //    the permanent one's 106 and 107): the collections and payments up to the period's end of the
    //    extra-budget records of the line's accounts (retencoes) through those bank accounts, and in the
    //    permanent FUNDEB's form, where a collection's sheet has no such record, the collections booked to
    //    the line's accounts, and the bank statement's credits (106) or debits (107) reconciled by the
    //    period's end and not yet posted;
    //  - DeducaoDoLimite, in the temporary FUNDEB's form (VALOR): line 86 (GO's 89; none in PI's layout,
    //    which works it out), the Union's complement (the sheets of the exercise's sources 114, 115 and
    //    117: committed in bimester 6, liquidated in the others); line 88 outside GO's layout, the
    //    budget's payments from the bank account details of the taxes' own education resources of
    //    earlier exercises (2.111, or 2.001 marked 'ED'), and of them those of a payment order there is
    //    (COM_ORDEM); line 90 (GO's 93), the cancellations of the carried-over commitments (sheets of
    //    3211...) of the FUNDEB's and the taxes' education sources; GO's 90 and 91, the budget's
    //    liquidations in its education programmes of the families 218/219 and 201/200; GO's 94, the
    //    budget's commitments of those programmes and of the families 118, 119, 101 and 100 in the
    //    elements the FUNDEB law does not admit.
    std::optional<regras::Regra> regra(int codigo, int tipo) const;
    // The rule the run reads a line by in a group pass: the revenue, expense, consortium, indicator,
    // carried-over commitments', surplus and cash lines' (regra), but for the temporary FUNDEB's net
    // result (line 49), which the module reads only after its block's sums, and seldom, by its rule
    // (regra) read alone: its rule admits every budget sheet, and prepared with the others it would have
    // the run's reading read every sheet of the budget for it. The module works out the other kinds'
    // values from their rules (regra).
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;

    // The form of the context's annex (FormaAnexo8).
    FormaAnexo8 forma() const;
    bool fundebPermanente() const { return forma() == FormaAnexo8::FundebPermanente; }
    // The form a variant's annex takes, also for a year no edition serves yet (which the module refuses):
    // the permanent FUNDEB's in the national layout from 2021, the temporary one's otherwise.
    static FormaAnexo8 formaPara(const VarianteAnexo& variante);

    // The period's last day, its bimester ("1" .. "6") and the module's pieces the catalogue was built
    // with.
    const QDate& fim() const { return m_fim; }
    const QString& bimestre() const { return m_bimestre; }
    const Pecas& pecas() const { return m_pecas; }

    // What a line's rule takes, from the edition's tables (every sheet for a line a table does not
    // list). A revenue line's sheets and its deductions (the deduction sheets, on the sheets they
    // reduce: CodigoDeduzida, FonteDeduzida).
    struct CondicoesDaReceita
    {
        regras::Condicao receita;
        regras::Condicao deducoes;
    };
    CondicoesDaReceita condicoesDaReceita(int codigo) const;
    // An expense (Despesa) or consortium (Consorcio) line's sheets; nothing where the edition has no
    // table of that kind.
    std::optional<regras::Condicao> condicaoDaDespesa(int codigo, int tipo) const;
    // Whether the expense counts only the natures of education spending: the committed, liquidated and
    // paid amounts judged by the commitment's own nature (ClasseDoEmpenho), the surplus spent in the
    // first months by the budget line's.
    bool naturezasDeEnsino() const;
    // The natures of education spending, on the sheet's nature (ClasseDespesa).
    static regras::Condicao naturezaDeEnsino();
    // A carried-over commitments' line's condition on the commitment and its sheet.
    regras::Condicao condicaoDosRestos(int codigo) const;
    // The sources of earlier exercises of the sheets whose liquidations count for the surplus spent
    // (lines 56 and 57), and the first months the surplus may be spent in, up to `fim1`, and the rest
    // of the period, from `ini2`.
    regras::Condicao fontesDoIndicador(int codigo) const;
    void mesesDoIndicador(QDate& fim1, QDate& ini2) const;
    // The permanent FUNDEB's cash lines' sources and revenue codes, as LIKE patterns: the FUNDEB's
    // (fontesFundeb, codigosFundeb) and the salário-educação's (fontesSalario, codigosSalario). Null in
    // the temporary FUNDEB's form.
    struct ConjuntosDeCaixa
    {
        QStringList fontesFundeb, fontesSalario, codigosFundeb, codigosSalario;
    };
    const ConjuntosDeCaixa* conjuntosDeCaixa() const;
    // A cash line of receipts (the temporary FUNDEB's 104 and 108, GO's 108 and 112; the permanent
    // one's 103): the FUNDEB's and the salário-educação's revenue sheets, by their codes and sources,
    // from the edition's tables, and whether the deductions booked against them count (always in the
    // permanent FUNDEB's form). Nothing for another line, or where the context has no rules.
    struct ReceitasDoCaixa
    {
        regras::Condicao fundeb;
        regras::Condicao salario;
        bool deducoes = true;
    };
    std::optional<ReceitasDoCaixa> receitasDoCaixa(int codigo) const;

    // The three sum operations: FAZ_SOMA, FAZ_SOMA_DESPESA ("+" only) and FAZ_SOMA_DISPONIBILIDADE.
    enum class OperacaoSoma { Soma, Despesa, Disponibilidade };
    // The sum of `lista` into `alvo` by the operation's columns and reading of the list.
    static SomaAnexo somaDaOperacao(int alvo, const QString& lista, OperacaoSoma operacao);
    // A sum block as its table keeps it: the operation and each sum's target and list.
    struct BlocoDeSomas
    {
        OperacaoSoma operacao = OperacaoSoma::Soma;
        QVector<QPair<int, const char*>> somas;
    };

    // The lists' column sets of the three sum operations.
    static const QStringList& colunasSoma();
    static const QStringList& colunasSomaDespesa();
    static const QStringList& colunasSomaDisponibilidade();

    // The listing of the commitments behind an education figure (`linha` 1 .. 7) up to `data`, by the
    // row of that date's year of kListagensEnsino, the day and every code bound; empty for a year or a
    // line without a listing. Kept for auditing by hand: nothing in the program runs it.
    static BoundSql retornaEnsinoFiltro(int linha, const QDate& data);

    // The edition a context builds (MontaAnexo8.cpp): its variant's, or what the court of the client's
    // state asks of it; null when none covers it.
    struct EdicaoEnsino;
    static const EdicaoEnsino* edicaoPara(const ContextoCatalogo& contexto);
    // What of the edition the module's calculation asks: whether the court's layout adds the FUNDEB
    // law's and the LDB's deductions (GO: lines SN, the national ones moved by three or four), and
    // whether line 86 is worked out from the FUNDEB's receipts (PI) rather than read.
    struct Apuracao
    {
        bool deducoesLegais = false;
        bool complementacaoPelasReceitas = false;
    };
    static Apuracao apuracaoPara(const ContextoCatalogo& contexto);
    // The problems of every table an edition names (EdicaoDeTabela::problemas), each named after the
    // edition and the table, each table once; empty when they are sound.
    static QStringList problemasDasEdicoes();
    // The years and layouts the editions build, for the tables read beside them.
    static QVector<VarianteAnexo> variantesDasEdicoes();

private:
    bool temEnunciados() const;
    // The rows of linhas() of code `codigo`, in its order, as the tables declare them (without their
    // captions, which only the printed lines need).
    QVector<LinhaDeclarada> declaradas(int codigo) const;
    bool linhaDeReceita(int codigo) const;
    bool deducoesLegais() const;
    // The national line a line of the context's list stands for: itself but in GO's layout, whose list
    // moves the national lines from 63 on three codes and from 91 on four; 0 for GO's own lines.
    int nacional(int codigo) const;
    std::optional<regras::Regra> regraDaReceita(int codigo) const;
    std::optional<regras::Regra> regraDaDespesa(int codigo, int tipo) const;
    std::optional<regras::Regra> regraDosRestos(int codigo) const;
    std::optional<regras::Regra> regraDoAPagar(int codigo) const;
    std::optional<regras::Regra> regraDoIndicador(int codigo) const;
    std::optional<regras::Regra> regraDoCaixa(int codigo) const;
    std::optional<regras::Regra> regraDoPagoPelaConta(int codigo) const;
    std::optional<regras::Regra> regraDaDeducaoDoLimite(int codigo) const;
    std::optional<regras::Regra> regraDaDeducaoFundeb(int codigo) const;
    std::optional<regras::Regra> regraDoControle(int codigo) const;
    std::optional<regras::Regra> regraDosRecursosRecebidos(int codigo) const;
    std::optional<regras::Regra> regraDaRetencao(int codigo) const;
    // The bank accounts of the FUNDEB's resources (`fundeb`) or of the salário-educação's, as the pieces
    // tell them apart; nothing where they name no source.
    std::optional<regras::Condicao> contasDaRetencao(bool fundeb) const;

    QDate m_fim;
    QString m_bimestre;
    Pecas m_pecas;
    const EdicaoEnsino* m_edicao;
};
