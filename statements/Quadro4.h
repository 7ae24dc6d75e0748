#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Report.h"

class SqlConnection;

// Quadro 4 of resolution 012/2016: origin and application of the resources not consigned in the
// budget (advances, other values, unpaid commitments carried over, deposits, treasury debts and
// other obligations), six blocks one below the other.
//
// The datasets are also read by the annual-accounts document, which creates the module, sets the
// unpaid commitments' dates itself (parameters "inicio" and "termino" of m_cdsRPagar) and opens the
// datasets: their names, statements, parameters and fields stay as they are. Creating the module
// opens nothing.
class Quadro4
{
public:
    // The connection (moduloDados->m_conexao) is not owned and must outlive the module.
    explicit Quadro4(SqlConnection& conexao);
    Quadro4(const Quadro4&) = delete;
    Quadro4& operator=(const Quadro4&) = delete;

    // Runs the six statements (the unpaid commitments from 1 January to 31 December of
    // CADCLI.MEXER) and prints the report through imprimeRelatorio. Database errors reach the caller.
    void imprimir();

    static const QString kSqlAdiantamento;
    static const QString kSqlOValores;
    static const QString kSqlRPagar;
    // kSqlRPagar reading the unpaid commitments at each date from `inicio` and `termino` (row sources
    // with CALCULA_APAGAR's columns and the commitment's DATAE, CODLO_ANT, ANO_RESTO, TPEM and PKEMPA
    // as DESPES holds them, the program's own SQL text) instead of the procedure.
    static QString sqlRPagar(const QString& inicio, const QString& termino);
    // kSqlRPagar's rows read from `nasDuasDatas`, a row source like sqlRPagar's holding the unpaid
    // commitments at :inicio and at :termino at once, each row with its date as DATA: the commitments
    // are read once for both dates instead of once per part of the statement that reads them.
    static QString sqlRPagarNasDatas(const QString& nasDuasDatas);
    static const QString kSqlDepositos;
    static const QString kSqlDTesouraria;
    static const QString kSqlOObrigacoes;

    SqlConnection& m_conexao;
    ClientDataSet m_cdsAdiantamento; // advances (1131...)
    ClientDataSet m_cdsOValores;     // other values (1138...)
    ClientDataSet m_cdsRPagar;       // unpaid commitments carried over, by exercise and unit
    ClientDataSet m_cdsDepositos;    // deposits (2188...)
    ClientDataSet m_cdsDTesouraria;  // treasury debts: always empty
    ClientDataSet m_cdsOObrigacoes;  // other obligations (2189...)
    Report m_relQuadro4;

private:
    void montaRelatorio();
};
