#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "platform/BoundSql.h"

#include <QString>
#include <QStringList>
#include <QVector>

// What the consolidated-debt catalogue reads of the calculation it serves.
struct ContextoRgf2
{
    ContextoCatalogo catalogo; // year, layout, state
    int quadrimestre = 1;      // 1 .. 3, or 1 .. 2 six-monthly
    bool semestral = false;
};

// Line catalogue of the statement of consolidated debt (RGF annex 2) for one calculation: the lines
// of the exercise year (2019 to 2022), in the national layout (also the state courts' layout "N" of
// every state but SP) or in SP's court layout; the rule of ledger balances of every "SQL" line; the sum
// lists of both sections and where the insufficiency step runs among them; and the account filters
// that map the court's chart onto the national lines' items in STN_SQL.
class MontaAnexoRgf2 : public CatalogoAnexo
{
public:
    static const QString kDivida;   // "DIVIDA_CONSOLIDADA"
    static const QString kOutros;   // "OUTROS_VALORES"
    static const QString kAnexoStn; // ANEXO of the items in STN_SQL

    // A negative balance of line `origem` moves, as its magnitude, into line `alvo` (0: the year
    // has no such line, the balance only becomes 0); it runs after the first `depoisDe` sums of
    // the section.
    struct Insuficiencia
    {
        QString secao;
        int depoisDe = 0;
        int origem = 0;
        int alvo = 0;
    };
    // The revenue, ratio and limit lines the module fills between the two sections' sums.
    struct LinhasLimites
    {
        int rcl = 0;      // the net current revenue
        int deducao = 0;  // the individual-amendment transfers (0: not in this year)
        int ajustada = 0; // the adjusted revenue (0: the ratios stand on the RCL line)
        int dc = 0;       // % of the consolidated debt ...
        int dcl = 0;      // ... and of the net consolidated debt over the revenue
        int limite = 0;   // 120 % of the revenue
        int alerta = 0;   // 108 % (0: not in this layout)
        int linhaDc = 0;  // the consolidated debt line ...
        int linhaDcl = 0; // ... and the net one
    };

    explicit MontaAnexoRgf2(const ContextoRgf2& contexto);

    // Whether the year has lines: 2019 to 2022.
    bool disponivel() const override;
    // The SP court's variant (layout other than "S" in SP), otherwise the national one.
    bool estadualSp() const;
    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    Insuficiencia insuficiencia() const;
    LinhasLimites linhasLimites() const;
    // The accounts a "SQL" line sums. In the national layout, the item of STN_SQL whose mapped
    // accounts it sums (`item`), or 0 and the prefixes of the line's own accounts (`inclui`), and either
    // way the prefixes its opening balance leaves out (`foraDaAbertura`). In SP's court layout, the
    // prefixes an account begins with (one of `inclui`, none of `exclui`) and whether the line leaves
    // out the closing entries (kind 34).
    struct ContasDaLinha
    {
        int item = 0;
        QStringList inclui;
        QStringList exclui;
        QStringList foraDaAbertura;
        bool semEncerramento = false;
    };
    // Nothing for any other line or year, nor for a line of SP's layout without accounts in the year.
    std::optional<ContasDaLinha> contasDaLinha(int codigo) const;
    // The rule of a "SQL" line with accounts (whatever `tipo`): one row of SALDO_ANT and
    // SALDO_QUADRIMESTRE_1 .. _3 (0 for the periods after the context's). Nothing for any other line.
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;

    // The items seeded into STN_SQL, in order; the same list every year.
    static QStringList getStnCodigo(int ano);
    // The condition on CONPLA_JUV.BALCO of an item's accounts in the exercise `ano`, its prefixes
    // bound; empty for an item that gets no rows.
    static BoundSql getStnFiltro(int ano, const QString& codigo);
    // The changes of the account tables' editions that do not fit the table they change; empty for
    // sound tables.
    static QStringList problemasDasEdicoes();

private:
    bool linhaSql(int codigo) const;
    std::optional<regras::Regra> regraNacional(int codigo, const ContasDaLinha& contas) const;
    std::optional<regras::Regra> regraSp(int codigo, const ContasDaLinha& contas) const;

    ContextoRgf2 m_contexto;
};
