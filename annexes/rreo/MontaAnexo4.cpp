#include "annexes/rreo/MontaAnexo4.h"

#include <QRegularExpression>

namespace {

// ---------------------------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------------------------

using Linhas = QVector<LinhaAnexo>;

const QString kReceita = QStringLiteral("RECEITA");
const QString kDespesa = QStringLiteral("DESPESA");
const QString kAporte = QStringLiteral("APORTE");
const QString kRppsOrc = QStringLiteral("RPPS_ORC");
const QString kRppsAnt = QStringLiteral("RPPS_ANT");
const QString kDireitoRpps = QStringLiteral("DIREITO_RPPS");
const QString kRecAdm = QStringLiteral("REC_ADM");
const QString kDespAdm = QStringLiteral("DESP_ADM");
const QString kDireitoAdm = QStringLiteral("DIREITO_ADM");
const QString kRecPrevTes = QStringLiteral("REC_PREV_TES");
const QString kDespPrevTes = QStringLiteral("DESP_PREV_TES");
const QString kRppsOrcAnt = QLatin1String(FormaAnexo4::kReserva);

// One line as the lists below write it: levels, code, section (null: the list's own), filter, caption.
struct DefLinha
{
    int n1, n2, n3, n4, codigo;
    const char* secao;
    const char* filtro;
    const char* descricao;
};

const char* const SEC = nullptr;

Linhas lista(const char* secaoDaLista, std::initializer_list<DefLinha> defs)
{
    Linhas l;
    for (const DefLinha& d : defs) {
        LinhaAnexo linha;
        linha.niveis = {d.n1, d.n2, d.n3, d.n4};
        linha.codigo = d.codigo;
        linha.descricao = QString::fromUtf8(d.descricao);
        linha.filtro = QString::fromLatin1(d.filtro);
        linha.tipoRelatorio = QString::fromLatin1(d.secao ? d.secao : secaoDaLista);
        l << linha;
    }
    return l;
}

LinhaAnexo& doCodigo(Linhas& l, const QString& secao, int codigo)
{
    for (LinhaAnexo& linha : l)
        if (linha.codigo == codigo && linha.tipoRelatorio == secao)
            return linha;
    Q_UNREACHABLE();
}

// 2019 and 2020: the revenue lines common to both plans.
Linhas receitas2019()
{
    return lista("RECEITA", {
                                {1, 1, 0, 0, 2, SEC, "SOMA", "  Receita de Contribuições dos Segurados"},
                                {1, 1, 1, 0, 3, SEC, "SOMA", "    Civil"},
                                {1, 1, 1, 10, 4, SEC, "SQL", "      Ativo"},
                                {1, 1, 1, 20, 5, SEC, "SQL", "      Inativo"},
                                {1, 1, 1, 30, 6, SEC, "SQL", "      Pensionista"},
                                {1, 1, 2, 0, 7, SEC, "SOMA", "    Militar"},
                                {1, 1, 2, 10, 8, SEC, "SQL", "      Ativo"},
                                {1, 1, 2, 20, 9, SEC, "SQL", "      Inativo"},
                                {1, 1, 2, 30, 10, SEC, "SQL", "      Pensionista"},
                                {1, 2, 0, 0, 11, SEC, "SOMA", "  Receita de Contribuições Patronais"},
                                {1, 2, 1, 0, 12, SEC, "SOMA", "    Civil"},
                                {1, 2, 1, 10, 13, SEC, "SQL", "      Ativo"},
                                {1, 2, 1, 20, 14, SEC, "SQL", "      Inativo"},
                                {1, 2, 1, 30, 15, SEC, "SQL", "      Pensionista"},
                                {1, 2, 2, 0, 16, SEC, "SOMA", "    Militar"},
                                {1, 2, 2, 10, 17, SEC, "SQL", "      Ativo"},
                                {1, 2, 2, 20, 18, SEC, "SQL", "      Inativo"},
                                {1, 2, 2, 30, 19, SEC, "SQL", "      Pensionista"},
                                {1, 3, 0, 0, 20, SEC, "SOMA", "  Receita Patrimonial"},
                                {1, 3, 1, 0, 21, SEC, "SQL", "    Receitas Imobiliárias"},
                                {1, 3, 2, 0, 22, SEC, "SQL", "    Receitas de Valores Mobiliários"},
                                {1, 3, 3, 0, 23, SEC, "SQL", "    Outras Receitas Patrimoniais"},
                                {1, 4, 0, 0, 24, SEC, "SQL", "  Receita de Serviços"},
                                {1, 5, 0, 0, 25, SEC, "SOMA", "  Outras Receitas Correntes"},
                                {1, 5, 1, 0, 26, SEC, "SQL", "    Compensação Previdenciária do RGPS para o RPPS"},
                                {1, 5, 3, 0, 28, SEC, "SQL", "    Demais Receitas Correntes"},
                                {2, 1, 0, 0, 30, SEC, "SQL", "  Alienação de Bens, Direitos e Ativos"},
                                {2, 2, 0, 0, 31, SEC, "SQL", "  Amortização de Empréstimos"},
                                {2, 3, 0, 0, 32, SEC, "SQL", "  Outras Receitas de Capital"},
                            });
}

Linhas despesas2019()
{
    return lista("DESPESA", {
                                {1, 1, 0, 0, 2, SEC, "SQL", "  Despesas Correntes"},
                                {1, 2, 0, 0, 3, SEC, "SQL", "  Despesas de Capital"},
                                {2, 1, 0, 0, 5, SEC, "SOMA", "  Benefícios - Civil"},
                                {2, 1, 1, 0, 6, SEC, "SQL", "    Aposentadorias"},
                                {2, 1, 2, 0, 7, SEC, "SQL", "    Pensões"},
                                {2, 1, 3, 0, 8, SEC, "SQL", "    Outros Benefícios Previdenciários"},
                                {2, 2, 0, 0, 9, SEC, "SOMA", "  Benefícios - Militar"},
                                {2, 2, 1, 0, 10, SEC, "SQL", "    Reformas"},
                                {2, 2, 2, 0, 11, SEC, "SQL", "    Pensões"},
                                {2, 2, 3, 0, 12, SEC, "SQL", "    Outros Benefícios Previdenciários"},
                                {2, 3, 0, 0, 13, SEC, "SOMA", "  Outras Despesas Previdenciárias"},
                                {2, 3, 1, 0, 14, SEC, "SQL", "    Compensação Previdenciária do RPPS para o RGPS"},
                                {2, 3, 2, 0, 15, SEC, "SQL", "    Demais Despesas Previdenciárias"},
                            });
}

// The contributions, reserve and holdings of plan 'P' in 2019 and 2020.
Linhas complementoP2019()
{
    return lista(
        SEC, {
                 {0, 0, 0, 0, 1, "APORTE", "SQL", "Plano de Amortização - Contribuição Patronal Suplementar "},
                 {0, 0, 0, 0, 2, "APORTE", "SQL", "Plano de Amortização - Aporte Periódico de Valores Predefinidos"},
                 {0, 0, 0, 0, 3, "APORTE", "SQL", "Outros Aportes para o RPPS "},
                 {0, 0, 0, 0, 4, "APORTE", "SQL", "Recursos para Cobertura de Déficit Financeiro "},
                 {0, 0, 0, 0, 1, "RPPS_ORC", "SQL", "VALOR"},
                 {0, 0, 0, 0, 2, "RPPS_ANT", "SQL", "VALOR"},
                 {0, 0, 0, 0, 1, "DIREITO_RPPS", "SQL", "Caixa e Equivalentes de Caixa "},
                 {0, 0, 0, 0, 2, "DIREITO_RPPS", "SQL", "Investimentos e Aplicações"},
                 {0, 0, 0, 0, 3, "DIREITO_RPPS", "SQL", "Outros Bens e Direitos "},
             });
}

Linhas planoP2019()
{
    return lista(SEC,
                 {
                     {1, 0, 0, 0, 1, "RECEITA", "SOMA", "RECEITAS CORRENTES (I)"},
                     {1, 5, 2, 0, 27, "RECEITA", "SQL",
                      "    Aportes Periódicos para Amortização de Déficit Atuarial do RPPS (II)"},
                     {2, 0, 0, 0, 29, "RECEITA", "SOMA", "RECEITAS DE CAPITAL (III)"},
                     {3, 0, 0, 0, 33, "RECEITA", "SOMA",
                      "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (IV) = (I + III - II)"},
                     {1, 0, 0, 0, 1, "DESPESA", "SOMA", "ADMINISTRAÇÃO (V)"},
                     {2, 0, 0, 0, 4, "DESPESA", "SOMA", "PREVIDÊNCIA (VI)"},
                     {3, 0, 0, 0, 16, "DESPESA", "SOMA", "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (VII) = (V + VI)"},
                     {4, 0, 0, 0, 17, "DESPESA", "SOMA", "RESULTADO PREVIDENCIÁRIO (VIII) = (IV - VII)"},
                 }) +
           complementoP2019();
}

Linhas planoF2019()
{
    return lista(
        SEC, {
                 {1, 0, 0, 0, 1, "RECEITA", "SOMA", "RECEITAS CORRENTES (IX)"},
                 {2, 0, 0, 0, 29, "RECEITA", "SOMA", "RECEITAS DE CAPITAL (X)"},
                 {3, 0, 0, 0, 33, "RECEITA", "SOMA", "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (XI) = (IX + X)"},
                 {1, 0, 0, 0, 1, "DESPESA", "SOMA", "ADMINISTRAÇÃO (XII)"},
                 {2, 0, 0, 0, 4, "DESPESA", "SOMA", "PREVIDÊNCIA (XIII)"},
                 {3, 0, 0, 0, 16, "DESPESA", "SOMA", "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (XIV) = (XII + XIII)"},
                 {4, 0, 0, 0, 17, "DESPESA", "SOMA", "RESULTADO PREVIDENCIÁRIO (XV) = (XI - XIV)"},
                 {0, 0, 0, 0, 1, "APORTE", "SQL", "Recursos para Cobertura de Insuficiências Financeiras "},
                 {0, 0, 0, 0, 2, "APORTE", "SQL", "Recursos para Formação de Reserva "},
             });
}

Linhas receitas2021()
{
    return lista("RECEITA", {
                                {1, 1, 0, 0, 2, SEC, "SOMA", "  Receita de Contribuições dos Segurados"},
                                {1, 1, 1, 10, 3, SEC, "SQL", "    Ativo"},
                                {1, 1, 1, 20, 4, SEC, "SQL", "    Inativo"},
                                {1, 1, 1, 30, 5, SEC, "SQL", "    Pensionista"},
                                {1, 2, 0, 0, 6, SEC, "SOMA", "  Receita de Contribuições Patronais"},
                                {1, 2, 1, 10, 7, SEC, "SQL", "    Ativo"},
                                {1, 2, 1, 20, 8, SEC, "SQL", "    Inativo"},
                                {1, 2, 1, 30, 9, SEC, "SQL", "    Pensionista"},
                                {1, 3, 0, 0, 10, SEC, "SOMA", "  Receita Patrimonial"},
                                {1, 3, 1, 10, 11, SEC, "SQL", "    Receitas Imobiliárias"},
                                {1, 3, 2, 20, 12, SEC, "SQL", "    Receitas de Valores Mobiliários"},
                                {1, 3, 3, 30, 13, SEC, "SQL", "    Outras Receitas Patrimoniais"},
                                {1, 4, 0, 0, 14, SEC, "SQL", "  Receita de Serviços"},
                                {1, 5, 0, 0, 15, SEC, "SOMA", "  Outras Receitas Correntes"},
                                {1, 5, 1, 0, 16, SEC, "SQL", "    Compensação Previdenciária entre os Regimes"},
                                {1, 5, 3, 0, 18, SEC, "SQL", "    Demais Receitas Correntes"},
                                {2, 1, 0, 0, 20, SEC, "SQL", "  Alienação de Bens, Direitos e Ativos"},
                                {2, 2, 0, 0, 21, SEC, "SQL", "  Amortização de Empréstimos"},
                                {2, 3, 0, 0, 22, SEC, "SQL", "  Outras Receitas de Capital"},
                            });
}

Linhas planoP2021()
{
    return lista(
        SEC,
        {
            {1, 0, 0, 0, 1, "RECEITA", "SOMA", "RECEITAS CORRENTES (I) "},
            {1, 5, 2, 0, 17, "RECEITA", "SQL",
             "    Aportes Periódicos para Amortização de Déficit Atuarial do RPPS (II) "},
            {2, 0, 0, 0, 19, "RECEITA", "SOMA", "RECEITAS DE CAPITAL (III) "},
            {3, 0, 0, 0, 23, "RECEITA", "SOMA", "TOTAL DAS RECEITAS DO FUNDO EM CAPITALIZAÇÃO - (IV) = (I + III - II)"},
            {4, 0, 0, 0, 7, "DESPESA", "SOMA", "TOTAL DAS DESPESAS DO FUNDO EM CAPITALIZAÇÃO (V) "},
            {5, 0, 0, 0, 8, "DESPESA", "SOMA", "RESULTADO PREVIDENCIÁRIO - FUNDO EM CAPITALIZAÇÃO (VI) = (IV – V) "},
            {6, 0, 0, 0, 1, "RPPS_ANT", "SQL", "VALOR "},
            {7, 0, 0, 0, 2, "RPPS_ORC", "SQL", "VALOR "},
            {8, 0, 0, 0, 1, "APORTE", "SQL", "Plano de Amortização - Contribuição Patronal Suplementar "},
            {8, 0, 0, 0, 2, "APORTE", "SQL", "Plano de Amortização - Aporte Periódico de Valores Predefinidos "},
            {8, 0, 0, 0, 3, "APORTE", "SQL", "Outros Aportes para o RPPS "},
            {8, 0, 0, 0, 4, "APORTE", "SQL", "Recursos para Cobertura de Déficit Financeiro "},
            {9, 0, 0, 0, 1, "DIREITO_RPPS", "SQL", "Caixa e Equivalentes de Caixa "},
            {9, 0, 0, 0, 2, "DIREITO_RPPS", "SQL", "Investimentos e Aplicações "},
            {9, 0, 0, 0, 3, "DIREITO_RPPS", "SQL", "Outros Bens e Direitos "},
            {10, 0, 0, 0, 1, "REC_PREV_TES", "SQL", "Contribuições dos Servidores "},
            {10, 0, 0, 0, 2, "REC_PREV_TES", "SQL", "Demais Receitas Previdenciárias "},
            {10, 0, 0, 0, 3, "REC_PREV_TES", "SOMA", "TOTAL DAS RECEITAS (BENEFÍCIOS MANTIDOS PELO TESOURO) (XVII) "},
            {11, 0, 0, 0, 1, "DESP_PREV_TES", "SQL", "Aposentadorias  "},
            {11, 0, 0, 0, 2, "DESP_PREV_TES", "SQL", "Pensões "},
            {11, 0, 0, 0, 3, "DESP_PREV_TES", "SQL", "Outras Despesas Previdenciárias"},
            {11, 0, 0, 0, 4, "DESP_PREV_TES", "SOMA", "TOTAL DAS DESPESAS (BENEFÍCIOS MANTIDOS PELO TESOURO) (XVIII) "},
            {12, 0, 0, 0, 5, "DESP_PREV_TES", "SOMA",
             "RESULTADO DOS BENEFÍCIOS MANTIDOS PELO TESOURO (XIX) = (XVII - XVIII) "},
        });
}

Linhas planoF2021()
{
    return lista(
        SEC, {
                 {1, 0, 0, 0, 1, "RECEITA", "SOMA", "RECEITAS CORRENTES (VII) "},
                 {2, 0, 0, 0, 19, "RECEITA", "SOMA", "RECEITAS DE CAPITAL (VIII) "},
                 {3, 0, 0, 0, 23, "RECEITA", "SOMA", "TOTAL DAS RECEITAS DO FUNDO EM REPARTIÇÃO (IX) = (VII + VIII) "},
                 {4, 0, 0, 0, 7, "DESPESA", "SOMA", "TOTAL DAS DESPESAS DO FUNDO EM REPARTIÇÃO (X) "},
                 {5, 0, 0, 0, 8, "DESPESA", "SOMA", "RESULTADO PREVIDENCÍARIO - FUNDO EM REPARTIÇÃO (XI) = (IX - X) "},
                 {6, 0, 0, 0, 1, "APORTE", "SQL", "Recursos para Cobertura de Insuficiências Financeiras "},
                 {6, 0, 0, 0, 2, "APORTE", "SQL", "Recursos para Formação de Reserva "},
                 {7, 0, 0, 0, 1, "REC_ADM", "SQL", "Receitas Correntes "},
                 {7, 0, 0, 0, 2, "REC_ADM", "SOMA", "TOTAL DAS RECEITAS DA ADMINISTRAÇÃOP RPPS (XII) "},
                 {8, 0, 0, 0, 1, "DESP_ADM", "SOMA", "Despesas Correntes (XIII) "},
                 {8, 0, 0, 0, 2, "DESP_ADM", "SQL", "  Pessoal e Encargos Sociais "},
                 {8, 0, 0, 0, 3, "DESP_ADM", "SQL", "  Demais Despesas Correntes "},
                 {8, 0, 0, 0, 4, "DESP_ADM", "SQL", "Despesas de Capital (XIV) "},
                 {8, 0, 0, 0, 5, "DESP_ADM", "SOMA", "TOTAL DAS DESPESAS DA ADMINISTRAÇÃO RPPS (XV) = (XIII) + (XIV) "},
                 {8, 0, 0, 0, 6, "DESP_ADM", "SOMA", "RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII-XV) "},
             });
}

Linhas sp2022()
{
    return lista(
        SEC, {
                 {1, 0, 0, 0, 1, "RECEITA", "SOMA", "RECEITAS CORRENTES (I)"},
                 {1, 1, 0, 0, 2, "RECEITA", "SOMA", "  Receitas de Contribuições"},
                 {1, 1, 1, 0, 3, "RECEITA", "SQL", "    Contribuição do Servidor Ativo Civil"},
                 {1, 1, 2, 0, 4, "RECEITA", "SQL", "    Contribuição do Servidor Inativo Civil"},
                 {1, 1, 3, 0, 5, "RECEITA", "SQL", "    Contribuição de Pensionista Civil"},
                 {1, 2, 0, 0, 6, "RECEITA", "SQL", "  Compensação Previdenciária entre RGPS e RPPS"},
                 {1, 3, 0, 0, 7, "RECEITA", "SOMA", "  Receita Patrimonial"},
                 {1, 3, 1, 0, 8, "RECEITA", "SQL", "    Receitas Imobiliárias"},
                 {1, 3, 2, 0, 9, "RECEITA", "SQL", "    Receitas de Valores Mobiliários"},
                 {1, 3, 3, 0, 10, "RECEITA", "SQL", "    Outras Receitas Patrimoniais"},
                 {1, 4, 0, 0, 11, "RECEITA", "SQL", "  Outras Receitas Correntes"},
                 {2, 0, 0, 0, 12, "RECEITA", "SOMA", "RECEITAS DE CAPITAL (II)"},
                 {2, 1, 0, 0, 13, "RECEITA", "SQL", "    Alienação de Bens"},
                 {2, 2, 0, 0, 14, "RECEITA", "SQL", "    Amortização de Empréstimos"},
                 {2, 3, 0, 0, 15, "RECEITA", "SQL", "    Outras Receitas de Capital"},
                 {3, 0, 0, 0, 16, "RECEITA", "SOMA", "RECEITAS INTRA-ORÇAMENTÁRIAS (III)"},
                 {3, 1, 0, 0, 17, "RECEITA", "SOMA", "  Contribuição Patronal do Exercício"},
                 {3, 2, 1, 0, 18, "RECEITA", "SQL", "    Contribuição Patronal Ativo Civil"},
                 {3, 2, 2, 0, 19, "RECEITA", "SQL", "    Contribuição Patronal Inativo Civil"},
                 {3, 2, 3, 0, 20, "RECEITA", "SQL", "    Contribuição Patronal Pensionista Civil"},
                 {3, 3, 0, 0, 21, "RECEITA", "SOMA", "  Receita de Capital Intra-Orçamentária"},
                 {3, 3, 1, 0, 22, "RECEITA", "SQL", "    Alienação de Bens"},
                 {3, 3, 2, 0, 23, "RECEITA", "SQL", "    Amortização de Empréstimos"},
                 {3, 3, 3, 0, 24, "RECEITA", "SQL", "    Outras Receitas de Capital"},
                 {3, 4, 0, 0, 25, "RECEITA", "SQL", "  Outras Receitas Intra-Orçamentárias"},
                 {4, 0, 0, 0, 26, "RECEITA", "SQL", "DEDUÇÕES DE RECEITA ORÇAMENTÁRIA  IV"},
                 {5, 0, 0, 0, 27, "RECEITA", "SQL", "TRANSFERÊNCIAS FINANCEIRAS PARA COBERTURA DE DÉFICIT (V)"},
                 {6, 0, 0, 0, 28, "RECEITA", "SQL", "OUTROS APORTES FINANCEIROS AO RPPS (VI)"},
                 {7, 0, 0, 0, 29, "RECEITA", "SOMA", "TOTAL DAS RECEITAS PREVIDENCIÁRIAS (VII) = (I+II+III+V+VI) - IV"},
                 {9, 1, 0, 0, 30, "DESPESA", "SOMA", "  ADMINISTRAÇÃO (VII)"},
                 {9, 1, 1, 0, 31, "DESPESA", "SQL", "    Despesas Correntes"},
                 {9, 1, 2, 0, 32, "DESPESA", "SQL", "    Despesas de Capital"},
                 {9, 2, 0, 0, 33, "DESPESA", "SOMA", "  PREVIDÊNCIA SOCIAL (VIII)"},
                 {9, 2, 1, 0, 34, "DESPESA", "SQL", "    Aposentadorias"},
                 {9, 2, 2, 0, 35, "DESPESA", "SQL", "    Pensões"},
                 {9, 2, 3, 0, 36, "DESPESA", "SQL", "    Outros Benefícios Previdenciários"},
                 {9, 3, 0, 0, 37, "DESPESA", "SOMA", "  Outras Despesas Previdenciárias"},
                 {9, 3, 1, 0, 38, "DESPESA", "SQL", "    Compensação Previdenciária ao RGPS"},
                 {9, 4, 0, 0, 39, "DESPESA", "SQL", "  RESERVA DO RPPS (SUPERÁVIT PREVISTO NO ORÇAMENTO) (IX)"},
                 {9, 5, 0, 0, 40, "DESPESA", "SOMA", "  TOTAL DAS DESPESAS PREVIDENCIÁRIAS (X)=(VII+VIII+IX)"},
                 {9, 6, 0, 0, 41, "DESPESA", "SOMA", "  RESULTADO PREVIDENCIÁRIO (XI) = (VII - X)"},
             });
}

Linhas despesas2020()
{
    return lista("DESPESA", {
                                {2, 1, 0, 0, 1, SEC, "SOMA", "  Benefícios - Civil"},
                                {2, 1, 1, 0, 2, SEC, "SQL", "    Aposentadorias"},
                                {2, 1, 2, 0, 3, SEC, "SQL", "    Pensões"},
                                {2, 1, 3, 0, 4, SEC, "SQL", "    Outros Benefícios Previdenciários"},
                                {2, 2, 0, 0, 5, SEC, "SOMA", "  Benefícios - Militar"},
                                {2, 2, 1, 0, 6, SEC, "SQL", "    Reformas"},
                                {2, 2, 2, 0, 7, SEC, "SQL", "    Pensões"},
                                {2, 2, 3, 0, 8, SEC, "SQL", "    Outros Benefícios Previdenciários"},
                                {2, 3, 0, 0, 9, SEC, "SOMA", "  Outras Despesas Previdenciárias"},
                                {2, 3, 1, 0, 10, SEC, "SQL", "    Compensação Previdenciária do RPPS para o RGPS"},
                                {2, 3, 2, 0, 11, SEC, "SQL", "    Demais Despesas Previdenciárias"},
                            });
}

Linhas planoP2020()
{
    return lista(SEC,
                 {
                     {1, 0, 0, 0, 1, "RECEITA", "SOMA", "RECEITAS CORRENTES (I)"},
                     {1, 5, 2, 0, 27, "RECEITA", "SQL",
                      "    Aportes Periódicos para Amortização de Déficit Atuarial do RPPS (II)"},
                     {2, 0, 0, 0, 29, "RECEITA", "SOMA", "RECEITAS DE CAPITAL (III)"},
                     {3, 0, 0, 0, 33, "RECEITA", "SOMA",
                      "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (IV) = (I + III - II)"},
                     {3, 0, 0, 0, 12, "DESPESA", "SOMA", "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (V)"},
                     {4, 0, 0, 0, 13, "DESPESA", "SOMA", "RESULTADO PREVIDENCIÁRIO (VI) = (IV - V)"},
                 }) +
           complementoP2019();
}

Linhas planoF2020()
{
    return lista(
        SEC, {
                 {1, 0, 0, 0, 1, "RECEITA", "SOMA", "RECEITAS CORRENTES (VII)"},
                 {2, 0, 0, 0, 29, "RECEITA", "SOMA", "RECEITAS DE CAPITAL (VIII)"},
                 {3, 0, 0, 0, 33, "RECEITA", "SOMA", "TOTAL DAS RECEITAS PREVIDENCIÁRIAS RPPS - (IX) = (VII + VIII)"},
                 {3, 0, 0, 0, 12, "DESPESA", "SOMA", "TOTAL DAS DESPESAS PREVIDENCIÁRIAS RPPS (X)"},
                 {4, 0, 0, 0, 13, "DESPESA", "SOMA", "RESULTADO PREVIDENCIÁRIO (XI) = (IX - X)"},
                 {0, 0, 0, 0, 1, "APORTE", "SQL", "Recursos para Cobertura de Insuficiências Financeiras "},
                 {0, 0, 0, 0, 2, "APORTE", "SQL", "Recursos para Formação de Reserva "},
                 {1, 0, 0, 0, 1, "REC_ADM", "SQL", "RECEITAS CORRENTES"},
                 {2, 0, 0, 0, 2, "REC_ADM", "SOMA", "TOTAL DAS RECEITAS DA ADMINISTRAÇÃO RPPS - (XII)"},
                 {1, 0, 0, 0, 1, "DESP_ADM", "SQL", "DESPESAS CORRENTES (XIII)"},
                 {2, 0, 0, 0, 2, "DESP_ADM", "SQL", "DESPESAS DE CAPITAL (XIV)"},
                 {3, 0, 0, 0, 3, "DESP_ADM", "SOMA", "TOTAL DAS DESPESAS DA ADMINISTRAÇÃO RPPS (XV) = (XIII + XIV)"},
                 {4, 0, 0, 0, 4, "DESP_ADM", "SOMA", "RESULTADO DA ADMINISTRAÇÃO RPPS (XVI) = (XII – XV)"},
             });
}

Linhas despesas2021()
{
    return lista("DESPESA", {
                                {3, 1, 0, 0, 1, SEC, "SOMA", "  Benefícios"},
                                {3, 1, 1, 0, 2, SEC, "SQL", "    Aposentadorias"},
                                {3, 1, 2, 0, 3, SEC, "SQL", "    Pensões por Morte"},
                                {3, 2, 0, 0, 4, SEC, "SOMA", "  Outras Despesas Previdenciárias"},
                                {3, 2, 1, 0, 5, SEC, "SQL", "    Compensação Previdencíaria entre os Regimes"},
                                {3, 2, 2, 0, 6, SEC, "SQL", "    Demais Despesas Previdenciárias"},
                            });
}

// 2022 national: the 2021 lists with the compensation renamed, and plan 'F' with its own holdings and
// the administration's.
Linhas receitas2022()
{
    Linhas l = receitas2021();
    doCodigo(l, kReceita, 16).descricao = QStringLiteral("    Compensação Financeira entre os Regimes");
    return l;
}

Linhas despesas2022()
{
    Linhas l = despesas2021();
    doCodigo(l, kDespesa, 5).descricao = QStringLiteral("    Compensação Financeira entre os Regimes");
    return l;
}

Linhas planoF2022()
{
    Linhas l;
    for (LinhaAnexo linha : planoF2021()) {
        if (linha.tipoRelatorio == kRecAdm)
            linha.niveis[0] = 8;
        else if (linha.tipoRelatorio == kDespAdm)
            linha.niveis[0] = linha.codigo == 6 ? 10 : 9;
        l << linha;
        if (linha.tipoRelatorio == kAporte && linha.codigo == 2)
            l += lista("DIREITO_RPPS", {
                                           {7, 0, 0, 0, 1, SEC, "SQL", "Caixa e Equivalentes de Caixa "},
                                           {7, 0, 0, 0, 2, SEC, "SQL", "Investimentos e Aplicações "},
                                           {7, 0, 0, 0, 3, SEC, "SQL", "Outros Bens e Direitos "},
                                       });
    }
    l += lista("DIREITO_ADM", {
                                  {11, 0, 0, 0, 1, SEC, "SQL", "Caixa e Equivalentes de Caixa "},
                                  {11, 0, 0, 0, 2, SEC, "SQL", "Investimentos e Aplicações "},
                                  {11, 0, 0, 0, 3, SEC, "SQL", "Outros Bens e Direitos "},
                              });
    return l;
}

// ---------------------------------------------------------------------------------------------
// Sums
// ---------------------------------------------------------------------------------------------

struct DefSoma
{
    int alvo;
    const char* lista;
};

QVector<SomaAnexo> somasDe(const QString& secao, std::initializer_list<DefSoma> defs)
{
    QVector<SomaAnexo> s;
    for (const DefSoma& d : defs) {
        SomaAnexo soma;
        soma.alvo = d.alvo;
        soma.lista = QString::fromLatin1(d.lista);
        soma.tipoRelatorio = secao;
        soma.colunas = MontaAnexo4::colunasDaSecao(secao);
        s << soma;
    }
    return s;
}

QVector<SomaAnexo> somasReceita2019()
{
    return somasDe(kReceita, {{3, "4+5+6+"},
                              {7, "8+9+10+"},
                              {2, "3+7+"},
                              {12, "13+14+15+"},
                              {16, "17+18+19+"},
                              {11, "12+16+"},
                              {20, "21+22+23+"},
                              {25, "26+27+28+"},
                              {1, "02+11+20+24+25+"},
                              {29, "30+31+32+"},
                              {33, "1+29+27-"}});
}

// The lines of each edition: the common revenue and expense lines, then the plan's own.
Linhas linhas2019(bool p)
{
    return receitas2019() + despesas2019() + (p ? planoP2019() : planoF2019());
}

Linhas linhas2020(bool p)
{
    return receitas2019() + despesas2020() + (p ? planoP2020() : planoF2020());
}

Linhas linhas2021(bool p)
{
    return receitas2021() + despesas2021() + (p ? planoP2021() : planoF2021());
}

// 2022 keeps the capitalised plan's lines of 2021.
Linhas linhas2022(bool p)
{
    return receitas2022() + despesas2022() + (p ? planoP2021() : planoF2022());
}

Linhas linhasSp2022(bool)
{
    return sp2022();
}

// The sum lists of each edition by sum number.
QVector<SomaAnexo> somas2019(int t)
{
    if (t == 1)
        return somasReceita2019();
    if (t == 2)
        return somasDe(
            kDespesa,
            {{1, "02+03+"}, {5, "06+07+08+"}, {9, "10+11+12+"}, {13, "14+15+"}, {4, "05+09+13+"}, {16, "01+04+"}});
    return {};
}

QVector<SomaAnexo> somas2020(int t)
{
    if (t == 1)
        return somasReceita2019();
    if (t == 2)
        return somasDe(kDespesa, {{1, "02+03+04+"}, {5, "06+07+08+"}, {9, "10+11+"}, {12, "01+05+09+"}});
    if (t == 3)
        return somasDe(kRecAdm, {{2, "01+"}});
    if (t == 4)
        return somasDe(kDespAdm, {{3, "01+02+"}});
    return {};
}

QVector<SomaAnexo> somas2021(int t)
{
    switch (t) {
    case 1:
        return somasDe(kReceita, {{2, "3+4+5+"},
                                  {6, "7+8+9+"},
                                  {10, "11+12+13+"},
                                  {15, "16+17+18+"},
                                  {1, "2+6+10+14+15+"},
                                  {19, "20+21+22+"},
                                  {23, "1+19+17-"}});
    case 2:
        return somasDe(kDespesa, {{1, "02+03+"}, {4, "05+06+"}, {7, "01+04+"}});
    case 3:
        return somasDe(kRecAdm, {{2, "01+"}});
    case 4:
        return somasDe(kDespAdm, {{1, "02+03+"}, {5, "01+04+"}});
    case 5:
        return somasDe(kRecPrevTes, {{3, "01+02+"}});
    case 6:
        return somasDe(kDespPrevTes, {{4, "01+02+03+"}});
    default:
        return {};
    }
}

QVector<SomaAnexo> somasSp2022(int t)
{
    if (t == 1)
        return somasDe(kReceita, {{2, "3+4+5+"},
                                  {7, "8+9+10+"},
                                  {1, "2+6+7+11+"},
                                  {12, "13+14+15+"},
                                  {17, "18+19+20+"},
                                  {21, "22+23+24+"},
                                  {16, "17+21+25+"},
                                  {29, "1+12+16+27+28+26-"}});
    if (t == 2)
        return somasDe(kDespesa, {{30, "31+32+"}, {37, "38+"}, {33, "34+35+36+37+"}, {40, "30+33+39+"}});
    return {};
}

// A municipality of RS keeps the revenue codes of 2021 in 2022's national statement: looked up by the
// state it is in, whatever the layout.
const Edicao<bool> kReceitas2021DoEstado[] = {
    {2022, 2022, "RS", true},
};

} // namespace

