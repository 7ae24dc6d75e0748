/*
 * Turns the budget records held in DemoExercicio into a year of commitments, liquidations and
 * payments, writing the table rows and the ledger entries side by side. executa sets how much and
 * how often each record spends, then hands over to mensal or empenha, which commit through
 * insereEmpenho, liquidate, and finish in paga or deixaAPagar. Keys, counts, cash flows and open
 * balances accumulate in the shared DemoExercicio for later steps. Random choices come from its
 * one generator, so adding, removing or moving a draw changes the data generated after it.
 */
#include "schema/DemoEmpenhos.h"

#include "platform/FbStatement.h"
#include "schema/DemoExercicio.h"

#include <QDate>

#include <algorithm>

using namespace DemoCatalogo;
using namespace DemoGeracao;

// Works in two passes, because the number of commitments of a purchase depends on totals over all
// the budget records. Those records must have an item, which is dereferenced without a test.
void DemoEmpenhos::executa(DemoExercicio& ex)
{
    const size_t regular = ex.registrosDoOrcamento;

    // Commitments. Payroll and debt are committed month by month; purchases and works take the
    // rest of the year's movements by their frequency, four or five movements per commitment.
    int monthlyRecords = 0;
    // Sums the frequencies of all the budget records, payroll and debt included; a purchase's
    // share of the commitments is measured against this whole sum.
    double frequencies = 0;
    for (size_t i = 0; i < regular; ++i) {
        const Despesa& item = *ex.registros[i].item;
        if (item.tipo == Tipo::Folha || item.tipo == Tipo::Divida)
            ++monthlyRecords;
        frequencies += item.frequencia;
    }
    // A monthly record makes 36 movements: a commitment, a liquidation and a payment in each of 12
    // months. At scale 1 with 20 such records, 2000 - 720 leaves 1280 movements, or about 284
    // commitments. The floor of zero covers cities whose monthly records already exceed the
    // target.
    const double remaining = std::max(0.0, 2000.0 * ex.escala - 36.0 * monthlyRecords);
    const double commitments = remaining / 4.5;

    for (size_t i = 0; i < regular; ++i) {
        Registro& record = ex.registros[i];
        const Despesa& item = *record.item;
        // Credits opened on a budget record raise what it may spend.
        const qint64 available = record.dotacao + record.creditos;
        switch (item.tipo) {
        case Tipo::Folha:
        case Tipo::Divida: {
            const qint64 executed = qint64(double(available) * ex.sorteio.between(0.95, 0.995));
            // A thirteenth salary makes December heavier.
            const double december = item.tipo == Tipo::Folha ? 1.8 : 1.0;
            // The weights make the months add up to the whole: payroll divides by 12.8, so an
            // ordinary month takes about 7.8 % and December 14.1 %, while debt divides evenly by
            // 12.
            const double weights = 11.0 + december;
            for (int month = 1; month <= 12; ++month) {
                // The variation of up to 2 % is drawn month by month, so the year's sum comes
                // close to `executed` without matching it exactly.
                const double w = (month == 12 ? december : 1.0) * ex.sorteio.between(0.98, 1.02) / weights;
                mensal(ex, record, month, qint64(double(executed) * w));
            }
            break;
        }
        case Tipo::Compra:
        case Tipo::Capital: {
            const qint64 executed =
                qint64(double(available) *
                       (item.tipo == Tipo::Capital ? ex.sorteio.between(0.70, 0.92) : ex.sorteio.between(0.86, 0.97)));
            // A few commitments even in the smallest city, so every stage of execution shows.
            const int count = std::max(3, int(std::llround(commitments * item.frequencia / frequencies)));
            // With 284 commitments and a frequency of 5 in a total of 100, the record gets 14 of
            // them.
            for (qint64 value : split(executed, count, ex.sorteio)) {
                // Falls between 10 January and about 20 December. Dates are drawn independently,
                // so keys do not follow date order within a record.
                const QDate when = QDate(ex.ano, 1, 10).addDays(ex.sorteio.below(345));
                empenha(ex, record, when, value);
            }
            break;
        }
        // A reserve is budgeted but never committed.
        case Tipo::Reserva:
            break;
        }
    }
}

