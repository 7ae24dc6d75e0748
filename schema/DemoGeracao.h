#pragma once

#include "schema/DemoCatalogo.h"
#include "schema/DemoRazao.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class FbDatabase;
class FbStatement;
class FbTransaction;
class TransactionGuard;

// The pieces the steps of the demo generator share: the random source, the loader that inserts the
// rows, money and registration numbers, the demo's accounts a bank account, a source or a movement
// books on, and the records one step leaves for the next (what an exercise opens with, the expense
// records, the commitments left unpaid, the cash moved).
namespace DemoGeracao {

constexpr int kAbertura = DemoRazao::kAbertura;
constexpr int kCancelamento = DemoRazao::kCancelamento;
constexpr int kMovimento = DemoRazao::kMovimento;

// The instalment plan of social security contributions (INSS, the ledger's 221430101) the town
// signed in December 2016: the debt the demo's first exercise (2017) opens with, in reais of 2020 at
// scale 1, paid one instalment a month from January 2017 over ten years.
constexpr double kParcelamentoInss = 845000;
constexpr int kInicioParcelamentoInss = 2017;
constexpr int kParcelasInss = 120;

// splitmix64: the same seed gives the same data with every compiler and library, which the
// standard distributions do not promise.
class Sorteio
{
public:
    explicit Sorteio(quint64 seed) : m_state(seed) {}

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

QString u(const char* text);
QVariant money(qint64 cents);
qint64 cents(double reais);
QVariant orNull(const QString& text);
// Splits `total` cents into `parts` shares of random size whose sum is exactly `total`.
std::vector<qint64> split(qint64 total, int parts, Sorteio& rng);
// Registration numbers with their check digits, so that validators accept them.
QString cnpj(const QString& first12);
QString cpf(const QString& first9);
// Month weights of a pattern (sum 1); sporadic sheets collect in three months chosen by the rng.
std::vector<double> monthWeights(DemoCatalogo::Padrao pattern, Sorteio& rng);

// A bank account and one of its details: each detail holds the cash of one source.
using Detalhe = std::pair<int, int>;
using PorMes = std::array<qint64, 12>;

Detalhe detalheDe(DemoCatalogo::Recurso r);
// The pension fund's investments, an account of their own.
Detalhe detalheDasAplicacoes();
int entidadeDaConta(int conta);

// The pension fund's cash and investments: from 2022 the chart tells its plans apart, and the fund
// holds a single one, the pension plan.
struct ContaRpps
{
    const char* ate2021;
    const char* desde2022;
    const char* titulo2022;
};
extern const ContaRpps kContasRpps[2];

// `conta` under the chart of `ano`: the pension fund's accounts of the earlier years become those of
// the pension plan.
const char* contaDoAno(const char* conta, int ano);
// The ledger account of an entity's bank accounts.
const char* contaCaixa(int entidade, int ano);
// The ledger account of a bank account's balance: the pension fund's investments, or its entity's cash.
const char* contaDoBanco(const DemoCatalogo::ContaBancaria& c, int ano);
const DemoCatalogo::Fonte* fontePorStn(const QString& stn, int ano);
// FUNDEB's two sources: its receipts are to be spent in the year they arrive.
bool doFundeb(DemoCatalogo::Recurso r);
bool vinculadaComReceita(DemoCatalogo::Recurso r);
// What the town's own taxes pay for: the ordinary source and the shares of education and health
// moved out of it, the chamber's twelfths and the pay-as-you-go plan's cover.
bool doTesouro(DemoCatalogo::Recurso r);
// The revenue's patrimonial side (the variation, or the asset or liability it changes), by its code
// of 2019.
const char* contaDaReceita(const QString& codigo);
// The expense's patrimonial side at liquidation: the variation or the asset (or the liability an
// amortization lowers), and the liability it leaves until paid.
const char* contaDaDespesa(const QString& catec);
const char* passivoDaDespesa(const QString& catec);
// The element of a category with a sub-element of its own ("3.3.90.39" -> "3.3.90.39.02"); a
// category already at that level stays.
QString detalhada(const QString& catec, int subElemento);

// The insert of an appropriation record (DESDIS), for the exercise's own records and for those that
// carry earlier commitments.
extern const char kDesdisInsert[];

// Inserts rows through statements prepared once, committing (retaining) every few thousand rows
// so that neither the undo log nor the memory grows with the size of the exercise. Without a
// database it only counts: the generator then runs an exercise to learn how it closes.
class Carga
{
public:
    explicit Carga(FbDatabase* db);
    ~Carga();

    FbStatement* prepare(const QString& sql);
    void insert(FbStatement* statement, const QVariantList& values);
    void commit();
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
    DemoCatalogo::Recurso recurso = DemoCatalogo::Recurso::Ordinario;
    int fornecedor = 2;
    QDate data;
    int pkempOrigem = 0;
    qint64 processado = 0;
    qint64 naoProcessado = 0;
    QDate liquidacao;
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
    const DemoCatalogo::Despesa* item = nullptr;
    int entidade = 0;
    QString codlo;
    QString cfpro;
    QString catec;
    DemoCatalogo::Recurso recurso = DemoCatalogo::Recurso::Ordinario;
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

// A payment as the withholdings see it: payment order, commitment and its liquidation, record,
// value, date and the bank account's detail that paid it.
struct Pagamento
{
    int ordpg;
    int pkemp;
    int numsub;
    const Registro* record;
    qint64 value;
    QDate when;
    Detalhe account;
};

// What became of one of health's carried commitments.
struct DestinoResto
{
    int ano;
    qint64 valor;
    QDate cancelado;
    QDate pago;
};

} // namespace DemoGeracao