// Everything one edition of annex 4 chooses: the module's form, its lines, sums, result lines and
// statements.
struct EdicaoAnexo4
{
    using Resultado = MontaAnexo4::Resultado;
    using Consulta = ConsultaAnexo4 (MontaAnexo4::*)(int codigo, int secao, bool ant, const QString& data) const;

    FormaAnexo4 forma;
    Linhas (*linhas)(bool planoPrevidenciario) = nullptr;
    QVector<SomaAnexo> (*somas)(int numero) = nullptr;
    QVector<std::pair<int, Resultado>> resultados; // after sum number first, the result line second
    Consulta consulta = nullptr;

    static const EdicaoAnexo4* de(const VarianteAnexo& variante);

private:
    static EdicaoAnexo4 de2019();
    static EdicaoAnexo4 de2020();
    static EdicaoAnexo4 de2021();
    static EdicaoAnexo4 nacional2022();
    static EdicaoAnexo4 sp2022();
};

EdicaoAnexo4 EdicaoAnexo4::de2019()
{
    EdicaoAnexo4 e;
    const QStringList comuns{QStringLiteral("RECEITA"), QStringLiteral("DESPESA"), QStringLiteral("APORTE")};
    e.forma.secoesPrevidenciario = comuns + QStringList{kRppsOrcAnt, QStringLiteral("DIREITO_RPPS")};
    e.forma.secoesFinanceiro = comuns;
    e.forma.anteriorDigitado = true;
    e.linhas = linhas2019;
    e.somas = somas2019;
    e.resultados = {{2, {kReceita, kDespesa, 33, 16}}};
    e.consulta = &MontaAnexo4::consulta2019;
    return e;
}

