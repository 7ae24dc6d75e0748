#include "platform/EventPump.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TestDatabase.h"

#include <QTest>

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
            QCOMPARE(bombas, 20 + 1); // each fetch of le(): its 20 rows and the end of data
            QCOMPARE(aninhadas, 20);
            QCOMPARE(externas, 0);
            EventPump::beat();
            QCOMPARE(externas, 1);
        }
        EventPump::beat();
        QCOMPARE(externas, 1);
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
