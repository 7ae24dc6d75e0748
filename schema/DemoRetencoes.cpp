/*
 * Settles the consignment balances of the opening first, then takes a share out of selected
 * payments, one pass for each entry of a fixed table. In a pass each chosen payment gets its
 * receipt and discount rows at once, while cash flow and ledger are posted afterwards from sums by
 * bank detail and month. The December sums go into `retidoEmDezembro`, which
 * DemoTesouraria::transferencias reads, so this has to run before it.
 */
#include "schema/DemoRetencoes.h"

#include "platform/FbStatement.h"
#include "schema/DemoExercicio.h"

#include <QDate>

#include <cmath>
#include <map>

using namespace DemoCatalogo;
using namespace DemoGeracao;

void DemoRetencoes::executa(DemoExercicio& ex)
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
    FbStatement* recdis = ex.carga.prepare(
        QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, NOMRE, TOTOR, EXTRA, SUBTIPO_JUV, FONINDUSO, "
                       "FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, FONTE_STN) VALUES (?, ?, ?, ?, 0, 'S', ?, '0', '1', "
                       "?, '100', ?, ?)"));
    FbStatement* receit = ex.carga.prepare(
        QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTORICO, CONTA, CONTAD, PKEMP, NUMSUB) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    FbStatement* descsub =
        ex.carga.prepare(QStringLiteral("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (?, ?, ?, ?)"));

    // The balances carried from December, paid over in January; the deposits of works still going on
    // at the year's end given back in February.
    for (const DemoRazao::Saldo& s : ex.abertura.saldos) {
        const bool withheld = s.conta == QLatin1String("218810100");
        if ((!withheld && s.conta != QLatin1String("218910100")) || s.valor == 0)
            continue;
        // A balance whose source is not in the catalogue is skipped whole, so cash and ledger
        // still agree.
        const Fonte* f = fontePorCodigo(s.fonte);
        if (!f)
            continue;
        const Detalhe account = s.ug == 2 ? Detalhe{7, 1} : Detalhe{f->conta, f->contad};
        const int month = withheld ? 1 : 2;
        // The sign is turned because the outflow has to be positive: a carried balance of -5000
        // becomes 5000 paid out and the same 5000 in the ledger.
        ex.fluxo(account, month, 0, -s.valor);
        ex.razao->lanca(s.ug, withheld ? "218810100" : "218910100", contaCaixa(s.ug, ex.ano), month, kMovimento,
                        -s.valor, ex.classeCaixa(f->recurso));
    }

    const QList<Receita>& catalogue = receitas();
    // Numbering goes on from the catalogue's size, so the first sheet here takes the number right
    // after the last revenue.
    int ficha = catalogue.size();
    int k = 0;
    for (const auto& sheet : sheets) {
        ++ficha;
        ++k;
        ex.carga.insert(recdis, {ficha, sheet.entity, u(sheet.codre), u(sheet.nomre),
                                 sheet.subtipo ? QVariant(u(sheet.subtipo)) : QVariant(), u("000"), u("000"),
                                 ex.stn(Recurso::Ordinario)});
        std::map<Detalhe, PorMes> held;
        for (const Pagamento& p : ex.pagamentos) {
            // The remainder of the order number picks the payments. For entity 1, order 42 leaves
            // 2 when divided by 40 and falls to the second sheet alone; order 45 leaves 5 and has
            // nothing withheld. For entity 2, k is 5, so every order number divisible by 5
            // matches.
            if (p.record->entidade != sheet.entity || p.ordpg % (sheet.entity == 1 ? 40 : 5) != k % 5)
                continue;
            // Rounded to a whole unit: 12345 at 0.075 is 925.875 and gives 926. Small payments can
            // round to zero and then leave no rows.
            const qint64 value = qint64(std::llround(double(p.value) * sheet.rate));
            if (value == 0)
                continue;
            ex.carga.insert(receit, {++ex.chaves.nlanc, ficha, p.when, money(value),
                                     u("Retenção do pagamento ") + QString::number(p.ordpg), p.account.first,
                                     p.account.second, p.pkemp, p.numsub});
            ex.carga.insert(descsub, {p.pkemp, p.numsub, ficha, money(value)});
            ++ex.contagem.revenueMovements;
            // Summed here so that the ledger gets one posting per bank detail and month, not one
            // per payment.
            held[p.account][size_t(p.when.month() - 1)] += value;
        }
        for (const auto& [account, months] : held) {
            const Fonte* f = nullptr;
            for (const Fonte& candidate : fontes())
                if (candidate.conta == account.first && candidate.contad == account.second)
                    f = &candidate;
            const Recurso recurso = f ? f->recurso : Recurso::Ordinario;
            const DemoRazao::Classificacao c = ex.classeCaixa(recurso);
            for (int month = 1; month <= 12; ++month) {
                const qint64 value = months[size_t(month - 1)];
                if (value == 0)
                    continue;
                ex.fluxo(account, month, value, 0);
                ex.razao->lanca(sheet.entity, "111110100", "218810100", month, kMovimento, value, c);
                // What comes in during March goes out in April with the two accounts swapped,
                // which brings the consignment back to zero.
                if (month < 12) {
                    ex.fluxo(account, month + 1, 0, value);
                    ex.razao->lanca(sheet.entity, "218810100", "111110100", month + 1, kMovimento, value, c);
                } else {
                    ex.retidoEmDezembro[account] += value;
                }
            }
        }
    }
}
