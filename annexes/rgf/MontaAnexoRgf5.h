#pragma once

#include "annexes/engine/CatalogoAnexo.h"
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
    QString filtroEmpresa;     // the entity condition on the alias Y (a constant of the module)
    QVector<FonteRelacionada> relacao;
};

// Line catalogue of the statement of cash availability and unpaid commitments (RGF annex 5): the
// general, the chamber's, the consortium's (national layout, keyed by CODIGO) and the state court's
// catalogue (keyed by levels), their sums, and the statement of each computed line: one row per
// national line, one row per resource source of a state court's group.
class MontaAnexoRgf5 : public CatalogoAnexo
{
public:
    enum class Variante { Nenhuma, Geral, Camara, Consorcio, Estadual };

    explicit MontaAnexoRgf5(const ContextoRgf5& contexto);
    // The catalogue of one variant whatever the context's year, layout and entity type.
    MontaAnexoRgf5(const ContextoRgf5& contexto, Variante variante);

    // Which catalogue and statements a year, layout and entity type get: 2019 to 2022 only; the
    // chamber ("L") and, from 2021, the consortium ("O") their own in the national layout; any other
    // layout the state court's up to 2021 and the general one in 2022.
    static Variante variante(int ano, const QString& layout, const QString& tipoEntidade);
    Variante variante() const { return m_variante; }

    // The condition every statement appends for the entity type, on the alias Y.
    static QString filtroEmpresa(const QString& tipoEntidade);

    QVector<LinhaAnexo> linhas(const QString& secao = {}) const override;
    // The national sums; the state court's levels are totalled by the module.
    QVector<SomaAnexo> somas(const QString& secao = {}) const override;
    // The national statement of a line (empty for the state court's catalogue).
    QString consulta(int codigo, const QString& secao) const override;
    // The statement of the line: the national one, or the state court's for the line's group, with
    // the related sources as bound values.
    BoundSql getFiltro(int codigoLinha) const;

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

    // The national resource-source condition of a line, on the alias Y (empty when the variant does
    // not list the line).
    QString filtroFontes(int codigo) const;
    // The same for a variant and the lists of a year (2019, 2020, 2021 or 2022).
    static QString fontesDaLinha(Variante variante, int anoListas, int codigo);
    // The source condition the national statement of line `codigo` takes with the lists of `variante`
    // and `anoListas`: the line's lists, or one that matches nothing when no list names the line.
    static QString condicaoFontes(Variante variante, int anoListas, int codigo);
    // The national statement of line `codigo` with the lists of `variante` and `anoListas`, the
    // dates and previous exercise of the context's year (empty for the state court's variant).
    QString consultaNacional(Variante variante, int anoListas, int codigo) const;
    // The relation condition of a court's group on the columns `colunas` ("Y.FONGRUPO||Y.FONCODIGO||
    // Y.FONRO"): one LIKE per related source, bound; one that matches nothing when none is related.
    BoundSql filtroRelacao(int grupo, const QString& colunas) const;

private:
    QString consultaNacional(Variante variante, const QString& s) const;
    BoundSql consultaEstadual(int grupo) const;

    ContextoRgf5 m_contexto;
    Variante m_variante;
};
