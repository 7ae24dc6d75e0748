#pragma once

#include "statements/ui/TelaPlanilhaLicitacao.h"

// The dialog of Quadro 13 (price-registration minutes).
class TelaAta : public TelaPlanilhaLicitacao
{
    Q_OBJECT

public:
    explicit TelaAta(SqlConnection& conexao, QWidget* parent = nullptr);
};
