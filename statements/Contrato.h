#pragma once

#include "statements/PlanilhaLicitacao.h"

// Quadro 12 of resolution 012/2016: the contracts in force in a period (their validity ends in it),
// with what was liquidated and paid on their commitments (Contrato.xlsx).
class Contrato : public PlanilhaLicitacao
{
public:
    explicit Contrato(SqlConnection& conexao);
    static Definicao definicao();
};
