#pragma once

#include "registrations/ui/TelaFicha.h"

class AcompObra;
class SqlConnection;

// The works follow-up, "Acompanhamento de Obras": the dated events of a contract with the persons
// responsible, the work's situation and a justification. The contract's code is looked up when
// its edit is left; an unknown one is cleared and the contract finder opens.
class TelaAcompObra : public TelaFicha
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaAcompObra(SqlConnection& conexao, QWidget* parent = nullptr);

    AcompObra& dmAcompObra() const { return *m_dmAcompObra; }

private:
    void btnLocContratoClick();

    SqlConnection& m_conexao;
    AcompObra* m_dmAcompObra;
    DbEdit* m_edtContrato = nullptr;
};
