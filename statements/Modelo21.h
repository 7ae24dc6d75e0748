#pragma once

#include "statements/ModeloDemonstrativo.h"

// Modelo 21 of resolution 012/2016: the monthly transfers of the budget's twelfths to the entities
// of kind 2, with the budget of the receiving entity.
class Modelo21 : public ModeloDemonstrativo
{
public:
    Modelo21();

    // Runs the statement on m_conexao and prints.
    void imprimir();

    static const QString kSql;
};
