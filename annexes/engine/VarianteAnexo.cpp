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
    if (layout != QLatin1String("S")) {
        v.uf = uf.trimmed().toUpper();
        // A state court's layout without a state is still no national run: it takes only what
        // every state court's layout takes.
        if (v.uf.isEmpty())
            v.uf = QLatin1String(kSemEstado);
    }
    return v;
}
