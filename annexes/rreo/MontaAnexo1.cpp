#include "annexes/rreo/MontaAnexo1.h"

#include "annexes/engine/AnnexModule.h"

#include <QDate>
#include <QRegularExpression>

#include <map>

namespace {

using Linhas = QVector<LinhaAnexo>;

const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kReceitaIntra = QStringLiteral("RECEITA_INTRA");
const QString kDespesaIntra = QStringLiteral("DESPESA_INTRA");

// ---------------------------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------------------------

// A national line as the lists write it: levels, code, filter, caption. The section and the print
// style ("1") are given by the list.
struct DefLinha
{
    int n1, n2, n3, n4, codigo;
    const char* filtro;
    const char* descricao;
};

LinhaAnexo linha(const DefLinha& d, const QString& secao, const char* tipoImpressao = "1")
{
    return {{d.n1, d.n2, d.n3, d.n4},
            d.codigo,
            QString::fromUtf8(d.descricao),
            QString::fromLatin1(d.filtro),
            secao,
            QString::fromLatin1(tipoImpressao),
            {}};
}

// The main lines of list 2019: RECEITA 1 to 79, DESPESA 80 to 102.
const DefLinha kLista2019[] = {
    {1, 0, 0, 0, 1, "SOMA", "RECEITAS (EXCETO INTRA-ORÇAMENTÁRIAS) (I)"},
    {1, 1, 0, 0, 2, "SOMA", "  RECEITAS CORRENTES"},
    {1, 1, 1, 0, 3, "SOMA", "    IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA"},
    {1, 1, 1, 10, 4, "SQL", "      Impostos"},
    {1, 1, 1, 20, 5, "SQL", "      Taxas"},
    {1, 1, 1, 30, 6, "SQL", "      Contribuição de Melhoria"},
    {1, 1, 2, 0, 7, "SOMA", "    CONTRIBUIÇÕES"},
    {1, 1, 2, 10, 8, "SQL", "      Contribuições Sociais"},
    {1, 1, 2, 20, 9, "SQL", "      Contribuições Econômicas"},
    {1, 1, 2, 30, 10, "SQL",
     "      Contribuições para Entidades Privadas de Serviço Social e de Formação Profissional"},
    {1, 1, 2, 40, 11, "SQL", "      Contribuição para o Custeio do Serviço de Iluminação Pública"},
    {1, 1, 3, 0, 12, "SOMA", "    RECEITA PATRIMONIAL"},
    {1, 1, 3, 10, 13, "SQL", "      Exploração do Patrimônio Imobiliário do Estado"},
    {1, 1, 3, 20, 14, "SQL", "      Valores Mobiliários"},
    {1, 1, 3, 30, 15, "SQL",
     "      Delegação de Serviços Públicos Mediante Concessão, Permissão, Autorização ou Licença"},
    {1, 1, 3, 40, 16, "SQL", "      Exploração de Recursos Naturais"},
    {1, 1, 3, 50, 17, "SQL", "      Exploração do Patrimônio Intangível"},
    {1, 1, 3, 60, 18, "SQL", "      Cessão de Direitos"},
    {1, 1, 3, 70, 19, "SQL", "      Demais Receitas Patrimoniais"},
    {1, 1, 4, 0, 20, "SQL", "    RECEITA AGROPECUÁRIA"},
    {1, 1, 5, 0, 21, "SQL", "    RECEITA INDUSTRIAL"},
    {1, 1, 6, 0, 22, "SOMA", "    RECEITA DE SERVIÇOS"},
    {1, 1, 6, 10, 23, "SQL", "      Serviços Administrativos e Comerciais Gerais"},
    {1, 1, 6, 20, 24, "SQL", "      Serviços e Atividades Referentes à Navegação e ao Transporte"},
    {1, 1, 6, 30, 25, "SQL", "      Serviços e Atividades referentes à Saúde"},
    {1, 1, 6, 40, 26, "SQL", "      Serviços e Atividades Financeiras"},
    {1, 1, 6, 50, 27, "SQL", "      Outros Serviços"},
    {1, 1, 7, 0, 28, "SOMA", "    TRANSFERÊNCIAS CORRENTES"},
    {1, 1, 7, 10, 29, "SQL", "      Transferências da União e de suas Entidades"},
    {1, 1, 7, 20, 30, "SQL", "      Transferências dos Estados e do Distrito Federal e de suas Entidades"},
    {1, 1, 7, 30, 31, "SQL", "      Transferências dos Municípios e de suas Entidades"},
    {1, 1, 7, 40, 32, "SQL", "      Transferências de Instituições Privadas"},
    {1, 1, 7, 50, 33, "SQL", "      Transferências de Outras Instituições Públicas"},
    {1, 1, 7, 60, 34, "SQL", "      Transferências do Exterior"},
    {1, 1, 7, 70, 35, "SQL", "      Transferências de Pessoas Físicas"},
    {1, 1, 7, 80, 36, "SQL", "      Transferências Provenientes de Depósitos Não Identificados"},
    {1, 1, 8, 0, 37, "SOMA", "    OUTRAS RECEITAS CORRENTES"},
    {1, 1, 8, 10, 38, "SQL", "      Multas Administrativas, Contratuais e Judiciais"},
    {1, 1, 8, 20, 39, "SQL", "      Indenizações, Restituições e Ressarcimentos"},
    {1, 1, 8, 30, 40, "SQL", "      Bens, Direitos e Valores Incorporados ao Patrimônio Público"},
    {1, 1, 8, 40, 41, "SQL", "      Demais Receitas Correntes"},
    {1, 2, 0, 0, 42, "SOMA", "  RECEITAS DE CAPITAL"},
    {1, 2, 1, 0, 43, "SOMA", "    OPERAÇÕES DE CRÉDITO"},
    {1, 2, 1, 10, 44, "SQL", "      Operações de Crédito - Mercado Interno"},
    {1, 2, 1, 20, 45, "SQL", "      Operações de Crédito - Mercado Externo"},
    {1, 2, 2, 0, 46, "SOMA", "    ALIENAÇÃO DE BENS"},
    {1, 2, 2, 10, 47, "SQL", "      Alienação de Bens Móveis"},
    {1, 2, 2, 20, 48, "SQL", "      Alienação de Bens Imóveis"},
    {1, 2, 2, 30, 49, "SQL", "      Alienação de Bens Intangíveis"},
    {1, 2, 3, 0, 50, "SQL", "    AMORTIZAÇÕES DE EMPRÉSTIMOS"},
    {1, 2, 4, 0, 51, "SOMA", "    TRANSFERÊNCIAS DE CAPITAL"},
    {1, 2, 4, 10, 52, "SQL", "      Transferências da União e de suas Entidades"},
    {1, 2, 4, 20, 53, "SQL", "      Transferências dos Estados e do Distrito Federal e de suas Entidades"},
    {1, 2, 4, 30, 54, "SQL", "      Transferências dos Municípios e de suas Entidades"},
    {1, 2, 4, 40, 55, "SQL", "      Transferências de Instituições Privadas"},
    {1, 2, 4, 50, 56, "SQL", "      Transferências de Outras Instituições Públicas"},
    {1, 2, 4, 60, 57, "SQL", "      Transferências do Exterior"},
    {1, 2, 4, 70, 58, "SQL", "      Transferências de Pessoas Físicas"},
    {1, 2, 4, 80, 59, "SQL", "      Transferências Provenientes de Depósitos Não Identificados"},
    {1, 2, 5, 0, 60, "SOMA", "    OUTRAS RECEITAS DE CAPITAL"},
    {1, 2, 5, 10, 61, "SQL", "      Integralização do Capital Social"},
    {1, 2, 5, 20, 62, "SQL", "      Remuneração das Disponibilidades do Tesouro"},
    {1, 2, 5, 30, 63, "SQL", "      Resgate de Títulos do Tesouro"},
    {1, 2, 5, 40, 64, "SQL", "      Demais Receitas de Capital"},
    {2, 0, 0, 0, 65, "SQL", "RECEITAS (INTRA-ORÇAMENTÁRIAS) (II)"},
    {3, 0, 0, 0, 66, "SOMA", "SUBTOTAL DAS RECEITAS (III) = (I + II)"},
    {4, 0, 0, 0, 67, "SOMA", "OPERAÇÕES DE CRÉDITO / REFINANCIAMENTO (IV)"},
    {4, 1, 0, 0, 68, "SOMA", "  Operações de Crédito - Mercado Interno"},
    {4, 1, 1, 0, 69, "SQL", "    Mobiliária"},
    {4, 1, 2, 0, 70, "SQL", "    Contratual"},
    {4, 2, 0, 0, 71, "SOMA", "  Operações de Crédito - Mercado Externo"},
    {4, 2, 2, 0, 72, "SQL", "    Mobiliária"},
    {4, 2, 3, 0, 73, "SQL", "    Contratual"},
    {5, 0, 0, 0, 74, "SOMA", "SUBTOTAL COM REFINANCIAMENTO (V) = (III + IV)"},
    {6, 0, 0, 0, 75, "SOMA", "DÉFICIT (VI)"},
    {7, 0, 0, 0, 76, "SOMA", "TOTAL (VII) = (V + VI)"},
    {8, 0, 0, 0, 77, "SOMA", "SALDOS DE EXERCÍCIOS ANTERIORES"},
    {8, 1, 0, 0, 78, "SQL", "  Recursos Arrecadados em Exercícios Anteriores - RPPS"},
    {8, 2, 0, 0, 79, "SOMA", "  Superávit Financeiro Utilizado para Créditos Adicionais"},
    {1, 0, 0, 0, 80, "SOMA", "DESPESAS (EXCETO INTRA-ORÇAMENTÁRIAS) (VIII)"},
    {1, 1, 0, 0, 81, "SOMA", "  DESPESAS CORRENTES"},
    {1, 1, 1, 0, 82, "SQL", "    PESSOAL E ENCARGOS SOCIAIS"},
    {1, 1, 2, 0, 83, "SQL", "    JUROS E ENCARGOS DA DÍVIDA"},
    {1, 1, 3, 0, 84, "SQL", "    OUTRAS DESPESAS CORRENTES"},
    {1, 2, 0, 0, 85, "SOMA", "  DESPESAS DE CAPITAL"},
    {1, 2, 1, 0, 86, "SQL", "    INVESTIMENTOS"},
    {1, 2, 2, 0, 87, "SQL", "    INVERSÕES FINANCEIRAS"},
    {1, 2, 3, 0, 88, "SQL", "    AMORTIZAÇÃO DA DÍVIDA"},
    {1, 3, 0, 0, 89, "SQL", "  RESERVA DE CONTINGÊNCIA"},
    {2, 0, 0, 0, 90, "SQL", "DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)"},
    {3, 0, 0, 0, 91, "SOMA", "SUBTOTAL DAS DESPESAS (X) = (VIII + IX)"},
    {4, 0, 0, 0, 92, "SOMA", "AMORTIZAÇÃO DA DÍV. / REFINANCIAMENTO (XI)"},
    {4, 1, 0, 0, 93, "SOMA", "  Amortização da Dívida Interna"},
    {4, 1, 1, 0, 94, "SQL", "    Dívida Mobiliária"},
    {4, 1, 2, 0, 95, "SQL", "    Outras Dívidas"},
    {4, 2, 0, 0, 96, "SOMA", "  Amortização da Dívida Externa"},
    {4, 2, 1, 0, 97, "SQL", "    Dívida Mobiliária"},
    {4, 2, 2, 0, 98, "SQL", "    Outras Dívidas"},
    {5, 0, 0, 0, 99, "SOMA", "SUBTOTAL C/ REFINANCIAMENTO (XII) = (X + XI)"},
    {6, 0, 0, 0, 100, "SOMA", "SUPERÁVIT (XIII)"},
    {7, 0, 0, 0, 101, "SOMA", "TOTAL (XIV) = (XII + XIII)"},
    {8, 0, 0, 0, 102, "SQL", "RESERVA DO RPPS"},
};

// The six captions lists 2020 and 2021 (and 2022, by the same codes of list 2019) change.
const std::pair<int, const char*> kTextos2020[] = {
    {74, "TOTAL DAS RECEITAS (V) = (III + IV)"},
    {76, "TOTAL COM DÉFICIT (VII) = (V + VI)"},
    {95, "    Dívida Contratual"},
    {98, "    Dívida Contratual"},
    {99, "TOTAL DAS DESPESAS (XII) = (X + XI)"},
    {101, "TOTAL COM SUPERÁVIT (XIV) = (XII + XIII)"},
};

const DefLinha kCabecalhoReceitaIntra{1, 0, 0, 0, 0, "SOMA", "RECEITAS (INTRA-ORÇAMENTÁRIAS) (II)"};
const DefLinha kCabecalhoDespesaIntra{1, 0, 0, 0, 0, "SOMA", "DESPESAS (INTRA-ORÇAMENTÁRIAS) (IX)"};

LinhaAnexo cabecalhoIntra(const DefLinha& d, int codigo, const QString& secao)
{
    LinhaAnexo l = linha(d, secao);
    l.codigo = codigo;
    return l;
}

// The main lines of 2019, 2020 and 2021: 1 to 102.
Linhas principais2019(bool textos2020)
{
    Linhas l;
    for (const DefLinha& d : kLista2019)
        l << linha(d, d.codigo <= 79 ? kReceita : kDespesa);
    if (textos2020)
        for (const auto& [codigo, texto] : kTextos2020)
            l[codigo - 1].descricao = QString::fromUtf8(texto);
    return l;
}

// A copy of `origem` in the intra-budget section `secao`, `desloca` codes further on.
LinhaAnexo copiaIntra(LinhaAnexo origem, int desloca, const QString& secao)
{
    origem.codigo += desloca;
    origem.tipoRelatorio = secao;
    return origem;
}

LinhaAnexo doCodigo(const Linhas& l, int codigo)
{
    for (const LinhaAnexo& x : l)
        if (x.codigo == codigo)
            return x;
    return {};
}

Linhas lista2019(bool textos2020, const PeriodoAnexo1& p)
{
    const Linhas principais = principais2019(textos2020);
    Linhas l = principais;
    if (p.temReceitaIntra) {
        l << cabecalhoIntra(kCabecalhoReceitaIntra, 103, kReceitaIntra);
        for (int c = 2; c <= 64; ++c)
            l << copiaIntra(doCodigo(principais, c), 102, kReceitaIntra);
    }
    if (p.temDespesaIntra) {
        l << cabecalhoIntra(kCabecalhoDespesaIntra, 167, kDespesaIntra);
        for (int c = 81; c <= 88; ++c)
            l << copiaIntra(doCodigo(principais, c), 87, kDespesaIntra);
    }
    return l;
}

Linhas lista2022(const PeriodoAnexo1& p)
{
    const Linhas de2020 = principais2019(true);
    Linhas principais;
    for (int c = 1; c <= 34; ++c)
        principais << doCodigo(de2020, c);
    const DefLinha novas[] = {
        {1, 1, 7, 70, 35, "SQL", "      Demais Transferências Correntes"},
        {1, 1, 8, 0, 36, "SOMA", "    OUTRAS RECEITAS CORRENTES"},
        {1, 1, 8, 10, 37, "SQL", "      Multas Administrativas, Contratuais e Judiciais"},
        {1, 1, 8, 20, 38, "SQL", "      Indenizações, Restituições e Ressarcimentos"},
        {1, 1, 8, 30, 39, "SQL", "      Bens, Direitos e Valores Incorporados ao Patrimônio Público"},
        {1, 1, 8, 40, 40, "SQL", "      Multas e Juros de Mora das Receitas de Capital"},
        {1, 1, 8, 50, 41, "SQL", "      Demais Receitas Correntes"},
    };
    for (const DefLinha& d : novas)
        principais << linha(d, kReceita);
    for (int c = 42; c <= 84; ++c)
        principais << doCodigo(de2020, c);
    principais << linha({1, 1, 4, 10, 85, "SQL", "      Transferências a Municípios"}, kDespesa)
               << linha({1, 1, 4, 20, 86, "SQL", "      Demais Despesas Correntes"}, kDespesa);
    for (int c = 85; c <= 102; ++c) {
        LinhaAnexo x = doCodigo(de2020, c);
        x.codigo += 2;
        principais << x;
    }

    Linhas l = principais;
    if (p.temReceitaIntra) {
        l << cabecalhoIntra(kCabecalhoReceitaIntra, 105, kReceitaIntra);
        for (int c = 2; c <= 64; ++c) {
            LinhaAnexo x = copiaIntra(doCodigo(principais, c), 104, kReceitaIntra);
            // As the statement has always printed them.
            if (x.codigo == 139)
                x.descricao = QStringLiteral("      Demais Tranferências Correntes");
            else if (x.codigo == 144)
                x.niveis[3] = 50;
            else if (x.codigo == 145)
                x.niveis[3] = 40;
            l << x;
        }
    }
    if (p.temDespesaIntra) {
        l << cabecalhoIntra(kCabecalhoDespesaIntra, 169, kDespesaIntra);
        for (int c = 81; c <= 84; ++c)
            l << copiaIntra(doCodigo(principais, c), 89, kDespesaIntra);
        for (int c = 87; c <= 90; ++c)
            l << copiaIntra(doCodigo(principais, c), 87, kDespesaIntra);
    }
    return l;
}

struct DefLinhaSp
{
    int n1, n2, n3, codigo;
    const char* filtro;
    const char* tipo;
    const char* descricao;
};

const DefLinhaSp kListaSp[] = {
    {1, 1, 0, 1, "SOMA", "1", "RECEITAS CORRENTES"},
    {1, 1, 1, 2, "SQL", "1", "    Impostos, Taxas e Contribuições de Melhoria"},
    {1, 1, 2, 3, "SQL", "1", "    Contribuições"},
    {1, 1, 3, 4, "SQL", "1", "    Receita Patrimonial"},
    {1, 1, 4, 5, "SQL", "1", "    Receita Agropecuária"},
    {1, 1, 5, 6, "SQL", "1", "    Receita Industrial"},
    {1, 1, 6, 7, "SQL", "1", "    Receita de Serviços"},
    {1, 1, 7, 8, "SQL", "1", "    Transferências correntes"},
    {1, 1, 8, 9, "SQL", "1", "    Outras Receitas Correntes"},
    {1, 2, 0, 10, "SOMA", "1", "RECEITAS DE CAPITAL"},
    {1, 2, 1, 11, "SQL", "1", "    Operações de Crédito"},
    {1, 2, 2, 12, "SQL", "1", "    Alienação de Bens"},
    {1, 2, 3, 13, "SQL", "1", "    Amortizações de Empréstimos"},
    {1, 2, 4, 14, "SQL", "1", "    Transferências de Capital"},
    {1, 2, 5, 15, "SQL", "1", "    Outras Receitas de Capital"},
    {2, 0, 0, 16, "SQL", "1", "(-) DEDUÇÕES DA RECEITA"},
    {3, 0, 0, 17, "SQL", "1", "RECEITAS INTRA-ORÇAMENTÁRIAS"},
    {4, 0, 0, 18, "SOMA", "2", "SUBTOTAL DAS RECEITAS (I) "},
    {5, 0, 0, 19, "SQL", "2", "OPERAÇÕES DE CRÉDITO - REFINANCIAMENTO (II)"},
    {6, 0, 0, 20, "SOMA", "3", "SUBTOTAL COM REFINANCIAMENTO (III) = (I + II)"},
    {7, 0, 0, 21, "SOMA", "3", "DÉFICIT (IV)"},
    {8, 0, 0, 22, "SOMA", "4", "TOTAL (V) = (III + IV)"},
    {1, 1, 0, 23, "SOMA", "1", "DESPESAS CORRENTES"},
    {1, 1, 1, 24, "SQL", "1", "    PESSOAL E ENCARGOS SOCIAIS"},
    {1, 1, 2, 25, "SQL", "1", "    JUROS E ENCARGOS DA DÍVIDA"},
    {1, 1, 3, 26, "SQL", "1", "    OUTRAS DESPESAS CORRENTES"},
    {1, 2, 0, 27, "SOMA", "1", "DESPESAS DE CAPITAL"},
    {1, 2, 1, 28, "SQL", "1", "    INVESTIMENTOS"},
    {1, 2, 2, 29, "SQL", "1", "    INVERSÕES FINANCEIRAS"},
    {1, 2, 3, 30, "SQL", "1", "    AMORTIZAÇÃO DA DÍVIDA"},
    {2, 0, 0, 31, "SQL", "1", "RESERVA DE CONTINGÊNCIA"},
    {3, 0, 0, 32, "SQL", "1", "DESPESAS INTRAORÇAMENTARIAS"},
    {4, 0, 0, 33, "SOMA", "2", "SUBTOTAL DAS DESPESAS (VIII)"},
    {5, 0, 0, 34, "SQL", "2", "AMORTIZAÇÃO DA DÍVIDA - REFINANC. (IX)"},
    {6, 0, 0, 35, "SOMA", "3", "SUBTOTAL COM REFINANC. (X) = (VIII + IX) "},
    {7, 0, 0, 36, "SOMA", "3", "SUPERÁVIT (XI)"},
    {8, 0, 0, 37, "SOMA", "4", "TOTAL (XII) = (X + XI)"},
};

// Lines 1 to 22 are the revenue, 23 to 37 the expense.
Linhas listaSp()
{
    Linhas l;
    for (const DefLinhaSp& d : kListaSp)
        l << LinhaAnexo{{d.n1, d.n2, d.n3, 0},
                        d.codigo,
                        QString::fromUtf8(d.descricao),
                        QString::fromLatin1(d.filtro),
                        d.codigo <= 22 ? kReceita : kDespesa,
                        QString::fromLatin1(d.tipo),
                        {}};
    return l;
}

// ---------------------------------------------------------------------------------------------
// Sums
// ---------------------------------------------------------------------------------------------

using Passo = MontaAnexo1::PassoSoma;
using TipoPasso = MontaAnexo1::PassoSoma::Tipo;

struct DefSoma
{
    int secao;
    TipoPasso tipo;
    int alvo;
    const char* lista;
};

const DefSoma kSomas2019[] = {
    {1, TipoPasso::Soma, 3, "4+5+6+"},
    {1, TipoPasso::Soma, 7, "8+9+10+11+"},
    {1, TipoPasso::Soma, 12, "13+14+15+16+17+18+19+"},
    {1, TipoPasso::Soma, 22, "23+24+25+26+27+"},
    {1, TipoPasso::Soma, 28, "29+30+31+32+33+34+35+36+"},
    {1, TipoPasso::Soma, 37, "38+39+40+41+"},
    {1, TipoPasso::Soma, 43, "44+45+"},
    {1, TipoPasso::Soma, 46, "47+48+49+"},
    {1, TipoPasso::Soma, 51, "52+53+54+55+56+57+58+59+"},
    {1, TipoPasso::Soma, 60, "61+62+63+64+"},
    {1, TipoPasso::Soma, 2, "3+7+12+20+21+22+28+37+"},
    {1, TipoPasso::Soma, 42, "43+46+50+51+60+"},
    {1, TipoPasso::Soma, 1, "2+42+"},
    {1, TipoPasso::Soma, 66, "1+65+"},
    {1, TipoPasso::Soma, 68, "69+70+"},
    {1, TipoPasso::Soma, 71, "72+73+"},
    {1, TipoPasso::Soma, 67, "68+71+"},
    {1, TipoPasso::Soma, 74, "66+67+"},
    {1, TipoPasso::OutrosSql, 79, ""},
    {1, TipoPasso::Soma, 77, "78+79+"},
    {2, TipoPasso::SomaDespesa, 81, "82+83+84+"},
    {2, TipoPasso::SomaDespesa, 85, "86+87+88+"},
    {2, TipoPasso::SomaDespesa, 93, "94+95+"},
    {2, TipoPasso::SomaDespesa, 96, "97+98+"},
    {2, TipoPasso::SomaDespesa, 92, "93+96+"},
    {2, TipoPasso::SomaDespesa, 80, "81+85+89+"},
    {2, TipoPasso::SomaDespesa, 91, "80+90+"},
    {2, TipoPasso::SomaDespesa, 99, "91+92+"},
    {2, TipoPasso::SuperavitDeficit, 0, ""},
    {2, TipoPasso::Soma, 76, "74+75+"},
    {2, TipoPasso::SomaDespesa, 101, "99+100+"},
    {2, TipoPasso::AjustaCampos, 0, ""},
    {3, TipoPasso::Soma, 105, "106+107+108+"},
    {3, TipoPasso::Soma, 109, "110+111+112+113+"},
    {3, TipoPasso::Soma, 114, "115+116+117+118+119+120+121+"},
    {3, TipoPasso::Soma, 124, "125+126+127+128+129+"},
    {3, TipoPasso::Soma, 130, "131+132+133+134+135+136+137+138+"},
    {3, TipoPasso::Soma, 139, "140+141+142+143+"},
    {3, TipoPasso::Soma, 145, "146+147+"},
    {3, TipoPasso::Soma, 148, "149+150+151+"},
    {3, TipoPasso::Soma, 153, "154+155+156+157+158+159+160+161+"},
    {3, TipoPasso::Soma, 162, "163+164+165+166+"},
    {3, TipoPasso::Soma, 104, "105+109+114+122+123+124+130+139+"},
    {3, TipoPasso::Soma, 144, "145+148+152+153+162+"},
    {3, TipoPasso::Soma, 103, "104+144+"},
    {4, TipoPasso::SomaDespesa, 168, "169+170+171+"},
    {4, TipoPasso::SomaDespesa, 172, "173+174+175+"},
    {4, TipoPasso::SomaDespesa, 167, "168+172+"},
};

const DefSoma kSomas2022[] = {
    {1, TipoPasso::Soma, 3, "4+5+6+"},
    {1, TipoPasso::Soma, 7, "8+9+10+11+"},
    {1, TipoPasso::Soma, 12, "13+14+15+16+17+18+19+"},
    {1, TipoPasso::Soma, 22, "23+24+25+26+27+"},
    {1, TipoPasso::Soma, 28, "29+30+31+32+33+34+35+"},
    {1, TipoPasso::Soma, 36, "37+38+39+40+41+"},
    {1, TipoPasso::Soma, 43, "44+45+"},
    {1, TipoPasso::Soma, 46, "47+48+49+"},
    {1, TipoPasso::Soma, 51, "52+53+54+55+56+57+58+59+"},
    {1, TipoPasso::Soma, 60, "61+62+63+64+"},
    {1, TipoPasso::Soma, 2, "3+7+12+20+21+22+28+36+"},
    {1, TipoPasso::Soma, 42, "43+46+50+51+60+"},
    {1, TipoPasso::Soma, 1, "2+42+"},
    {1, TipoPasso::Soma, 66, "1+65+"},
    {1, TipoPasso::Soma, 68, "69+70+"},
    {1, TipoPasso::Soma, 71, "72+73+"},
    {1, TipoPasso::Soma, 67, "68+71+"},
    {1, TipoPasso::Soma, 74, "66+67+"},
    {1, TipoPasso::OutrosSql, 79, ""},
    {1, TipoPasso::Soma, 77, "78+79+"},
    {2, TipoPasso::SomaDespesa, 81, "82+83+84+"},
    {2, TipoPasso::SomaDespesa, 87, "88+89+90+"},
    {2, TipoPasso::SomaDespesa, 95, "96+97+"},
    {2, TipoPasso::SomaDespesa, 98, "99+100+"},
    {2, TipoPasso::SomaDespesa, 94, "95+98+"},
    {2, TipoPasso::SomaDespesa, 80, "81+87+91+"},
    {2, TipoPasso::SomaDespesa, 93, "80+92+"},
    {2, TipoPasso::SomaDespesa, 101, "93+94+"},
    {2, TipoPasso::SuperavitDeficit, 0, ""},
    {2, TipoPasso::Soma, 76, "74+75+"},
    {2, TipoPasso::SomaDespesa, 103, "101+102+"},
    {2, TipoPasso::AjustaCampos, 0, ""},
    {3, TipoPasso::Soma, 107, "108+109+110+"},
    {3, TipoPasso::Soma, 111, "112+113+114+115+"},
    {3, TipoPasso::Soma, 116, "117+118+119+120+121+122+123+"},
    {3, TipoPasso::Soma, 126, "127+128+129+130+131+"},
    {3, TipoPasso::Soma, 132, "133+134+135+136+137+138+139+"},
    {3, TipoPasso::Soma, 140, "141+142+143+144+145+"},
    {3, TipoPasso::Soma, 147, "148+149+"},
    {3, TipoPasso::Soma, 150, "151+152+153+"},
    {3, TipoPasso::Soma, 155, "156+157+158+159+160+161+162+163+"},
    {3, TipoPasso::Soma, 164, "165+166+167+168+"},
    {3, TipoPasso::Soma, 106, "107+111+116+124+125+126+132+140+"},
    {3, TipoPasso::Soma, 146, "147+150+154+155+164+"},
    {3, TipoPasso::Soma, 105, "106+146+"},
    {4, TipoPasso::SomaDespesa, 170, "171+172+173+"},
    {4, TipoPasso::SomaDespesa, 174, "175+176+177+"},
    {4, TipoPasso::SomaDespesa, 169, "170+174+"},
};

const DefSoma kSomasSp[] = {
    {1, TipoPasso::Soma, 1, "2+3+4+5+6+7+8+9+"},     {1, TipoPasso::Soma, 10, "11+12+13+14+15+"},
    {1, TipoPasso::Soma, 18, "01+10+16-17+"},        {1, TipoPasso::Soma, 20, "18+19+"},
    {2, TipoPasso::SomaDespesa, 23, "24+25+26+"},    {2, TipoPasso::SomaDespesa, 27, "28+29+30+"},
    {2, TipoPasso::SomaDespesa, 33, "23+27+31+32+"}, {2, TipoPasso::SomaDespesa, 35, "33+34+"},
    {2, TipoPasso::SuperavitDeficitJuvyk, 0, ""},    {2, TipoPasso::Soma, 22, "20+21+"},
    {2, TipoPasso::SomaDespesa, 37, "35+36+"},       {2, TipoPasso::AjustaCamposJuvyk, 0, ""},
};

template <std::size_t N> QVector<Passo> passos(const DefSoma (&defs)[N], int secao)
{
    QVector<Passo> l;
    for (const DefSoma& d : defs)
        if (d.secao == secao)
            l.append({d.tipo, d.alvo, QString::fromLatin1(d.lista)});
    return l;
}

// ---------------------------------------------------------------------------------------------
// National and RO revenue statements
// ---------------------------------------------------------------------------------------------

// A revenue line's conditions: on its own items (Y.) and on the deduction items that reduce them
// (Y. the deduction, X. the item it reduces).
struct CondicaoReceita
{
    QString linha;
    QString deducao;
};

// The deduction's condition is the line's, moved onto the reduced item, under a deduction code.
CondicaoReceita condicao(const QString& linha)
{
    QString sobreX = linha;
    sobreX.replace(QStringLiteral("Y."), QStringLiteral("X.")).replace(QStringLiteral("y."), QStringLiteral("X."));
    return {linha, QStringLiteral(" AND (Y.CODRE LIKE '9%') ") + sobreX};
}

CondicaoReceita simples(const QString& p)
{
    return condicao(QStringLiteral("AND (Y.CODRE LIKE '%1%') ").arg(p));
}

// The capital lines leave out the codes whose eighth digit is 2, 4, 5, 6, 7 or 8 (counted among the
// other current revenues by line 41).
QString exclusoesDeCapital(const QString& p)
{
    const QString q = p.leftJustified(4, QLatin1Char('_'));
    QString c;
    for (const char d : {'2', '4', '5', '6', '7', '8'})
        c += QStringLiteral(" AND (Y.CODRE NOT LIKE '%1.__._.%2%')").arg(q).arg(QLatin1Char(d));
    return c;
}

CondicaoReceita capital(const QString& p)
{
    return condicao(QStringLiteral("AND (Y.CODRE LIKE '%1%')").arg(p) + exclusoesDeCapital(p) + QLatin1Char(' '));
}

// Line 78: the pension resources of earlier years, with no deduction (the pattern matches nothing).
CondicaoReceita recursosRpps()
{
    return {QStringLiteral("AND (Y.CODRE LIKE '999%') "), QStringLiteral(" AND (Y.CODRE LIKE '-1%') ")};
}

// The intra-budget twin of a condition: every code pattern's first digit 1 becomes 7 and 2 becomes 8
// (the deduction codes of 9 stay).
QString intra(QString c)
{
    static const QRegularExpression padrao(QStringLiteral("LIKE\\s*'([12])"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatchIterator it = padrao.globalMatch(c); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int digito = int(m.capturedStart(1));
        c[digito] = c.at(digito) == QLatin1Char('1') ? QLatin1Char('7') : QLatin1Char('8');
    }
    return c;
}

CondicaoReceita intra(const CondicaoReceita& c)
{
    return {intra(c.linha), intra(c.deducao)};
}

const QString kDemaisCorrentes =
    QStringLiteral(" AND ((Y.CODRE LIKE '199%') OR (Y.CODRE LIKE '2___.__._.2%') OR (Y.CODRE LIKE '2___.__._.4%') OR "
                   "(Y.CODRE LIKE '2___.__._.5%')  OR (Y.CODRE LIKE '2___.__._.6%') OR (Y.CODRE LIKE '2___.__._.7%') "
                   "OR (Y.CODRE LIKE '2___.__._.8%')) ");

// Internal (211) and external (212) credit operations without their two refinancing codes.
QString operacoesDeCredito(const char* prefixo, const char* mobiliaria, const char* contratual)
{
    return QStringLiteral("AND (Y.CODRE LIKE '%1%') AND (Y.CODRE NOT LIKE '%2%') AND (Y.CODRE NOT LIKE  '%3%')")
               .arg(QLatin1String(prefixo), QLatin1String(mobiliaria), QLatin1String(contratual)) +
           exclusoesDeCapital(QLatin1String(prefixo)) + QLatin1Char(' ');
}

using TabelaReceita = std::map<int, CondicaoReceita>;

// The main lines of 2019 to 2021; the intra-budget ones are added by comIntra.
TabelaReceita principaisNacionais()
{
    TabelaReceita t;
    const std::pair<int, const char*> simplesDe[] = {
        {4, "111"},  {5, "112"},  {6, "113"},  {8, "121"},  {9, "122"},  {10, "123"}, {11, "124"}, {13, "131"},
        {14, "132"}, {15, "133"}, {16, "134"}, {17, "135"}, {18, "136"}, {19, "139"}, {20, "14"},  {21, "15"},
        {23, "161"}, {24, "162"}, {25, "163"}, {26, "164"}, {27, "169"}, {29, "171"}, {30, "172"}, {31, "173"},
        {32, "174"}, {33, "175"}, {34, "176"}, {35, "177"}, {36, "178"}, {38, "191"}, {39, "192"}, {40, "193"}};
    for (const auto& [codigo, p] : simplesDe)
        t[codigo] = simples(QLatin1String(p));
    const std::pair<int, const char*> capitalDe[] = {
        {47, "221"}, {48, "222"}, {49, "223"}, {50, "23"},  {52, "241"}, {53, "242"}, {54, "243"}, {55, "244"},
        {56, "245"}, {57, "246"}, {58, "247"}, {59, "248"}, {61, "291"}, {62, "293"}, {63, "294"}, {64, "299"}};
    for (const auto& [codigo, p] : capitalDe)
        t[codigo] = capital(QLatin1String(p));
    t[41] = condicao(kDemaisCorrentes);
    t[44] = condicao(operacoesDeCredito("211", "2111.00.2", "2118.01.6"));
    t[45] = condicao(operacoesDeCredito("212", "2121.00.2", "2128.01.6"));
    t[65] = condicao(QStringLiteral(
        " AND ((Y.CODRE LIKE '7%') OR (Y.CODRE LIKE '8%')) AND (Y.CODRE NOT LIKE '8111.00.2%')   AND (Y.CODRE NOT "
        "LIKE '8118.01.6%') AND (Y.CODRE NOT LIKE '8121.00.2%') AND (Y.CODRE NOT LIKE '8128.01.6%') "));
    t[69] = condicao(QStringLiteral(" AND ((Y.CODRE LIKE '2111.00.2%') OR (Y.CODRE LIKE '8111.00.2%'))"));
    t[70] = condicao(QStringLiteral("AND ((Y.CODRE LIKE '2118.01.6%') OR (Y.CODRE LIKE '8118.01.6%'))"));
    t[72] = condicao(QStringLiteral("AND ((Y.CODRE LIKE '2121.00.2%') OR (Y.CODRE LIKE '8121.00.2%')) "));
    t[73] = condicao(QStringLiteral("AND ((Y.CODRE LIKE '2128.01.6%') OR (Y.CODRE LIKE '8128.01.6%'))"));
    t[78] = recursosRpps();
    return t;
}

// The intra-budget lines: the condition of the main line below them, turned to 7 and 8.
TabelaReceita comIntra(TabelaReceita t, int desloca)
{
    for (int c = 2; c <= 64; ++c)
        if (const auto it = t.find(c); it != t.end())
            t[c + desloca] = intra(it->second);
    return t;
}

TabelaReceita receitasNacionais()
{
    return comIntra(principaisNacionais(), 102);
}

// 2022: lines 35 to 40, 58 and 59 on the year's codes, the intra-budget lines two codes further on
// and three of them on codes of their own.
TabelaReceita receitasNacionais2022()
{
    TabelaReceita t = principaisNacionais();
    t.erase(36);
    t[35] = simples(QStringLiteral("179"));
    t[37] = simples(QStringLiteral("191"));
    t[38] = simples(QStringLiteral("192"));
    t[39] = simples(QStringLiteral("193"));
    t[40] = simples(QStringLiteral("194"));
    t[58] = condicao(QStringLiteral("AND ((Y.CODRE LIKE '247%') OR (Y.CODRE LIKE '2491%'))") +
                     exclusoesDeCapital(QStringLiteral("247")) + QLatin1Char(' '));
    t[59] = condicao(QStringLiteral("AND ((Y.CODRE LIKE '248%') OR (Y.CODRE LIKE '249%'))") +
                     exclusoesDeCapital(QStringLiteral("248")) + exclusoesDeCapital(QStringLiteral("249")) +
                     QLatin1Char(' '));
    t = comIntra(t, 104);
    t[139] = simples(QStringLiteral("779"));
    t[162] = capital(QStringLiteral("847"));
    t[163] = capital(QStringLiteral("848"));
    return t;
}

// A municipality of RS reads line 35 of 2022 on the code of 2021.
TabelaReceita receitasNacionais2022Rs()
{
    TabelaReceita t = receitasNacionais2022();
    t[35] = simples(QStringLiteral("177"));
    return t;
}

// RO's court: lower-case conditions, the capital lines without exclusions, the refinancing codes
// written with the points RECDIS carries.
TabelaReceita receitasRo()
{
    TabelaReceita t;
    const auto simplesRo = [](const QString& p) {
        return condicao(QStringLiteral("and (y.codre like '%1%') ").arg(p));
    };
    const std::pair<int, const char*> simplesDe[] = {
        {4, "111"},  {5, "112"},          {6, "113"},          {8, "121"},          {9, "122"},         {10, "123"},
        {11, "124"}, {13, "131"},         {14, "132"},         {15, "133"},         {16, "134"},        {17, "135"},
        {18, "136"}, {19, "139"},         {20, "14"},          {21, "15"},          {23, "161"},        {24, "162"},
        {25, "163"}, {26, "164"},         {27, "169"},         {29, "171"},         {30, "172"},        {31, "173"},
        {32, "174"}, {33, "175"},         {34, "176"},         {35, "177"},         {36, "178"},        {38, "191"},
        {39, "192"}, {40, "193"},         {41, "199"},         {47, "221"},         {48, "222"},        {49, "223"},
        {50, "23"},  {52, "241"},         {53, "242"},         {54, "243"},         {55, "244"},        {56, "245"},
        {57, "246"}, {58, "247"},         {59, "248"},         {61, "291"},         {62, "293"},        {63, "294"},
        {64, "299"}, {69, "2111.00.2.1"}, {70, "2118.01.6.1"}, {72, "2121.00.2.1"}, {73, "2128.01.6.1"}};
    for (const auto& [codigo, p] : simplesDe)
        t[codigo] = simplesRo(QLatin1String(p));
    t[44] = condicao(QStringLiteral("and (y.CODRE like '211%') and (y.CODRE NOT LIKE '2111.00.2.1%') AND (y.CODRE NOT "
                                    "LIKE  '2118.01.6.1%') "));
    t[45] = condicao(QStringLiteral("and (y.codre like '212%') AND (y.CODRE NOT LIKE '2121.00.2.1%') AND (y.CODRE NOT "
                                    "LIKE  '2128.01.6.1%') "));
    t[65] = condicao(QStringLiteral("and ((y.codre like '7%') or (y.codre like '8%')) "));
    t[78] = recursosRpps();
    for (int c = 2; c <= 64; ++c)
        if (const auto it = t.find(c); it != t.end())
            t[c + 102] = intra(it->second);
    return t;
}

QString quotado(const QString& texto)
{
    QString t = texto;
    return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The forecast, its alterations and the collections of the line's own items, plus those of the
// deduction items RECORC_DEDUCOES links to them: in the bimester (both dates) and up to its end.
// The per-account statements sum each account's movements in sub-selects that reach them through the
// account's key; their dates are compared as "+ 0" so that Firebird does not also walk the date
// index, which marks every movement of the period again for each account.
QString consultaReceita(const CondicaoReceita& c, const QString& inicio, const QString& fim)
{
    const QString arrecadacao = QStringLiteral("RECEIT Z");
    const QString noPeriodo = QStringLiteral("AND Z.DTLAN + 0 BETWEEN ") + inicio + QStringLiteral(" and ") + fim;
    const QString ateOFim = QStringLiteral("AND Z.DTLAN + 0 <= ") + fim;
    QString linhaA = c.linha;
    linhaA.replace(QStringLiteral("Y."), QStringLiteral("A.")).replace(QStringLiteral("y."), QStringLiteral("A."));
    QString deducaoAC = c.deducao;
    deducaoAC.replace(QStringLiteral("Y."), QStringLiteral("A.")).replace(QStringLiteral("X."), QStringLiteral("C."));
    const QString arrecadado = QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM ") + arrecadacao +
                               QStringLiteral(" INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") +
                               c.linha + QStringLiteral(" AND Y.FICHA = A.FICHA ");
    const QString deduzido =
        QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM ") + arrecadacao +
        QStringLiteral(" INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = "
                       "Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
        c.deducao + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA ");
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
                          "Y.EXTRA = 'N' ") +
           c.linha + QStringLiteral(" AND Z.DTLAN + 0 <= ") + fim +
           QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") + arrecadado + noPeriodo +
           QStringLiteral("),0) AS ARRECADACAO_PERIODO, ") + arrecadado + ateOFim +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A WHERE A.EXTRA = 'N' ") + linhaA +
           QStringLiteral("GROUP BY A.FICHA UNION ALL SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL, "
                          "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
           c.deducao + QStringLiteral(" AND Z.DTLAN + 0 <= ") + fim +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") + deduzido +
           noPeriodo + QStringLiteral("),0) AS ARRECADACAO_PERIODO, ") + deduzido + ateOFim +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = "
                          "A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
           deducaoAC +
           QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + "
                          "ALTERACAO) as VlAtualizado, sum(ARRECADACAO_PERIODO) as VlPeriodo, "
                          "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
}

// ---------------------------------------------------------------------------------------------
// National and RO expense statements
// ---------------------------------------------------------------------------------------------

QString semIntra(const char* prefixo)
{
    return QStringLiteral("Y.CATEC_STN LIKE '%1%' AND Y.CATEC_STN NOT LIKE '%1.91%' ").arg(QLatin1String(prefixo));
}

QString soIntra(const char* prefixo)
{
    return QStringLiteral("Y.CATEC_STN LIKE '%1.91%' ").arg(QLatin1String(prefixo));
}

// The debt amortisation of 2021 as the condition was once written: it negates an OR of NOT LIKE
// tests, which holds for every subfunction, so every 76 and 77 commitment left the line.
[[maybe_unused]] const char* const kAmortizacao2021Original =
    " ((Y.CATEC_STN LIKE '4.6%')  AND (Y.CATEC_STN NOT LIKE '4.6.91%')  AND NOT ((Y.CATEC_STN LIKE '4.6.__.76%') AND "
    "((D.SUBFUNCAO NOT LIKE '841%') OR (D.SUBFUNCAO NOT LIKE '842%') OR (D.SUBFUNCAO NOT LIKE '843') OR (D.SUBFUNCAO "
    "NOT LIKE '844%'))) AND NOT ((Y.CATEC_STN LIKE '4.6.__.77%') AND ((D.SUBFUNCAO NOT LIKE '841%') OR (D.SUBFUNCAO "
    "NOT LIKE '842%') OR (D.SUBFUNCAO NOT LIKE '843') OR (D.SUBFUNCAO NOT LIKE '844%') OR (D.SUBFUNCAO NOT LIKE "
    "'846%'))) ) ";

// What it means: a 76 commitment leaves the line only when the refinancing lines take it
// (subfunctions 841 to 844), a 77 commitment only with 841 to 844 or 846.
const char* const kAmortizacao2021 =
    " ((Y.CATEC_STN LIKE '4.6%')  AND (Y.CATEC_STN NOT LIKE '4.6.91%')  AND NOT ((Y.CATEC_STN LIKE '4.6.__.76%') AND "
    "(COALESCE(D.SUBFUNCAO, '') IN ('841', '842', '843', '844'))) AND NOT ((Y.CATEC_STN LIKE '4.6.__.77%') AND "
    "(COALESCE(D.SUBFUNCAO, '') IN ('841', '842', '843', '844', '846'))) ) ";

using TabelaDespesa = std::map<int, QString>;

TabelaDespesa despesas2019()
{
    TabelaDespesa t{
        {82, semIntra("3.1")},
        {83, semIntra("3.2")},
        {84, semIntra("3.3")},
        {86, semIntra("4.4")},
        {87, semIntra("4.5")},
        {88, QStringLiteral(" (((Y.CATEC_STN LIKE '4.6%') AND (Y.CATEC_STN NOT LIKE '4.6.__.76%') AND (Y.CATEC_STN NOT "
                            "LIKE '4.6.__.77%'))  OR (((Y.CATEC_STN LIKE '4.6.__.76%') OR (Y.CATEC_STN LIKE "
                            "'4.6.__.77%'))  AND ((D.SUBFUNCAO NOT LIKE '841%') AND (D.SUBFUNCAO NOT LIKE '842%') AND "
                            "(D.SUBFUNCAO NOT LIKE '843') AND (D.SUBFUNCAO NOT LIKE '844%') AND (D.SUBFUNCAO NOT LIKE "
                            "'846%')))) AND Y.CATEC_STN NOT LIKE '4.6.91%' ")},
        {89, QStringLiteral("Y.CATEC_STN LIKE '9.9%' AND D.CFPRO LIKE '99.999%' ")},
        {90, QStringLiteral("Y.CATEC_STN LIKE '_._.91%' ")},
        {94, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.76%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR "
                            "(D.SUBFUNCAO = '846')) ")},
        {95, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.77%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR "
                            "(D.SUBFUNCAO = '846')) ")},
        {97, QStringLiteral("Y.CATEC_STN LIKE '4.6.90.76%' AND ((D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO = '844')) ")},
        {98,
         QStringLiteral("Y.CATEC_STN LIKE '4.6.90.77%' AND ((D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO LIKE '844')) ")},
        {102, QStringLiteral("Y.CATEC_STN LIKE '9%' AND D.CFPRO LIKE '99.997%' ")},
        {169, soIntra("3.1")},
        {170, soIntra("3.2")},
        {171, soIntra("3.3")},
        {173, soIntra("4.4")},
        {174, soIntra("4.5")},
        {175, soIntra("4.6")},
    };
    return t;
}

QString refinanciamento(const char* elemento, const char* subfuncoes)
{
    return QStringLiteral("(Y.CATEC_STN LIKE '4.6.__.%1%' AND (%2))  AND Y.CATEC_STN NOT LIKE '4.6.91.%1%' ")
        .arg(QLatin1String(elemento), QLatin1String(subfuncoes));
}

TabelaDespesa despesas2020()
{
    TabelaDespesa t = despesas2019();
    t[94] = refinanciamento("76", "(D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR (D.SUBFUNCAO = '846')");
    t[95] = refinanciamento("77", "(D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR (D.SUBFUNCAO = '846')");
    t[97] = refinanciamento("76", "(D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO = '844')");
    t[98] = refinanciamento("77", "(D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO LIKE '844')");
    return t;
}

TabelaDespesa despesas2021()
{
    TabelaDespesa t = despesas2020();
    t[88] = QLatin1String(kAmortizacao2021);
    t[94] = refinanciamento("76", "(D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843')");
    t[95] = refinanciamento("77", "(D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843')");
    t[98] = refinanciamento("77", "(D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO LIKE '844') OR (D.SUBFUNCAO LIKE '846')");
    return t;
}

TabelaDespesa despesas2022()
{
    const TabelaDespesa de2019 = despesas2019();
    const TabelaDespesa de2021 = despesas2021();
    TabelaDespesa t{
        {82, de2019.at(82)},
        {83, de2019.at(83)},
        {84, de2019.at(84)},
        {85, QStringLiteral("Y.CATEC_STN LIKE '3.3.40.81%' ")},
        {86, QStringLiteral("Y.CATEC_STN LIKE '3.3%' AND Y.CATEC_STN NOT LIKE '3.3.91%' AND Y.CATEC_STN NOT LIKE "
                            "'3.3.40.81%' ")},
        {88, de2019.at(86)},
        {89, de2019.at(87)},
        {90, de2021.at(88)},
        {91, de2019.at(89)},
        {92, de2019.at(90)},
        {96, de2021.at(94)},
        {97, de2021.at(95)},
        {99, de2021.at(97)},
        {100, de2021.at(98)},
        {104, de2019.at(102)},
        {171, soIntra("3.1")},
        {172, soIntra("3.2")},
        {173, soIntra("3.3")},
        {175, soIntra("4.4")},
        {176, soIntra("4.5")},
        {177, soIntra("4.6")},
    };
    return t;
}

TabelaDespesa despesasRo()
{
    TabelaDespesa t = despesas2019();
    t[88] = QStringLiteral("Y.CATEC_STN LIKE '4.6%' AND Y.CATEC_STN NOT LIKE '4.6.91%' AND Y.CATEC_STN NOT LIKE "
                           "'4.6.__.76%' AND Y.CATEC_STN NOT LIKE '4.6.__.77%'");
    t[94] = QStringLiteral("Y.CATEC_STN LIKE '4.6.90.76%' AND (D.SUBFUNCAO LIKE '841' OR D.SUBFUNCAO LIKE '843') ");
    t[95] = QStringLiteral("Y.CATEC_STN LIKE '4.6.90.77%' AND (D.SUBFUNCAO LIKE '841' OR D.SUBFUNCAO LIKE '843') ");
    t[97] = QStringLiteral("Y.CATEC_STN LIKE '4.6.90.76%' AND (D.SUBFUNCAO LIKE '842' OR D.SUBFUNCAO LIKE '844') ");
    t[98] = QStringLiteral("Y.CATEC_STN LIKE '4.6.90.77%' AND (D.SUBFUNCAO LIKE '842' OR D.SUBFUNCAO LIKE '844') ");
    return t;
}

// The initial and updated appropriation of the line's items, their commitments and liquidations in
// the bimester and up to its end, and their payments up to its end (with the unprocessed balance in
// the sixth bimester).
QString consultaDespesa(const QString& filtro, const PeriodoAnexo1& p)
{
    const QString inicio = quotado(p.dataIni);
    const QString fim = quotado(p.dataFim);
    QString alteracao = filtro;
    alteracao.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"));
    QString itens = filtro;
    itens.replace(QStringLiteral("Y.CATEC_STN"), QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"))
        .replace(QStringLiteral("D."), QStringLiteral("B."));
    const QString empenhado =
        QStringLiteral("COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA "
                       "= Y.FICHA WHERE ") +
        filtro + QLatin1Char(' ') + p.comDespesaPessoal;
    const QString daFicha = QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N' ");
    // The liquidations in the bimester and up to its end, the payments up to its end.
    const QString liquidado = QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y "
                                             "ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
                              filtro;
    const QString liquidadoNoPeriodo =
        liquidado + QStringLiteral(" AND V.DATAE + 0 BETWEEN ") + inicio + QStringLiteral(" AND ") + fim;
    const QString liquidadoAteOFim = liquidado + QStringLiteral(" AND V.DATAE + 0 <= ") + fim;
    const QString pagoAteOFim =
        QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON "
                       "Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        filtro + QStringLiteral(" AND V.DTLAN + 0 <= ") + fim;
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
                          "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
                          "D.ficha = Z.ficha WHERE ") +
           alteracao + QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN + 0 <= ") + fim +
           QStringLiteral("),0),0) AS VlAtualizado, ") + empenhado + QStringLiteral(" AND Y.DATAE + 0 BETWEEN ") +
           inicio + QStringLiteral(" and ") + fim + daFicha + QStringLiteral("),0) as DESPESA_EMP_PERIODO, ") +
           empenhado + QStringLiteral(" AND Y.DATAE + 0 <= ") + fim + daFicha +
           QStringLiteral("),0) as DESPESA_EMP_ACUMULADA, ") + liquidadoNoPeriodo + daFicha +
           QStringLiteral("),0) AS DESPESA_LIQ_PERIODO, ") + liquidadoAteOFim + daFicha +
           QStringLiteral("),0) AS DESPESA_LIQ_ACUMULADA, ") + pagoAteOFim + daFicha +
           QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA FROM DESDIS B WHERE ") + itens +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum "
                          "(vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_PERIODO) AS DEMP_BIM, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_PERIODO) AS DLIQ_BIM, "
                          "SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           p.sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA");
}

// ---------------------------------------------------------------------------------------------
// SP's ledger statements
// ---------------------------------------------------------------------------------------------

const char* const kDebitoMenosCredito = "SUM(P.DEBIT) - SUM(P.CREDI)";
const char* const kCreditoMenosDebito = "SUM(P.CREDI) - SUM(P.DEBIT)";

// One ledger column: the balance of `contas` for the line's codes, up to `ate` (a condition on the
// movement's date or month).
QString colunaSp(const char* saldo, const QString& contas, const QString& filtro, const QString& ate, const char* alias)
{
    return QStringLiteral(" COALESCE((SELECT (CAST(COALESCE(%1, 0) AS NUMERIC(14,2))) FROM CONDIA_JUV P WHERE ")
               .arg(QLatin1String(saldo)) +
           contas + filtro + QStringLiteral(" AND (P.IE <= 32) AND ") + ate + QStringLiteral(") ,0) AS ") +
           QLatin1String(alias);
}

// interna and externa: the year's codes of the internal and external credit operations.
QString filtroReceitaSp(int codigo, const char* interna, const char* externa)
{
    static const std::map<int, const char*> prefixos{{2, "11"},  {3, "12"},  {4, "13"},  {5, "14"},
                                                     {6, "15"},  {7, "16"},  {8, "17"},  {9, "19"},
                                                     {12, "22"}, {13, "23"}, {14, "24"}, {15, "29"}};
    if (const auto it = prefixos.find(codigo); it != prefixos.end())
        return QStringLiteral("and (P.codre like '%1%') ").arg(QLatin1String(it->second));
    switch (codigo) {
    case 11:
        return QStringLiteral("and (P.codre like '21%') and (P.codre not like '%1%')  and (P.codre not like '%2%') ")
            .arg(QLatin1String(interna), QLatin1String(externa));
    case 16:
        return QStringLiteral("and ((P.codre like '1%') OR (P.codre like '2%') or (P.codre like '7%') or (P.codre "
                              "like '11%') or (P.codre like '8%'))");
    case 17:
        return QStringLiteral("and ((P.codre like '7%') or (P.codre like '8%'))");
    case 19:
        return QStringLiteral("and ((P.codre like '%1%') or (P.codre like '%2%')) ")
            .arg(QLatin1String(interna), QLatin1String(externa));
    default:
        return {};
    }
}

QString filtroDespesaSp(int codigo)
{
    const auto semIntraSp = [](const char* prefixo) {
        return QStringLiteral("AND P.CDCATEC LIKE '%1%' AND P.CDCATEC NOT LIKE '%1.91%' ").arg(QLatin1String(prefixo));
    };
    switch (codigo) {
    case 24:
        return QLatin1Char(' ') + semIntraSp("3.1");
    case 25:
        return semIntraSp("3.2");
    case 26:
        return semIntraSp("3.3");
    case 28:
        return semIntraSp("4.4");
    case 29:
        return semIntraSp("4.5");
    case 30:
        return QStringLiteral(
            "AND P.CDCATEC LIKE '4.6%' AND P.CDCATEC NOT LIKE '4.6.91%' AND P.CDCATEC NOT LIKE '4.6.__.77%' ");
    case 31:
        return QStringLiteral("AND ((P.CDCATEC LIKE '9%') OR (P.CDCATEC LIKE '7%')) ");
    case 32:
        return QStringLiteral("AND ((P.CDCATEC LIKE '3._.91%') OR (P.CDCATEC LIKE '4._.91%')) ");
    case 34:
        return QStringLiteral("AND P.CDCATEC LIKE '4.6.__.77%' AND P.CDCATEC NOT LIKE '4.6.91.77%' ");
    default:
        return {};
    }
}

Linhas listaSpDoPeriodo(const PeriodoAnexo1&)
{
    return listaSp();
}

Linhas lista2019DoPeriodo(const PeriodoAnexo1& p)
{
    return lista2019(false, p);
}

// 2020 and 2021: the lines of 2019 under the captions of 2020.
Linhas lista2020DoPeriodo(const PeriodoAnexo1& p)
{
    return lista2019(true, p);
}

QVector<Passo> passos2019(int secao)
{
    return passos(kSomas2019, secao);
}

QVector<Passo> passos2022(int secao)
{
    return passos(kSomas2022, secao);
}

QVector<Passo> passosSp(int secao)
{
    return passos(kSomasSp, secao);
}

} // namespace

