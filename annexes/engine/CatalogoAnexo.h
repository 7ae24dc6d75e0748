#pragma once

#include "annexes/engine/ContextoCatalogo.h"
#include "annexes/engine/LinhaAnexo.h"
#include "annexes/engine/Regra.h"
#include "platform/BoundSql.h"

#include <QVector>

// The line catalogue of an annex for one context: which lines it has, the statement of each line
// filled from the database and the sum lists, in the order the engine applies them. Plain data over
// its context: building one reads nothing and changes nothing.
class CatalogoAnexo
{
public:
    explicit CatalogoAnexo(const ContextoCatalogo& contexto) : m_contexto(contexto) {}
    virtual ~CatalogoAnexo() = default;

    const ContextoCatalogo& contexto() const { return m_contexto; }

    // Whether the context's year, layout and state have lines and statements; the module refuses the
    // run otherwise. By default: whether it has lines (a catalogue whose statements may be missing for
    // a context it lists lines for says so itself).
    virtual bool disponivel() const { return !linhas().isEmpty(); }
    // The lines in the catalogue's order; with a section, the lines of that section only.
    virtual QVector<LinhaAnexo> linhas(const QString& secao = {}) const = 0;
    // The sum lists in the order they are applied; with a section, that section's.
    virtual QVector<SomaAnexo> somas(const QString& secao = {}) const = 0;
    // The complete SELECT of one "SQL" line of the section, one row whose columns are named like the
    // value columns they fill. Empty when the catalogue has no such statement (its module then fills
    // the line itself).
    virtual QString consulta(int codigo, const QString& secao) const
    {
        Q_UNUSED(codigo);
        Q_UNUSED(secao);
        return {};
    }
    // The complete SELECT of statement kind `tipo` for the line `codigo`, for the catalogues whose
    // statements are asked for by kind (revenue, expense, ...) rather than by section: what a group
    // pass of the module runs. Empty when there is none: the pass then leaves the line as inserted.
    virtual QString consultaDoTipo(int codigo, int tipo) const
    {
        Q_UNUSED(codigo);
        Q_UNUSED(tipo);
        return {};
    }
    // The statement of kind `tipo` for the line `codigo` with the values bound to its marks (the
    // period's dates, say): what the module runs for the line. By default consultaDoTipo's text, which
    // binds nothing; a catalogue whose statements bind values of their own gives them here.
    virtual BoundSql consultaLigada(int codigo, int tipo) const { return {consultaDoTipo(codigo, tipo), {}}; }
    // The rule of kind `tipo` of the line `codigo`: what the line sums, from which the engine derives
    // both its statement and its value over the run's grouped movements. Nothing for a line whose
    // figure comes from its statement (consultaDoTipo) or from its module.
    virtual std::optional<regras::Regra> regraDoTipo(int codigo, int tipo) const
    {
        Q_UNUSED(codigo);
        Q_UNUSED(tipo);
        return std::nullopt;
    }

protected:
    // The lines of `linhas` whose section is `secao`, in their order; all of them for no section.
    static QVector<LinhaAnexo> daSecao(const QVector<LinhaAnexo>& linhas, const QString& secao)
    {
        if (secao.isEmpty())
            return linhas;
        QVector<LinhaAnexo> escolhidas;
        for (const LinhaAnexo& l : linhas)
            if (l.tipoRelatorio == secao)
                escolhidas << l;
        return escolhidas;
    }

private:
    ContextoCatalogo m_contexto;
};