// 2020: the administration's revenue and expense in the pay-as-you-go plan; the previous year's
// figures at the end of the month.
EdicaoAnexo4 EdicaoAnexo4::de2020()
{
    EdicaoAnexo4 e = de2019();
    e.forma.secoesFinanceiro << QStringLiteral("REC_ADM") << QStringLiteral("DESP_ADM");
    e.forma.anteriorNoFimDoMes = true;
    e.forma.administracaoDigitadaNoPlano = true;
    e.linhas = linhas2020;
    e.somas = somas2020;
    e.resultados = {{2, {kReceita, kDespesa, 33, 12}}, {4, {kRecAdm, kDespAdm, 2, 3}}};
    e.consulta = &MontaAnexo4::consulta2020;
    return e;
}

// 2021: the previous exercise's database required, the breakdown's changes of the bimester alone,
// the benefits kept by the treasury.
EdicaoAnexo4 EdicaoAnexo4::de2021()
{
    EdicaoAnexo4 e = de2020();
    e.forma.anteriorDigitado = false;
    e.forma.alteracoesDoBimestre = true;
    e.linhas = linhas2021;
    e.somas = somas2021;
    e.resultados = {
        {2, {kReceita, kDespesa, 23, 7}}, {4, {kRecAdm, kDespAdm, 2, 5}}, {6, {kRecPrevTes, kDespPrevTes, 3, 4}}};
    e.consulta = &MontaAnexo4::consulta2021;
    return e;
}

// 2022: both plans take every section but the reserve, which stays the capitalised plan's.
EdicaoAnexo4 EdicaoAnexo4::nacional2022()
{
    EdicaoAnexo4 e = de2021();
    e.forma.administracaoDigitadaNoPlano = false;
    const QStringList comuns{QStringLiteral("RECEITA"), QStringLiteral("DESPESA"), QStringLiteral("APORTE")};
    const QStringList demais{QStringLiteral("DIREITO_RPPS"), QStringLiteral("REC_ADM"),
                             QStringLiteral("DESP_ADM"),     QStringLiteral("DIREITO_ADM"),
                             QStringLiteral("REC_PREV_TES"), QStringLiteral("DESP_PREV_TES")};
    e.forma.secoesPrevidenciario = comuns + QStringList{kRppsOrcAnt} + demais;
    e.forma.secoesFinanceiro = comuns + demais;
    e.linhas = linhas2022;
    e.consulta = &MontaAnexo4::consulta2022;
    return e;
}

