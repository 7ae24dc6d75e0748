#include "schema/DemoDatabase.h"

#include "schema/DemoAnexo14.h"
#include "schema/DemoCodeRelations.h"
#include "schema/DemoContasAnuais.h"
#include "schema/DemoDemonstrativos.h"
#include "schema/DemoDividaFluxos.h"
#include "schema/DemoDividaRgf.h"
#include "schema/DemoEducacao.h"
#include "schema/DemoExecucao.h"
#include "schema/DemoGarantiasCredito.h"
#include "schema/DemoLdo.h"
#include "schema/DemoLicitacoes.h"
#include "schema/DemoLoa.h"
#include "schema/DemoNotas.h"
#include "schema/DemoObras.h"
#include "schema/DemoPessoas.h"
#include "schema/DemoPlanejamento.h"
#include "schema/DemoQuadro7.h"
#include "schema/DemoRegimesPrevidencia.h"
#include "schema/DemoRgf5.h"
#include "schema/DemoSaude.h"

#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlQuery.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// splitmix64: the same seed gives the same data with every compiler and library, which the
// standard distributions do not promise.
class Rng
{
public:
    explicit Rng(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 1 ? 0 : int(next() % quint64(n)); }
    double unit() { return double(next() >> 11) / double(1ull << 53); }
    double between(double a, double b) { return a + (b - a) * unit(); }
    bool chance(double p) { return unit() < p; }

private:
    quint64 m_state;
};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal(cents, 2));
}

qint64 cents(double reais)
{
    return qint64(std::llround(reais * 100.0));
}

// Splits `total` cents into `parts` positive shares of random size whose sum is exactly `total`.
std::vector<qint64> split(qint64 total, int parts, Rng& rng)
{
    std::vector<double> weights(size_t(std::max(parts, 1)));
    double sum = 0;
    for (double& w : weights) {
        w = rng.between(0.5, 1.5);
        sum += w;
    }
    std::vector<qint64> shares(weights.size());
    qint64 given = 0;
    for (size_t i = 0; i + 1 < weights.size(); ++i) {
        shares[i] = qint64(std::floor(double(total) * weights[i] / sum));
        given += shares[i];
    }
    shares.back() = total - given;
    return shares;
}

// Registration numbers with their check digits, so that validators accept them.
QString cnpj(const QString& first12)
{
    QString digits = first12;
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        int weight = 2;
        for (int i = digits.size() - 1; i >= 0; --i) {
            sum += digits.at(i).digitValue() * weight;
            weight = weight == 9 ? 2 : weight + 1;
        }
        const int rest = sum % 11;
        digits += QString::number(rest < 2 ? 0 : 11 - rest);
    }
    return digits.left(2) + QStringLiteral(".") + digits.mid(2, 3) + QStringLiteral(".") + digits.mid(5, 3) +
           QStringLiteral("/") + digits.mid(8, 4) + QStringLiteral("-") + digits.mid(12, 2);
}

QString cpf(const QString& first9)
{
    QString digits = first9;
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        for (int i = 0; i < digits.size(); ++i)
            sum += digits.at(i).digitValue() * (digits.size() + 1 - i);
        const int rest = sum % 11;
        digits += QString::number(rest < 2 ? 0 : 11 - rest);
    }
    return digits.left(3) + QStringLiteral(".") + digits.mid(3, 3) + QStringLiteral(".") + digits.mid(6, 3) +
           QStringLiteral("-") + digits.mid(9, 2);
}

// ---------------------------------------------------------------------------------------------
// Catalogue of the invented municipality. Amounts are the 2020 budget of the small demo in reais;
// other exercises and scales derive from them.

struct Source
{
    const char* code;
    const char* description;
    const char* fonteStn;
    int conta; // bank account that receives and pays it
};

const Source kSources[] = {
    {"000", "Recursos Ordinários", "1.100.0000", 1},
    {"001", "Receita de Impostos e de Transferências de Impostos - Educação", "1.111.0000", 3},
    {"002", "Receita de Impostos e de Transferências de Impostos - Saúde", "1.211.0000", 4},
    {"014", "Transferência de Recursos do Sistema Único de Saúde – SUS - União", "1.214.0000", 4},
    {"018", "Transferências do FUNDEB 60%", "1.112.0000", 2},
    {"019", "Transferências do FUNDEB 40%", "1.113.0000", 2},
    {"050", "Recursos do Regime Próprio de Previdência (RPPS)", "1.410.0000", 5},
    {"053", "Recursos da Taxa de Administração", "1.430.0000", 5},
    {"092", "Alienação de Bens", "1.930.0000", 6},
    {"122", "Multas de Trânsito", "1.190.0000", 1},
    {"020", "Transferências do Salário-Educação", "1.120.0000", 1},
};

const Source& source(const char* code)
{
    for (const Source& s : kSources)
        if (qstrcmp(s.code, code) == 0)
            return s;
    return kSources[0];
}

enum class Pattern { Even, IptuPeak, IpvaPeak, July, December, Sporadic };

// Month weights of a pattern (sum 1); sporadic sheets collect in three months chosen by the rng.
std::vector<double> monthWeights(Pattern pattern, Rng& rng)
{
    std::vector<double> w(12, 0.0);
    switch (pattern) {
    case Pattern::Even:
        for (double& x : w)
            x = rng.between(0.85, 1.15);
        break;
    case Pattern::IptuPeak:
        for (double& x : w)
            x = 0.35 / 9 * rng.between(0.85, 1.15);
        w[1] = 0.30;
        w[2] = 0.20;
        w[3] = 0.15;
        break;
    case Pattern::IpvaPeak:
        for (double& x : w)
            x = 0.30 / 9 * rng.between(0.85, 1.15);
        w[0] = 0.35;
        w[1] = 0.20;
        w[2] = 0.15;
        break;
    case Pattern::July:
        w[6] = 1;
        break;
    case Pattern::December:
        w[11] = 1;
        break;
    case Pattern::Sporadic:
        for (int i = 0; i < 3; ++i)
            w[size_t(rng.below(12))] += 1;
        break;
    }
    double sum = 0;
    for (double x : w)
        sum += x;
    for (double& x : w)
        x /= sum;
    return w;
}

// A revenue record. A deduction record names the code it reduces: a Fundeb deduction (rate 0.2)
// follows every collection of its base, a restitution books a few entries of its own.
struct RevenueSheet
{
    const char* code;
    const char* name;
    int entity;
    const char* source;
    double annual;
    int frequency; // share of the collections
    Pattern pattern;
    const char* compfr = nullptr;
    bool extra = false;
    const char* deducts = nullptr;
    double deductRate = 0;
};