// Everything one edition of annex 1 chooses.
struct EdicaoAnexo1
{
    bool razaoSp = false;     // SP's court layout: ledger balances of its own lines
    bool codigos2022 = false; // the lines, sums and result lines of 2022
    Linhas (*linhas)(const PeriodoAnexo1&) = nullptr;
    QVector<Passo> (*passos)(int secao) = nullptr;
    // National statement (also RO's): the revenue and expense conditions of the lines.
    TabelaReceita (*receitas)() = nullptr;
    TabelaDespesa (*despesas)() = nullptr;
    // SP: the codes of the internal and external credit operations in the court's ledger.
    const char* operacaoInternaSp = nullptr;
    const char* operacaoExternaSp = nullptr;
};

namespace {

EdicaoAnexo1 edicaoNacional2019()
{
    EdicaoAnexo1 e;
    e.linhas = lista2019DoPeriodo;
    e.passos = passos2019;
    e.receitas = receitasNacionais;
    e.despesas = despesas2019;
    return e;
}

EdicaoAnexo1 edicaoNacional2020()
{
    EdicaoAnexo1 e = edicaoNacional2019();
    e.linhas = lista2020DoPeriodo;
    e.despesas = despesas2020;
    return e;
}

EdicaoAnexo1 edicaoNacional2021()
{
    EdicaoAnexo1 e = edicaoNacional2020();
    e.despesas = despesas2021;
    return e;
}

EdicaoAnexo1 edicaoNacional2022()
{
    EdicaoAnexo1 e = edicaoNacional2021();
    e.codigos2022 = true;
    e.linhas = lista2022;
    e.passos = passos2022;
    e.receitas = receitasNacionais2022;
    e.despesas = despesas2022;
    return e;
}

// RO's court keeps the national lines of 2019 to 2021 every year, with conditions of its own.
EdicaoAnexo1 edicaoRo(EdicaoAnexo1 e)
{
    e.receitas = receitasRo;
    e.despesas = despesasRo;
    return e;
}

EdicaoAnexo1 edicaoSp2019()
{
    EdicaoAnexo1 e;
    e.razaoSp = true;
    e.linhas = listaSpDoPeriodo;
    e.passos = passosSp;
    e.operacaoInternaSp = "21180161";
    e.operacaoExternaSp = "21280161";
    return e;
}

EdicaoAnexo1 edicaoSp2022()
{
    EdicaoAnexo1 e = edicaoSp2019();
    e.operacaoInternaSp = "21125501";
    e.operacaoExternaSp = "21225501";
    return e;
}

const Edicao<EdicaoAnexo1> kEdicoesAnexo1[] = {
    {2019, 2021, "SP", edicaoSp2019()},
    {2022, 2022, "SP", edicaoSp2022()},
    {2019, 2019, "RO", edicaoRo(edicaoNacional2019())},
    {2020, 2022, "RO", edicaoRo(edicaoNacional2020())},
    {2019, 2019, layouts::kNacional, edicaoNacional2019()},
    {2020, 2020, layouts::kNacional, edicaoNacional2020()},
    {2021, 2021, layouts::kNacional, edicaoNacional2021()},
    {2022, 2022, layouts::kNacional, edicaoNacional2022()},
};

// Revenue conditions by the state the municipality is in, whatever the layout, before the edition's.
const Edicao<TabelaReceita (*)()> kReceitasDoEstadoAnexo1[] = {
    {2022, 2022, "RS", receitasNacionais2022Rs},
};

} // namespace

