#pragma once

#include "registrations/ui/TelaRelacaoAoSair.h"

class NumCodLocal;
class SqlConnection;

// The local unit codes: each budget unit beside its court local code.
class TelaNumCodLocal : public TelaRelacaoAoSair
{
    Q_OBJECT

public:
    // The connection must outlive the screen.
    explicit TelaNumCodLocal(SqlConnection& conexao, QWidget* parent = nullptr);
    ~TelaNumCodLocal() override;

    NumCodLocal& dmNumCodLocal() const;
};
