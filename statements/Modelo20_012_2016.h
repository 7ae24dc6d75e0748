#pragma once

#include "statements/ModeloDemonstrativo.h"

// Modelo 20 of resolution 012/2016: the management performance, per program and action the current
// allocation and the liquidated expense of the year beside the physical targets of the plan.
class Modelo20_012_2016 : public ModeloDemonstrativo
{
public:
    Modelo20_012_2016();

    // Runs the statement on m_conexao and prints.
    void imprimir();
    // PERCENTUAL: LIQUIDADO / DOTAC_ATUAL x 100 to four decimals; empty when either is 0.
    void cdsRelCalcFields();

    static const QString kSql;
};
