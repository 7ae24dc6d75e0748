/*
 * Drives a GoogleAnalytics client against a local HitServer and checks what arrives: parameter
 * names, order and encoding, headers, session and first-visit state, and the settings file left
 * behind. init() prepares a new folder, server and online flag, and makeClient() builds a client
 * from those fields, so a test must prepare its settings file or path before calling it. Hits
 * travel on other threads while the server answers from the test's event loop, so arrivals are
 * polled. That nothing was sent can be judged only once waitForHitThreads() has returned.
 */
#include <atomic>
#include <memory>
#include <set>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "HitServer.h"
#include "analytics/GoogleAnalytics.h"
#include "analytics/HitThreads.h"
#include "analytics/NameValueList.h"
#include "analytics/NetworkList.h"

namespace {

// The order is part of the check. "uid" is not listed because it is sent just for a client with a
// user, so tests that compare against this list create clients without one. hitKinds() also uses
// its length, 20, as the index of the first parameter a hit adds itself.
const QStringList kCommonNames = {"v",  "tid", "cid", "ul",  "sr", "uap", "uapv", "an",  "ds",  "geoid",
                                  "de", "sd",  "gtm", "uaw", "_s", "sid", "sct",  "seg", "_ee", "_ss"};

// Latin-1 and Windows-1252 agree from A0 upwards, where the accented letters used here lie: "ã"
// becomes the single byte E3.
QByteArray cp1252(const char* utf8)
{
    return QString::fromUtf8(utf8).toLatin1();
}

} // namespace

class TestGoogleAnalytics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageViewsCarryTheCommonParametersInOrder();
    void hitKinds_data();
    void hitKinds();
    void startSessionSendsFirstVisitOnce();
    void masterUser_data();
    void masterUser();
    void valuesCannotSplitTheQuery();
    void encodeQuery_data();
    void encodeQuery();
    void offlineSendsNothingAndBlocksNothing();
    void platformNetworkInformationDecidesByDefault();
    void errorAnswerDoesNotStopLaterHits();
    void manyPageViewsGetDistinctSeg();
    void firstHitOfTheRunStartsTheSession();
    void blankPropertyIdRaisesAndQueuesNothing();
    void settingsKeys_data();
    void settingsKeys();
    void newReusesTheOneClient();

private:
    std::shared_ptr<GoogleAnalytics> makeClient(const QString& user = QString(), const QString& tid = "G-TEST01");
    void waitForHitThreads();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HitServer> m_server;
    // The isOnline callback holds its own reference, so the flag outlives its replacement in
    // init() for as long as a client needs it. It is atomic because the callback may run on
    // another thread.
    std::shared_ptr<std::atomic<bool>> m_online;
    QString m_settingsFile;
    QString m_entityCity = QStringLiteral("Recife");
    QString m_entityState = QStringLiteral("PE");
};

// Runs before every test and every data row. Replacing m_dir deletes the old folder, so a row
// starts without a settings file, as on a first run, and with an empty list of hits.
void TestGoogleAnalytics::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<HitServer>();
    m_online = std::make_shared<std::atomic<bool>>(true);
    m_settingsFile = m_dir->filePath("Brux.ini");
}

void TestGoogleAnalytics::cleanup()
{
    waitForHitThreads();
}

void TestGoogleAnalytics::waitForHitThreads()
{
    // The macro keeps the event loop running while it waits. A blocking wait would stop the
    // server, which lives on this thread, from answering the very hits being waited for.
    QTRY_COMPARE_WITH_TIMEOUT(HitThreads::running(), 0, 20000);
}

std::shared_ptr<GoogleAnalytics> TestGoogleAnalytics::makeClient(const QString& user, const QString& tid)
{
    GoogleAnalyticsSetup setup;
    setup.settingsFile = m_settingsFile;
    setup.entityCity = m_entityCity;
    setup.entityState = m_entityState;
    setup.baseAddress = m_server->baseAddress();
    setup.isOnline = [online = m_online] { return online->load(); };
    auto client = std::make_shared<GoogleAnalytics>(tid, user, setup);
    // Name and version are set on the client's appInfo(), not in the setup; they show up in "an",
    // in "ep.app_version" and in the sec-ch-ua header.
    client->appInfo()->appName("Contas")->appVersion("8.0.1.2");
    return client;
}