// SP's court: one pass over lines of its own, its result computed after the sums.
EdicaoAnexo4 EdicaoAnexo4::sp2022()
{
    EdicaoAnexo4 e = de2021();
    e.forma.administracaoDigitadaNoPlano = false;
    e.forma.secoesPrevidenciario = QStringList{QStringLiteral("RECEITA"), QStringLiteral("DESPESA")};
    e.forma.secoesFinanceiro.clear();
    e.forma.resultadoSp = true;
    e.linhas = linhasSp2022;
    e.somas = somasSp2022;
    e.resultados.clear();
    e.consulta = &MontaAnexo4::consultaSp;
    return e;
}

const EdicaoAnexo4* EdicaoAnexo4::de(const VarianteAnexo& variante)
{
    // 2021 has no state court's lists; 2022 only SP's.
    static const Edicao<EdicaoAnexo4> edicoes[] = {
        {2019, 2019, layouts::kTodos, de2019()},          {2020, 2020, layouts::kTodos, de2020()},
        {2021, 2021, layouts::kNacional, de2021()},       {2022, 2022, "SP", sp2022()},
        {2022, 2022, layouts::kNacional, nacional2022()},
    };
    return edicaoDe(variante, edicoes);
}

// ---------------------------------------------------------------------------------------------
// Catalogue
// ---------------------------------------------------------------------------------------------

MontaAnexo4::MontaAnexo4(const ContextoCatalogo& contexto, const EstadoAnexo4& estado)
    : CatalogoAnexo(contexto), m_estado(estado), m_edicao(EdicaoAnexo4::de(VarianteAnexo::de(contexto)))
{
}

const FormaAnexo4* MontaAnexo4::formaDe(const VarianteAnexo& variante)
{
    const EdicaoAnexo4* e = EdicaoAnexo4::de(variante);
    return e ? &e->forma : nullptr;
}

const FormaAnexo4& MontaAnexo4::forma() const
{
    return m_edicao->forma;
}

const QStringList& MontaAnexo4::secoes()
{
    static const QStringList s{kReceita, kDespesa, kAporte,     kRppsOrc,    kRppsAnt,    kDireitoRpps,
                               kRecAdm,  kDespAdm, kDireitoAdm, kRecPrevTes, kDespPrevTes};
    return s;
}

int MontaAnexo4::numeroDaSecao(const QString& secao)
{
    static const QHash<QString, int> numeros{{kReceita, 1},    {kDespesa, 2},     {kAporte, 3},      {kRppsOrc, 4},
                                             {kRppsAnt, 4},    {kDireitoRpps, 5}, {kRecAdm, 6},      {kDespAdm, 7},
                                             {kDireitoAdm, 8}, {kRecPrevTes, 9},  {kDespPrevTes, 10}};
    return numeros.value(secao, 0);
}

int MontaAnexo4::somaDaSecao(const QString& secao)
{
    static const QHash<QString, int> numeros{{kReceita, 1}, {kDespesa, 2},    {kRecAdm, 3},
                                             {kDespAdm, 4}, {kRecPrevTes, 5}, {kDespPrevTes, 6}};
    return numeros.value(secao, 0);
}

MontaAnexo4::Tipo MontaAnexo4::tipoDaSecao(const QString& secao)
{
    if (secao == kReceita || secao == kRecAdm || secao == kRecPrevTes)
        return Tipo::Receita;
    if (secao == kDespesa || secao == kDespAdm || secao == kDespPrevTes)
        return Tipo::Despesa;
    if (secao == kAporte)
        return Tipo::Aporte;
    if (secao == kRppsOrc || secao == kRppsAnt)
        return Tipo::Reserva;
    if (secao == kDireitoRpps || secao == kDireitoAdm)
        return Tipo::Direito;
    return Tipo::Nenhum;
}

QStringList MontaAnexo4::colunasDaSecao(const QString& secao)
{
    switch (tipoDaSecao(secao)) {
    case Tipo::Receita:
        return {QStringLiteral("DOT_INICIAL"), QStringLiteral("DOT_ATUAL"), QStringLiteral("ACUMULADA"),
                QStringLiteral("ACUMULADA_ANT"), QStringLiteral("DOT_PREV")};
    case Tipo::Despesa:
        return {QStringLiteral("DOT_INICIAL"),       QStringLiteral("DOT_ATUAL"),
                QStringLiteral("DEMP_ACUMULADA"),    QStringLiteral("DEMP_ACUMULADA_ANT"),
                QStringLiteral("DLIQ_ACUMULADA"),    QStringLiteral("DLIQ_ACUMULADA_ANT"),
                QStringLiteral("RP_NAO_PROCESSADO"), QStringLiteral("RP_NAO_PROCESSADO_ANT"),
                QStringLiteral("DPAG_ACUMULADA")};
    default:
        return {};
    }
}

CondicaoAnexo4 CondicaoAnexo4::operator+(const CondicaoAnexo4& outra) const
{
    CondicaoAnexo4 c = *this;
    c.sql += outra.sql;
    if (outra.tipoEmpresa)
        c.tipoEmpresa = outra.tipoEmpresa;
    if (!outra.planoPrev.isEmpty())
        c.planoPrev = outra.planoPrev;
    c.fontes += outra.fontes;
    c.semFundos = c.semFundos || outra.semFundos;
    if (!outra.subfuncao.isEmpty())
        c.subfuncao = outra.subfuncao;
    return c;
}

namespace {

// Until 2019 a plan is its entities' (TIPO 8 and their plan); from 2020 the sources of its resources.
const Edicao<PlanosAnexo4> kPlanos[] = {
    {0, 2019, layouts::kTodos, {true, nullptr, nullptr}},
    {2020, 2021, layouts::kTodos, {false, "_.410%", "_.420%"}},
    {2022, kSemFim, layouts::kTodos, {false, "_.800%", "_.801%"}},
};

} // namespace

const PlanosAnexo4& MontaAnexo4::planosDoAno(int ano)
{
    return *edicaoDe(VarianteAnexo{ano, {}}, kPlanos);
}

CondicaoAnexo4 MontaAnexo4::filtroPrevidencia(int ano, const QString& plano)
{
    const bool p = plano == QLatin1String("P");
    const PlanosAnexo4& planos = planosDoAno(ano);
    if (planos.porEmpresa) {
        CondicaoAnexo4 c;
        c.planoPrev = p ? QStringLiteral("P") : QStringLiteral("F");
        c.sql = QStringLiteral("AND (TABEMPRESA.TIPO = 8) AND (TABEMPRESA.TIPO_PLANO_PREV = '%1') ").arg(c.planoPrev);
        c.tipoEmpresa = 8;
        return c;
    }
    CondicaoAnexo4 c;
    c.fontes << QLatin1String(p ? planos.fontePrevidenciario : planos.fonteFinanceiro);
    c.sql = QStringLiteral(" AND (D.FONTE_STN LIKE '") + c.fontes.constFirst() + QStringLiteral("') ");
    return c;
}

QVector<LinhaAnexo> MontaAnexo4::linhas(const QString& secao) const
{
    if (!m_edicao)
        return {};
    const Linhas l = m_edicao->linhas(m_estado.plano == QLatin1String("P"));
    if (secao.isEmpty())
        return l;
    Linhas daSecao;
    for (const LinhaAnexo& linha : l)
        if (linha.tipoRelatorio == secao)
            daSecao << linha;
    return daSecao;
}

QVector<SomaAnexo> MontaAnexo4::somasDoNumero(int t) const
{
    return m_edicao ? m_edicao->somas(t) : QVector<SomaAnexo>();
}

QVector<SomaAnexo> MontaAnexo4::somas(const QString& secao) const
{
    QVector<SomaAnexo> s;
    for (int t = 1; t <= 6; ++t)
        for (const SomaAnexo& soma : somasDoNumero(t))
            if (secao.isEmpty() || soma.tipoRelatorio == secao)
                s << soma;
    return s;
}

