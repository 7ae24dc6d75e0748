#pragma once

#include "statements/ModeloDemonstrativo.h"

// Modelo 05 of resolution 012/2016: the bank accounts with the resource sources they hold.
class Modelo05_012_2016 : public ModeloDemonstrativo
{
public:
    Modelo05_012_2016();

    // Runs the statement on m_conexao and prints.
    void imprimir();

    static const QString kSql;
};
