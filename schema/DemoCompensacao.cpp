#include "schema/DemoCompensacao.h"

#include "schema/DemoExercicio.h"

#include <QByteArray>

using namespace DemoCatalogo;
using namespace DemoGeracao;

void DemoCompensacao::executa(DemoExercicio& ex)
{
    const auto twin = [](const char* conta) { return QByteArray("7") + QByteArray(conta + 1); };
    const struct
    {
        const char* conta;
        int mes;
        double valor; // positive: debit of the class-8 account
    } guarantees[] = {
        {"812150201", 3, 200000},  {"812140101", 7, -100000}, {"812150101", 10, 80000},
        {"812140101", 12, 100000}, {"811150401", 6, 150000},  {"811150301", 11, 60000},
    };
    for (const auto& g : guarantees) {
        const QByteArray other = twin(g.conta);
        ex.razao->lanca(1, g.conta, other.constData(), g.mes, kMovimento, cents(ex.valor(g.valor)));
    }
    const bool codes2022 = ex.ano >= 2022;
    const struct
    {
        const char* conta;
        int mes;
        double valor; // credit of the class-8 account
    } operations[] = {
        {codes2022 ? "863110100" : "893110000", 4, 60000},  {codes2022 ? "863110300" : "893130000", 12, 40000},
        {codes2022 ? "863140000" : "893400000", 11, 15000}, {codes2022 ? "863150101" : "893310100", 8, 110000},
        {codes2022 ? "863150102" : "893310200", 12, 95000},
    };
    for (const auto& o : operations) {
        const QByteArray other = twin(o.conta);
        const qint64 v = cents(ex.valor(o.valor));
        ex.razao->lanca(1, other.constData(), o.conta, o.mes, kMovimento, v);
        ex.razao->lanca(1, o.conta, other.constData(), 12, DemoRazao::kEncerramento, v);
    }
    // The court orders the year's budget provides for reach the long-term personnel payable in March,
    // the whole appropriation of the sentences: the instalments pay most of it, so the account keeps
    // a credit balance.
    for (const Registro& r : ex.registros)
        if (r.item && r.item->passivo && qstrcmp(r.item->passivo, "221110301") == 0)
            ex.razao->lanca(r.entidade, "319100000", "221110301", 3, kMovimento, r.dotacao + r.creditos);
    ex.razao->lanca(1, "319100000", "224110100", 3, kMovimento, cents(ex.valor(25000)));
    ex.razao->lanca(1, "224110100", "499900000", 11, kCancelamento, cents(ex.valor(3125)));
}
