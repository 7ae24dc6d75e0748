#pragma once

#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/AnexosRgf.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rreo/AnexosRreo.h"
#include "platform/SqlConnection.h"
#include "support/AnnexRequest.h"
#include "support/TestDatabase.h"

#include <memory>

// The connections and the annex service an annex-1 module runs with; the previous exercise's database
// is BRUX2019.FDB beside the exercise's, when the test created it.
struct AmbienteRgf1
{
    explicit AmbienteRgf1(TestDatabase& base) : conexao(base.db())
    {
        anterior.setLocation(base.filePath("BRUX2019.FDB"));
        registraAnexosRreo(servico);
        registraAnexosRgf(servico);
    }
    std::unique_ptr<RgfAnexo1> modulo(const QString& mes, const QString& tipo = "E", const QString& entidade = {},
                                      const OpcoesAnexo& opcoes = {}, const QString& layout = "S",
                                      bool rclDetalhada = false)
    {
        RgfAnexo1::Escolhas escolhas;
        escolhas.rclDetalhada = rclDetalhada;
        escolhas.entidade = entidade;
        return std::make_unique<RgfAnexo1>(
            ledgerRequest(conexao, &anterior, &servico, opcoes, layout, tipo, mes.toInt()), escolhas);
    }
    SqlConnection conexao;
    SqlConnection anterior;
    ServicoAnexos servico;
};
