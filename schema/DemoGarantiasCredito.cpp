#include "schema/DemoGarantiasCredito.h"

#include "platform/Decimal.h"
#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QDate>
#include <QVariant>

int DemoGarantiasCredito::insere(FbDatabase& db, int year)
{
    // The memorandum accounts of other operations changed in 2022.
    const bool codigos2022 = year >= 2022;
    const struct
    {
        const char* balco;
        int mes; // 0: the opening balance
        double debito;
        double credito;
        const char* codre;
        const char* historico;
    } lancamentos[] = {
        // Guarantees granted: an internal operation guaranteed to the state, an external one to a
        // municipality, released and renewed through the year.
        {"812140101", 0, 500000, 0, nullptr, "Garantia concedida ao Estado - saldo anterior"},
        {"812150201", 3, 200000, 0, nullptr, "Garantia concedida a Município - operação externa"},
        {"812140101", 7, 0, 100000, nullptr, "Baixa parcial de garantia concedida"},
        {"812150101", 10, 80000, 0, nullptr, "Garantia concedida a Município - operação interna"},
        // Counter-guarantees received for them.
        {"811140301", 0, 300000, 0, nullptr, "Contragarantia recebida do Estado - saldo anterior"},
        {"811150401", 6, 150000, 0, nullptr, "Contragarantia recebida de Município"},
        {"811150301", 11, 60000, 0, nullptr, "Contragarantia recebida de Município - operação interna"},
        // Financed acquisitions, debt assumptions and forbidden operations.
        {codigos2022 ? "863110100" : "893110000", 4, 0, 60000, nullptr, "Aquisição financiada de bens"},
        {codigos2022 ? "863110300" : "893130000", 12, 0, 40000, nullptr, "Assunção de dívida"},
        {codigos2022 ? "863140000" : "893400000", 11, 0, 15000, nullptr, "Operação vedada"},
        // Tax and social-security instalments.
        {codigos2022 ? "863150101" : "893310100", 8, 0, 110000, nullptr, "Parcelamento de tributos"},
        {codigos2022 ? "863150102" : "893310200", 12, 0, 95000, nullptr, "Parcelamento de contribuições"},
    };

    FbTransaction tr(db);
    tr.start();
    FbStatement condia(tr, QStringLiteral("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, MES, IE, DEBIT, CREDI, CODRE, "
                                          "HISTORICO) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int linhas = 0;
    for (const auto& l : lancamentos) {
        const QDate dia = l.mes == 0 ? QDate(year, 1, 1) : QDate(year, l.mes, 1).addMonths(1).addDays(-1);
        const QString conta = QString::fromLatin1(l.balco);
        // Every memorandum entry of class 8 has its twin in class 7, on the other side.
        const QString gemea = QLatin1Char('7') + conta.mid(1);
        for (const bool propria : {true, false}) {
            const double debito = propria ? l.debito : l.credito;
            const double credito = propria ? l.credito : l.debito;
            condia.execute({propria ? conta : gemea, dia, dia.month(), l.mes == 0 ? 1 : 10,
                            QVariant::fromValue(Decimal::fromDouble(debito, 2)),
                            QVariant::fromValue(Decimal::fromDouble(credito, 2)),
                            l.codre ? QVariant(QString::fromLatin1(l.codre)) : QVariant(),
                            QString::fromUtf8(l.historico)});
            ++linhas;
        }
    }
    tr.commit();
    return linhas;
}
