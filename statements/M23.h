#pragma once

#include "platform/ClientDataSet.h"
#include "platform/Report.h"

#include <QString>

class SqlConnection;

// Modelo 23 of resolution 012/2016: the unpaid commitments carried over, processed and
// non-processed, in three sections: inscribed at the end of the exercise (always at 31 December),
// paid and cancelled up to the chosen date. The caller sets the public fields and prints.
class M23
{
public:
    M23();
    M23(const M23&) = delete;
    M23& operator=(const M23&) = delete;

    // The program's one instance, created on first use.
    static M23& instancia();

    QString m_data;                     // cut-off date as typed, "dd/mm/yyyy"
    QString m_empresa;                  // its first four characters select the entity; "0000" or empty: all
    QString m_exercicio;                // four digits
    bool m_ckValor = false;             // only commitments with an amount in the section
    SqlConnection* m_conexao = nullptr; // not owned
    bool m_justificativas = true;       // the justification lines under the report

    // Runs the three statements (entity, dates and year bound) and prints through imprimeRelatorio.
    // Throws ConvertError when m_data is not a date; database errors reach the caller.
    void imprimir();

    // The list's direct print of the whole exercise: 31 December of the year, the entity given,
    // only commitments with amounts, without the justification lines.
    void imprimeExercicio(SqlConnection& conexao, const QString& exercicio, const QString& empresa);

    // The statements as imprimir runs them: with the entity's parameter when filtered, with the
    // HAVING clauses when only commitments with amounts are wanted.
    static QString sqlInscr(bool filtraEmpresa, bool ckValor);
    static QString sqlPagos(bool filtraEmpresa, bool ckValor);
    static QString sqlCanc(bool filtraEmpresa, bool ckValor);

    ClientDataSet m_cdsInscr;
    ClientDataSet m_cdsPagos;
    ClientDataSet m_cdsCanc;
    Report m_relatorio;

private:
    void montaRelatorio();
};