// The liquidation `numsub` must already be booked, since the ledger entry takes the amount out of
// the liquidated credit. The record's address is kept in `pagamentos`, so the record must not move
// in memory while that list is in use.
void DemoEmpenhos::paga(DemoExercicio& ex, Registro& record, int pkemp, int numsub, QDate when, qint64 value)
{
    // Entity 2 pays from its own account whatever the resource; for the others the resource picks
    // the account.
    const Detalhe account = record.entidade == 2 ? Detalhe{7, 1} : detalheDe(record.recurso);
    const int ordpg = ++ex.chaves.ordpg;
    ex.carga.insert(ex.sql.rateio,
                    {pkemp, numsub, ordpg, when, money(value), record.entidade, account.first, account.second});
    ++ex.contagem.expenseMovements;
    // Filed by month alone, so a date in the next year would land in this year's January. Callers
    // therefore pass payments past the year's end to deixaAPagar instead.
    record.pago[size_t(when.month() - 1)] += value;
    ex.fluxo(account, when.month(), 0, value);
    ex.pagamentos.push_back({ordpg, pkemp, numsub, &record, value, when, account});
    const DemoRazao::Classificacao c = ex.classeDespesa(record);
    // Last step of the credit's path through the ledger: available 622110000, committed 622130100,
    // liquidated 622130300, paid 622130400.
    ex.razao->lanca(record.entidade, "622130300", "622130400", when.month(), kMovimento, value, c);
    pagaDoCaixa(ex, record.entidade, record.catec, record.recurso, when.month(), value, c);
    // `patronal` serves both as a flag and as the index of the totals, zero meaning none. A record
    // without an item can still be paid.
    if (record.item && record.item->patronal)
        ex.patronal[size_t(record.item->patronal)][size_t(when.month() - 1)] += value;
}