void TestGoogleAnalytics::pageViewsCarryTheCommonParametersInOrder()
{
    auto client = makeClient();
    client->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
    client->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
    QTRY_COMPARE(m_server->hits().size(), 2);

    QList<HitServer::Hit> hits = m_server->hits();
    // The two hits may arrive in either order, so they are sorted by their sequence number.
    // Comparing text is enough for "1" and "2", but would put "10" before "2".
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.value("seg") < b.value("seg"); });
    QCOMPARE(hits[0].value("seg"), "1");
    QCOMPARE(hits[1].value("seg"), "2");
    for (const HitServer::Hit& hit : hits) {
        QCOMPARE(hit.method, "GET");
        QCOMPARE(hit.path, "/g/collect");
        QCOMPARE(hit.names(), kCommonNames + QStringList({"en", "dl", "dt"}));
        QCOMPARE(hit.value("v"), "2");
        QCOMPARE(hit.value("tid"), "G-TEST01");
        QCOMPARE(hit.value("ul"), "pt-br");
        // Checked in raw form, since decoding would hide how the blank was sent: it must be %20.
        QCOMPARE(*hit.raw("an"), "Contas%208.0.1.2");
        QCOMPARE(hit.value("geoid"), "Recife,PE,Brasil");
        QVERIFY(hit.value("sd").endsWith("-bits"));
        QVERIFY(QRegularExpression("^\\d+x\\d+$").match(hit.value("sr")).hasMatch());
        QVERIFY(QRegularExpression("^[a-z0-9]{6}$").match(hit.value("gtm")).hasMatch());
        QCOMPARE(hit.value("en"), "page_view");
        QCOMPARE(hit.value("dl"), "TFrmAnexos012_2016");
        QCOMPARE(hit.value("dt"), "TFrmAnexos012_2016");

        QList<QByteArray> order;
        for (const auto& h : hit.headers)
            order << h.first;
        const QList<QByteArray> ours = {"authority",          "accept",         "accept-language",
                                        "content-length",     "sec-ch-ua",      "sec-ch-ua-mobile",
                                        "sec-ch-ua-platform", "sec-fetch-mode", "sec-fetch-site"};
        // Other headers may stand in between; just the relative order counts. Positions 0, 1, 3
        // pass. A header that was not sent gives -1, which is not greater than last even on the
        // first round, so it fails as well.
        qsizetype last = -1;
        for (const QByteArray& name : ours) {
            const qsizetype at = order.indexOf(name);
            QVERIFY2(at > last, name.constData());
            last = at;
        }
        // The host alone, without the port that the base address carries.
        QCOMPARE(hit.header("authority"), "127.0.0.1");
        QCOMPARE(hit.header("accept-language"), "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
        QCOMPARE(hit.header("sec-ch-ua"), "\"Contas\";v=\"8.0.1.2\"");
    }
    QCOMPARE(hits[0].value("cid"), hits[1].value("cid"));
    QCOMPARE(hits[0].value("sid"), hits[1].value("sid"));
    // A digit 1 to 7, nine digits 0 to 8, a dot and a number that must equal "sid":
    // "3140278516.42" fits when the session is 42.
    QVERIFY(QRegularExpression("^[1-7][0-8]{9}\\.\\d+$").match(hits[0].value("cid")).hasMatch());
    QVERIFY(hits[0].value("cid").endsWith("." + hits[0].value("sid")));
}

// What each kind of hit adds after the common parameters.
void TestGoogleAnalytics::hitKinds_data()
{
    // The number selects the case in hitKinds(), so a new row needs its case there.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("tail"); // decoded name=value pairs after "_ss"

    QTest::newRow("page view") << 0 << QStringList{"en=page_view", "dl=TFrmAnexos012_2016", "dt=TFrmAnexos012_2016"};
    QTest::newRow("form open: no title") << 1 << QStringList{"en=page_view", "dl=TfrmOpenDiretorio"};
    QTest::newRow("first visit") << 2 << QStringList{"en=first_visit", "dl=Inicio", "dt=Tela inicial"};
    // "bimestre" is added with "1" and later with "2", so one pair with "2" is expected; "vazio"
    // has no value and is left out. Names gain the prefix "ep.".
    QTest::newRow("event: repeated name keeps the later value, empty ones dropped")
        << 3 << QStringList{"en=gerou_arquivo", "ep.tipo=A03", "ep.bimestre=2"};
    // An empty action adds no "en" either, so the hit ends with the common parameters.
    QTest::newRow("event without action or params") << 4 << QStringList{};
    // The fatal flag travels as a number: -1 for true, 0 for false.
    QTest::newRow("fatal exception") << 5 << QStringList{"en=error", "ep.description=Falhou", "ep.fatal=-1"};
    QTest::newRow("exception") << 6 << QStringList{"en=error", "ep.description=Falhou", "ep.fatal=0"};
    QTest::newRow("screen view") << 7 << QStringList{"en=screen_view", "ep.app_name=Contas", "ep.screen_name=Anexos"};
}

