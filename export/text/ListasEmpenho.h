#pragma once

class LeituraAnexo14;
class VuzXmlSaxBuilder;

// The first three lists of the main annex-14 document: the persons of the month's movements
// (ListaPessoa), the month's commitments (ListaEmpenho) and their annulments
// (ListaAnulacaoEmpenho). Each list is written only when it has rows; problems in the data go to
// the pair's log and the element is written with the value at hand.
class ListasEmpenho
{
public:
    static void escreve(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml);

    static void pessoas(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml);
    static void empenhos(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml);
    static void anulacoes(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml);
};