// ---------------------------------------------------------------------------------------------

MontaAnexo1::MontaAnexo1(const ContextoCatalogo& contexto, const PeriodoAnexo1& periodo)
    : CatalogoAnexo(contexto), m_periodo(periodo), m_edicao(edicaoDe(VarianteAnexo::de(contexto), kEdicoesAnexo1))
{
}

bool MontaAnexo1::razaoSp() const
{
    return m_edicao && m_edicao->razaoSp;
}

bool MontaAnexo1::codigos2022() const
{
    return m_edicao && m_edicao->codigos2022;
}

const QStringList& MontaAnexo1::colunasReceita()
{
    static const QStringList c{QStringLiteral("DOT_INICIAL"), QStringLiteral("DOT_ATUAL"), QStringLiteral("PERIODO"),
                               QStringLiteral("ACUMULADA"), QStringLiteral("AREALIZAR")};
    return c;
}

const QStringList& MontaAnexo1::colunasDespesa()
{
    static const QStringList c{QStringLiteral("DOT_INICIAL"),    QStringLiteral("DOT_ATUAL"),
                               QStringLiteral("DEMP_BIM"),       QStringLiteral("DEMP_ACUMULADA"),
                               QStringLiteral("DLIQ_BIM"),       QStringLiteral("DLIQ_ACUMULADA"),
                               QStringLiteral("DPAG_ACUMULADA"), QStringLiteral("SALDO_EMP"),
                               QStringLiteral("DLIQ_SALDO"),     QStringLiteral("RP_NAO_PROCESSADO")};
    return c;
}