void TestGoogleAnalytics::hitKinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, tail);

    auto client = makeClient();
    switch (kind) {
    case 0:
        client->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
        break;
    case 1:
        client->formOpen("TfrmOpenDiretorio");
        break;
    case 2:
        client->firstVisit("Inicio", "Tela inicial");
        break;
    case 3: {
        auto params = std::make_shared<NameValueList>();
        params->add("tipo", "A03");
        params->add("bimestre", "1");
        params->add("vazio", "");
        params->add("bimestre", "2");
        client->event("gerou_arquivo", params);
        break;
    }
    case 4:
        client->event("");
        break;
    case 5:
        client->exception("Falhou", true);
        break;
    case 6:
        client->exception("Falhou", false);
        break;
    case 7:
        client->screenView("Anexos");
        break;
    }
    QTRY_COMPARE(m_server->hits().size(), 1);
    const HitServer::Hit hit = m_server->hits().first();
    QStringList got;
    // Starts right after the common parameters. The comparison of the leading names below makes
    // sure that this slice really is the tail.
    for (int i = kCommonNames.size(); i < hit.params.size(); ++i)
        got << QString::fromLatin1(hit.params[i].first) + "=" + QUrl::fromPercentEncoding(hit.params[i].second);
    QCOMPARE(hit.names().mid(0, kCommonNames.size()), kCommonNames);
    QCOMPARE(got, tail);
}

void TestGoogleAnalytics::startSessionSendsFirstVisitOnce()
{
    auto client = makeClient("joana");
    QVERIFY(client->firstVisit()); // no [analytics] keys yet
    client->startSession("Inicio", "Inicio");
    // The first start sends session_start and first_visit, two hits; the second sends
    // session_start alone, which makes three.
    QTRY_COMPARE(m_server->hits().size(), 2);
    QVERIFY(!client->firstVisit());
    client->startSession("Inicio", "Inicio");
    QTRY_COMPARE(m_server->hits().size(), 3);
    // Lets the remaining threads end, so that a surplus hit would be in the list before it is
    // counted.
    waitForHitThreads();

    int sessions = 0, firstVisits = 0;
    for (const HitServer::Hit& hit : m_server->hits()) {
        if (hit.value("en") == "first_visit") {
            ++firstVisits;
        } else {
            ++sessions;
            QCOMPARE(hit.value("en"), "session_start");
            QCOMPARE(hit.value("ep.user_city"), "Recife");
            QCOMPARE(hit.value("ep.user_region"), "PE");
            QCOMPARE(hit.value("ep.user_country"), "Brasil");
            QCOMPARE(hit.value("ep.app_version"), "8.0.1.2");
            QCOMPARE(hit.value("ep.user_login"), "joana");
        }
    }
    QCOMPARE(sessions, 2);
    QCOMPARE(firstVisits, 1);
}

void TestGoogleAnalytics::masterUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("sent");
    QTest::newRow("MASTER") << "MASTER" << 0;
    // Blanks around the name are ignored in the comparison with MASTER, but case is not: "master"
    // is an ordinary user and is sent.
    QTest::newRow("MASTER with blanks") << " MASTER " << 0;
    QTest::newRow("master in lower case") << "master" << 1;
    QTest::newRow("no user") << "" << 1;
}

