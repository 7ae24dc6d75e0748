#pragma once

#include <QString>

#include <vector>

class SecaoContasAnuais;

// The funded debt of the exercise, section 13 of the annual accounts (anexo16): twelve groups of
// long-term obligations, each account of a group with its balance on 1 January, its issues, payments
// and cancellations of the rest of the year, from the ledger (CONDIA_JUV with CONPLA_JUV) through the
// module's CDSATIVO. Every group is loaded before anything is written; a group without entries gives
// one element of zeros. Nothing is reported.
namespace DividaFundada {

// How a row of a group is written: A its element holds lc, data and the five amounts; B its element
// holds one item (`item`) with `descricao` and then the leaves of A; C the five amounts alone.
enum class Forma { A, B, C };

struct Categoria
{
    QString numero;   // N1: "1" to "12"
    QString nome;     // NOME1, not written
    QString condicao; // the SQL condition on the ledger's entries
    QString elemento; // the element of each row
    Forma forma;
    QString item; // form B: the item element and its description
    QString descricao;
};

// The twelve groups in the order they are loaded and written.
const std::vector<Categoria>& categorias();

void anexo16(const SecaoContasAnuais& secao);

} // namespace DividaFundada
