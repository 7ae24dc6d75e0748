#include "schema/DemoDividaRgf.h"

#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/Money.h"
#include "platform/TransactionGuard.h"

#include <QDate>

namespace {

// Item of the national lines -> the demo account that makes it, as the court's chart maps them from
// 2021 on, so that the debt of a December is the next exercise's opening.
const struct
{
    int item;
    const char* balco;
} kItens[] = {
    {2, "222110101"},   // long-term internal loans, in the securities item by their code
    {5, "212110201"},   // internal loans
    {13, "221430101"},  // the instalment plan of social security contributions
    {22, "111110100"},  // gross cash
    {120, "211110401"}, // court orders before 05/05/2000
    {120, "221110301"},
};

QVariant reais(double valor)
{
    return QVariant::fromValue(Money::toCents(valor));
}

} // namespace

int DemoDividaRgf::insere(FbDatabase& db, int ano)
{
    if (ano > 2020)
        return 0;
    TransactionGuard tr(db);
    int linhas = 0;
    FbStatement item(tr, QStringLiteral("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES "
                                        "('RGF02', ?, ?, 'U', ?)"));
    for (const auto& i : kItens) {
        item.execute({QString::number(ano), i.item, QString::fromLatin1(i.balco)});
        ++linhas;
    }
    tr.commit();
    return linhas;
}

qint64 DemoDividaRgf::insereVolume(FbDatabase& db, int ano, qint64 movimentos)
{
    static const char* const contasDoAnexo[] = {"212110201", "222110101", "111110100", "211110401"};
    static const char* const outras[] = {"622110000", "622130100", "622130300", "622130400",
                                         "621200000", "521110000", "522110100", "445110000"};
    TransactionGuard tr(db);
    FbStatement razao(tr, QStringLiteral("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, HISTORICO) "
                                         "VALUES (?, ?, ?, ?, 10, ?, ?, 'Movimento de volume')"));
    const QVariant zero = reais(0);
    // In pairs, a debit and a credit of the same amount, so the ledger still balances.
    for (qint64 i = 0; i < movimentos; ++i) {
        const qint64 par = i / 2;
        const int mes = int(par % 12) + 1;
        const QDate dia(ano, mes, int(par % 28) + 1);
        const qint64 k = i % 2 == 0 ? par : par + 3;
        const char* conta = k % 10 == 0 ? contasDoAnexo[(k / 10) % 4] : outras[k % 8];
        const QVariant valor = reais(double(par % 997 + 1) / 4);
        const bool debito = i % 2 == 0;
        razao.execute(
            {int(par % 3) + 1, QString::fromLatin1(conta), dia, mes, debito ? valor : zero, debito ? zero : valor});
    }
    tr.commit();
    return movimentos;
}
