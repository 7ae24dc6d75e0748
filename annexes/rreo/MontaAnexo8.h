#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/DespesaAgrupada.h"
#include "annexes/engine/LeituraCompartilhada.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/BoundSql.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

// What one edition of the catalogue chooses.
struct EdicaoAnexo8
{
    bool go = false;                   // GO's court: its own list, the national lines four codes further on
    bool pi = false;                   // PI's court: the national lists, its own parts of the financing block
    bool enunciados = false;           // it has statements (otherwise lines alone, and no run)
    bool codigos2020 = false;          // the revenue and expense codes and sources of 2020 on, the consortium
                                       // statements, the deductions of the cash lines
    bool pagamentosRateadosGo = false; // GO's line 69 from the payments apportioned to its sources
};

// Line catalogue of the education annex (RREO annex 8): for the exercise year, the layout and the
// state of its context, the lines, the sum blocks and, for each line filled from the database, its
// statement (kinds 1, 2, 5, 6, 7) or its value (kinds 3 and 4, which run their own queries through
// the module's reader).
//
// Served here: the national layout ("S") of 2019 and 2020, and the state-court layouts of GO and PI
// of 2019 to 2021 (PI takes the national lists and statements; GO has its own list of 119 lines).
// The state layouts of 2022 have lines but no statements, and any other year, layout or state has
// neither: disponivel() is false for all of them. The national layout of 2021 and 2022 has a
// catalogue of its own that is not part of this one.
class MontaAnexo8 : public CatalogoAnexo
{
public:
    // Statement kinds of consultaDoTipo, as the fill rules up to 2020 ask for them.
    enum Tipo {
        Receita = 1,          // RECEITA_IMPOSTOS, RECEITA_FINANCIAMENTO, RECEITA_FUNDEB
        Despesa = 2,          // DESPESA_FUNDEB, TIPICAS_MDE, FINANCIAMENTO_ENSINO
        DeducaoFundeb = 3,    // DEDUCAO_FUNDEB: a value
        ControleRecursos = 4, // CONTROLE_RECURSOS: a value
        Restos = 5,           // RESTOS
        Disponibilidade = 6,  // DISP_FINANCEIRA
        Consorcio = 7         // CONSORCIO_TIPICAS (no list of these years has it)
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
        // Whether the run has grouped each kind of expense movement: the expense lines then sum the
        // grouped rows (DespesaAgrupada) wherever they answer the same. Empty: the movements.
        DespesaAgrupada::Agrupadas agrupadas;
        // Whether the run has grouped the exercise's collections by sheet, deducted sheet and month
        // (ANEXO_RECEITA_MES), grouping them on the first question: the revenue lines and the cash
        // lines of receipts of a period that ends on a month's last day then sum the grouped rows.
        // Empty: the collections.
        std::function<bool()> receitasAgrupadas;
    };

    // Runs one statement of a value routine on the module's connection and answers the named column
    // of its one row (0 for null or no row). Database errors are thrown to the caller.
    using ConsultaValor = std::function<double(const BoundSql& consulta, const QString& coluna)>;

    // `dataFim` is the period's last day as 'dd.mm.yyyy' (every amount accumulates up to it; the
    // statements bind it, and the dates and years worked out from it, as values); `bimestre` "1" .. "6".
    MontaAnexo8(const ContextoCatalogo& contexto, const QString& dataFim, const QString& bimestre, const Pecas& pecas,
                ConsultaValor consultaValor);

    // Lines and statements for the context (see the class comment).
    bool disponivel() const override;
    // The national list of 115 lines or GO's of 119 (also for GO and PI of 2022, which have no
    // statements); with a section, that group's lines.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Every sum block, 1 to 8, in order; a section gives nothing (sums here cross the groups).
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // Sum block `bloco` (1 .. 8): each entry read by its operation (FAZ_SOMA over the revenue
    // columns, FAZ_SOMA_DESPESA "+" only over the expense columns, FAZ_SOMA_DISPONIBILIDADE over
    // FUNDEB and SALARIO_EDUCACAO). Another number gives nothing.
    QVector<SomaAnexo> somasDoBloco(int bloco) const;

    // The complete SELECT of the line for kinds 1, 2, 5, 6 and 7, with its bound dates; for kinds 3
    // and 4 the value itself as text in the C locale (it reads back to the same double), nothing bound.
    // Empty where the context has no such routine.
    BoundSql consultaLigada(int codigoLinha, int codigoTipoRelatorio) const override;

    // The three sum operations: FAZ_SOMA, FAZ_SOMA_DESPESA ("+" only) and FAZ_SOMA_DISPONIBILIDADE.
    enum class OperacaoSoma { Soma, Despesa, Disponibilidade };
    // The sum of `lista` into `alvo` by the operation's columns and reading of the list.
    static SomaAnexo somaDaOperacao(int alvo, const QString& lista, OperacaoSoma operacao);