void TestGoogleAnalytics::masterUser()
{
    QFETCH(QString, user);
    QFETCH(int, sent);
    auto client = makeClient(user);
    client->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
    // Waits for the threads rather than for a number of hits, because 0 would match at once,
    // before a wrongly sent hit could arrive.
    waitForHitThreads();
    QCOMPARE(m_server->hits().size(), sent);
    if (sent) {
        const HitServer::Hit& hit = m_server->hits().first();
        // Without a user "uid" must be absent, not merely empty; value() could not show the
        // difference.
        QCOMPARE(hit.has("uid"), !user.isEmpty());
        QCOMPARE(hit.value("uid"), user);
    }
}

void TestGoogleAnalytics::valuesCannotSplitTheQuery()
{
    QFile ini(m_settingsFile);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // All the keys are present, so the place comes from this file and not from the entity in the
    // setup. The file holds "ã" as the byte E3, while the query must carry it in UTF-8 as %C3%A3.
    ini.write(cp1252("[analytics]\r\ncidade=São Paulo & #1\r\nestado=S=P+\r\npais=Brasil\r\nfirst_open=N\r\n"));
    ini.close();

    auto client = makeClient();
    client->pageView("Página", "A=B+C & D #5");
    QTRY_COMPARE(m_server->hits().size(), 1);
    const HitServer::Hit hit = m_server->hits().first();
    QCOMPARE(hit.names(), kCommonNames + QStringList({"en", "dl", "dt"}));
    QCOMPARE(hit.value("geoid"), QString::fromUtf8("São Paulo & #1,S=P+,Brasil"));
    // The commas that join city, state and country stay as they are, while "&", "#", "=" and "+"
    // inside a value are escaped; otherwise they would end the value or the query early.
    QCOMPARE(*hit.raw("geoid"), "S%C3%A3o%20Paulo%20%26%20%231,S%3DP%2B,Brasil");
    QCOMPARE(*hit.raw("dl"), "P%C3%A1gina");
    QCOMPARE(hit.value("dt"), "A=B+C & D #5");
}

void TestGoogleAnalytics::encodeQuery_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("blank") << "Windows 10" << QByteArray("Windows%2010");
    QTest::newRow("accent") << QString::fromUtf8("ã") << QByteArray("%C3%A3");
    QTest::newRow("commas kept") << ",,Brasil" << QByteArray(",,Brasil");
    QTest::newRow("query delimiters") << "&=+#" << QByteArray("%26%3D%2B%23");
    // "*" is escaped although "!", "$", "'", "(" and ")" in the next row are not, so the set has
    // to be kept character by character.
    QTest::newRow("unsafe characters") << "*<>%\"{}|\\^[]`" << QByteArray("%2A%3C%3E%25%22%7B%7D%7C%5C%5E%5B%5D%60");
    QTest::newRow("kept as they are") << "a-Z_0.9~/:;@?!$'()" << QByteArray("a-Z_0.9~/:;@?!$'()");
    QTest::newRow("control characters") << QString("\t\r\n\x7f") << QByteArray("%09%0D%0A%7F");
}

void TestGoogleAnalytics::encodeQuery()
{
    QFETCH(QString, value);
    QFETCH(QByteArray, encoded);
    NameValueList params;
    params.setValue("x", value);
    // Works on the static function alone; no client or server takes part.
    QCOMPARE(GoogleAnalytics::encodeQuery(params), "x=" + encoded);
}

void TestGoogleAnalytics::offlineSendsNothingAndBlocksNothing()
{
    m_online->store(false);
    auto client = makeClient();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10; ++i)
        client->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
    // Measures just the ten calls, not the threads behind them: being offline must not hold up the
    // caller.
    QVERIFY(timer.elapsed() < 2000);
    waitForHitThreads();
    QVERIFY(m_server->hits().isEmpty());

    // The same client sends again once the flag changes, so the online state must be asked anew
    // and not remembered from the first hits.
    m_online->store(true);
    client->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
    QTRY_COMPARE(m_server->hits().size(), 1);
}

void TestGoogleAnalytics::platformNetworkInformationDecidesByDefault()
{
    // isOnline is left unset, so the client falls back on its own check. The expected count is
    // taken from NetworkList when the test runs, which lets it pass on machines with and without a
    // network.
    GoogleAnalyticsSetup setup;
    setup.settingsFile = m_settingsFile;
    setup.baseAddress = m_server->baseAddress();
    auto client = std::make_shared<GoogleAnalytics>("G-TEST01", "", setup);
    client->pageView("X", "X");
    waitForHitThreads();
    // Where the platform cannot tell, the request is tried.
    QCOMPARE(m_server->hits().size(), NetworkList::isConnectedToInternet() ? 1 : 0);
}

