#pragma once

#include "statements/ModeloDemonstrativo.h"

// Quadro 03 of resolution 012/2016: the balances of each bank account and resource source at 31
// December, in cash (every ledger account but 3111 and 3114) and invested (3114), and their sum.
class Quadro03 : public ModeloDemonstrativo
{
public:
    Quadro03();

    // Runs the statement on m_conexao and prints.
    void imprimir();
    // The exercise year, four digits: the balances are taken at 31 December.
    QString m_exercicio;

    static const QString kSql;
};
