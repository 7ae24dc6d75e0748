#include "export/xml/SaldosContas.h"
#include "platform/FbError.h"
#include "platform/FbPerfil.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"

#include <QTest>

namespace {

const QDate kInicio(2020, 1, 1);
const QDate kFim(2020, 12, 31);

// The rows of CDSATIVO as "N1 NOME1 BALCO NOME2 INICIO CREDI DEBIT CANCELAMENTO SALDO".
QStringList linhas(ClientDataSet& cds)
{
    QStringList r;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList l;
        for (const char* campo : {"N1", "NOME1", "BALCO", "NOME2", "INICIO", "CREDI", "DEBIT", "CANCELAMENTO", "SALDO"})
            l << cds.field(QLatin1String(campo)).asString();
        r << l.join(QLatin1Char(' '));
    }
    return r;
}

} // namespace

class TestSaldosContas : public QObject
{
    Q_OBJECT

private slots:
    void saldos();
    void condicaoRepetida();
};

// The balances of two groups of accounts over the ledger of 2020: which entries count in which
// column, which accounts appear, a group without accounts.
void TestSaldosContas::saldos()
{
    TestDatabase base;
    for (const char* conta : {"2241", "2242", "2243", "1111"})
        base.exec("INSERT INTO CONPLA_JUV (BALCO, TITCO) VALUES (?, ?)",
                  {QLatin1String(conta), QStringLiteral("Conta %1").arg(QLatin1String(conta))});
    struct Lancamento
    {
        const char* conta;
        QDate data;
        int ie;
        double debito;
        double credito;
    };
    const Lancamento lancamentos[] = {
        // On 1 January, whatever the kind: the opening balance only.
        {"2241", kInicio, 1, 0, 100},
        {"2241", kInicio, 10, 30, 0},
        {"2241", kInicio, 40, 0, 5},
        // During the year: credits and debits up to kind 33, cancellations of kind 10.
        {"2241", QDate(2020, 3, 15), 5, 0, 50},
        {"2241", QDate(2020, 4, 20), 10, 20, 0},
        {"2241", QDate(2020, 5, 10), 7, 15, 0},
        {"2241", QDate(2020, 12, 31), 33, 1.5, 0.25},
        // Closing kinds, and entries after the year: nowhere.
        {"2241", QDate(2020, 6, 30), 34, 999, 999},
        {"2241", QDate(2021, 1, 5), 5, 0, 1000},
        // Entries only before the year: the account is left out.
        {"2242", QDate(2019, 12, 31), 5, 0, 70},
        {"2243", QDate(2020, 2, 1), 2, 0.10, 10.25},
        {"1111", QDate(2020, 2, 1), 2, 0, 10},
    };
    for (const Lancamento& l : lancamentos)
        base.exec("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, ?, ?, ?, ?, ?)",
                  {QLatin1String(l.conta), l.data, l.ie, l.debito, l.credito});

    SaldosContas saldos;
    TransactionGuard tr(base.db());
    saldos.esvazia();
    saldos.carregaSaldos(tr, kInicio, kFim, QStringLiteral("(CONDIA_JUV.BALCO LIKE '224%') "), QStringLiteral("5"),
                         QStringLiteral("operacoesCreditosA16"));
    saldos.carregaSaldos(tr, kInicio, kFim, QStringLiteral("(Sequencia = -1) "), QStringLiteral("8"),
                         QStringLiteral("precatoriosTRTA16"));
    QCOMPARE(linhas(saldos.cdsAtivo()),
             (QStringList{"5 operacoesCreditosA16   75 50,25 16,5 20 108,75",
                          "5 operacoesCreditosA16   0 10,25 0,1 0 10,15", "8 precatoriosTRTA16   0 0 0 0 0"}));

    // A condition that is no SQL fails; emptying leaves no row.
    QVERIFY_THROWS_EXCEPTION(FbError, saldos.carregaSaldos(tr, kInicio, kFim, QStringLiteral("(BALCO LIKE"),
                                                           QStringLiteral("1"), QStringLiteral("x")));
    saldos.esvazia();
    QCOMPARE(saldos.cdsAtivo().recordCount(), 0);
}

// Groups that share a condition (those the ledger keeps no account for) read the ledger once: each
// gets the rows of the first under its own number. Other dates, another condition or an emptied
// dataset read it again.
void TestSaldosContas::condicaoRepetida()
{
    TestDatabase base;
    base.exec("INSERT INTO CONPLA_JUV (BALCO, TITCO) VALUES ('2241', 'Conta')");
    base.exec("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '2241', ?, 5, 0, 50)",
              {QDate(2020, 3, 15)});
    const QString conta = QStringLiteral("(CONDIA_JUV.BALCO LIKE '224%') ");
    const QString nenhuma = QStringLiteral("(Sequencia = -1) ");

    SaldosContas saldos;
    fbLigaPerfil(true);
    {
        TransactionGuard tr(base.db());
        saldos.esvazia();
        saldos.carregaSaldos(tr, kInicio, kFim, conta, QStringLiteral("1"), QStringLiteral("a"));
        saldos.carregaSaldos(tr, kInicio, kFim, nenhuma, QStringLiteral("8"), QStringLiteral("b"));
        saldos.carregaSaldos(tr, kInicio, kFim, conta, QStringLiteral("2"), QStringLiteral("c"));
        saldos.carregaSaldos(tr, kInicio, kFim, nenhuma, QStringLiteral("9"), QStringLiteral("d"));
        // Other dates are another reading.
        saldos.carregaSaldos(tr, kInicio, QDate(2020, 2, 28), conta, QStringLiteral("3"), QStringLiteral("e"));
        QCOMPARE(linhas(saldos.cdsAtivo()), (QStringList{"1 a   0 50 0 0 50", "8 b   0 0 0 0 0", "2 c   0 50 0 0 50",
                                                         "9 d   0 0 0 0 0", "3 e   0 0 0 0 0"}));

        // Once emptied, an entry written since is seen.
        base.exec("INSERT INTO CONDIA_JUV (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '2241', ?, 5, 0, 7)",
                  {QDate(2020, 4, 1)});
        saldos.esvazia();
        saldos.carregaSaldos(tr, kInicio, kFim, conta, QStringLiteral("1"), QStringLiteral("a"));
        QCOMPARE(linhas(saldos.cdsAtivo()), QStringList{"1 a   0 57 0 0 57"});
        tr.commit();
    }
    qint64 leituras = 0;
    for (const FbPerfilConsulta& p : fbPerfil())
        if (p.sql.contains(QLatin1String("FROM CONDIA_JUV")))
            leituras += p.vezes;
    fbLigaPerfil(false);
    QCOMPARE(leituras, qint64(4));
}

QTEST_GUILESS_MAIN(TestSaldosContas)
#include "tst_SaldosContas.moc"
