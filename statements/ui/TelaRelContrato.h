#pragma once

#include "statements/ui/TelaPlanilhaLicitacao.h"

// The dialog of Quadro 12 (contracts).
class TelaRelContrato : public TelaPlanilhaLicitacao
{
    Q_OBJECT

public:
    explicit TelaRelContrato(SqlConnection& conexao, QWidget* parent = nullptr);
};
