/*
 * Moves money between the bank details month by month, then writes the bank accounts and their
 * cash book. `transferencias` keeps a running balance for each detail, and records its transfers
 * in `movimentos` and in the ledger, without adding them to `entradas` or `saidas`. `caixa` writes
 * the opening, the monthly totals of those two and then each recorded transfer, so it has to run
 * second. The first step needs the year's receipts, payments, withholdings and unpaid commitments
 * to be complete, because December's transfers are measured against them.
 */
#include "schema/DemoTesouraria.h"

#include "platform/FbStatement.h"
#include "schema/DemoExercicio.h"

#include <QDate>

#include <algorithm>
#include <map>

using namespace DemoCatalogo;
using namespace DemoGeracao;

void DemoTesouraria::transferencias(DemoExercicio& ex)
{
    // A working copy: `caixa` still needs the untouched opening for its first entries.
    std::map<Detalhe, qint64> balance = ex.abertura.caixa;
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
    // The entity is tested before the resource, so a chamber record counts for the chamber alone,
    // even when its resource is education or health.
    for (const Registro& r : ex.registros) {
        if (r.entidade == 2)
            chamberBudget += r.dotacao;
        else if (r.recurso == Recurso::Educacao)
            educationBudget += r.dotacao;
        else if (r.recurso == Recurso::Saude)
            healthBudget += r.dotacao;
        else if (r.recurso == Recurso::TaxaAdministracao)
            feeBudget += r.dotacao;
    }

    // Books one transfer everywhere it has to show: two cash movements, both running balances and
    // the ledger. Amounts of zero or less are ignored, so callers may pass a computed difference
    // as it is.
    const auto move = [&](const Detalhe& from, const Detalhe& to, int month, int day, qint64 value,
                          const QString& name) {
        if (value <= 0)
            return;
        const QDate when = ex.data(month, day);
        ex.movimentos.push_back({from, when, name, 0, value});
        ex.movimentos.push_back({to, when, name, value, 0});
        // Updated at once, because later transfers of the same month are worked out from these
        // balances.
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
        const DemoRazao::Classificacao cFrom = ex.classeCaixa(fFrom ? fFrom->recurso : Recurso::Ordinario);
        const DemoRazao::Classificacao cTo = ex.classeCaixa(fTo ? fTo->recurso : Recurso::Ordinario);
        // Inside one entity nothing is granted or received; the cash only changes its
        // classification, so a single posting is enough.
        if (ugFrom == ugTo) {
            ex.razao->lancaEntre(ugTo, contaCaixa(ugTo, ex.ano), cTo, ugFrom, contaCaixa(ugFrom, ex.ano), cFrom, month,
                                 kMovimento, value);
        } else {
            // Between entities: a transfer granted by one and received by the other.
            const bool cover = ugTo == 3;
            // Money coming back from the chamber uses the two accounts of the monthly transfer in
            // reverse, so it lowers what was granted and received: 1200 sent and 100 returned
            // leave 1100 on both sides. This case is tested before `cover` in both postings.
            const bool back = ugFrom == 2;
            ex.razao->lanca(ugFrom,
                            back    ? "451120100"
                            : cover ? "351320101"
                                    : "351120100",
                            contaCaixa(ugFrom, ex.ano), month, kMovimento, value, cFrom);
            ex.razao->lanca(ugTo, contaCaixa(ugTo, ex.ano),
                            back    ? "351120100"
                            : cover ? "451320101"
                                    : "451120100",
                            month, kMovimento, value, cTo);
        }
    };

    FbStatement* transfer = ex.carga.prepare(QStringLiteral(
        "INSERT INTO TRANSFENTIDADE (DTLAN, ENTIDADEORIGEM, ENTIDADEDESTINO, VALOR) VALUES (?, ?, ?, ?)"));
    // The months must run in order, since each starts from the balances the one before left.
    for (int month = 1; month <= 12; ++month) {
        const size_t m = size_t(month - 1);
        // The month's receipts and payments come in before any transfer, so the needs below are
        // judged on the whole month.
        for (auto& [d, b] : balance)
            b += ex.entradas[d][m] - ex.saidas[d][m];
        // Details with receipts but no opening balance join here in January. The check on
        // `balance` keeps the month from being added twice to those handled above.
        for (const auto& [d, in] : ex.entradas)
            if (!balance.count(d))
                balance[d] = in[m] - ex.saidas[d][m];

        // Whole division: a budget of 1000 gives 83 a month, 996 in the year, and the remaining 4
        // are not sent.
        const qint64 twelfth = chamberBudget / 12;
        move(ordinary, chamber, month, 5, twelfth, u("Repasse do duodécimo à Câmara Municipal"));
        ex.carga.insert(transfer, {ex.data(month, 5), 1, 2, money(twelfth)});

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
            // Positive only when the detail is overdrawn: a balance of -500 asks for 500 and ends
            // at zero. In December the target is the unpaid commitments instead, so 300 owed
            // against a balance of 100 asks for 200.
            qint64 needed = -balance[d];
            if (month == 12)
                needed = ex.restosPorRecurso[f.recurso] - balance[d];
            if (needed <= 0)
                continue;
            // The pension fund's own resource matches none of the branches and gets no cover; it
            // is itself the source for the administration fee.
            if (f.recurso == Recurso::RppsFinanceiro)
                move(ordinary, d, month, 20, needed, u("Aporte para cobertura de insuficiência financeira"));
            else if (f.recurso == Recurso::TaxaAdministracao)
                move(rpps, d, month, 20, needed, u("Transferência da taxa de administração"));
            else if (f.recurso != Recurso::Rpps)
                move(ordinary, d, month, 20, needed, u("Transferência de recursos próprios"));
        }
        // The chamber gives back in December what its commitments and withholdings do not need.
        if (month == 12) {
            // With 1000 in the account, 50 withheld in December and 450 in unpaid commitments,
            // processed or not, 500 goes back.
            qint64 chamberOwes = ex.retidoEmDezembro[chamber];
            for (const Resto& r : ex.restos)
                if (r.entidade == 2)
                    chamberOwes += r.processado + r.naoProcessado;
            const qint64 back = balance[chamber] - chamberOwes;
            if (back > 0) {
                move(chamber, ordinary, month, 28, back, u("Devolução de duodécimos não utilizados"));
                ex.carga.insert(transfer, {ex.data(month, 28), 2, 1, money(back)});
            }
        }
        // The pension fund invests half of what it keeps beyond three months of benefits.
        qint64 benefits = 0;
        for (const Registro& r : ex.registros)
            if (r.recurso == Recurso::Rpps)
                benefits += r.pago[m];
        // The larger of the two reserves is kept: a balance of 10000, benefits of 2000 in the
        // month and 500 unpaid leave 4000 to spare, of which 2000 is invested.
        const qint64 spare = balance[rpps] - std::max<qint64>(3 * benefits, ex.restosPorRecurso[Recurso::Rpps]);
        if (spare > 0) {
            const qint64 invested = spare / 2;
            // Booked by hand and not through `move`, because the debit goes to an investment
            // account and not to the entity's cash account; both balances therefore have to be
            // adjusted here as well.
            ex.movimentos.push_back({rpps, ex.data(month, 26), u("Aplicação financeira do RPPS"), 0, invested});
            ex.movimentos.push_back({investments, ex.data(month, 26), u("Aplicação financeira do RPPS"), invested, 0});
            balance[rpps] -= invested;
            balance[investments] += invested;
            ex.razao->lanca(3, contaDoAno("114110900", ex.ano), contaCaixa(3, ex.ano), month, kMovimento, invested,
                            ex.classeCaixa(Recurso::Rpps));
        }
    }
    ex.caixaFinal = balance;
}

