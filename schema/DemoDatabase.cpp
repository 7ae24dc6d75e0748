#include "schema/DemoDatabase.h"

#include "schema/DemoAnexo14.h"
#include "schema/DemoAnexo8.h"
#include "schema/DemoArrecadacao.h"
#include "schema/DemoCadastros.h"
#include "schema/DemoCatalogo.h"
#include "schema/DemoCodeRelations.h"
#include "schema/DemoCompensacao.h"
#include "schema/DemoContasAnuais.h"
#include "schema/DemoDemonstrativos.h"
#include "schema/DemoDividaRgf.h"
#include "schema/DemoEmpenhos.h"
#include "schema/DemoEscrituracao.h"
#include "schema/DemoExecucao.h"
#include "schema/DemoExercicio.h"
#include "schema/DemoLdo.h"
#include "schema/DemoLicitacoes.h"
#include "schema/DemoLoa.h"
#include "schema/DemoNotas.h"
#include "schema/DemoObras.h"
#include "schema/DemoOrcamento.h"
#include "schema/DemoPessoas.h"
#include "schema/DemoPlanejamento.h"
#include "schema/DemoQuadro7.h"
#include "schema/DemoRazao.h"
#include "schema/DemoRegimesPrevidencia.h"
#include "schema/DemoRestos.h"
#include "schema/DemoRetencoes.h"
#include "schema/DemoRgf5.h"
#include "schema/DemoTesouraria.h"

#include "platform/FbDatabase.h"
#include "platform/SqlQuery.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace DemoCatalogo;
using namespace DemoGeracao;

namespace {

// The steps of an exercise, in the one order that gives the demo its figures. Every step draws from
// the one random source and numbers its rows from where the step before it stopped (`chaves`), so
// moving a step, or making one draw more or less, changes the rows of every step after it and every
// later exercise, which opens on this one's closing. Beyond that, each step needs what earlier ones
// left:
// - the budget's plan first: the revenue sheets and the expense records are written from it;
// - the registrations before any movement: the suppliers' count bounds the creditors drawn;
// - the budget's records before their commitments, and the credits opened in the year appended
//   before the first payment points into `registros`;
// - the year's commitments before the carried ones (the carried commitments take the next keys) and
//   before the collections, which receive the employer's contributions the payroll paid and commit
//   FUNDEB's leftover after the year's commitments;
// - health's carried execution once health's commitments of the year and the carried ones are
//   settled: it stores what they leave unpaid (FUNDEB's leftover, committed later, is education's);
// - the withholdings after every payment; the memorandum entries anywhere before the bookkeeping;
// - the treasury's transfers after every movement of cash, the cash book after the transfers;
// - the bookkeeping last: it writes the ledger every step booked on.
DemoDatabase::Counts executaPassos(DemoExercicio& ex)
{
    DemoOrcamento::planeja(ex);
    DemoCadastros::cliente(ex);
    DemoCadastros::entidadesEFornecedores(ex);
    DemoCadastros::fontesDeRecursos(ex);
    DemoCadastros::parametros(ex);
    DemoCadastros::planoDeContas(ex);
    DemoOrcamento::receita(ex);
    DemoOrcamento::despesa(ex);
    DemoEmpenhos::executa(ex);
    DemoRestos::executa(ex);
    DemoRestos::execucaoSaude(ex);
    DemoArrecadacao::executa(ex);
    DemoRetencoes::executa(ex);
    DemoCompensacao::executa(ex);
    DemoTesouraria::transferencias(ex);
    DemoTesouraria::caixa(ex);
    DemoEscrituracao::executa(ex);
    ex.carga.commit();
    ex.contagem.rows = ex.carga.rows();
    return ex.contagem;
}

// How the exercise closes: the next one's opening.
Abertura fechamento(const DemoExercicio& ex)
{
    Abertura next;
    next.ano = ex.ano + 1;
    next.caixa = ex.caixaFinal;
    next.restos = ex.restos;
    next.razaoAnterior = ex.razao;
    for (DemoRazao::Saldo s : ex.razao->saldosFinais()) {
        if (!s.fonte.isEmpty()) {
            const Fonte* f = fontePorStn(s.fonte, ex.ano);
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
        {1, "123110000", 9000000},   {1, "123210000", 38000000},
        {1, "123810100", -3000000},  {2, "123110000", 800000},
        {3, "123110000", 300000},    {1, "212110201", -1200000},
        {1, "222110101", -10800000}, {1, "221430101", -kParcelamentoInss},
        {1, "211110401", -350000},   {3, "227210000", -52000000},
        {1, "231110000", -5000000},  {1, "224110100", -120000},
        {1, "221110301", -238000},   {1, "812140101", 500000},
        {1, "712140101", -500000},   {1, "811140301", 300000},
        {1, "711140301", -300000},   {2, "231110000", -500000},
        {3, "231110000", -1000000},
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
        DemoExercicio ex(nullptr, y, options, a);
        executaPassos(ex);
        a = fechamento(ex);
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
    DemoExercicio exercicio(&m_db, m_year, m_options, abertura);
    Counts counts = executaPassos(exercicio);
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
    counts.rows += DemoContasAnuais::insere(m_db, m_year, *exercicio.razao, abertura.razaoAnterior.get());
    demoNotasExplicativas(m_db, m_year);
    counts.rows += DemoLicitacoes::insere(m_db, m_year);
    counts.rows += DemoDemonstrativos::insere(m_db, m_year);
    const Counts anexo14 = DemoAnexo14::insere(m_db, m_year);
    counts.expenseMovements += anexo14.expenseMovements;
    counts.revenueMovements += anexo14.revenueMovements;
    counts.rows += anexo14.rows;
    counts.rows += DemoQuadro7::insere(m_db);
    counts.rows += DemoRegimesPrevidencia::insere(m_db, m_year, m_options.scale > 0 ? m_options.scale : 1.0);
    counts.rows += DemoDividaRgf::insere(m_db, m_year);
    counts.rows += DemoRgf5::insere(m_db, m_year);
    // Last: every row is in by now.
    updateStatistics();
    // The annex 8 the bimonthly-report module stores reads the whole exercise.
    counts.rows += DemoAnexo8::insere(m_db, m_year);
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