void TestGoogleAnalytics::errorAnswerDoesNotStopLaterHits()
{
    m_server->setStatus(500);
    auto client = makeClient();
    client->pageView("A", "A");
    QTRY_COMPARE(m_server->hits().size(), 1);
    // Lets the first hit finish with its 500 answer, so that the second is sent after the failure
    // and not beside it.
    waitForHitThreads();
    m_server->setStatus(204);
    client->pageView("B", "B");
    QTRY_COMPARE(m_server->hits().size(), 2);
}

void TestGoogleAnalytics::manyPageViewsGetDistinctSeg()
{
    auto client = makeClient();
    for (int i = 0; i < 200; ++i)
        client->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
    // A longer limit than usual, as 200 requests have to be answered one after another by this
    // thread's event loop.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hits().size(), 200, 60000);
    std::set<int> segs;
    for (const HitServer::Hit& hit : m_server->hits()) {
        segs.insert(hit.value("seg").toInt());
        QCOMPARE(hit.value("cid"), client->clienteID());
    }
    // 200 different whole numbers with a lowest of 1 and a highest of 200 leave no gap: no number
    // was given out twice or skipped, whatever the order of arrival.
    QCOMPARE(int(segs.size()), 200);
    QCOMPARE(*segs.begin(), 1);
    QCOMPARE(*segs.rbegin(), 200);
}

// "_ss" compares each hit's time with the last-hit time handed to it when it was queued: the first
// hit of a run says "1", a hit queued within the same second as the one before it "0".
void TestGoogleAnalytics::firstHitOfTheRunStartsTheSession()
{
    auto client = makeClient();
    // Waits for the first 200 ms of a second, which leaves about 800 ms to queue both hits within
    // it. Started at 950 ms, the second could fall into the next second and no longer say "0".
    while (QDateTime::currentMSecsSinceEpoch() % 1000 > 200)
        QTest::qWait(10);
    client->pageView("primeira", "primeira");
    client->pageView("segunda", "segunda");
    QTRY_COMPARE(m_server->hits().size(), 2);
    // Keyed by page, because the second hit may arrive before the first.
    QMap<QString, QString> ss;
    for (const HitServer::Hit& hit : m_server->hits())
        ss.insert(hit.value("dl"), hit.value("_ss"));
    QCOMPARE(ss.value("primeira"), QString("1"));
    QCOMPARE(ss.value("segunda"), QString("0"));
}

// An id made of blanks counts as missing. The error must reach the caller directly, since one
// raised on a hit's thread could not be caught here.
void TestGoogleAnalytics::blankPropertyIdRaisesAndQueuesNothing()
{
    auto client = makeClient(QString(), "  ");
    try {
        client->pageView("TFrmAnexos012_2016", "TFrmAnexos012_2016");
        QFAIL("no error raised");
    } catch (const GoogleAnalyticsError& e) {
        QCOMPARE(e.message(), QString::fromUtf8("Google Property ID \"TID\" não informado!"));
    }
    // Compared at once, without polling: the refused call must not have started a thread in the
    // first place.
    QCOMPARE(HitThreads::running(), 0);
    client->googlePropertyID("G-TEST01")->pageView("X", "X");
    QTRY_COMPARE(m_server->hits().size(), 1);
    // The refused call did not use up a sequence number, so the first hit really sent is still
    // "1".
    QCOMPARE(m_server->hits().first().value("seg"), "1");
}

