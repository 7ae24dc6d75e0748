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
