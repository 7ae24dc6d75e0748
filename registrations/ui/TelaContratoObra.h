#pragma once

#include "registrations/ui/TelaFicha.h"

class ContratoObra;
class SqlConnection;

// The works contracts, "Contrato de Obras": each contract signed for a work, with the service,
// the contractor and its CNPJ, the bidding process, the values, the dates, the ART, ISS and INSS,
// the CMA number, the inspector and the reference month and year. The work's code is looked up
// when its edit is left, and picked in the works finder otherwise.
class TelaContratoObra : public TelaFicha
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaContratoObra(SqlConnection& conexao, QWidget* parent = nullptr);

    ContratoObra& dmContratoObra() const { return *m_dmContratoObra; }

private:
    void locContratoClick();

    SqlConnection& m_conexao;
    ContratoObra* m_dmContratoObra;
    DbEdit* m_edtObra = nullptr;
};
