#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/Regra.h"
#include "annexes/engine/VarianteAnexo.h"
#include "platform/BoundSql.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What annex 3's rules take from the module's preparation (switches of PARAMSTN and stored link lists
// of the state variants).
struct FiltrosAnexo3
{
    // The contributions line leaves out the employer's pension contributions (the codes of 2019 to
    // 2021), but for RO's windows before December where PARAMSTN.CONTR counts them.
    bool contribuicoesSemPatronais = true;
    QString irrfRo;       // PARAMSTN.IRRF, RO's court layout
    QString pacsRo;       // PARAMSTN.PACS
    QString pacsReDespRo; // PARAMSTN.PACS_RE_DESP: "D" measures PACS/PSF on expenditure
    // The link prefixes (binding group and code) of RO's PACS/PSF list and of PI's lists of both
    // exercises, each item of the user's list as SqlList::prefixItems takes it; empty without a list,
    // or with a list of no item.
    QStringList vinculoPacsRo;
    QStringList vinculoPi;
    QStringList vinculoPiAnterior;
};

// How the module prepares and prints an edition of annex 3.
struct FormaAnexo3
{
    bool parametrosRo = false;           // RO's court: PARAMSTN's IRRF and PACS switches
    bool vinculosPacsAnteriores = false; // RO's court: PACS/PSF of the previous exercise by its link list
    bool vinculosPi = false;             // PI's court: PAC/PSF link lists of both exercises
    bool barrasCinzas = false;           // SP's court: sum lines printed on grey
    int indiceRestos = 28;               // the line whose amounts are negated (the FUNDEB deduction)
};

struct EdicaoAnexo3;

// Line catalogue of the net-current-revenue statement for one context: which lines the year,
// layout and state have, the rule that yields each calculated line and the sum lists. The
// lines and sums of each edition are tables (EdicaoDeTabela), each written as the one it follows and
// its changes.
class MontaAnexo3 : public CatalogoAnexo
{
public:
    // `mesReferencia` (1 to 12) is the month the twelve-month window ends in, which regraDoTipo reads;
    // 0 for a catalogue asked for lines alone.
    explicit MontaAnexo3(const ContextoCatalogo& contexto, const FiltrosAnexo3& filtros = {}, int mesReferencia = 0);

    // The edition of a variant; null for a year, layout or state without lines.
    static const FormaAnexo3* formaDe(const VarianteAnexo& variante);

    // Whether the context's year, layout and state have rules (some state variants list lines for a
    // year whose rules were never written).
    bool disponivel() const override;
    // Lines and sums of the context; none for a year, layout or state without a catalogue.
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;

    // The rule of a calculated line on one database: its collections of the months 1 .. mes
    // (ateOMes) or mes .. 12, as values MES1 .. MES12 by the month of the year, and, with ateOMes,
    // DOT_ATUAL, the sheets' forecast with its changes of the months up to `mes`. A movement counts by
    // the month of its date, whatever its year. `atual`: on the current exercise's database. The
    // layouts that print no forecast (SP's and RS's courts) have no DOT_ATUAL. RO's PACS/PSF measured
    // on expenditure gives the programme's payroll liquidations of each month instead, and its
    // appropriation with the changes of the months up to `mes`. Nothing for a line that is a sum, a
    // context without rules, or a month out of 1 .. 12.
    std::optional<regras::Regra> regraDaLinha(int codigoLinha, bool atual, bool ateOMes, int mes) const;
    // The kinds of rule of regraDoTipo: a line on the exercise's database (its months up to the
    // reference month, and the forecast) or on the previous exercise's (its months after it; none
    // where the window does not reach into that exercise); DoAnoDeReferencia, a line of the previous
    // exercise's own window read on its database, as the exercise's line reads its own (its months up
    // to the reference month, and the forecast).
    enum TipoRegra { DoExercicio = 1, DoExercicioAnterior = 2, DoAnoDeReferencia = 3 };
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;
    // The name of a month's value in the rules: MES1 .. MES12.
    static QString valorDoMes(int mes);

    // Detail statement of the receipts of one month ("1" .. "12", or "01") that the net current revenue
    // counts, the codes of the exercise's row of kCodigosRcl and the month bound; empty for an exercise
    // without such a row, or for any other month text.
    BoundSql retornaRclFiltro(const QString& mes) const;

    const FiltrosAnexo3& filtros() const { return m_filtros; }

    // The changes of every edition's line and sum tables, and of the pension revenues' codes its lines
    // read (ReceitasPrevidenciarias), that do not fit the table they change (a line or sum changed,
    // removed or inserted after a code the table does not have, a code twice).
    static QStringList problemasDasEdicoes();

private:
    FiltrosAnexo3 m_filtros;
    const EdicaoAnexo3* m_edicao;
    int m_mesReferencia = 0;
};
