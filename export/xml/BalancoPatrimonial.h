#pragma once

#include "export/xml/BlocoDemonstrativo.h"

class SecaoContasAnuais;

// The balance sheet of the exercise, section 11 of the annual accounts (anexo14), copied from the
// seven statements the ledger module stores for it: assets, liabilities and net equity (block A),
// financial and permanent assets and liabilities (block B) and the compensation accounts (block C),
// each line for the current and the previous exercise with the reference to the statement's
// explanatory note (origin 'BL14'); then the financial surplus by resource source, every row of
// "BPC_ANEXO14_FONTES.XML" in the order of entity and source.
//
// Every statement is read, with the exercise's data folder, before anything is written. Without the
// net-equity statement the section holds its justification alone; a missing statement of the blocks
// is reported (" Gerar o anexo 14 no módulo Diário!", "14-B", "14-C") and leaves the section empty;
// without the sources the blocks stay and the missing list is reported.
namespace BalancoPatrimonial {

void anexo14(const SecaoContasAnuais& secao);
// The three blocks of anexoDados14.
const Blocos& blocos();

// A statement of the blocks: its name, record type and what a missing one is reported with.
struct Pacote
{
    QString nome;
    QString tipo;
    QString campo;
};
// The seven, in the order they are read.
const std::vector<Pacote>& pacotes();

} // namespace BalancoPatrimonial
