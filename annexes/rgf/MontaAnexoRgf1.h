#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/JanelaDozeMeses.h"
#include "annexes/engine/Regra.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/BoundSql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

// What the state courts' layouts read beyond the national context: the RO switches of PARAMSTN and
// the link lists of the RO and PI layouts (each item of the user's list as SqlList::prefixItems takes
// it; a list of no item selects nothing), the RS report period and the kind of the client's entity.
struct ParametrosEstaduaisRgf1
{
    QString irrf, pacs, verbas, pacsReDesp;       // "S" switches a deduction on; pacsReDesp "R": PACS from revenue
    QStringList vinculosPacs2018;                 // RO 2019, previous exercise: the PACS links
    QStringList vinculosPiNovo, vinculosPiAntigo; // PI: the health programmes' links, this and the previous exercise
    QString periodoAnexoIIRs;                     // "1 - Janeiro a Abril" ...; empty matches nothing
    int tipoEntidadeCliente = 0;                  // TABEMPRESA.TIPO of the client's entity
};

// What the personnel-expense catalogue reads of the calculation it serves: one per calculation,
// filled by the module's preparation.
struct ContextoRgf1
{
    ContextoCatalogo catalogo; // year, layout, state
    QString mes;               // reference month "01" .. "12"
    QString tipoEntidade;      // "E", "L", "C" or "UG"
    QString tipoUg;            // the unit's kind ("2" chamber, "8" pension scheme)
    QString entidade;          // the unit of scope "UG"
    BoundSql filtroEmpresa;    // the entity condition on the appropriation alias C, with its values
    regras::Condicao escopo;   // the same condition as the rules read it (MontaAnexoRgf1::escopoDaEntidade)
    int anoRestos = 0;         // the commitment year of the unpaid commitments
    // The unpaid commitments are carried as extra-budget appropriations (EXTRA 'S'), not read on the
    // exercise's own ('N').
    bool restosExtraorcamentarios = false;
    bool filtroMesReferencia = true;
    ParametrosEstaduaisRgf1 estadual;

    // The twelve months the lines hold, ending in the reference month of the catalogue's year.
    JanelaDozeMeses janela() const { return JanelaDozeMeses(catalogo.ano, mes.toInt()); }
};

struct EdicaoRgf1;

// Line catalogue of the statement of personnel expense (RGF annex 1) for one calculation: the lines
// of its year, layout and state, the statement of each line filled from the expense tables and the
// sum lists: the national layout of 2019 to 2022 and the state courts' layouts of SP, RO, MA, PI, GO
// and RS (LayoutEstadualRgf1); another state's layout has no variant, so the module refuses it.
class MontaAnexoRgf1 : public CatalogoAnexo
{
public:
    // How a national line's class list makes its condition.
    enum class Forma {
        // The classes of the list "p c:p !p" (regraDaListaDeClasses); lists separated by " | " are
        // alternatives.
        Lista,
        // The classes of the list paid from the linked pension sources 410 and 420.
        S410,
        // The pension scheme's own classes of the list, on the consolidated, executive or pension
        // scheme's scope; no commitment on another.
        PrevidenciaPropria,
        // The classes of the list, the pension scheme's counted for the power its source complement
        // names; the consolidated statement takes them all.
        PorPoder,
        // The classes of the list not paid from the sources 800 to 803.
        SemFontesDaPrevidencia,
        // The classes of the list paid from the sources 800 to 802 (803 but for the chamber) with the
        // complement of the scope's power.
        PrevidenciaDoPoder,
    };
    // The condition of a national line on one exercise's database.
    struct ParteDaLinha
    {
        Forma forma = Forma::Lista;
        QString lista;
    };
    // A national line's conditions on the exercise's database and on the previous exercise's, and
    // whether it counts the commitments accrued before the window's first day alone.
    struct CondicaoDaLinha
    {
        ParteDaLinha atual;
        ParteDaLinha anterior;
        bool apuradoAntes = false;
    };
    // The row of the national lines' table of `ano` for line `codigoLinha`; nothing for another line
    // or year. The one place a national line's classes are written.
    static std::optional<CondicaoDaLinha> condicaoDaTabela(int ano, int codigoLinha);