void TestGoogleAnalytics::settingsKeys_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("geoid");
    QTest::addColumn<bool>("firstVisit");

    // The file already says N after this run, yet firstVisit() is true: the answer for the current
    // run is kept apart from what is stored for the next.
    QTest::newRow("first run: keys written from the entity")
        << QByteArray() << QByteArray("[analytics]\r\ncidade=Recife\r\nestado=PE\r\npais=Brasil\r\nfirst_open=N\r\n")
        << "Recife,PE,Brasil" << true;
    // Section and key names match whatever their case, so "Pais" under [ANALYTICS] is found and
    // keeps its spelling. The three absent keys go in after it, ahead of the blank line, and
    // "cidade" in [outros] does not count.
    const QByteArray family =
        cp1252("[BRUX]\r\nano=2020\r\nServidor=São Luís\r\n\r\n[ANALYTICS]\r\nPais=Portugal\r\n\r\n"
               "[outros]\r\ncidade=x\r\n");
    QTest::newRow("other sections and keys kept byte for byte")
        << family
        << cp1252("[BRUX]\r\nano=2020\r\nServidor=São Luís\r\n\r\n[ANALYTICS]\r\nPais=Portugal\r\ncidade=Recife\r\n"
                  "estado=PE\r\nfirst_open=N\r\n\r\n[outros]\r\ncidade=x\r\n")
        << "Recife,PE,Portugal" << true;
    // An empty "estado" is present all the same: it stays empty, is not filled with PE and gives
    // "Olinda,,Brasil".
    const QByteArray kept = cp1252("[analytics]\r\ncidade=Olinda\r\nestado=\r\npais=Brasil\r\nfirst_open=s\r\n");
    QTest::newRow("present keys read, lower-case s is not S") << kept << kept << "Olinda,,Brasil" << false;
    // S is left in the file and not turned into N, so the following run is a first visit again.
    const QByteArray again = cp1252("[analytics]\r\ncidade=Olinda\r\nestado=PE\r\npais=Brasil\r\nfirst_open=S\r\n");
    QTest::newRow("S counts on every run") << again << again << "Olinda,PE,Brasil" << true;
}

void TestGoogleAnalytics::settingsKeys()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, geoid);
    QFETCH(bool, firstVisit);

    if (!before.isNull()) {
        // Declared inside the block so that it is closed, and its bytes written out, before the
        // client reads the file.
        QFile file(m_settingsFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    auto client = makeClient();
    QCOMPARE(client->firstVisit(), firstVisit);
    // Read before a hit is sent, so the absent keys must have been written by the time the client
    // is in use.
    QFile file(m_settingsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);

    client->pageView("X", "X");
    QTRY_COMPARE(m_server->hits().size(), 1);
    QCOMPARE(m_server->hits().first().value("geoid"), geoid);
}

void TestGoogleAnalytics::newReusesTheOneClient()
{
    // A settings file that cannot be written (its folder is a file): the values stay empty and
    // creation goes on.
    QFile blocker(m_dir->filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_settingsFile = m_dir->filePath("not-a-folder/Brux.ini");
    GoogleAnalyticsSetup setup;
    setup.settingsFile = m_settingsFile;
    setup.entityCity = "Recife";
    setup.baseAddress = m_server->baseAddress();
    setup.isOnline = [] { return true; };

    // The second call returns the existing object but applies its own arguments: the id becomes
    // G-TWO and the user "ana" is cleared.
    IGoogleAnalyticsPtr first = GoogleAnalytics::create("G-ONE", "ana", [&] { return setup; });
    IGoogleAnalyticsPtr second = GoogleAnalytics::create("G-TWO", "", [&] { return setup; });
    QCOMPARE(first.get(), second.get());
    QCOMPARE(first->googlePropertyID(), "G-TWO");
    QCOMPARE(first->userID(), "");
    QVERIFY(std::static_pointer_cast<GoogleAnalytics>(first)->firstVisit());
    QVERIFY(!QFile::exists(m_settingsFile));

    first->pageView("X", "X");
    QTRY_COMPARE(m_server->hits().size(), 1);
    // The setup names Recife, but values that could not be stored are not used, which leaves the
    // two commas.
    QCOMPARE(m_server->hits().first().value("geoid"), ",,");
    const QString cid = first->clienteID();
    // Both references must go and the hit threads must end before the client can disappear. If
    // create() itself kept it alive, the last check would see the old identifier.
    first.reset();
    second.reset();
    waitForHitThreads();

    IGoogleAnalyticsPtr later = GoogleAnalytics::create("G-ONE", "", [&] { return setup; });
    QVERIFY(later->clienteID() != cid); // a new client gets a new identifier
}

// The test class is declared in a .cpp, so its moc output has to be included below for the
// Q_OBJECT parts to link.
QTEST_MAIN(TestGoogleAnalytics)
#include "tst_GoogleAnalytics.moc"
