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
#include <functional>
#include <optional>

// The two forms of the education annex. The temporary FUNDEB's (the national layout of 2019 and 2020
// and the state courts' layouts): 115 lines (GO's court 119), the FUNDEB's deductions and limits in
// values the catalogue computes, eight sum blocks. The permanent FUNDEB's (the national layout from
// 2021): 108 lines, its indicators computed by the module, twelve sum blocks (thirteen with the
// consortium group). Each has its own report and its own calculation in the module.
enum class FormaAnexo8 { FundebTemporario, FundebPermanente };

// Line catalogue of the education annex (RREO annex 8): for the exercise year, the layout and the
// state of its context, the lines, the sum blocks and, for each line filled from the database, its
// statement by kind (consultaLigada) or, for the FUNDEB's deductions and the control of its resources
// (kinds DeducaoFundeb and ControleRecursos), its value, which the catalogue reads through the module.
//
// Every edition is a row of one table of editions (MontaAnexo8.cpp, kEdicoes) chosen by the run's
// VarianteAnexo; its lines, sum blocks and the conditions of its revenue and expense statements are
// tables written as the edition they follow plus what changes (EdicaoDeTabela), and the edition's other
// choices are named fields of it (EdicaoEnsino). Served: the national layout ("S") of 2019 to 2022, and
// the state-court layouts of GO and PI of 2019 to 2021 (PI takes the national lines and statements, GO
// has its own list of 119 lines). The state layouts of 2022 have lines but no statements, and any
// other year, layout or state has neither: disponivel() is false for all of them.
class MontaAnexo8 : public CatalogoAnexo
{
public:
    // Statement kinds of consultaLigada: what a group pass of the module asks its lines for. Not every
    // form has every kind (the temporary FUNDEB's lines have no RecursosRecebidos nor IndicadorFundeb,
    // the permanent FUNDEB's no DeducaoFundeb nor ControleRecursos).
    enum Tipo {
        Receita = 1,           // revenue: forecast, updated forecast and collections
        Despesa = 2,           // expense: appropriations, committed, liquidated and paid
        DeducaoFundeb = 3,     // DEDUCAO_FUNDEB of the temporary FUNDEB: a value
        ControleRecursos = 4,  // CONTROLE_RECURSOS of the temporary FUNDEB: a value
        Restos = 5,            // unpaid commitments of earlier exercises
        Disponibilidade = 6,   // cash of the FUNDEB and of the salário-educação
        Consorcio = 7,         // spending through public consortia (CONSORCIO_TIPICAS, DESPESA_EDUCACAO)
        RecursosRecebidos = 8, // RECURSOS_RECEBIDOS: the FUNDEB's surplus of earlier exercises
        IndicadorFundeb = 9,   // INDICADOR_FUNDEB_25: the surplus spent in the first months
        // The unpaid commitments at a day behind the temporary FUNDEB's values the module works out
        // against the cash (lines 58, 59, 61, 62 and 89; GO's 58, 59 and 92): a rule, no statement.
        APagarNaData = 10,
        // The payments from the bank accounts of the FUNDEB's sources of earlier exercises behind the
        // temporary FUNDEB's lines 61 and 62 (what the previous exercise's surplus paid): a rule, no
        // statement.
        PagoPelaConta = 11,
        // The temporary FUNDEB's deductions for the constitutional limit that sum movements of their own
        // (lines 86, 88 and 90; GO's 89, 90, 91, 93 and 94): a rule, no statement.
        DeducaoDoLimite = 12
    };

    // The SQL pieces the module prepares from its bimester, layout, state and PARAMSTN.TIPO_CONTA.
    struct Pecas
    {
        // Leaves out the commitments of the payroll and those that refer to one.
        QString comDespesaPessoal;
        QString sqlRpNaoProcessado;
        QString filtroTipoContaFu;
        QString filtroTipoContaQe;
        QString filtroInnerTipoConta;
        // Whether the run has grouped the exercise's collections by sheet, deducted sheet and month
        // (ANEXO_RECEITA_MES), grouping them on the first question: the revenue lines and the cash
        // lines of receipts of a period that ends on a month's last day then sum the grouped rows.
        // Empty: the collections.
        std::function<bool()> receitasAgrupadas;
    };

    // Runs one statement of a value routine on the module's connection and answers the named column
    // of its one row (0 for null or no row). Database errors are thrown to the caller.
    using ConsultaValor = std::function<double(const BoundSql& consulta, const QString& coluna)>;
    // Answers the named value of a rule (APagarNaData's) from the module's run; errors are thrown.
    using ValorDaRegra = std::function<double(const regras::Regra& regra, const QString& valor)>;

    // `dataFim` is the period's last day as 'dd.mm.yyyy' (every amount accumulates up to it; the
    // statements bind it, and the dates and years worked out from it, as values); `bimestre` "1" .. "6".
    // `consultaValor` and `valorDaRegra` answer the value kinds; without them they are 0.
    MontaAnexo8(const ContextoCatalogo& contexto, const QString& dataFim, const QString& bimestre, const Pecas& pecas,
                ConsultaValor consultaValor = {}, ValorDaRegra valorDaRegra = {});