const RevenueSheet kRevenue[] = {
    {"1113.03.1.1.00.00", "Imposto sobre a Renda Retido na Fonte - Trabalho", 1, "000", 2100000, 24, Pattern::Even},
    {"1118.01.1.1.00.00", "Imposto sobre a Propriedade Predial e Territorial Urbana - Principal", 1, "000", 4200000,
     260, Pattern::IptuPeak},
    {"1118.01.4.1.00.00", "Imposto sobre Transmissão Inter Vivos de Bens Imóveis - Principal", 1, "000", 1300000, 60,
     Pattern::Even},
    {"1118.02.3.1.00.00", "Imposto sobre Serviços de Qualquer Natureza - Principal", 1, "000", 6800000, 300,
     Pattern::Even},
    {"1121.01.0.1.00.00", "Taxas de Fiscalização e Funcionamento", 1, "000", 650000, 80, Pattern::Even},
    {"1218.01.1.1.00.00", "Contribuição do Servidor Ativo Civil para o RPPS", 3, "050", 3300000, 24, Pattern::Even},
    {"1240.00.0.1.00.00", "Contribuição para o Custeio do Serviço de Iluminação Pública", 1, "000", 1900000, 40,
     Pattern::Even},
    {"1310.01.1.1.00.00", "Aluguéis e Arrendamentos", 1, "000", 180000, 12, Pattern::Even},
    {"1321.00.1.1.00.00", "Remuneração de Depósitos Bancários", 1, "000", 420000, 12, Pattern::Even},
    {"1321.00.4.1.00.00", "Remuneração dos Investimentos do RPPS", 3, "050", 1250000, 12, Pattern::Even},
    {"1400.00.0.1.00.00", "Receita Agropecuária", 1, "000", 35000, 6, Pattern::Sporadic},
    {"1500.00.0.1.00.00", "Receita Industrial", 1, "000", 22000, 4, Pattern::Sporadic},
    {"1610.01.1.1.00.00", "Serviços Administrativos e Comerciais Gerais", 1, "000", 310000, 40, Pattern::Even},
    {"1718.01.2.1.00.00", "Cota-Parte do Fundo de Participação dos Municípios - Cota Mensal", 1, "000", 24500000, 36,
     Pattern::Even},
    {"1718.01.3.1.00.00", "Cota-Parte do FPM - 1% Cota entregue no mês de dezembro", 1, "000", 1020000, 1,
     Pattern::December},
    {"1718.01.4.1.00.00", "Cota-Parte do FPM - 1% Cota entregue no mês de julho", 1, "000", 1020000, 1, Pattern::July},
    {"1718.01.5.1.00.00", "Cota-Parte do Imposto Territorial Rural", 1, "000", 240000, 12, Pattern::Even},
    {"1718.03.1.1.00.00", "Transferências do SUS - Atenção Básica", 1, "014", 5200000, 24, Pattern::Even},
    {"1718.06.1.1.00.00", "Transferência Financeira do ICMS - Desoneração - LC 87/1996", 1, "000", 95000, 12,
     Pattern::Even},
    {"1718.99.1.1.00.00", "Transferências da União - Emendas Parlamentares Individuais", 1, "000", 500000, 2,
     Pattern::Sporadic, "3110"},
    {"1718.99.2.1.00.00", "Transferências da União - Emendas Parlamentares de Bancada", 1, "000", 800000, 2,
     Pattern::Sporadic, "3120"},
    {"1728.01.1.1.00.00", "Cota-Parte do ICMS", 1, "000", 21800000, 48, Pattern::Even},
    {"1728.01.2.1.00.00", "Cota-Parte do IPVA", 1, "000", 3600000, 48, Pattern::IpvaPeak},
    {"1728.01.3.1.00.00", "Cota-Parte do IPI - Municípios", 1, "000", 310000, 12, Pattern::Even},
    {"1758.01.1.1.00.00", "Transferências de Recursos do FUNDEB", 1, "018", 12400000, 48, Pattern::Even},
    {"1922.99.1.1.00.00", "Outras Restituições", 1, "000", 140000, 10, Pattern::Sporadic},
    {"1990.03.1.1.00.00", "Compensação Financeira entre o Regime Geral e os Regimes Próprios", 3, "050", 380000, 12,
     Pattern::Even},
    {"1990.99.1.1.00.00", "Outras Receitas Correntes", 1, "122", 260000, 30, Pattern::Even},
    {"1990.99.9.1.00.00", "Consignações em Folha - Extraorçamentária", 1, "000", 900000, 24, Pattern::Even, nullptr,
     true},
    {"2110.00.0.1.00.00", "Operações de Crédito Internas - Contratuais", 1, "000", 2000000, 2, Pattern::Sporadic},
    {"2210.00.1.1.00.00", "Alienação de Bens Móveis", 1, "092", 150000, 3, Pattern::Sporadic},
    {"2418.01.1.1.00.00", "Transferências de Convênios da União - Capital", 1, "000", 1200000, 3, Pattern::Sporadic},
    {"7218.03.1.1.00.00", "Contribuição Patronal de Servidor Ativo Civil - Intraorçamentária", 3, "050", 4100000, 12,
     Pattern::Even},
    {"9111.18.01.1.1.00", "Dedução - Restituição de IPTU", 1, "000", 0, 6, Pattern::Sporadic, nullptr, false,
     "1118.01.1.1.00.00", 0.01},
    {"9111.18.02.3.1.00", "Dedução - Restituição de ISS", 1, "000", 0, 6, Pattern::Sporadic, nullptr, false,
     "1118.02.3.1.00.00", 0.005},
    {"9517.18.01.2.1.00", "Dedução de Receita para Formação do FUNDEB - FPM", 1, "000", 0, 0, Pattern::Even, nullptr,
     false, "1718.01.2.1.00.00", 0.2},
    {"9517.18.01.5.1.00", "Dedução de Receita para Formação do FUNDEB - ITR", 1, "000", 0, 0, Pattern::Even, nullptr,
     false, "1718.01.5.1.00.00", 0.2},
    {"9517.18.06.1.1.00", "Dedução de Receita para Formação do FUNDEB - LC 87/1996", 1, "000", 0, 0, Pattern::Even,
     nullptr, false, "1718.06.1.1.00.00", 0.2},
    {"9517.28.01.1.1.00", "Dedução de Receita para Formação do FUNDEB - ICMS", 1, "000", 0, 0, Pattern::Even, nullptr,
     false, "1728.01.1.1.00.00", 0.2},
    {"9517.28.01.2.1.00", "Dedução de Receita para Formação do FUNDEB - IPVA", 1, "000", 0, 0, Pattern::Even, nullptr,
     false, "1728.01.2.1.00.00", 0.2},
    {"9517.28.01.3.1.00", "Dedução de Receita para Formação do FUNDEB - IPI", 1, "000", 0, 0, Pattern::Even, nullptr,
     false, "1728.01.3.1.00.00", 0.2},
};

const int kRevenueCount = int(sizeof(kRevenue) / sizeof(kRevenue[0]));

int revenueIndex(const char* code)
{
    for (int i = 0; i < kRevenueCount; ++i)
        if (qstrcmp(kRevenue[i].code, code) == 0)
            return i;
    return -1;
}

enum class ExpenseKind { Payroll, Purchase, Capital, Debt, Reserve };

// An appropriation: entity, power and body, function, subfunction, programme and action,
// category, source, yearly appropriation and how it is spent.
struct ExpenseItem
{
    int entity;
    const char* orgao;
    const char* funcao;
    const char* subfuncao;
    const char* programa;
    const char* acao;
    const char* catec;
    const char* source;
    double annual;
    ExpenseKind kind;
    int frequency; // share of the commitments (purchases and capital)
};

const ExpenseItem kExpense[] = {
    {1, "0201", "04", "122", "0001", "2001", "3.1.90.11.00", "000", 3200000, ExpenseKind::Payroll, 0},
    {1, "0201", "04", "122", "0001", "2001", "3.3.90.39.00", "000", 1100000, ExpenseKind::Purchase, 8},
    {1, "0201", "04", "122", "0001", "2001", "3.3.90.30.00", "000", 420000, ExpenseKind::Purchase, 10},
    {1, "0202", "04", "123", "0002", "2002", "3.1.90.11.00", "000", 1500000, ExpenseKind::Payroll, 0},
    {1, "0202", "04", "123", "0002", "2002", "3.3.90.40.00", "000", 380000, ExpenseKind::Purchase, 4},
    {1, "0202", "04", "122", "0002", "2010", "3.1.91.13.00", "000", 2600000, ExpenseKind::Payroll, 0},
    {1, "0203", "12", "361", "0003", "2003", "3.1.90.11.00", "018", 9800000, ExpenseKind::Payroll, 0},
    {1, "0203", "12", "361", "0003", "2003", "3.1.90.11.00", "001", 4300000, ExpenseKind::Payroll, 0},
    {1, "0203", "12", "361", "0003", "2003", "3.3.90.30.00", "001", 1900000, ExpenseKind::Purchase, 12},
    {1, "0203", "12", "361", "0003", "2003", "3.3.90.39.00", "019", 2200000, ExpenseKind::Purchase, 8},
    {1, "0203", "12", "361", "0003", "1003", "4.4.90.52.00", "000", 900000, ExpenseKind::Capital, 3},
    {1, "0204", "10", "301", "0004", "2004", "3.1.90.11.00", "002", 6100000, ExpenseKind::Payroll, 0},
    {1, "0204", "10", "301", "0004", "2004", "3.3.90.30.00", "014", 2400000, ExpenseKind::Purchase, 12},
    {1, "0204", "10", "301", "0004", "2004", "3.3.90.39.00", "002", 3100000, ExpenseKind::Purchase, 8},
    {1, "0204", "10", "301", "0004", "1004", "4.4.90.51.00", "014", 1300000, ExpenseKind::Capital, 2},
    {1, "0201", "15", "451", "0005", "1005", "4.4.90.51.00", "000", 4800000, ExpenseKind::Capital, 4},
    {1, "0201", "15", "451", "0005", "1006", "4.4.90.51.00", "092", 150000, ExpenseKind::Capital, 1},
    {1, "0202", "28", "843", "0000", "0001", "4.6.90.71.00", "000", 1200000, ExpenseKind::Debt, 0},
    {1, "0202", "28", "843", "0000", "0002", "3.2.90.21.00", "000", 450000, ExpenseKind::Debt, 0},
    {1, "0202", "99", "999", "9999", "9999", "9.9.99.99.99", "000", 500000, ExpenseKind::Reserve, 0},
    {2, "0101", "01", "031", "0006", "2006", "3.1.90.11.00", "000", 2100000, ExpenseKind::Payroll, 0},
    {2, "0101", "01", "031", "0006", "2006", "3.3.90.39.00", "000", 350000, ExpenseKind::Purchase, 6},
    {3, "0205", "09", "272", "0007", "2007", "3.1.90.01.00", "050", 2900000, ExpenseKind::Payroll, 0},
    {3, "0205", "09", "272", "0007", "2007", "3.1.90.03.00", "050", 900000, ExpenseKind::Payroll, 0},
    {3, "0205", "09", "122", "0007", "2008", "3.3.90.39.00", "053", 260000, ExpenseKind::Purchase, 4},
    {3, "0205", "99", "997", "9999", "9998", "9.9.99.99.99", "050", 3000000, ExpenseKind::Reserve, 0},
};

// The catalogue's appropriations scaled so that the expense budget balances the net revenue
// forecast (budget revenue less deductions), as a budget law must.
double expenseBalance()
{
    double revenue = 0;
    for (const RevenueSheet& r : kRevenue) {
        if (r.extra)
            continue;
        const int base = r.deducts ? revenueIndex(r.deducts) : -1;
        revenue += base >= 0 ? -kRevenue[base].annual * r.deductRate : r.annual;
    }
    double expense = 0;
    for (const ExpenseItem& e : kExpense)
        expense += e.annual;
    return revenue / expense;
}

struct Entity
{
    int code;
    const char* name;
    const char* cnpjBase;
    int tipo;
    const char* plano;
    int codJuvyk;     // the body's code in the court's XML documents
    const char* cpf9; // first nine digits of the CPFs of its manager and of those responsible
};

const Entity kEntities[] = {
    {1, "Prefeitura Municipal de Exemplo", "123456780001", 1, nullptr, 9901, "5299822"},
    {2, "Câmara Municipal de Exemplo", "123456790001", 2, nullptr, 9902, "3141592"},
    {3, "Instituto de Previdência dos Servidores de Exemplo", "123456800001", 8, "P", 9903, "2718281"},
};

struct Body
{
    const char* poder;
    const char* orgao;
    const char* name;
    int entity;
};

const Body kBodies[] = {
    {"01", "01", "Câmara Municipal", 2},
    {"02", "01", "Gabinete do Prefeito", 1},
    {"02", "02", "Secretaria Municipal de Finanças", 1},
    {"02", "03", "Secretaria Municipal de Educação", 1},
    {"02", "04", "Secretaria Municipal de Saúde", 1},
    {"02", "05", "Instituto de Previdência", 3},
};

const char* const kSupplierKinds[] = {"Comercial",  "Construtora",        "Distribuidora", "Papelaria",
                                      "Auto Posto", "Transportes",        "Clínica",       "Informática",
                                      "Gráfica",    "Materiais Elétricos"};
