#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

// What of the running health annex the catalogue reads besides year, layout and state: the
// catalogue's own context, set by the module's preparation and fixed for one run.
struct ContextoSaude
{
    QDate dataFim;           // the period's last day: every amount is accumulated up to it
    QString bimestre;        // "1" .. "6"
    bool apaga = true;       // with it off the lines of the execution of unpaid commitments are inserted
    bool layout1506 = false; // the caller's choice of the LAYOUT1506 variant of the national layout (2022)
    // The commitment condition of the expense statements (the 'RD' commitments and those pointing at
    // one stay out).
    QString comDespesaPessoal;
    // The NPROCESSADA column the expense statements add (sixth bimester), or empty.
    QString sqlRpNaoProcessado;
    // The entity of the health sheets (MontaAnexo12::consultaDaEntidadeDaSaude), where line 45 reads
    // its cash: null where the catalogue does not ask for it, or the database has none.
    QVariant entidadeDaSaude;
};

// A sum of the health annex: the line `alvo` receives the signed sum of the lines of `lista`, by
// the module's sum operation `operacao` (each totals its own columns and sets its own percentages).
struct SomaSaude
{
    enum Operacao { Receita, Despesa, Controles };
    Operacao operacao = Receita;
    int alvo = 0;
    QString lista;
};

// What the module's calculation does differently by edition (MontaAnexo12::calculoPara).
struct EscolhasSaude
{
    bool exercicioAnterior = false;    // the previous exercise's stored annex gives opening balances
    bool compensarDoAnterior = false;  // line 67 is the previous exercise's line 66, when its database answers
    bool canceladosDoAnterior = false; // line 64 is the previous exercise's line 63; else the balance given
    bool propriosNaFonte500 = false;   // line 45's own resources are the source 500 with complement 1002
    bool apuracaoRo = false;           // RO's minimum: own resources of both exercises, both minimums shown
    bool totaisComoPartes = false;     // totals 40, 48 and 49 are shares of the whole health spending
    // The unprocessed commitments in every bimester, in the expense statements and in the applied
    // percentage.
    bool naoProcessadosSempre = false;
    bool relatorioPorSubfuncao = true; // the report of the calculation by subfunction
};

// Line catalogue of RREO annex 12 (health): which lines a year, layout and state have, the statement
// of each line filled from the database, by kind, and the sum blocks the module applies after each
// group. Plain data over its context: nothing is read or written here.
//
// Every edition is a row of one table of editions (MontaAnexo12.cpp, kEdicoes) chosen by the run's
// VarianteAnexo; its lines and the codes and sources of its statements are tables written as the
// edition they follow plus what changes (EdicaoDeTabela). Two calculations exist. The one by
// subfunction (codes 1 to 108) serves the national layout of 2020 to 2022 and the state court's layout
// of RO from 2020; the one by economic class (list 1, codes 1 to 51, and a second list numbered by the
// module) serves 2019 and the state court's layout of GO up to 2022. Any other year, or another
// state's layout, gives no line and no statement, and the module refuses such a context.
class MontaAnexo12 : public CatalogoAnexo
{
public:
    // Statement kinds of consultaLigada; SemCaixa has a rule alone (regra).
    enum Tipo { Receita = 1, Despesa = 2, ControlePercentual = 3, ControleRestos = 4, SemCaixa = 5 };
    // The calculation an edition's lines belong to: by economic class (2019, GO) or by subfunction.
    enum class Calculo { Nenhum, PorClasse, PorSubfuncao };

    MontaAnexo12(const ContextoCatalogo& contexto, const ContextoSaude& saude);

    // Lines, and the revenue and expense statements of the lines, for the context.
    bool disponivel() const override;
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Every sum block in order, as plain sums over the columns of their operation.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The complete SELECT of line `codigo` asked with kind `tipo`, its dates bound; empty when the context, the kind or
    // the line has none (the line then keeps what it was inserted with). In the calculation by economic class
    // the subfunction lines are asked by their NIVEL_1 (1 to 8), and kind 3 once, with code 0, for the
    // unpaid commitments by year of inscription (one row per year: ANO, INSCRITOS, CANCELADOS, PAGOS,
    // APAGAR, PARCELA).
    BoundSql consultaLigada(int codigo, int tipo) const override;

    // The rule of line `codigo` asked with kind `tipo`: what the line's statement (consultaLigada)
    // sums, written once, from which the engine derives a statement and the value over a run's
    // grouped movements. The revenue and expense lines of both calculations (the subfunction lines of
    // the calculation by economic class asked by NIVEL_1, as consultaLigada) and the control lines of
    // the calculation by subfunction have one, line 107 read from the ledger included. The unpaid
    // commitments by year, one line per year the database holds, have theirs apart (regraDosRestos).
    //
    // Line 45 asked with SemCaixa: the unprocessed commitments of the year's own health resources and
    // the cash of those resources, at the exercise's end (at the period's end by the state court of GO),
    // the unpaid commitments of the year those of the exercise: EMPENHOS (unprocessed, unpaid) and SALDO
    // (the cash less the processed, unpaid). In the sixth bimester, and in every bimester where the
    // edition adds the unprocessed commitments to the expense; nothing elsewhere.
    std::optional<regras::Regra> regra(int codigo, int tipo) const;
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override { return regra(codigo, tipo); }

