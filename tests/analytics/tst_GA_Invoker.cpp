/*
 * Checks that the invoker runs its commands on background threads without making the caller wait,
 * that an exception stays within its own hit, and that a command whose client is gone sends
 * nothing. The results come from other threads, so the tests poll with QTRY macros, which also
 * keep the event loop turning for HitServer. The application info is tested apart from the
 * threads, on a plain parameter list.
 */
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <QTemporaryDir>
#include <QtTest>

#include "HitServer.h"
#include "analytics/GA_Core_AppInfo.h"
#include "analytics/GA_Core_Factory.h"
#include "analytics/GA_Core_GoogleAnalytics.h"
#include "analytics/GA_HitThreads.h"
#include "analytics/GA_Invoker.h"
#include "analytics/NameValueList.h"

namespace {

// Records the threads it ran on; throws when asked to, as a failing hit would.
class CountingCommand : public ICommand, public std::enable_shared_from_this<CountingCommand>
{
public:
    explicit CountingCommand(bool fail = false) : m_fail(fail) {}
    ICommandPtr Execute() override
    {
        {
            // The lock covers just the bookkeeping and is released before the throw. The run is
            // counted first, so a failing run shows up in runs() too.
            std::lock_guard<std::mutex> guard(m_lock);
            m_threads.insert(std::this_thread::get_id());
            ++m_runs;
        }
        if (m_fail)
            throw std::runtime_error("hit failed");
        // Needs the command to be owned by a shared_ptr, so the tests create it with make_shared.
        return shared_from_this();
    }
    int runs()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_runs;
    }
    std::set<std::thread::id> threads()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_threads;
    }

private:
    bool m_fail;
    std::mutex m_lock;
    int m_runs = 0;
    std::set<std::thread::id> m_threads;
};

} // namespace

class tst_GA_Invoker : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, so that threads left over from one are not counted by the next.
    void cleanup() { QTRY_COMPARE(THitThreads::Running(), 0); }

    void eachCommandRunsOnAThreadOfItsOwn();
    void aFailingHitEndsOnlyItself();
    void hitOfAGoneClientSendsNothing();
    void appInfoNamesTheApplication();
};

void tst_GA_Invoker::eachCommandRunsOnAThreadOfItsOwn()
{
    auto first = std::make_shared<CountingCommand>();
    auto second = std::make_shared<CountingCommand>();
    IInvokerPtr invoker = TGoogleAnalyticsInvoker::New()->Add(first)->Add(second);

    TGoogleAnalyticsInvoker::New()->Execute(); // holds nothing, starts nothing
    QCOMPARE(THitThreads::Running(), 0);

    QCOMPARE(invoker->Execute(), invoker); // returns at once, without waiting for its hits
    QTRY_COMPARE(first->runs() + second->runs(), 2);
    invoker->Execute(); // the same commands again
    QTRY_COMPARE(first->runs() + second->runs(), 4);
    // With a total of 4, two runs of the first command leave two for the second.
    QCOMPARE(first->runs(), 2);

    // (ids of threads that have ended may be reused, so only "not this thread" can be told)
    QVERIFY(!first->threads().count(std::this_thread::get_id()));
    QVERIFY(!second->threads().count(std::this_thread::get_id()));
}

void tst_GA_Invoker::aFailingHitEndsOnlyItself()
{
    auto failing = std::make_shared<CountingCommand>(true);
    auto fine = std::make_shared<CountingCommand>();
    // The failing command is added first, so a failure that stopped the later ones would leave
    // fine at 0 runs.
    TGoogleAnalyticsInvoker::New()->Add(failing)->Add(fine)->Execute();
    QTRY_COMPARE(THitThreads::Running(), 0);
    QCOMPARE(failing->runs(), 1);
    QCOMPARE(fine->runs(), 1);
}

void tst_GA_Invoker::hitOfAGoneClientSendsNothing()
{
    QTemporaryDir dir;
    HitServer server;
    TGoogleAnalyticsSetup setup;
    setup.settingsFile = dir.filePath("Brux.ini");
    setup.baseAddress = server.baseAddress();
    setup.isOnline = [] { return true; };
    auto client = std::make_shared<TGoogleAnalytics>("G-TEST01", "", setup);

    // Both commands are built while the client is alive; Send() itself puts nothing on the wire,
    // as the single hit below shows.
    ICommandPtr gone = TGoogleAnalyticsFactory::New()->PageView(client)->Page("A")->Title("A")->Send();
    ICommandPtr alive = TGoogleAnalyticsFactory::New()->PageView(client)->Page("B")->Title("B")->Send();
    TGoogleAnalyticsInvoker::New()->Add(alive)->Execute();
    QTRY_COMPARE(server.hits().size(), 1);
    // The server records a hit before answering it, so its thread may still be at work; let it end
    // before the client is dropped.
    QTRY_COMPARE(THitThreads::Running(), 0);

    client.reset();
    TGoogleAnalyticsInvoker::New()->Add(gone)->Execute();
    QTRY_COMPARE(THitThreads::Running(), 0);
    QCOMPARE(server.hits().size(), 1);
    QCOMPARE(server.hits().first().value("dl"), "B");
}

void tst_GA_Invoker::appInfoNamesTheApplication()
{
    IGoogleAppInfoPtr info = TGoogleAnalyticsFactory::New()->AppInfo();
    NameValueList params;
    info->PrepareParams(params);
    // Name and version are both empty here, which leaves just the blank that joins them.
    QCOMPARE(params.value("an"), " "); // sent as %20
    QCOMPARE(info->AppName("Contas")->AppVersion("8.0.1.2"), info);
    info->PrepareParams(params);
    QCOMPARE(params.value("an"), "Contas 8.0.1.2");
    // The list was filled twice, yet holds one entry: the second call replaced "an" instead of
    // adding another.
    QCOMPARE(params.count(), 1);
}

QTEST_MAIN(tst_GA_Invoker)
#include "tst_GA_Invoker.moc"
