#pragma once

#include "annexes/engine/CatalogoAnexo.h"
#include "annexes/engine/EdicaoDeTabela.h"
#include "annexes/engine/VarianteAnexo.h"
#include "annexes/rgf/MontaAnexoRgf1.h"

#include <QString>
#include <QVector>

// One row of the state court's relation of resource sources: the court's group ("01" .. "13",
// stored in RELACIONAR) and the source's group, code and sub-code written one after the other, in
// the forms the source columns have ("01" + "00" + "5").
struct FonteRelacionada
{
    int grupo = 0;
    QString fonte;
};

// What the catalogue of annex 5 reads of the calculation it serves.
struct ContextoRgf5
{
    ContextoCatalogo catalogo; // year, layout, state
    QString tipoEntidade;      // "E", "L", "C", "O"
    QVector<FonteRelacionada> relacao;
};

// The court's resource-source codes of each national line, by the line's code: one edition of a
// catalogue's lists.
using FontesDasLinhas = EdicaoDeTabela<QVector<int>>;

// One catalogue of annex 5 and what its statements read: the general, the chamber's and the
// consortium's national catalogues with one year's source lists, or the state court's.
struct PlanoRgf5
{
    const char* nome = ""; // "geral", "camara", "consorcio", "estadual"
    QVector<LinhaAnexo> (*linhas)() = nullptr;
    QVector<SomaAnexo> (*somas)() = nullptr; // null: the module totals the state court's levels
    const FontesDasLinhas* fontes = nullptr; // null: the court's relation chooses the sources
    // The lines of the ordinary, education and health resources that split the source 500 by its
    // complement (0: the lists alone say).
    int linha500Ordinarios = 0;
    int linha500Educacao = 0;
    int linha500Saude = 0;
    bool semInsuficiencia = false; // the chamber reads no insufficiency of resources

    bool estadual() const { return fontes == nullptr; }
};

// Line catalogue of the statement of cash availability and unpaid commitments (RGF annex 5): the
// general, the chamber's, the consortium's (national layout, keyed by CODIGO) and the state court's
// catalogue (keyed by levels), their sums, and the statement of each computed line: one row per
// national line, one row per resource source of a state court's group.
class MontaAnexoRgf5 : public CatalogoAnexo
{
public:
    explicit MontaAnexoRgf5(const ContextoRgf5& contexto);
    // The catalogue of one plan whatever the context's year, layout and entity type (null: none).
    MontaAnexoRgf5(const ContextoRgf5& contexto, const PlanoRgf5* plano);

    // Which catalogue and statements a variant and entity type get (null: none): 2019 to 2022 only;
    // the chamber ("L") and, from 2021, the consortium ("O") their own in the national layout; a
    // state court's layout the court's catalogue up to 2021 and the general one in 2022.
    static const PlanoRgf5* plano(const VarianteAnexo& variante, const QString& tipoEntidade);
    // The changes of the source lists' editions that do not fit the lists they change; empty for
    // sound tables.
    static QStringList problemasDasEdicoes();
    // The state court's catalogue, whatever the year.
    static const PlanoRgf5& planoEstadual();
    const PlanoRgf5* plano() const { return m_plano; }

    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // The national sums; the state court's levels are totalled by the module.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The statement of the line's rule: the national line's, or, for a line of the state court's groups,
    // that of its group (regraEstadual), a row per source. Empty for another line, and for a group the
    // court relates no source to.
    BoundSql consultaDaLinha(int codigoLinha) const;
    // The rule of a national "SQL" line (kind Restos): DISP_CAIXA, RESTOS_LIQUIDADOS_ANTERIORES,
    // RESTOS_LIQUIDADOS_EXERC, RESTOS_EMPENHADOS_ANTERIORES, RESTOS_EMPENHADOS_EXERC,
    // RESTOS_DEMAIS_OBRIG, RESTOS_INSU and RESTOS_CANCELADOS, read up to 31 December of the context's
    // year, what the line's national statement gives once per CADCLI row. Nothing for another line or
    // kind, or the state court's catalogue (whose lines are one row per related source).
    std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const override;
    // The one kind of rule of the national lines.
    enum Tipo { Restos = 1 };

    static QVector<LinhaAnexo> linhasGeral();
    static QVector<LinhaAnexo> linhasCamara();
    static QVector<LinhaAnexo> linhasConsorcio();
    static QVector<LinhaAnexo> linhasEstadual();
    static QVector<SomaAnexo> somasGeral();
    static QVector<SomaAnexo> somasCamara();
    static QVector<SomaAnexo> somasConsorcio();

    // The state court's lines that get resource-source rows, in the fill's order, with the court's
    // group and the levels of the rows added under them.
    struct GrupoEstadual
    {
        int codigo = 0; // the line's code in the general catalogue
        int grupo = 0;  // the court's group, 1 .. 13
        int nivel1 = 0;
        int nivel2 = 0;
    };
    static const QVector<GrupoEstadual>& gruposEstaduais();

    // The national resource-source condition of line `codigo` with the lists of `plano`, over the
    // source and complement columns `fonte` and `complemento`: the line's lists, or one that matches
    // nothing when no list names the line.
    static regras::Condicao condicaoFontes(const PlanoRgf5& plano, int codigo, regras::Coluna fonte,
                                           regras::Coluna complemento);
    // The entity scope of `tipoEntidade` over the entity-kind column `natureza`
    // (regras::Coluna::NaturezaEntidadeDespesa and its kin): every row for "C".
    static regras::Condicao condicaoEntidade(const QString& tipoEntidade, regras::Coluna natureza);
    // The rule of the state court's group `grupo` (1 .. 13): the values of the national rules, the
    // insufficiency read in every scope, each term split by the court's resource source of the rows it
    // reads (Parcela::chave: group, code and sub-code) and taking the sources the court's relation puts
    // in the group (a LIKE of each related text on the source's three parts written one after the
    // other); a source's values are those of the rows of it. The bank account detail's source for the
    // cash, the commitment's own for the carried commitments, the sheet's for the exercise's, the
    // entry's for the ledger. Nothing for a group the relation puts no source in.
    std::optional<regras::Regra> regraEstadual(int grupo) const;

    // What the catalogue was made for.
    const ContextoRgf5& contexto() const { return m_contexto; }

private:
    ContextoRgf5 m_contexto;
    const PlanoRgf5* m_plano = nullptr;
};