QString MontaAnexo1::comDespesaPessoal()
{
    // Read through the primary key of the commitment pointed to, once per commitment, rather than as
    // a list of every "RD" commitment.
    return QStringLiteral("AND COALESCE(Y.TPEM, '') <> 'RD' AND NOT EXISTS (SELECT 1 FROM DESPES A WHERE A.PKEMP = "
                          "Y.PKEMPA AND A.TPEM = 'RD') ");
}

QString MontaAnexo1::sqlRpNaoProcessado(bool sextoBimestre)
{
    if (!sextoBimestre)
        return {};
    return QStringLiteral(", SUM(((DESPESA_EMP_ACUMULADA) - (DESPESA_PAGA_ACUMULADA)) - ((DESPESA_LIQ_ACUMULADA) - "
                          "(DESPESA_PAGA_ACUMULADA))) AS NPROCESSADA ");
}

QVector<LinhaAnexo> MontaAnexo1::linhas(const QString& secao) const
{
    if (!m_edicao)
        return {};
    const Linhas l = m_edicao->linhas(m_periodo);
    if (secao.isEmpty())
        return l;
    Linhas daSecao;
    for (const LinhaAnexo& x : l)
        if (x.tipoRelatorio == secao)
            daSecao << x;
    return daSecao;
}

