#include <stdexcept>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "HitServer.h"
#include "analytics/GA_HitThreads.h"
#include "analytics/ui/GoogleAnalytics.h"

class tst_GoogleAnalytics : public QObject
{
    Q_OBJECT

private slots:
    void everyCallSetsApplicationAndUser();
    void endOfProcessDoesNotWaitForAnUnansweredHit(); // last: it gives up every hit for good

private:
    void useSources(const QString& base, std::function<QString()> user);

    QTemporaryDir m_dir;
};

void tst_GoogleAnalytics::useSources(const QString& base, std::function<QString()> user)
{
    GoogleAnalyticsSources sources;
    sources.propertyId = "G-TEST01";
    sources.setup = [dir = m_dir.path(), base] {
        TGoogleAnalyticsSetup setup;
        setup.settingsFile = dir + "/Brux.ini";
        setup.baseAddress = base;
        setup.isOnline = [] { return true; };
        return setup;
    };
    sources.currentUser = std::move(user);
    sources.appVersion = [] { return QStringLiteral("8.0.1.2"); };
    SetGoogleAnalyticsSources(sources);
}

void tst_GoogleAnalytics::everyCallSetsApplicationAndUser()
{
    HitServer server;
    QString user = "ana";
    bool failing = false;
    useSources(server.baseAddress(), [&] {
        if (failing)
            throw std::runtime_error("no user");
        return user;
    });

    IGoogleAnalyticsPtr client = GetGoogleAnalytics();
    QCOMPARE(client->AppInfo()->AppName(), "Contas");
    QCOMPARE(client->AppInfo()->AppVersion(), "8.0.1.2");
    QCOMPARE(client->UserID(), "ana");
    client->AppInfo()->AppName("Outro");

    user = "bia";
    QCOMPARE(GetGoogleAnalytics(), client);
    QCOMPARE(client->AppInfo()->AppName(), "Contas");
    QCOMPARE(client->UserID(), "bia");

    failing = true;
    QCOMPARE(GetGoogleAnalytics()->UserID(), "");

    const QString cid = client->ClienteID();
    client.reset();
    ReleaseGoogleAnalytics();
    QVERIFY(GetGoogleAnalytics()->ClienteID() != cid); // released: the next call makes a new client
    ReleaseGoogleAnalytics();
}

void tst_GoogleAnalytics::endOfProcessDoesNotWaitForAnUnansweredHit()
{
    HitServer silent(0);
    useSources(silent.baseAddress(), [] { return QString(); });
    GetGoogleAnalytics()->PageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
    QTRY_COMPARE(silent.hits().size(), 1);
    QCOMPARE(THitThreads::Running(), 1);

    QElapsedTimer timer;
    timer.start();
    ReleaseGoogleAnalytics(); // waits its 500 ms once, then leaves the hit running
    QVERIFY(timer.elapsed() >= 450);
    QVERIFY(timer.elapsed() < 900);
    QCOMPARE(THitThreads::Running(), 1);

    THitThreads::AbortAll(); // what the end of the process does next
    QTRY_COMPARE_WITH_TIMEOUT(THitThreads::Running(), 0, 2000);
}

QTEST_MAIN(tst_GoogleAnalytics)
#include "tst_GoogleAnalytics.moc"