    // What a revenue line of the context's edition sums, as its rule reads it: `receita` chooses the
    // revenue sheets and `deducao` the deduction sheets against the sheets they reduce. With `codigos`
    // (a condition on Coluna::CodigoReceita) both are narrowed to the sheets, and to the reduced sheets,
    // whose code passes it too, so that the parts of a line split by code add up to the line. Nothing
    // where the edition has no such revenue line, or the line sums nothing (no terms).
    struct ReceitaDaLinha
    {
        regras::Condicao receita;
        regras::Condicao deducao;
    };
    std::optional<ReceitaDaLinha> receitaDaLinha(int codigo, const regras::Condicao& codigos = {}) const;

    // The unpaid commitments by year of inscription (the calculation by economic class): the years,
    // one row each (ANO, a text: DESPES.ANO_RESTO, else the year of the commitment's date), of the
    // health commitments of own resources carried unprocessed; and the rule of one of those years,
    // which gives INSCRITOS (committed before the exercise), CANCELADOS (annulled up to the period's
    // end), PAGOS (paid up to then), APAGAR (unpaid at the period's end) and PARCELA (unpaid at the
    // end of the year of inscription; nothing where the year, as stored, is neither four digits nor
    // two).
    BoundSql anosDeInscricao() const;
    regras::Regra regraDosRestos(const QString& ano) const;

    // The one-row statement of the entity whose cash line 45 reads (ContextoSaude::entidadeDaSaude):
    // that of the first sheet of function 10, where the state court of GO reads it; empty elsewhere.
    BoundSql consultaDaEntidadeDaSaude() const;

    // Which calculation the context's lines belong to.
    Calculo calculo() const;
    // List 1 (the main list of both calculations) or 2 (the second list of the calculation by economic class); any
    // other nothing.
    QVector<LinhaAnexo> linhasDaLista(int lista) const;
    // The sums of block `bloco` in the order they run: 1 to 4 and 6 to 9 in the calculation by subfunction.
    QVector<SomaSaude> somasDoBloco(int bloco) const;
    // The listing of the health commitments of line 1 (own resources) or 2 (other resources) up to
    // dataFim, by the exercise's sources, the day bound; nothing runs it. Another line, or an exercise
    // without such a listing, leaves the text ending in " AND ", which the database refuses.
    BoundSql retornaSaudeFiltro(int linha, const QDate& dataFim) const;

    // The paid-expense column of an expense condition: the payments of the matching commitments up
    // to the end date, tied to the statement's account B except in GO's single-total statements.
    BoundSql retornaFiltro(const QString& filtroDespesa) const;

    // Text pieces of the conditions: "((col LIKE 'a%') OR (col LIKE 'b%'))" and
    // "((col NOT LIKE 'a%') AND (col NOT LIKE 'b%'))".
    static QString algum(const QString& coluna, const QStringList& prefixos);
    static QString nenhum(const QString& coluna, const QStringList& prefixos);
    // The own resources of health from 2022 on the record D: the source 500 with the complement 1002,
    // of the exercise's resources ("1.500") or, with `qualquerExercicio`, of any exercise ("_.500").
    static QString propriosSaude(bool qualquerExercicio);

    // The edition a variant builds (MontaAnexo12.cpp), or null when none covers it.
    struct EdicaoSaude;
    static const EdicaoSaude* edicaoPara(const VarianteAnexo& variante);
    // The module's choices for a variant; the defaults when no edition covers it.
    static EscolhasSaude escolhasPara(const VarianteAnexo& variante);
    // The problems of every table of every edition (EdicaoDeTabela::problemas), each named after its
    // table; empty when they are sound.
    static QStringList problemasDasEdicoes();

private:
    const EdicaoSaude* edicao() const;
    BoundSql fim() const; // the period's end, bound
    QString textoDaLinha(const QString& texto) const;

    BoundSql consultaDeReceita(int codigo) const;
    std::optional<regras::Regra> regraDeReceita(int codigo) const;
    std::optional<regras::Regra> regraDeDespesa(int codigo) const;
    // The expense of the calculation by economic class: the lines of list 1, and asked by NIVEL_1 the
    // subfunction lines.
    std::optional<regras::Regra> regraPorClasse(int codigo) const;
    std::optional<regras::Regra> regraDeControle(int codigo, Tipo tipo) const;
    // Line 107 from the ledger, where the edition reads the transfers' spending there.
    regras::Regra regraDoRazao() const;
    std::optional<regras::Regra> regraSemCaixa() const;
    // Whether line 45 is measured at the period's end, from GO's sources and the health entity's cash.
    bool caixaNoFimDoPeriodo() const;
    BoundSql consultaDeDespesa(int codigo) const;
    BoundSql consultaDeControle(int codigo, Tipo tipo) const;
    BoundSql despesaDoRazao() const;
    BoundSql restosPorAnoDeInscricao() const;

    BoundSql receita(const QString& r) const;
    // The per-record expense statement; `categoriaDaConta` is the commitment's category as the
    // condition writes it, rewritten to the record B where the records are selected.
    BoundSql despesaPorFicha(const QString& c, const QString& categoriaDaConta = QStringLiteral("Y.CATEC_STN")) const;
    // GO's single-total expense statement: every matching record's appropriation and the line's
    // commitments, liquidations and payments in one row.
    BoundSql despesaTotal(const QString& c) const;
    BoundSql controle(const BoundSql& k) const;

    ContextoSaude m_saude;
};
