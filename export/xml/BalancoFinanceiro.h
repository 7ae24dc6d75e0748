#pragma once

#include "export/xml/BlocoDemonstrativo.h"

class SecaoContasAnuais;

// The financial balance of the exercise, section 10 of the annual accounts (anexo13): the receipts,
// the payments and the budget revenue with its deductions, each for the current and the previous
// exercise, copied from the two statements the ledger module stores ("BF_ANEXO13_INGR.XML": receipts,
// record type "10", and deductions, "30"; "BF_ANEXO13_DISP.XML": payments, "20"), every line preceded
// by the reference to the statement's explanatory note (origin 'BL13'). Amounts are taken to four
// decimals, then written as money. Without either statement the section holds the justification
// "sEM DADOS PARA EXIBIR." alone, and nothing is reported.
namespace BalancoFinanceiro {

void anexo13(const SecaoContasAnuais& secao);
// The three blocks of anexoDados13.
const Blocos& blocos();

} // namespace BalancoFinanceiro
