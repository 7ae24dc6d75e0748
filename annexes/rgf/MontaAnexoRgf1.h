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
    // The classification condition of one national line and its accrual bound (the commitments
    // accrued before that day alone; null: every one); filtroEmpresa false when the line's statement
    // leaves the calculation's entity condition out (the condition names the entities itself).
    struct FiltroComum
    {
        QString comum;
        QDate apuradoAntes;
        bool filtroEmpresa = true;
    };

    explicit MontaAnexoRgf1(const ContextoRgf1& contexto);

    bool disponivel() const override;
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // The sum lists; each adds MES1 .. MES12, TOTAL and RNPROC of its lines.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;

    // The complete SELECT of a "SQL" line: rows (MES, VALORMES), MES "01" .. "12", and "RE" for the
    // unprocessed unpaid commitments of the period. filtroAnoAtual: it runs on the exercise's
    // database (false: the previous exercise's); filtroAno "<=" with the reference month, ">=" with
    // the first month of the window in the previous exercise. agrupado: a state court's layout's
    // revenue lines read the run's grouped collections (ANEXO_RECEITA_MES) instead of the collections,
    // for the same rows. Empty without a variant.
    BoundSql consultaDaLinha(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                             const QString& mesReferencia, bool agrupado = false) const;
    // The national line's rule on one exercise's database: the liquidations of each month of the
    // window that database holds, by their month alone as the statement reads them (filtroAno "<="
    // the months 1 .. mesReferencia, ">=" the months mesReferencia .. 12), as the values MES01 ..
    // MES12, and RESTOS, the statement's "RE" row: the unpaid commitments of the context's anoRestos less
    // what was liquidated of them in that year, and EMPENHOS, how many of those commitments there are
    // (with none the statement's "RE" row is null). Nothing for the ledger's
    // line or a line without a statement; a state court's layout gives the rules of its expense lines
    // (LayoutEstadualRgf1::regraDaLinha). The rule gives what consultaDaLinha's rows give, 0 for a
    // month the statement gives no row for.
    std::optional<regras::Regra> regraDaLinha(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                                              int mesReferencia) const;
    // The kinds of rule of regraDoTipo: a line on the exercise's database (its months up to the
    // reference month, the exercise's conditions) and on the previous exercise's (the months of the
    // window after the reference month, the previous exercise's conditions, as the module asks them
    // unless its caller forces the reference month's).
    enum TipoRegra { DoExercicio = 1, DoExercicioAnterior = 2 };
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;
    // The value name of a month's liquidations, MES01 .. MES12.
    static QString valorDoMes(int mes);
    // The months a line's rule gives a value for: 1 .. mesReferencia where `ate`, mesReferencia .. 12
    // otherwise.
    static QVector<int> mesesDaRegra(bool ate, int mesReferencia);
    // The scope's entity condition as a rule reads it on the sheet's entity: not the chamber's
    // ("E" of a client that is not a chamber), the chamber's ("L", or any scope but one unit of a
    // chamber client), every entity ("C"), or the one unit `entidade` ("UG").
    static regras::Condicao escopoDaEntidade(const QString& tipoEntidade, bool clienteCamara, const QString& entidade);
    // " AND B.DT_APURACAO < ? " with the day bound; empty for a null day.
    static BoundSql apuradoAntes(const QDate& dia);
    // The condition of the national line `codigoLinha` (3, 4, 5, 7, 8, 9, 10, 12, 13, 14 or 15) as the
    // national edition of `ano` writes it, on this catalogue's scope and window (the RO court's lists
    // of 2019 are the national ones); empty for another line or year.
    FiltroComum filtroDaEdicao(int ano, int codigoLinha, bool filtroAnoAtual) const;
    // What does not fit in the tables of the national lines' conditions (EdicaoDeTabela::problemas).
    static QStringList problemasDasCondicoes();
    // What does not fit in the tables of the national lines.
    static QStringList problemasDasLinhas();
    // The revenue and limit lines of the national edition of `ano` (the net current revenue, the
    // transfers it is adjusted by, the adjusted revenue, the total expense and its three limits),
    // numbered from `primeiro` on, the n-th on level n; empty for a year without an edition. The RO,
    // MA and PI courts' layouts print the same lines under codes of their own.
    static QVector<LinhaAnexo> linhasDaRcl(int ano, int primeiro);

    // The listing of the month's personnel commitments of the catalogue's year, the month bound.
    BoundSql retornaRgfFiltro(const QString& mes) const;
    // The codes of ANEXO_RGF_01_EXECUTADA a line adds up ("7,8" for line 15 in 2021 and 2022).
    static QString cadDespesa(const QString& codigo, const QString& layout, const QString& exercicio);
    // MES1 .. MES12, TOTAL, RNPROC.
    static QStringList colunasSoma();

    const ContextoRgf1& contextoRgf1() const { return m_rgf; }

    // The classification condition of a prefix list written "p c:p !p" (p on the national chart's
    // classification when the commitment has one, c:p on its own B.CATEC, !p excluded), and the same
    // restricted to the linked pension sources 410 and 420.
    static QString condicaoLista(const QString& lista);
    static QString condicaoS410(const QString& lista);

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
    // The condition of a national line of the catalogue's year as its rule writes it, from the same
    // table as filtroDaEdicao.
    CondicaoDaRegra regraDaEdicao(int codigoLinha, bool atual, const ColunasDaParte& k) const;
    // The same as the national edition of `ano` writes it, on this catalogue's scope.
    CondicaoDaRegra regraDaEdicao(int ano, int codigoLinha, bool atual, const ColunasDaParte& k) const;
    // A list written "p c:p !p" (as condicaoLista reads it; "|" between alternatives ORed) as a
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
    // The edition of the context's year and layout; null when there is none.
    const EdicaoRgf1* edicao() const;
    // The first day of the window: the expense of earlier periods is what was accrued before it.
    QDate periodoLinha14() const;
    BoundSql consultaNacional(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                              const QString& mesReferencia) const;

    ContextoRgf1 m_rgf;
};