    // The shapes both catalogues of the annex (this one and the national one of 2021) keep their line
    // lists and sum blocks in, and what they make of them.
    struct LinhaDaLista
    {
        int codigo;
        int n1, n2, n3;
        const char* filtro;
        const char* descricao;
    };
    struct GrupoDaLista
    {
        const char* nome;
        QVector<LinhaDaLista> linhas;
    };
    struct BlocoDeSomas
    {
        OperacaoSoma operacao;
        QVector<QPair<int, const char*>> somas;
    };
    // The line of `grupo` as inserted, its text as written.
    static LinhaAnexo linhaDaLista(const LinhaDaLista& linha, const QString& grupo);
    // Each sum of the block, read by the block's operation.
    static QVector<SomaAnexo> somasDe(const BlocoDeSomas& bloco);
    // The sums of blocks 1 .. ultimo in order, as `doBloco` gives each.
    static QVector<SomaAnexo> somasDosBlocos(int ultimo, const std::function<QVector<SomaAnexo>(int)>& doBloco);
    // The committed (without the payroll's commitments), liquidated and paid sums of a line's sheet
    // B.FICHA that meet `condicao` (on D and Y), up to `fim`, bound: over the run's grouped movements
    // where the pieces allow them (DespesaAgrupada), else over the sheet's movements.
    struct SomasDaDespesa
    {
        BoundSql empenhada;
        BoundSql liquidada;
        BoundSql paga;
    };
    static SomasDaDespesa somasDaDespesa(const Pecas& pecas, const QString& condicao, const QDate& fim);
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

    // The statement pieces of code block C (and of its GO and PI variants) that the module runs.
    // Line 86: expense of the FUNDEB complement sources, committed in bimester 6, else liquidated.
    BoundSql sqlComplementacao() const;
    // Line 88: payments of the previous exercise's own education sources; `comOrdpag` keeps the
    // join on the payment order.
    BoundSql sqlSuperavitImpostos(bool comOrdpag) const;
    // Line 89: commitments of the year still to be paid on 31 December (EMPENHOS) and the cash of
    // the same resources then (SALDO), selected by `condicaoFonte` on D (a DESDIS on the first, a
    // DESCON_DETALHE on the second).
    BoundSql sqlApagarDoAno(const QString& condicaoFonte) const;
    BoundSql sqlSaldoDoAno(const QString& condicaoFonte) const;
    // The national lines' reading of the unpaid commitments of the year on 31 December of
    // `anoDoCalculo` (committed in the period's year): line 89's (EMPENHOS, as sqlApagarDoAno of
    // fonteImpostosEnsino) and the FUNDEB's 60 % and 40 % shares of lines 58 and 59 (FUNDEB_60,
    // FUNDEB_40) in one statement, which the module runs once per run.
    BoundSql sqlApagarNacional(int anoDoCalculo) const;
    // The same of the commitments carried into the exercise (on 1 January, of the extra-budget sheets)
    // for lines 61 and 62 (FUNDEB_60, FUNDEB_40).
    BoundSql sqlApagarAnterior() const;
    // The lines answered from one statement they share with the other lines of their group (lines 101
    // and 102, and 106 and 107, of the national numbering); an empty statement for any other line, or
    // where the context has no statements.
    LeituraCompartilhada leituraCompartilhada(int codigo, int tipo) const;
    // The sources of line 89 on the national codes, and GO's two families of its own code.
    static QString fonteImpostosEnsino();
    static QString fonteGrupoGo(const QString& a, const QString& b);
    // Line 90: cancellations of carried-over education commitments (CANCELADO).
    BoundSql sqlCancelados() const;
    // GO's line 90 and 91: liquidated expense of the court code families.
    BoundSql sqlLiquidadoGo(const QString& a, const QString& b) const;
    // GO's line 94: committed expense of the elements the FUNDEB law does not admit.
    BoundSql sqlNaoAdmitidasGo() const;

    // The edition of a variant this catalogue serves, or null.
    static const EdicaoAnexo8* edicaoDaVariante(const VarianteAnexo& variante);

private:
    bool temEnunciados() const;
    bool listaGo() const;

    BoundSql filtroReceita(int codigo) const;
    BoundSql filtroDespesa(int codigo, int tipo) const;
    BoundSql filtroRestos(int codigo) const;
    QString condicaoRestos(int nacional) const;
    BoundSql pagamentosDasFontes() const;
    static QString pagamentosDaLinha(int nacional);
    static QString fontesFundebDoPagamento();
    BoundSql filtroDisponibilidade(int codigo) const;
    double valorDeducaoFundeb(int codigo) const;
    double valorDeducaoFundebGo(int codigo) const;
    double valorControleRecursos(int codigo) const;

    BoundSql p() const; // the period's end, bound
    int anoFim() const;

    QDate m_fim;
    QString m_bimestre;
    Pecas m_pecas;
    ConsultaValor m_consultaValor;
    const EdicaoAnexo8* m_edicao;
};
