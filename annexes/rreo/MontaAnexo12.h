#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/VarianteAnexo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

// What of the running health annex the catalogue reads besides year, layout and state: the
// catalogue's own context, set by the module's preparation and fixed for one run.
struct ContextoSaude
{
    QDate dataFim;           // the period's last day: every amount is accumulated up to it
    QString bimestre;        // "1" .. "6"
    bool apaga = true;       // with it off the lines of the execution of unpaid commitments are inserted
    bool layout1506 = false; // the caller's choice of the LAYOUT1506 variant of the national layout (2022)
    // The committed spending leaves out the payroll's commitments ('RD'), those referring to one and
    // those without a kind.
    bool semFolha = false;
    // The expense lines give NPROCESSADA, the committed amount less the liquidated (sixth bimester).
    bool naoProcessada = false;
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
    bool apuracaoRo = false;           // RO's minimum: own resources of both exercises, both minimums shown
    bool totaisComoPartes = false;     // totals 40, 48 and 49 are shares of the whole health spending
    // The unprocessed commitments in every bimester, in the expense lines and in the applied
    // percentage.
    bool naoProcessadosSempre = false;
    bool relatorioPorSubfuncao = true; // the report of the calculation by subfunction
};

// Line catalogue of RREO annex 12 (health): which lines a year, layout and state have, the rule of each
// line filled from the database, by kind, and the sum blocks the module applies after each group.
// Plain data over its context: nothing is read or written here.
//
// Every edition is a row of one table of editions (MontaAnexo12.cpp, kEdicoes) chosen by the run's
// VarianteAnexo; its lines and the codes, sources and classes its rules read are tables written as the
// edition they follow plus what changes (EdicaoDeTabela). Two calculations exist. The one by
// subfunction (codes 1 to 108) serves the national layout of 2020 to 2022 and the state court's layout
// of RO from 2020; the one by economic class (list 1, codes 1 to 51, and a second list numbered by the
// module) serves 2019 and the state court's layout of GO up to 2022. Any other year, or another
// state's layout, gives no line and no rule, and the module refuses such a context.
class MontaAnexo12 : public CatalogoAnexo
{
public:
    // The kinds a line's rule is asked with (regra).
    enum Tipo { Receita = 1, Despesa = 2, ControlePercentual = 3, ControleRestos = 4, SemCaixa = 5 };
    // The calculation an edition's lines belong to: by economic class (2019, GO) or by subfunction.
    enum class Calculo { Nenhum, PorClasse, PorSubfuncao };

    MontaAnexo12(const ContextoCatalogo& contexto, const ContextoSaude& saude);

    // Lines, and the revenue and expense rules of the lines, for the context.
    bool disponivel() const override;
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Every sum block in order, as plain sums over the columns of their operation.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;

    // The rule of line `codigo` asked with kind `tipo`: what the line sums, from which the engine
    // derives its statement and its value over a run's grouped movements. The revenue and expense lines
    // of both calculations (in the calculation by economic class the subfunction lines are asked by
    // their NIVEL_1, 1 to 8) and the control lines of the calculation by subfunction have one, line 107
    // read from the ledger included; nothing for another line or kind. The unpaid commitments by year,
    // one line per year the database holds, have theirs apart (regraDosRestos).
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
    // without such a listing, gives an empty statement.
    BoundSql retornaSaudeFiltro(int linha, const QDate& dataFim) const;

    // --- What the lines' rules are written from, as the context's edition holds it -----------------

    const ContextoSaude& saude() const { return m_saude; }

    // A term of a revenue line: the sheets whose code starts with one of `codigos` (any code when
    // empty) and with none of `excecoes`, and whose source starts with one of `fontes` (any when empty).
    struct TermoReceita
    {
        QStringList codigos{};
        QStringList excecoes{};
        QStringList fontes{};
    };
    // The terms of revenue line `codigo`, LAYOUT1506's where the caller chose it and the national
    // layout's as the client's state reads it: the line sums the sheets of any of them, and a line
    // without terms sums nothing. Nothing where the edition has no such line.
    std::optional<QVector<TermoReceita>> termosDaReceita(int codigo) const;

