#pragma once

#include "platform/ClientDataSet.h"

#include <QString>

class SqlConnection;

// The data module of the works finder: every work of JUVYK_OBRA, newest first, with the fields of
// the works registration.
class LocObra
{
public:
    // The connection must outlive the module.
    explicit LocObra(SqlConnection& conexao);

    // A statement that replaces the list's own when it is not empty.
    QString m_sql;

    ClientDataSet& cdsLocObra() { return m_cdsLocObra; }
    // Reads the list again.
    void show();
    // The CODIGO of the current work as text; empty when the list is empty.
    QString codigo() const;

private:
    ClientDataSet m_cdsLocObra;
};