    explicit MontaAnexoRgf1(const ContextoRgf1& contexto);

    bool disponivel() const override;
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // The sum lists; each adds MES1 .. MES12, TOTAL and RNPROC of its lines.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;

    // The national line's rule on one exercise's database: the liquidations of each month of the
    // window that database holds, by their month alone as the statement reads them (filtroAno "<="
    // the months 1 .. mesReferencia, ">=" the months mesReferencia .. 12), as the values MES01 ..
    // MES12, and RESTOS, the statement's "RE" row: the unpaid commitments of the context's anoRestos less
    // what was liquidated of them in that year, and EMPENHOS, how many of those commitments there are
    // (with none the statement's "RE" row is null); the ledger's line (2022's 25) sums its accounts'
    // entries by their month (regraDoRazao), with neither. Nothing for a line without a value read from
    // the database; a state court's layout gives the rules of its lines (LayoutEstadualRgf1::regraDaLinha).
    std::optional<regras::Regra> regraDaLinha(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                                              int mesReferencia) const;
    // The kinds of rule of regraDoTipo: a line on the exercise's database (its months up to the
    // reference month, the exercise's conditions) and on the previous exercise's (the months of the
    // window after the reference month, the previous exercise's conditions, as the module asks them
    // unless its caller forces the reference month's).
    enum TipoRegra { DoExercicio = 1, DoExercicioAnterior = 2 };
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;
    // The rule of a line of the court's ledger: MES01 .. MES12 of the months 1 .. mesReferencia (`ate`)
    // or mesReferencia .. 12, each the credits less the debits of the entries of that month, of any
    // year, in the accounts under `conta`, of an entity there is (in the scope) and an account of the
    // court's chart.
    regras::Regra regraDoRazao(const QString& conta, bool ate, int mesReferencia) const;
    // The scope's entity condition on a ledger entry's entity (of an entity there is), by its TIPO.
    regras::Condicao escopoDoRazao() const;
    // Whether a line's rule is read by its statement, which the database sums, rather than from the
    // run's readings: the ledger's few sums over many entries.
    static bool lidaPelaConsulta(const regras::Regra& regra);
    // The value name of a month's liquidations, MES01 .. MES12.
    static QString valorDoMes(int mes);
    // The months a line's rule gives a value for: 1 .. mesReferencia where `ate`, mesReferencia .. 12
    // otherwise.
    static QVector<int> mesesDaRegra(bool ate, int mesReferencia);
    // The scope's entity condition as a rule reads it on the sheet's entity: not the chamber's
    // ("E" of a client that is not a chamber), the chamber's ("L", or any scope but one unit of a
    // chamber client), every entity ("C"), or the one unit `entidade` ("UG").
    static regras::Condicao escopoDaEntidade(const QString& tipoEntidade, bool clienteCamara, const QString& entidade);
    // What does not fit in the tables of the national lines' conditions and of what their forms read
    // (EdicaoDeTabela::problemas), and the lines the commitment listing reads that the edition it names
    // has not.
    static QStringList problemasDasCondicoes();

