#pragma once

#include "statements/PlanilhaLicitacao.h"

// Quadro 11 of resolution 012/2016: the consolidated map of the bid processes opened in a period
// (ProcessosLicitatorios.xlsx).
class ProcessoLic : public PlanilhaLicitacao
{
public:
    explicit ProcessoLic(SqlConnection& conexao);
    static Definicao definicao();
};
