#pragma once

#include "platform/ClientDataSet.h"
#include "registrations/ui/TelaLocalizar.h"

class SqlConnection;

// The entity finder of the works registration: every entity of TABEMPRESA by its code, with its
// name.
class TelaLocEmpresa : public TelaLocalizar
{
    Q_OBJECT

public:
    // The connection must outlive the finder.
    explicit TelaLocEmpresa(SqlConnection& conexao, QWidget* parent = nullptr);

    ClientDataSet& cdsLocEmpresa() { return m_cdsLocEmpresa; }
    // The current entity's EMPRESA.
    QString codigo() const override;

private:
    ClientDataSet m_cdsLocEmpresa;
};