const char* const kSupplierNames[] = {"Alvorada",    "Boa Vista",  "Horizonte",   "Primavera", "São Bento",
                                      "Santa Clara", "Vale Verde", "Ipê Amarelo", "Três Rios", "Serra Azul"};

// Ledger accounts of the demo (digits only) with their titles.
const char* const kAccounts[][2] = {
    {"111110100", "Caixa e Equivalentes de Caixa em Moeda Nacional - Consolidação"},
    {"111110600", "Bancos Conta Movimento - RPPS"},
    {"114110900", "Aplicações Financeiras do RPPS"},
    {"222110100", "Empréstimos a Longo Prazo - Internos"},
    {"344110000", "Juros e Encargos de Empréstimos"},
    {"445110000", "Remuneração de Depósitos Bancários e Aplicações Financeiras"},
    {"521110000", "Previsão Inicial da Receita"},
    {"522110100", "Dotação Orçamentária Inicial"},
    {"621100000", "Receita a Realizar"},
    {"621200000", "Receita Realizada"},
    {"622110000", "Crédito Disponível"},
    {"622130100", "Crédito Empenhado a Liquidar"},
    {"622130300", "Crédito Empenhado Liquidado a Pagar"},
    {"622130400", "Crédito Empenhado Liquidado Pago"},
};

QString digitsOnly(const char* code)
{
    QString out;
    for (const char* p = code; *p; ++p)
        if (*p >= '0' && *p <= '9')
            out += QLatin1Char(*p);
    return out;
}

// The court writes a revenue code digit by digit down to the category ("1.1.1.8") and keeps the
// family's grouping below it, without the trailing zero groups.
QString courtRevenueCode(const char* code)
{
    QString family = QString::fromLatin1(code);
    while (family.endsWith(QLatin1String(".00")))
        family.chop(3);
    QString out;
    for (int i = 0; i < 4; ++i) {
        if (i)
            out += QLatin1Char('.');
        out += family.at(i);
    }
    return out + family.mid(4);
}

// ---------------------------------------------------------------------------------------------

// Inserts rows through statements prepared once, committing (retaining) every few thousand rows
// so that neither the undo log nor the memory grows with the size of the exercise.
class Loader
{
public:
    explicit Loader(FbDatabase& db) : m_tr(db) { m_tr.start(); }

    FbStatement& prepare(const QString& sql)
    {
        m_statements.push_back(std::make_unique<FbStatement>(m_tr, sql));
        return *m_statements.back();
    }
    void insert(FbStatement& statement, const QVariantList& values)
    {
        statement.execute(values);
        ++m_rows;
        if (++m_pending >= 20000) {
            m_tr.commitRetaining();
            m_pending = 0;
        }
    }
    void commit()
    {
        m_statements.clear();
        m_tr.commit();
    }
    qint64 rows() const { return m_rows; }

private:
    FbTransaction m_tr;
    std::vector<std::unique_ptr<FbStatement>> m_statements;
    int m_pending = 0;
    qint64 m_rows = 0;
};

struct LedgerKey
{
    int ug;
    QString balco;
    int month; // 0 = opening entry of 1 January
    int ie;
    QString codre;
    QString catec;
    QString fonte;
    int fichaRec;
    int fichaDes;
};

// An expense record as booked: its classification and its monthly execution, in cents.
struct RecordSums
{
    int ficha = 0;
    int entity = 0;
    int conta = 0;
    QString codlo;
    QString cfpro;
    QString catec;
    QString fonte;
    qint64 dotac = 0;
    std::array<qint64, 12> committed = {};
    std::array<qint64, 12> liquidated = {};
    std::array<qint64, 12> paid = {};
};

class Generator
{
public:
    Generator(FbDatabase& db, int year, const DemoDatabase::Options& options)
        : m_loader(db), m_year(year), m_scale(options.scale > 0 ? options.scale : 1.0),
          m_rng(options.seed * 1000003ull + quint64(year)),
          // Each exercise grows by 4 % on the one before; the catalogue holds 2020.
          m_growth(std::pow(1.04, year - 2020))
    {
    }

    DemoDatabase::Counts run()
    {
        prepareStatements();
        client();
        entities();
        sources();
        parameters();
        accounts();
        revenue();
        expense();
        carriedCommitments();
        cash();
        ledger();
        m_loader.commit();
        m_counts.rows = m_loader.rows();
        return m_counts;
    }

private:
    double amount(double reais) const { return reais * m_scale * m_growth; }
    QDate date(int month, int day) const
    {
        const QDate first(m_year, month, 1);
        return QDate(m_year, month, std::min(day, first.daysInMonth()));
    }
    QDate randomDate(int month) { return date(month, 1 + m_rng.below(QDate(m_year, month, 1).daysInMonth())); }
    QDate lastDay() const { return QDate(m_year, 12, 31); }

    void prepareStatements();
    void client();
    void entities();
    void sources();
    void parameters();
    void accounts();
    void revenue();
    void expense();
    void commitment(RecordSums& record, const ExpenseItem& item, QDate when, qint64 value);
    void monthly(RecordSums& record, const ExpenseItem& item, int month, qint64 value);
    void carriedCommitments();
    void cash();
    void ledger();
    void book(int ug, const char* debit, const char* credit, int month, int ie, qint64 value, const QString& codre = {},
              const QString& catec = {}, const QString& fonte = {}, int fichaRec = 0, int fichaDes = 0);
    // Any creditor but the first, the servants' payroll.
    int supplier() { return 2 + m_rng.below(m_supplierCount - 1); }

    Loader m_loader;
    int m_year;
    double m_scale;
    Rng m_rng;
    double m_growth;
    DemoDatabase::Counts m_counts;

    FbStatement* m_receit = nullptr;
    FbStatement* m_despes = nullptr;
    FbStatement* m_viewliq = nullptr;
    FbStatement* m_rateio = nullptr;
    FbStatement* m_nota = nullptr;

    int m_supplierCount = 0;
    int m_nlanc = 0;
    int m_pkemp = 0;
    int m_ordpg = 0;
    int m_notas = 0;
    // Monthly sums per bank account: [conta][month] collected and paid, in cents.
    QHash<int, std::array<qint64, 12>> m_collected;
    QHash<int, std::array<qint64, 12>> m_paid;
    // Ledger movements summed by account, month and classification before they are booked.
    std::vector<std::pair<LedgerKey, std::pair<qint64, qint64>>> m_ledger;
    QHash<QString, size_t> m_ledgerIndex;
    // Per expense record and month: committed, liquidated, paid.
    std::vector<RecordSums> m_recordSums;
};

