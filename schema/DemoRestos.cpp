#include "schema/DemoRestos.h"

#include "schema/DemoEmpenhos.h"
#include "schema/DemoExercicio.h"

#include "platform/FbStatement.h"

#include <QDate>

#include <map>
#include <tuple>

using namespace DemoCatalogo;
using namespace DemoGeracao;

void DemoRestos::executa(DemoExercicio& ex)
{
    FbStatement* desdis = ex.carga.prepare(QString::fromLatin1(kDesdisInsert));
    std::map<std::tuple<int, QString, QString, QString, int, bool>, int> records;
    const QDate yearStart(ex.ano, 1, 1);

    for (const Resto& resto : ex.abertura.restos) {
        for (const bool processed : {true, false}) {
            const qint64 value = processed ? resto.processado : resto.naoProcessado;
            if (value <= 0)
                continue;
            const auto key =
                std::make_tuple(resto.entidade, resto.codlo, resto.cfpro, resto.catec, int(resto.recurso), processed);
            auto it = records.find(key);
            if (it == records.end()) {
                const int ficha = ++ex.chaves.ficha;
                it = records.emplace(key, ficha).first;
                const Fonte& f = fonte(resto.recurso);
                ex.carga.insert(desdis, {ficha,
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
                                         ex.stn(resto.recurso),
                                         orNull(ex.complementoDespesa(resto.recurso, resto.catec)),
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
            const int pkemp = ++ex.chaves.pkemp;
            ex.carga.insert(ex.sql.despes, {pkemp,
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
                                            ex.stn(resto.recurso),
                                            orNull(ex.complementoDespesa(resto.recurso, resto.catec)),
                                            u("Restos a pagar de ") + QString::number(resto.data.year()),
                                            QString::number(resto.data.year()),
                                            resto.pkempOrigem,
                                            u("1"),
                                            u(f.codigo),
                                            QString::fromLatin1(f.codigo).toInt()});
            ++ex.contagem.expenseMovements;
            DemoRazao::Classificacao c = ex.classeDespesa(carried);
            if (processed) {
                // Liquidated in its own exercise, under the number the court's system gave it.
                ex.carga.insert(
                    ex.sql.viewliq,
                    {pkemp, 1, QVariant(), resto.liquidacao, money(value), money(value),
                     QStringLiteral("NF %1").arg(resto.pkempOrigem * 10),
                     resto.pkempOrigem % 3 == 0 ? QVariant() : QVariant(QString::number(resto.pkempOrigem))});
                ++ex.contagem.expenseMovements;
                ex.razao->lanca(resto.entidade, "532100000", "632100000", 0, kAbertura, value, c);
            } else {
                ex.razao->lanca(resto.entidade, "531100000", "631100000", 0, kAbertura, value, c);
            }

            const QDate settled = yearStart.addDays(19 + ex.sorteio.below(300));
            const bool old = resto.data.year() <= ex.ano - 3;
            DestinoResto* fate = nullptr;
            if (resto.recurso == Recurso::Saude) {
                ex.restosSaude.push_back({resto.data.year(), value, QDate(), QDate()});
                fate = &ex.restosSaude.back();
            }
            const int other = ex.fornecedor();
            if (old || ex.sorteio.chance(0.08)) {
                const int annulment = ++ex.chaves.pkemp;
                ex.carga.insert(ex.sql.despes, {annulment,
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
                                                ex.stn(resto.recurso),
                                                orNull(ex.complementoDespesa(resto.recurso, resto.catec)),
                                                u("Cancelamento de restos a pagar"),
                                                QString::number(resto.data.year()),
                                                QVariant(),
                                                u("1"),
                                                u(f.codigo),
                                                QString::fromLatin1(f.codigo).toInt()});
                ++ex.contagem.expenseMovements;
                if (processed) {
                    // Its liquidation is undone before the cancellation.
                    ex.carga.insert(ex.sql.viewliq, {pkemp, 2, 1, settled, money(-value), money(-value),
                                                     u("Estorno de liquidação"), QVariant()});
                    ++ex.contagem.expenseMovements;
                    ex.razao->lanca(resto.entidade, "632100000", "632900000", settled.month(), kCancelamento, value, c);
                    ex.razao->lanca(resto.entidade, passivoDaDespesa(resto.catec), "499900000", settled.month(),
                                    kCancelamento, value, c);
                } else {
                    ex.razao->lanca(resto.entidade, "631100000", "631900000", settled.month(), kCancelamento, value, c);
                    if (resto.catec.startsWith(QLatin1String("4.4.90.51")))
                        DemoEmpenhos::contrato(ex, resto.entidade, settled.month(), -value);
                }
                if (fate)
                    fate->cancelado = settled;
                continue;
            }
            QDate liquidated = resto.liquidacao;
            const bool waits = !processed && ex.sorteio.chance(0.25);
            if (!processed) {
                if (waits) {
                    Resto left = resto;
                    left.processado = 0;
                    left.naoProcessado = value;
                    ex.restos.push_back(left);
                    ex.restosPorRecurso[left.recurso] += value;
                    continue;
                }
                liquidated = settled;
                ex.carga.insert(ex.sql.viewliq, {pkemp, 1, QVariant(), settled, money(value), money(value),
                                                 QStringLiteral("NF %1").arg(pkemp * 10 + 1), QVariant()});
                ++ex.contagem.expenseMovements;
                ex.razao->lanca(resto.entidade, "631100000", "631300000", settled.month(), kMovimento, value, c);
                ex.razao->lanca(resto.entidade, contaDaDespesa(resto.catec), passivoDaDespesa(resto.catec),
                                settled.month(), kMovimento, value, c);
                if (resto.catec.startsWith(QLatin1String("4.4.90.51")))
                    DemoEmpenhos::contrato(ex, resto.entidade, settled.month(), -value);
            }
            const QDate paid = settled.addDays(5 + ex.sorteio.below(20));
            if (paid > ex.ultimoDia() || ex.sorteio.chance(0.1)) {
                Resto left = resto;
                left.processado = value;
                left.naoProcessado = 0;
                left.liquidacao = liquidated;
                ex.restos.push_back(left);
                ex.restosPorRecurso[left.recurso] += value;
                continue;
            }
            const Detalhe account = resto.entidade == 2 ? Detalhe{7, 1} : detalheDe(resto.recurso);
            ex.carga.insert(ex.sql.rateio, {pkemp, 1, ++ex.chaves.ordpg, paid, money(value), resto.entidade,
                                            account.first, account.second});
            ++ex.contagem.expenseMovements;
            ex.fluxo(account, paid.month(), 0, value);
            ex.razao->lanca(resto.entidade, processed ? "632100000" : "631300000",
                            processed ? "632200000" : "631400000", paid.month(), kMovimento, value, c);
            DemoEmpenhos::pagaDoCaixa(ex, resto.entidade, resto.catec, resto.recurso, paid.month(), value, c);
            if (fate)
                fate->pago = paid;
        }
    }
}

void DemoRestos::execucaoSaude(DemoExercicio& ex)
{
    if (ex.ano < 2020)
        return;
    FbStatement* insere = ex.carga.prepare(
        QStringLiteral("INSERT INTO ANEXO_RREO_12 (BIMESTRE, NIVEL_1, NIVEL_2, NIVEL_3, CODIGO, DESCRICAO, "
                       "DOT_INICIAL, DOT_ATUAL, ACUMULADA, PERC1, PERC2, PERC3, DEMP_ACUMULADA, DLIQ_ACUMULADA, "
                       "DPAG_ACUMULADA, RP_NAO_PROCESSADO, VALOR, INSCRITOS, CANCELADOS, PAGOS, APAGAR, PARCELA, "
                       "FILTRO, TIPO_RELATORIO, TIPO_IMPRESSAO, LAYOUT_STN) VALUES (?, 1, 0, 0, ?, ?, 0, 0, 0, 0, 0, "
                       "0, 0, 0, 0, ?, 0, ?, ?, ?, ?, ?, 'SOMA', 'EXECUCAO_RESTOS', '1', 'S')"));
    qint64 inscribedNow = 0;
    for (const Resto& r : ex.restos)
        if (r.recurso == Recurso::Saude && r.data.year() == ex.ano)
            inscribedNow += r.processado + r.naoProcessado;
    for (int bimester = 1; bimester <= 6; ++bimester) {
        const QDate end = QDate(ex.ano, 2 * bimester, 1).addMonths(1).addDays(-1);
        for (int k = 0; k <= 4; ++k) {
            const int year = ex.ano - k;
            qint64 inscribed = 0;
            qint64 cancelled = 0;
            qint64 paid = 0;
            if (k == 0) {
                inscribed = bimester == 6 ? inscribedNow : 0;
            } else {
                for (const DestinoResto& d : ex.restosSaude) {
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
            ex.carga.insert(insere, {QString::number(bimester), 58 + k, description,
                                     double(inscribed - counted - cancelled) / 100.0, double(inscribed) / 100.0,
                                     double(cancelled) / 100.0, double(paid) / 100.0,
                                     double(inscribed - cancelled - paid) / 100.0, double(counted) / 100.0});
        }
    }
}
