#pragma once

#include <vector>

class SecaoContasAnuais;

// The cash flows of the exercise, section 15 of the annual accounts (anexo18), copied from the
// statement the ledger module stores as "BG_ANEXO_18.XML" (one row per line: LINHA_NUMERO, its amount
// of the exercise LINHA_VALOR1 and of the previous one LINHA_VALOR2) into five fixed blocks. Every item
// begins with the reference to the statement's explanatory note (origin 'BL18'; a missing note is
// reported and the reference is 0); an item with a line adds its two amounts, a line the packet lacks
// "0.00", a later row of a line replacing an earlier one. The cash at the start of the exercise
// (line 33) has only the previous exercise's element, holding LINHA_VALOR1.
//
// Without the statement the section holds the justification "NÃO CONTÉM RELATÓRIO" alone, and the
// note is neither looked up nor reported. A packet without the three fields, or with a line number
// that is no integer, ends the document.
namespace FluxosCaixa {

// How an item is written after its nota element.
enum class Valores {
    Nenhum,     // a heading or total
    Dois,       // valor...Atual (LINHA_VALOR1) and valor...Anterior (LINHA_VALOR2)
    SoAnterior, // valor...Anterior alone, holding LINHA_VALOR1
};

struct Item
{
    const char* nome; // the nota element is "nota" + nome, the amounts "valor" + nome + "Atual"/"Anterior"
    int linha;        // 0: none
    Valores valores;
};

struct Bloco
{
    const char* elemento;
    std::vector<Item> itens;
};

// The five blocks of anexoDados18 in document order.
const std::vector<Bloco>& blocos();

void anexo18(const SecaoContasAnuais& secao);

} // namespace FluxosCaixa
