/*
 * Builds the classifier on the first request and reuses it afterwards, and hands the PI XML
 * creation to ContasPessoalPi.
 */
#include "annexes/engine/ContasPessoalPi.h"
#include "annexes/rgf/RgfAnexo1.h"

ClassificacaoCatecStn& RgfAnexo1::classificacao()
{
    if (!m_classificacao)
        m_classificacao = std::make_unique<ClassificacaoCatecStn>(m_conexao, m_conexaoPcasp, ano());
    return *m_classificacao;
}

void RgfAnexo1::criaXmlPi()
{
    ContasPessoalPi::criaXmlPi(conexao());
}