    // What the national lines' forms read beyond their classes, each a row of one table: the sources
    // as prefixes of the source ('_' its kind), the complements of the own pension scheme's expense as
    // prefixes of the complement.
    enum class DadoDaForma {
        FontesVinculadas = 1,          // the linked pension sources (S410)
        FontesDaPrevidencia,           // the pension scheme's sources, which some lines leave out
        FontesDaPrevidenciaDaCamara,   // those the chamber's pension expense is paid from
        ComplementosDaCamara,          // the chamber's complements of the pension scheme's expense
        ComplementosDoExecutivo,       // the executive's
        FontesDaTerceirizacaoAnterior, // those the listing of 2022 on counts 3.3.90.92.34 from
    };
    static QStringList dadoDaForma(DadoDaForma dado);
    // What does not fit in the tables of the national lines.
    static QStringList problemasDasLinhas();
    // The revenue and limit lines of the national edition of `ano` (the net current revenue, the
    // transfers it is adjusted by, the adjusted revenue, the total expense and its three limits),
    // numbered from `primeiro` on, the n-th on level n; empty for a year without an edition. The RO,
    // MA and PI courts' layouts print the same lines under codes of their own.
    static QVector<LinhaAnexo> linhasDaRcl(int ano, int primeiro);

    // The listing of the personnel commitments of a month ("1" .. "12", or "01") of the catalogue's
    // year: the classes of the year's row of kListagensRgf1, of the budget sheets, every code and the
    // month bound; empty for any other month text.
    BoundSql retornaRgfFiltro(const QString& mes) const;
    // The codes of ANEXO_RGF_01_EXECUTADA a line adds up ("7,8" for line 15 in 2021 and 2022).
    static QString cadDespesa(const QString& codigo, const QString& layout, const QString& exercicio);
    // MES1 .. MES12, TOTAL, RNPROC.
    static QStringList colunasSoma();

    const ContextoRgf1& contextoRgf1() const { return m_rgf; }

    // The condition of a national line as a rule writes it, with the columns its part reads the source
    // and its complement from (the sheet's, or the unpaid commitment's).
    struct CondicaoDaRegra
    {
        regras::Condicao condicao;
        bool apuradoAntes = false; // the commitments accrued before the window's first day alone
        bool escopo = true;        // the scope's entity condition applies
        bool existe = false;       // the edition has the line (else the condition admits every row)
    };
    struct ColunasDaParte
    {
        regras::Coluna fonte;
        regras::Coluna complemento;
    };
    // The condition of a national line of the catalogue's year as its rule writes it, from its row of
    // the table (condicaoDaTabela).
    CondicaoDaRegra regraDaEdicao(int codigoLinha, bool atual, const ColunasDaParte& k) const;
    // The same as the national edition of `ano` writes it, on this catalogue's scope.
    CondicaoDaRegra regraDaEdicao(int ano, int codigoLinha, bool atual, const ColunasDaParte& k) const;
    // A list written "p c:p !p" (p a prefix of the commitment's classification, the national chart's
    // when it has one; c:p of its own; !p a prefix it must not have; "|" between alternatives ORed) as a
    // condition on the commitment's classes.
    static regras::Condicao regraDaListaDeClasses(const QString& lista);

    // What an expense line sums on one exercise's database, as its rule reads it: the condition of
    // the liquidations of the window's months, the same condition with the unpaid commitments' own
    // columns, whether only the commitments accrued before the window's first day count, whether the
    // scope's entity condition applies, the EXTRA of the appropriations the unpaid commitments are
    // read on ("S" or "N") and whether the liquidations of commitments made in the year before
    // anoRestos are left out of what was liquidated of them.
    struct DespesaDaRegra
    {
        regras::Condicao mensal;
        regras::Condicao restos;
        bool apuradoAntes = false;
        bool escopo = true;
        QString extraDosRestos;
        bool semAnoAnterior = false;
    };
    // The rule of such a line, as regraDaLinha promises: MES01 .. MES12 of the months 1 ..
    // mesReferencia (`ate`) or mesReferencia .. 12, RESTOS and EMPENHOS.
    regras::Regra regraDeDespesa(const DespesaDaRegra& despesa, bool ate, int mesReferencia) const;

private:
    static QStringList problemasDaListagem();
    // The edition of the context's year and layout; null when there is none.
    const EdicaoRgf1* edicao() const;

    ContextoRgf1 m_rgf;
};
