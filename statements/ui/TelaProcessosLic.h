#pragma once

#include "statements/ui/TelaPlanilhaLicitacao.h"

// The dialog of Quadro 11 (bid processes).
class TelaProcessosLic : public TelaPlanilhaLicitacao
{
    Q_OBJECT

public:
    explicit TelaProcessosLic(SqlConnection& conexao, QWidget* parent = nullptr);
};