QVector<MontaAnexo1::PassoSoma> MontaAnexo1::somasDoTipo(int tipoRelatorio) const
{
    return m_edicao ? m_edicao->passos(tipoRelatorio) : QVector<PassoSoma>();
}

QVector<SomaAnexo> MontaAnexo1::somas(const QString& secao) const
{
    static const QStringList secoes{kReceita, kDespesa, kReceitaIntra, kDespesaIntra};
    QVector<SomaAnexo> l;
    for (int tipo = 1; tipo <= 4; ++tipo) {
        if (!secao.isEmpty() && secoes.at(tipo - 1) != secao)
            continue;
        for (const PassoSoma& p : somasDoTipo(tipo)) {
            if (p.tipo == PassoSoma::Tipo::Soma)
                l.append({p.alvo, p.lista, QString(), colunasReceita()});
            else if (p.tipo == PassoSoma::Tipo::SomaDespesa)
                l.append({p.alvo, p.lista, QString(), colunasDespesa()});
        }
    }
    return l;
}

QString MontaAnexo1::consultaDoTipo(int codigoLinha, int codigoTipoRelatorio) const
{
    if (!m_edicao || (codigoTipoRelatorio != 1 && codigoTipoRelatorio != 2))
        return {};
    if (m_edicao->razaoSp)
        return codigoTipoRelatorio == 1 ? consultaReceitaSp(codigoLinha) : consultaDespesaSp(codigoLinha);

    const Condicao c = condicaoDaLinha(codigoLinha, codigoTipoRelatorio);
    if (codigoTipoRelatorio == 1) {
        const CondicaoReceita cr{c.linha, c.deducao};
        return consultaReceita(cr, quotado(m_periodo.dataIni), quotado(m_periodo.dataFim));
    }
    return consultaDespesa(c.linha, m_periodo);
}

