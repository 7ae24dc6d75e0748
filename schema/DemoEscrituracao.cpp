/*
 * Completes the exercise's ledger and writes it out as CONDIA_JUV rows. It posts the opening
 * balances, then the year-end adjustments computed from them, closes the ledger and exports its
 * entries. It must run after the steps that book payments, because the amortization is read from
 * the amounts paid on the records. Balances are signed throughout: positive for debit, negative
 * for credit.
 */
#include "schema/DemoEscrituracao.h"

#include "platform/FbStatement.h"
#include "schema/DemoExercicio.h"

#include <QByteArray>
#include <QDate>

#include <algorithm>
#include <map>
#include <tuple>

using namespace DemoCatalogo;
using namespace DemoGeracao;

void DemoEscrituracao::executa(DemoExercicio& ex)
{
    // The opening balances brought from the closing exercise, their sources under this exercise's
    // codes and their accounts under this exercise's chart; the accumulated result takes the closing
    // exercise's own.
    std::map<std::tuple<int, QString, QString>, qint64> opening;
    // Summing by key matters because two old accounts can become one: 237110200 is folded into
    // 237110100, and the two balances of an entity and source are netted.
    for (const DemoRazao::Saldo& s : ex.abertura.saldos) {
        // Held in a variable because contaDoAno receives a pointer into it.
        const QByteArray anterior = s.conta.toLatin1();
        const QString conta = s.conta == QLatin1String("237110200")
                                  ? u("237110100")
                                  : QString::fromLatin1(contaDoAno(anterior.constData(), ex.ano));
        opening[{s.ug, conta, s.fonte}] += s.valor;
    }
    for (const auto& [k, value] : opening) {
        const auto& [ug, conta, code] = k;
        DemoRazao::Classificacao c;
        // A code without a known source leaves the classification empty, and the balance is still
        // posted.
        if (const Fonte* f = fontePorCodigo(code))
            c = ex.classeCaixa(f->recurso);
        const QByteArray account = conta.toLatin1();
        // An opening entry has one side, the other account being null. A credit balance is posted
        // with its sign turned, so the ledger receives no negative amount.
        if (value > 0)
            ex.razao->lanca(ug, account.constData(), nullptr, 0, kAbertura, value, c);
        else
            ex.razao->lanca(ug, nullptr, account.constData(), 0, kAbertura, -value, c);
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
        // Credit balances are negative, so subtracting them yields positive amounts; the same
        // holds for the loan and the provisions below.
        if (conta == QLatin1String("123810100"))
            depreciated[ug] -= value;
        if (ug == 1 && conta == QLatin1String("222110101"))
            longTerm -= value;
        if (ug == 3 && conta == QLatin1String("227210000"))
            provisions -= value;
    }
    for (const auto& [ug, gross] : movables) {
        qint64 left = gross - depreciated[ug];
        // Goods of 120,000.00 lose 1,000.00 a month. With 118,500.00 already written off, January
        // takes 1,000.00, February the last 500.00, and the loop stops.
        for (int month = 1; month <= 12 && left > 0; ++month) {
            const qint64 quota = std::min(gross / 120, left);
            ex.razao->lanca(ug, "333110000", "123810100", month, kMovimento, quota);
            left -= quota;
        }
    }
    // The provisions change by between -2 % and +8 %; the sign decides which of the two result
    // accounts takes the other side.
    const qint64 valuation = qint64(double(provisions) * ex.sorteio.between(-0.02, 0.08));
    if (valuation > 0)
        ex.razao->lanca(3, "397210000", "227210000", 12, kMovimento, valuation);
    else
        ex.razao->lanca(3, "227210000", "497210000", 12, kMovimento, -valuation);
    qint64 amortization = 0;
    for (const Registro& r : ex.registros)
        if (r.catec.startsWith(QLatin1String("4.6")))
            for (qint64 p : r.pago)
                amortization += p;
    // Capped at the long-term balance, so the transfer cannot overdraw the loan. The year's
    // amortization stands in for the next exercise's instalments.
    ex.razao->lanca(1, "222110101", "212110201", 12, kMovimento, std::min(longTerm, amortization));

    // Comes after the last movement and before the export, so that the closing entries are among
    // the rows written.
    ex.razao->encerra();

    FbStatement* condia = ex.carga.prepare(QStringLiteral(
        "INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, CODRE, CATEC, CDCATEC, CDCATEC_STN, ISF, "
        "FONTE_STN, COMPFR_STN, FICHA_REC, FICHA_DES, CDFUNCAO, CDSUBFUNCAO, HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, "
        "?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The ledger work above is done even when the load writes nothing; just the rows are skipped.
    if (!ex.carga.writes())
        return;
    for (const DemoRazao::Lancamento& l : ex.razao->lancamentos()) {
        const DemoRazao::Chave& k = l.chave;
        // Month 0 marks the opening, dated 1 January, so its MES column reads 1.
        const QDate when = k.mes == 0 ? QDate(ex.ano, 1, 1) : ex.data(k.mes, 31);
        const QVariant catec = orNull(k.c.catec);
        const QString history = k.ie == 1    ? u("Abertura do exercício")
                                : k.ie == 33 ? u("Encerramento do exercício")
                                             : u("Movimento do mês");
        // Empty texts and zero record numbers become NULL. The category fills three columns alike,
        // and accounts starting with 1 get the "F" mark.
        ex.carga.insert(condia,
                        {k.ug, k.conta, when, when.month(), k.ie, money(l.debito), money(l.credito), orNull(k.c.codre),
                         catec, catec, catec, k.conta.startsWith(QLatin1Char('1')) ? QVariant(u("F")) : QVariant(),
                         orNull(k.c.fonte), orNull(k.c.complemento), k.c.fichaRec ? QVariant(k.c.fichaRec) : QVariant(),
                         k.c.fichaDes ? QVariant(k.c.fichaDes) : QVariant(), orNull(k.c.funcao), orNull(k.c.subfuncao),
                         history});
    }
}
