/*
 * Computes the uncovered part of a payable: 100 against cash -20 gives 100, not 120.
 */
#include "annexes/engine/RestosSemCaixa.h"

#include <algorithm>

double RestosSemCaixa::descoberto(double apagar, double caixa)
{
    return apagar > caixa ? std::min(apagar, apagar - caixa) : 0.0;
}