MontaAnexo1::Condicao MontaAnexo1::condicaoDaLinha(int codigoLinha, int codigoTipoRelatorio) const
{
    if (!m_edicao || m_edicao->razaoSp || (codigoTipoRelatorio != 1 && codigoTipoRelatorio != 2))
        return {};
    if (codigoTipoRelatorio == 1) {
        const auto* doEstado = edicaoDe(VarianteAnexo{contexto().ano, contexto().uf}, kReceitasDoEstadoAnexo1);
        const TabelaReceita t = doEstado ? (*doEstado)() : m_edicao->receitas();
        const auto it = t.find(codigoLinha);
        if (it == t.end())
            return {};
        return {it->second.linha, it->second.deducao};
    }
    const TabelaDespesa t = m_edicao->despesas();
    const auto it = t.find(codigoLinha);
    // A code without a line of its own: a condition no item meets, so that the text stays a query.
    return {it == t.end() ? QStringLiteral("1 = 0 ") : it->second, {}};
}

QString MontaAnexo1::consultaReceitaSp(int codigo) const
{
    QString* const conta = m_contaColuna.data();
    switch (codigo) {
    case 2:
        conta[0] = QStringLiteral(" (P.BALCO LIKE '52111%') ");
        conta[1] = conta[2] = QStringLiteral(" ((P.BALCO LIKE '52111%') OR (P.BALCO LIKE '5212101%') OR (P.BALCO LIKE "
                                             "'5212102%') OR (P.BALCO LIKE '52129%')) ");
        conta[3] = QStringLiteral("(P.BALCO LIKE '6212%') ");
        break;
    case 16:
        conta[0] = QStringLiteral(" (P.BALCO LIKE '52112%') ");
        conta[1] = conta[2] = QStringLiteral(" ((P.BALCO LIKE '52112%') OR (P.BALCO LIKE '521210301%') OR (P.BALCO "
                                             "LIKE '5212104%') OR (P.BALCO LIKE '5212199%')) ");
        conta[3] = QStringLiteral("(P.BALCO LIKE '6213%') ");
        break;
    case 17:
    case 19:
        conta[0] = QStringLiteral(" (P.BALCO LIKE '52111%') ");
        conta[1] = conta[2] = QStringLiteral(" ((P.BALCO LIKE '52111%') OR (P.BALCO LIKE '5212%')) ");
        conta[3] = QStringLiteral("(P.BALCO LIKE '6212%') ");
        break;
    default:
        break;
    }
    // The deductions reduce the revenue: their forecast and collection read with the signs reversed.
    const bool deducao = codigo == 16;
    const char* const previsao = deducao ? kCreditoMenosDebito : kDebitoMenosCredito;
    const char* const realizada = deducao ? kDebitoMenosCredito : kCreditoMenosDebito;
    const QString filtro = filtroReceitaSp(codigo, m_edicao->operacaoInternaSp, m_edicao->operacaoExternaSp);
    const QString fim = m_periodo.dataFim;
    const QString ateFim = QStringLiteral("(P.DATAE <= '%1')").arg(fim);
    // The month of the period's end without its leading zero.
    const QString mesFim = QString::number(fim.mid(3, 2).toInt());
    // One row from RDB$DATABASE: CADCLI holds a row per entity and would multiply every amount.
    return QStringLiteral("WITH RECURSIVE CONTAS_RECEITA AS (SELECT '' AS TIPO,") +
           colunaSp(previsao, conta[0], filtro, ateFim, "DOT_INICIAL") + QLatin1Char(',') +
           colunaSp(previsao, conta[1], filtro, ateFim, "DOT_ATUAL") + QLatin1Char(',') +
           colunaSp(previsao, conta[2], filtro, QStringLiteral("(P.MES <= '%1')").arg(mesFim), "PREVISTA") +
           QLatin1Char(',') + colunaSp(realizada, conta[3], filtro, ateFim, "REALIZADA") +
           QStringLiteral(
               " FROM RDB$DATABASE ) SELECT COALESCE(sum(DOT_INICIAL), 0) AS DOT_INICIAL, COALESCE(sum(DOT_ATUAL), 0) "
               "AS DOT_ATUAL, COALESCE(sum(PREVISTA), 0) AS PREVISTA, COALESCE(sum(REALIZADA), 0) AS REALIZADA, "
               "COALESCE(sum(DOT_ATUAL - REALIZADA), 0) AS SALDO FROM CONTAS_RECEITA");
}