void Generator::prepareStatements()
{
    m_receit = &m_loader.prepare(
        QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC, HISTORICO, CONTA, CONTAD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 1)"));
    m_despes = &m_loader.prepare(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA, CATEC, CATEC_STN, CATEC_ANT, "
        "CODLO_ANT, CFPRO_ANT, FONTE_STN, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_viewliq = &m_loader.prepare(QStringLiteral(
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VALOR, DOC) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    m_rateio = &m_loader.prepare(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CONTAD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 1)"));
    m_nota = &m_loader.prepare(QStringLiteral(
        "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, CHAVE_NOTA, NFE_CHAVE_ACESSO, DTATESTO, "
        "DATA_RECEBIMENTO_NF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
}

void Generator::client()
{
    FbStatement& versao = m_loader.prepare(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (?)"));
    // A structure script below the multi-entity threshold: one entity per database.
    m_loader.insert(versao, {15200});

    FbStatement& cadcli = m_loader.prepare(QStringLiteral(
        "INSERT INTO CADCLI (CGC, CLNT1, CLNT2, CLNT3, CID, ENDERE, MEXER, EST, ESTADO, CHAVE, EMPRESA, PRE, PREN, "
        "CON, CONN, TES, TESN, CPFPRE, CPFCON, CEP, HABITANTES, CIDADE_IBGE, COD_MUNIC, PCASP, SEMXML, CICLO_PPA, "
        "CONTROLE_RESERVA, BLOQBANCO, BAIXAEMP_EMPENHAR) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_loader.insert(cadcli, {cnpj(QStringLiteral("123456780001")),
                             DemoDatabase::clientName(),
                             u("Estado de São Paulo"),
                             u("CNPJ da Prefeitura Municipal de Exemplo"),
                             u("Exemplo"),
                             u("Praça da Matriz, 100 - Centro"),
                             QString::number(m_year),
                             u("SP"),
                             u("São Paulo"),
                             u("DEMO-0000-0001"),
                             1,
                             u("Prefeito Municipal"),
                             u("Antônio Exemplar da Silva"),
                             u("Contador"),
                             u("Beatriz Fictícia Souza"),
                             u("Tesoureiro"),
                             u("Carlos Modelo Pereira"),
                             cpf(QStringLiteral("111222333")),
                             cpf(QStringLiteral("444555666")),
                             u("00000-000"),
                             qint64(std::llround(45000 * std::max(1.0, m_scale))),
                             u("3599999"),
                             9999,
                             u("S"),
                             u("N"),
                             2018,
                             u("N"),
                             u("N"),
                             u("N")});

    FbStatement& config =
        m_loader.prepare(QStringLiteral("INSERT INTO CONFIG_BRUX (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)"));
    m_loader.insert(config, {u("CONTAS"), u("RECEITA_DETALHE"), u("S")});
    m_loader.insert(config, {u("CONTAS"), u("CTA_PAG_DESCO"), u("S")});
}

void Generator::entities()
{
    FbStatement& empresa = m_loader.prepare(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, BAIRRO, CNPJ, TIPO, TIPO_PLANO_PREV, CODJUVYK) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Entity& e : kEntities)
        m_loader.insert(empresa, {e.code, u(e.name), u("Praça da Matriz, 100"), u("Centro"),
                                  cnpj(QString::fromLatin1(e.cnpjBase)), e.tipo,
                                  e.plano ? QVariant(u(e.plano)) : QVariant(), e.codJuvyk});

    // The court identity the text-file headers and the documents carry: body code, manager and the
    // persons responsible for commitments and liquidations of each entity, and a fund that delivers
    // its own files.
    FbStatement& identidade = m_loader.prepare(
        QStringLiteral("UPDATE TABEMPRESA SET COD_JUV = ?, CPF_GESTOR = ?, NOME_GESTOR = ?, CPF_ADMIN1 = ?, "
                       "NOME_ADMIN1 = ?, CPF_ADMIN2 = ?, NOME_ADMIN2 = ? WHERE EMPRESA = ?"));
    for (const Entity& e : kEntities) {
        const QString base = QString::fromLatin1(e.cpf9);
        m_loader.insert(identidade, {QString::number(e.code).rightJustified(4, QLatin1Char('0')), cpf(base + u("01")),
                                     u("Maria da Silva Exemplo"), cpf(base + u("02")), u("João Empenho Exemplo"),
                                     cpf(base + u("03")), u("Rita Liquidação Exemplo"), e.code});
    }
    // Who answers for each entity in the header of the court's XML documents, as typed on screen.
    FbStatement& autoridade =
        m_loader.prepare(QStringLiteral("UPDATE TABEMPRESA SET CPF_AUTORID = ? WHERE EMPRESA = ?"));
    for (const Entity& e : kEntities)
        m_loader.insert(autoridade, {cpf(QStringLiteral("529982247")), e.code});
    FbStatement& fundo = m_loader.prepare(
        QStringLiteral("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO, NOMEABREVIADO, COD_JUV, CPF_GESTOR, NOME_GESTOR, "
                       "CODJUVYK, CGC, ENDERECO, BAIRRO, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_loader.insert(fundo, {u("1"), u("Fundo Municipal de Saúde de Exemplo"), u("FMS"), u("0004"), u("52998224725"),
                            u("Maria da Silva Exemplo"), u("9904"), cnpj(QStringLiteral("123456810001")),
                            u("Rua da Saúde, 200"), u("Centro"), u("00000-000")});

    FbStatement& poder = m_loader.prepare(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES (?, ?)"));
    m_loader.insert(poder, {u("01"), u("PODER LEGISLATIVO")});
    m_loader.insert(poder, {u("02"), u("PODER EXECUTIVO")});
    FbStatement& orgao =
        m_loader.prepare(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA) VALUES (?, ?, ?, ?)"));
    for (const Body& b : kBodies)
        m_loader.insert(orgao, {u(b.poder), u(b.orgao), u(b.name), b.entity});

    // Suppliers grow with the square root of the scale: a larger city buys from more firms.
    m_supplierCount = std::max(20, int(std::lround(40 * std::sqrt(m_scale))));
    FbStatement& desfor = m_loader.prepare(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDERECO, CIDADE, UF, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    const int kinds = int(sizeof(kSupplierKinds) / sizeof(kSupplierKinds[0]));
    const int names = int(sizeof(kSupplierNames) / sizeof(kSupplierNames[0]));
    for (int i = 1; i <= m_supplierCount; ++i) {
        const bool person = i % 7 == 0;
        if (i == 1) {
            // The payroll is committed to the servants as one creditor.
            m_loader.insert(desfor, {i, u("Servidores Municipais - Folha de Pagamento"), u("01"),
                                     cnpj(QStringLiteral("123456780001")), u("Praça da Matriz, 100"), u("Exemplo"),
                                     u("SP"), u("00000-000")});
            continue;
        }
        const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString name = person ? u("Prestador Autônomo ") + number
                                    : u(kSupplierKinds[(i - 1) % kinds]) + QLatin1Char(' ') +
                                          u(kSupplierNames[((i - 1) / kinds) % names]) + u(" Ltda - ") + number;
        const QString doc = person ? cpf(QStringLiteral("9%1").arg(i, 8, 10, QLatin1Char('0')))
                                   : cnpj(QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0')) + u("0001"));
        m_loader.insert(desfor, {i, name, person ? u("02") : u("01"), doc, u("Rua das Flores, ") + number, u("Exemplo"),
                                 u("SP"), u("00000-000")});
    }
}

void Generator::sources()
{
    FbStatement& induso =
        m_loader.prepare(QStringLiteral("INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES (?, ?)"));
    m_loader.insert(induso, {u("0"), u("Recursos não destinados à contrapartida")});
    FbStatement& grupo =
        m_loader.prepare(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONGRUPOJUV) VALUES (?, ?, ?)"));
    m_loader.insert(grupo, {u("1"), u("Recursos do Exercício Corrente"), u("1")});
    m_loader.insert(grupo, {u("3"), u("Recursos de Exercícios Anteriores"), u("3")});
    m_loader.insert(grupo, {u("9"), u("Recursos Condicionados"), u("9")});
    FbStatement& codigo = m_loader.prepare(
        QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOJUV) VALUES (?, ?, 'P', ?)"));
    FbStatement& vinculo = m_loader.prepare(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, DESCRICAO, FONCODIGO) VALUES ('100', ?, ?, ?)"));
    for (const Source& s : kSources) {
        m_loader.insert(codigo, {u(s.code), u(s.description), u(s.code)});
        m_loader.insert(vinculo, {u(s.code), u(s.description), u(s.code)});
    }
}

void Generator::parameters()
{
    FbStatement& stn = m_loader.prepare(
        QStringLiteral("INSERT INTO PARAMSTN (BRASAO_STN, IRRF, PACS, PACS_RE_DESP, CONTR, SEMESTRAL, PIB, TIPO_CONTA) "
                       "VALUES ('N', 'N', 'N', 'R', 'N', 'N', 'N', 'N')"));
    m_loader.insert(stn, {});

    FbStatement& signers = m_loader.prepare(QStringLiteral(
        "INSERT INTO PARAMRELATORIO (ID, ASSINAR577, CARGO1, NOME1, CARGO2, NOME2, CARGO3, NOME3, ASSINA1, ASSINA2, "
        "ASSINA3, ASSINA4, ASSINA5, ASSINA6, CPF1, CPF2, CPF13) "
        "VALUES (1, 'N', ?, ?, ?, ?, ?, ?, 'S', 'S', 'S', 'N', 'N', 'N', ?, ?, ?)"));
    m_loader.insert(signers, {u("Prefeito Municipal"), u("Antônio Exemplar da Silva"), u("Contador - CRC SP-000000/O"),
                              u("Beatriz Fictícia Souza"), u("Tesoureiro"), u("Carlos Modelo Pereira"),
                              cpf(QStringLiteral("111222333")), cpf(QStringLiteral("444555666")),
                              cpf(QStringLiteral("777888999"))});

    FbStatement& orc = m_loader.prepare(QStringLiteral(
        "INSERT INTO PARAMORC (DIA, LEI, DTLEI, PERCE, PORCENTO, INDICE, LEI_LDO, LEI_PPA, TIPOLOA, TIPOLDO, TIPOPPA) "
        "VALUES ('10', ?, ?, ?, ?, 25, ?, ?, 1, 1, 1)"));
    m_loader.insert(orc,
                    {QStringLiteral("%1/%2").arg(100 + m_year % 100).arg(m_year - 1),
                     QDateTime(QDate(m_year - 1, 12, 15), QTime(0, 0)), QVariant::fromValue(Decimal(2000, 2)),
                     QVariant::fromValue(Decimal(1500, 2)), QStringLiteral("LDO %1").arg(m_year), u("PPA 2018-2021")});

    FbStatement& meta =
        m_loader.prepare(QStringLiteral("INSERT INTO LDO_META (ANO, COD, DESCRICAO, VCRRA) VALUES (?, ?, ?, ?)"));
    const qint64 primary = cents(amount(1500000));
    const qint64 nominal = cents(amount(-800000));
    m_loader.insert(meta, {QString::number(m_year), 5, u("Meta de Resultado Primário"), money(primary)});
    m_loader.insert(meta, {QString::number(m_year), 6, u("Meta de Resultado Nominal"), money(nominal)});
    m_loader.insert(meta,
                    {QString::number(m_year), 16, u("Meta de Resultado Primário (acima da linha)"), money(primary)});
    m_loader.insert(meta,
                    {QString::number(m_year), 19, u("Meta de Resultado Nominal (abaixo da linha)"), money(nominal)});

    FbStatement& nota = m_loader.prepare(
        QStringLiteral("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', ?, '12', ?)"));
    m_loader.insert(nota,
                    {u("ANEXO III - Demonstrativo da Receita Corrente Líquida"),
                     u("Valores extraídos da execução orçamentária do exercício; dados fictícios de demonstração.")});
}

void Generator::accounts()
{
    FbStatement& plano = m_loader.prepare(
        QStringLiteral("INSERT INTO CONPLA_JUV (BALCO, TITCO, NATUREZA, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, ?)"));
    for (const auto& account : kAccounts) {
        const QString balco = QString::fromLatin1(account[0]);
        const QChar first = balco.at(0);
        const bool debitNature = first == QLatin1Char('1') || first == QLatin1Char('3') || first == QLatin1Char('5');
        m_loader.insert(plano, {balco, u(account[1]), debitNature ? u("D") : u("C"),
                                first == QLatin1Char('1') ? QVariant(u("F")) : QVariant()});
    }

    // Ledger items of the primary and nominal results: which accounts make each balance.
    FbStatement& itens = m_loader.prepare(
        QStringLiteral("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RREO05', ?, ?, 'S', ?)"));
    const QString year = QString::number(m_year);
    m_loader.insert(itens, {year, 190, u("445110000")});
    m_loader.insert(itens, {year, 191, u("344110000")});
    m_loader.insert(itens, {year, 200, u("222110100")});
    m_loader.insert(itens, {year, 203, u("111110100")});
    m_loader.insert(itens, {year, 205, u("114110900")});
}

void Generator::revenue()
{
    FbStatement& recorc = m_loader.prepare(
        QStringLiteral("INSERT INTO RECORC (CODRE, NOMRE, FONGRUPO, FONCODIGO, VALOR) VALUES (?, ?, '1', ?, ?)"));
    FbStatement& recdis = m_loader.prepare(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOMRE, TOTOR, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
        "VINGRUPO, VINCODIGO, FONTE_STN, COMPFR_STN) VALUES (?, ?, ?, ?, ?, ?, '0', '1', ?, ?, '100', ?, ?, ?)"));
    FbStatement& deducoes =
        m_loader.prepare(QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR) VALUES (?, ?, ?)"));
    FbStatement& recalp =
        m_loader.prepare(QStringLiteral("INSERT INTO RECALP (FICHA, DTLAN, VALOR, HISTORICO) VALUES (?, ?, ?, ?)"));

    // Records: FICHA is the position in the catalogue, so deductions find their base.
    std::vector<qint64> forecast(size_t(kRevenueCount), 0);
    std::vector<int> fundebOf(size_t(kRevenueCount), -1); // base record -> its Fundeb deduction
    for (int i = 0; i < kRevenueCount; ++i) {
        const RevenueSheet& r = kRevenue[i];
        const int base = r.deducts ? revenueIndex(r.deducts) : -1;
        if (base >= 0 && r.deductRate >= 0.1)
            fundebOf[size_t(base)] = i;
        const double annual = base >= 0 ? -kRevenue[base].annual * r.deductRate : r.annual;
        // Forecasts are round thousands, as a budget law writes them.
        forecast[size_t(i)] = cents(std::round(amount(annual) / 1000.0) * 1000.0);
        const Source& src = source(r.source);
        m_loader.insert(recdis, {i + 1, r.entity, u(r.code), u(r.name), money(forecast[size_t(i)]),
                                 r.extra ? u("S") : u("N"), u(r.source), QString::fromLatin1(r.source).toInt(),
                                 u(r.source), u(src.fonteStn), r.compfr ? QVariant(u(r.compfr)) : QVariant()});
        if (!r.extra)
            m_loader.insert(recorc, {u(r.code), u(r.name), u(r.source), money(forecast[size_t(i)])});
        if (base >= 0 && r.deductRate >= 0.1)
            m_loader.insert(deducoes, {u(r.code), base + 1, money(forecast[size_t(i)])});
    }

    // Forecast updates in the middle of the year.
    const struct
    {
        const char* code;
        double share;
        int month;
    } updates[] = {{"1118.02.3.1.00.00", 0.04, 6},
                   {"1728.01.1.1.00.00", -0.03, 9},
                   {"1718.01.2.1.00.00", 0.02, 5},
                   {"1718.03.1.1.00.00", 0.10, 8}};
    for (const auto& up : updates) {
        const int i = revenueIndex(up.code);
        m_loader.insert(recalp,
                        {i + 1, date(up.month, 15), money(qint64(std::llround(double(forecast[size_t(i)]) * up.share))),
                         u("Atualização da previsão da receita")});
    }

    // Collections. Every record gets its share of the year's movements by frequency; Fundeb
    // deductions mirror the collections of their base one by one.
    double frequencies = 0;
    for (int i = 0; i < kRevenueCount; ++i)
        frequencies += kRevenue[i].frequency * (fundebOf[size_t(i)] >= 0 ? 2 : 1);
    const double movements = 2000.0 * m_scale;

    for (int i = 0; i < kRevenueCount; ++i) {
        const RevenueSheet& r = kRevenue[i];
        if (r.frequency == 0)
            continue; // Fundeb deductions: booked with their base
        const int base = r.deducts ? revenueIndex(r.deducts) : -1;
        const double realisation = m_rng.between(0.93, 1.05);
        const qint64 total =
            base >= 0 ? -qint64(std::llround(double(cents(amount(kRevenue[base].annual))) * r.deductRate * realisation))
                      : qint64(std::llround(double(cents(amount(r.annual))) * realisation));
        const std::vector<double> weights = monthWeights(r.pattern, m_rng);
        const int count = std::max(1, int(std::llround(movements * r.frequency / frequencies)));
        const int conta = source(r.source).conta;
        const QString history = u("Arrecadação - ") + u(r.name);
        const int fundeb = fundebOf[size_t(i)];
        const QString fundebHistory = fundeb >= 0 ? u(kRevenue[fundeb].name) : QString();

        std::array<qint64, 12> booked = {};
        std::array<qint64, 12> deducted = {};
        for (int month = 1; month <= 12; ++month) {
            const double w = weights[size_t(month - 1)];
            if (w <= 0)
                continue;
            const qint64 monthTotal = qint64(std::llround(double(total) * w));
            const int entries = std::max(1, int(std::llround(double(count) * w)));
            for (qint64 value : split(monthTotal, entries, m_rng)) {
                const QDate when = randomDate(month);
                m_loader.insert(*m_receit, {++m_nlanc, i + 1, base >= 0 ? QVariant(base + 1) : QVariant(), when,
                                            money(value), history, conta});
                ++m_counts.revenueMovements;
                booked[size_t(month - 1)] += value;
                if (fundeb >= 0) {
                    const qint64 deduction = -qint64(std::llround(double(value) * kRevenue[fundeb].deductRate));
                    m_loader.insert(*m_receit,
                                    {++m_nlanc, fundeb + 1, i + 1, when, money(deduction), fundebHistory, conta});
                    ++m_counts.revenueMovements;
                    deducted[size_t(month - 1)] += deduction;
                }
            }
        }

        // The month's collections in the ledger (realised revenue, deductions as debits) and in
        // the bank account that received them. Extra-budget receipts are no revenue.
        if (r.extra)
            continue;
        const QString fonte = u(source(r.source).fonteStn);
        const bool interest = QByteArray(r.code).startsWith("1321");
        for (int month = 1; month <= 12; ++month) {
            const size_t m = size_t(month - 1);
            m_collected[conta][m] += booked[m] + deducted[m];
            book(r.entity, "621100000", "621200000", month, 10, booked[m], digitsOnly(r.code), {}, fonte, i + 1);
            if (fundeb >= 0)
                book(r.entity, "621100000", "621200000", month, 10, deducted[m], digitsOnly(kRevenue[fundeb].code), {},
                     fonte, fundeb + 1);
            if (interest)
                book(r.entity, nullptr, "445110000", month, 10, booked[m]);
        }
    }

    // Opening entries of the forecast.
    for (int i = 0; i < kRevenueCount; ++i) {
        const RevenueSheet& r = kRevenue[i];
        if (r.extra || forecast[size_t(i)] == 0)
            continue;
        const qint64 f = forecast[size_t(i)];
        if (f > 0)
            book(r.entity, "521110000", "621100000", 0, 1, f, digitsOnly(r.code), {}, u(source(r.source).fonteStn),
                 i + 1);
        else
            book(r.entity, "621100000", "521110000", 0, 1, -f, digitsOnly(r.code), {}, u(source(r.source).fonteStn),
                 i + 1);
    }
}

namespace {
const char kDesdisInsert[] =
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, CATEC_STN, "
    "DOTAC, EXTRA, BALCO, RPROC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, FONTE_STN) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '1', ?, ?, '100', ?, ?)";

// The element of a category with a sub-element of its own ("3.3.90.39.00" -> "3.3.90.39.02").
QString detailed(const QString& catec, int subElement)
{
    return catec.left(catec.size() - 2) + QStringLiteral("%1").arg(subElement, 2, 10, QLatin1Char('0'));
}
} // namespace

void Generator::expense()
{
    FbStatement& desdis = m_loader.prepare(QString::fromLatin1(kDesdisInsert));
    FbStatement& desorc = m_loader.prepare(QStringLiteral("INSERT INTO DESORC (EMPRESA, CODLO, CFPRO, CATEC, FONGRUPO, "
                                                          "FONCODIGO, DOTAC) VALUES (?, ?, ?, ?, '1', ?, ?)"));
    FbStatement& desald = m_loader.prepare(QStringLiteral(
        "INSERT INTO DESALD (FICHA, DTLAN, VALOR, IE, REAB_SALDO, HISTORICO) VALUES (?, ?, ?, ?, ?, ?)"));

    // A larger city has more units under each body; amounts per movement stay alike.
    const int units = std::max(1, int(std::lround(std::sqrt(m_scale))));
    const double balance = expenseBalance();
    const int items = int(sizeof(kExpense) / sizeof(kExpense[0]));
    int ficha = 0;
    for (int unit = 1; unit <= units; ++unit) {
        for (int k = 0; k < items; ++k) {
            const ExpenseItem& item = kExpense[k];
            RecordSums record;
            record.ficha = ++ficha;
            record.entity = item.entity;
            record.conta = item.entity == 2 ? 7 : source(item.source).conta;
            record.codlo = u(item.orgao) + QStringLiteral("%1").arg(unit, 3, 10, QLatin1Char('0'));
            record.cfpro = u(item.funcao) + QLatin1Char('.') + u(item.subfuncao) + QLatin1Char('.') + u(item.programa) +
                           QLatin1Char('.') + u(item.acao);
            record.catec = u(item.catec);
            record.fonte = u(source(item.source).fonteStn);
            record.dotac = cents(std::round(amount(item.annual * balance) / units / 100.0) * 100.0);
            m_loader.insert(desdis, {record.ficha, item.entity, record.codlo, record.cfpro, u(item.funcao),
                                     u(item.subfuncao), u(item.programa), u(item.acao), record.catec, record.catec,
                                     money(record.dotac), u("N"), QVariant(), QVariant(), u(item.source),
                                     QString::fromLatin1(item.source).toInt(), u(item.source), record.fonte});
            m_loader.insert(
                desorc, {item.entity, record.codlo, record.cfpro, record.catec, u(item.source), money(record.dotac)});
            m_recordSums.push_back(record);
        }
    }

    // Appropriation changes: part of the contingency reserve moves to the schools' purchases, and
    // the previous exercise's surplus opens a credit for public works.
    int schools = 0;
    for (int k = 0; k < items; ++k)
        if (qstrcmp(kExpense[k].orgao, "0203") == 0 && qstrcmp(kExpense[k].catec, "3.3.90.30.00") == 0)
            schools = k;
    for (size_t i = 0; i < m_recordSums.size(); ++i) {
        const ExpenseItem& item = kExpense[i % size_t(items)];
        RecordSums& record = m_recordSums[i];
        if (item.kind == ExpenseKind::Reserve && item.entity == 1) {
            const qint64 moved = record.dotac * 3 / 10;
            const RecordSums& target = m_recordSums[i - i % size_t(items) + size_t(schools)];
            m_loader.insert(
                desald, {record.ficha, date(4, 10), money(-moved), 1, u("N"), u("Anulação para crédito suplementar")});
            m_loader.insert(desald, {target.ficha, date(4, 10), money(moved), 1, u("N"),
                                     u("Crédito suplementar por anulação da reserva")});
        }
        if (item.kind == ExpenseKind::Capital && qstrcmp(item.orgao, "0201") == 0 && qstrcmp(item.source, "000") == 0)
            m_loader.insert(desald, {record.ficha, date(3, 20), money(record.dotac / 20), 3, u("N"),
                                     u("Crédito suplementar por superávit financeiro")});
    }

    // Commitments. Payroll and debt are committed month by month; purchases and works take the
    // rest of the year's movements by their frequency, four or five movements per commitment.
    int monthlyRecords = 0;
    double frequencies = 0;
    for (size_t i = 0; i < m_recordSums.size(); ++i) {
        const ExpenseItem& item = kExpense[i % size_t(items)];
        if (item.kind == ExpenseKind::Payroll || item.kind == ExpenseKind::Debt)
            ++monthlyRecords;
        frequencies += item.frequency;
    }
    const double remaining = std::max(0.0, 2000.0 * m_scale - 36.0 * monthlyRecords);
    const double commitments = remaining / 4.5;

    for (size_t i = 0; i < m_recordSums.size(); ++i) {
        const ExpenseItem& item = kExpense[i % size_t(items)];
        RecordSums& record = m_recordSums[i];
        const qint64 executed = qint64(double(record.dotac) * m_rng.between(0.82, 0.96));
        switch (item.kind) {
        case ExpenseKind::Payroll:
        case ExpenseKind::Debt: {
            // A thirteenth salary makes December heavier.
            const double december = item.kind == ExpenseKind::Payroll ? 1.8 : 1.0;
            const double weights = 11.0 + december;
            for (int month = 1; month <= 12; ++month) {
                const double w = (month == 12 ? december : 1.0) * m_rng.between(0.98, 1.02) / weights;
                monthly(record, item, month, qint64(double(executed) * w));
            }
            break;
        }
        case ExpenseKind::Purchase:
        case ExpenseKind::Capital: {
            const int count = std::max(1, int(std::llround(commitments * item.frequency / frequencies)));
            for (qint64 value : split(executed, count, m_rng)) {
                const QDate when = QDate(m_year, 1, 10).addDays(m_rng.below(345));
                commitment(record, item, when, value);
            }
            break;
        }
        case ExpenseKind::Reserve:
            break;
        }
    }
}

void Generator::monthly(RecordSums& record, const ExpenseItem& item, int month, qint64 value)
{
    const bool payroll = item.kind == ExpenseKind::Payroll;
    const int pkemp = ++m_pkemp;
    const QDate committed = date(month, 1 + m_rng.below(5));
    const QDate liquidated = payroll ? date(month, 20 + m_rng.below(5)) : committed.addDays(m_rng.below(3));
    const QDate paid = payroll ? date(month, 25 + m_rng.below(4)) : liquidated;
    const QString history = payroll ? u("Folha de pagamento de ") + QDate(m_year, month, 1).toString(u("MM/yyyy"))
                                    : u("Parcela do contrato de financiamento");
    m_loader.insert(*m_despes, {pkemp, pkemp, record.ficha, payroll ? 1 : supplier(), committed, money(value),
                                payroll ? u("ES") : u("OR"), QVariant(), record.catec, detailed(record.catec, 1),
                                QVariant(), QVariant(), QVariant(), record.fonte, history});
    m_loader.insert(*m_viewliq, {pkemp, 1, QVariant(), liquidated, money(value), money(value),
                                 QStringLiteral("FP%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(m_year)});
    m_loader.insert(*m_rateio, {pkemp, 1, ++m_ordpg, paid, money(value), record.entity, record.conta});
    m_counts.expenseMovements += 3;
    record.committed[size_t(month - 1)] += value;
    record.liquidated[size_t(liquidated.month() - 1)] += value;
    record.paid[size_t(paid.month() - 1)] += value;
    m_paid[record.conta][size_t(paid.month() - 1)] += value;
}

void Generator::commitment(RecordSums& record, const ExpenseItem& item, QDate when, qint64 value)
{
    const int pkemp = ++m_pkemp;
    const QString history = u("Empenho para ") +
                            (item.kind == ExpenseKind::Capital ? u("obras e equipamentos") : u("aquisição e serviços"));
    const QString catecStn = detailed(record.catec, 1 + m_rng.below(3));
    const char* tpem = item.kind == ExpenseKind::Capital && m_rng.chance(0.3) ? "GL" : "OR";
    m_loader.insert(*m_despes, {pkemp, pkemp, record.ficha, supplier(), when, money(value), u(tpem), QVariant(),
                                record.catec, catecStn, QVariant(), QVariant(), QVariant(), record.fonte, history});
    ++m_counts.expenseMovements;
    record.committed[size_t(when.month() - 1)] += value;

    // A few commitments are annulled unused; the annulment points at the commitment.
    if (m_rng.chance(0.03)) {
        const QDate annulled = when.addDays(10 + m_rng.below(50));
        if (annulled <= lastDay()) {
            const int annulment = ++m_pkemp;
            m_loader.insert(*m_despes, {annulment, annulment, record.ficha, supplier(), annulled, money(-value),
                                        u(tpem), pkemp, record.catec, catecStn, QVariant(), QVariant(), QVariant(),
                                        record.fonte, u("Anulação de empenho")});
            ++m_counts.expenseMovements;
            record.committed[size_t(annulled.month() - 1)] -= value;
        }
        return;
    }

    // Liquidations in one to three parts; what would fall after 31 December stays unliquidated.
    const int parts = 1 + m_rng.below(3);
    const std::vector<qint64> shares = split(value, parts, m_rng);
    QDate previous = when;
    for (int k = 1; k <= parts; ++k) {
        const QDate liquidated = previous.addDays(3 + m_rng.below(38));
        if (liquidated > lastDay())
            break;
        previous = liquidated;
        const qint64 part = shares[size_t(k - 1)];
        const QString doc = QStringLiteral("NF %1").arg(pkemp * 10 + k);
        m_loader.insert(*m_viewliq, {pkemp, k, QVariant(), liquidated, money(part), money(part), doc});
        ++m_counts.expenseMovements;
        record.liquidated[size_t(liquidated.month() - 1)] += part;

        if (m_notas < 60 && item.kind == ExpenseKind::Purchase) {
            ++m_notas;
            QString key;
            for (int d = 0; d < 44; ++d)
                key += QLatin1Char(char('0' + m_rng.below(10)));
            // Two invoices keep their key in the older column, written with separators.
            const bool oldKey = m_notas <= 2;
            m_loader.insert(*m_nota,
                            {pkemp, k, QString::number(1000 + m_notas), u("1"), liquidated.addDays(-2), money(part),
                             oldKey ? QVariant(u("NFe-") + key.left(22) + u(" ") + key.mid(22)) : QVariant(),
                             oldKey ? QVariant() : QVariant(key), liquidated, liquidated.addDays(-1)});
        }

        // Now and then a liquidation is annulled before payment.
        if (m_rng.chance(0.01)) {
            const QDate annulled = liquidated.addDays(2 + m_rng.below(4));
            if (annulled <= lastDay()) {
                m_loader.insert(*m_viewliq,
                                {pkemp, parts + k, k, annulled, money(-part), money(-part), u("Anulação de ") + doc});
                ++m_counts.expenseMovements;
                record.liquidated[size_t(annulled.month() - 1)] -= part;
            }
            continue;
        }
        const QDate paid = liquidated.addDays(2 + m_rng.below(29));
        if (paid > lastDay())
            continue;
        m_loader.insert(*m_rateio, {pkemp, k, ++m_ordpg, paid, money(part), record.entity, record.conta});
        ++m_counts.expenseMovements;
        record.paid[size_t(paid.month() - 1)] += part;
        m_paid[record.conta][size_t(paid.month() - 1)] += part;
    }
}

void Generator::carriedCommitments()
{
    // Commitments of the two exercises before, carried on the unpaid-commitments accounts:
    // processed ones (liquidated then) wait for payment, the others for liquidation.
    const struct
    {
        int entity;
        const char* orgao;
        const char* funcao;
        const char* catec;
        const char* source;
        bool processed;
    } carried[] = {
        {1, "0203", "12.361.0003.2003", "3.3.90.30.00", "001", true},
        {1, "0204", "10.301.0004.2004", "3.3.90.39.00", "002", false},
        {1, "0201", "15.451.0005.1005", "4.4.90.51.00", "000", false},
        {1, "0202", "04.122.0002.2010", "3.1.91.13.00", "000", false},
        {2, "0101", "01.031.0006.2006", "3.3.90.39.00", "000", true},
    };
    FbStatement& desdis = m_loader.prepare(QString::fromLatin1(kDesdisInsert));
    int ficha = m_recordSums.empty() ? 0 : m_recordSums.back().ficha;
    const int perRecord = std::max(3, int(std::lround(3 * std::sqrt(m_scale))));
    for (const auto& c : carried) {
        ++ficha;
        const QString codlo = u(c.orgao) + u("001");
        const QString fonte = u(source(c.source).fonteStn);
        const int conta = c.entity == 2 ? 7 : source(c.source).conta;
        m_loader.insert(desdis, {ficha, c.entity, codlo, u(c.funcao), QString::fromLatin1(c.funcao).left(2),
                                 QString::fromLatin1(c.funcao).mid(3, 3), QString::fromLatin1(c.funcao).mid(7, 4),
                                 QString::fromLatin1(c.funcao).mid(12, 4), u(c.catec), u(c.catec), money(0), u("S"),
                                 c.processed ? u("321110101") : u("321110201"), c.processed ? u("S") : u("N"),
                                 u(c.source), QString::fromLatin1(c.source).toInt(), u(c.source), fonte});
        for (int n = 0; n < perRecord; ++n) {
            const int pkemp = ++m_pkemp;
            const int age = m_rng.chance(0.75) ? 1 : 2;
            const QDate when = QDate(m_year - age, 1, 15).addDays(m_rng.below(330));
            const qint64 value = cents(amount(m_rng.between(8000, 60000)) / std::sqrt(std::max(1.0, m_scale)));
            m_loader.insert(*m_despes, {pkemp, pkemp, ficha, supplier(), when, money(value), u("OR"), QVariant(),
                                        u(c.catec), QVariant(), u(c.catec), codlo, u(c.funcao), fonte,
                                        u("Restos a pagar de ") + QString::number(when.year())});
            ++m_counts.expenseMovements;
            const QDate settled = QDate(m_year, 1, 20).addDays(m_rng.below(300));
            if (m_rng.chance(0.12)) {
                const int annulment = ++m_pkemp;
                m_loader.insert(*m_despes, {annulment, annulment, ficha, supplier(), settled, money(-value), u("OR"),
                                            pkemp, u(c.catec), QVariant(), u(c.catec), codlo, u(c.funcao), fonte,
                                            u("Cancelamento de restos a pagar")});
                ++m_counts.expenseMovements;
                continue;
            }
            if (!c.processed) {
                if (m_rng.chance(0.3))
                    continue; // still waiting for its liquidation
                m_loader.insert(*m_viewliq, {pkemp, 1, QVariant(), settled, money(value), money(value),
                                             QStringLiteral("NF %1").arg(pkemp * 10 + 1)});
                ++m_counts.expenseMovements;
            }
            const QDate paid = settled.addDays(5 + m_rng.below(20));
            if (paid > lastDay() || m_rng.chance(0.2))
                continue;
            m_loader.insert(*m_rateio, {pkemp, 1, ++m_ordpg, paid, money(value), c.entity, conta});
            ++m_counts.expenseMovements;
            m_paid[conta][size_t(paid.month() - 1)] += value;
        }
    }
}

void Generator::cash()
{
    const struct
    {
        int conta;
        const char* name;
        const char* banco;
        const char* tipo;
        int entity;
        const char* source;
        double opening;
    } accounts[] = {
        {1, "Movimento Geral", "001", nullptr, 1, "000", 3200000},
        {2, "FUNDEB", "001", "FU", 1, "018", 800000},
        {3, "Educação - Impostos", "104", nullptr, 1, "001", 500000},
        {4, "Saúde", "104", nullptr, 1, "002", 1100000},
        {5, "Regime Próprio de Previdência", "001", nullptr, 3, "050", 18000000},
        {6, "Alienação de Bens", "001", nullptr, 1, "092", 250000},
        {7, "Câmara Municipal - Movimento", "001", nullptr, 2, "000", 150000},
    };
    FbStatement& descon = m_loader.prepare(
        QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BANCO, AGENCIA, NUMERO, TIPO, BALCO, EMPRESA, FONCODIGO) "
                       "VALUES (?, ?, ?, '0001', ?, ?, '111110600', ?, ?)"));
    FbStatement& detalhe = m_loader.prepare(QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONTE_STN) "
        "VALUES (?, 1, ?, '1', ?, '100', ?, ?)"));
    FbStatement& ordcai = m_loader.prepare(
        QStringLiteral("INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, NOME, DEBIT, CREDI) VALUES (?, 1, ?, ?, ?, ?)"));
    qint64 openingTotal = 0;
    for (const auto& a : accounts) {
        const Source& src = source(a.source);
        m_loader.insert(descon, {a.conta, u(a.name), u(a.banco), QStringLiteral("%1-0").arg(10000 + a.conta),
                                 a.tipo ? QVariant(u(a.tipo)) : QVariant(), a.entity, u(a.source)});
        m_loader.insert(detalhe, {a.conta, u(a.name), u(a.source), u(a.source), u(src.fonteStn)});
        const qint64 opening = cents(amount(a.opening));
        openingTotal += opening;
        m_loader.insert(ordcai, {a.conta, QDate(m_year, 1, 1), u("SALDO DE BALANCO"), money(0), money(opening)});
        const std::array<qint64, 12> in = m_collected.value(a.conta);
        const std::array<qint64, 12> out = m_paid.value(a.conta);
        for (int month = 1; month <= 12; ++month) {
            const qint64 net = in[size_t(month - 1)];
            const qint64 debit = out[size_t(month - 1)] + (net < 0 ? -net : 0);
            const qint64 credit = net > 0 ? net : 0;
            if (debit || credit)
                m_loader.insert(ordcai, {a.conta, date(month, 31), u("Movimento do mês"), money(debit), money(credit)});
        }
    }

    // Ledger: bank balances, the pension fund's investments and the contractual debt.
    book(1, "111110100", nullptr, 0, 1, openingTotal);
    book(3, "111110600", nullptr, 0, 1, cents(amount(18000000)), {}, {}, u("1.410.0000"));
    book(3, "114110900", nullptr, 0, 1, cents(amount(60000000)), {}, {}, u("1.410.0000"));
    book(1, nullptr, "222110100", 0, 1, cents(amount(30000000)));
    for (int month = 1; month <= 12; ++month) {
        qint64 in = 0;
        qint64 out = 0;
        for (const auto& a : accounts) {
            in += m_collected.value(a.conta)[size_t(month - 1)];
            out += m_paid.value(a.conta)[size_t(month - 1)];
        }
        book(1, "111110100", nullptr, month, 10, in);
        book(1, nullptr, "111110100", month, 10, out);
        const qint64 invested = m_collected.value(5)[size_t(month - 1)] * 4 / 10;
        book(3, "114110900", "111110600", month, 10, invested, {}, {}, u("1.410.0000"));
    }
}

void Generator::ledger()
{
    const int items = int(sizeof(kExpense) / sizeof(kExpense[0]));
    for (size_t i = 0; i < m_recordSums.size(); ++i) {
        const RecordSums& r = m_recordSums[i];
        const ExpenseItem& item = kExpense[i % size_t(items)];
        book(r.entity, "522110100", "622110000", 0, 1, r.dotac, {}, r.catec, r.fonte, 0, r.ficha);
        for (int month = 1; month <= 12; ++month) {
            const size_t m = size_t(month - 1);
            book(r.entity, "622110000", "622130100", month, 10, r.committed[m], {}, r.catec, r.fonte, 0, r.ficha);
            book(r.entity, "622130100", "622130300", month, 10, r.liquidated[m], {}, r.catec, r.fonte, 0, r.ficha);
            book(r.entity, "622130300", "622130400", month, 10, r.paid[m], {}, r.catec, r.fonte, 0, r.ficha);
            if (item.kind == ExpenseKind::Debt)
                book(1, r.catec.startsWith(QLatin1String("4.6")) ? "222110100" : "344110000", nullptr, month, 10,
                     r.paid[m]);
        }
    }

    FbStatement& condia = m_loader.prepare(QStringLiteral(
        "INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, CODRE, CATEC, CDCATEC, CDCATEC_STN, ISF, "
        "FONTE_STN, FICHA_REC, FICHA_DES, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const auto& entry : m_ledger) {
        const LedgerKey& k = entry.first;
        const QDate when = k.month == 0 ? QDate(m_year, 1, 1) : date(k.month, 31);
        const QVariant catec = k.catec.isEmpty() ? QVariant() : QVariant(k.catec);
        m_loader.insert(condia,
                        {k.ug, k.balco, when, when.month(), k.ie, money(entry.second.first), money(entry.second.second),
                         k.codre.isEmpty() ? QVariant() : QVariant(k.codre), catec, catec, catec,
                         k.balco.startsWith(QLatin1Char('1')) ? QVariant(u("F")) : QVariant(),
                         k.fonte.isEmpty() ? QVariant() : QVariant(k.fonte),
                         k.fichaRec ? QVariant(k.fichaRec) : QVariant(), k.fichaDes ? QVariant(k.fichaDes) : QVariant(),
                         k.month == 0 ? u("Abertura do exercício") : u("Movimento do mês")});
    }
}

// Adds `value` to the debit of one account and the credit of the other (either may be null for
// a one-sided opening entry), summed per account, month and classification.
void Generator::book(int ug, const char* debit, const char* credit, int month, int ie, qint64 value,
                     const QString& codre, const QString& catec, const QString& fonte, int fichaRec, int fichaDes)
{
    if (value == 0)
        return;
    if (value < 0) {
        std::swap(debit, credit);
        value = -value;
    }
    const auto post = [&](const char* account, bool isDebit) {
        if (!account)
            return;
        LedgerKey key{ug, QString::fromLatin1(account), month, ie, codre, catec, fonte, fichaRec, fichaDes};
        const QString id = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                               .arg(ug)
                               .arg(key.balco)
                               .arg(month)
                               .arg(ie)
                               .arg(codre, catec, fonte)
                               .arg(fichaRec)
                               .arg(fichaDes);
        auto it = m_ledgerIndex.find(id);
        if (it == m_ledgerIndex.end()) {
            it = m_ledgerIndex.insert(id, m_ledger.size());
            m_ledger.push_back({key, {0, 0}});
        }
        auto& sums = m_ledger[*it].second;
        (isDebit ? sums.first : sums.second) += value;
    };
    post(debit, true);
    post(credit, false);
}

} // namespace

DemoDatabase::DemoDatabase(FbDatabase& db, int year, const Options& options)
    : m_db(db), m_year(year), m_options(options)
{
}

namespace {

// The pension institute's pay-as-you-go plan (the "plano financeiro"), on sources of its own
// ('1.420'): the contributions it collects, the retirements and pensions it pays and the treasury's
// contributions that cover its deficit, in the court ledger. Added after the rest of the exercise,
// from amounts of its own, so the other records keep their numbers.
DemoDatabase::Counts planoFinanceiro(FbDatabase& db, int year, double scale)
{
    DemoDatabase::Counts counts;
    const auto maximo = [&](const char* sql) {
        return SqlQuery::firstValue(db, QLatin1String(sql)).value_or(0).toInt();
    };
    int ficha = maximo("SELECT COALESCE(MAX(FICHA), 0) FROM RECDIS");
    int dotacao = maximo("SELECT COALESCE(MAX(FICHA), 0) FROM DESDIS");
    int pkemp = maximo("SELECT COALESCE(MAX(PKEMP), 0) FROM DESPES");
    const int porMes = std::max(1, int(std::lround(2 * scale)));
    const auto reais = [&](double valor) {
        return QVariant::fromValue(Decimal::fromDouble(std::round(valor * scale * 100.0) / 100.0, 2));
    };
    const auto ultimo = [year](int mes) { return QDate(year, mes, 1).addMonths(1).addDays(-1); };

    FbTransaction tr(db);
    tr.start();
    FbStatement(tr, QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOJUV) VALUES "
                                   "('051', 'Recursos do RPPS - Plano Financeiro', 'P', '051')"))
        .execute({});
    FbStatement(tr, QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, DESCRICAO, FONCODIGO) VALUES ('100', "
                                   "'051', 'Recursos do RPPS - Plano Financeiro', '051')"))
        .execute({});
    counts.rows += 2;

    FbStatement recdis(tr, QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOMRE, TOTOR, EXTRA, FONINDUSO, "
                                          "FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONTE_STN) VALUES (?, 3, ?, ?, ?, "
                                          "'N', '0', '1', '051', '100', '051', '1.420.0000')"));
    FbStatement receit(tr, QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTORICO) VALUES (?, ?, ?, "
                                          "?, 'Arrecadação do plano financeiro')"));
    const struct
    {
        const char* codre;
        const char* nome;
        double anual;
    } receitas[] = {{"1218.01.1.1.00.00", "Contribuição do Servidor Ativo Civil - Plano Financeiro", 1200000},
                    {"1218.01.2.1.00.00", "Contribuição do Servidor Inativo Civil - Plano Financeiro", 240000},
                    {"7218.03.1.1.00.00", "Contribuição Patronal - Plano Financeiro - Intraorçamentária", 1500000}};
    int lancamento = maximo("SELECT COALESCE(MAX(NLANC), 0) FROM RECEIT");
    for (const auto& r : receitas) {
        recdis.execute({++ficha, QString::fromUtf8(r.codre), QString::fromUtf8(r.nome), reais(r.anual)});
        ++counts.rows;
        for (int mes = 1; mes <= 12; ++mes)
            for (int n = 1; n <= porMes; ++n) {
                receit.execute(
                    {++lancamento, ficha, QDate(year, mes, std::min(28, 5 * n)), reais(r.anual * 0.97 / 12 / porMes)});
                ++counts.revenueMovements;
            }
    }

    FbStatement desdis(tr, QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
                                          "PROJATIV, CATEC, CATEC_STN, DOTAC, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, "
                                          "VINGRUPO, VINCODIGO, FONTE_STN) VALUES (?, 3, '0205', '09', '272', '0007', "
                                          "'2009', ?, ?, ?, 'N', '0', '1', '051', '100', '051', '1.420.0000')"));
    FbStatement despes(tr, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, CATEC, "
                                          "CATEC_STN, FONTE_STN, HISTORICO) VALUES (?, ?, ?, ?, ?, 'OR', ?, ?, "
                                          "'1.420.0000', 'Folha de inativos e pensionistas')"));
    FbStatement viewliq(
        tr, QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, VALOR) VALUES (?, 1, ?, ?, ?)"));
    FbStatement pagamento(
        tr,
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR, EMPRESA) VALUES (?, 1, ?, ?, 3)"));
    const struct
    {
        const char* catec;
        const char* catecStn;
        double anual;
    } despesas[] = {{"3.1.90.01.00", "3.1.90.01.01", 2400000}, {"3.1.90.03.00", "3.1.90.03.01", 900000}};
    for (const auto& d : despesas) {
        desdis.execute({++dotacao, QString::fromLatin1(d.catec), QString::fromLatin1(d.catec), reais(d.anual)});
        ++counts.rows;
        for (int mes = 1; mes <= 12; ++mes)
            for (int n = 1; n <= porMes; ++n) {
                const QVariant valor = reais(d.anual * 0.96 / 12 / porMes);
                const QDate dia = ultimo(mes).addDays(-n);
                despes.execute({++pkemp, pkemp, dotacao, dia, valor, QString::fromLatin1(d.catec),
                                QString::fromLatin1(d.catecStn)});
                // December's last payroll is left liquidated and unpaid, as the year closes.
                viewliq.execute({pkemp, dia, valor, valor});
                counts.expenseMovements += 2;
                if (mes < 12 || n > 1) {
                    pagamento.execute({pkemp, dia, valor});
                    ++counts.expenseMovements;
                }
            }
    }

    // The treasury's monthly contribution that covers the plan's deficit.
    FbStatement condia(tr, QStringLiteral("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, ISF, "
                                          "FONTE_STN, HISTORICO) VALUES (3, ?, ?, ?, 10, ?, ?, ?, '1.420.0000', "
                                          "'Aporte para cobertura de insuficiência financeira')"));
    for (int mes = 1; mes <= 12; ++mes) {
        const QVariant aporte = reais(110000);
        const QVariant zero = QVariant::fromValue(Decimal::fromDouble(0, 2));
        condia.execute({QStringLiteral("451320101"), ultimo(mes), mes, zero, aporte, QVariant()});
        condia.execute({QStringLiteral("111110602"), ultimo(mes), mes, aporte, zero, QStringLiteral("F")});
        counts.rows += 2;
    }
    tr.commit();
    counts.rows += counts.revenueMovements + counts.expenseMovements;
    return counts;
}

} // namespace

