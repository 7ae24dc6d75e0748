#include "schema/DemoDatabase.h"

#include "schema/DemoAnexo14.h"
#include "schema/DemoCatalogo.h"
#include "schema/DemoCodeRelations.h"
#include "schema/DemoContasAnuais.h"
#include "schema/DemoDemonstrativos.h"
#include "schema/DemoDividaRgf.h"
#include "schema/DemoExecucao.h"
#include "schema/DemoLdo.h"
#include "schema/DemoLicitacoes.h"
#include "schema/DemoLoa.h"
#include "schema/DemoNotas.h"
#include "schema/DemoObras.h"
#include "schema/DemoPessoas.h"
#include "schema/DemoPlanejamento.h"
#include "schema/DemoQuadro7.h"
#include "schema/DemoRazao.h"
#include "schema/DemoRegimesPrevidencia.h"
#include "schema/DemoRgf5.h"

#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace DemoCatalogo;

namespace {

constexpr int kAbertura = DemoRazao::kAbertura;
constexpr int kCancelamento = DemoRazao::kCancelamento;
constexpr int kMovimento = DemoRazao::kMovimento;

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

QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Splits `total` cents into `parts` shares of random size whose sum is exactly `total`.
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

// Month weights of a pattern (sum 1); sporadic sheets collect in three months chosen by the rng.
std::vector<double> monthWeights(Padrao pattern, Rng& rng)
{
    std::vector<double> w(12, 0.0);
    switch (pattern) {
    case Padrao::Uniforme:
        for (double& x : w)
            x = rng.between(0.85, 1.15);
        break;
    case Padrao::PicoIptu:
        for (double& x : w)
            x = 0.35 / 9 * rng.between(0.85, 1.15);
        w[1] = 0.30;
        w[2] = 0.20;
        w[3] = 0.15;
        break;
    case Padrao::PicoIpva:
        for (double& x : w)
            x = 0.30 / 9 * rng.between(0.85, 1.15);
        w[0] = 0.35;
        w[1] = 0.20;
        w[2] = 0.15;
        break;
    case Padrao::Julho:
        w[6] = 1;
        break;
    case Padrao::Dezembro:
        w[11] = 1;
        break;
    case Padrao::Esporadico:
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

// A bank account and one of its details: each detail holds the cash of one source.
using Detalhe = std::pair<int, int>;
using PorMes = std::array<qint64, 12>;

Detalhe detalheDe(Recurso r)
{
    const Fonte& f = fonte(r);
    return {f.conta, f.contad};
}

// The pension fund's investments, an account of their own.
Detalhe detalheDasAplicacoes()
{
    for (const ContaBancaria& c : contasBancarias())
        if (c.aplicacao)
            return {c.conta, detalheDaFonte(c, fonte(Recurso::Rpps))};
    return detalheDe(Recurso::Rpps);
}

int entidadeDaConta(int conta)
{
    for (const ContaBancaria& c : contasBancarias())
        if (c.conta == conta)
            return c.entidade;
    return 1;
}

// The pension fund's cash and investments: from 2022 the chart tells its plans apart, and the fund
// holds a single one, the pension plan.
struct ContaRpps
{
    const char* ate2021;
    const char* desde2022;
    const char* titulo2022;
};
const ContaRpps kContasRpps[] = {
    {"111110600", "111110603", "Bancos Conta Movimento - RPPS - Plano Previdenciário"},
    {"114110900", "114410100", "Aplicações Financeiras do RPPS - Plano Previdenciário"},
};

// `conta` under the chart of `ano`: the pension fund's accounts of the earlier years become those of
// the pension plan.
const char* contaDoAno(const char* conta, int ano)
{
    if (ano >= 2022)
        for (const ContaRpps& c : kContasRpps)
            if (qstrcmp(conta, c.ate2021) == 0)
                return c.desde2022;
    return conta;
}

// The ledger account of an entity's bank accounts.
const char* contaCaixa(int entidade, int ano)
{
    return entidade == 3 ? contaDoAno("111110600", ano) : "111110100";
}

// The ledger account of a bank account's balance: the pension fund's investments, or its entity's cash.
const char* contaDoBanco(const ContaBancaria& c, int ano)
{
    return c.aplicacao ? contaDoAno("114110900", ano) : contaCaixa(c.entidade, ano);
}

const Fonte* fontePorStn(const QString& stn, int ano)
{
    for (const Fonte& f : fontes())
        if (fonteStn(f, ano) == stn)
            return &f;
    return nullptr;
}

// FUNDEB's two sources: its receipts are to be spent in the year they arrive.
bool doFundeb(Recurso r)
{
    return r == Recurso::Fundeb70 || r == Recurso::Fundeb30;
}

bool vinculadaComReceita(Recurso r)
{
    switch (r) {
    case Recurso::Fundeb70:
    case Recurso::Fundeb30:
    case Recurso::SalarioEducacao:
    case Recurso::Sus:
    case Recurso::Convenio:
    case Recurso::OperacaoCredito:
    case Recurso::Alienacao:
    case Recurso::Transito:
        return true;
    default:
        return false;
    }
}

// What the town's own taxes pay for: the ordinary source and the shares of education and health
// moved out of it, the chamber's twelfths and the pay-as-you-go plan's cover.
bool doTesouro(Recurso r)
{
    return r == Recurso::Ordinario || r == Recurso::Educacao || r == Recurso::Saude;
}

// The revenue's patrimonial side (the variation, or the asset or liability it changes), by its code
// of 2019.
const char* contaDaReceita(const QString& codigo)
{
    if (codigo.startsWith(QLatin1String("1121")))
        return "412100000";
    if (codigo.startsWith(QLatin1String("11")))
        return "411100000";
    if (codigo.startsWith(QLatin1String("1218")))
        return "421100000";
    if (codigo.startsWith(QLatin1String("12")))
        return "424000000";
    if (codigo.startsWith(QLatin1String("1321")))
        return "445110000";
    if (codigo.startsWith(QLatin1String("13")) || codigo.startsWith(QLatin1String("14")) ||
        codigo.startsWith(QLatin1String("15")) || codigo.startsWith(QLatin1String("16")))
        return "433100000";
    if (codigo.startsWith(QLatin1String("1728")))
        return "452200000";
    if (codigo.startsWith(QLatin1String("1758")))
        return "452400000";
    if (codigo.startsWith(QLatin1String("17")) || codigo.startsWith(QLatin1String("24")))
        return "452100000";
    if (codigo.startsWith(QLatin1String("21")))
        return "222110101";
    if (codigo.startsWith(QLatin1String("22")))
        return "123110000";
    if (codigo.startsWith(QLatin1String("72")))
        return "421200000";
    return "499900000";
}

// The expense's patrimonial side at liquidation: the variation or the asset (or the liability an
// amortization lowers), and the liability it leaves until paid.
const char* contaDaDespesa(const QString& catec)
{
    if (catec.startsWith(QLatin1String("3.1.91")))
        return "312110000";
    if (catec.startsWith(QLatin1String("3.1.90.01")))
        return "321110000";
    if (catec.startsWith(QLatin1String("3.1.90.03")))
        return "322110000";
    if (catec.startsWith(QLatin1String("3.1")))
        return "311110000";
    if (catec.startsWith(QLatin1String("3.2")))
        return "344110000";
    if (catec.startsWith(QLatin1String("3.3.90.30")))
        return "331110000";
    if (catec.startsWith(QLatin1String("4.4.90.51")))
        return "123210000";
    if (catec.startsWith(QLatin1String("4.4")))
        return "123110000";
    if (catec.startsWith(QLatin1String("4.6")))
        return "212110201";
    return "332110000";
}

const char* passivoDaDespesa(const QString& catec)
{
    return catec.startsWith(QLatin1String("3.1")) ? "211110100" : "213110100";
}

// The element of a category with a sub-element of its own ("3.3.90.39" -> "3.3.90.39.02"); a
// category already at that level stays.
QString detalhada(const QString& catec, int subElemento)
{
    if (catec.size() > 9)
        return catec;
    return catec + QStringLiteral(".%1").arg(subElemento, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------------------------------------

// Inserts rows through statements prepared once, committing (retaining) every few thousand rows
// so that neither the undo log nor the memory grows with the size of the exercise. Without a
// database it only counts: the generator then runs an exercise to learn how it closes.
class Loader
{
public:
    explicit Loader(FbDatabase* db)
    {
        if (db) {
            m_tr = std::make_unique<TransactionGuard>(*db);
        }
    }

    FbStatement* prepare(const QString& sql)
    {
        if (!m_tr)
            return nullptr;
        m_statements.push_back(std::make_unique<FbStatement>(*m_tr, sql));
        return m_statements.back().get();
    }
    void insert(FbStatement* statement, const QVariantList& values)
    {
        ++m_rows;
        if (!statement)
            return;
        statement->execute(values);
        if (++m_pending >= 20000) {
            m_tr->commitRetaining();
            m_pending = 0;
        }
    }
    void commit()
    {
        m_statements.clear();
        if (m_tr)
            m_tr->commit();
    }
    bool writes() const { return m_tr != nullptr; }
    qint64 rows() const { return m_rows; }

private:
    std::unique_ptr<TransactionGuard> m_tr;
    std::vector<std::unique_ptr<FbStatement>> m_statements;
    int m_pending = 0;
    qint64 m_rows = 0;
};

// A commitment left unpaid at the end of an exercise, carried into the next: its processed part
// (liquidated) and the part still to liquidate, with the classification it had.
struct Resto
{
    int entidade = 1;
    QString codlo;
    QString cfpro;
    QString catec;
    QString catecStn;
    QString etapa;
    Recurso recurso = Recurso::Ordinario;
    int fornecedor = 2;
    QDate data;
    int pkempOrigem = 0;
    qint64 processado = 0;
    qint64 naoProcessado = 0;
    QDate liquidacao;
    int patronal = 0; // the RPPS plan that collects it when paid
};

// What an exercise brings from the one before: the cash of each bank account's detail, the
// commitments still unpaid, the balances of the balance-sheet and memorandum accounts (their source
// by the family's code, which every exercise keeps) and the closing exercise's ledger.
struct Abertura
{
    int ano = 0;
    std::map<Detalhe, qint64> caixa;
    std::vector<Resto> restos;
    std::vector<DemoRazao::Saldo> saldos;
    std::shared_ptr<const DemoRazao> razaoAnterior;
};

// An expense record of the exercise as booked: its classification and its monthly execution.
struct Registro
{
    int ficha = 0;
    const Despesa* item = nullptr;
    int entidade = 0;
    QString codlo;
    QString cfpro;
    QString catec;
    Recurso recurso = Recurso::Ordinario;
    qint64 dotacao = 0;
    qint64 creditos = 0;
    qint64 empenhado = 0; // committed in the exercise, less the annulments
    PorMes pago = {};
};

// A cash movement of a bank account's detail booked on its own (transfers between sources and
// entities, the withholdings paid over).
struct MovimentoCaixa
{
    Detalhe detalhe;
    QDate dia;
    QString nome;
    qint64 entrada = 0;
    qint64 saida = 0;
};

class Generator
{
public:
    Generator(FbDatabase* db, int year, const DemoDatabase::Options& options, const Abertura& abertura)
        : m_loader(db), m_year(year), m_scale(options.scale > 0 ? options.scale : 1.0),
          m_rng(options.seed * 1000003ull + quint64(year)),
          // Each exercise grows by 4 % on the one before; the catalogue holds 2020.
          m_growth(std::pow(1.04, year - 2020)), m_abertura(abertura), m_razao(std::make_shared<DemoRazao>())
    {
    }

    DemoDatabase::Counts run()
    {
        prepareStatements();
        plan();
        client();
        entities();
        sources();
        parameters();
        accounts();
        revenueSheets();
        expense();
        carriedCommitments();
        healthCarriedExecution();
        collections();
        withholdings();
        memorandum();
        treasury();
        cash();
        ledger();
        m_loader.commit();
        m_counts.rows = m_loader.rows();
        return m_counts;
    }

    // How this exercise closes: the next one's opening.
    Abertura closing() const;
    std::shared_ptr<const DemoRazao> razao() const { return m_razao; }
    const std::vector<Registro>& records() const { return m_records; }

private:
    double amount(double reais) const { return reais * m_scale * m_growth; }
    QDate date(int month, int day) const
    {
        const QDate first(m_year, month, 1);
        return QDate(m_year, month, std::min(day, first.daysInMonth()));
    }
    QDate randomDate(int month) { return date(month, 1 + m_rng.below(QDate(m_year, month, 1).daysInMonth())); }
    QDate lastDay() const { return QDate(m_year, 12, 31); }
    // Any creditor but the first, the servants' payroll.
    int supplier() { return 2 + m_rng.below(m_supplierCount - 1); }
    QString stn(Recurso r) const { return fonteStn(fonte(r), m_year); }
    DemoRazao::Classificacao classeCaixa(Recurso r) const
    {
        DemoRazao::Classificacao c;
        c.fonte = stn(r);
        c.complemento = complemento(fonte(r), m_year);
        return c;
    }
    // The complement of an expense's source: the source's own, but from 2022 the pension fund's
    // retirements and pensions name the power whose former servants they pay, the executive's (1111
    // of the pension plan, 2111 of the financial plan), by which the personnel annexes count and
    // deduct them.
    QString complementoDespesa(Recurso r, const QString& catec) const
    {
        const bool beneficio =
            catec.startsWith(QLatin1String("3.1.90.01")) || catec.startsWith(QLatin1String("3.1.90.03"));
        if (m_year >= 2022 && beneficio && (r == Recurso::Rpps || r == Recurso::RppsFinanceiro))
            return r == Recurso::Rpps ? QStringLiteral("1111") : QStringLiteral("2111");
        return complemento(fonte(r), m_year);
    }
    DemoRazao::Classificacao classeDespesa(const Registro& r) const
    {
        DemoRazao::Classificacao c = classeCaixa(r.recurso);
        c.complemento = complementoDespesa(r.recurso, r.catec);
        c.catec = r.catec;
        c.fichaDes = r.ficha;
        c.funcao = r.cfpro.left(2);
        c.subfuncao = r.cfpro.mid(3, 3);
        return c;
    }

    void prepareStatements();
    void plan();
    void client();
    void entities();
    void sources();
    void parameters();
    void accounts();
    void revenueSheets();
    void expense();
    // A month's commitment of a payroll or a debt, liquidated and paid in the month (December's
    // payroll of the treasury's resources in January); `purpose`, when given, is its history, and
    // a record of purchases takes it as one invoice.
    void monthly(Registro& record, int month, qint64 value, const QString& purpose = QString());
    // What FUNDEB's receipts of the year (`received`) leave after the year's commitments, spent in
    // December.
    void fundebLeftover(qint64 received);
    void commitment(Registro& record, QDate when, qint64 value);
    // Inserts a commitment of the exercise on `record` (an annulment of `annulled` when `value` is
    // negative) and books it: the record's committed amount and the ledger's credit committed.
    void insertCommitment(Registro& record, int pkemp, int annulled, int supplierCode, QDate when, qint64 value,
                          const QString& tpem, const QString& catecStn, const QString& history);
    void carriedCommitments();
    void healthCarriedExecution();
    void collections();
    void withholdings();
    void memorandum();
    void treasury();
    // The contractual obligations of the works committed and not yet liquidated (a negative amount
    // takes them out).
    void contract(int ug, int month, qint64 value)
    {
        m_razao->lanca(ug, "712310000", "812310000", month, kMovimento, value);
    }
    void cash();
    void ledger();

    // Cash in (or out, when negative) of a bank account's detail in a month.
    void flow(Detalhe d, int month, qint64 in, qint64 out)
    {
        m_in[d][size_t(month - 1)] += in;
        m_out[d][size_t(month - 1)] += out;
    }
    // Pays a liquidated amount of `record` on `when`: the bank account's payment, the ledger.
    void pay(Registro& record, int pkemp, int numsub, QDate when, qint64 value);
    // The ledger's payment of an expense classified `c`: its liability against the entity's cash, which
    // holds the source under the source's own complement.
    void payFromCash(int entidade, const QString& catec, Recurso recurso, int month, qint64 value,
                     const DemoRazao::Classificacao& c)
    {
        DemoRazao::Classificacao cash = c;
        cash.complemento = complemento(fonte(recurso), m_year);
        m_razao->lancaEntre(entidade, passivoDaDespesa(catec), c, entidade, contaCaixa(entidade, m_year), cash, month,
                            kMovimento, value);
    }
    void leaveUnpaid(const Registro& record, int pkemp, QDate committed, QDate liquidated, qint64 processed,
                     qint64 unprocessed, const QString& catecStn, int supplierCode);

    Loader m_loader;
    int m_year;
    double m_scale;
    Rng m_rng;
    double m_growth;
    const Abertura& m_abertura;
    std::shared_ptr<DemoRazao> m_razao;
    DemoDatabase::Counts m_counts;

    FbStatement* m_receit = nullptr;
    FbStatement* m_despes = nullptr;
    FbStatement* m_viewliq = nullptr;
    FbStatement* m_rateio = nullptr;
    FbStatement* m_nota = nullptr;
    FbStatement* m_desald = nullptr;

    int m_supplierCount = 0;
    int m_nlanc = 0;
    int m_pkemp = 0;
    int m_ordpg = 0;
    int m_notas = 0;
    int m_ficha = 0;
    int m_units = 1;

    // The plan of the exercise: forecast per revenue sheet, appropriation per catalogue item.
    std::vector<qint64> m_forecast;
    std::vector<qint64> m_appropriation;
    qint64 m_surplusCredit = 0;
    std::vector<Registro> m_records;
    // Receipts of the withholding sheets, by their position (income tax, ISS, social security,
    // alimony).
    std::vector<int> m_withholdingSheets;

    std::map<Detalhe, PorMes> m_in;
    std::map<Detalhe, PorMes> m_out;
    std::vector<MovimentoCaixa> m_moves;
    // The payments of the month as the withholdings see them: payment order, record, value, date.
    struct Payment
    {
        int ordpg;
        int pkemp;
        int numsub;
        const Registro* record;
        qint64 value;
        QDate when;
        Detalhe account;
    };
    std::vector<Payment> m_payments;
    // Employer's contributions paid per month, per plan (1 and 2).
    std::array<PorMes, 3> m_patronal = {};
    std::vector<Resto> m_unpaid;
    // What became of each of health's carried commitments.
    struct Destino
    {
        int ano;
        qint64 valor;
        QDate cancelado;
        QDate pago;
    };
    std::vector<Destino> m_healthCarried;
    std::map<Recurso, qint64> m_unpaidBySource;
    std::map<Detalhe, qint64> m_closingCash;
    // December's withholdings, held in each account until paid over in January.
    std::map<Detalhe, qint64> m_heldInDecember;
};

// ---------------------------------------------------------------------------------------------

void Generator::prepareStatements()
{
    m_receit = m_loader.prepare(
        QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, VAREC, HISTORICO, CONTA, CONTAD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    m_despes = m_loader.prepare(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA, CATEC, CATEC_STN, CATEC_ANT, "
        "CODLO_ANT, CFPRO_ANT, FONTE_STN, COMPFR_STN, HISTORICO, ANO_RESTO, PKEMPR, FRG, FRC, FONRO) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_viewliq = m_loader.prepare(QStringLiteral(
        "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, VALOR, DOC, NUMSUB_JUV) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?)"));
    m_rateio = m_loader.prepare(
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, ORDPG, DTLAN, VALOR, EMPRESA, CONTA, CONTAD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    m_nota = m_loader.prepare(QStringLiteral(
        "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, CHAVE_NOTA, NFE_CHAVE_ACESSO, DTATESTO, "
        "DATA_RECEBIMENTO_NF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_desald = m_loader.prepare(QStringLiteral(
        "INSERT INTO DESALD (FICHA, DTLAN, VALOR, IE, REAB_SALDO, HISTORICO, DECRETO) VALUES (?, ?, ?, ?, 'N', ?, ?)"));
}

// The budget law: the revenue forecast of every sheet and the appropriations that spend it, source by
// source. The sources with revenue of their own appropriate a little less than they expect; the
// town's own taxes pay for ordinary expense, education and health, the chamber, the employer's
// contributions and the cover of the pay-as-you-go plan.
void Generator::plan()
{
    const QList<Receita>& sheets = receitas();
    const QList<Despesa>& items = despesas();
    m_units = std::max(1, int(std::lround(std::sqrt(m_scale))));
    m_forecast.assign(size_t(sheets.size()), 0);
    m_appropriation.assign(size_t(items.size()), 0);

    std::vector<double> base(size_t(items.size()));
    for (int k = 0; k < items.size(); ++k)
        base[size_t(k)] = amount(items.at(k).anual);
    const auto patronalBase = [&](int plano) {
        double s = 0;
        for (int k = 0; k < items.size(); ++k)
            if (items.at(k).patronal == plano)
                s += base[size_t(k)];
        return s;
    };

    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        if (ehDeducao(r) || r.intra)
            continue;
        // Forecasts are round thousands, as a budget law writes them.
        m_forecast[size_t(i)] = cents(std::round(amount(r.anual) / 1000.0) * 1000.0);
    }
    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        if (r.intra)
            m_forecast[size_t(i)] = cents(std::round(patronalBase(r.intra) / 1000.0) * 1000.0);
        else if (ehDeducao(r))
            m_forecast[size_t(i)] =
                -cents(std::round(double(m_forecast[size_t(indiceReceita(r.deduz))]) * r.taxa / 100000.0) * 1000.0);
    }
    std::map<Recurso, double> revenue;
    for (int i = 0; i < sheets.size(); ++i)
        revenue[sheets.at(i).recurso] += double(m_forecast[size_t(i)]) / 100.0;

    // A third of the ordinary resources' financial surplus of the year before (its cash less what it
    // still owes) opens a credit for public works.
    qint64 surplus = 0;
    const auto cash = m_abertura.caixa.find(detalheDe(Recurso::Ordinario));
    if (cash != m_abertura.caixa.end())
        surplus = cash->second;
    for (const Resto& r : m_abertura.restos)
        if (r.entidade == 1 && r.recurso == Recurso::Ordinario)
            surplus -= r.processado + r.naoProcessado;
    m_surplusCredit = std::max<qint64>(0, surplus / 3);

    std::map<Recurso, double> spent;
    double treasury = 0;
    for (int k = 0; k < items.size(); ++k) {
        const Despesa& d = items.at(k);
        if (d.tipo == Tipo::Reserva && d.recurso == Recurso::Rpps)
            continue;
        spent[d.recurso] += base[size_t(k)];
        if (doTesouro(d.recurso))
            treasury += base[size_t(k)];
    }
    const double cover = std::max(0.0, spent[Recurso::RppsFinanceiro] - revenue[Recurso::RppsFinanceiro]);
    for (int k = 0; k < items.size(); ++k) {
        const Despesa& d = items.at(k);
        double factor = 1.0;
        if (doTesouro(d.recurso))
            factor = (revenue[Recurso::Ordinario] - cover) / treasury;
        else if (vinculadaComReceita(d.recurso))
            factor = (doFundeb(d.recurso) ? 1.0 : 0.97) * revenue[d.recurso] / spent[d.recurso];
        double value = base[size_t(k)] * factor;
        // The pension fund's reserve holds what the year's revenue leaves after the benefits.
        if (d.tipo == Tipo::Reserva && d.recurso == Recurso::Rpps)
            value = std::max(0.0, revenue[Recurso::Rpps] - spent[Recurso::Rpps]);
        m_appropriation[size_t(k)] = cents(std::round(value / 100.0) * 100.0);
    }
}

void Generator::client()
{
    FbStatement* versao = m_loader.prepare(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (?)"));
    // A structure script below the multi-entity threshold: one entity per database.
    m_loader.insert(versao, {15200});

    FbStatement* cadcli = m_loader.prepare(QStringLiteral(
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
                             m_year <= 2021 ? 2018 : 2022,
                             u("N"),
                             u("N"),
                             u("N")});

    FbStatement* config =
        m_loader.prepare(QStringLiteral("INSERT INTO CONFIG_BRUX (MODULO, PARAMETRO, VALOR) VALUES (?, ?, ?)"));
    m_loader.insert(config, {u("CONTAS"), u("RECEITA_DETALHE"), u("S")});
    m_loader.insert(config, {u("CONTAS"), u("CTA_PAG_DESCO"), u("S")});
}

const char* const kSupplierKinds[] = {"Comercial",  "Construtora",        "Distribuidora", "Papelaria",
                                      "Auto Posto", "Transportes",        "Clínica",       "Informática",
                                      "Gráfica",    "Materiais Elétricos"};
const char* const kSupplierNames[] = {"Alvorada",    "Boa Vista",  "Horizonte",   "Primavera", "São Bento",
                                      "Santa Clara", "Vale Verde", "Ipê Amarelo", "Três Rios", "Serra Azul"};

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

void Generator::entities()
{
    FbStatement* empresa = m_loader.prepare(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, BAIRRO, CNPJ, TIPO, TIPO_PLANO_PREV, CODJUVYK) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const Entidade& e : entidades())
        m_loader.insert(empresa, {e.codigo, u(e.nome), u("Praça da Matriz, 100"), u("Centro"),
                                  cnpj(QString::fromLatin1(e.cnpjBase)), e.tipo,
                                  e.plano ? QVariant(u(e.plano)) : QVariant(), e.codJuvyk});

    // The court identity the text-file headers and the documents carry: body code, manager and the
    // persons responsible for commitments and liquidations of each entity, and a fund that delivers
    // its own files.
    FbStatement* identidade = m_loader.prepare(
        QStringLiteral("UPDATE TABEMPRESA SET COD_JUV = ?, CPF_GESTOR = ?, NOME_GESTOR = ?, CPF_ADMIN1 = ?, "
                       "NOME_ADMIN1 = ?, CPF_ADMIN2 = ?, NOME_ADMIN2 = ?, CPF_AUTORID = ? WHERE EMPRESA = ?"));
    for (const Entidade& e : entidades()) {
        const QString base = QString::fromLatin1(e.cpf9);
        m_loader.insert(identidade, {QString::number(e.codigo).rightJustified(4, QLatin1Char('0')), cpf(base + u("01")),
                                     u("Maria da Silva Exemplo"), cpf(base + u("02")), u("João Empenho Exemplo"),
                                     cpf(base + u("03")), u("Rita Liquidação Exemplo"),
                                     cpf(QStringLiteral("529982247")), e.codigo});
    }
    FbStatement* fundo = m_loader.prepare(
        QStringLiteral("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO, NOMEABREVIADO, COD_JUV, CPF_GESTOR, NOME_GESTOR, "
                       "CODJUVYK, CGC, ENDERECO, BAIRRO, CEP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    m_loader.insert(fundo, {u("1"), u("Fundo Municipal de Saúde de Exemplo"), u("FMS"), u("0004"), u("52998224725"),
                            u("Maria da Silva Exemplo"), u("9904"), cnpj(QStringLiteral("123456810001")),
                            u("Rua da Saúde, 200"), u("Centro"), u("00000-000")});

    FbStatement* poder = m_loader.prepare(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES (?, ?)"));
    m_loader.insert(poder, {u("01"), u("PODER LEGISLATIVO")});
    m_loader.insert(poder, {u("02"), u("PODER EXECUTIVO")});
    FbStatement* orgao =
        m_loader.prepare(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME, EMPRESA) VALUES (?, ?, ?, ?)"));
    for (const Body& b : kBodies)
        m_loader.insert(orgao, {u(b.poder), u(b.orgao), u(b.name), b.entity});

    // Suppliers grow with the square root of the scale: a larger city buys from more firms.
    m_supplierCount = std::max(20, int(std::lround(40 * std::sqrt(m_scale))));
    FbStatement* desfor = m_loader.prepare(QStringLiteral(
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
    FbStatement* induso =
        m_loader.prepare(QStringLiteral("INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES (?, ?)"));
    m_loader.insert(induso, {u("0"), u("Recursos não destinados à contrapartida")});
    FbStatement* grupo =
        m_loader.prepare(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONGRUPOJUV) VALUES (?, ?, ?)"));
    m_loader.insert(grupo, {u("1"), u("Recursos do Exercício Corrente"), u("1")});
    m_loader.insert(grupo, {u("3"), u("Recursos de Exercícios Anteriores"), u("3")});
    m_loader.insert(grupo, {u("9"), u("Recursos Condicionados"), u("9")});
    FbStatement* codigo = m_loader.prepare(
        QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOJUV) VALUES (?, ?, 'P', ?)"));
    FbStatement* vinculo = m_loader.prepare(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, DESCRICAO, FONCODIGO) VALUES ('100', ?, ?, ?)"));
    FbStatement* federal = m_loader.prepare(QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES (?, ?)"));
    for (const Fonte& f : fontes()) {
        const QString code = u(f.codigo);
        m_loader.insert(codigo, {code, descricao(f, m_year), code});
        m_loader.insert(vinculo, {code, descricao(f, m_year), code});
        m_loader.insert(federal, {stn(f.recurso), descricao(f, m_year)});
    }
}

void Generator::parameters()
{
    FbStatement* stnParams = m_loader.prepare(
        QStringLiteral("INSERT INTO PARAMSTN (BRASAO_STN, IRRF, PACS, PACS_RE_DESP, CONTR, SEMESTRAL, PIB, TIPO_CONTA) "
                       "VALUES ('N', 'N', 'N', 'R', 'N', 'N', 'N', 'N')"));
    m_loader.insert(stnParams, {});

    FbStatement* signers = m_loader.prepare(QStringLiteral(
        "INSERT INTO PARAMRELATORIO (ID, ASSINAR577, CARGO1, NOME1, CARGO2, NOME2, CARGO3, NOME3, ASSINA1, ASSINA2, "
        "ASSINA3, ASSINA4, ASSINA5, ASSINA6, CPF1, CPF2, CPF13) "
        "VALUES (1, 'N', ?, ?, ?, ?, ?, ?, 'S', 'S', 'S', 'N', 'N', 'N', ?, ?, ?)"));
    m_loader.insert(signers, {u("Prefeito Municipal"), u("Antônio Exemplar da Silva"), u("Contador - CRC SP-000000/O"),
                              u("Beatriz Fictícia Souza"), u("Tesoureiro"), u("Carlos Modelo Pereira"),
                              cpf(QStringLiteral("111222333")), cpf(QStringLiteral("444555666")),
                              cpf(QStringLiteral("777888999"))});

    FbStatement* orc = m_loader.prepare(QStringLiteral(
        "INSERT INTO PARAMORC (DIA, LEI, DTLEI, PERCE, PORCENTO, INDICE, LEI_LDO, LEI_PPA, TIPOLOA, TIPOLDO, TIPOPPA) "
        "VALUES ('10', ?, ?, ?, ?, 16, ?, ?, 1, 1, 1)"));
    m_loader.insert(orc, {QStringLiteral("%1/%2").arg(100 + m_year % 100).arg(m_year - 1),
                          QDateTime(QDate(m_year - 1, 12, 15), QTime(0, 0)), QVariant::fromValue(Decimal(2000, 2)),
                          QVariant::fromValue(Decimal(1500, 2)), QStringLiteral("LDO %1").arg(m_year),
                          m_year <= 2021 ? u("PPA 2018-2021") : u("PPA 2022-2025")});

    FbStatement* meta =
        m_loader.prepare(QStringLiteral("INSERT INTO LDO_META (ANO, COD, DESCRICAO, VCRRA) VALUES (?, ?, ?, ?)"));
    const qint64 primary = cents(amount(1500000));
    const qint64 nominal = cents(amount(-800000));
    m_loader.insert(meta, {QString::number(m_year), 5, u("Meta de Resultado Primário"), money(primary)});
    m_loader.insert(meta, {QString::number(m_year), 6, u("Meta de Resultado Nominal"), money(nominal)});
    m_loader.insert(meta,
                    {QString::number(m_year), 16, u("Meta de Resultado Primário (acima da linha)"), money(primary)});
    m_loader.insert(meta,
                    {QString::number(m_year), 19, u("Meta de Resultado Nominal (abaixo da linha)"), money(nominal)});

    FbStatement* nota = m_loader.prepare(
        QStringLiteral("INSERT INTO LC101_NOTA (TIPO, ANEXO, PERIODO, NOTAEXPLICATIVA) VALUES ('RRE', ?, '12', ?)"));
    m_loader.insert(nota,
                    {u("ANEXO III - Demonstrativo da Receita Corrente Líquida"),
                     u("Valores extraídos da execução orçamentária do exercício; dados fictícios de demonstração.")});
}

void Generator::accounts()
{
    FbStatement* plano = m_loader.prepare(
        QStringLiteral("INSERT INTO CONPLA_JUV (BALCO, TITCO, NATUREZA, IDENTIFICADOR_SUP_FINAN) VALUES (?, ?, ?, ?)"));
    std::vector<std::pair<const char*, const char*>> contas;
    for (const auto& [conta, titulo] : DemoRazao::plano())
        if (contaDoAno(conta, m_year) == conta)
            contas.emplace_back(conta, titulo);
    if (m_year >= 2022)
        for (const ContaRpps& c : kContasRpps)
            contas.emplace_back(c.desde2022, c.titulo2022);
    for (const auto& [conta, titulo] : contas) {
        const QString balco = QString::fromLatin1(conta);
        const QChar first = balco.at(0);
        const bool debitNature = first == QLatin1Char('1') || first == QLatin1Char('3') || first == QLatin1Char('5') ||
                                 first == QLatin1Char('7');
        // The financial surplus counts the cash and what it owes short of a budget authorisation.
        QVariant isf;
        if (balco.startsWith(QLatin1String("111")) || balco.startsWith(QLatin1String("114")) ||
            balco.startsWith(QLatin1String("2111")) || balco.startsWith(QLatin1String("2131")) ||
            balco.startsWith(QLatin1String("218")))
            isf = u("F");
        else if (first == QLatin1Char('1') || first == QLatin1Char('2'))
            isf = u("P");
        m_loader.insert(plano, {balco, u(titulo), debitNature ? u("D") : u("C"), isf});
    }

    // Ledger items of the primary and nominal results: which accounts make each balance.
    FbStatement* itens = m_loader.prepare(
        QStringLiteral("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RREO05', ?, ?, 'S', ?)"));
    const QString year = QString::number(m_year);
    m_loader.insert(itens, {year, 190, u("445110000")});
    m_loader.insert(itens, {year, 191, u("344110000")});
    m_loader.insert(itens, {year, 200, u("222110101")});
    m_loader.insert(itens, {year, 200, u("212110201")});
    m_loader.insert(itens, {year, 203, u("111110100")});
    m_loader.insert(itens, {year, 205, u(contaDoAno("114110900", m_year))});
}

// ---------------------------------------------------------------------------------------------
// Revenue

void Generator::revenueSheets()
{
    FbStatement* recorc = m_loader.prepare(
        QStringLiteral("INSERT INTO RECORC (CODRE, NOMRE, FONGRUPO, FONCODIGO, VALOR) VALUES (?, ?, '1', ?, ?)"));
    FbStatement* recdis = m_loader.prepare(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOMRE, TOTOR, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, "
        "VINGRUPO, VINCODIGO, FONTE_STN, COMPFR_STN) VALUES (?, ?, ?, ?, ?, 'N', '0', '1', ?, ?, '100', ?, ?, ?)"));
    FbStatement* deducoes =
        m_loader.prepare(QStringLiteral("INSERT INTO RECORC_DEDUCOES (CODRE_REF, FICHA, VALOR) VALUES (?, ?, ?)"));
    FbStatement* recalp =
        m_loader.prepare(QStringLiteral("INSERT INTO RECALP (FICHA, DTLAN, VALOR, HISTORICO) VALUES (?, ?, ?, ?)"));

    // Records: FICHA is the position in the catalogue, so deductions find their base. The budget law
    // lists each code once, with the sum of its sheets.
    const QList<Receita>& sheets = receitas();
    std::map<QString, std::pair<Receita, qint64>> law;
    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        const Fonte& f = fonte(r.recurso);
        const QString code = codigo(r, m_year);
        m_loader.insert(recdis, {i + 1, r.entidade, code, u(r.nome), money(m_forecast[size_t(i)]), u(f.codigo),
                                 QString::fromLatin1(f.codigo).toInt(), u(f.codigo), stn(r.recurso),
                                 r.complemento ? QVariant(u(r.complemento)) : QVariant()});
        auto& entry = law[code];
        if (entry.second == 0)
            entry.first = r;
        entry.second += m_forecast[size_t(i)];
        if (ehDeducao(r))
            m_loader.insert(deducoes, {code, indiceReceita(r.deduz) + 1, money(m_forecast[size_t(i)])});
    }
    for (const auto& [code, entry] : law)
        m_loader.insert(recorc, {code, u(entry.first.nome), u(fonte(entry.first.recurso).codigo), money(entry.second)});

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
        const int i = indiceReceita(up.code);
        const qint64 value = qint64(std::llround(double(m_forecast[size_t(i)]) * up.share));
        m_loader.insert(recalp, {i + 1, date(up.month, 15), money(value), u("Atualização da previsão da receita")});
        const Receita& r = sheets.at(i);
        DemoRazao::Classificacao c = classeCaixa(r.recurso);
        c.codre = soDigitos(codigo(r, m_year));
        c.fichaRec = i + 1;
        m_razao->lanca(r.entidade, "521210100", "621100000", up.month, kMovimento, value, c);
    }

    // Opening entries of the forecast.
    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        const qint64 f = m_forecast[size_t(i)];
        DemoRazao::Classificacao c = classeCaixa(r.recurso);
        c.codre = soDigitos(codigo(r, m_year));
        c.fichaRec = i + 1;
        if (f > 0)
            m_razao->lanca(r.entidade, "521110000", "621100000", 0, kAbertura, f, c);
        else
            m_razao->lanca(r.entidade, "621100000", "521120000", 0, kAbertura, -f, c);
    }
}

void Generator::collections()
{
    const QList<Receita>& sheets = receitas();
    std::vector<int> fundebOf(size_t(sheets.size()), -1); // base sheet -> its FUNDEB deduction
    for (int i = 0; i < sheets.size(); ++i)
        if (ehFundeb(sheets.at(i)))
            fundebOf[size_t(indiceReceita(sheets.at(i).deduz))] = i;

    // Collections. Every sheet gets its share of the year's movements by frequency; FUNDEB
    // deductions mirror the collections of their base one by one.
    double frequencies = 0;
    for (int i = 0; i < sheets.size(); ++i)
        frequencies += sheets.at(i).frequencia * (fundebOf[size_t(i)] >= 0 ? 2 : 1);
    const double movements = 2000.0 * m_scale;
    qint64 fundebReceived = 0;

    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        const int base = r.deduz ? indiceReceita(r.deduz) : -1;
        const Detalhe account = r.entidade == 2 ? Detalhe{7, 1} : detalheDe(r.recurso);
        const QString code = codigo(r, m_year);
        DemoRazao::Classificacao c = classeCaixa(r.recurso);
        c.codre = soDigitos(code);
        c.fichaRec = i + 1;
        const char* counterpart = contaDaReceita(QString::fromLatin1(base >= 0 ? r.deduz : r.codigo));
        const char* cashAccount = contaCaixa(r.entidade, m_year);

        // The employer's contributions arrive as the entities' payroll pays them, one receipt a month.
        if (r.intra) {
            for (int month = 1; month <= 12; ++month) {
                const qint64 value = m_patronal[size_t(r.intra)][size_t(month - 1)];
                if (value == 0)
                    continue;
                m_loader.insert(m_receit,
                                {++m_nlanc, i + 1, QVariant(), date(month, 28), money(value),
                                 u("Contribuição patronal recebida - ") + u(r.nome), account.first, account.second});
                ++m_counts.revenueMovements;
                flow(account, month, value, 0);
                m_razao->lanca(r.entidade, "621100000", "621200000", month, kMovimento, value, c);
                m_razao->lanca(r.entidade, cashAccount, counterpart, month, kMovimento, value, c);
            }
            continue;
        }
        if (r.frequencia == 0)
            continue; // FUNDEB deductions: booked with their base

        const double realisation = m_rng.between(0.95, 1.04);
        const qint64 total = base >= 0 ? -qint64(std::llround(double(m_forecast[size_t(base)]) * r.taxa * realisation))
                                       : qint64(std::llround(double(m_forecast[size_t(i)]) * realisation));
        const std::vector<double> weights = monthWeights(r.padrao, m_rng);
        const int count = std::max(1, int(std::llround(movements * r.frequencia / frequencies)));
        const QString history = u("Arrecadação - ") + u(r.nome);
        const int fundeb = fundebOf[size_t(i)];
        const QString fundebHistory = fundeb >= 0 ? u(sheets.at(fundeb).nome) : QString();
        DemoRazao::Classificacao cFundeb = c;
        if (fundeb >= 0) {
            cFundeb.codre = soDigitos(codigo(sheets.at(fundeb), m_year));
            cFundeb.fichaRec = fundeb + 1;
        }

        PorMes booked = {};
        PorMes deducted = {};
        for (int month = 1; month <= 12; ++month) {
            const double w = weights[size_t(month - 1)];
            if (w <= 0)
                continue;
            const qint64 monthTotal = qint64(std::llround(double(total) * w));
            const int entries = std::max(1, int(std::llround(double(count) * w)));
            for (qint64 value : split(monthTotal, entries, m_rng)) {
                const QDate when = randomDate(month);
                m_loader.insert(m_receit, {++m_nlanc, i + 1, base >= 0 ? QVariant(base + 1) : QVariant(), when,
                                           money(value), history, account.first, account.second});
                ++m_counts.revenueMovements;
                booked[size_t(month - 1)] += value;
                if (fundeb >= 0) {
                    const qint64 deduction = -qint64(std::llround(double(value) * sheets.at(fundeb).taxa));
                    m_loader.insert(m_receit, {++m_nlanc, fundeb + 1, i + 1, when, money(deduction), fundebHistory,
                                               account.first, account.second});
                    ++m_counts.revenueMovements;
                    deducted[size_t(month - 1)] += deduction;
                }
            }
        }

        // The month's collections in the ledger (realised revenue, deductions as debits), in the
        // patrimonial accounts and in the bank account that received them.
        for (int month = 1; month <= 12; ++month) {
            const size_t m = size_t(month - 1);
            if (base < 0 && doFundeb(r.recurso))
                fundebReceived += booked[m];
            flow(account, month, booked[m] + deducted[m], 0);
            m_razao->lanca(r.entidade, "621100000", "621200000", month, kMovimento, booked[m], c);
            m_razao->lanca(r.entidade, cashAccount, counterpart, month, kMovimento, booked[m], c);
            if (fundeb >= 0) {
                m_razao->lanca(r.entidade, "621100000", "621200000", month, kMovimento, deducted[m], cFundeb);
                m_razao->lanca(r.entidade, "352440000", cashAccount, month, kMovimento, -deducted[m], cFundeb);
            }
        }
    }
    fundebLeftover(fundebReceived);
}

// FUNDEB's receipts are spent in the year they arrive: what the year's payroll leaves of the share
// for the education professionals (three quarters of the receipts, above the 70 % the law asks from
// 2021 and the 60 % before) goes to them as a bonus with December's payroll, and what is left beyond
// 3 % of the receipts (the law lets 10 % from 2021, 5 % before, pass to the next exercise) to the
// bonus and the schools' purchases, as far as their appropriations go.
void Generator::fundebLeftover(qint64 received)
{
    qint64 professionals = 0;
    qint64 committed = 0;
    for (const Registro& r : m_records) {
        if (!doFundeb(r.recurso))
            continue;
        committed += r.empenhado;
        if (r.recurso == Recurso::Fundeb70)
            professionals += r.empenhado;
    }
    const qint64 applied = received * 97 / 100;
    const auto spend = [&](Recurso recurso, qint64 value, const QString& purpose) {
        for (Registro& r : m_records) {
            if (r.recurso != recurso || !r.item || r.item->tipo == Tipo::Reserva || value <= 0)
                continue;
            const qint64 part = std::min(value, r.dotacao + r.creditos - r.empenhado);
            if (part <= 0)
                continue;
            monthly(r, 12, part, purpose);
            value -= part;
            committed += part;
        }
    };
    spend(Recurso::Fundeb70, std::max(received * 3 / 4 - professionals, applied - committed),
          u("Abono aos profissionais da educação básica - FUNDEB"));
    spend(Recurso::Fundeb30, applied - committed, u("Aquisição de material escolar com o saldo do FUNDEB"));
}

// ---------------------------------------------------------------------------------------------
// Expense

namespace {
const char kDesdisInsert[] =
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, CATEC_STN, "
    "DOTAC, EXTRA, BALCO, RPROC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, FONTE_STN, COMPFR_STN, "
    "TIPO_BRUX, TIPO_MSC, CREDITO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '1', ?, ?, '100', ?, ?, "
    "?, ?, ?, ?)";
} // namespace

void Generator::expense()
{
    FbStatement* desdis = m_loader.prepare(QString::fromLatin1(kDesdisInsert));
    FbStatement* desorc = m_loader.prepare(QStringLiteral("INSERT INTO DESORC (EMPRESA, CODLO, CFPRO, CATEC, FONGRUPO, "
                                                          "FONCODIGO, DOTAC) VALUES (?, ?, ?, ?, '1', ?, ?)"));

    const QList<Despesa>& items = despesas();
    const auto insertRecord = [&](const Registro& r, const QString& credito) {
        const Despesa& d = *r.item;
        const Fonte& f = fonte(r.recurso);
        const QString funcao = r.cfpro.left(2);
        const QString subfuncao = r.cfpro.mid(3, 3);
        m_loader.insert(desdis, {r.ficha,
                                 r.entidade,
                                 r.codlo,
                                 r.cfpro,
                                 funcao,
                                 subfuncao,
                                 r.cfpro.mid(7, 4),
                                 r.cfpro.mid(12, 4),
                                 r.catec,
                                 r.catec,
                                 money(r.dotacao),
                                 u("N"),
                                 QVariant(),
                                 QVariant(),
                                 u(f.codigo),
                                 QString::fromLatin1(f.codigo).toInt(),
                                 u(f.codigo),
                                 stn(r.recurso),
                                 orNull(complementoDespesa(r.recurso, r.catec)),
                                 d.etapa ? QVariant(u(d.etapa)) : QVariant(),
                                 f.tipoMsc ? QVariant(u(f.tipoMsc)) : QVariant(),
                                 orNull(credito)});
        if (credito.isEmpty())
            m_loader.insert(desorc, {r.entidade, r.codlo, r.cfpro, r.catec, u(f.codigo), money(r.dotacao)});
        m_razao->lanca(r.entidade, "522110100", "622110000", 0, kAbertura, r.dotacao, classeDespesa(r));
    };

    // A larger city has more units under each body; amounts per movement stay alike.
    for (int unit = 1; unit <= m_units; ++unit) {
        for (int k = 0; k < items.size(); ++k) {
            const Despesa& item = items.at(k);
            Registro record;
            record.ficha = ++m_ficha;
            record.item = &item;
            record.entidade = item.entidade;
            record.codlo = u(item.orgao) + QStringLiteral("%1").arg(unit, 3, 10, QLatin1Char('0'));
            record.cfpro = u(item.funcao) + QLatin1Char('.') + u(item.subfuncao) + QLatin1Char('.') + u(item.programa) +
                           QLatin1Char('.') + u(item.acao);
            record.catec = u(item.catec);
            record.recurso = item.recurso;
            record.dotacao = m_appropriation[size_t(k)] / m_units / 100 * 100;
            insertRecord(record, QString());
            m_records.push_back(record);
        }
    }

    // Appropriation changes: part of the contingency reserve moves to the schools' purchases (decree
    // 2), the previous exercise's surplus opens a credit for public works (decree 1), and the reserve
    // opens a special credit (a specialty clinic, decree 3) and an extraordinary one (floods, decree
    // 4), each on an appropriation of its own.
    int schools = -1;
    for (int k = 0; k < items.size(); ++k)
        if (qstrcmp(items.at(k).orgao, "0203") == 0 && qstrcmp(items.at(k).catec, "3.3.90.30") == 0 &&
            items.at(k).recurso == Recurso::Educacao)
            schools = k;
    const auto change = [&](Registro& record, QDate when, qint64 value, int ie, const QString& history, int decree) {
        m_loader.insert(m_desald, {record.ficha, when, money(value), ie, history, decree});
        record.creditos += value;
        const DemoRazao::Classificacao c = classeDespesa(record);
        if (ie == 3)
            m_razao->lanca(record.entidade, "522130100", "622110000", when.month(), kMovimento, value, c);
        else if (value > 0)
            m_razao->lanca(record.entidade, "522120100", "622110000", when.month(), kMovimento, value, c);
        else
            m_razao->lanca(record.entidade, "622110000", "522190100", when.month(), kMovimento, -value, c);
    };
    const size_t perUnit = size_t(items.size());
    const size_t regular = m_records.size();
    std::vector<Registro> opened;
    for (size_t i = 0; i < regular; ++i) {
        const Despesa& item = *m_records[i].item;
        if (item.tipo == Tipo::Reserva && item.entidade == 1) {
            Registro& reserve = m_records[i];
            const qint64 moved = reserve.dotacao * 3 / 10;
            Registro& target = m_records[i - i % perUnit + size_t(schools)];
            change(reserve, date(4, 10), -moved, 1, u("Anulação para crédito suplementar"), 2);
            change(target, date(4, 10), moved, 1, u("Crédito suplementar por anulação da reserva"), 2);

            const struct
            {
                const char* credito;
                int decree;
                QDate when;
                const char* codlo;
                const char* cfpro;
                const char* catec;
                const char* history;
            } credits[] = {{"ES", 3, date(3, 16), "0204", "10.302.0004.1007", "4.4.90.51",
                            "Crédito especial por anulação da reserva"},
                           {"EX", 4, date(3, 19), "0201", "06.182.0005.2011", "3.3.90.30",
                            "Crédito extraordinário por anulação da reserva"}};
            const qint64 part = reserve.dotacao / 20 / 100 * 100;
            for (const auto& cr : credits) {
                Registro credit;
                credit.ficha = ++m_ficha;
                credit.item = &item;
                credit.entidade = 1;
                credit.codlo = u(cr.codlo) + reserve.codlo.right(3);
                credit.cfpro = u(cr.cfpro);
                credit.catec = u(cr.catec);
                credit.recurso = Recurso::Ordinario;
                insertRecord(credit, u(cr.credito));
                change(reserve, cr.when, -part, 1, u("Anulação da reserva de contingência"), cr.decree);
                change(credit, cr.when, part, 1, u(cr.history), cr.decree);
                opened.push_back(credit);
            }
        }
        if (item.tipo == Tipo::Capital && qstrcmp(item.orgao, "0201") == 0 && item.recurso == Recurso::Ordinario)
            change(m_records[i], date(3, 20), m_surplusCredit / m_units / 100 * 100, 3,
                   u("Crédito suplementar por superávit financeiro"), 1);
    }
    // The records are in place before any payment points at them.
    m_records.insert(m_records.end(), opened.begin(), opened.end());

    // Commitments. Payroll and debt are committed month by month; purchases and works take the
    // rest of the year's movements by their frequency, four or five movements per commitment.
    int monthlyRecords = 0;
    double frequencies = 0;
    for (size_t i = 0; i < regular; ++i) {
        const Despesa& item = *m_records[i].item;
        if (item.tipo == Tipo::Folha || item.tipo == Tipo::Divida)
            ++monthlyRecords;
        frequencies += item.frequencia;
    }
    const double remaining = std::max(0.0, 2000.0 * m_scale - 36.0 * monthlyRecords);
    const double commitments = remaining / 4.5;

    for (size_t i = 0; i < regular; ++i) {
        Registro& record = m_records[i];
        const Despesa& item = *record.item;
        const qint64 available = record.dotacao + record.creditos;
        switch (item.tipo) {
        case Tipo::Folha:
        case Tipo::Divida: {
            const qint64 executed = qint64(double(available) * m_rng.between(0.95, 0.995));
            // A thirteenth salary makes December heavier.
            const double december = item.tipo == Tipo::Folha ? 1.8 : 1.0;
            const double weights = 11.0 + december;
            for (int month = 1; month <= 12; ++month) {
                const double w = (month == 12 ? december : 1.0) * m_rng.between(0.98, 1.02) / weights;
                monthly(record, month, qint64(double(executed) * w));
            }
            break;
        }
        case Tipo::Compra:
        case Tipo::Capital: {
            const qint64 executed =
                qint64(double(available) *
                       (item.tipo == Tipo::Capital ? m_rng.between(0.70, 0.92) : m_rng.between(0.86, 0.97)));
            // A few commitments even in the smallest city, so every stage of execution shows.
            const int count = std::max(3, int(std::llround(commitments * item.frequencia / frequencies)));
            for (qint64 value : split(executed, count, m_rng)) {
                const QDate when = QDate(m_year, 1, 10).addDays(m_rng.below(345));
                commitment(record, when, value);
            }
            break;
        }
        case Tipo::Reserva:
            break;
        }
    }
}

void Generator::pay(Registro& record, int pkemp, int numsub, QDate when, qint64 value)
{
    const Detalhe account = record.entidade == 2 ? Detalhe{7, 1} : detalheDe(record.recurso);
    const int ordpg = ++m_ordpg;
    m_loader.insert(m_rateio,
                    {pkemp, numsub, ordpg, when, money(value), record.entidade, account.first, account.second});
    ++m_counts.expenseMovements;
    record.pago[size_t(when.month() - 1)] += value;
    flow(account, when.month(), 0, value);
    m_payments.push_back({ordpg, pkemp, numsub, &record, value, when, account});
    const DemoRazao::Classificacao c = classeDespesa(record);
    m_razao->lanca(record.entidade, "622130300", "622130400", when.month(), kMovimento, value, c);
    payFromCash(record.entidade, record.catec, record.recurso, when.month(), value, c);
    if (record.item && record.item->patronal)
        m_patronal[size_t(record.item->patronal)][size_t(when.month() - 1)] += value;
}

void Generator::monthly(Registro& record, int month, qint64 value, const QString& purpose)
{
    const Despesa& item = *record.item;
    const bool payroll = item.tipo == Tipo::Folha;
    const int pkemp = ++m_pkemp;
    const QDate committed = date(month, 1 + m_rng.below(5));
    const QDate liquidated = payroll ? date(month, 20 + m_rng.below(5)) : committed.addDays(m_rng.below(3));
    // The December payroll of the town hall's treasury resources and of the chamber is paid in the
    // first days of January; December's employer contributions are liquidated there, when the
    // payroll closes.
    const bool nextYear = payroll && month == 12 && (record.entidade == 1 || record.entidade == 2) &&
                          doTesouro(record.recurso) && !item.patronal;
    const bool toLiquidate = month == 12 && item.patronal;
    const QDate paid = payroll ? (nextYear ? QDate(m_year + 1, 1, 5) : date(month, 25 + m_rng.below(4))) : liquidated;
    const int supplierCode = payroll ? 1 : supplier();
    const QString history = !purpose.isEmpty() ? purpose
                            : payroll ? u("Folha de pagamento de ") + QDate(m_year, month, 1).toString(u("MM/yyyy"))
                                      : u("Parcela do contrato de financiamento");
    const QString catecStn = detalhada(record.catec, 1);
    insertCommitment(record, pkemp, 0, supplierCode, committed, value, payroll ? u("ES") : u("OR"), catecStn, history);
    const DemoRazao::Classificacao c = classeDespesa(record);
    if (toLiquidate) {
        leaveUnpaid(record, pkemp, committed, QDate(), 0, value, catecStn, supplierCode);
        return;
    }
    const QString doc = payroll || purpose.isEmpty()
                            ? QStringLiteral("FP%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(m_year)
                            : QStringLiteral("NF %1").arg(pkemp * 10 + 1);
    m_loader.insert(m_viewliq, {pkemp, 1, QVariant(), liquidated, money(value), money(value), doc, QVariant()});
    ++m_counts.expenseMovements;
    m_razao->lanca(record.entidade, "622130100", "622130300", liquidated.month(), kMovimento, value, c);
    m_razao->lanca(record.entidade, item.passivo ? item.passivo : contaDaDespesa(record.catec),
                   passivoDaDespesa(record.catec), liquidated.month(), kMovimento, value, c);
    if (nextYear)
        leaveUnpaid(record, pkemp, committed, liquidated, value, 0, catecStn, supplierCode);
    else
        pay(record, pkemp, 1, paid, value);
}

void Generator::leaveUnpaid(const Registro& record, int pkemp, QDate committed, QDate liquidated, qint64 processed,
                            qint64 unprocessed, const QString& catecStn, int supplierCode)
{
    if (processed <= 0 && unprocessed <= 0)
        return;
    Resto r;
    r.entidade = record.entidade;
    r.codlo = record.codlo;
    r.cfpro = record.cfpro;
    r.catec = record.catec;
    r.catecStn = catecStn;
    r.etapa = record.item && record.item->etapa ? u(record.item->etapa) : QString();
    r.recurso = record.recurso;
    r.fornecedor = supplierCode;
    r.data = committed;
    r.pkempOrigem = pkemp;
    r.processado = std::max<qint64>(0, processed);
    r.naoProcessado = std::max<qint64>(0, unprocessed);
    r.liquidacao = liquidated;
    r.patronal = record.item ? record.item->patronal : 0;
    m_unpaid.push_back(r);
    m_unpaidBySource[r.recurso] += r.processado + r.naoProcessado;
    // The year's liquidated commitments left unpaid are inscribed on 31 December, before the next
    // exercise opens on them.
    m_razao->lanca(record.entidade, "532700000", "632700000", 12, kMovimento, r.processado, classeDespesa(record));
}

void Generator::insertCommitment(Registro& record, int pkemp, int annulled, int supplierCode, QDate when, qint64 value,
                                 const QString& tpem, const QString& catecStn, const QString& history)
{
    m_loader.insert(m_despes, {pkemp,
                               pkemp,
                               record.ficha,
                               supplierCode,
                               when,
                               money(value),
                               tpem,
                               annulled ? QVariant(annulled) : QVariant(),
                               record.catec,
                               catecStn,
                               QVariant(),
                               QVariant(),
                               QVariant(),
                               stn(record.recurso),
                               orNull(complementoDespesa(record.recurso, record.catec)),
                               history,
                               QVariant(),
                               QVariant(),
                               QVariant(),
                               QVariant(),
                               QVariant()});
    ++m_counts.expenseMovements;
    record.empenhado += value;
    m_razao->lanca(record.entidade, "622110000", "622130100", when.month(), kMovimento, value, classeDespesa(record));
}

void Generator::commitment(Registro& record, QDate when, qint64 value)
{
    const Despesa& item = *record.item;
    const int pkemp = ++m_pkemp;
    const QString history =
        u("Empenho para ") + (item.tipo == Tipo::Capital ? u("obras e equipamentos") : u("aquisição e serviços"));
    const QString catecStn = detalhada(record.catec, 1 + m_rng.below(3));
    const char* tpem = item.tipo == Tipo::Capital && m_rng.chance(0.3) ? "GL" : "OR";
    const int supplierCode = supplier();
    insertCommitment(record, pkemp, 0, supplierCode, when, value, u(tpem), catecStn, history);
    const DemoRazao::Classificacao c = classeDespesa(record);
    const bool works = record.catec.startsWith(QLatin1String("4.4.90.51"));
    if (works) {
        contract(record.entidade, when.month(), value);
        // The contractor's guarantee deposit, 5 % of the work, given back two months on.
        const qint64 deposit = value / 20;
        const Detalhe ordinary = detalheDe(Recurso::Ordinario);
        const DemoRazao::Classificacao cash = classeCaixa(Recurso::Ordinario);
        flow(ordinary, when.month(), deposit, 0);
        m_razao->lanca(1, "111110100", "218910100", when.month(), kMovimento, deposit, cash);
        const QDate back = when.addDays(60);
        if (back <= lastDay()) {
            flow(ordinary, back.month(), 0, deposit);
            m_razao->lanca(1, "218910100", "111110100", back.month(), kMovimento, deposit, cash);
        }
    }

    // A few commitments are annulled unused; the annulment points at the commitment.
    if (m_rng.chance(0.03)) {
        const QDate annulled = when.addDays(10 + m_rng.below(50));
        const int other = supplier();
        if (annulled <= lastDay()) {
            const int annulment = ++m_pkemp;
            insertCommitment(record, annulment, pkemp, other, annulled, -value, u(tpem), catecStn,
                             u("Anulação de empenho"));
            if (works)
                contract(record.entidade, annulled.month(), -value);
            return;
        }
        leaveUnpaid(record, pkemp, when, QDate(), 0, value, catecStn, supplierCode);
        return;
    }

    // Liquidations in one to three parts; what would fall after 31 December stays unliquidated.
    const int parts = 1 + m_rng.below(3);
    const std::vector<qint64> shares = split(value, parts, m_rng);
    QDate previous = when;
    qint64 liquidatedTotal = 0;
    qint64 paidTotal = 0;
    QDate lastLiquidation;
    for (int k = 1; k <= parts; ++k) {
        const QDate liquidated = previous.addDays(3 + m_rng.below(38));
        if (liquidated > lastDay())
            break;
        previous = liquidated;
        const qint64 part = shares[size_t(k - 1)];
        const QString doc = QStringLiteral("NF %1").arg(pkemp * 10 + k);
        m_loader.insert(m_viewliq, {pkemp, k, QVariant(), liquidated, money(part), money(part), doc, QVariant()});
        ++m_counts.expenseMovements;
        m_razao->lanca(record.entidade, "622130100", "622130300", liquidated.month(), kMovimento, part, c);
        m_razao->lanca(record.entidade, contaDaDespesa(record.catec), passivoDaDespesa(record.catec),
                       liquidated.month(), kMovimento, part, c);
        if (works)
            contract(record.entidade, liquidated.month(), -part);

        if (m_notas < 60 && item.tipo == Tipo::Compra) {
            ++m_notas;
            QString key;
            for (int d = 0; d < 44; ++d)
                key += QLatin1Char(char('0' + m_rng.below(10)));
            // Two invoices keep their key in the older column, written with separators.
            const bool oldKey = m_notas <= 2;
            m_loader.insert(m_nota,
                            {pkemp, k, QString::number(1000 + m_notas), u("1"), liquidated.addDays(-2), money(part),
                             oldKey ? QVariant(u("NFe-") + key.left(22) + u(" ") + key.mid(22)) : QVariant(),
                             oldKey ? QVariant() : QVariant(key), liquidated, liquidated.addDays(-1)});
        }

        // Now and then a liquidation is annulled before payment.
        if (m_rng.chance(0.01)) {
            const QDate annulled = liquidated.addDays(2 + m_rng.below(4));
            if (annulled <= lastDay()) {
                m_loader.insert(m_viewliq, {pkemp, parts + k, k, annulled, money(-part), money(-part),
                                            u("Anulação de ") + doc, QVariant()});
                ++m_counts.expenseMovements;
                m_razao->lanca(record.entidade, "622130100", "622130300", annulled.month(), kMovimento, -part, c);
                m_razao->lanca(record.entidade, contaDaDespesa(record.catec), passivoDaDespesa(record.catec),
                               annulled.month(), kMovimento, -part, c);
                if (works)
                    contract(record.entidade, annulled.month(), part);
                continue;
            }
        }
        liquidatedTotal += part;
        lastLiquidation = liquidated;
        const QDate paid = liquidated.addDays(2 + m_rng.below(29));
        if (paid > lastDay())
            continue;
        pay(record, pkemp, k, paid, part);
        paidTotal += part;
    }
    leaveUnpaid(record, pkemp, when, lastLiquidation, liquidatedTotal - paidTotal, value - liquidatedTotal, catecStn,
                supplierCode);
}

// Commitments of earlier exercises, carried on the unpaid-commitments records: the processed ones
// (liquidated then) wait for payment, the others for liquidation. Most are settled in the year,
// some cancelled; what is left goes on to the next exercise, and nothing older than three years is
// kept.
void Generator::carriedCommitments()
{
    FbStatement* desdis = m_loader.prepare(QString::fromLatin1(kDesdisInsert));
    std::map<std::tuple<int, QString, QString, QString, int, bool>, int> records;
    const QDate yearStart(m_year, 1, 1);

    for (const Resto& resto : m_abertura.restos) {
        for (const bool processed : {true, false}) {
            const qint64 value = processed ? resto.processado : resto.naoProcessado;
            if (value <= 0)
                continue;
            const auto key =
                std::make_tuple(resto.entidade, resto.codlo, resto.cfpro, resto.catec, int(resto.recurso), processed);
            auto it = records.find(key);
            if (it == records.end()) {
                const int ficha = ++m_ficha;
                it = records.emplace(key, ficha).first;
                const Fonte& f = fonte(resto.recurso);
                m_loader.insert(desdis, {ficha,
                                         resto.entidade,
                                         resto.codlo,
                                         resto.cfpro,
                                         resto.cfpro.left(2),
                                         resto.cfpro.mid(3, 3),
                                         resto.cfpro.mid(7, 4),
                                         resto.cfpro.mid(12, 4),
                                         resto.catec,
                                         resto.catec,
                                         money(0),
                                         u("S"),
                                         processed ? u("321110101") : u("321110201"),
                                         processed ? u("S") : u("N"),
                                         u(f.codigo),
                                         QString::fromLatin1(f.codigo).toInt(),
                                         u(f.codigo),
                                         stn(resto.recurso),
                                         orNull(complementoDespesa(resto.recurso, resto.catec)),
                                         orNull(resto.etapa),
                                         f.tipoMsc ? QVariant(u(f.tipoMsc)) : QVariant(),
                                         QVariant()});
            }
            const int ficha = it->second;
            Registro carried;
            carried.ficha = ficha;
            carried.entidade = resto.entidade;
            carried.codlo = resto.codlo;
            carried.cfpro = resto.cfpro;
            carried.catec = resto.catec;
            carried.recurso = resto.recurso;
            const Fonte& f = fonte(resto.recurso);
            const int pkemp = ++m_pkemp;
            m_loader.insert(m_despes, {pkemp,
                                       resto.pkempOrigem,
                                       ficha,
                                       resto.fornecedor,
                                       resto.data,
                                       money(value),
                                       u("OR"),
                                       QVariant(),
                                       resto.catec,
                                       resto.catecStn,
                                       resto.catec,
                                       resto.codlo,
                                       resto.cfpro,
                                       stn(resto.recurso),
                                       orNull(complementoDespesa(resto.recurso, resto.catec)),
                                       u("Restos a pagar de ") + QString::number(resto.data.year()),
                                       QString::number(resto.data.year()),
                                       resto.pkempOrigem,
                                       u("1"),
                                       u(f.codigo),
                                       QString::fromLatin1(f.codigo).toInt()});
            ++m_counts.expenseMovements;
            DemoRazao::Classificacao c = classeDespesa(carried);
            if (processed) {
                // Liquidated in its own exercise, under the number the court's system gave it.
                m_loader.insert(m_viewliq, {pkemp, 1, QVariant(), resto.liquidacao, money(value), money(value),
                                            QStringLiteral("NF %1").arg(resto.pkempOrigem * 10),
                                            resto.pkempOrigem % 3 == 0 ? QVariant()
                                                                       : QVariant(QString::number(resto.pkempOrigem))});
                ++m_counts.expenseMovements;
                m_razao->lanca(resto.entidade, "532100000", "632100000", 0, kAbertura, value, c);
            } else {
                m_razao->lanca(resto.entidade, "531100000", "631100000", 0, kAbertura, value, c);
            }

            const QDate settled = yearStart.addDays(19 + m_rng.below(300));
            const bool old = resto.data.year() <= m_year - 3;
            Destino* fate = nullptr;
            if (resto.recurso == Recurso::Saude) {
                m_healthCarried.push_back({resto.data.year(), value, QDate(), QDate()});
                fate = &m_healthCarried.back();
            }
            const int other = supplier();
            if (!resto.patronal && (old || m_rng.chance(0.08))) {
                const int annulment = ++m_pkemp;
                m_loader.insert(m_despes, {annulment,
                                           annulment,
                                           ficha,
                                           other,
                                           settled,
                                           money(-value),
                                           u("OR"),
                                           pkemp,
                                           resto.catec,
                                           resto.catecStn,
                                           resto.catec,
                                           resto.codlo,
                                           resto.cfpro,
                                           stn(resto.recurso),
                                           orNull(complementoDespesa(resto.recurso, resto.catec)),
                                           u("Cancelamento de restos a pagar"),
                                           QString::number(resto.data.year()),
                                           QVariant(),
                                           u("1"),
                                           u(f.codigo),
                                           QString::fromLatin1(f.codigo).toInt()});
                ++m_counts.expenseMovements;
                if (processed) {
                    // Its liquidation is undone before the cancellation.
                    m_loader.insert(m_viewliq, {pkemp, 2, 1, settled, money(-value), money(-value),
                                                u("Estorno de liquidação"), QVariant()});
                    ++m_counts.expenseMovements;
                    m_razao->lanca(resto.entidade, "632100000", "632900000", settled.month(), kCancelamento, value, c);
                    m_razao->lanca(resto.entidade, passivoDaDespesa(resto.catec), "499900000", settled.month(),
                                   kCancelamento, value, c);
                } else {
                    m_razao->lanca(resto.entidade, "631100000", "631900000", settled.month(), kCancelamento, value, c);
                    if (resto.catec.startsWith(QLatin1String("4.4.90.51")))
                        contract(resto.entidade, settled.month(), -value);
                }
                if (fate)
                    fate->cancelado = settled;
                continue;
            }
            QDate liquidated = resto.liquidacao;
            if (resto.patronal && !processed) {
                // The employer's contributions of December, liquidated and paid as January's payroll closes.
                const QDate liquidatedOn(m_year, 1, 10);
                const QDate paidOn(m_year, 1, 20);
                m_loader.insert(m_viewliq, {pkemp, 1, QVariant(), liquidatedOn, money(value), money(value),
                                            QStringLiteral("FP12/%1").arg(m_year - 1), QVariant()});
                const Detalhe account = detalheDe(resto.recurso);
                m_loader.insert(m_rateio, {pkemp, 1, ++m_ordpg, paidOn, money(value), resto.entidade, account.first,
                                           account.second});
                m_counts.expenseMovements += 2;
                flow(account, 1, 0, value);
                m_patronal[size_t(resto.patronal)][0] += value;
                m_razao->lanca(resto.entidade, "631100000", "631300000", 1, kMovimento, value, c);
                m_razao->lanca(resto.entidade, contaDaDespesa(resto.catec), passivoDaDespesa(resto.catec), 1,
                               kMovimento, value, c);
                m_razao->lanca(resto.entidade, "631300000", "631400000", 1, kMovimento, value, c);
                payFromCash(resto.entidade, resto.catec, resto.recurso, 1, value, c);
                continue;
            }
            const bool waits = !processed && m_rng.chance(0.25);
            if (!processed) {
                if (waits) {
                    Resto left = resto;
                    left.processado = 0;
                    left.naoProcessado = value;
                    m_unpaid.push_back(left);
                    m_unpaidBySource[left.recurso] += value;
                    continue;
                }
                liquidated = settled;
                m_loader.insert(m_viewliq, {pkemp, 1, QVariant(), settled, money(value), money(value),
                                            QStringLiteral("NF %1").arg(pkemp * 10 + 1), QVariant()});
                ++m_counts.expenseMovements;
                m_razao->lanca(resto.entidade, "631100000", "631300000", settled.month(), kMovimento, value, c);
                m_razao->lanca(resto.entidade, contaDaDespesa(resto.catec), passivoDaDespesa(resto.catec),
                               settled.month(), kMovimento, value, c);
                if (resto.catec.startsWith(QLatin1String("4.4.90.51")))
                    contract(resto.entidade, settled.month(), -value);
            }
            const QDate paid = settled.addDays(5 + m_rng.below(20));
            if (paid > lastDay() || m_rng.chance(0.1)) {
                Resto left = resto;
                left.processado = value;
                left.naoProcessado = 0;
                left.liquidacao = liquidated;
                m_unpaid.push_back(left);
                m_unpaidBySource[left.recurso] += value;
                continue;
            }
            const Detalhe account = resto.entidade == 2 ? Detalhe{7, 1} : detalheDe(resto.recurso);
            m_loader.insert(m_rateio,
                            {pkemp, 1, ++m_ordpg, paid, money(value), resto.entidade, account.first, account.second});
            ++m_counts.expenseMovements;
            flow(account, paid.month(), 0, value);
            m_razao->lanca(resto.entidade, processed ? "632100000" : "631300000", processed ? "632200000" : "631400000",
                           paid.month(), kMovimento, value, c);
            payFromCash(resto.entidade, resto.catec, resto.recurso, paid.month(), value, c);
            if (fate)
                fate->pago = paid;
        }
    }
}

// The execution of health's unpaid commitments by the year they were made in, bimester by bimester,
// as the bimonthly-report module keeps it for the health annex from 2020 on: what was carried into
// the exercise, cancelled and paid by the bimester's end, what is left to pay, the part that counted
// for the minimum and how much of the cancelled part had counted (negative: to make good). The
// commitments of the exercise itself are carried at its end.
void Generator::healthCarriedExecution()
{
    if (m_year < 2020)
        return;
    FbStatement* insere = m_loader.prepare(
        QStringLiteral("INSERT INTO ANEXO_RREO_12 (BIMESTRE, NIVEL_1, NIVEL_2, NIVEL_3, CODIGO, DESCRICAO, "
                       "DOT_INICIAL, DOT_ATUAL, ACUMULADA, PERC1, PERC2, PERC3, DEMP_ACUMULADA, DLIQ_ACUMULADA, "
                       "DPAG_ACUMULADA, RP_NAO_PROCESSADO, VALOR, INSCRITOS, CANCELADOS, PAGOS, APAGAR, PARCELA, "
                       "FILTRO, TIPO_RELATORIO, TIPO_IMPRESSAO, LAYOUT_STN) VALUES (?, 1, 0, 0, ?, ?, 0, 0, 0, 0, 0, "
                       "0, 0, 0, 0, ?, 0, ?, ?, ?, ?, ?, 'SOMA', 'EXECUCAO_RESTOS', '1', 'S')"));
    qint64 inscribedNow = 0;
    for (const Resto& r : m_unpaid)
        if (r.recurso == Recurso::Saude && r.data.year() == m_year)
            inscribedNow += r.processado + r.naoProcessado;
    for (int bimester = 1; bimester <= 6; ++bimester) {
        const QDate end = QDate(m_year, 2 * bimester, 1).addMonths(1).addDays(-1);
        for (int k = 0; k <= 4; ++k) {
            const int year = m_year - k;
            qint64 inscribed = 0;
            qint64 cancelled = 0;
            qint64 paid = 0;
            if (k == 0) {
                inscribed = bimester == 6 ? inscribedNow : 0;
            } else {
                for (const Destino& d : m_healthCarried) {
                    if (k < 4 ? d.ano != year : d.ano > year)
                        continue;
                    inscribed += d.valor;
                    if (d.cancelado.isValid() && d.cancelado <= end)
                        cancelled += d.valor;
                    if (d.pago.isValid() && d.pago <= end)
                        paid += d.valor;
                }
            }
            // Own resources of health with cash at the year's end: all of it counted for the minimum.
            const qint64 counted = inscribed;
            const QString description = QStringLiteral("Empenhos de ") + QString::number(year) +
                                        (k == 4 ? QStringLiteral(" e anteriores ") : QStringLiteral(" "));
            m_loader.insert(insere, {QString::number(bimester), 58 + k, description,
                                     double(inscribed - counted - cancelled) / 100.0, double(inscribed) / 100.0,
                                     double(cancelled) / 100.0, double(paid) / 100.0,
                                     double(inscribed - cancelled - paid) / 100.0, double(counted) / 100.0});
        }
    }
}

// Amounts withheld from the town hall's payments (income tax, ISS, social security, alimony), each
// received on an extra-budget sheet of its own, tied to the payment, and paid over to whom they
// belong in the next month; December's are paid over in January, from the balance carried.
void Generator::withholdings()
{
    // The chamber's sheet has no retention type of the court: its files show the missing code.
    const struct
    {
        int entity;
        const char* codre;
        const char* nomre;
        double rate;
        const char* subtipo;
    } sheets[] = {
        {1, "2188.11.1.1.00.00", "Imposto de Renda Retido na Fonte - Servidores", 0.075, "1"},
        {1, "2188.12.1.1.00.00", "Imposto sobre Serviços de Qualquer Natureza Retido", 0.05, "3"},
        {1, "2188.13.1.1.00.00", "Contribuição ao Regime Geral de Previdência Social Retida", 0.11, "2"},
        {1, "2188.14.1.1.00.00", "Pensão Alimentícia - Consignação em Folha", 0.03, "5"},
        {2, "2188.19.1.1.00.00", "Consignações Diversas - Câmara Municipal", 0.02, nullptr},
    };
    FbStatement* recdis = m_loader.prepare(
        QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOMRE, TOTOR, EXTRA, SUBTIPO_JUV, FONINDUSO, "
                       "FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONTE_STN) VALUES (?, ?, ?, ?, 0, 'S', ?, '0', '1', "
                       "?, '100', ?, ?)"));
    FbStatement* receit = m_loader.prepare(
        QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTORICO, CONTA, CONTAD, PKEMP, NUMSUB) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    FbStatement* descsub =
        m_loader.prepare(QStringLiteral("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (?, ?, ?, ?)"));

    // The balances carried from December, paid over in January; the deposits of works still going on
    // at the year's end given back in February.
    for (const DemoRazao::Saldo& s : m_abertura.saldos) {
        const bool withheld = s.conta == QLatin1String("218810100");
        if ((!withheld && s.conta != QLatin1String("218910100")) || s.valor == 0)
            continue;
        const Fonte* f = fontePorCodigo(s.fonte);
        if (!f)
            continue;
        const Detalhe account = s.ug == 2 ? Detalhe{7, 1} : Detalhe{f->conta, f->contad};
        const int month = withheld ? 1 : 2;
        flow(account, month, 0, -s.valor);
        m_razao->lanca(s.ug, withheld ? "218810100" : "218910100", contaCaixa(s.ug, m_year), month, kMovimento,
                       -s.valor, classeCaixa(f->recurso));
    }

    const QList<Receita>& catalogue = receitas();
    int ficha = catalogue.size();
    int k = 0;
    for (const auto& sheet : sheets) {
        ++ficha;
        ++k;
        m_loader.insert(recdis, {ficha, sheet.entity, u(sheet.codre), u(sheet.nomre),
                                 sheet.subtipo ? QVariant(u(sheet.subtipo)) : QVariant(), u("000"), u("000"),
                                 stn(Recurso::Ordinario)});
        std::map<Detalhe, PorMes> held;
        for (const Payment& p : m_payments) {
            if (p.record->entidade != sheet.entity || p.ordpg % (sheet.entity == 1 ? 40 : 5) != k % 5)
                continue;
            const qint64 value = qint64(std::llround(double(p.value) * sheet.rate));
            if (value == 0)
                continue;
            m_loader.insert(receit, {++m_nlanc, ficha, p.when, money(value),
                                     u("Retenção do pagamento ") + QString::number(p.ordpg), p.account.first,
                                     p.account.second, p.pkemp, p.numsub});
            m_loader.insert(descsub, {p.pkemp, p.numsub, ficha, money(value)});
            ++m_counts.revenueMovements;
            held[p.account][size_t(p.when.month() - 1)] += value;
        }
        for (const auto& [account, months] : held) {
            const Fonte* f = nullptr;
            for (const Fonte& candidate : fontes())
                if (candidate.conta == account.first && candidate.contad == account.second)
                    f = &candidate;
            const Recurso recurso = f ? f->recurso : Recurso::Ordinario;
            const DemoRazao::Classificacao c = classeCaixa(recurso);
            for (int month = 1; month <= 12; ++month) {
                const qint64 value = months[size_t(month - 1)];
                if (value == 0)
                    continue;
                flow(account, month, value, 0);
                m_razao->lanca(sheet.entity, "111110100", "218810100", month, kMovimento, value, c);
                if (month < 12) {
                    flow(account, month + 1, 0, value);
                    m_razao->lanca(sheet.entity, "218810100", "111110100", month + 1, kMovimento, value, c);
                } else {
                    m_heldInDecember[account] += value;
                }
            }
        }
    }
}

// The guarantees the town hall granted and the counter-guarantees it received, each balance kept
// from year to year; the other operations of the year's debt (financed purchases, assumed debts, a
// forbidden operation, instalment plans), controlled in the year and closed at its end; and the
// long-term obligations the year adds or cancels outside the budget: new court orders and an
// obligation to the Union, part of it cancelled. Every memorandum entry of class 8 has its twin in
// class 7.
void Generator::memorandum()
{
    const auto twin = [](const char* conta) { return QByteArray("7") + QByteArray(conta + 1); };
    const struct
    {
        const char* conta;
        int mes;
        double valor; // positive: debit of the class-8 account
    } guarantees[] = {
        {"812150201", 3, 200000},  {"812140101", 7, -100000}, {"812150101", 10, 80000},
        {"812140101", 12, 100000}, {"811150401", 6, 150000},  {"811150301", 11, 60000},
    };
    for (const auto& g : guarantees) {
        const QByteArray other = twin(g.conta);
        m_razao->lanca(1, g.conta, other.constData(), g.mes, kMovimento, cents(amount(g.valor)));
    }
    const bool codes2022 = m_year >= 2022;
    const struct
    {
        const char* conta;
        int mes;
        double valor; // credit of the class-8 account
    } operations[] = {
        {codes2022 ? "863110100" : "893110000", 4, 60000},  {codes2022 ? "863110300" : "893130000", 12, 40000},
        {codes2022 ? "863140000" : "893400000", 11, 15000}, {codes2022 ? "863150101" : "893310100", 8, 110000},
        {codes2022 ? "863150102" : "893310200", 12, 95000},
    };
    for (const auto& o : operations) {
        const QByteArray other = twin(o.conta);
        const qint64 v = cents(amount(o.valor));
        m_razao->lanca(1, other.constData(), o.conta, o.mes, kMovimento, v);
        m_razao->lanca(1, o.conta, other.constData(), 12, DemoRazao::kEncerramento, v);
    }
    // The court orders the year's budget provides for reach the long-term personnel payable in March,
    // the whole appropriation of the sentences: the instalments pay most of it, so the account keeps
    // a credit balance.
    for (const Registro& r : m_records)
        if (r.item && r.item->passivo && qstrcmp(r.item->passivo, "221110301") == 0)
            m_razao->lanca(r.entidade, "319100000", "221110301", 3, kMovimento, r.dotacao + r.creditos);
    m_razao->lanca(1, "319100000", "224110100", 3, kMovimento, cents(amount(25000)));
    m_razao->lanca(1, "224110100", "499900000", 11, kCancelamento, cents(amount(3125)));
}

// The money the treasury moves between its bank accounts and to the other entities, month by month:
// the chamber's twelfths (and the chamber's return of what it did not spend), the cover of the
// pay-as-you-go plan, the shares of the taxes that belong to education and health, the pension
// fund's administration fee and its investments, and whatever keeps an account of bound resources
// from overdrawing or from closing the year short of the commitments it leaves to pay.
void Generator::treasury()
{
    std::map<Detalhe, qint64> balance = m_abertura.caixa;
    const Detalhe ordinary = detalheDe(Recurso::Ordinario);
    const Detalhe chamber{7, 1};
    const Detalhe rpps = detalheDe(Recurso::Rpps);
    const Detalhe investments = detalheDasAplicacoes();
    const Detalhe fee = detalheDe(Recurso::TaxaAdministracao);
    const Detalhe education = detalheDe(Recurso::Educacao);
    const Detalhe health = detalheDe(Recurso::Saude);

    qint64 chamberBudget = 0;
    qint64 educationBudget = 0;
    qint64 healthBudget = 0;
    qint64 feeBudget = 0;
    for (const Registro& r : m_records) {
        if (r.entidade == 2)
            chamberBudget += r.dotacao;
        else if (r.recurso == Recurso::Educacao)
            educationBudget += r.dotacao;
        else if (r.recurso == Recurso::Saude)
            healthBudget += r.dotacao;
        else if (r.recurso == Recurso::TaxaAdministracao)
            feeBudget += r.dotacao;
    }

    const auto move = [&](const Detalhe& from, const Detalhe& to, int month, int day, qint64 value,
                          const QString& name) {
        if (value <= 0)
            return;
        const QDate when = date(month, day);
        m_moves.push_back({from, when, name, 0, value});
        m_moves.push_back({to, when, name, value, 0});
        balance[from] -= value;
        balance[to] += value;
        const int ugFrom = entidadeDaConta(from.first);
        const int ugTo = entidadeDaConta(to.first);
        const Fonte* fFrom = nullptr;
        const Fonte* fTo = nullptr;
        for (const Fonte& f : fontes()) {
            if (f.conta == from.first && f.contad == from.second)
                fFrom = &f;
            if (f.conta == to.first && f.contad == to.second)
                fTo = &f;
        }
        const DemoRazao::Classificacao cFrom = classeCaixa(fFrom ? fFrom->recurso : Recurso::Ordinario);
        const DemoRazao::Classificacao cTo = classeCaixa(fTo ? fTo->recurso : Recurso::Ordinario);
        if (ugFrom == ugTo) {
            m_razao->lancaEntre(ugTo, contaCaixa(ugTo, m_year), cTo, ugFrom, contaCaixa(ugFrom, m_year), cFrom, month,
                                kMovimento, value);
        } else {
            // Between entities: a transfer granted by one and received by the other.
            const bool cover = ugTo == 3;
            const bool back = ugFrom == 2;
            m_razao->lanca(ugFrom,
                           back    ? "451120100"
                           : cover ? "351320101"
                                   : "351120100",
                           contaCaixa(ugFrom, m_year), month, kMovimento, value, cFrom);
            m_razao->lanca(ugTo, contaCaixa(ugTo, m_year),
                           back    ? "351120100"
                           : cover ? "451320101"
                                   : "451120100",
                           month, kMovimento, value, cTo);
        }
    };

    FbStatement* transfer = m_loader.prepare(QStringLiteral(
        "INSERT INTO TRANSFENTIDADE (DTLAN, ENTIDADEORIGEM, ENTIDADEDESTINO, VALOR) VALUES (?, ?, ?, ?)"));
    for (int month = 1; month <= 12; ++month) {
        const size_t m = size_t(month - 1);
        for (auto& [d, b] : balance)
            b += m_in[d][m] - m_out[d][m];
        for (const auto& [d, in] : m_in)
            if (!balance.count(d))
                balance[d] = in[m] - m_out[d][m];

        const qint64 twelfth = chamberBudget / 12;
        move(ordinary, chamber, month, 5, twelfth, u("Repasse do duodécimo à Câmara Municipal"));
        m_loader.insert(transfer, {date(month, 5), 1, 2, money(twelfth)});

        // A twelfth of what the budget gives education and health out of the taxes.
        move(ordinary, education, month, 8, educationBudget / 12, u("Transferência da parcela da educação"));
        move(ordinary, health, month, 8, healthBudget / 12, u("Transferência da parcela da saúde"));
        move(rpps, fee, month, 12, feeBudget / 12, u("Transferência da taxa de administração"));

        // No account of bound resources overdraws, and the year closes with cash for what it leaves to
        // pay.
        for (const Fonte& f : fontes()) {
            const Detalhe d{f.conta, f.contad};
            if (f.recurso == Recurso::Ordinario)
                continue;
            qint64 needed = -balance[d];
            if (month == 12)
                needed = m_unpaidBySource[f.recurso] - balance[d];
            if (needed <= 0)
                continue;
            if (f.recurso == Recurso::RppsFinanceiro)
                move(ordinary, d, month, 20, needed, u("Aporte para cobertura de insuficiência financeira"));
            else if (f.recurso == Recurso::TaxaAdministracao)
                move(rpps, d, month, 20, needed, u("Transferência da taxa de administração"));
            else if (f.recurso != Recurso::Rpps)
                move(ordinary, d, month, 20, needed, u("Transferência de recursos próprios"));
        }
        // The chamber gives back in December what its commitments and withholdings do not need.
        if (month == 12) {
            qint64 chamberOwes = m_heldInDecember[chamber];
            for (const Resto& r : m_unpaid)
                if (r.entidade == 2)
                    chamberOwes += r.processado + r.naoProcessado;
            const qint64 back = balance[chamber] - chamberOwes;
            if (back > 0) {
                move(chamber, ordinary, month, 28, back, u("Devolução de duodécimos não utilizados"));
                m_loader.insert(transfer, {date(month, 28), 2, 1, money(back)});
            }
        }
        // The pension fund invests half of what it keeps beyond three months of benefits.
        qint64 benefits = 0;
        for (const Registro& r : m_records)
            if (r.recurso == Recurso::Rpps)
                benefits += r.pago[m];
        const qint64 spare = balance[rpps] - std::max<qint64>(3 * benefits, m_unpaidBySource[Recurso::Rpps]);
        if (spare > 0) {
            const qint64 invested = spare / 2;
            m_moves.push_back({rpps, date(month, 26), u("Aplicação financeira do RPPS"), 0, invested});
            m_moves.push_back({investments, date(month, 26), u("Aplicação financeira do RPPS"), invested, 0});
            balance[rpps] -= invested;
            balance[investments] += invested;
            m_razao->lanca(3, contaDoAno("114110900", m_year), contaCaixa(3, m_year), month, kMovimento, invested,
                           classeCaixa(Recurso::Rpps));
        }
    }
    m_closingCash = balance;
}

void Generator::cash()
{
    FbStatement* descon = m_loader.prepare(
        QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BANCO, AGENCIA, NUMERO, TIPO, BALCO, EMPRESA, FONCODIGO) "
                       "VALUES (?, ?, ?, '0001', ?, ?, ?, ?, ?)"));
    FbStatement* detalhe = m_loader.prepare(QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONTE_STN, "
        "COMPFR_STN, TIPO_MSC, BALCO_JUV, FONRO) VALUES (?, ?, ?, '1', ?, '100', ?, ?, ?, ?, ?, ?)"));
    FbStatement* ordcai = m_loader.prepare(
        QStringLiteral("INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, NOME, DEBIT, CREDI) VALUES (?, ?, ?, ?, ?, ?)"));