QString MontaAnexo1::consultaDespesaSp(int codigo) const
{
    QString* const conta = m_contaColuna.data();
    if (codigo == 24) {
        conta[0] = QStringLiteral(" (P.BALCO LIKE '5221101%') ");
        conta[1] = QStringLiteral(" ((P.BALCO LIKE '52212%') OR (P.BALCO LIKE '52219%')) ");
        conta[2] = QStringLiteral("(P.BALCO LIKE '62213%') ");
        conta[3] = QStringLiteral("((P.BALCO LIKE '6221303%') OR (P.BALCO LIKE '6221304%')) ");
        conta[4] = QStringLiteral("(P.BALCO LIKE '6221304%') ");
    }
    const QString filtro = filtroDespesaSp(codigo);
    const QString ateFim = QStringLiteral("(P.DATAE <= '%1')").arg(m_periodo.dataFim);
    return QStringLiteral("WITH RECURSIVE CONTAS_DESPESA AS (SELECT '' AS TIPO,") +
           colunaSp(kDebitoMenosCredito, conta[0], filtro, ateFim, "DOT_INICIAL") + QLatin1Char(',') +
           colunaSp(kDebitoMenosCredito, conta[1], filtro, ateFim, "CREDITO") + QLatin1Char(',') +
           colunaSp(kCreditoMenosDebito, conta[2], filtro, ateFim, "EMPENHADO") + QLatin1Char(',') +
           colunaSp(kCreditoMenosDebito, conta[3], filtro, ateFim, "LIQUIDADO") + QLatin1Char(',') +
           colunaSp(kCreditoMenosDebito, conta[4], filtro, ateFim, "PAGO") +
           QStringLiteral(" FROM RDB$DATABASE ) SELECT COALESCE(sum(DOT_INICIAL), 0) AS DOT_INICIAL, "
                          "COALESCE(sum(CREDITO), 0) AS CREDITO, COALESCE(sum(DOT_INICIAL + CREDITO), 0) AS DOT_ATUAL, "
                          "COALESCE(sum(EMPENHADO), 0) AS EMPENHADO, COALESCE(sum(LIQUIDADO), 0) AS LIQUIDADO, "
                          "COALESCE(sum(PAGO), 0) AS PAGO, COALESCE(sum((DOT_INICIAL + CREDITO) - EMPENHADO), 0) AS "
                          "SALDO_EMPENHAR, COALESCE(sum(EMPENHADO - LIQUIDADO), 0) AS SALDO_LIQUIDAR, "
                          "COALESCE(sum(LIQUIDADO - PAGO ), 0) AS SALDO_PAGAR FROM CONTAS_DESPESA ");
}
