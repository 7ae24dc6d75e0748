#pragma once

class LeituraAnexo14;
class VuzXmlSaxBuilder;

// The last six lists of the main annex-14 document: the month's liquidations with their fiscal
// documents (ListaLiquidacao), their annulments (ListaAnulacaoLiquidacao), the payments
// (ListaPagamento) and their annulments (ListaAnulacaoPagamento), the amounts withheld from the
// payments (ListaRetencaoPagamento) and their annulments (ListaAnulacaoRetencaoPagamento). Each
// list is written only when it has rows.
class ListasLiquidacao
{
public:
    static void escreve(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml);

    static void liquidacoes(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml);
    static void anulacoesLiquidacao(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml);
    static void pagamentos(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml, bool anulacoes);
    static void retencoes(LeituraAnexo14& leitura, VuzXmlSaxBuilder& xml, bool anulacoes);
};
