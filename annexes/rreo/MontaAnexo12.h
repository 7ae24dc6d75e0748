#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/DespesaAgrupada.h"

#include <QDate>
#include <QString>
#include <QVector>

// What of the running health annex the catalogue reads besides year, layout and state: the
// catalogue's own context, set by the module's preparation and fixed for one run.
struct ContextoSaude
{
    QDate dataFim;           // the period's last day: every amount is accumulated up to it
    QString bimestre;        // "1" .. "6"
    bool apaga = true;       // with it off the lines of the execution of unpaid commitments are inserted
    bool layout1506 = false; // the 2022 variant of the national layout
    // The commitment condition of the expense statements (the 'RD' commitments and those pointing at
    // one stay out).
    QString comDespesaPessoal;
    // The NPROCESSADA column the expense statements add (sixth bimester), or empty.
    QString sqlRpNaoProcessado;
    // Whether the run has grouped each kind of expense movement: the expense statements per record
    // then sum the grouped rows (DespesaAgrupada) wherever they answer the same. Empty: the movements.
    DespesaAgrupada::Agrupadas agrupadas;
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

// Line catalogue of RREO annex 12 (health): which lines a year, layout and state have, the statement
// of each line filled from the database, by kind, and the sum blocks the module applies after each
// group. Plain data over its context: nothing is read or written here.
//
// Two families of lines exist. The 2020 family (codes 1 to 108) serves the national layout of 2020 to
// 2022 and the state court's layout of RO from 2020; the 2019 family (list 1, codes 1 to 51, and a
// second list numbered by the module) serves 2019 and the state court's layout of GO in every year.
// Any other year, or another state's layout, gives no line and no statement, and the module refuses
// such a context.
class MontaAnexo12 : public CatalogoAnexo
{
public:
    // Statement kinds of getFiltro.
    enum Tipo { Receita = 1, Despesa = 2, ControlePercentual = 3, ControleRestos = 4 };
    enum class Familia { Nenhuma, Estilo2019, Estilo2020 };

    MontaAnexo12(const ContextoCatalogo& contexto, const ContextoSaude& saude);

    // Lines, and the revenue and expense statements of the lines, for the context.
    bool disponivel() const override;
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // Every sum block in order, as plain sums over the columns of their operation.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    QString consultaDoTipo(int codigo, int tipo) const override { return getFiltro(codigo, tipo); }

    // Which calculation the context's lines belong to.
    Familia familia() const;
    // List 1 (the main list of both families) or 2 (the 2019 family's second list); any other nothing.
    QVector<LinhaAnexo> setLinhasRelatorio(int tipoLinhas) const;
    // The sums of block `tipoRelatorio` in the order they run: 1 to 4 and 6 to 9 in the 2020 family.
    QVector<SomaSaude> setSomaLinhas(int tipoRelatorio) const;
    // The complete SELECT of line `codigoLinha` asked with kind `codigoTipoRelatorio`; empty when the
    // context, the kind or the line has none (the line then keeps what it was inserted with). In the
    // 2019 family the sub-function lines are asked by their NIVEL_1 (1 to 8), and kind 3 once, with
    // code 0, for the unpaid commitments by year of inscription (one row per year: ANO, INSCRITOS,
    // CANCELADOS, PAGOS, APAGAR, PARCELA).
    QString getFiltro(int codigoLinha, int codigoTipoRelatorio) const;
    // The listing of the health commitments of line 1 (own resources) or 2 (other resources) up to
    // dataFim, by the exercise's sources; nothing runs it. Another line, or an exercise outside 2019
    // to 2022, leaves the text ending in " AND ", which the database refuses.
    QString retornaSaudeFiltro(int linha, const QString& dataFim) const;

    // The paid-expense column of an expense condition: the payments of the matching commitments up
    // to the end date, tied to the statement's account B except in the state layout of GO.
    QString retornaFiltro(const QString& filtroDespesa) const;

    // Text pieces of the conditions: "((col LIKE 'a%') OR (col LIKE 'b%'))" and
    // "((col NOT LIKE 'a%') AND (col NOT LIKE 'b%'))".
    static QString algum(const QString& coluna, const QStringList& prefixos);
    static QString nenhum(const QString& coluna, const QStringList& prefixos);
    // The own resources of health from 2022 on the record D: the source 500 with the complement 1002,
    // of the exercise's resources ("1.500") or, with `qualquerExercicio`, of any exercise ("_.500").
    static QString propriosSaude2022(bool qualquerExercicio);

private:
    enum class Ramo { Nenhum, Nacional2020, Nacional2021, Nacional2022, Ro, Go, Nacional2019, Ro2019 };
    // The three revenue and two expense routines of the national layout of 2022.
    enum class Variante2022 { Nacional, Layout1506, Rs };
    Ramo ramo() const;
    QString fim() const;

    QVector<LinhaAnexo> linhasSaude2020() const;
    QVector<SomaSaude> somaSaude2020(int bloco) const;

    QString filtroReceitaSaude2020(int codigo) const;
    QString filtroDespesaSaude2020(int codigo, bool ro) const;
    QString filtroControle2020(int codigo, Tipo tipo) const;

    QString filtroReceitaSaude2022(int codigo, Variante2022 variante) const;
    QString filtroDespesaSaude2022(int codigo, bool layout1506) const;
    QString despesaRazao2022() const;

    // The 2019 family: its two lists (RO's line 46 is asked from the database), its sum blocks and
    // its statements.
    QVector<LinhaAnexo> linhasSaude2019(int tipoLinhas, bool ro) const;
    QVector<SomaSaude> somaSaude2019(int bloco) const;
    QString filtroReceitaSaude2019(int codigo) const;
    QString filtroDespesaSaude2019(int codigo, bool ro) const;
    QString filtroDespesaSaudeGo(int codigo) const;
    QString filtroRestosSaude2019() const;

    QString receita(const QString& r) const;
    // The per-record expense statement; `categoriaDaConta` is the commitment's category as the
    // condition writes it, rewritten to the record B where the records are selected.
    QString despesaPorFicha(const QString& c, const QString& categoriaDaConta = QStringLiteral("Y.CATEC_STN")) const;
    // GO's state layout: its expense statements total the records in one row.
    bool totalGo() const;
    // GO's single-total expense statement: every matching record's appropriation and the line's
    // commitments, liquidations and payments in one row.
    QString despesaTotalGo(const QString& c) const;
    QString controle(const QString& k) const;

    ContextoSaude m_saude;
};
