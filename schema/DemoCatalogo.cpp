/*
 * Fixed tables in an unnamed namespace, and the lookups that read them without ever changing them.
 * Rows refer to one another by value: revenues and appropriations carry a Recurso that fonte()
 * turns into a source, each source names its bank account and detail, and an entity number links
 * revenues, appropriations and accounts. The functions that take an exercise pick the column of
 * the row that applies to that year, and the court's list of revenue codes is worked out from the
 * revenue table. The lists are built during static initialization, so the initializer of a global
 * in another source file must not count on them being filled.
 */
#include "schema/DemoCatalogo.h"

#include <QSet>

#include <algorithm>

namespace DemoCatalogo {

namespace {

using R = Recurso;

// Education and health of the town's own taxes keep the ordinary source of 2022 and tell themselves
// apart by its complement; the FUNDEB of 2021 on pays its professionals under the complement 1070.
const QList<Fonte> kFontes = {
    {R::Ordinario, "000", "Recursos Ordinários", "Recursos não Vinculados de Impostos", "1.001.0000", "1.001.0000",
     "1.500.0000", nullptr, nullptr, 1, 1},
    {R::Educacao, "001", "Receita de Impostos e de Transferências de Impostos - Educação",
     "Recursos não Vinculados de Impostos - Educação", "1.111.0000", "1.111.0000", "1.500.1001", "1001", "ED", 3, 1},
    {R::Saude, "002", "Receita de Impostos e de Transferências de Impostos - Saúde",
     "Recursos não Vinculados de Impostos - Saúde", "1.211.0000", "1.211.0000", "1.500.1002", "1002", "SD", 4, 1},
    {R::Sus, "014", "Transferência de Recursos do Sistema Único de Saúde - SUS - União",
     "Transferências Fundo a Fundo de Recursos do SUS - Atenção Primária", "1.214.0000", "1.214.0000", "1.600.0000",
     nullptr, nullptr, 9, 1},
    {R::Fundeb70, "018", "Transferências do FUNDEB - Profissionais do Magistério",
     "Transferências do FUNDEB - Profissionais da Educação Básica", "1.112.0000", "1.112.0000", "1.540.1070", "1070",
     nullptr, 2, 1},
    {R::Fundeb30, "019", "Transferências do FUNDEB - Outras Despesas", "Transferências do FUNDEB - Outras Despesas",
     "1.113.0000", "1.113.0000", "1.540.0000", nullptr, nullptr, 2, 2},
    {R::SalarioEducacao, "020", "Transferências do Salário-Educação", "Transferência do Salário-Educação", "1.120.0000",
     "1.120.0000", "1.550.0000", nullptr, nullptr, 8, 1},
    {R::Rpps, "050", "Recursos do Regime Próprio de Previdência (RPPS)",
     "Recursos Vinculados ao RPPS - Plano Previdenciário", "1.410.0000", "1.410.0000", "1.800.0000", nullptr, nullptr,
     5, 1},
    {R::RppsFinanceiro, "051", "Recursos do RPPS - Plano Financeiro", "Recursos Vinculados ao RPPS - Plano Financeiro",
     "1.420.0000", "1.420.0000", "1.801.0000", nullptr, nullptr, 5, 2},
    {R::TaxaAdministracao, "053", "Recursos da Taxa de Administração",
     "Recursos Vinculados ao RPPS - Taxa de Administração", "1.430.0000", "1.430.0000", "1.802.0000", nullptr, nullptr,
     5, 3},
    {R::Alienacao, "092", "Alienação de Bens", "Recursos de Alienação de Bens/Ativos - Administração Direta",
     "1.930.0000", "1.930.0000", "1.755.0000", nullptr, nullptr, 6, 1},
    {R::OperacaoCredito, "093", "Operações de Crédito", "Recursos de Operações de Crédito", "1.920.0000", "1.920.0000",
     "1.754.0000", nullptr, nullptr, 10, 2},
    {R::Convenio, "015", "Transferências de Convênios - União",
     "Outras Transferências de Convênios ou Contratos de Repasse da União", "1.510.0000", "1.510.0000", "1.700.0000",
     nullptr, nullptr, 10, 1},
    {R::Transito, "122", "Multas de Trânsito", "Outras Vinculações Legais", "1.990.0000", "1.990.0000", "1.799.0000",
     nullptr, nullptr, 10, 3},
};

using P = Padrao;

// Codes of 2022 follow the classification the annexes of that year compare.
const QList<Receita> kReceitas = {
    {"1113.03.1.1.00.00", "1113.03.1.1.00.00", "Imposto sobre a Renda Retido na Fonte - Trabalho", 1, R::Ordinario,
     2100000, 24, P::Uniforme},
    {"1118.01.1.1.00.00", "1112.50.0.1.00.00", "Imposto sobre a Propriedade Predial e Territorial Urbana - Principal",
     1, R::Ordinario, 4200000, 260, P::PicoIptu},
    {"1118.01.4.1.00.00", "1112.53.0.1.00.00", "Imposto sobre Transmissão Inter Vivos de Bens Imóveis - Principal", 1,
     R::Ordinario, 1300000, 60, P::Uniforme},
    {"1118.02.3.1.00.00", "1114.51.1.1.00.00", "Imposto sobre Serviços de Qualquer Natureza - Principal", 1,
     R::Ordinario, 6800000, 300, P::Uniforme},
    {"1121.01.0.1.00.00", "1121.01.0.1.00.00", "Taxas de Fiscalização e Funcionamento", 1, R::Ordinario, 650000, 80,
     P::Uniforme},
    {"1218.01.1.1.00.00", "1215.01.1.1.00.00", "Contribuição do Servidor Ativo Civil para o RPPS", 3, R::Rpps, 3300000,
     24, P::Uniforme},
    {"1218.01.1.1.00.00", "1215.01.4.1.00.00", "Contribuição do Servidor Ativo Civil - Plano Financeiro", 3,
     R::RppsFinanceiro, 1200000, 24, P::Uniforme},
    {"1218.01.2.1.00.00", "1215.01.5.1.00.00", "Contribuição do Servidor Inativo Civil - Plano Financeiro", 3,
     R::RppsFinanceiro, 240000, 12, P::Uniforme},
    {"1240.00.0.1.00.00", "1240.00.0.1.00.00", "Contribuição para o Custeio do Serviço de Iluminação Pública", 1,
     R::Ordinario, 1900000, 40, P::Uniforme},
    {"1310.01.1.1.00.00", "1311.01.1.1.00.00", "Aluguéis e Arrendamentos", 1, R::Ordinario, 180000, 12, P::Uniforme},
    {"1321.00.1.1.00.00", "1321.01.0.1.00.00", "Remuneração de Depósitos Bancários", 1, R::Ordinario, 420000, 12,
     P::Uniforme},
    {"1321.00.4.1.00.00", "1321.00.4.1.00.00", "Remuneração dos Investimentos do RPPS", 3, R::Rpps, 1250000, 12,
     P::Uniforme},
    {"1400.00.0.1.00.00", "1400.00.0.1.00.00", "Receita Agropecuária", 1, R::Ordinario, 35000, 6, P::Esporadico},
    {"1500.00.0.1.00.00", "1500.00.0.1.00.00", "Receita Industrial", 1, R::Ordinario, 22000, 4, P::Esporadico},
    {"1610.01.1.1.00.00", "1610.01.1.1.00.00", "Serviços Administrativos e Comerciais Gerais", 1, R::Ordinario, 310000,
     40, P::Uniforme},
    {"1610.99.1.1.00.00", "1610.99.1.1.00.00", "Inscrições em Concurso Público da Câmara Municipal", 2, R::Ordinario,
     40000, 4, P::Esporadico},
    {"1718.01.2.1.00.00", "1711.51.1.1.00.00", "Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal", 1,
     R::Ordinario, 24500000, 36, P::Uniforme},
    {"1718.01.3.1.00.00", "1711.51.2.1.00.00", "Cota-Parte do FPM - 1% Cota entregue no mês de dezembro", 1,
     R::Ordinario, 1020000, 1, P::Dezembro},
    {"1718.01.4.1.00.00", "1711.51.3.1.00.00", "Cota-Parte do FPM - 1% Cota entregue no mês de julho", 1, R::Ordinario,
     1020000, 1, P::Julho},
    {"1718.01.5.1.00.00", "1711.52.0.1.00.00", "Cota-Parte do Imposto Territorial Rural", 1, R::Ordinario, 240000, 12,
     P::Uniforme},
    {"1718.03.1.1.00.00", "1713.50.0.1.00.00", "Transferências do SUS - Atenção Básica", 1, R::Sus, 5200000, 24,
     P::Uniforme},
    {"1718.05.1.1.00.00", "1714.50.0.1.00.00", "Transferências do Salário-Educação", 1, R::SalarioEducacao, 1030000, 12,
     P::Uniforme},
    {"1718.06.1.1.00.00", "1719.51.0.1.00.00", "Transferência Financeira do ICMS - Desoneração - LC 87/1996", 1,
     R::Ordinario, 95000, 12, P::Uniforme},
    {"1718.99.1.1.00.00", "1719.99.1.1.00.00", "Transferências da União - Emendas Parlamentares Individuais", 1,
     R::Convenio, 500000, 2, P::Esporadico, "3110"},
    {"1718.99.2.1.00.00", "1719.99.2.1.00.00", "Transferências da União - Emendas Parlamentares de Bancada", 1,
     R::Convenio, 800000, 2, P::Esporadico, "3120"},
    {"1728.01.1.1.00.00", "1721.50.0.1.00.00", "Cota-Parte do ICMS", 1, R::Ordinario, 21800000, 48, P::Uniforme},
    {"1728.01.2.1.00.00", "1721.51.0.1.00.00", "Cota-Parte do IPVA", 1, R::Ordinario, 3600000, 48, P::PicoIpva},
    {"1728.01.3.1.00.00", "1721.52.0.1.00.00", "Cota-Parte do IPI - Municípios", 1, R::Ordinario, 310000, 12,
     P::Uniforme},
    // The town books four fifths of FUNDEB's receipts for its education professionals, the share its
    // payroll takes of them.
    {"1758.01.1.1.00.00", "1751.50.0.1.00.00", "Transferências de Recursos do FUNDEB - Profissionais", 1, R::Fundeb70,
     9920000, 24, P::Uniforme},
    {"1758.01.1.1.00.00", "1751.50.0.1.00.00", "Transferências de Recursos do FUNDEB - Outras Despesas", 1, R::Fundeb30,
     2480000, 24, P::Uniforme},
    {"1922.99.1.1.00.00", "1922.99.0.1.00.00", "Outras Restituições", 1, R::Ordinario, 140000, 10, P::Esporadico},
    {"1990.03.1.1.00.00", "1999.03.1.1.00.00", "Compensação Financeira entre o Regime Geral e os Regimes Próprios", 3,
     R::Rpps, 380000, 12, P::Uniforme},
    {"1990.99.1.1.00.00", "1999.99.0.1.00.00", "Multas de Trânsito e Outras Receitas Correntes", 1, R::Transito, 260000,
     30, P::Uniforme},
    {"2118.01.1.1.00.00", "2112.01.1.1.00.00", "Operações de Crédito Internas - Contratuais", 1, R::OperacaoCredito,
     2000000, 2, P::Esporadico},
    {"2210.00.1.1.00.00", "2211.01.0.1.00.00", "Alienação de Bens Móveis", 1, R::Alienacao, 150000, 3, P::Esporadico},
    {"2418.01.1.1.00.00", "2414.50.0.1.00.00", "Transferências de Convênios da União - Capital", 1, R::Convenio,
     1200000, 3, P::Esporadico},
    {"7218.03.1.1.00.00", "7215.02.1.1.00.00", "Contribuição Patronal de Servidor Ativo Civil - Intraorçamentária", 3,
     R::Rpps, 0, 0, P::Uniforme, nullptr, nullptr, 0, 1},
    {"7218.03.1.1.00.00", "7215.02.2.1.00.00", "Contribuição Patronal - Plano Financeiro - Intraorçamentária", 3,
     R::RppsFinanceiro, 0, 0, P::Uniforme, nullptr, nullptr, 0, 2},
    {"9111.18.01.1.1.00", "9111.12.50.0.1.00", "Dedução - Restituição de IPTU", 1, R::Ordinario, 0, 6, P::Esporadico,
     nullptr, "1118.01.1.1.00.00", 0.01},
    {"9111.18.01.4.1.00", "9111.12.53.0.1.00", "Dedução - Restituição de ITBI", 1, R::Ordinario, 0, 3, P::Esporadico,
     nullptr, "1118.01.4.1.00.00", 0.005},
    {"9111.18.02.3.1.00", "9111.14.51.1.1.00", "Dedução - Restituição de ISS", 1, R::Ordinario, 0, 6, P::Esporadico,
     nullptr, "1118.02.3.1.00.00", 0.005},
    {"9517.18.01.2.1.00", "9517.11.51.1.1.00", "Dedução de Receita para Formação do FUNDEB - FPM", 1, R::Ordinario, 0,
     0, P::Uniforme, nullptr, "1718.01.2.1.00.00", 0.2},
    {"9517.18.01.5.1.00", "9517.11.52.0.1.00", "Dedução de Receita para Formação do FUNDEB - ITR", 1, R::Ordinario, 0,
     0, P::Uniforme, nullptr, "1718.01.5.1.00.00", 0.2},
    {"9517.18.06.1.1.00", "9517.19.51.0.1.00", "Dedução de Receita para Formação do FUNDEB - LC 87/1996", 1,
     R::Ordinario, 0, 0, P::Uniforme, nullptr, "1718.06.1.1.00.00", 0.2},
    {"9517.28.01.1.1.00", "9517.21.50.0.1.00", "Dedução de Receita para Formação do FUNDEB - ICMS", 1, R::Ordinario, 0,
     0, P::Uniforme, nullptr, "1728.01.1.1.00.00", 0.2},
    {"9517.28.01.2.1.00", "9517.21.51.0.1.00", "Dedução de Receita para Formação do FUNDEB - IPVA", 1, R::Ordinario, 0,
     0, P::Uniforme, nullptr, "1728.01.2.1.00.00", 0.2},
    {"9517.28.01.3.1.00", "9517.21.52.0.1.00", "Dedução de Receita para Formação do FUNDEB - IPI", 1, R::Ordinario, 0,
     0, P::Uniforme, nullptr, "1728.01.3.1.00.00", 0.2},
    // The fines and interest of the two taxes, their tax debt and the fines and interest on it.
    {"1118.01.1.2.00.00", "1112.50.0.2.00.00", "IPTU - Multas e Juros de Mora", 1, R::Ordinario, 110000, 24,
     P::PicoIptu},
    {"1118.01.1.3.00.00", "1112.50.0.3.00.00", "IPTU - Dívida Ativa", 1, R::Ordinario, 380000, 40, P::Uniforme},
    {"1118.01.1.4.00.00", "1112.50.0.4.00.00", "IPTU - Multas e Juros de Mora da Dívida Ativa", 1, R::Ordinario, 95000,
     24, P::Uniforme},
    {"1118.02.3.2.00.00", "1114.51.1.2.00.00", "ISS - Multas e Juros de Mora", 1, R::Ordinario, 85000, 20, P::Uniforme},
    {"1118.02.3.3.00.00", "1114.51.1.3.00.00", "ISS - Dívida Ativa", 1, R::Ordinario, 210000, 24, P::Uniforme},
    {"1118.02.3.4.00.00", "1114.51.1.4.00.00", "ISS - Multas e Juros de Mora da Dívida Ativa", 1, R::Ordinario, 45000,
     12, P::Uniforme},
};

using T = Tipo;

const QList<Despesa> kDespesas = {
    {1, "0201", "04", "122", "0001", "2001", "3.1.90.11", R::Ordinario, 3200000, T::Folha, 0},
    {1, "0201", "04", "122", "0001", "2001", "3.3.90.39", R::Ordinario, 1100000, T::Compra, 8},
    {1, "0201", "04", "122", "0001", "2001", "3.3.90.30", R::Ordinario, 420000, T::Compra, 10},
    {1, "0202", "04", "123", "0002", "2002", "3.1.90.11", R::Ordinario, 1500000, T::Folha, 0},
    {1, "0202", "04", "123", "0002", "2002", "3.3.90.40", R::Ordinario, 380000, T::Compra, 4},
    {1, "0202", "04", "122", "0002", "2010", "3.1.91.13", R::Ordinario, 2600000, T::Folha, 0, nullptr, 1},
    {1, "0202", "04", "122", "0002", "2010", "3.1.91.13", R::Ordinario, 1500000, T::Folha, 0, nullptr, 2},
    {1, "0203", "12", "361", "0003", "2003", "3.1.90.11", R::Fundeb70, 8300000, T::Folha, 0, "EF"},
    {1, "0203", "12", "361", "0003", "2003", "3.1.90.11", R::Educacao, 6000000, T::Folha, 0, "EF"},
    {1, "0203", "12", "361", "0003", "2003", "3.3.90.30", R::Educacao, 2600000, T::Compra, 12, "EF"},
    {1, "0203", "12", "361", "0003", "2003", "3.3.90.39", R::Fundeb30, 3500000, T::Compra, 8, "EF"},
    {1, "0203", "12", "361", "0003", "1003", "4.4.90.52", R::Educacao, 1200000, T::Capital, 3, "EF"},
    {1, "0203", "12", "365", "0003", "2012", "3.1.90.11", R::Fundeb70, 1200000, T::Folha, 0, "CR"},
    {1, "0203", "12", "365", "0003", "2013", "3.3.90.30", R::Educacao, 900000, T::Compra, 4, "PE"},
    {1, "0203", "12", "361", "0003", "2014", "3.3.90.30", R::SalarioEducacao, 1000000, T::Compra, 4, "EF"},
    {1, "0204", "10", "301", "0004", "2004", "3.1.90.11", R::Saude, 7800000, T::Folha, 0},
    {1, "0204", "10", "301", "0004", "2004", "3.3.90.30", R::Sus, 2400000, T::Compra, 12},
    {1, "0204", "10", "301", "0004", "2004", "3.3.90.39", R::Saude, 3500000, T::Compra, 8},
    {1, "0204", "10", "302", "0004", "2015", "3.3.90.39.50", R::Saude, 2200000, T::Compra, 6},
    {1, "0204", "10", "301", "0004", "2004", "3.3.90.39", R::Sus, 1500000, T::Compra, 6},
    {1, "0204", "10", "301", "0004", "1004", "4.4.90.51", R::Sus, 1300000, T::Capital, 2},
    {1, "0201", "15", "451", "0005", "1005", "4.4.90.51", R::Ordinario, 4800000, T::Capital, 4},
    {1, "0201", "15", "451", "0005", "1006", "4.4.90.51", R::Alienacao, 150000, T::Capital, 1},
    {1, "0201", "15", "451", "0005", "1005", "4.4.90.51", R::OperacaoCredito, 2000000, T::Capital, 2},
    {1, "0201", "15", "451", "0005", "1008", "4.4.90.51", R::Convenio, 2500000, T::Capital, 2},
    {1, "0201", "15", "452", "0005", "2016", "3.3.90.39", R::Ordinario, 6000000, T::Compra, 10},
    {1, "0201", "08", "244", "0008", "2017", "3.1.90.11", R::Ordinario, 2400000, T::Folha, 0},
    {1, "0201", "08", "244", "0008", "2017", "3.3.90.39", R::Ordinario, 1800000, T::Compra, 6},
    {1, "0201", "26", "782", "0009", "2018", "3.3.90.39", R::Ordinario, 3500000, T::Compra, 6},
    {1, "0201", "26", "782", "0009", "2018", "3.3.90.30", R::Transito, 250000, T::Compra, 3},
    {1, "0201", "27", "812", "0010", "2019", "3.3.90.39", R::Ordinario, 900000, T::Compra, 4},
    {1, "0202", "28", "843", "0000", "0001", "4.6.90.71", R::Ordinario, 1200000, T::Divida, 0, nullptr, 0, "212110201"},
    {1, "0202", "28", "843", "0000", "0002", "3.2.90.21", R::Ordinario, 450000, T::Divida, 0},
    {1, "0202", "28", "846", "0000", "0003", "4.6.90.71", R::Ordinario, 84500, T::Divida, 0, nullptr, 0, "221430101"},
    {1, "0202", "28", "846", "0000", "0004", "4.6.90.71", R::Ordinario, 18000, T::Divida, 0, nullptr, 0, "224110100"},
    {1, "0202", "28", "846", "0000", "0005", "3.1.90.91", R::Ordinario, 150000, T::Divida, 0, nullptr, 0, "221110301"},
    // The chamber's payroll stands above the legislative personnel limit, the over-limit figure of the
    // demo's error path; the town hall's contingency reserve gives up what the chamber takes more, so
    // the town hall's other appropriations keep their amounts (the credits the reserve opens are
    // smaller).
    {1, "0202", "99", "999", "9999", "9999", "9.9.99.99", R::Ordinario, 1500000, T::Reserva, 0},
    {2, "0101", "01", "031", "0006", "2006", "3.1.90.11", R::Ordinario, 6000000, T::Folha, 0},
    {2, "0101", "01", "031", "0006", "2006", "3.3.90.39", R::Ordinario, 500000, T::Compra, 6},
    {2, "0101", "01", "031", "0006", "2006", "3.3.90.36", R::Ordinario, 300000, T::Compra, 4},
    {3, "0205", "09", "272", "0007", "2007", "3.1.90.01", R::Rpps, 2900000, T::Folha, 0},
    {3, "0205", "09", "272", "0007", "2007", "3.1.90.03", R::Rpps, 900000, T::Folha, 0},
    {3, "0205", "09", "122", "0007", "2008", "3.3.90.39", R::TaxaAdministracao, 260000, T::Compra, 4},
    {3, "0205", "99", "997", "9999", "9998", "9.9.99.99", R::Rpps, 3000000, T::Reserva, 0},
    {3, "0205", "09", "272", "0007", "2009", "3.1.90.01", R::RppsFinanceiro, 2400000, T::Folha, 0},
    {3, "0205", "09", "272", "0007", "2009", "3.1.90.03", R::RppsFinanceiro, 900000, T::Folha, 0},
};

// The first number is the key that `entidade` holds in the revenue, appropriation and bank account
// tables, so renumbering an entity means changing those rows too. The CNPJ is held as its first
// twelve digits, without the two check digits. `plano` is null except for the pension institute,
// and a reader has to test it before making a string of it.
const QList<Entidade> kEntidades = {
    {1, "Prefeitura Municipal de Exemplo", "123456780001", 1, nullptr, 9901, "5299822"},
    {2, "Câmara Municipal de Exemplo", "123456790001", 2, nullptr, 9902, "3141592"},
    {3, "Instituto de Previdência dos Servidores de Exemplo", "123456800001", 8, "P", 9903, "2718281"},
};

// The first number is what Fonte::conta refers to, so a source needs its account here and a
// renumbered account needs its sources changed. No source names accounts 7 and 11; fontesDaConta()
// gives them theirs by rule. An opening balance belongs to the whole account: the 4,000,000 of
// account 5 cover three details, while the 60,000,000 of account 11 belong to a single one.
const QList<ContaBancaria> kContas = {
    {1, "Movimento Geral", "001", nullptr, 1, 3200000},
    {2, "FUNDEB", "001", "FU", 1, 800000},
    {3, "Educação - Impostos", "104", nullptr, 1, 500000},
    {4, "Saúde - Impostos", "104", nullptr, 1, 1100000},
    {5, "Regime Próprio de Previdência", "001", nullptr, 3, 4000000},
    {6, "Alienação de Bens", "001", nullptr, 1, 250000},
    {7, "Câmara Municipal - Movimento", "001", nullptr, 2, 150000},
    {8, "Salário-Educação", "104", "QE", 1, 250000},
    {9, "Fundo Municipal de Saúde - SUS", "001", nullptr, 1, 600000},
    {10, "Convênios e Operações de Crédito", "001", nullptr, 1, 300000},
    {11, "Regime Próprio de Previdência - Aplicações Financeiras", "001", nullptr, 3, 60000000, true},
};

} // namespace

// The order of this list matters to callers: fonte() falls back on its first row, and
// fontesDaConta() returns an account's sources in the order they stand here.
const QList<Fonte>& fontes()
{
    return kFontes;
}

// Each Recurso has one row in the table, so the first match is the only one. The reference points
// into the constant table and stays valid for the rest of the run, which is why fontesDaConta()
// can keep its address.
const Fonte& fonte(Recurso recurso)
{
    for (const Fonte& f : kFontes)
        if (f.recurso == recurso)
            return f;
    // Reached only by a Recurso without a row, for instance a new enumerator not yet added to the
    // table. The caller then gets the ordinary source, the first row, with no sign that the lookup
    // failed.
    return kFontes.first();
}

// Matches the family's own three-character code as text, so the leading zeros count: "001" finds
// the education source and "1" finds nothing. The pointer refers to the constant table and must
// not be deleted.
const Fonte* fontePorCodigo(const QString& codigo)
{
    for (const Fonte& f : kFontes)
        if (codigo == QLatin1String(f.codigo))
            return &f;
    // Unlike fonte(), an unknown code gives null rather than the ordinary source, so the caller
    // can tell a miss and has to check before using the result.
    return nullptr;
}

// Three columns cover all years: 2022 and later read the last one, 2021 has its own, and any
// earlier year reads that of 2019. The education source gives "1.111.0000" in 2020 and
// "1.500.1001" in 2022.
QString fonteStn(const Fonte& f, int ano)
{
    return QString::fromLatin1(ano >= 2022 ? f.stn2022 : ano == 2021 ? f.stn2021 : f.stn2019);
}

// The health source gives "1002" in 2022 and an empty string in 2021. A source without a
// complement also gives an empty string in every year, so an empty result does not say which of
// the two cases applies.
QString complemento(const Fonte& f, int ano)
{
    // The year is tested together with the pointer because most rows hold null here; both cases
    // end in a null QString, for which isEmpty() is true.
    return ano >= 2022 && f.complemento2022 ? QString::fromLatin1(f.complemento2022) : QString();
}

QString descricao(const Fonte& f, int ano)
{
    // Descriptions carry accents and are decoded as UTF-8, while the codes are plain digits and
    // dots and can go through Latin-1. Reading a description as Latin-1 would garble every
    // accented letter.
    return QString::fromUtf8(ano >= 2022 ? f.descricao2022 : f.descricao);
}

const QList<Receita>& receitas()
{
    return kReceitas;
}

// Searches by the code of 2019 to 2021 whatever the exercise, the same code that `deduz` uses to
// name its base. The code is not unique: "1758.01.1.1.00.00" stands for both FUNDEB sheets and the
// index returned is that of the first, the professionals' share. To reach the second, walk
// receitas() and compare the source as well.
int indiceReceita(const char* codigo)
{
    for (int i = 0; i < kReceitas.size(); ++i)
        if (qstrcmp(kReceitas.at(i).codigo, codigo) == 0)
            return i;
    // No sheet has this code. A code used only from 2022 on, such as "1112.50.0.1.00.00", ends
    // here too, and the result must be checked before it is used as an index.
    return -1;
}

// The property tax is "1118.01.1.1.00.00" up to 2021 and "1112.50.0.1.00.00" from 2022. Sheets can
// share a code in one classification and not in the other: the two active servants' contributions
// are both "1218.01.1.1.00.00" before 2022 and then split into "1215.01.1.1.00.00" and
// "1215.01.4.1.00.00". The code alone therefore does not identify a sheet.
QString codigo(const Receita& r, int ano)
{
    return QString::fromLatin1(ano >= 2022 ? r.codigo2022 : r.codigo);
}

// Covers restitutions and FUNDEB deductions alike; ehFundeb() separates the second group. The test
// is on the base sheet named, not on the leading 9 of the code, so a new deduction has to fill
// `deduz` to count as one.
bool ehDeducao(const Receita& r)
{
    return r.deduz != nullptr;
}

// The rate alone tells the two kinds of deduction apart: the FUNDEB rows take 0.2 of their base,
// the restitutions 0.01 or 0.005, and 0.1 lies well between them. A restitution entered with a
// rate of 0.1 or more would be taken for a FUNDEB deduction.
bool ehFundeb(const Receita& r)
{
    return r.deduz && r.taxa >= 0.1;
}

const QList<Despesa>& despesas()
{
    return kDespesas;
}

const QList<Entidade>& entidades()
{
    return kEntidades;
}

const QList<ContaBancaria>& contasBancarias()
{
    return kContas;
}

// The pointers refer to rows of the constant source table and are not the caller's to delete.
// Their order is that of the table, not of the details: account 10 gives OperacaoCredito (detail
// 2), Convenio (1) and Transito (3). Take the detail from detalheDaFonte() and not from the
// position in the list.
QList<const Fonte*> fontesDaConta(const ContaBancaria& c)
{
    // The ordinary source names account 1 as its own, so the search below would find nothing for
    // the chamber's account. This test comes first and depends on the account number in the table.
    if (c.conta == 7)
        return {&fonte(Recurso::Ordinario)};
    // Same reason as above: the Rpps source names account 5, and without this case the investments
    // would hold no source at all and their opening balance would have no detail to go to.
    if (c.aplicacao)
        return {&fonte(Recurso::Rpps)};
    // An account that no source names yields an empty list, so code that splits an amount over the
    // result must allow for a size of zero.
    QList<const Fonte*> r;
    for (const Fonte& f : kFontes)
        if (f.conta == c.conta)
            r << &f;
    return r;
}

// Expects a source that fontesDaConta() returned for the same account; the pair is not checked,
// and a source of another account would simply give its own detail number.
int detalheDaFonte(const ContaBancaria& c, const Fonte& f)
{
    // `contad` counts details within the account the source itself names, so it does not apply to
    // the two accounts that borrow a source. They hold just one, and the fixed 1 keeps them right
    // even if that source's own detail changes.
    return c.conta == 7 || c.aplicacao ? 1 : f.contad;
}

QString soDigitos(const QString& codigo)
{
    QString out;
    for (const QChar c : codigo)
        if (c.isDigit())
            out += c;
    return out;
}

// "1118.01.1.1.00.00" first loses its two trailing groups, leaving "1118.01.1.1"; the first four
// digits are then spread out and the rest appended, giving "1.1.1.8.01.1.1". The code must begin
// with four digits before its first dot, since their positions are read without a length check.
QString codigoTribunal(const QString& codigo)
{
    QString familia = codigo;
    // Only whole ".00" groups at the end go, one per pass. A zero group further in stays because
    // the digits after it give it meaning: "1500.00.0.1.00.00" becomes "1500.00.0.1" and then
    // "1.5.0.0.00.0.1". A final single-digit ".0" stays as well.
    while (familia.endsWith(QLatin1String(".00")))
        familia.chop(3);
    QString out;
    for (int i = 0; i < 4; ++i) {
        // The dot goes before every digit but the first, so the result neither starts with a dot
        // nor gets a second one where the remainder, which brings its own, is joined on.
        if (i)
            out += QLatin1Char('.');
        out += familia.at(i);
    }
    // What follows the fourth digit already starts with a dot and keeps its grouping. For a code
    // of only four digits it is empty.
    return out + familia.mid(4);
}

// Takes both codes of every sheet, converts them and lists each result once. Where several sheets
// share a code, the name of the first in table order stands for all: the two FUNDEB sheets produce
// one line per classification, both named after the professionals' share. Reordering the revenue
// table can therefore change the descriptions in this list.
QList<QPair<QString, QString>> codigosTribunal()
{
    QList<QPair<QString, QString>> linhas;
    QSet<QString> vistos;
    for (const Receita& r : kReceitas)
        for (const char* c : {r.codigo, r.codigo2022}) {
            // Duplicates are judged on the converted form, the one that is listed. A sheet with
            // the same code in both classifications, such as "1121.01.0.1.00.00", is thus dropped
            // on its second pass.
            const QString tribunal = codigoTribunal(QString::fromLatin1(c));
            if (vistos.contains(tribunal))
                continue;
            vistos.insert(tribunal);
            linhas.append({tribunal, QLatin1Char(' ') + QString::fromUtf8(r.nome)});
        }
    // Pairs compare by code first, and no code occurs twice, so the description never decides. The
    // order is that of text: "1.1.1.2.50.0.1" comes before "1.1.1.8.01.1.1", which mixes the codes
    // of both classifications in one sequence. Sorting has to wait until the end, because the
    // choice of names above relies on table order.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

} // namespace DemoCatalogo
