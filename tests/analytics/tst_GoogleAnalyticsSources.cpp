#include <stdexcept>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "HitServer.h"
#include "analytics/HitThreads.h"
#include "analytics/ui/GoogleAnalyticsSources.h"

class TestGoogleAnalyticsSources : public QObject
{
    Q_OBJECT

private slots:
    void everyCallSetsApplicationAndUser();
    void endOfProcessDoesNotWaitForAnUnansweredHit(); // last: it gives up every hit for good

private:
    void useSources(const QString& base, std::function<QString()> user);

    QTemporaryDir m_dir;
};

void TestGoogleAnalyticsSources::useSources(const QString& base, std::function<QString()> user)
{
    GoogleAnalyticsSources sources;
    sources.propertyId = "G-TEST01";
    sources.setup = [dir = m_dir.path(), base] {
        GoogleAnalyticsSetup setup;
        setup.settingsFile = dir + "/Brux.ini";
        setup.baseAddress = base;
        setup.isOnline = [] { return true; };
        return setup;
    };
    sources.currentUser = std::move(user);
    sources.appVersion = [] { return QStringLiteral("8.0.1.2"); };
    setGoogleAnalyticsSources(sources);
}

void TestGoogleAnalyticsSources::everyCallSetsApplicationAndUser()
{
    HitServer server;
    QString user = "ana";
    bool failing = false;
    useSources(server.baseAddress(), [&] {
        if (failing)
            throw std::runtime_error("no user");
        return user;
    });

    IGoogleAnalyticsPtr client = getGoogleAnalytics();
    QCOMPARE(client->appInfo()->appName(), "Contas");
    QCOMPARE(client->appInfo()->appVersion(), "8.0.1.2");
    QCOMPARE(client->userID(), "ana");
    client->appInfo()->appName("Outro");

    user = "bia";
    QCOMPARE(getGoogleAnalytics(), client);
    QCOMPARE(client->appInfo()->appName(), "Contas");
    QCOMPARE(client->userID(), "bia");

    failing = true;
    QCOMPARE(getGoogleAnalytics()->userID(), "");

    const QString cid = client->clienteID();
    client.reset();
    releaseGoogleAnalytics();
    QVERIFY(getGoogleAnalytics()->clienteID() != cid); // released: the next call makes a new client
    releaseGoogleAnalytics();
}

void TestGoogleAnalyticsSources::endOfProcessDoesNotWaitForAnUnansweredHit()
{
    HitServer silent(0);
    useSources(silent.baseAddress(), [] { return QString(); });
    getGoogleAnalytics()->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
    QTRY_COMPARE(silent.hits().size(), 1);
    QCOMPARE(HitThreads::running(), 1);

    // The order of events, not their timing: the release waits its 500 ms once (a wait never ends
    // early, whatever the machine's load) and comes back while the unanswered hit is still running;
    // only the end of the process gives that hit up.
    QElapsedTimer timer;
    timer.start();
    releaseGoogleAnalytics();
    QVERIFY(timer.elapsed() >= 450);
    QCOMPARE(HitThreads::running(), 1);
    QCOMPARE(silent.hits().size(), 1);

    HitThreads::abortAll(); // what the end of the process does next
    QTRY_COMPARE_WITH_TIMEOUT(HitThreads::running(), 0, 5000);
}

QTEST_MAIN(TestGoogleAnalyticsSources)
#include "tst_GoogleAnalyticsSources.moc"