    // Lines and statements for the context (see the class comment).
    bool disponivel() const override;
    // The edition's lines (also for the state layouts of 2022, which have no statements); in the
    // permanent FUNDEB's form with the context's debug switch also the consortium group (109 to 133).
    // With a section, that group's lines.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Every sum block in order; a section gives nothing (sums here cross the groups).
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // Sum block `bloco` (1 .. 8 in the temporary FUNDEB's form, 1 .. 12 in the permanent one's and 13,
    // the consortium group's, only in a debug context): each entry read by its operation (FAZ_SOMA over
    // the revenue columns, FAZ_SOMA_DESPESA "+" only over the expense columns, FAZ_SOMA_DISPONIBILIDADE
    // over FUNDEB and SALARIO_EDUCACAO). Another number gives nothing.
    QVector<SomaAnexo> somasDoBloco(int bloco) const;

    // The complete SELECT of the line for its kind, with its bound dates; for the value kinds
    // (DeducaoFundeb, ControleRecursos) the value itself as text in the C locale (it reads back to the
    // same double), nothing bound. Empty where the context, the kind or the line has none.
    BoundSql consultaLigada(int codigoLinha, int codigoTipoRelatorio) const override;

    // The rule of a revenue line (kind Receita, a line of a RECEITA_ group filled from the database)
    // where the context has statements: the forecast (VlPrevisto), the updated forecast (VlAtualizado)
    // and the collections up to the period's end (VlAcumulado) of the line's budget sheets, with the
    // deductions of the budget against them. Of an expense or consortium line (kinds Despesa and
    // Consorcio, a line of a group the module reads by them): the initial and updated appropriation,
    // the committed (without the payroll's commitments), liquidated and paid amounts up to the period's
    // end of the line's budget sheets, and, where the pieces ask for it, the committed and not
    // liquidated (NPROCESSADA). Of a carried-over commitments' line (kind Restos), up to the period's
    // end, over the sheets that have a commitment of the line by then: in the temporary FUNDEB's form
    // what is left to pay (VALOR1) and what was annulled (CANCELADA); in the permanent one's the
    // committed (EMPENHADA), liquidated, paid and annulled amounts. Of kind APagarNaData, the unpaid
    // commitments (APAGAR) a temporary FUNDEB's value is worked out from: lines 58 and 59 (the FUNDEB's
    // 60 % and 40 % commitments of the year unpaid on 31 December, in bimester 6), 61 and 62 (those
    // carried into the exercise, on 1 January, by the commitment's source) and 89 (the year's education
    // commitments of the taxes' own resources unpaid on 31 December, in bimester 6); in GO's layout, 58
    // and 59 (the liquidated and unpaid at the period's end, by the court's families 118 and 119) and 92
    // (those of the families 118/119, FUNDEB, and 101/100, PROPRIOS, unpaid on 31 December, in bimester
    // 6), each with the cash of the same sources or families at the same day (CAIXA; GO's 92
    // CAIXA_FUNDEB and CAIXA_PROPRIOS). Of kind PagoPelaConta, lines 61 and 62 outside GO's layout: the
    // budget's payments up to the period's end from the bank account details of the share's sources of
    // earlier exercises (FUNDEB). Of kind IndicadorFundeb (lines 56 and 57 of the permanent FUNDEB), the liquidations
    // of the sheets of the line's sources of earlier exercises in the first months (VLATUALIZADO: from 1 January to 31
    // March, or to the end of April, or of February in bimester 1, where the edition counts the first four months) and
    // from the month after them to the period's end (VLACUMULADO). Of kind Disponibilidade, lines 106 and 107 of the
    // temporary FUNDEB (GO's 110 and 111): the payments up to the period's end of the budget's sheets (106) or of the
    // carried-over ones (107) from the bank account details of the FUNDEB's sources (FUNDEB) and of the
    // salário-educação's (SALARIO_EDUCACAO). Of kind DeducaoDoLimite, in the temporary FUNDEB's form, up to
    // the period's end (VALOR): line 86 (GO's 89; none in PI's layout, which works it out), the Union's
    // complement (the sheets of the exercise's sources 114, 115 and 117: committed in bimester 6,
    // liquidated in the others); line 88 outside GO's layout, the budget's payments from the bank account
    // details of the taxes' own education resources of earlier exercises (2.111, or 2.001 marked 'ED'),
    // and of them those of a payment order there is (COM_ORDEM); line 90 (GO's 93), the cancellations of
    // the carried-over commitments (sheets of 3211...) of the FUNDEB's and the taxes' education sources;
    // GO's 90 and 91, the budget's liquidations in its education programmes of the families 218/219 and
    // 201/200; GO's 94, the budget's commitments of those programmes and of the families 118, 119, 101 and
    // 100 in the elements the FUNDEB law does not admit. Nothing for any other line or kind.
    std::optional<regras::Regra> regra(int codigo, int tipo) const;
    // The rule the run reads a line by: the revenue, expense, consortium, indicator, carried-over
    // commitments' and paid-from-the-accounts lines' (regra), but for the
    // temporary FUNDEB's net result (line 49), which the module reads only after its block's sums, and
    // seldom, by its rule (regra) read alone: its rule admits every budget sheet, and prepared with the
    // others it would have the run's reading read every sheet of the budget for it. The other kinds run
    // their statements or, the unpaid commitments, their rules (regra) through the module.
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;