void DemoTesouraria::caixa(DemoExercicio& ex)
{
    FbStatement* descon = ex.carga.prepare(
        QStringLiteral("INSERT INTO DESCON (CONTA, NOME, BANCO, AGENCIA, NUMERO, TIPO, BALCO, EMPRESA, FONCODIGO) "
                       "VALUES (?, ?, ?, '0001', ?, ?, ?, ?, ?)"));
    FbStatement* detalhe = ex.carga.prepare(QStringLiteral(
        "INSERT INTO DESCON_DETALHE (CONTA, CONTAD, DESCRICAO, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONTE_STN, "
        "COMPFR_STN, TIPO_MSC, BALCO_JUV, FONRO) VALUES (?, ?, ?, '1', ?, '100', ?, ?, ?, ?, ?, ?)"));
    FbStatement* ordcai = ex.carga.prepare(
        QStringLiteral("INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, NOME, DEBIT, CREDI) VALUES (?, ?, ?, ?, ?, ?)"));

    for (const ContaBancaria& a : contasBancarias()) {
        const Fonte* first = nullptr;
        // Picks the source with the lowest detail number, whatever the catalogue's order, to stand
        // for the account; an account without a source gets null.
        for (const Fonte& f : fontes())
            if (f.conta == a.conta && (!first || f.contad < first->contad))
                first = &f;
        const QString caixa = QString::fromLatin1(contaDoBanco(a, ex.ano));
        ex.carga.insert(descon, {a.conta, u(a.nome), u(a.banco), QStringLiteral("%1-0").arg(10000 + a.conta),
                                 a.tipo ? QVariant(u(a.tipo)) : QVariant(), caixa, a.entidade,
                                 first ? QVariant(u(first->codigo)) : QVariant()});
        for (const Fonte* f : fontesDaConta(a)) {
            const Detalhe d{a.conta, detalheDaFonte(a, *f)};
            ex.carga.insert(detalhe,
                            {d.first, d.second, descricao(*f, ex.ano), u(f->codigo), u(f->codigo), ex.stn(f->recurso),
                             orNull(complemento(*f, ex.ano)), f->tipoMsc ? QVariant(u(f->tipoMsc)) : QVariant(), caixa,
                             QString::fromLatin1(f->codigo).toInt()});
            // A detail missing from the opening still gets its opening entry, with zero.
            const auto it = ex.abertura.caixa.find(d);
            const qint64 opening = it == ex.abertura.caixa.end() ? 0 : it->second;
            ex.carga.insert(ordcai,
                            {d.first, d.second, QDate(ex.ano, 1, 1), u("SALDO DE BALANCO"), money(0), money(opening)});
            // `at` throws on a missing key, so a detail without movement takes twelve zeros
            // instead.
            const PorMes in = ex.entradas.count(d) ? ex.entradas.at(d) : PorMes{};
            const PorMes out = ex.saidas.count(d) ? ex.saidas.at(d) : PorMes{};
            // Receipts go to CREDI and payments to DEBIT, as on a bank statement and opposite to
            // the ledger's cash account. The two are not netted, and a month with neither gets no
            // entry.
            for (int month = 1; month <= 12; ++month) {
                const qint64 i = in[size_t(month - 1)];
                const qint64 o = out[size_t(month - 1)];
                if (i || o)
                    ex.carga.insert(ordcai,
                                    {d.first, d.second, ex.data(month, 31), u("Movimento do mês"), money(o), money(i)});
            }
        }
    }
    // The treasury's transfers, one entry each.
    for (const MovimentoCaixa& mv : ex.movimentos)
        ex.carga.insert(ordcai,
                        {mv.detalhe.first, mv.detalhe.second, mv.dia, mv.nome, money(mv.saida), money(mv.entrada)});
}