    for (const ContaBancaria& a : contasBancarias()) {
        const Fonte* first = nullptr;
        for (const Fonte& f : fontes())
            if (f.conta == a.conta && (!first || f.contad < first->contad))
                first = &f;
        const QString caixa = QString::fromLatin1(contaDoBanco(a, m_year));
        m_loader.insert(descon, {a.conta, u(a.nome), u(a.banco), QStringLiteral("%1-0").arg(10000 + a.conta),
                                 a.tipo ? QVariant(u(a.tipo)) : QVariant(), caixa, a.entidade,
                                 first ? QVariant(u(first->codigo)) : QVariant()});
        for (const Fonte* f : fontesDaConta(a)) {
            const Detalhe d{a.conta, detalheDaFonte(a, *f)};
            m_loader.insert(detalhe,
                            {d.first, d.second, descricao(*f, m_year), u(f->codigo), u(f->codigo), stn(f->recurso),
                             orNull(complemento(*f, m_year)), f->tipoMsc ? QVariant(u(f->tipoMsc)) : QVariant(), caixa,
                             QString::fromLatin1(f->codigo).toInt()});
            const auto it = m_abertura.caixa.find(d);
            const qint64 opening = it == m_abertura.caixa.end() ? 0 : it->second;
            m_loader.insert(ordcai,
                            {d.first, d.second, QDate(m_year, 1, 1), u("SALDO DE BALANCO"), money(0), money(opening)});
            const PorMes in = m_in.count(d) ? m_in.at(d) : PorMes{};
            const PorMes out = m_out.count(d) ? m_out.at(d) : PorMes{};
            for (int month = 1; month <= 12; ++month) {
                const qint64 i = in[size_t(month - 1)];
                const qint64 o = out[size_t(month - 1)];
                if (i || o)
                    m_loader.insert(ordcai,
                                    {d.first, d.second, date(month, 31), u("Movimento do mês"), money(o), money(i)});
            }
        }
    }
    // The treasury's transfers, one entry each.
    for (const MovimentoCaixa& mv : m_moves)
        m_loader.insert(ordcai,
                        {mv.detalhe.first, mv.detalhe.second, mv.dia, mv.nome, money(mv.saida), money(mv.entrada)});
}

