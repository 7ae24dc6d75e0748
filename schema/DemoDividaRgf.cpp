#include "schema/DemoDividaRgf.h"

#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>

namespace {

const char* const kContas[][2] = {
    {"212110201", "Empréstimos a Curto Prazo - Internos - Contratos"},
    {"211110401", "Precatórios de Pessoal - Anteriores a 05/05/2000"},
};

// Item of the national lines -> the demo account that makes it.
const struct
{
    int item;
    const char* balco;
} kItens[] = {
    {2, "222110100"},   // long-term internal loans, in the securities item by their code
    {5, "212110201"},   // internal loans
    {22, "111110100"},  // gross cash
    {120, "211110401"}, // court orders before 05/05/2000
};

QVariant reais(double valor)
{
    return QVariant::fromValue(Decimal::fromDouble(valor, 2));
}

} // namespace

int DemoDividaRgf::insere(FbDatabase& db, int ano)
{
    FbTransaction tr(db);
    tr.start();
    int linhas = 0;
    FbStatement conta(tr, QStringLiteral("INSERT INTO CONPLA_JUV (BALCO, TITCO, NATUREZA, TIPO) VALUES (?, ?, 'C', "
                                         "'A')"));
    for (const auto& c : kContas) {
        conta.execute({QString::fromLatin1(c[0]), QString::fromUtf8(c[1])});
        ++linhas;
    }
    FbStatement razao(tr, QStringLiteral("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, HISTORICO) "
                                         "VALUES (1, ?, ?, ?, ?, ?, ?, ?)"));
    const QVariant zero = reais(0);
    razao.execute({QStringLiteral("212110201"), QDate(ano, 1, 1), 1, 1, zero, reais(2400000),
                   QStringLiteral("Abertura do exercício")});
    razao.execute({QStringLiteral("211110401"), QDate(ano, 1, 1), 1, 1, zero, reais(350000),
                   QStringLiteral("Abertura do exercício")});
    linhas += 2;
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate fim = QDate(ano, mes, 1).addMonths(1).addDays(-1);
        razao.execute({QStringLiteral("212110201"), fim, mes, 10, reais(100000), zero,
                       QStringLiteral("Amortização do contrato")});
        ++linhas;
    }
    if (ano <= 2020) {
        FbStatement item(tr, QStringLiteral("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES "
                                            "('RGF02', ?, ?, 'U', ?)"));
        for (const auto& i : kItens) {
            item.execute({QString::number(ano), i.item, QString::fromLatin1(i.balco)});
            ++linhas;
        }
    }
    tr.commit();
    return linhas;
}

qint64 DemoDividaRgf::insereVolume(FbDatabase& db, int ano, qint64 movimentos)
{
    static const char* const contasDoAnexo[] = {"212110201", "222110100", "111110100", "211110401"};
    static const char* const outras[] = {"622110000", "622130100", "622130300", "622130400",
                                         "621200000", "521110000", "522110100", "445110000"};
    FbTransaction tr(db);
    tr.start();
    FbStatement razao(tr, QStringLiteral("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, HISTORICO) "
                                         "VALUES (?, ?, ?, ?, 10, ?, ?, 'Movimento de volume')"));
    const QVariant zero = reais(0);
    for (qint64 i = 0; i < movimentos; ++i) {
        const int mes = int(i % 12) + 1;
        const QDate dia(ano, mes, int(i % 28) + 1);
        const char* conta = i % 10 == 0 ? contasDoAnexo[(i / 10) % 4] : outras[i % 8];
        const QVariant valor = reais(double(i % 997 + 1) / 4);
        const bool debito = (i / 12) % 2 == 0;
        razao.execute(
            {int(i % 3) + 1, QString::fromLatin1(conta), dia, mes, debito ? valor : zero, debito ? zero : valor});
    }
    tr.commit();
    return movimentos;
}
