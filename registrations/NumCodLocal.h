#pragma once

#include "registrations/RelacaoAoSair.h"

// The data side of the local unit codes screen: every budget unit of TABUNIDADE with its court
// local code (CODJUV, up to twenty characters), written by its key CODLO when the screen is left.
class NumCodLocal : public RelacaoAoSair
{
public:
    // The connection must outlive the module.
    explicit NumCodLocal(SqlConnection& conexao);
};
