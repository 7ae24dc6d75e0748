#pragma once

#include <QString>
#include <cmath>

// Half away from zero at `casas` decimals, after reducing the value to 15 significant digits so
// that binary noise (2.675 held as 2.67499999...) rounds as written.
inline double arredondaValor(double valor, int casas)
{
    const double escala = std::pow(10.0, casas);
    const double escalado = QString::number(valor * escala, 'g', 15).toDouble();
    return std::round(escalado) / escala;
}
