/*
 * Supplies the generator's steps with amounts, monthly patterns, check digits, account codes and a
 * batched row writer. Amounts travel as whole cents and become decimals only when bound to a
 * statement. The account functions turn a resource, revenue code or expense category into a ledger
 * account, in some cases depending on the year. Carga owns the transaction and the prepared
 * statements, and without a database it just counts rows.
 */
#include "schema/DemoGeracao.h"

#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"

#include <algorithm>
#include <cmath>

using namespace DemoCatalogo;

namespace DemoGeracao {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

QVariant money(qint64 cents)
{
    return QVariant::fromValue(Decimal(cents, 2));
}

// Rounds to the nearest cent, halves away from zero, where a plain cast would cut 0.29 * 100 down
// to 28.
qint64 cents(double reais)
{
    return qint64(std::llround(reais * 100.0));
}

QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Divides a total into random shares that add up to it exactly: each share but the last is rounded
// down and the last takes the remainder. With equal weights, 100 in three parts gives 33, 33 and
// 34. Fewer than one part counts as one, and one number is drawn per part.
std::vector<qint64> split(qint64 total, int parts, Sorteio& rng)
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

QString cnpj(const QString& first12)
{
    QString digits = first12;
    // The first round computes the first check digit, the second includes that digit in its sum.
    // Weights run from 2 to 9 from the right and start again at 2.
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        int weight = 2;
        for (int i = digits.size() - 1; i >= 0; --i) {
            sum += digits.at(i).digitValue() * weight;
            weight = weight == 9 ? 2 : weight + 1;
        }
        const int rest = sum % 11;
        // A remainder of 3 gives the digit 8; remainders 0 and 1 give 0, since 11 and 10 would not
        // fit in one digit.
        digits += QString::number(rest < 2 ? 0 : 11 - rest);
    }
    return digits.left(2) + QStringLiteral(".") + digits.mid(2, 3) + QStringLiteral(".") + digits.mid(5, 3) +
           QStringLiteral("/") + digits.mid(8, 4) + QStringLiteral("-") + digits.mid(12, 2);
}

QString cpf(const QString& first9)
{
    QString digits = first9;
    // Here the weights fall from left to right to 2, starting at 10 in the first round and at 11
    // in the second, when the first check digit has joined the sum.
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

// Returns twelve shares of a year's amount, January first, that sum to 1. The number of draws
// depends on the pattern (twelve, three or none), so changing a pattern shifts every later draw
// from the same source.
std::vector<double> monthWeights(Padrao pattern, Sorteio& rng)
{
    std::vector<double> w(12, 0.0);
    switch (pattern) {
    case Padrao::Uniforme:
        for (double& x : w)
            x = rng.between(0.85, 1.15);
        break;
    case Padrao::PicoIptu:
        // The three peak months hold 0.65, leaving 0.35 for the other nine. All twelve are drawn
        // first and the peaks then overwritten.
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
        // The same month may come up more than once: two hits in May and one in August give 2/3
        // and 1/3.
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

Detalhe detalheDe(Recurso r)
{
    const Fonte& f = fonte(r);
    return {f.conta, f.contad};
}

Detalhe detalheDasAplicacoes()
{
    // The first investment account wins; with none in the catalogue, the ordinary account of the
    // Rpps resource serves.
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
    // An account not in the catalogue counts as entity 1.
    return 1;
}
const ContaRpps kContasRpps[2] = {
    {"111110600", "111110603", "Bancos Conta Movimento - RPPS - Plano Previdenciário"},
    {"114110900", "114410100", "Aplicações Financeiras do RPPS - Plano Previdenciário"},
};

// Callers pass the code used until 2021. From 2022 the two codes in the table are exchanged, so
// 114110900 becomes 114410100; other codes come back unchanged.
const char* contaDoAno(const char* conta, int ano)
{
    if (ano >= 2022)
        for (const ContaRpps& c : kContasRpps)
            if (qstrcmp(conta, c.ate2021) == 0)
                return c.desde2022;
    return conta;
}

const char* contaCaixa(int entidade, int ano)
{
    return entidade == 3 ? contaDoAno("111110600", ano) : "111110100";
}

const char* contaDoBanco(const ContaBancaria& c, int ano)
{
    return c.aplicacao ? contaDoAno("114110900", ano) : contaCaixa(c.entidade, ano);
}

// Codes are compared as they stand in the given year. The first match is returned, and null when
// no source has the code, so callers must check.
const Fonte* fontePorStn(const QString& stn, int ano)
{
    for (const Fonte& f : fontes())
        if (fonteStn(f, ano) == stn)
            return &f;
    return nullptr;
}

bool doFundeb(Recurso r)
{
    return r == Recurso::Fundeb70 || r == Recurso::Fundeb30;
}

// No resource satisfies both this and doTesouro, and the two Rpps resources satisfy neither.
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

bool doTesouro(Recurso r)
{
    return r == Recurso::Ordinario || r == Recurso::Educacao || r == Recurso::Saude;
}

const char* contaDaReceita(const QString& codigo)
{
    // Longer prefixes must be tested before the shorter ones that contain them: 1121 after 11, or
    // 1728 after 17, would never be reached.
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
    // Codes 21 and 22 go to accounts of classes 2 and 1, not to a class 4 account like the other
    // revenues.
    if (codigo.startsWith(QLatin1String("21")))
        return "222110101";
    if (codigo.startsWith(QLatin1String("22")))
        return "123110000";
    if (codigo.startsWith(QLatin1String("72")))
        return "421200000";
    return "499900000";
}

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

QString detalhada(const QString& catec, int subElemento)
{
    if (catec.size() > 9)
        return catec;
    return catec + QStringLiteral(".%1").arg(subElemento, 2, 10, QLatin1Char('0'));
}

// Three of the 25 columns are literals (FONINDUSO, FONGRUPO and VINGRUPO), so callers bind 22
// values in the order of the remaining columns.
const char kDesdisInsert[] =
    "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, CATEC_STN, "
    "DOTAC, EXTRA, BALCO, RPROC, FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO, FONTE_STN, COMPFR_STN, "
    "TIPO_BRUX, TIPO_MSC, CREDITO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '1', ?, ?, '100', ?, ?, "
    "?, ?, ?, ?)";

Carga::Carga(FbDatabase* db)
{
    if (db) {
        m_tr = std::make_unique<TransactionGuard>(*db);
    }
}

Carga::~Carga() = default;

// The statement belongs to this object and its pointer is valid only until commit, which destroys
// it. Null means there is no database, and insert accepts that.
FbStatement* Carga::prepare(const QString& sql)
{
    if (!m_tr)
        return nullptr;
    m_statements.push_back(std::make_unique<FbStatement>(*m_tr, sql));
    return m_statements.back().get();
}

void Carga::insert(FbStatement* statement, const QVariantList& values)
{
    // Counted before the null check, so a run without a database reports the same number of rows
    // as one that writes them.
    ++m_rows;
    if (!statement)
        return;
    statement->execute(values);
    // Commits every 20000 rows to keep the transaction small; retaining its context lets the
    // prepared statements go on working. Batches already committed stay if a later insert fails.
    if (++m_pending >= 20000) {
        m_tr->commitRetaining();
        m_pending = 0;
    }
}

void Carga::commit()
{
    // The statements run on the transaction, so they are released before it ends.
    m_statements.clear();
    if (m_tr)
        m_tr->commit();
}

} // namespace DemoGeracao