std::optional<MontaAnexo4::Resultado> MontaAnexo4::calculaResultado(int t) const
{
    if (!m_edicao)
        return std::nullopt;
    for (const auto& [numero, resultado] : m_edicao->resultados)
        if (numero == t)
            return resultado;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Statements
// ---------------------------------------------------------------------------------------------

namespace {

// A line's classification pattern, written as the items of a list separated by ';':
//   "3.1.90.01"         a prefix (LIKE '3.1.90.01%'); "=121110303" the exact value;
//   "[1,7]218.01.1"     the prefix twice, once after each digit (1218.01.1 and 7218.01.1);
//   "3.1&!3.1.90"       a prefix less the values of another (one alternative);
//   "!3.3.90.98.00"     values left out, whatever alternative they match (also "![2,8]..." and
//                       "!3.1&!3.1.90").
// The alternatives are ORed, the exclusions ANDed; a pattern without alternatives takes every value
// its exclusions leave.
QStringList expande(const QString& item)
{
    static const QRegularExpression par(QStringLiteral("^\\[(\\d),(\\d)\\](.*)$"));
    const QRegularExpressionMatch m = par.match(item);
    if (!m.hasMatch())
        return {item};
    return {m.captured(1) + m.captured(3), m.captured(2) + m.captured(3)};
}

QString parte(const QString& coluna, const QString& valor, bool nega)
{
    if (valor.startsWith(QLatin1Char('=')))
        return coluna + (nega ? QStringLiteral(" <> '") : QStringLiteral(" = '")) + valor.mid(1) + QLatin1Char('\'');
    return coluna + (nega ? QStringLiteral(" NOT LIKE '") : QStringLiteral(" LIKE '")) + valor + QStringLiteral("%'");
}

// One alternative "p&!q&!r": (col LIKE 'p%' AND col NOT LIKE 'q%' AND ...).
QString alternativa(const QString& coluna, const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char('&'));
    QStringList c;
    for (const QString& p : partes)
        c << (p.startsWith(QLatin1Char('!')) ? parte(coluna, p.mid(1), true) : parte(coluna, p, false));
    return c.size() == 1 ? c.first() : QStringLiteral("(") + c.join(QStringLiteral(" AND ")) + QStringLiteral(")");
}

QString condicao(const QString& coluna, const QString& padrao)
{
    QStringList sim;
    QStringList nao;
    for (const QString& item : padrao.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const bool exclui = item.startsWith(QLatin1Char('!'));
        for (const QString& e : expande(exclui ? item.mid(1) : item))
            (exclui ? nao : sim) << alternativa(coluna, e);
    }
    QString c = sim.isEmpty() ? QStringLiteral("(1 = 1)")
                              : QStringLiteral("(") + sim.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    for (const QString& n : nao)
        c += QStringLiteral(" AND NOT ") + n;
    return QStringLiteral("(") + c + QStringLiteral(")");
}

QString aspas(const QString& texto)
{
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// The plan condition written on a table: the 2019 form names the entity table (its alias here), the
// later forms the appropriation or revenue record ("D.", read as the alias of the record filtered).
QString noAlias(const QString& c, const QString& alias, const QString& empresa)
{
    static const QRegularExpression d(QStringLiteral("\\bD\\."));
    QString r = c;
    r.replace(QStringLiteral("TABEMPRESA."), empresa + QLatin1Char('.'));
    return QLatin1Char(' ') + r.replace(d, alias + QLatin1Char('.')) + QLatin1Char(' ');
}

// Revenue: the forecast of the records the pattern takes and, deducted, that of the deduction records
// (9-codes) on them, each with its updates and its collections up to the date.
QString consultaReceita(const QString& p, const QString& pDeducao, const QString& c, const QString& data)
{
    const QString d = aspas(data);
    const QString pd = pDeducao.isEmpty() ? p : pDeducao;
    const QString deducaoY = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND ") + condicao(QStringLiteral("X.CODRE"), pd);
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS ( ") +
           QStringLiteral("SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL, ") +
           QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN TABEMPRESA TY ON TY.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND ") +
           condicao(QStringLiteral("Y.CODRE"), p) + noAlias(c, QStringLiteral("Y"), QStringLiteral("TY")) +
           QStringLiteral("AND Y.FICHA = A.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN TABEMPRESA TY ON TY.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND ") +
           condicao(QStringLiteral("Y.CODRE"), p) + noAlias(c, QStringLiteral("Y"), QStringLiteral("TY")) +
           QStringLiteral("AND Y.FICHA = A.FICHA AND Z.DTLAN <= ") + d +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") +
           QStringLiteral(
               "FROM RECDIS A INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = A.EMPRESA WHERE A.EXTRA = 'N' AND ") +
           condicao(QStringLiteral("A.CODRE"), p) + noAlias(c, QStringLiteral("A"), QStringLiteral("TABEMPRESA")) +
           QStringLiteral("GROUP BY A.FICHA ") + QStringLiteral("UNION ALL ") +
           QStringLiteral("SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL, ") +
           QStringLiteral("COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ INNER JOIN TABEMPRESA TY ON TY.EMPRESA = "
                          "Y.EMPRESA WHERE Y.EXTRA = 'N' ") +
           noAlias(c, QStringLiteral("Y"), QStringLiteral("TY")) + deducaoY +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO, ") +
           QStringLiteral("COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ INNER JOIN TABEMPRESA TY ON TY.EMPRESA = "
                          "Y.EMPRESA WHERE Y.EXTRA = 'N' ") +
           noAlias(c, QStringLiteral("Y"), QStringLiteral("TY")) + deducaoY +
           QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.dtlan <= ") + d +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA ") +
           QStringLiteral("FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA "
                          "INNER JOIN TABEMPRESA TB ON TB.EMPRESA = A.EMPRESA WHERE A.EXTRA = 'N' ") +
           noAlias(c, QStringLiteral("A"), QStringLiteral("TB")) + QStringLiteral(" AND (A.CODRE LIKE '9%') AND ") +
           condicao(QStringLiteral("C.CODRE"), pd) + QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) ") +
           QStringLiteral("SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                          "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
}

// What an expense statement is built from besides its patterns.
struct FormaDespesa
{
    QString colunaExecucao = QStringLiteral("Y.CATEC_STN"); // the commitment's classification, on Y
    bool auxiliar = false;                                  // the breakdown's branch ("DESPESA" only)
    bool pago = false;                                      // DPAG_ACUMULADA (2021 on)
};

QString naExecucao(const QString& coluna, const QString& alias)
{
    return QString(coluna).replace(QStringLiteral("Y."), alias + QLatin1Char('.'));
}

QString fimDespesa(const EstadoAnexo4& estado, bool pago)
{
    return QStringLiteral(") select sum(dotacao_inicial) as DOT_INICIAL, sum (vlAtualizado) AS DOT_ATUAL, "
                          "sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) DLIQ_ACUMULADA") +
           (pago ? QStringLiteral(", sum(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") : QStringLiteral(" ")) +
           estado.sqlRpNaoProcessado + QStringLiteral(" from PREVISAO_DESPESA");
}

// Expense: commitments, liquidations and payments up to the date of the commitments whose
// classification the execution pattern takes; appropriations and their changes of the records the
// budget pattern takes; and, for the pension expense, the appropriation split in the breakdown.
QString consultaDespesa(const EstadoAnexo4& estado, const QString& e, const QString& o, const QString& c,
                        const FormaDespesa& forma)
{
    const QString d = aspas(estado.dataFim);
    const QString eB = condicao(naExecucao(forma.colunaExecucao, QStringLiteral("B")), e);
    const QString eY = condicao(forma.colunaExecucao, e);
    const QString oB = condicao(QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC)"), o);
    const QString oD = condicao(QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)"), o);
    QString sql =
        QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS ( ") +
        QStringLiteral("SELECT B.FICHA, 0 as DOTACAO_INICIAL, 0 as VLATUALIZADO, COALESCE(SUM(B.VADEM),0)  as "
                       "DESPESA_EMP_ACUMULADA, ") +
        QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                       "INNER JOIN DESDIS D ON D.FICHA = Y.FICHA INNER JOIN TABEMPRESA TY ON TY.EMPRESA = D.EMPRESA "
                       "WHERE ") +
        eY + noAlias(c, QStringLiteral("D"), QStringLiteral("TY")) + QStringLiteral(" AND V.DATAE <= ") + d +
        QStringLiteral(" AND D.EXTRA = 'N' AND Y.FICHA = B.FICHA),0) AS DESPESA_LIQ_ACUMULADA, ") +
        QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                       "V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA INNER JOIN TABEMPRESA TY ON TY.EMPRESA = "
                       "D.EMPRESA WHERE ") +
        eY + QStringLiteral(" AND V.DTLAN <= ") + d + QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N' ") +
        noAlias(c, QStringLiteral("D"), QStringLiteral("TY")) + QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA ") +
        QStringLiteral("FROM DESPES B INNER JOIN DESDIS D ON D.FICHA = B.FICHA INNER JOIN TABEMPRESA ON "
                       "TABEMPRESA.EMPRESA = D.EMPRESA WHERE ") +
        eB + noAlias(c, QStringLiteral("D"), QStringLiteral("TABEMPRESA")) + QStringLiteral(" AND B.DATAE <= ") + d +
        QStringLiteral(" AND D.EXTRA = 'N' GROUP BY B.FICHA ") + QStringLiteral("UNION ALL ") +
        QStringLiteral("SELECT B.FICHA, COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, COALESCE(SUM(B.DOTAC),0) + "
                       "COALESCE((SELECT SUM(Z.valor) FROM DESALD Z INNER JOIN DESDIS D ON D.FICHA = Z.ficha INNER "
                       "JOIN TABEMPRESA TY ON TY.EMPRESA = D.EMPRESA WHERE ") +
        oD + noAlias(c, QStringLiteral("D"), QStringLiteral("TY")) +
        QStringLiteral(" AND D.EXTRA = 'N' AND Z.FICHA = B.FICHA AND Z.DTLAN <= ") + d +
        QStringLiteral("),0) AS VLATUALIZADO, 0 as DESPESA_EMP_ACUMULADA, 0 as DESPESA_LIQ_ACUMULADA, 0 as "
                       "DESPESA_PAGA_ACUMULADA ") +
        QStringLiteral("FROM DESDIS B INNER JOIN TABEMPRESA TB ON TB.EMPRESA = B.EMPRESA WHERE ") + oB +
        noAlias(c, QStringLiteral("B"), QStringLiteral("TB")) + QStringLiteral("AND B.EXTRA = 'N' GROUP BY B.FICHA ");
    if (forma.auxiliar) {
        sql += QStringLiteral("UNION ALL SELECT 0, COALESCE(SUM(Y.DOT_INICIAL), 0) AS DOTACAO_INICIAL, "
                              "COALESCE(SUM(Y.DOT_INICIAL ") +
               estado.filtroDotacaoAltAuxiliar +
               QStringLiteral(" ), 0) as VLATUALIZADO, 0, 0, 0 FROM ANEXO_RREO_04_AUXILIAR Y WHERE ") +
               condicao(
                   QString(forma.colunaExecucao).replace(QStringLiteral("CATEC_STN"), QStringLiteral("CATEC_DESDOBRO")),
                   e) +
               QStringLiteral(" AND Y.TIPO_PLANO = ") +
               aspas(estado.plano == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("F")) + QLatin1Char(' ');
    }
    return sql + fimDespesa(estado, forma.pago);
}

// 2019's previous-year expense: one branch per appropriation record the pattern takes (on its own
// classification), with its commitments, liquidations and payments up to the date.
QString consultaDespesaAnterior2019(const EstadoAnexo4& estado, const QString& padrao, const QString& c)
{
    const QString d = aspas(estado.dataFim);
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS ( ") +
           QStringLiteral("SELECT B.FICHA, COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, COALESCE(SUM(B.DOTAC),0) + "
                          "COALESCE((SELECT SUM(Z.valor) FROM DESALD Z WHERE Z.FICHA = B.FICHA AND Z.DTLAN <= ") +
           d + QStringLiteral("),0) AS VLATUALIZADO, ") +
           QStringLiteral("COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y WHERE Y.FICHA = B.FICHA AND Y.DATAE <= ") + d +
           QStringLiteral("),0) AS DESPESA_EMP_ACUMULADA, ") +
           QStringLiteral("COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP "
                          "WHERE Y.FICHA = B.FICHA AND V.DATAE <= ") +
           d + QStringLiteral("),0) AS DESPESA_LIQ_ACUMULADA, ") +
           QStringLiteral("COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = "
                          "V.PKEMP WHERE Y.FICHA = B.FICHA AND V.DTLAN <= ") +
           d + QStringLiteral("),0) AS DESPESA_PAGA_ACUMULADA ") +
           QStringLiteral("FROM DESDIS B INNER JOIN TABEMPRESA TB ON TB.EMPRESA = B.EMPRESA WHERE ") +
           condicao(QStringLiteral("B.CATEC"), padrao) + noAlias(c, QStringLiteral("B"), QStringLiteral("TB")) +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY B.FICHA ") + fimDespesa(estado, false);
}

// Contributions: the credits less the debits of the accounts up to the date, from the exercise's
// entries (IE up to 32).
QString consultaAporte(const QString& contas, const QString& c, const QString& data, bool semEncerramento)
{
    return QStringLiteral("SELECT COALESCE(SUM(CREDI-DEBIT),0) AS ACUMULADA FROM CONDIA_JUV inner join TABEMPRESA on "
                          "TABEMPRESA.EMPRESA = CONDIA_JUV.UG WHERE ") +
           condicao(QStringLiteral("balco"), contas) +
           (semEncerramento ? QStringLiteral(" AND (IE <> '34') ") : QStringLiteral(" ")) +
           QStringLiteral(" AND IE <= 32 ") + noAlias(c, QStringLiteral("CONDIA_JUV"), QStringLiteral("TABEMPRESA")) +
           QStringLiteral("and datae <= ") + aspas(data) + QLatin1Char(' ');
}

// The scheme's periodic contributions collected as revenue (plan 'P', code 2, up to 2020).
QString consultaAporteReceita(const QString& c, const QString& data)
{
    return QStringLiteral("SELECT SUM(Z.VAREC) AS ACUMULADA  FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                          "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = Y.EMPRESA WHERE Y.EXTRA = 'N' AND (Y.CODRE "
                          "like '1990.01.1%' or Y.CODRE like '7990.01.1%') ") +
           noAlias(c, QStringLiteral("Y"), QStringLiteral("TABEMPRESA")) + QStringLiteral("AND Z.DTLAN <= ") +
           aspas(data) + QLatin1Char(' ');
}

// Holdings: the debits less the credits of the accounts up to the date (opening balances included).
QString consultaDireito(const QString& contas, const QString& fonte, const QString& previa, const QString& c,
                        const QString& data)
{
    return QStringLiteral("SELECT COALESCE(SUM(DEBIT-CREDI),0) AS ACUMULADA FROM CONDIA_JUV INNER JOIN TABEMPRESA on "
                          "TABEMPRESA.EMPRESA = CONDIA_JUV.UG WHERE ") +
           previa + condicao(QStringLiteral("balco"), contas) +
           (fonte.isEmpty() ? QString()
                            : QStringLiteral(" AND (CONDIA_JUV.FONTE_STN LIKE '") + fonte + QStringLiteral("') ")) +
           (c.isEmpty() ? QString() : noAlias(c, QStringLiteral("CONDIA_JUV"), QStringLiteral("TABEMPRESA"))) +
           QStringLiteral(" AND DATAE <= ") + aspas(data) + QLatin1Char(' ');
}

const char* const kPlanoP2019 = "(TABEMPRESA.TIPO = 8)  and (TABEMPRESA.TIPO_PLANO_PREV = 'P')  and ";

// The budget reserve: the appropriation of the reserve function.
QString consultaReserva(bool ano2019)
{
    return QStringLiteral("SELECT COALESCE(SUM(DOTAC),0) AS VLPREVISTO FROM DESDIS D INNER JOIN TABEMPRESA ON "
                          "TABEMPRESA.EMPRESA = D.EMPRESA WHERE ") +
           (ano2019 ? QLatin1String(kPlanoP2019) : QLatin1String("")) +
           QStringLiteral("(D.funcao = '99')  and (D.subfuncao = '997')  and coalesce(D.catec_stn,D.catec) like "
                          "'9.9.99%'");
}

// The scheme's funds of earlier years: the forecast of the 999-records and of their deductions.
QString consultaFundos(bool ano2019)
{
    const QString plano =
        ano2019 ? QStringLiteral("(TABEMPRESA.TIPO = 8) and (TABEMPRESA.TIPO_PLANO_PREV = 'P') and ") : QString();
    return QStringLiteral("with recursive PREVISAO_RECEITA_RPPS_ANT as ( select A.FICHA, SUM(A.TOTOR) AS VALORINICIAL "
                          "from RECDIS A INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = A.EMPRESA where A.EXTRA = 'N' "
                          "and ") +
           plano +
           QStringLiteral("(A.CODRE like '999%') GROUP BY A.FICHA union all select A.FICHA, SUM(B.VALOR) "
                          "VALORINICIAL from RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE "
                          "INNER JOIN RECDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA TB ON TB.EMPRESA = "
                          "A.EMPRESA where A.EXTRA = 'N' and ") +
           QString(plano).replace(QStringLiteral("TABEMPRESA."), QStringLiteral("TB.")) +
           QStringLiteral("(C.CODRE like '999%') GROUP BY A.FICHA, B.FICHA ) select sum(VALORINICIAL) as VLPREVISTO "
                          "from PREVISAO_RECEITA_RPPS_ANT");
}

// The statements above with what the grouped reading needs to answer them.
ConsultaAnexo4 receita(const QString& p, const QString& pDeducao, const CondicaoAnexo4& c, const QString& data)
{
    ConsultaAnexo4 r;
    r.forma = ConsultaAnexo4::Forma::Receita;
    r.sql = consultaReceita(p, pDeducao, c.sql, data);
    r.padrao = p;
    r.padraoDeducao = pDeducao;
    r.condicao = c;
    r.data = data;
    return r;
}

ConsultaAnexo4 despesa(const EstadoAnexo4& estado, const QString& e, const QString& o, const CondicaoAnexo4& c,
                       const FormaDespesa& forma)
{
    ConsultaAnexo4 r;
    r.forma = ConsultaAnexo4::Forma::Despesa;
    r.sql = consultaDespesa(estado, e, o, c.sql, forma);
    r.padrao = e;
    r.padraoDeducao = o;
    r.condicao = c;
    r.data = estado.dataFim;
    r.execucaoComCatec = forma.colunaExecucao.startsWith(QLatin1String("COALESCE"));
    r.auxiliar = forma.auxiliar;
    r.planoAuxiliar = estado.plano == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("F");
    r.alteracoesAuxiliar = estado.alteracoesAuxiliar;
    r.pago = forma.pago;
    r.naoProcessado = !estado.sqlRpNaoProcessado.isEmpty();
    return r;
}

ConsultaAnexo4 despesaAnterior2019(const EstadoAnexo4& estado, const QString& padrao, const CondicaoAnexo4& c)
{
    ConsultaAnexo4 r;
    r.forma = ConsultaAnexo4::Forma::DespesaAnterior2019;
    r.sql = consultaDespesaAnterior2019(estado, padrao, c.sql);
    r.padrao = padrao;
    r.condicao = c;
    r.data = estado.dataFim;
    r.naoProcessado = !estado.sqlRpNaoProcessado.isEmpty();
    return r;
}

ConsultaAnexo4 aporte(const QString& contas, const CondicaoAnexo4& c, const QString& data, bool semEncerramento)
{
    ConsultaAnexo4 r;
    r.forma = ConsultaAnexo4::Forma::Aporte;
    r.sql = consultaAporte(contas, c.sql, data, semEncerramento);
    r.padrao = contas;
    r.condicao = c;
    r.data = data;
    return r;
}

ConsultaAnexo4 aporteReceita(const CondicaoAnexo4& c, const QString& data)
{
    ConsultaAnexo4 r;
    r.forma = ConsultaAnexo4::Forma::AporteReceita;
    r.sql = consultaAporteReceita(c.sql, data);
    r.padrao = QStringLiteral("[1,7]990.01.1");
    r.condicao = c;
    r.data = data;
    return r;
}

// `previa` is written before the accounts, `fonte` on the entry's source, `c` after them.
ConsultaAnexo4 direito(const QString& contas, const QString& fonte, const CondicaoAnexo4& previa,
                       const CondicaoAnexo4& c, const QString& data)
{
    ConsultaAnexo4 r;
    r.forma = ConsultaAnexo4::Forma::Direito;
    r.sql = consultaDireito(contas, fonte, previa.sql, c.sql, data);
    r.padrao = contas;
    r.condicao = previa + c;
    if (!fonte.isEmpty())
        r.condicao.fontes << fonte;
    r.data = data;
    return r;
}

ConsultaAnexo4 soSql(const QString& sql)
{
    ConsultaAnexo4 r;
    if (!sql.isEmpty()) {
        r.forma = ConsultaAnexo4::Forma::Sql;
        r.sql = sql;
    }
    return r;
}

// --- patterns ---------------------------------------------------------------------------------

// Revenue patterns of 2019's codes: the current year (also 2020's), and the previous year's where
// they differ.
QString receitaAtual2019(int codigo)
{
    static const QHash<int, const char*> p{
        {4, "[1,7]218.01.1;[1,7]218.01.4;[1,7]218.02.1;[1,7]218.02.4"},
        {5, "[1,7]218.01.2;[1,7]218.01.5;[1,7]218.02.2;[1,7]218.02.5"},
        {6, "[1,7]218.01.3;[1,7]218.01.6;[1,7]218.02.3;[1,7]218.02.6"},
        {8, "[1,7]218.05.1;[1,7]218.06.1"},
        {9, "[1,7]218.05.2;[1,7]218.06.2"},
        {10, "[1,7]218.05.3;[1,7]218.06.3"},
        {13, "[1,7]218.03.1;[1,7]218.03.4;[1,7]218.04.1;[1,7]218.04.4"},
        {14, "[1,7]218.03.2;[1,7]218.03.5;[1,7]218.04.2;[1,7]218.04.5"},
        {15, "[1,7]218.03.3;[1,7]218.03.6;[1,7]218.04.3;[1,7]218.04.6"},
        {17, "[1,7]218.07.1;[1,7]218.08.1"},
        {18, "[1,7]218.07.2;[1,7]218.08.2"},
        {19, "[1,7]218.07.3;[1,7]218.08.3"},
        {21, "[1,7]31"},
        {22, "[1,7]32"},
        {23, "[1,7]3;![1,7]31;![1,7]32"},
        {24, "[1,7]6"},
        {26, "[1,7]990.03.1"},
        {27, "[1,7]990.01.1"},
        {28,
         "[1,7]9;2___.__._.2;2___.__._.4;2___.__._.5;2___.__._.6;2___.__._.7;2___.__._.8;!1990.03.1;![1,7]990.01.1"},
        {30, "[2,8]2;![2,8]2__.__._.2;![2,8]2__.__._.4;![2,8]2__.__._.5;![2,8]2__.__._.6;![2,8]2__.__._.7;"
             "![2,8]2__.__._.8"},
        {31, "[2,8]3;![2,8]3__.__._.2;![2,8]3__.__._.4;![2,8]3__.__._.5;![2,8]3__.__._.6;![2,8]3__.__._.7;"
             "![2,8]3__.__._.8"},
        {32, "[2,8];![2,8]2;![2,8]3;![2,8]___.__._.2;![2,8]___.__._.4;![2,8]___.__._.5;![2,8]___.__._.6;"
             "![2,8]___.__._.7;![2,8]___.__._.8"},
    };
    return QString::fromLatin1(p.value(codigo, ""));
}

QString receitaAnterior2019(int codigo)
{
    static const QHash<int, const char*> p{
        {4, "[1,7]210.04.2;[1,7]210.04.6"},
        {5, "[1,7]210.04.3;[1,7]210.04.7"},
        {6, "[1,7]210.04.4;[1,7]210.04.8"},
        {8, "[1,7]218.02.2"},
        {9, "[1,7]218.02.3"},
        {10, "[1,7]218.02.4"},
        {13, "[1,7]210.04.1;[1,7]210.04.5;7218.01.1"},
        {14, "[1,7]218.01.2"},
        {15, "[1,7]218.01.3"},
        {17, "[1,7]218.02.1"},
        {18, "[1,7]218.02.5"},
        {19, "[1,7]218.02.6"},
        {26, "[1,7]990.03"},
        {28, "[1,7]9;!1990.03;![1,7]990.01.1"},
        {30, "[2,8]2"},
        {31, "[2,8]3"},
        {32, "[2,8];![2,8]2;![2,8]3"},
    };
    return p.contains(codigo) ? QString::fromLatin1(p.value(codigo)) : receitaAtual2019(codigo);
}

// Only the plain 1-prefix of each item: 2021's own contributions of the servants.
QString semIntra(const QString& padrao)
{
    return QString(padrao).replace(QStringLiteral("[1,7]"), QStringLiteral("1"));
}

QString receita2021(int codigo)
{
    switch (codigo) {
    case 3:
    case 4:
    case 5:
        return semIntra(receitaAtual2019(codigo + 1));
    case 7:
    case 8:
    case 9:
        return receitaAtual2019(codigo + 6);
    case 11:
    case 12:
    case 13:
    case 14:
        return receitaAtual2019(codigo + 10);
    case 16:
        return QStringLiteral("1990.03.1");
    case 17:
        return QStringLiteral("[1,7]990.01.1");
    case 18:
    case 20:
    case 21:
    case 22:
        return receitaAtual2019(codigo + 10);
    default:
        return {};
    }
}

QString receita2022(int codigo)
{
    static const QHash<int, const char*> p{
        {3, "[1,7]215.01.1;[1,7]215.01.4;[1,7]215.03"},
        {4, "[1,7]215.01.2;[1,7]215.01.5"},
        {5, "[1,7]215.01.3;[1,7]215.01.6"},
        {7, "[1,7]215.02.1;[1,7]215.02.2;[1,7]215.51.1"},
        {8, "[1,7]215.50.1;[1,7]215.50.3;[1,7]215.51.2"},
        {9, "[1,7]215.50.2;[1,7]215.50.4;[1,7]215.51.3"},
        {16, "[1,7]999.03"},
        {17, "[1,7]999.01"},
        {18, "[1,7]9;![1,7]999.03;![1,7]999.01"},
        {20, "22"},
        {21, "23"},
        {22, "2;!22;!23"},
    };
    if (codigo >= 11 && codigo <= 14)
        return receita2021(codigo);
    return QString::fromLatin1(p.value(codigo, ""));
}

// Expense patterns: the execution (E), the budget (O) and 2019's previous-year pattern.
const char* const kAposentadorias = "3.1.90.01.01;3.1.90.01.06;3.1.90.01.18;3.1.90.01.51;3.1.90.01.99;3.1.90.91.09;"
                                    "3.1.90.91.15;3.1.90.91.23;3.1.90.91.28;3.1.90.92.01;3.1.90.94.03";
const char* const kPensoes = "3.1.90.03.01;3.1.90.03.03;3.1.90.03.05;3.1.90.03.51;3.1.90.03.99;3.1.90.91.10;"
                             "3.1.90.91.16;3.1.90.91.30;3.1.90.91.36;3.1.90.92.03;3.1.90.92.59;3.1.90.94.13";
const char* const kOutrosBeneficios =
    "3.1.90.05.01;3.1.90.05.03;3.1.90.05.05;3.1.90.05.07;3.1.90.05.09;3.1.90.05.10;3.1.90.05.98;3.1.90.92.05";
const char* const kReformas = "3.1.90.01.21;3.1.90.01.23;3.1.90.01.26;3.1.90.01.52;3.1.90.01.89;3.1.90.91.12;"
                              "3.1.90.91.18;3.1.90.91.24;3.1.90.91.29;3.1.90.94.04";
const char* const kPensoesMilitares = "3.1.90.03.02;3.1.90.03.04;3.1.90.03.08;3.1.90.03.52;3.1.90.03.89;3.1.90.91.13;"
                                      "3.1.90.91.19;3.1.90.91.31;3.1.90.91.37;3.1.90.94.06";
const char* const kOutrosMilitares = "3.1.90.05.04;3.1.90.05.06;3.1.90.05.08;3.1.__.05.99";
const char* const kCompensacao = "3.3.90.98.00;3.3.91.98.00";
const char* const kDemais = "3.1.90.91.99;3.1.90.92.99;3.1.90.94.99;3.1&!3.1.90";
const char* const kNenhum = "-1";
const char* const kModalidades = "3.1.20;3.1.22;3.1.30;3.1.31;3.1.32;3.1.35;3.1.36;3.1.40;3.1.41;3.1.42;3.1.45;3.1.46;"
                                 "3.1.50;3.1.60;3.1.67;3.1.70;3.1.71;3.1.72;3.1.73;3.1.74;3.1.75;3.1.76;3.1.80;3.1.91;"
                                 "3.1.93;3.1.95;3.1.96;3.1.99";

// Every item of a pattern turned into an exclusion.
QString exceto(const char* padrao)
{
    QStringList itens;
    for (const QString& i : QString::fromLatin1(padrao).split(QLatin1Char(';')))
        itens << QLatin1Char('!') + i;
    return itens.join(QLatin1Char(';'));
}

QString juntos(std::initializer_list<QString> partes)
{
    QStringList l;
    for (const QString& p : partes)
        if (!p.isEmpty())
            l << p;
    return l.join(QLatin1Char(';'));
}

QString l1(const char* p)
{
    return QString::fromLatin1(p);
}

struct PadraoDespesa
{
    QString e;
    QString o;
    QString oAnterior; // empty: the current year's
};

PadraoDespesa despesa2019(int codigo)
{
    switch (codigo) {
    case 2:
        return {juntos({QStringLiteral("3"), exceto(kAposentadorias), exceto(kPensoes), exceto(kOutrosBeneficios),
                        exceto(kReformas), exceto(kPensoesMilitares), exceto(kOutrosMilitares), exceto(kCompensacao),
                        QStringLiteral("!3.1.90.05.99;!3.1.90.91.99;!3.1.90.92.99;!3.1.90.94.99;!3.1&!3.1.90")}),
                QStringLiteral("3;!3.3.90.98.00;!3.3.91.98.00;!3.1.__.01;!3.1.__.03;!3.1.__.05;!3.1.90.91;!3.1.90.92;"
                               "!3.1.90.94;!3.1&!3.1.90"),
                QStringLiteral("3;!3.1.__.01;!3.1.__.03;!3.1.__.05;!3.3.__.08;!3.3.20.01.01;!3.3.20.03.01")};
    case 3:
        return {QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4")};
    case 6:
        return {l1(kAposentadorias), QStringLiteral("3.1.__.01"), QStringLiteral("3._.90.01")};
    case 7:
        return {l1(kPensoes), QStringLiteral("3.1.__.03"), QStringLiteral("3._.90.03")};
    case 8:
        return {l1(kOutrosBeneficios), QStringLiteral("3.1.__.05"), QStringLiteral("3.1.__.05;3.3.__.08")};
    case 10:
        return {l1(kReformas), l1(kNenhum), QStringLiteral("9._.99.99")};
    case 11:
        return {l1(kPensoesMilitares), l1(kNenhum), QStringLiteral("9._.99.99")};
    case 12:
        return {l1(kOutrosMilitares), l1(kNenhum), QStringLiteral("9._.99.99")};
    case 14:
        return {l1(kCompensacao), l1(kCompensacao), QStringLiteral("3.3.20.01.01;3.3.__.98")};
    case 15:
        return {l1(kDemais), QStringLiteral("3.1&!3.1.90"), QStringLiteral("3.3.20.03.01")};
    default:
        return {};
    }
}

PadraoDespesa despesa2020(int codigo)
{
    switch (codigo) {
    case 2:
        return {l1(kAposentadorias), QStringLiteral("3.1.90.01"), QStringLiteral("3.1.__.01")};
    case 3:
        return {l1(kPensoes), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.__.03")};
    case 4:
        return {l1(kOutrosBeneficios), QStringLiteral("3.1.90.05"), QStringLiteral("3.1.__.05")};
    case 6:
        return {l1(kReformas), l1(kNenhum), {}};
    case 7:
        return {l1(kPensoesMilitares), l1(kNenhum), {}};
    case 8:
        return {l1(kOutrosMilitares), l1(kNenhum), {}};
    case 10:
        return {l1(kCompensacao), l1(kCompensacao), {}};
    case 11:
        return {l1(kDemais), l1(kModalidades), QStringLiteral("3.1&!3.1.90")};
    default:
        return {};
    }
}

// 2021's other pension expense, current year (with 3.3.91.39) or previous year.
QString demais2021(bool comAporte)
{
    return juntos({QStringLiteral("3.1.90.91.99;3.1.90.92.99;3.1.90.94.99;3.1.90&!3.1.90.01&!3.1.90.03&!3.1.90.91&!3."
                                  "1.90.92&!3.1.90.94"),
                   l1(kModalidades), comAporte ? QStringLiteral("3.3.91.39") : QString()});
}

} // namespace

namespace {

const char* const kSemFundos = " AND ((D.FONTE_STN NOT LIKE '_.800%') AND (D.FONTE_STN NOT LIKE '_.801%') AND "
                               "(D.FONTE_STN NOT LIKE '_.802%') AND (D.FONTE_STN NOT LIKE '_.803%')) ";
const char* const kBeneficiosTesouro =
    "1215.01;1215.02;1215.03;1215.50;1215.51;7215.01;7215.02;7215.03;7215.50;7215.51";

CondicaoAnexo4 fonte(const char* mascara)
{
    CondicaoAnexo4 c;
    c.fontes << QLatin1String(mascara);
    c.sql = QStringLiteral(" AND (D.FONTE_STN LIKE '") + QLatin1String(mascara) + QStringLiteral("') ");
    return c;
}

CondicaoAnexo4 semFundos()
{
    CondicaoAnexo4 c;
    c.sql = QLatin1String(kSemFundos);
    c.semFundos = true;
    return c;
}

CondicaoAnexo4 soTexto(const QString& sql)
{
    CondicaoAnexo4 c;
    c.sql = sql;
    return c;
}

// 2019's holdings: the capitalised plan's entities, written before the accounts.
CondicaoAnexo4 previa2019()
{
    CondicaoAnexo4 c = soTexto(QStringLiteral("(TABEMPRESA.TIPO = 8) AND (TABEMPRESA.TIPO_PLANO_PREV = 'P')  AND  "));
    c.tipoEmpresa = 8;
    c.planoPrev = QStringLiteral("P");
    return c;
}

// Contribution accounts of 2020 on (2019 has its own).
QString contasAporte(int codigo, bool p, bool ano2020)
{
    switch (codigo) {
    case 1:
        return p ? QStringLiteral("451320205") : QStringLiteral("451320101;451320199");
    case 2:
        return p ? (ano2020 ? QString() : QStringLiteral("451320202")) : QStringLiteral("=-1");
    case 3:
        return QStringLiteral("451320299;451329900");
    case 4:
        return QStringLiteral("451320201");
    default:
        return {};
    }
}

const char* const kOutrosBensP2022 = "=112410701;=112410702;=112410703;=112410704;1124207;1124307;1124407;1124507;1136;"
                                     "=121110303;1211206";

} // namespace

QString MontaAnexo4::consultaSql(int codigoLinha, int codigoTipoRelatorio, bool ant, const QString& data) const
{
    return consulta(codigoLinha, codigoTipoRelatorio, ant, data).sql;
}

ConsultaAnexo4 MontaAnexo4::consulta(int codigoLinha, int codigoTipoRelatorio, bool ant, const QString& data) const
{
    return m_edicao ? (this->*m_edicao->consulta)(codigoLinha, codigoTipoRelatorio, ant, data) : ConsultaAnexo4();
}

ConsultaAnexo4 MontaAnexo4::consultaSp(int codigo, int secao, bool, const QString&) const
{
    return soSql(sqlSp(codigo, secao));
}

ConsultaAnexo4 MontaAnexo4::consulta2019(int codigo, int secao, bool ant, const QString& data) const
{
    const CondicaoAnexo4& c = m_estado.filtroPrevidencia;
    const bool p = m_estado.plano == QLatin1String("P");
    switch (secao) {
    case 1: {
        const QString padrao = ant ? receitaAnterior2019(codigo) : receitaAtual2019(codigo);
        if (padrao.isEmpty())
            return {};
        const QString deducao = ant && codigo == 17 ? QStringLiteral("[1,7]218.02.1.1") : QString();
        return receita(padrao, deducao, c, m_estado.dataFim);
    }
    case 2: {
        const PadraoDespesa d = despesa2019(codigo);
        if (d.e.isEmpty())
            return {};
        if (ant)
            return despesaAnterior2019(m_estado, d.oAnterior, c);
        FormaDespesa forma;
        forma.auxiliar = true;
        return despesa(m_estado, d.e, d.o, c, forma);
    }
    case 3: {
        QString contas;
        if (p && codigo == 2)
            return aporteReceita(c, m_estado.dataFim);
        if (codigo == 1)
            contas = p ? QStringLiteral("312312312") : QStringLiteral("451320101");
        else if (codigo == 2)
            contas = QStringLiteral("451320102");
        else if (codigo == 3 && p)
            contas = QStringLiteral("451320299");
        else if (codigo == 4 && p)
            contas = QStringLiteral("451320201");
        return contas.isEmpty() ? ConsultaAnexo4() : aporte(contas, c, m_estado.dataFim, false);
    }
    case 4:
        return codigo == 1   ? soSql(consultaReserva(true))
               : codigo == 2 ? soSql(consultaFundos(true))
                             : ConsultaAnexo4();
    case 5: {
        static const char* const contas[] = {"111", "114;1223;1229103", "1124_07;=121110303"};
        if (codigo < 1 || codigo > 3)
            return {};
        return direito(QLatin1String(contas[codigo - 1]), {}, previa2019(), {}, data);
    }
    default:
        return {};
    }
}

ConsultaAnexo4 MontaAnexo4::consulta2020(int codigo, int secao, bool ant, const QString& data) const
{
    const CondicaoAnexo4& c = m_estado.filtroPrevidencia;
    const bool p = m_estado.plano == QLatin1String("P");
    switch (secao) {
    case 1: {
        const QString padrao = receitaAtual2019(codigo);
        return padrao.isEmpty() ? ConsultaAnexo4() : receita(padrao, {}, c, m_estado.dataFim);
    }
    case 2: {
        const PadraoDespesa d = despesa2020(codigo);
        if (d.e.isEmpty())
            return {};
        FormaDespesa forma;
        forma.auxiliar = true;
        return despesa(m_estado, d.e, ant && !d.oAnterior.isEmpty() ? d.oAnterior : d.o, c, forma);
    }
    case 3: {
        if (p && codigo == 2)
            return aporteReceita(c, m_estado.dataFim);
        if (!p && codigo > 2)
            return {};
        const QString contas = contasAporte(codigo, p, true);
        return contas.isEmpty() ? ConsultaAnexo4() : aporte(contas, c, m_estado.dataFim, true);
    }
    case 4:
        return codigo == 1   ? soSql(consultaReserva(false))
               : codigo == 2 ? soSql(consultaFundos(false))
                             : ConsultaAnexo4();
    case 5: {
        static const char* const contas[] = {
            "1111101;1111106;1111150", "1141109;1141110;1141111;1141112;1141113;1141114;1149101;11419103;1223;1229103",
            "1124_07;=121110303"};
        if (codigo < 1 || codigo > 3)
            return {};
        return direito(QLatin1String(contas[codigo - 1]), {}, {}, c, data);
    }
    case 6:
        return receita(QStringLiteral("1;7"), {}, fonte("_.430%"), m_estado.dataFim);
    case 7: {
        const QString padrao = codigo == 1 ? QStringLiteral("3") : codigo == 2 ? QStringLiteral("4") : QString();
        return padrao.isEmpty() ? ConsultaAnexo4() : despesa(m_estado, padrao, padrao, fonte("_.430%"), {});
    }
    default:
        return {};
    }
}

ConsultaAnexo4 MontaAnexo4::consulta2021(int codigo, int secao, bool ant, const QString& data) const
{
    const CondicaoAnexo4& c = m_estado.filtroPrevidencia;
    const bool p = m_estado.plano == QLatin1String("P");
    FormaDespesa forma;
    forma.pago = true;
    switch (secao) {
    case 1: {
        const QString padrao = receita2021(codigo);
        return padrao.isEmpty() ? ConsultaAnexo4() : receita(padrao, {}, c, m_estado.dataFim);
    }
    case 2: {
        forma.auxiliar = true;
        PadraoDespesa d;
        if (codigo == 2 || codigo == 3)
            d = despesa2020(codigo);
        else if (codigo == 5)
            d = despesa2020(10);
        else if (codigo == 6 && !ant) {
            d = {demais2021(true), demais2021(true), {}};
            forma.colunaExecucao = QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)");
        } else if (codigo == 6)
            d = {demais2021(false), QStringLiteral("3.1&!3.1.90"), {}};
        if (d.e.isEmpty())
            return {};
        return despesa(m_estado, d.e, ant && !d.oAnterior.isEmpty() ? d.oAnterior : d.o, c, forma);
    }
    case 3: {
        if (!p && codigo > 2)
            return {};
        const QString contas = contasAporte(codigo, p, false);
        return contas.isEmpty() ? ConsultaAnexo4() : aporte(contas, c, m_estado.dataFim, true);
    }
    case 4:
        return codigo == 1   ? soSql(consultaFundos(false))
               : codigo == 2 ? soSql(consultaReserva(false))
                             : ConsultaAnexo4();
    case 5:
        if (codigo == 1)
            return direito(QStringLiteral("1111106;1111150"), QStringLiteral("_.410%"), {}, {}, data);
        if (codigo == 2)
            return direito(
                QStringLiteral("1141109;1141110;1141111;1141112;1141113;1141114;1141116;1149101;1149103;1223;1229103"),
                {}, {}, {}, data);
        if (codigo == 3)
            return direito(QStringLiteral("1124_07;=121110303"), {}, {}, {}, data);
        return {};
    case 6:
        return receita(QStringLiteral("1;7"), {}, fonte("_.430%"), m_estado.dataFim);
    case 7: {
        const QString padrao = codigo == 2   ? QStringLiteral("3.1")
                               : codigo == 3 ? QStringLiteral("3.2;3.3")
                               : codigo == 4 ? QStringLiteral("4")
                                             : QString();
        return padrao.isEmpty() ? ConsultaAnexo4() : despesa(m_estado, padrao, padrao, fonte("_.430%"), forma);
    }
    default:
        return {};
    }
}

ConsultaAnexo4 MontaAnexo4::consulta2022(int codigo, int secao, bool ant, const QString& data) const
{
    const bool p = m_estado.plano == QLatin1String("P");
    // Revenue, expense and contributions take the plan's own sources, whatever the module's condition.
    const CondicaoAnexo4 c = p ? fonte("_.800%") : fonte("_.801%");
    FormaDespesa forma;
    forma.pago = true;
    forma.colunaExecucao = QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)");
    switch (secao) {
    case 1: {
        // RS keeps 2021's revenue codes: its lines share them.
        if (edicaoDe(VarianteAnexo{contexto().ano, contexto().uf}, kReceitas2021DoEstado)) {
            const QString padrao = receita2021(codigo);
            return padrao.isEmpty() ? ConsultaAnexo4()
                                    : receita(padrao, {}, m_estado.filtroPrevidencia, m_estado.dataFim);
        }
        const QString padrao = receita2022(codigo);
        return padrao.isEmpty() ? ConsultaAnexo4() : receita(padrao, {}, c, m_estado.dataFim);
    }
    case 2: {
        forma.auxiliar = true;
        PadraoDespesa d;
        if (codigo == 2 || codigo == 3)
            d = despesa2020(codigo);
        else if (codigo == 5)
            d = {QStringLiteral("3.3.90.86.00;3.3.91.86.00"), QStringLiteral("3.3.90.86.00;3.3.91.86.00"), {}};
        else if (codigo == 6)
            d = ant ? PadraoDespesa{demais2021(false), QStringLiteral("3.1&!3.1.90"), {}}
                    : PadraoDespesa{demais2021(true), demais2021(true), {}};
        if (d.e.isEmpty())
            return {};
        return despesa(m_estado, d.e, ant && !d.oAnterior.isEmpty() ? d.oAnterior : d.o, c, forma);
    }
    case 3: {
        if (!p && codigo > 2)
            return {};
        const QString contas = contasAporte(codigo, p, false);
        return contas.isEmpty() ? ConsultaAnexo4() : aporte(contas, c, m_estado.dataFim, true);
    }
    case 4:
        return codigo == 1   ? soSql(consultaFundos(false))
               : codigo == 2 ? soSql(consultaReserva(false))
                             : ConsultaAnexo4();
    case 5: {
        static const char* const contasP[] = {
            "111110603;1111153",
            "1144101;1144102;1144103;1144104;1144105;1144106;1144107;1149105;1149107;1223101;1223102;1223105;1229103",
            kOutrosBensP2022};
        static const char* const contasF[] = {
            "111110602;1111151",
            "1144111;1144112;1144113;1144114;1144115;1144116;1144117;1149106;1149108;1223103;"
            "1223104;1229105",
            "11241070;=112410706;=112410707;=112410708"};
        if (codigo < 1 || codigo > 3)
            return {};
        return direito(QLatin1String(p ? contasP[codigo - 1] : contasF[codigo - 1]),
                       p ? QStringLiteral("_.800%") : QStringLiteral("_.801%"), {}, {}, data);
    }
    case 6:
        return receita(QStringLiteral("1;7"), {}, fonte("_.802%"), m_estado.dataFim);
    case 7: {
        const QString padrao = codigo == 2   ? QStringLiteral("3.1")
                               : codigo == 3 ? QStringLiteral("3.2;3.3")
                               : codigo == 4 ? QStringLiteral("4")
                                             : QString();
        forma.colunaExecucao = QStringLiteral("Y.CATEC_STN");
        return padrao.isEmpty() ? ConsultaAnexo4() : despesa(m_estado, padrao, padrao, fonte("_.802%"), forma);
    }
    case 8:
        if (codigo == 1)
            return direito(QStringLiteral("111110604;1111152"), QStringLiteral("_.802%"), {}, {}, data);
        if (codigo == 2)
            return direito(QStringLiteral("114413000;114910900"), {}, {}, {}, data);
        if (codigo == 3)
            return direito(QString::fromLatin1(kOutrosBensP2022).remove(QLatin1Char('=')), QStringLiteral("_.802%"), {},
                           {}, data);
        return {};
    case 9: {
        if (codigo == 1)
            return receita(QLatin1String(kBeneficiosTesouro), {}, semFundos(), m_estado.dataFim);
        if (codigo == 2) {
            CondicaoAnexo4 regime = soTexto(QStringLiteral(" AND (TABEMPRESA.TIPO = 8) "));
            regime.tipoEmpresa = 8;
            return receita(exceto(kBeneficiosTesouro), {}, semFundos() + regime, m_estado.dataFim);
        }
        return {};
    }
    case 10: {
        CondicaoAnexo4 subfuncao = soTexto(QStringLiteral(" AND (D.SUBFUNCAO = '274') "));
        subfuncao.subfuncao = QStringLiteral("274");
        const CondicaoAnexo4 semFundosPrevidencia = semFundos() + subfuncao;
        PadraoDespesa d;
        if (codigo == 1)
            d = {l1(kAposentadorias), QStringLiteral("3.1.90.01"), {}};
        else if (codigo == 2)
            d = {l1(kPensoes), QStringLiteral("3.1.90.03"), {}};
        else if (codigo == 3) {
            d = {demais2021(false), QStringLiteral("3.1&!3.1.90"), {}};
            forma.colunaExecucao = QStringLiteral("Y.CATEC_STN");
        }
        return d.e.isEmpty() ? ConsultaAnexo4() : despesa(m_estado, d.e, d.o, semFundosPrevidencia, forma);
    }
    default:
        return {};
    }
}

// SP's court layout reads the court's ledger: revenue by the collection code the entries carry,
// expense by their category, of the capitalised plan's entities.
QString MontaAnexo4::sqlSp(int codigo, int secao) const
{
    static const QHash<int, const char*> receitas{
        {3, "1215011;1215014;121503"},
        {4, "1215012;1215015;7215012;7215015"},
        {5, "1215013;1215016"},
        {6, "199903"},
        {8, "131"},
        {9, "132"},
        {10, "133;134;135;136;139"},
        {11, "1216;1219;16;19;!199903"},
        {13, "22"},
        {14, "23"},
        {15, "21;24;29"},
        {18, "1215021;1215022;1215511;7215021;7215022;7215511"},
        {19, "1215501;1215503;1215512;7215501;7215503;7215512"},
        {20, "1215502;1215504;1215513;7218033;7218036;7218043"},
        {22, "82"},
        {23, "83"},
        {24, "81;84;89"},
        {25, "7216;7219;722;724;73;76;79"},
        {26, "9"},
    };
    static const QHash<int, const char*> despesas{
        {31, "3;!3.1.90.01;!3.1.90.03;!3.1.90.05;!3.3.90.08;!3.3.90.93.98"},
        {32, "4"},
        {34, "3.1.90.01"},
        {35, "3.1.90.03"},
        {36, "3.1.90.05;3.1.90.08;3.3.90.05;3.3.90.08"},
        {38, "3.3.90.93.98"},
        {39, "9"},
    };
    const QString d = aspas(m_estado.dataFim);
    const QString fim = aspas(QStringLiteral("31.12.%1").arg(contexto().ano));
    const QString base = QStringLiteral(" FROM CONDIA_JUV INNER JOIN CONPLA_JUV ON CONPLA_JUV.BALCO = CONDIA_JUV.BALCO "
                                        "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_JUV.UG WHERE "
                                        "(TABEMPRESA.TIPO = 8) AND (TABEMPRESA.TIPO_PLANO_PREV = 'P') AND ");
    const auto ramo = [&](const QString& colunas, const QString& contas, const QString& condicaoLinha,
                          const QString& data) {
        return QStringLiteral("SELECT ") + colunas + base + condicao(QStringLiteral("CONDIA_JUV.BALCO"), contas) +
               QStringLiteral(" AND ") + condicaoLinha + QStringLiteral(" AND CONDIA_JUV.DATAE <= ") + data;
    };
    const auto valor = [](const char* expressao, int coluna) {
        QStringList c;
        for (int i = 0; i < 4; ++i)
            c << (i == coluna
                      ? QStringLiteral("CAST(COALESCE(SUM(%1),0) AS NUMERIC(14,2))").arg(QLatin1String(expressao))
                      : QStringLiteral("CAST(0 AS NUMERIC(14,2))"));
        return c.join(QStringLiteral(", ")) + QLatin1Char(' ');
    };
    if (secao == 1) {
        QString linha;
        if (codigo == 27 || codigo == 28) {
            // The transfers for the deficit and the other contributions reach the plan as ledger
            // entries of its contribution accounts, as in the national layout.
            linha = condicao(QStringLiteral("CONDIA_JUV.BALCO"),
                             codigo == 27 ? QStringLiteral("451320101") : QStringLiteral("451320299;451329900"));
            return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA (C1, C2, C3, C4) AS ( ") +
                   ramo(valor("CONDIA_JUV.CREDI - CONDIA_JUV.DEBIT", 3), QStringLiteral("4"), linha, d) +
                   QStringLiteral(") SELECT SUM(C1) AS VlPrevisto, SUM(C2) AS VlAtualizado, SUM(C3) AS VlPrevistoBim, "
                                  "SUM(C4) AS VlAcumulado FROM PREVISAO_RECEITA");
        }
        if (!receitas.contains(codigo))
            return {};
        linha = condicao(QStringLiteral("REPLACE(CONDIA_JUV.CODRE, '.', '')"), QLatin1String(receitas.value(codigo)));
        return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA (C1, C2, C3, C4) AS ( ") +
               ramo(valor("CONDIA_JUV.DEBIT - CONDIA_JUV.CREDI", 0), QStringLiteral("5211"), linha, fim) +
               QStringLiteral(" UNION ALL ") +
               ramo(valor("CONDIA_JUV.DEBIT - CONDIA_JUV.CREDI", 1), QStringLiteral("5211;5212"), linha, fim) +
               QStringLiteral(" UNION ALL ") +
               ramo(valor("CONDIA_JUV.DEBIT - CONDIA_JUV.CREDI", 2), QStringLiteral("5211;5212"), linha, d) +
               QStringLiteral(" UNION ALL ") +
               ramo(valor("CONDIA_JUV.CREDI - CONDIA_JUV.DEBIT", 3), QStringLiteral("6212"), linha, d) +
               QStringLiteral(") SELECT SUM(C1) AS VlPrevisto, SUM(C2) AS VlAtualizado, SUM(C3) AS VlPrevistoBim, "
                              "SUM(C4) AS VlAcumulado FROM PREVISAO_RECEITA");
    }
    if (secao == 2 && despesas.contains(codigo)) {
        const QString linha = condicao(QStringLiteral("CONDIA_JUV.CATEC"), QLatin1String(despesas.value(codigo)));
        return QStringLiteral("SELECT CAST(COALESCE(SUM(CASE WHEN CONDIA_JUV.BALCO LIKE '52211%' THEN "
                              "CONDIA_JUV.DEBIT - CONDIA_JUV.CREDI ELSE 0 END),0) AS NUMERIC(14,2)) AS DOT_INICIAL, "
                              "CAST(COALESCE(SUM(CASE WHEN CONDIA_JUV.BALCO LIKE '5221%' THEN CONDIA_JUV.DEBIT - "
                              "CONDIA_JUV.CREDI ELSE 0 END),0) AS NUMERIC(14,2)) AS DOT_ATUAL, "
                              "CAST(COALESCE(SUM(CASE WHEN CONDIA_JUV.BALCO LIKE '62213%' THEN CONDIA_JUV.CREDI - "
                              "CONDIA_JUV.DEBIT ELSE 0 END),0) AS NUMERIC(14,2)) AS DEMP_ACUMULADA, "
                              "CAST(COALESCE(SUM(CASE WHEN CONDIA_JUV.BALCO LIKE '6221303%' OR CONDIA_JUV.BALCO LIKE "
                              "'6221304%' THEN CONDIA_JUV.CREDI - CONDIA_JUV.DEBIT ELSE 0 END),0) AS NUMERIC(14,2)) AS "
                              "DLIQ_ACUMULADA") +
               base + linha + QStringLiteral(" AND CONDIA_JUV.DATAE <= ") + d;
    }
    return {};
}
