#pragma once

#include "statements/ModeloDemonstrativo.h"

// Modelo 06 of resolution 012/2016: the annual inventory of movable goods, the items of the
// commitments of equipment and permanent material (4.4.90.52...).
class Modelo06 : public ModeloDemonstrativo
{
public:
    Modelo06();

    // Runs the statement on m_conexao and prints.
    void imprimir();

    ClientDataSet& m_cdsAnexo16 = m_cdsRel;
    static const QString kSql;
};
