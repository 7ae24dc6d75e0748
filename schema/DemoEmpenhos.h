#pragma once

#include "schema/DemoGeracao.h"

struct DemoExercicio;

// The exercise's own commitments: payroll and debt month by month, purchases and works by the
// frequency of their items, each liquidated and paid (or left unpaid) as it goes; and the booking
// primitives the other steps that commit, liquidate or pay share.
//
// Writes: DESPES (commitments and their annulments), VIEWLIQ (liquidations and their annulments),
// RATEIO_PAGAMENTO (payments), NOTA (the invoices of the first sixty purchases); the ledger's budget
// execution (622), the liquidations' variations and liabilities, the payments against the cash, the
// works' contracts and deposits. Leaves `pagamentos` (the withholdings), `patronal` (the pension
// fund's collections), `restos` and `restosPorRecurso` (the next exercise and the treasury), and the
// cash moved (`entradas`, `saidas`).
// Feeds the committed, liquidated and paid columns of RREO1, RREO4, RREO6, RREO8, RREO9, RREO11,
// RREO12, RGF1 (personnel), RGF5, ANEXO14 (invoices, liquidations), the unpaid commitments of the
// next exercise's RREO7, the court files of expense, and CONTAS_ANUAIS through the ledger.
class DemoEmpenhos
{
public:
    // Commits the budget's records (the first `registrosDoOrcamento`); the credits opened in the year
    // stay uncommitted.
    static void executa(DemoExercicio& ex);

    // A month's commitment of a payroll or a debt, liquidated and paid in the month (December's
    // payroll of the treasury's resources in January); `purpose`, when given, is its history, and
    // a record of purchases takes it as one invoice.
    static void mensal(DemoExercicio& ex, DemoGeracao::Registro& record, int month, qint64 value,
                       const QString& purpose = QString());
    // A commitment of purchases or works on `when`: annulled now and then, liquidated in one to three
    // parts and paid, what falls after 31 December left unpaid.
    static void empenha(DemoExercicio& ex, DemoGeracao::Registro& record, QDate when, qint64 value);
    // Inserts a commitment of the exercise on `record` (an annulment of `annulled` when `value` is
    // negative) and books it: the record's committed amount and the ledger's credit committed.
    static void insereEmpenho(DemoExercicio& ex, DemoGeracao::Registro& record, int pkemp, int annulled,
                              int supplierCode, QDate when, qint64 value, const QString& tpem, const QString& catecStn,
                              const QString& history);
    // Pays a liquidated amount of `record` on `when`: the bank account's payment, the ledger.
    static void paga(DemoExercicio& ex, DemoGeracao::Registro& record, int pkemp, int numsub, QDate when, qint64 value);
    // Carries what is left of a commitment into the next exercise.
    static void deixaAPagar(DemoExercicio& ex, const DemoGeracao::Registro& record, int pkemp, QDate committed,
                            QDate liquidated, qint64 processed, qint64 unprocessed, const QString& catecStn,
                            int supplierCode);
    // The contractual obligations of the works committed and not yet liquidated (a negative amount
    // takes them out).
    static void contrato(DemoExercicio& ex, int ug, int month, qint64 value);
    // The ledger's payment of an expense classified `c`: its liability against the entity's cash, which
    // holds the source under the source's own complement.
    static void pagaDoCaixa(DemoExercicio& ex, int entidade, const QString& catec, DemoCatalogo::Recurso recurso,
                            int month, qint64 value, const DemoRazao::Classificacao& c);
};