DemoDatabase::Counts DemoDatabase::seed()
{
    // Plain indexes are switched off while the rows go in and rebuilt afterwards: one sort per
    // index is much cheaper than a million random insertions into it. Key indexes stay, they
    // check the rows.
    QStringList indexes;
    {
        SqlQuery list(
            m_db,
            QStringLiteral(
                "SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
                "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS C "
                "WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME)"));
        while (list.next())
            indexes << list.value(0).toString();
    }
    for (const QString& index : indexes)
        m_db.executeImmediate(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(index));
    Generator generator(m_db, m_year, m_options);
    Counts counts = generator.run();
    const Counts financeiro = planoFinanceiro(m_db, m_year, m_options.scale > 0 ? m_options.scale : 1.0);
    counts.revenueMovements += financeiro.revenueMovements;
    counts.expenseMovements += financeiro.expenseMovements;
    counts.rows += financeiro.rows;
    demoObras(m_db, m_year);
    for (const QString& index : indexes)
        m_db.executeImmediate(QStringLiteral("ALTER INDEX %1 ACTIVE").arg(index));
    counts.rows += DemoPlanejamento::insere(m_db, m_year);
    counts.rows += DemoLdo::insere(m_db, m_year);
    counts.rows += DemoPessoas::insere(m_db, m_year);
    const DemoCodeRelations::Counts relations = DemoCodeRelations::seed(m_db, m_year);
    counts.revenueMovements += relations.receipts;
    counts.expenseMovements += relations.liquidations;
    counts.rows += relations.rows;
    counts.rows += DemoExecucao::insere(m_db);
    const Counts educacao = DemoEducacao::insere(m_db, m_year);
    counts.revenueMovements += educacao.revenueMovements;
    counts.expenseMovements += educacao.expenseMovements;
    counts.rows += educacao.rows;
    counts.rows += DemoLoa::insere(m_db);
    counts.rows += DemoContasAnuais::insere(m_db, m_year);
    counts.rows += DemoDividaFluxos::insere(m_db, m_year);
    demoNotasExplicativas(m_db, m_year);
    counts.rows += DemoLicitacoes::insere(m_db, m_year);
    counts.rows += demoExecucaoRestosSaude(m_db, m_year);
    counts.rows += DemoDemonstrativos::insere(m_db, m_year);
    const Counts anexo14 = DemoAnexo14::insere(m_db, m_year);
    counts.expenseMovements += anexo14.expenseMovements;
    counts.revenueMovements += anexo14.revenueMovements;
    counts.rows += anexo14.rows;
    counts.rows += DemoQuadro7::insere(m_db);
    counts.rows += DemoRegimesPrevidencia::insere(m_db, m_year);
    counts.rows += DemoDividaRgf::insere(m_db, m_year);
    counts.rows += DemoGarantiasCredito::insere(m_db, m_year);
    counts.rows += DemoRgf5::insere(m_db, m_year);
    // Last: every row is in by now.
    updateStatistics();
    return counts;
}

void DemoDatabase::updateStatistics()
{
    // Indexes created on empty tables keep a selectivity of zero until it is computed again, and the
    // optimizer then takes a scan of a whole table for the cheapest plan: a real database gets its
    // statistics from its maintenance, the generated one gets them here.
    QStringList indexes;
    {
        SqlQuery q(m_db, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, "
                                        "0) = 0 AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0"));
        while (q.next())
            indexes << q.value(0).toString();
    }
    for (const QString& index : indexes)
        m_db.executeImmediate(QStringLiteral("SET STATISTICS INDEX %1").arg(index));
}

QList<QPair<QString, QString>> DemoDatabase::courtRevenueCodes()
{
    QList<QPair<QString, QString>> rows;
    for (const RevenueSheet& r : kRevenue)
        if (!r.extra)
            rows.append({courtRevenueCode(r.code), QLatin1Char(' ') + u(r.name)});
    std::sort(rows.begin(), rows.end());
    return rows;
}
