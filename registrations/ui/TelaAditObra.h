#pragma once

#include "registrations/ui/TelaFicha.h"

class AditObra;
class SqlConnection;

// The works amendments, "Cadastro de Aditivos de Contrato": each amendment of a contract with its
// number, date, terms, values, ART and reason. The contract's code is looked up when its edit is
// left; an unknown one stays while the contract finder opens.
class TelaAditObra : public TelaFicha
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaAditObra(SqlConnection& conexao, QWidget* parent = nullptr);

    AditObra& dmAditObra() const { return *m_dmAditObra; }

private:
    void btnLocAditContratoClick();

    SqlConnection& m_conexao;
    AditObra* m_dmAditObra;
    DbEdit* m_edContrato = nullptr;
};
