/*
 * Exercises the invoker that runs added commands on background threads, first with commands that
 * count their runs and then with page-view hits sent to a HitServer. Because execute() returns
 * before its commands have finished, the checks poll with QTRY_COMPARE on run counts, received
 * hits or HitThreads::running(). That last count is shared by the tests, so cleanup() waits for it
 * to reach zero before the next test begins.
 */
#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <QTemporaryDir>
#include <QTest>

#include "HitServer.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/GoogleAnalyticsFactory.h"
#include "analytics/GoogleAnalyticsInvoker.h"
#include "analytics/GoogleAppInfo.h"
#include "analytics/HitThreads.h"
#include "analytics/NameValueList.h"

namespace {

// Records the threads it ran on; throws when asked to, as a failing hit would.
class CountingCommand : public ICommand, public std::enable_shared_from_this<CountingCommand>
{
public:
    explicit CountingCommand(bool fail = false) : m_fail(fail) {}
    ICommandPtr execute() override
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_threads.insert(std::this_thread::get_id());
            ++m_runs;
        }
        // The run is recorded before the throw, so a failing command still counts: runs() gives 1
        // after one failed execution.
        if (m_fail)
            throw std::runtime_error("hit failed");
        // Needs an instance owned by a shared_ptr, which is why the tests build commands with
        // make_shared.
        return shared_from_this();
    }
    int runs()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_runs;
    }
    // Returns a copy made under the lock, so the caller can search it while a command thread
    // inserts.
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

class TestGoogleAnalyticsInvoker : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QTRY_COMPARE(HitThreads::running(), 0); }

    void eachCommandRunsOnAThreadOfItsOwn();
    void aFailingHitEndsOnlyItself();
    void hitOfAGoneClientSendsNothing();
    void appInfoNamesTheApplication();
};

void TestGoogleAnalyticsInvoker::eachCommandRunsOnAThreadOfItsOwn()
{
    auto first = std::make_shared<CountingCommand>();
    auto second = std::make_shared<CountingCommand>();
    IInvokerPtr invoker = GoogleAnalyticsInvoker::create()->add(first)->add(second);

    GoogleAnalyticsInvoker::create()->execute(); // holds nothing, starts nothing
    QCOMPARE(HitThreads::running(), 0);

    QCOMPARE(invoker->execute(), invoker); // returns at once, without waiting for its hits
    QTRY_COMPARE(first->runs() + second->runs(), 2);
    invoker->execute(); // the same commands again
    QTRY_COMPARE(first->runs() + second->runs(), 4);
    // A total of 4 could also be 3 + 1; with the first at 2, the second must have run twice too.
    QCOMPARE(first->runs(), 2);

    // (ids of threads that have ended may be reused, so only "not this thread" can be told)
    QVERIFY(!first->threads().count(std::this_thread::get_id()));
    QVERIFY(!second->threads().count(std::this_thread::get_id()));
}

void TestGoogleAnalyticsInvoker::aFailingHitEndsOnlyItself()
{
    auto failing = std::make_shared<CountingCommand>(true);
    auto fine = std::make_shared<CountingCommand>();
    GoogleAnalyticsInvoker::create()->add(failing)->add(fine)->execute();
    QTRY_COMPARE(HitThreads::running(), 0);
    QCOMPARE(failing->runs(), 1);
    QCOMPARE(fine->runs(), 1);
}

void TestGoogleAnalyticsInvoker::hitOfAGoneClientSendsNothing()
{
    QTemporaryDir dir;
    HitServer server;
    GoogleAnalyticsSetup setup;
    setup.settingsFile = dir.filePath("Brux.ini");
    setup.baseAddress = server.baseAddress();
    setup.isOnline = [] { return true; };
    auto client = std::make_shared<GoogleAnalytics>("G-TEST01", "", setup);

    ICommandPtr gone = GoogleAnalyticsFactory::create()->pageView(client)->page("A")->title("A")->send();
    ICommandPtr alive = GoogleAnalyticsFactory::create()->pageView(client)->page("B")->title("B")->send();
    GoogleAnalyticsInvoker::create()->add(alive)->execute();
    // This hit shows that sending works while the client exists, so a count still at 1 later means
    // the other hit was held back.
    QTRY_COMPARE(server.hits().size(), 1);
    QTRY_COMPARE(HitThreads::running(), 0);

    client.reset();
    GoogleAnalyticsInvoker::create()->add(gone)->execute();
    // Waiting for the thread to end makes the next count final; checked straight after execute(),
    // it could pass before the hit had its chance.
    QTRY_COMPARE(HitThreads::running(), 0);
    QCOMPARE(server.hits().size(), 1);
    QCOMPARE(server.hits().first().value("dl"), "B");
}

void TestGoogleAnalyticsInvoker::appInfoNamesTheApplication()
{
    IGoogleAppInfoPtr info = GoogleAnalyticsFactory::create()->appInfo();
    NameValueList params;
    info->prepareParams(params);
    QCOMPARE(params.value("an"), " "); // sent as %20
    QCOMPARE(info->appName("Contas")->appVersion("8.0.1.2"), info);
    info->prepareParams(params);
    QCOMPARE(params.value("an"), "Contas 8.0.1.2");
    // The same list was filled twice, so a count of 1 shows that the second call replaced "an"
    // instead of adding another.
    QCOMPARE(params.count(), 1);
}

QTEST_MAIN(TestGoogleAnalyticsInvoker)
#include "tst_GoogleAnalyticsInvoker.moc"
