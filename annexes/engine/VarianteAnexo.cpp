/*
 * Builds the year-and-layout variant from a catalogue context or from plain parameters, and
 * answers through it whether a context's layout is national.
 */
#include "annexes/engine/VarianteAnexo.h"

#include "annexes/engine/ContextoCatalogo.h"

VarianteAnexo VarianteAnexo::de(const ContextoCatalogo& contexto)
{
    return de(contexto.ano, contexto.layout, contexto.uf);
}

VarianteAnexo VarianteAnexo::de(int ano, const QString& layout, const QString& uf)
{
    VarianteAnexo v;
    v.ano = ano;
    // For "S" the given state is dropped, since nacional() needs both texts empty.
    if (layout != QLatin1String("S")) {
        v.uf = uf.trimmed().toUpper();
        v.forma = layout.trimmed().toUpper();
    }
    return v;
}

bool ContextoCatalogo::layoutNacional() const
{
    return VarianteAnexo::de(*this).nacional();
}
