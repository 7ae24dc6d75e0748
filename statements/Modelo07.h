#pragma once

#include "statements/ModeloDemonstrativo.h"

// Modelo 07 of resolution 012/2016: the annual inventory of real estate, the assets of class
// 1232... whose movements of a kind add up to more than 0.
class Modelo07 : public ModeloDemonstrativo
{
public:
    Modelo07();

    // Runs the statement on m_conexao and prints.
    void imprimir();

    ClientDataSet& m_cdsAnexo16 = m_cdsRel;
    static const QString kSql;
};
