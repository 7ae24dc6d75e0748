#pragma once

#include "platform/ClientDataSet.h"

#include <QStringList>

class SqlConnection;

// The relation of the accounting units of measure (CADUNIMEDIDA) to the court's unit names
// (SIGLA_JUV), which the bid participants workbook writes in place of the unit's description.
class UnidadeMedida
{
public:
    // The connection is not owned and must outlive the module.
    explicit UnidadeMedida(SqlConnection& conexao);

    ClientDataSet& cdsEntidade() { return m_cdsEntidade; }

    // Reads the units again, on the first.
    void abre();
    // Posts an edit under way and writes every change in one transaction of the connection (begun
    // here when none is open). A row the database refuses fails the whole save: nothing is written,
    // the edits stay in the dataset to be saved again, and the box says why. Returns whether it
    // saved.
    bool salvar();

    // The court's unit names, in the order the court lists them.
    static const QStringList& nomesTribunal();

private:
    SqlConnection& m_conexao;
    ClientDataSet m_cdsEntidade;
};
