#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/BoundSql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

// A line's expense statement over the run's grouped movements (ANEXO_DESPESA_MES), in the parts it
// sums, for a reading that answers it in memory (LeituraDespesaRgf1). Each condition is the text of
// its part's WHERE clause, with its values, on that part's aliases: B the grouped liquidations of the
// window's months with their sheet C and entity D; A the grouped commitments of the unpaid year, with
// C and D; Z what was liquidated of them in that year, with Y and T.
struct DespesaAgrupadaRgf1
{
    BoundSql mensal;             // the liquidations of the months...
    QString operadorMes;         // ..."<=" or ">=" ...
    int mes = 0;                 // ...the bound month
    QString periodo;             // " AND B.DT_APURACAO < '01.05.2019' ", or empty
    BoundSql empenhos;           // the unpaid commitments of anoRestos
    BoundSql liquidadas;         // their liquidations in anoRestos
    int anoRestos = 0;           // A.ANO and Z.ANO
    bool semAnoAnterior = false; // the liquidations of commitments of anoRestos - 1 left out
};

// What the state courts' layouts read beyond the national context: the RO switches of PARAMSTN and
// the link lists of the RO and PI layouts (conditions with their bound prefixes), the RS report
// period and the kind of the client's entity.
struct ParametrosEstaduaisRgf1
{
    QString irrf, pacs, verbas, pacsReDesp; // "S" switches a deduction on; pacsReDesp "R": PACS from revenue
    BoundSql filtroPacs2018;                // RO 2019, previous exercise: the PACS links
    BoundSql filtroPiNovo, filtroPiAntigo;  // PI: the health programmes' links, this and the previous exercise
    QString periodoAnexoIIRs;               // "1 - Janeiro a Abril" ...; empty matches nothing
    int tipoEntidadeCliente = 0;            // TABEMPRESA.TIPO of the client's entity
};

// What the personnel-expense catalogue reads of the calculation it serves: one per calculation,
// filled by the module's preparation.
struct ContextoRgf1
{
    ContextoCatalogo catalogo; // year, layout, state
    QString mes;               // reference month "01" .. "12"
    QString mesesAnoAnterior;  // first month of the window in the previous exercise, "02" .. "13"
    QString tipoEntidade;      // "E", "L", "C" or "UG"
    QString tipoUg;            // the unit's kind ("2" chamber, "8" pension scheme)
    QString entidade;          // the unit of scope "UG"
    BoundSql filtroEmpresa;    // the entity condition on the appropriation alias C, with its values
    QString filtroRestos;      // the commitment year of the unpaid commitments, " (2020) "
    QString filtroExtra;       // "S" or "N": the appropriations the unpaid commitments come from
    bool filtroMesReferencia = true;
    ParametrosEstaduaisRgf1 estadual;
};

struct EdicaoRgf1;

// Line catalogue of the statement of personnel expense (RGF annex 1) for one calculation: the lines
// of its year, layout and state, the statement of each line filled from the expense tables and the
// sum lists: the national layout of 2019 to 2022 and the state courts' layouts of SP, RO, MA, PI, GO
// and RS (LayoutEstadualRgf1); another state's layout has no variant, so the module refuses it.
class MontaAnexoRgf1 : public CatalogoAnexo
{
public:
    // The classification condition of one national line and its period bound; filtroEmpresa false
    // when the line's statement leaves the calculation's entity condition out (the condition names
    // the entities itself).
    struct FiltroComum
    {
        QString comum;
        QString periodo;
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
    // the first month of the window in the previous exercise. agrupado: the lines read the run's
    // grouped commitments and liquidations (ANEXO_DESPESA_MES) instead of the movements, for the same
    // rows, and the state layouts' lines also the grouped collections (ANEXO_RECEITA_MES). Empty
    // without a variant.
    BoundSql consultaDaLinha(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                             const QString& mesReferencia, bool agrupado = false) const;
    // The same statement in the parts a reading sums in memory: nothing when the line's statement has
    // another shape (a ledger line, revenue, a deduction, a budget unit joined), which then runs.
    std::optional<DespesaAgrupadaRgf1> despesaAgrupada(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                                                       const QString& mesReferencia) const;
    // The year of a FILTRO_RESTOS, " (2020) ".
    static int anoDosRestos(QString filtroRestos);
    // The conditions of the national lines 3, 4, 5, 7, 8, 9, 10, 12, 13, 14 and 15, by position
    // 1 .. 11 in that order; a position outside gives an empty condition.
    FiltroComum filtrosComuns2020(int posicao, bool filtroAnoAtual) const;
    FiltroComum filtrosComuns2021(int posicao, bool filtroAnoAtual) const;
    FiltroComum filtrosComuns2022(int posicao, bool filtroAnoAtual) const;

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
    // The national conditions of 2019 by line code (the RO court's lists of that year are the same).
    FiltroComum condicoes2019(int codigoLinha, bool filtroAnoAtual) const;

private:
    // The edition of the context's year and layout; null when there is none.
    const EdicaoRgf1* edicao() const;
    QString periodoLinha14() const;
    BoundSql consultaNacional(int codigoLinha, bool filtroAnoAtual, const QString& filtroAno,
                              const QString& mesReferencia, bool agrupado, DespesaAgrupadaRgf1* partes = nullptr) const;

    ContextoRgf1 m_rgf;
};
