#pragma once

class FbDatabase;

// The PI court's list of account-link prefixes of the personnel expense, kept in the datapacket
// store as "DESPSA_PESSOAL_PI.XML" (SEQ, DESCRICAO, CONTAS), read by RREO annex 3 and RGF annex 1.
namespace ContasPessoalPi {

// Stores the list with its one row "Receitas PSF e PACS", CONTAS empty, when it is not stored yet
// (a disk file of that name is imported first). Database errors throw FbError.
void criaXmlPi(FbDatabase& conexao);

} // namespace ContasPessoalPi
