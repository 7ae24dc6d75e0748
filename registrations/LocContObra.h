#pragma once

#include "platform/ClientDataSet.h"

#include <QString>

class SqlConnection;

// The data module of the contract finder: every works contract of JUVYK_CONTOBRA, newest first,
// with the fields of the contract screen.
class LocContObra
{
public:
    // The connection must outlive the module.
    explicit LocContObra(SqlConnection& conexao);

    ClientDataSet& cdsLocObra() { return m_cdsLocObra; }
    // Reads the list unless it is open.
    void show();
    // The CODIGO of the current contract as text; empty when the list is empty.
    QString codigo() const;

private:
    ClientDataSet m_cdsLocObra;
};
