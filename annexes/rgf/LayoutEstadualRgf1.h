#pragma once

#include "annexes/rgf/MontaAnexoRgf1.h"

#include <memory>
#include <optional>
#include <utility>

// The statement of personnel expense in a state court's layout (layouts "N" and "X"): its lines,
// sum lists and statements for one year. Each state is a subclass holding only its own catalogue and
// line rules; the query shapes the RO, MA, PI and GO courts share live here.
//
// Conditions travel with their bound values (the link lists kept by the user), and every derived
// form of a condition (on the aliases of the unpaid-commitment parts) carries them again.
class LayoutEstadualRgf1
{
public:
    explicit LayoutEstadualRgf1(const ContextoRgf1& contexto) : m_rgf(contexto) {}
    virtual ~LayoutEstadualRgf1() = default;

    // Whether the context's state and year have a layout (state layouts only, 2019 to 2022).
    static bool existe(const ContextoRgf1& contexto);
    // The layout of the context's state and year; null when there is none.
    static std::unique_ptr<LayoutEstadualRgf1> para(const ContextoRgf1& contexto);

    virtual QVector<LinhaAnexo> linhas() const = 0;
    virtual QVector<SomaAnexo> somas() const = 0;
    // The rule of a line on one exercise's database (its expense, its revenue, a ledger of the court's
    // own or each commitment's open balance), as MontaAnexoRgf1::regraDaLinha promises; nothing for a
    // line whose statement has another shape (SP's choice of the ledger by link group), which runs its
    // statement.
    std::optional<regras::Regra> regraDaLinha(int codigoLinha, bool atual, const QString& filtroAno,
                                              int mesReferencia) const;

    // The condition that matches no commitment, as nada() is in a statement.
    static regras::Condicao nenhuma();
    // The commitments of a sheet of an entity of TIPO 8, false (not unknown) for an entity of no TIPO,
    // as "C.EMPRESA IN (the entities of TIPO 8)" reads it.
    static regras::Condicao daPrevidencia();

    // The three shapes of the expense statement: liquidations of the window's months, and the "RE"
    // row of the unpaid commitments of the context's anoRestos. F2019 takes the commitments carried
    // as extra-budget items; F2020 those the context's restosExtraorcamentarios says; Ro2021 also
    // leaves out the liquidations of commitments made in the year before.
    enum class Forma { F2019, F2020, Ro2021 };

    // Helpers for the catalogues and the statements of the state layouts.
    static const QString kSql;
    static const QString kSoma;
    static const QString kDespesa;
    static const QString kRcl;
    // A catalogue line; with `indenta`, the description gets 4 leading blanks on a second-level line
    // and 8 on a third-level one (the RO, MA, PI and GO courts' rule).
    static LinhaAnexo linha(int n1, int n2, int n3, int codigo, const char* descricao, const QString& filtro,
                            const QString& secao, const char* impressao = "1", bool indenta = true);
    // Sum lists over MES1 .. MES12, TOTAL and RNPROC: "alvo=lista;alvo=lista".
    static QVector<SomaAnexo> somasDe(const char* listas);
    // A stored link list (its items, SqlList::prefixItems) as a rule's condition on `coluna` (a binding
    // group and code in one text, eight
    // characters at most), each item read as the statement's LIKE '<item>%' reads it ('_' any one
    // character, a '%' of the item's own any run of characters): a list of no item matches nothing, and
    // so does an item longer than the text, as a prefix longer than its column does, unless a '%' of its
    // own takes no character.
    static regras::Condicao regraDosVinculos(regras::Coluna coluna, const QStringList& itens);

protected:
    // What a line's expense statement sums, as its rule reads it: the statement's shape, the line's
    // condition (the commitment's classes, the source and complement on the columns `k` names) and
    // whether only the commitments accrued before the window's first day count.
    struct CondicaoDaDespesa
    {
        Forma forma = Forma::F2020;
        regras::Condicao condicao;
        bool apuradoAntes = false;
        // The unpaid commitments' condition where it is not `condicao` (which then may test the
        // liquidation's month).
        std::optional<regras::Condicao> restos = std::nullopt;
        // Of each month's liquidations, those that also pass this condition are taken off the month
        // where their sum is above zero; such a line has no "RE" row.
        std::optional<regras::Condicao> descontoSePositivo = std::nullopt;
    };
    using Colunas = MontaAnexoRgf1::ColunasDaParte;
    // The condition of line `codigoLinha` on the exercise's database (`atual`) or the previous one's,
    // with the month its statement is asked for (consultaDaLinha's); nothing for a line without an
    // expense statement of the common shape.
    virtual std::optional<CondicaoDaDespesa> condicaoDaDespesa(int codigoLinha, bool atual, int mesReferencia,
                                                               const Colunas& k) const;
    // The condition of the national line `codigoLinha` as the national edition of `ano` writes it
    // (nada() where it has none).
    CondicaoDaDespesa daEdicaoNacional(Forma forma, int ano, int codigoLinha, bool atual, const Colunas& k) const;

    // What a revenue line sums, as its rule reads it (receita()'s two parts): the collections of the
    // budget's revenue sheets `receita` admits, and those of the budget's deduction sheets `deducao`
    // admits against the sheet they reduce; the rows of a line switched off (neither part) are none.
    struct CondicaoDaReceita
    {
        std::optional<regras::Condicao> receita;
        std::optional<regras::Condicao> deducao;
        // Whether the statement has the "RE" row of 0 (RNPROC 0), or none (RNPROC stays).
        bool comRestos = true;
    };
    // The condition of revenue line `codigoLinha` on the exercise's database (`atual`) or the previous
    // one's; nothing for a line that is not read from the revenue.
    virtual std::optional<CondicaoDaReceita> condicaoDaReceita(int codigoLinha, bool atual) const;
    // The deduction sheets of receita()'s second part: codes 9... but 999..., 95... and 97....
    static regras::Condicao deducoes();
    // The rule of line `codigoLinha` where it is not of the common expense or revenue shape (a ledger
    // of the court's own, each commitment's open balance), on the exercise's database (`atual`) or the
    // previous one's, with the months 1 .. mesReferencia (`ate`) or mesReferencia .. 12 as regraDaLinha
    // promises; nothing for another line.
    virtual std::optional<regras::Regra> regraDeOutraOrigem(int codigoLinha, bool atual, bool ate,
                                                            int mesReferencia) const;

    const ContextoRgf1& rgf() const { return m_rgf; }
    int ano() const { return m_rgf.catalogo.ano; }
    // The year, layout and state the layout's editions are read with.
    VarianteAnexo variante() const { return VarianteAnexo::de(m_rgf.catalogo); }
    // The national catalogue of the year, for the common line conditions.
    MontaAnexoRgf1 nacional() const;
    // The first day of the window: the commitments accrued before it are line 14's and GO line 8's.
    QDate periodoAnterior() const { return m_rgf.janela().inicio(); }

    // The EXTRA of the appropriations the unpaid commitments of `forma` are read on: "S" or "N".
    QString extraDosRestos(Forma forma) const;

private:
    // The rule of a revenue line: MES01 .. MES12 of the months 1 .. mesReferencia (`ate`) or
    // mesReferencia .. 12, each month's collections by its month alone as receita() reads them, and
    // RESTOS, the statement's "RE" row, 0 (where the condition has that row).
    regras::Regra regraDeReceita(const CondicaoDaReceita& c, bool ate, int mesReferencia) const;

    ContextoRgf1 m_rgf;
};