    // The form of the context's annex (FormaAnexo8).
    FormaAnexo8 forma() const;
    bool fundebPermanente() const { return forma() == FormaAnexo8::FundebPermanente; }
    // The form a variant's annex takes, also for a year no edition serves yet (which the module refuses):
    // the permanent FUNDEB's in the national layout from 2021, the temporary one's otherwise.
    static FormaAnexo8 formaPara(const VarianteAnexo& variante);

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
    // The committed (without the payroll's commitments), liquidated and paid sums of a line's sheet
    // B.FICHA that meet `condicao` (on D and Y), up to `fim`, bound, over the sheet's movements.
    struct SomasDaDespesa
    {
        BoundSql empenhada;
        BoundSql liquidada;
        BoundSql paga;
    };
    static SomasDaDespesa somasDaDespesa(const Pecas& pecas, const BoundSql& condicao, const QDate& fim);
    // The table and the date test on `alias` of a statement's sums of collections up to `fim`, its
    // dates or months bound: the run's grouped collections where the pieces have them and the period
    // ends on a month's last day (the grouped rows know the month, not the day), else the collections.
    struct Arrecadacao
    {
        QString tabela;
        BoundSql ate;
    };
    static Arrecadacao arrecadacao(const Pecas& pecas, const QDate& fim, const QString& alias = QStringLiteral("Z"));

    // The lists' column sets of the three sum operations.
    static const QStringList& colunasSoma();
    static const QStringList& colunasSomaDespesa();
    static const QStringList& colunasSomaDisponibilidade();

    // The listing of the commitments behind an education figure (`linha` 1 .. 7) up to `data`, which
    // it binds, by the sources of the national edition of that date's year. Kept for auditing by
    // hand: nothing in the program runs it.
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
    // The problems of every table of every edition (EdicaoDeTabela::problemas), each named after its
    // table; empty when they are sound.
    static QStringList problemasDasEdicoes();

private:
    bool temEnunciados() const;
    // The rows of linhas() of code `codigo`, in its order, as the tables declare them (without their
    // captions, which only the printed lines need).
    QVector<LinhaDeclarada> declaradas(int codigo) const;
    bool linhaDeReceita(int codigo) const;
    bool deducoesLegais() const;
    std::optional<regras::Regra> regraDaDespesa(int codigo, int tipo) const;
    // The condition of a carried-over commitments' line on the commitment and its sheet (every
    // commitment for a line the edition does not list).
    regras::Condicao condicaoDosRestos(int codigo) const;
    std::optional<regras::Regra> regraDosRestos(int codigo) const;
    std::optional<regras::Regra> regraDoAPagar(int codigo) const;
    std::optional<regras::Regra> regraDoIndicador(int codigo) const;
    std::optional<regras::Regra> regraDosPagamentos(int codigo) const;
    std::optional<regras::Regra> regraDoPagoPelaConta(int codigo) const;
    std::optional<regras::Regra> regraDaDeducaoDoLimite(int codigo) const;
    void mesesDoIndicador(QDate& fim1, QDate& ini2) const;
    regras::Condicao fichasDoIndicador(int codigo) const;
    // The value `valor` of the line's APagarNaData rule, through the module (0 without one).
    double aPagar(int codigo, const QString& valor) const;

    // The statements of the temporary FUNDEB's form.
    BoundSql receitaFundebTemporario(int codigo) const;
    BoundSql despesaFundebTemporario(int codigo, int tipo) const;
    BoundSql restosFundebTemporario(int codigo) const;
    BoundSql pagamentosDasFontes() const;
    static QString pagamentosDaLinha(int nacional);
    static QString fontesFundebDoPagamento();
    BoundSql disponibilidadeFundebTemporario(int codigo) const;
    double valorDeducaoFundeb(int codigo) const;
    double valorDeducaoFundebGo(int codigo) const;
    double valorControleRecursos(int codigo) const;

    // The statements of the permanent FUNDEB's form.
    BoundSql receitaFundebPermanente(int codigo) const;
    BoundSql despesaFundebPermanente(int codigo, int tipo) const;
    BoundSql restosFundebPermanente(int codigo) const;
    BoundSql recursosRecebidos(int codigo) const;
    BoundSql indicadorFundeb(int codigo) const;
    BoundSql disponibilidadeFundebPermanente(int codigo) const;

    BoundSql p() const;           // the period's end, bound
    BoundSql inicioDoAno() const; // 1 January of the period's year, bound
    int anoFim() const;
    QString textoDaLinha(const QString& texto) const;

    QDate m_fim;
    QString m_bimestre;
    Pecas m_pecas;
    ConsultaValor m_consultaValor;
    ValorDaRegra m_valorDaRegra;
    const EdicaoEnsino* m_edicao;
};
