#include "platform/EventPump.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <chrono>
#include <stdexcept>
#include <thread>

class TestEventPump : public QObject
{
    Q_OBJECT

private slots:
    // Every row read is a beat: the pump runs on the thread that set it, not again from inside
    // itself (a handler that reads the database), not on another thread, and the scope it replaced
    // is back when it goes.
    void runsOnItsThreadOnceAtATime()
    {
        TestDatabase base;
        int externas = 0;
        int bombas = 0;
        int aninhadas = 0;
        const auto le = [&base] {
            TransactionGuard tr(base.db());
            FbStatement campos(tr, QStringLiteral("SELECT FIRST 20 RDB$FIELD_NAME FROM RDB$RELATION_FIELDS"));
            campos.execute();
            int n = 0;
            while (campos.fetch())
                ++n;
            return n;
        };
        {
            const EventPump::Scope externa([&] { ++externas; }, 0);
            {
                const EventPump::Scope bomba(
                    [&] {
                        ++bombas;
                        if (bombas == 1)
                            aninhadas = le();
                    },
                    0);
                QCOMPARE(le(), 20);
                std::thread outra([&] { EventPump::beat(); });
                outra.join();
            }
            // Each fetch of le(), its 20 rows and the end of data, and the calls it ran aside.
            QVERIFY2(bombas >= 20 + 1, qPrintable(QStringLiteral("%1 bombas").arg(bombas)));
            QCOMPARE(aninhadas, 20);
            QCOMPARE(externas, 0);
            EventPump::beat();
            QCOMPARE(externas, 1);
        }
        EventPump::beat();
        QCOMPARE(externas, 1);
    }

    // A call run aside runs on the scope's worker while its thread pumps, and only there: with no
    // scope, from another thread and from inside the pump itself it runs where it is called. What it
    // throws comes back to its caller, and the scope pumps as before afterwards.
    void runsAsideOnlyWhereItsScopePumps()
    {
        const std::thread::id aqui = std::this_thread::get_id();
        std::thread::id onde;
        const auto anota = [&onde] { onde = std::this_thread::get_id(); };

        EventPump::runAside(anota);
        QCOMPARE(onde, aqui);

        int bombas = 0;
        bool nasBombas = true;
        const EventPump::Scope bomba(
            [&] {
                ++bombas;
                EventPump::runAside(anota);
                nasBombas = nasBombas && onde == aqui;
            },
            5);
        std::thread::id aParte;
        EventPump::runAside([&] {
            aParte = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        });
        QVERIFY(aParte != aqui);
        QVERIFY2(bombas >= 3, qPrintable(QStringLiteral("%1 bombas").arg(bombas)));
        QVERIFY(nasBombas);

        std::thread outra([&] { EventPump::runAside(anota); });
        const std::thread::id daOutra = outra.get_id();
        outra.join();
        QCOMPARE(onde, daOutra);

        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 EventPump::runAside([] { throw std::runtime_error("falhou a parte"); }));
        std::thread::id depois;
        EventPump::runAside([&] { depois = std::this_thread::get_id(); });
        QCOMPARE(depois, aParte);
    }

    // A statement the database works on for long before its one row (a count over a large join)
    // lets the window answer while it works, not only between rows.
    void longStatementLetsThePumpRun()
    {
        TestDatabase base;
        TransactionGuard tr(base.db());
        FbStatement conta(tr, QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A CROSS JOIN RDB$FIELDS B"));
        bool lendo = false;
        int bombasLendo = 0;
        const EventPump::Scope bomba(
            [&] {
                if (lendo)
                    ++bombasLendo;
            },
            0);
        lendo = true;
        conta.execute();
        QVERIFY(conta.fetch());
        lendo = false;
        QVERIFY(conta.value(0).toLongLong() > 0);
        QVERIFY(!conta.fetch());
        // Without the call aside, one beat at the start of the fetch: the pump would run once.
        QVERIFY2(bombasLendo > 2, qPrintable(QStringLiteral("%1 bombas").arg(bombasLendo)));
    }

    // Between two runs of the pump at least the interval passes.
    void waitsForTheInterval()
    {
        int bombas = 0;
        const EventPump::Scope bomba([&] { ++bombas; }, 60 * 1000);
        for (int i = 0; i < 1000; ++i)
            EventPump::beat();
        QCOMPARE(bombas, 0);
    }
};

QTEST_GUILESS_MAIN(TestEventPump)
#include "tst_EventPump.moc"
