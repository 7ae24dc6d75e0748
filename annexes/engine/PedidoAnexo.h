#pragma once

#include "annexes/engine/OpcoesAnexo.h"
#include "annexes/engine/PeriodoAnexo.h"

#include <QString>

class ExecucaoAnexos;
class QObject;
class ServicoAnexos;
class SqlConnection;

// Everything an annex module is built from: each module has one constructor, which takes the request
// (and, for a few, values of their own annex), and one run, AnnexModule::executa. The module takes
// from the period what its period key needs. The connections are the caller's and must outlive the
// module; conexao must be given (the module throws std::invalid_argument without it), conexaoAnterior
// (the previous exercise) and conexaoPcasp may be null.
struct PedidoAnexo
{
    SqlConnection* conexao = nullptr;
    SqlConnection* conexaoAnterior = nullptr;
    SqlConnection* conexaoPcasp = nullptr;
    PeriodoAnexo periodo;
    QString layoutStn = QStringLiteral("S");
    QString tipoEntidade; // fiscal-management annexes: "E", "L" or "C"
    OpcoesAnexo opcoes;
    QObject* owner = nullptr;
    // A window of the previous exercise (its year as text; empty: the exercise's own), for the
    // annexes that compute one (annex 3's December of the previous exercise).
    QString anoReferencia;
    // Through ServicoAnexos: run the module even when the period has computed rows.
    bool recalcula = false;
    // The service the request came through, for modules that ask it for other annexes in turn
    // (the fiscal-management annexes for annex 3); garanteAnexo fills it. Those modules refuse to run
    // without it.
    const ServicoAnexos* servico = nullptr;
    // The run of annexes the request belongs to, whose grouped movements the annexes read and share
    // (the court-file generator's, for all of its files); null: the annex reads its own.
    ExecucaoAnexos* execucao = nullptr;
};