// Makes one commitment with a single full liquidation, then either pays it or leaves it open. The
// record needs an item.
void DemoEmpenhos::mensal(DemoExercicio& ex, Registro& record, int month, qint64 value, const QString& purpose)
{
    const Despesa& item = *record.item;
    const bool payroll = item.tipo == Tipo::Folha;
    const int pkemp = ++ex.chaves.pkemp;
    const QDate committed = ex.data(month, 1 + ex.sorteio.below(5));
    // The day ranges keep the stages in order within any month, February included: payroll is
    // committed on days 1 to 5, liquidated on 20 to 24 and paid on 25 to 28. Other expenses are
    // liquidated up to two days after the commitment and paid the same day.
    const QDate liquidated =
        payroll ? ex.data(month, 20 + ex.sorteio.below(5)) : committed.addDays(ex.sorteio.below(3));
    // The December payroll of the town hall's treasury resources and of the chamber is paid in the
    // first days of January. The employer's contributions are paid to the pension fund within their
    // month, December's too: the fund's intra-budget revenue of an exercise is the intra-budget expense
    // liquidated in it.
    const bool nextYear = payroll && month == 12 && (record.entidade == 1 || record.entidade == 2) &&
                          doTesouro(record.recurso) && !item.patronal;
    const QDate paid =
        payroll ? (nextYear ? QDate(ex.ano + 1, 1, 5) : ex.data(month, 25 + ex.sorteio.below(4))) : liquidated;
    const int supplierCode = payroll ? 1 : ex.fornecedor();
    const QString history = !purpose.isEmpty() ? purpose
                            : payroll ? u("Folha de pagamento de ") + QDate(ex.ano, month, 1).toString(u("MM/yyyy"))
                                      : u("Parcela do contrato de financiamento");
    const QString catecStn = detalhada(record.catec, 1);
    insereEmpenho(ex, record, pkemp, 0, supplierCode, committed, value, payroll ? u("ES") : u("OR"), catecStn, history);
    const DemoRazao::Classificacao c = ex.classeDespesa(record);
    const QString doc = payroll || purpose.isEmpty()
                            ? QStringLiteral("FP%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(ex.ano)
                            : QStringLiteral("NF %1").arg(pkemp * 10 + 1);
    ex.carga.insert(ex.sql.viewliq, {pkemp, 1, QVariant(), liquidated, money(value), money(value), doc, QVariant()});
    ++ex.contagem.expenseMovements;
    // Two ledgers move at the liquidation: the budget credit passes from committed to liquidated,
    // and the next entry raises the liability that the payment will clear.
    ex.razao->lanca(record.entidade, "622130100", "622130300", liquidated.month(), kMovimento, value, c);
    // When the item names an account in `passivo`, that account takes the debit in place of the
    // one derived from the category.
    ex.razao->lanca(record.entidade, item.passivo ? item.passivo : contaDaDespesa(record.catec),
                    passivoDaDespesa(record.catec), liquidated.month(), kMovimento, value, c);
    // The amount is fully liquidated by now, so all of it is carried as processed and nothing as
    // unprocessed.
    if (nextYear)
        deixaAPagar(ex, record, pkemp, committed, liquidated, value, 0, catecStn, supplierCode);
    else
        paga(ex, record, pkemp, 1, paid, value);
}

// Copies the classification along with the balances, so that the next exercise can rebuild the
// commitment from the Resto. `processed` is the part liquidated and unpaid, `unprocessed` the part
// never liquidated.
void DemoEmpenhos::deixaAPagar(DemoExercicio& ex, const Registro& record, int pkemp, QDate committed, QDate liquidated,
                               qint64 processed, qint64 unprocessed, const QString& catecStn, int supplierCode)
{
    // A commitment paid in full leaves nothing behind.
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
    // Negative parts are cut to zero one by one, so a negative side cannot eat into the other.
    r.processado = std::max<qint64>(0, processed);
    r.naoProcessado = std::max<qint64>(0, unprocessed);
    // A null date here means that no liquidation stands.
    r.liquidacao = liquidated;
    ex.restos.push_back(r);
    // Both parts weigh on the resource's total, while the ledger entry below takes the processed
    // part alone.
    ex.restosPorRecurso[r.recurso] += r.processado + r.naoProcessado;
    // The year's liquidated commitments left unpaid are inscribed on 31 December, before the next
    // exercise opens on them.
    ex.razao->lanca(record.entidade, "532700000", "632700000", 12, kMovimento, r.processado, ex.classeDespesa(record));
}

// An annulment passes the key of the commitment it cancels in `annulled` and a negative value; an
// ordinary commitment passes 0, stored as NULL. The sign carries through the row, the record's
// total and the ledger, so the same code undoes what it did.
void DemoEmpenhos::insereEmpenho(DemoExercicio& ex, Registro& record, int pkemp, int annulled, int supplierCode,
                                 QDate when, qint64 value, const QString& tpem, const QString& catecStn,
                                 const QString& history)
{
    // The values are positional and must follow the order of the placeholders in ex.sql.despes.
    ex.carga.insert(ex.sql.despes, {pkemp,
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
                                    ex.stn(record.recurso),
                                    orNull(ex.complementoDespesa(record.recurso, record.catec)),
                                    history,
                                    QVariant(),
                                    QVariant(),
                                    QVariant(),
                                    QVariant(),
                                    QVariant()});
    ++ex.contagem.expenseMovements;
    record.empenhado += value;
    ex.razao->lanca(record.entidade, "622110000", "622130100", when.month(), kMovimento, value,
                    ex.classeDespesa(record));
}

// Ends in one of three ways: annulled within the year, left wholly unliquidated, or liquidated in
// parts with any remainder carried over.
void DemoEmpenhos::empenha(DemoExercicio& ex, Registro& record, QDate when, qint64 value)
{
    const Despesa& item = *record.item;
    const int pkemp = ++ex.chaves.pkemp;
    const QString history =
        u("Empenho para ") + (item.tipo == Tipo::Capital ? u("obras e equipamentos") : u("aquisição e serviços"));
    const QString catecStn = detalhada(record.catec, 1 + ex.sorteio.below(3));
    // The chance is drawn for capital items only, as the test on the type comes first.
    const char* tpem = item.tipo == Tipo::Capital && ex.sorteio.chance(0.3) ? "GL" : "OR";
    // Drawn once and kept, so the carried-over balance names the same supplier as the commitment.
    const int supplierCode = ex.fornecedor();
    insereEmpenho(ex, record, pkemp, 0, supplierCode, when, value, u(tpem), catecStn, history);
    const DemoRazao::Classificacao c = ex.classeDespesa(record);
    const bool works = record.catec.startsWith(QLatin1String("4.4.90.51"));
    if (works) {
        // The full amount enters at the commitment, each liquidation takes its part out and an
        // annulment reverses its own entry. The account thus holds what is contracted and not yet
        // liquidated.
        contrato(ex, record.entidade, when.month(), value);
        // The contractor's guarantee deposit, 5 % of the work, given back two months on.
        const qint64 deposit = value / 20;
        // Deposits are held by entity 1 in its ordinary account, whichever entity and resource the
        // work belongs to. A work of 100,000.00 brings in 5,000.00.
        const Detalhe ordinary = detalheDe(Recurso::Ordinario);
        const DemoRazao::Classificacao cash = ex.classeCaixa(Recurso::Ordinario);
        ex.fluxo(ordinary, when.month(), deposit, 0);
        ex.razao->lanca(1, "111110100", "218910100", when.month(), kMovimento, deposit, cash);
        const QDate back = when.addDays(60);
        // For works committed after 1 November the return falls past the year's end, and the
        // deposit remains in 218910100.
        if (back <= ex.ultimoDia()) {
            ex.fluxo(ordinary, back.month(), 0, deposit);
            ex.razao->lanca(1, "218910100", "111110100", back.month(), kMovimento, deposit, cash);
        }
    }

    // A few commitments are annulled unused; the annulment points at the commitment.
    if (ex.sorteio.chance(0.03)) {
        const QDate annulled = when.addDays(10 + ex.sorteio.below(50));
        const int other = ex.fornecedor();
        if (annulled <= ex.ultimoDia()) {
            // The annulment is a commitment row with a key of its own.
            const int annulment = ++ex.chaves.pkemp;
            insereEmpenho(ex, record, annulment, pkemp, other, annulled, -value, u(tpem), catecStn,
                          u("Anulação de empenho"));
            if (works)
                contrato(ex, record.entidade, annulled.month(), -value);
            return;
        }
        // The annulment would fall after the year's end, so the commitment closes the year whole
        // and unliquidated, hence the null date.
        deixaAPagar(ex, record, pkemp, when, QDate(), 0, value, catecStn, supplierCode);
        return;
    }

    // Liquidations in one to three parts; what would fall after 31 December stays unliquidated.
    const int parts = 1 + ex.sorteio.below(3);
    const std::vector<qint64> shares = split(value, parts, ex.sorteio);
    QDate previous = when;
    qint64 liquidatedTotal = 0;
    qint64 paidTotal = 0;
    // Stays null when no part is liquidated, or when those liquidated are all annulled.
    QDate lastLiquidation;
    for (int k = 1; k <= parts; ++k) {
        // Counted from the previous part, 3 to 40 days on, so the parts come in date order.
        const QDate liquidated = previous.addDays(3 + ex.sorteio.below(38));
        // Later parts would be later still, so the loop ends here; what they hold counts as
        // unliquidated in the final balance.
        if (liquidated > ex.ultimoDia())
            break;
        previous = liquidated;
        const qint64 part = shares[size_t(k - 1)];
        // The commitment's key followed by the part's digit: key 123, part 2 gives "NF 1232". With
        // at most three parts, numbers of different commitments cannot clash.
        const QString doc = QStringLiteral("NF %1").arg(pkemp * 10 + k);
        ex.carga.insert(ex.sql.viewliq, {pkemp, k, QVariant(), liquidated, money(part), money(part), doc, QVariant()});
        ++ex.contagem.expenseMovements;
        ex.razao->lanca(record.entidade, "622130100", "622130300", liquidated.month(), kMovimento, part, c);
        ex.razao->lanca(record.entidade, contaDaDespesa(record.catec), passivoDaDespesa(record.catec),
                        liquidated.month(), kMovimento, part, c);
        if (works)
            contrato(ex, record.entidade, liquidated.month(), -part);

        // The counter runs across all commitments and counts liquidated parts, so one purchase may
        // account for up to three of the sixty invoices.
        if (ex.chaves.notas < 60 && item.tipo == Tipo::Compra) {
            ++ex.chaves.notas;
            QString key;
            for (int d = 0; d < 44; ++d)
                key += QLatin1Char(char('0' + ex.sorteio.below(10)));
            // Two invoices keep their key in the older column, written with separators.
            const bool oldKey = ex.chaves.notas <= 2;
            // Exactly one of the two key columns is filled. The older form puts "NFe-" in front
            // and a space after the 22nd digit.
            ex.carga.insert(ex.sql.nota,
                            {pkemp, k, QString::number(1000 + ex.chaves.notas), u("1"), liquidated.addDays(-2),
                             money(part),
                             oldKey ? QVariant(u("NFe-") + key.left(22) + u(" ") + key.mid(22)) : QVariant(),
                             oldKey ? QVariant() : QVariant(key), liquidated, liquidated.addDays(-1)});
        }

        // Now and then a liquidation is annulled before payment.
        if (ex.sorteio.chance(0.01)) {
            // If this date passes the year's end, the annulment is dropped and the part goes on to
            // payment as usual.
            const QDate annulled = liquidated.addDays(2 + ex.sorteio.below(4));
            if (annulled <= ex.ultimoDia()) {
                // Numbered past the regular parts to keep NUMSUB unique: with three parts,
                // annulling part 2 writes number 5, which points back to 2.
                ex.carga.insert(ex.sql.viewliq, {pkemp, parts + k, k, annulled, money(-part), money(-part),
                                                 u("Anulação de ") + doc, QVariant()});
                ++ex.contagem.expenseMovements;
                ex.razao->lanca(record.entidade, "622130100", "622130300", annulled.month(), kMovimento, -part, c);
                ex.razao->lanca(record.entidade, contaDaDespesa(record.catec), passivoDaDespesa(record.catec),
                                annulled.month(), kMovimento, -part, c);
                if (works)
                    contrato(ex, record.entidade, annulled.month(), part);
                // Skips the totals below, so the annulled part returns to the unliquidated
                // balance.
                continue;
            }
        }
        liquidatedTotal += part;
        lastLiquidation = liquidated;
        const QDate paid = liquidated.addDays(2 + ex.sorteio.below(29));
        // The part stays liquidated and unpaid; the loop goes on, as later parts may still be
        // liquidated.
        if (paid > ex.ultimoDia())
            continue;
        paga(ex, record, pkemp, k, paid, part);
        paidTotal += part;
    }
    // A commitment of 1,000.00 in parts of 400.00, 350.00 and 250.00, with the first paid, the
    // second unpaid and the third past the year's end, carries 350.00 processed and 250.00
    // unprocessed.
    deixaAPagar(ex, record, pkemp, when, lastLiquidation, liquidatedTotal - paidTotal, value - liquidatedTotal,
                catecStn, supplierCode);
}

void DemoEmpenhos::contrato(DemoExercicio& ex, int ug, int month, qint64 value)
{
    ex.razao->lanca(ug, "712310000", "812310000", month, kMovimento, value);
}

// Uses lancaEntre because the two sides of the entry carry different classifications, though the
// entity is the same.
void DemoEmpenhos::pagaDoCaixa(DemoExercicio& ex, int entidade, const QString& catec, Recurso recurso, int month,
                               qint64 value, const DemoRazao::Classificacao& c)
{
    // A copy, as `c` must stay unchanged for the liability's side.
    DemoRazao::Classificacao cash = c;
    cash.complemento = complemento(fonte(recurso), ex.ano);
    ex.razao->lancaEntre(entidade, passivoDaDespesa(catec), c, entidade, contaCaixa(entidade, ex.ano), cash, month,
                         kMovimento, value);
}
