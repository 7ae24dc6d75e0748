#include "schema/DemoArrecadacao.h"

#include "schema/DemoEmpenhos.h"
#include "schema/DemoExercicio.h"

#include "platform/FbStatement.h"

#include <QDate>

#include <algorithm>
#include <cmath>

using namespace DemoCatalogo;
using namespace DemoGeracao;

namespace {

// FUNDEB's receipts are spent in the year they arrive: what the year's payroll leaves of the share
// for the education professionals (three quarters of the receipts, above the 70 % the law asks from
// 2021 and the 60 % before) goes to them as a bonus with December's payroll, and what is left beyond
// 3 % of the receipts (the law lets 10 % from 2021, 5 % before, pass to the next exercise) to the
// bonus and the schools' purchases, as far as their appropriations go.
void saldoFundeb(DemoExercicio& ex, qint64 received)
{
    qint64 professionals = 0;
    qint64 committed = 0;
    for (const Registro& r : ex.registros) {
        if (!doFundeb(r.recurso))
            continue;
        committed += r.empenhado;
        if (r.recurso == Recurso::Fundeb70)
            professionals += r.empenhado;
    }
    const qint64 applied = received * 97 / 100;
    const auto spend = [&](Recurso recurso, qint64 value, const QString& purpose) {
        for (Registro& r : ex.registros) {
            if (r.recurso != recurso || !r.item || r.item->tipo == Tipo::Reserva || value <= 0)
                continue;
            const qint64 part = std::min(value, r.dotacao + r.creditos - r.empenhado);
            if (part <= 0)
                continue;
            DemoEmpenhos::mensal(ex, r, 12, part, purpose);
            value -= part;
            committed += part;
        }
    };
    spend(Recurso::Fundeb70, std::max(received * 3 / 4 - professionals, applied - committed),
          u("Abono aos profissionais da educação básica - FUNDEB"));
    spend(Recurso::Fundeb30, applied - committed, u("Aquisição de material escolar com o saldo do FUNDEB"));
}

} // namespace

void DemoArrecadacao::executa(DemoExercicio& ex)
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
    const double movements = 2000.0 * ex.escala;
    qint64 fundebReceived = 0;

    for (int i = 0; i < sheets.size(); ++i) {
        const Receita& r = sheets.at(i);
        const int base = r.deduz ? indiceReceita(r.deduz) : -1;
        const Detalhe account = r.entidade == 2 ? Detalhe{7, 1} : detalheDe(r.recurso);
        const QString code = codigo(r, ex.ano);
        DemoRazao::Classificacao c = ex.classeCaixa(r.recurso);
        c.codre = soDigitos(code);
        c.fichaRec = i + 1;
        const char* counterpart = contaDaReceita(QString::fromLatin1(base >= 0 ? r.deduz : r.codigo));
        const char* cashAccount = contaCaixa(r.entidade, ex.ano);

        // The employer's contributions arrive as the entities' payroll pays them, one receipt a month.
        if (r.intra) {
            for (int month = 1; month <= 12; ++month) {
                const qint64 value = ex.patronal[size_t(r.intra)][size_t(month - 1)];
                if (value == 0)
                    continue;
                ex.carga.insert(ex.sql.receit,
                                {++ex.chaves.nlanc, i + 1, QVariant(), ex.data(month, 28), money(value),
                                 u("Contribuição patronal recebida - ") + u(r.nome), account.first, account.second});
                ++ex.contagem.revenueMovements;
                ex.fluxo(account, month, value, 0);
                ex.razao->lanca(r.entidade, "621100000", "621200000", month, kMovimento, value, c);
                ex.razao->lanca(r.entidade, cashAccount, counterpart, month, kMovimento, value, c);
            }
            continue;
        }
        if (r.frequencia == 0)
            continue; // FUNDEB deductions: booked with their base

        const double realisation = ex.sorteio.between(0.95, 1.04);
        const qint64 total = base >= 0 ? -qint64(std::llround(double(ex.previsao[size_t(base)]) * r.taxa * realisation))
                                       : qint64(std::llround(double(ex.previsao[size_t(i)]) * realisation));
        const std::vector<double> weights = monthWeights(r.padrao, ex.sorteio);
        const int count = std::max(1, int(std::llround(movements * r.frequencia / frequencies)));
        const QString history = u("Arrecadação - ") + u(r.nome);
        const int fundeb = fundebOf[size_t(i)];
        const QString fundebHistory = fundeb >= 0 ? u(sheets.at(fundeb).nome) : QString();
        DemoRazao::Classificacao cFundeb = c;
        if (fundeb >= 0) {
            cFundeb.codre = soDigitos(codigo(sheets.at(fundeb), ex.ano));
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
            for (qint64 value : split(monthTotal, entries, ex.sorteio)) {
                const QDate when = ex.dataSorteada(month);
                ex.carga.insert(ex.sql.receit, {++ex.chaves.nlanc, i + 1, base >= 0 ? QVariant(base + 1) : QVariant(),
                                                when, money(value), history, account.first, account.second});
                ++ex.contagem.revenueMovements;
                booked[size_t(month - 1)] += value;
                if (fundeb >= 0) {
                    const qint64 deduction = -qint64(std::llround(double(value) * sheets.at(fundeb).taxa));
                    ex.carga.insert(ex.sql.receit, {++ex.chaves.nlanc, fundeb + 1, i + 1, when, money(deduction),
                                                    fundebHistory, account.first, account.second});
                    ++ex.contagem.revenueMovements;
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
            ex.fluxo(account, month, booked[m] + deducted[m], 0);
            ex.razao->lanca(r.entidade, "621100000", "621200000", month, kMovimento, booked[m], c);
            ex.razao->lanca(r.entidade, cashAccount, counterpart, month, kMovimento, booked[m], c);
            if (fundeb >= 0) {
                ex.razao->lanca(r.entidade, "621100000", "621200000", month, kMovimento, deducted[m], cFundeb);
                ex.razao->lanca(r.entidade, "352440000", cashAccount, month, kMovimento, -deducted[m], cFundeb);
            }
        }
    }
    saldoFundeb(ex, fundebReceived);
}
