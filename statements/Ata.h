#pragma once

#include "statements/PlanilhaLicitacao.h"

// Quadro 13 of resolution 012/2016: the price-registration minutes in force in a period (their
// validity ends in it) (Atas.xlsx).
class Ata : public PlanilhaLicitacao
{
public:
    explicit Ata(SqlConnection& conexao);
    static Definicao definicao();
};