void Generator::ledger()
{
    // The opening balances brought from the closing exercise, their sources under this exercise's
    // codes and their accounts under this exercise's chart; the accumulated result takes the closing
    // exercise's own.
    std::map<std::tuple<int, QString, QString>, qint64> opening;
    for (const DemoRazao::Saldo& s : m_abertura.saldos) {
        const QByteArray anterior = s.conta.toLatin1();
        const QString conta = s.conta == QLatin1String("237110200")
                                  ? u("237110100")
                                  : QString::fromLatin1(contaDoAno(anterior.constData(), m_year));
        opening[{s.ug, conta, s.fonte}] += s.valor;
    }
    for (const auto& [k, value] : opening) {
        const auto& [ug, conta, code] = k;
        DemoRazao::Classificacao c;
        if (const Fonte* f = fontePorCodigo(code))
            c = classeCaixa(f->recurso);
        const QByteArray account = conta.toLatin1();
        if (value > 0)
            m_razao->lanca(ug, account.constData(), nullptr, 0, kAbertura, value, c);
        else
            m_razao->lanca(ug, nullptr, account.constData(), 0, kAbertura, -value, c);
    }

    // Each entity's movable goods depreciate by a tenth a year until written off; the instalments of
    // the next exercise move from the long-term loan to the short term; the pension fund's actuarial
    // valuation of December sets its mathematical provisions anew.
    std::map<int, qint64> movables;
    std::map<int, qint64> depreciated;
    qint64 longTerm = 0;
    qint64 provisions = 0;
    for (const auto& [k, value] : opening) {
        const auto& [ug, conta, code] = k;
        if (conta == QLatin1String("123110000"))
            movables[ug] += value;
        if (conta == QLatin1String("123810100"))
            depreciated[ug] -= value;
        if (ug == 1 && conta == QLatin1String("222110101"))
            longTerm -= value;
        if (ug == 3 && conta == QLatin1String("227210000"))
            provisions -= value;
    }
    for (const auto& [ug, gross] : movables) {
        qint64 left = gross - depreciated[ug];
        for (int month = 1; month <= 12 && left > 0; ++month) {
            const qint64 quota = std::min(gross / 120, left);
            m_razao->lanca(ug, "333110000", "123810100", month, kMovimento, quota);
            left -= quota;
        }
    }
    const qint64 valuation = qint64(double(provisions) * m_rng.between(-0.02, 0.08));
    if (valuation > 0)
        m_razao->lanca(3, "397210000", "227210000", 12, kMovimento, valuation);
    else
        m_razao->lanca(3, "227210000", "497210000", 12, kMovimento, -valuation);
    qint64 amortization = 0;
    for (const Registro& r : m_records)
        if (r.catec.startsWith(QLatin1String("4.6")))
            for (qint64 p : r.pago)
                amortization += p;
    m_razao->lanca(1, "222110101", "212110201", 12, kMovimento, std::min(longTerm, amortization));

    m_razao->encerra();

    FbStatement* condia = m_loader.prepare(QStringLiteral(
        "INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, CODRE, CATEC, CDCATEC, CDCATEC_STN, ISF, "
        "FONTE_STN, COMPFR_STN, FICHA_REC, FICHA_DES, CDFUNCAO, CDSUBFUNCAO, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, "
        "?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (!m_loader.writes())
        return;
    for (const DemoRazao::Lancamento& l : m_razao->lancamentos()) {
        const DemoRazao::Chave& k = l.chave;
        const QDate when = k.mes == 0 ? QDate(m_year, 1, 1) : date(k.mes, 31);
        const QVariant catec = orNull(k.c.catec);
        const QString history = k.ie == 1    ? u("Abertura do exercício")
                                : k.ie == 33 ? u("Encerramento do exercício")
                                             : u("Movimento do mês");
        m_loader.insert(condia,
                        {k.ug, k.conta, when, when.month(), k.ie, money(l.debito), money(l.credito), orNull(k.c.codre),
                         catec, catec, catec, k.conta.startsWith(QLatin1Char('1')) ? QVariant(u("F")) : QVariant(),
                         orNull(k.c.fonte), orNull(k.c.complemento), k.c.fichaRec ? QVariant(k.c.fichaRec) : QVariant(),
                         k.c.fichaDes ? QVariant(k.c.fichaDes) : QVariant(), orNull(k.c.funcao), orNull(k.c.subfuncao),
                         history});
    }
}

Abertura Generator::closing() const
{
    Abertura next;
    next.ano = m_year + 1;
    next.caixa = m_closingCash;
    next.restos = m_unpaid;
    next.razaoAnterior = m_razao;
    for (DemoRazao::Saldo s : m_razao->saldosFinais()) {
        if (!s.fonte.isEmpty()) {
            const Fonte* f = fontePorStn(s.fonte, m_year);
            s.fonte = f ? u(f->codigo) : QString();
        }
        next.saldos.push_back(s);
    }
    return next;
}

// The first exercise the demo runs opens on balances of its own: bank accounts, the pension
// fund's investments and provisions, movable and real estate, the long-term loan, an instalment plan
// of social security and court orders, and the equity that balances them.
Abertura primeiraAbertura(int ano, double escala)
{
    Abertura a;
    a.ano = ano;
    const double g = std::pow(1.04, ano - 2020) * escala;
    const auto valor = [g](double reais) { return cents(reais * g); };
    const auto saldo = [&a](int ug, const char* conta, const QString& fonte, qint64 v) {
        a.saldos.push_back({ug, QString::fromLatin1(conta), fonte, v});
    };
    std::map<int, qint64> patrimonio;
    for (const ContaBancaria& c : contasBancarias()) {
        const QList<const Fonte*> details = fontesDaConta(c);
        const qint64 total = valor(c.abertura2018);
        qint64 given = 0;
        for (qsizetype i = 0; i < details.size(); ++i) {
            const qint64 part = i + 1 == details.size() ? total - given : total * (i == 0 ? 7 : 2) / 10;
            given += part;
            const Detalhe d{c.conta, detalheDaFonte(c, *details[i])};
            a.caixa[d] = part;
            saldo(c.entidade, contaDoBanco(c, ano), u(details[i]->codigo), part);
            patrimonio[c.entidade] += part;
        }
    }
    const struct
    {
        int ug;
        const char* conta;
        double reais; // debit positive
    } contas[] = {
        {1, "123110000", 9000000}, {1, "123210000", 38000000},  {1, "123810100", -3000000},  {2, "123110000", 800000},
        {3, "123110000", 300000},  {1, "212110201", -1200000},  {1, "222110101", -10800000}, {1, "221430101", -845000},
        {1, "211110401", -350000}, {3, "227210000", -52000000}, {1, "231110000", -5000000},  {1, "224110100", -120000},
        {1, "221110301", -238000}, {1, "812140101", 500000},    {1, "712140101", -500000},   {1, "811140301", 300000},
        {1, "711140301", -300000}, {2, "231110000", -500000},   {3, "231110000", -1000000},
    };
    for (const auto& c : contas) {
        const qint64 v = valor(c.reais);
        saldo(c.ug, c.conta, QString(), v);
        patrimonio[c.ug] += v;
    }
    for (const auto& [ug, v] : patrimonio)
        saldo(ug, "237110100", QString(), -v);
    return a;
}

// The exercise before `ano`'s first movement, run without a database: the chain starts in 2017
// from the catalogue's balances.
Abertura aberturaDe(int ano, const DemoDatabase::Options& options)
{
    const int primeiro = std::min(ano, 2017);
    Abertura a = primeiraAbertura(primeiro, options.scale > 0 ? options.scale : 1.0);
    for (int y = primeiro; y < ano; ++y) {
        Generator g(nullptr, y, options, a);
        g.run();
        a = g.closing();
    }
    return a;
}

} // namespace

DemoDatabase::DemoDatabase(FbDatabase& db, int year, const Options& options)
    : m_db(db), m_year(year), m_options(options)
{
}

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
    const Abertura abertura = aberturaDe(m_year, m_options);
    Generator generator(&m_db, m_year, m_options, abertura);
    Counts counts = generator.run();
    demoObras(m_db, m_year);
    for (const QString& index : indexes)
        m_db.executeImmediate(QStringLiteral("ALTER INDEX %1 ACTIVE").arg(index));
    counts.rows += DemoPlanejamento::insere(m_db, m_year);
    counts.rows += DemoLdo::insere(m_db, m_year);
    counts.rows += DemoPessoas::insere(m_db, m_year);
    const DemoCodeRelations::Counts relations = DemoCodeRelations::seed(m_db, m_year);
    counts.rows += relations.rows;
    counts.rows += DemoExecucao::insere(m_db);
    counts.rows += DemoLoa::insere(m_db);
    counts.rows += DemoContasAnuais::insere(m_db, m_year, *generator.razao(), abertura.razaoAnterior.get());
    demoNotasExplicativas(m_db, m_year);
    counts.rows += DemoLicitacoes::insere(m_db, m_year);
    counts.rows += DemoDemonstrativos::insere(m_db, m_year);
    const Counts anexo14 = DemoAnexo14::insere(m_db, m_year);
    counts.expenseMovements += anexo14.expenseMovements;
    counts.revenueMovements += anexo14.revenueMovements;
    counts.rows += anexo14.rows;
    counts.rows += DemoQuadro7::insere(m_db);
    counts.rows += DemoRegimesPrevidencia::insere(m_db, m_year);
    counts.rows += DemoDividaRgf::insere(m_db, m_year);
    counts.rows += DemoRgf5::insere(m_db, m_year);
    // Last: every row is in by now.
    updateStatistics();
    // The annex 8 the bimonthly-report module stores reads the whole exercise.
    counts.rows += DemoContasAnuais::insereAnexo8(m_db, m_year);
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
    return codigosTribunal();
}
