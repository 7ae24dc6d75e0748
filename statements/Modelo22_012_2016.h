#pragma once

#include "statements/ModeloDemonstrativo.h"

// Modelo 22 of resolution 012/2016: the additional credits by decree, each decree's credits ahead
// of its annulments.
class Modelo22_012_2016 : public ModeloDemonstrativo
{
public:
    Modelo22_012_2016();

    // Runs the statement on m_conexao and prints.
    void imprimir();

    static const QString kSql;
};
