/*
 * Shows forms with different page names and checks which page views reach a HitServer. Before each
 * test, and each data row, init() creates a new settings directory and server and points the
 * shared analytics sources at them; cleanup() then releases the client and waits for the hit
 * threads. Hits are sent in the background, so the tests wait for counts before they read any hit.
 */
#include <QTemporaryDir>
#include <QTest>

#include "HitServer.h"
#include "analytics/HitThreads.h"
#include "analytics/ui/GoogleAnalyticsSources.h"
#include "analytics/ui/TrackedForm.h"

// Forms reporting the page names of the program's own, to see which names report.
class TelaAnexos012_2016 : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmAnexos012_2016")
};
class TelaOpenDiretorio : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TfrmOpenDiretorio")
};
class TelaFundo : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmFundo")
};
class TelaFundo5 : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmFundo5")
};
class TelaAguardeVista : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TfrmAguardeVista")
};
// Differs from the excluded TFrmFundo only in its small "f", which makes it the case that must
// still report.
class TelaFundoMinusculo : public TrackedForm
{
    Q_OBJECT
    Q_CLASSINFO("pageName", "TFrmfundo")
};
// No page name of its own: its class name reports, not its base's page name.
class ListaDerivada : public TelaAnexos012_2016
{
    Q_OBJECT
};

class TestTrackedForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachShowReportsAPageView();
    void excludedNames_data();
    void excludedNames();
    void showHandlingComesFirstAndFailuresStayInside();
    void pageNameIsTheOwnClasses();

private:
    void useSources(const QString& propertyId);
    // Allows 20 seconds in place of the macro's default of five.
    void waitForHitThreads() { QTRY_COMPARE_WITH_TIMEOUT(HitThreads::running(), 0, 20000); }

    // Directory and server stay alive until the next init() replaces them, so cleanup() has to see
    // the hit threads end first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HitServer> m_server;
};

void TestTrackedForm::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<HitServer>();
    useSources("G-TEST01");
}

void TestTrackedForm::cleanup()
{
    releaseGoogleAnalytics();
    waitForHitThreads();
}

void TestTrackedForm::useSources(const QString& propertyId)
{
    GoogleAnalyticsSources sources;
    sources.propertyId = propertyId;
    // Path and address are captured by value, so the stored function doesn't depend on this
    // object's members when it is called later.
    sources.setup = [dir = m_dir->path(), base = m_server->baseAddress()] {
        GoogleAnalyticsSetup setup;
        setup.settingsFile = dir + "/Brux.ini";
        setup.baseAddress = base;
        setup.isOnline = [] { return true; };
        return setup;
    };
    sources.currentUser = [] { return QString(); };
    sources.appVersion = [] { return QStringLiteral("8.0.1.2"); };
    setGoogleAnalyticsSources(sources);
}

void TestTrackedForm::eachShowReportsAPageView()
{
    TelaAnexos012_2016 list;
    list.show();
    // Without the hide, the second show() would do nothing, since the form is already visible. Two
    // shows here and one of the picker make the three hits expected below.
    list.hide();
    list.show();
    TelaOpenDiretorio picker;
    picker.show();
    QTRY_COMPARE(m_server->hits().size(), 3);

    QStringList pages, segs;
    for (const HitServer::Hit& hit : m_server->hits()) {
        pages << hit.value("dl");
        segs << hit.value("seg");
        QCOMPARE(hit.value("dt"), hit.value("dl"));
        QCOMPARE(hit.value("cid"), m_server->hits().first().value("cid"));
        QCOMPARE(hit.value("sid"), m_server->hits().first().value("sid"));
        QCOMPARE(hit.value("an"), "Contas 8.0.1.2");
        QVERIFY(!hit.has("uid"));
    }
    // Hits may arrive in another order than the forms were shown, so both lists are sorted before
    // comparing.
    pages.sort();
    segs.sort();
    QCOMPARE(pages, QStringList({"TFrmAnexos012_2016", "TFrmAnexos012_2016", "TfrmOpenDiretorio"}));
    QCOMPARE(segs, QStringList({"1", "2", "3"}));
}

void TestTrackedForm::excludedNames_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("reports");
    QTest::newRow("backdrop") << 0 << false;
    QTest::newRow("fifth backdrop") << 1 << false;
    QTest::newRow("please-wait form") << 2 << false;
    QTest::newRow("other letter case is not excluded") << 3 << true;
}

void TestTrackedForm::excludedNames()
{
    QFETCH(int, form);
    QFETCH(bool, reports);
    std::unique_ptr<TrackedForm> shown;
    // The data column holds an index because a row can't carry a type; a new row needs its own
    // case here, or shown stays null and the show() below crashes.
    switch (form) {
    case 0:
        shown = std::make_unique<TelaFundo>();
        break;
    case 1:
        shown = std::make_unique<TelaFundo5>();
        break;
    case 2:
        shown = std::make_unique<TelaAguardeVista>();
        break;
    case 3:
        shown = std::make_unique<TelaFundoMinusculo>();
        break;
    }
    shown->show();
    // Lets a hit of the first form finish before the second form is shown, so that the two can't
    // overlap.
    waitForHitThreads();

    // A reporting form shown next is the client's first hit when the excluded one never reached it.
    TelaAnexos012_2016 list;
    list.show();
    // In the reporting row the first form takes seg 1 and the list seg 2, giving two hits; in the
    // excluded rows the list's is the only hit, with seg 1.
    QTRY_COMPARE(m_server->hits().size(), reports ? 2 : 1);
    for (const HitServer::Hit& hit : m_server->hits())
        if (hit.value("dl") == "TFrmAnexos012_2016")
            QCOMPARE(hit.value("seg"), reports ? "2" : "1");
}

void TestTrackedForm::showHandlingComesFirstAndFailuresStayInside()
{
    // Replaces the sources set by init() before any form is shown in this test.
    useSources(" ");
    TelaAnexos012_2016 list;
    int shownCount = 0;
    connect(&list, &TrackedForm::shown, this, [&] {
        ++shownCount;
        // A failure here returns from the lambda only, so the test body goes on; the count is
        // raised first and stays right either way.
        QVERIFY(HitThreads::running() == 0);
    });
    list.show(); // the page view is refused for the blank property; the form shows all the same
    QVERIFY(list.isVisible());
    QCOMPARE(shownCount, 1);
    // With no thread left running, the empty list below can't be filled by a late hit.
    waitForHitThreads();
    QVERIFY(m_server->hits().isEmpty());
}

void TestTrackedForm::pageNameIsTheOwnClasses()
{
    QCOMPARE(TelaAnexos012_2016().pageName(), QStringLiteral("TFrmAnexos012_2016"));
    // Qt's class info lookup also searches base classes, so a plain lookup would give
    // "TFrmAnexos012_2016" here.
    QCOMPARE(ListaDerivada().pageName(), QStringLiteral("ListaDerivada"));
    QCOMPARE(TrackedForm().pageName(), QStringLiteral("TrackedForm"));
}

QTEST_MAIN(TestTrackedForm)
#include "tst_TrackedForm.moc"
