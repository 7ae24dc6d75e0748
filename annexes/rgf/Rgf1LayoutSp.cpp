#include "annexes/rgf/Rgf1LayoutSp.h"

QVector<LinhaAnexo> Rgf1LayoutSp::linhas() const
{
    return {};
}

QVector<SomaAnexo> Rgf1LayoutSp::somas() const
{
    return {};
}

ConsultaSql Rgf1LayoutSp::getFiltro(int, bool, const QString&, const QString&) const
{
    return {};
}