    // An expense line of the calculation by subfunction: the spending of function 10 under one
    // subfunction (or the others of health, or the whole function), of the commitments of its class,
    // paid by its kind of resources, and of its modalities where it names them.
    struct DespesaDaLinha
    {
        enum Subfuncao { kOutras = -1, kFuncao = -2 };
        enum Classe { Corrente, Capital, CorrenteOuCapital, QualquerClasse };
        enum Recursos { Proprios, Outros, Transferencias };
        int subfuncao = kFuncao; // 301 to 306, kOutras (the others of health) or kFuncao
        // The programmes of the other subfunctions where the edition lists them ("10.031" ...); empty:
        // the subfunctions of the sheet outside 301 to 306.
        QStringList programas{};
        QStringList modalidades{}; // none: any
        Recursos recursos = Proprios;
        QStringList fontes{}; // the sources of the transfers of other governments
        Classe classe = QualquerClasse;
        // The classes left out of the line's class (the transfers within the government, and the
        // personnel that is not health spending): prefixes of the commitment's class.
        QStringList classesFora{};
        bool doRazao = false; // read from the court ledger (razaoDasTransferencias)
    };
    // Expense line `codigo` of the calculation by subfunction, with the resources of the context's
    // edition (LAYOUT1506's where chosen); nothing where the edition has no such line.
    std::optional<DespesaDaLinha> despesaDaLinha(int codigo) const;

    // A line of the expense by economic class that takes the commitments of a class: the class's
    // prefix and the sources the edition's lines of the classes take (none: any). Nothing for a line
    // with a condition of its own, or no such line.
    struct ClasseDaLinha
    {
        QString classe;
        QStringList fontes;
    };
    std::optional<ClasseDaLinha> classeDaLinha(int codigo) const;

    // A control line of the calculation by subfunction: the commitments of `modalidades` reported for
    // the previous exercise (DESPES.ANO_REF), or for the ones before it.
    struct ControleSaude
    {
        Tipo tipo;
        QStringList modalidades;
        bool exercicioAnterior;
    };
    std::optional<ControleSaude> controle(int codigo, Tipo tipo) const;

    // Line 107 from the court ledger (LAYOUT1506): the spending of the transfers of other governments,
    // of function 10 under `subfuncoes`, of an expense sheet, by the transfers' `fontes` and the
    // current and capital classes but `classesFora` (without points, as the ledger keeps them); each
    // value the balance of its accounts, debit or credit, and its sign in the unprocessed commitments
    // (0 where it is none of them).
    struct ColunaDoRazao
    {
        const char* valor;
        QStringList contas;
        bool devedor;
        int naoProcessada;
    };
    struct RazaoDaSaude
    {
        QStringList subfuncoes;
        QStringList fontes;
        QStringList classesFora;
        QVector<ColunaDoRazao> colunas;
    };
    static const RazaoDaSaude& razaoDasTransferencias();

    // The edition a variant builds (MontaAnexo12.cpp), or null when none covers it.
    struct EdicaoSaude;
    static const EdicaoSaude* edicaoPara(const VarianteAnexo& variante);
    // The module's choices for a variant; the defaults when no edition covers it.
    static EscolhasSaude escolhasPara(const VarianteAnexo& variante);
    // The problems of every table every edition names (EdicaoDeTabela::problemas), each named after
    // its edition and table; empty when they are sound.
    static QStringList problemasDasEdicoes();

private:
    const EdicaoSaude* edicao() const;
    QString textoDaLinha(const QString& texto) const;

    std::optional<regras::Regra> regraDeReceita(int codigo) const;
    std::optional<regras::Regra> regraDeDespesa(int codigo) const;
    // The expense of the calculation by economic class: the lines of list 1, and asked by NIVEL_1 the
    // subfunction lines.
    std::optional<regras::Regra> regraPorClasse(int codigo) const;
    std::optional<regras::Regra> regraDeControle(int codigo, Tipo tipo) const;
    // Line 107 from the ledger, where the edition reads the transfers' spending there.
    regras::Regra regraDoRazao() const;
    // A line asked with SemCaixa: the rows of the edition's own resources of health (line 45).
    std::optional<regras::Regra> regraSemCaixa(int codigo) const;
    // Whether line 45 is measured at the period's end, with the resources of the client's state's court
    // (GO, in the calculation by economic class).
    bool caixaNoFimDoPeriodo() const;

    ContextoSaude m_saude;
};
