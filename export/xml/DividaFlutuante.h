#pragma once

class SecaoContasAnuais;

// The floating debt of the exercise, section 14 of the annual accounts (anexo17), copied from the
// statement the ledger module stores as "BDF_ANEXO17.XML" (fields GRUPO, NOME2, BALCO, INICIO, INSCR,
// PAGO, in any letter case):
// - unpaid commitments (GRUPO 1): the first row whose NOME2, upper-cased, is "PROCESSADOS", and the
//   first whose NOME2 is "NÃO PROCESSADOS", each with the exercise;
// - debt service (GRUPO 2): principal (BALCO beginning "21251") and interest and charges ("21261"),
//   each the exact sum of its rows; other accounts count nowhere;
// - deposits (GRUPO 3): one element per row with its NOME2 as description, none at all without rows;
// - treasury debits and others: always "NADA CONSTA" and zeros.
// Cancellations are always "0.00". Without the statement the section holds the justification
// "NÃO CONTÉM RELATÓRIO". A packet without one of the six fields ends the document.
namespace DividaFlutuante {

void anexo17(const SecaoContasAnuais& secao);

} // namespace DividaFlutuante
