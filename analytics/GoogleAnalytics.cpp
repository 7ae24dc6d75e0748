/*
 * Turns the application's usage events into GET requests to the collection service. A hit
 * operation checks the property identifier, has the factory build a hit and passes its command to
 * queue(), which fixes the time of the hit before it and starts it through the invoker. Running on
 * its own thread, the hit calls back prepareParams() for the common pairs and sendRequest(), which
 * encodes them and waits for the answer. Both work on a copy from snapshot(), so a setter called
 * meanwhile cannot disturb them.
 */
#include "analytics/GoogleAnalytics.h"

#include <cstring>
#include <memory>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

#include "analytics/GoogleAnalyticsFactory.h"
#include "analytics/GoogleAnalyticsInvoker.h"
#include "analytics/HitThreads.h"
#include "analytics/NameValueList.h"
#include "analytics/NetworkList.h"
#include "platform/IniFile.h"

namespace {

// Constants that hit threads read are plain character data, never objects with a destructor: a hit
// thread still running while the process ends must not meet a destroyed object.

// Fixed token of the tag that the collection service expects with the hits of this program.
constexpr char kGtmToken[] = "45je3c";
// A hit that has not been answered by then is given up.
constexpr int kTransferTimeoutMs = 30000;
constexpr char kSection[] = "analytics";

// Guards g_theOne, so that two threads calling create() at once cannot build two clients.
std::mutex g_theOneLock;
// Weak, so the client lives only as long as someone holds it; after that, create() builds a new
// one with a new client identifier and session start.
std::weak_ptr<GoogleAnalytics> g_theOne;

// The last-hit time as it was when the hit that runs on this thread was queued (each hit has a
// thread of its own); 0 for the first hit of a run.
thread_local qint64 t_previousHit = 0;

// A hit together with the last-hit time handed to it when it was queued: what came before it is
// fixed then, whichever of the hit's thread and the next hit runs first.
class QueuedHit final : public ICommand
{
public:
    QueuedHit(ICommandPtr hit, qint64 previousHit) : m_hit(std::move(hit)), m_previousHit(previousHit) {}
    ICommandPtr execute() override
    {
        // Must come before the inner hit runs, because prepareParams() reads it on this same
        // thread.
        t_previousHit = m_previousHit;
        return m_hit->execute();
    }

private:
    ICommandPtr m_hit;
    qint64 m_previousHit;
};

// A Windows version of "10" gives "Windows 10"; an empty or unknown version gives just "Windows".
QString platformName()
{
    if (QSysInfo::productType() == QLatin1String("windows")) {
        const QString version = QSysInfo::productVersion();
        return version.isEmpty() || version == QLatin1String("unknown") ? QStringLiteral("Windows")
                                                                        : QStringLiteral("Windows ") + version;
    }
    return QSysInfo::prettyProductName();
}

// The operating system's build: on Windows the third part of the kernel version (10.0.19045).
QString platformVersion()
{
    const QString kernel = QSysInfo::kernelVersion();
    if (QSysInfo::productType() == QLatin1String("windows")) {
        const QStringList parts = kernel.split(QLatin1Char('.'));
        if (parts.size() >= 3)
            return parts.at(2);
    }
    return kernel;
}

// Null when there is no application object or it is not a graphical one; the callers then report
// "0x0" and "0-bits".
QScreen* primaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

QString primaryScreenResolution()
{
    QScreen* screen = primaryScreen();
    if (!screen)
        return QStringLiteral("0x0");
    // Qt gives the size in device-independent pixels, so 1280x720 at a ratio of 1.5 is reported as
    // 1920x1080.
    const QSize size = screen->size() * screen->devicePixelRatio();
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

QString colourDepth()
{
    QScreen* screen = primaryScreen();
    return QString::number(screen ? screen->depth() : 0) + QStringLiteral("-bits");
}

// Ten digits, the first of 1 to 7 and the others of 0 to 8.
QString randomDigits()
{
    QRandomGenerator* random = QRandomGenerator::global();
    // The upper bound of bounded() is exclusive, hence 8 here for a highest digit of 7.
    QString digits = QString::number(random->bounded(1, 8));
    for (int i = 0; i < 9; ++i)
        digits += QString::number(random->bounded(0, 9));
    return digits;
}

// Blanks, control characters and bytes above 126 fail the range test. That test also keeps 0 away
// from strchr, which would match the terminator. "%" is in the list so that a literal "%41" in a
// value is not read back as "A".
bool keptAsIs(unsigned char c)
{
    constexpr char encoded[] = "*<>%\"{}|\\^[]`&=+#";
    return c > 32 && c < 127 && !std::strchr(encoded, c);
}

QByteArray encode(const QString& text)
{
    constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        // char may be signed: without the cast a byte such as 0xC3 could be negative and index
        // outside hex. With it, "ã" (C3 A3) becomes "%C3%A3".
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out.append(ch);
        } else {
            out.append('%');
            out.append(hex[c >> 4]);
            out.append(hex[c & 0xF]);
        }
    }
    return out;
}

using Headers = QList<QPair<QByteArray, QByteArray>>;

// One GET with a client of its own, waiting on this (hit) thread for the answer, which is ignored.
// Gives up when the process is closing.
void httpGet(const QByteArray& url, const Headers& headers)
{
    // Created here because a manager must be used on the thread it belongs to. Declared before the
    // reply, so that the reply is destroyed first and the manager, its parent, does not delete it
    // a second time.
    QNetworkAccessManager manager;
    // The address arrives already percent-encoded; fromEncoded takes it as such instead of
    // encoding the "%" signs again.
    QNetworkRequest request(QUrl::fromEncoded(url, QUrl::StrictMode));
    for (const auto& header : headers)
        request.setRawHeader(header.first, header.second);
    request.setTransferTimeout(kTransferTimeoutMs);

    QEventLoop loop;
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer watch;
    watch.setInterval(50);
    // Looks every 50 ms whether the process is closing; abort() makes the reply emit finished,
    // which ends the loop.
    QObject::connect(&watch, &QTimer::timeout, &loop, [&reply] {
        if (HitThreads::aborting())
            reply->abort();
    });
    watch.start();
    // A quit() that comes before exec() has no effect, so entering the loop with a finished reply
    // would wait for a signal already gone.
    if (!reply->isFinished())
        loop.exec();
}

} // namespace

IGoogleAnalyticsPtr GoogleAnalytics::create(const QString& googlePropertyID, const QString& userID,
                                            const std::function<GoogleAnalyticsSetup()>& setup)
{
    // Held until the new client is stored, so setup() runs under it and must not call create():
    // the mutex is not recursive.
    std::lock_guard<std::mutex> guard(g_theOneLock);
    if (std::shared_ptr<GoogleAnalytics> one = g_theOne.lock()) {
        // An existing client keeps its session, client identifier and settings; setup is not
        // called.
        one->googlePropertyID(googlePropertyID);
        one->userID(userID);
        return one;
    }
    GoogleAnalyticsSetup s;
    if (setup)
        s = setup();
    else
        s.baseAddress = QString::fromLatin1(kDefaultBaseAddress);
    // Must be owned by a shared_ptr, since self() relies on shared_from_this().
    auto one = std::make_shared<GoogleAnalytics>(googlePropertyID, userID, s);
    g_theOne = one;
    return one;
}

GoogleAnalytics::GoogleAnalytics(const QString& googlePropertyID, const QString& userID,
                                 const GoogleAnalyticsSetup& setup)
    : m_isOnline(setup.isOnline)
{
    // sendRequest() asks NetworkList only when the setup gives no check of its own, so it is
    // started only then.
    if (!m_isOnline)
        NetworkList::start();
    m_common.propertyId = googlePropertyID;
    m_common.userId = userID;
    const QString digits = randomDigits();
    m_common.sessionStart = now();
    // For example, digits 3051284607 and a start of 1700000000 give "3051284607.1700000000".
    m_common.clientId = digits + QLatin1Char('.') + QString::number(m_common.sessionStart);
    m_common.platformName = platformName();
    m_common.platformVersion = platformVersion();
    m_common.screenResolution = primaryScreenResolution();
    m_common.colourDepth = colourDepth();
    readSettings(setup);
    m_common.url = setup.baseAddress + QLatin1String(kCollectPath);
    m_appInfo = GoogleAnalyticsFactory::create()->appInfo();
}

GoogleAnalytics::~GoogleAnalytics()
{
    // A hit holding the client while it sends may drop the last reference on its own thread, which
    // must not wait there for hits to end.
    if (!HitThreads::onHitThread())
        HitThreads::waitForAll(500);
}

// Each key in a step of its own: a key that cannot be read or written is left empty (and the run
// counts as a first visit), the others are still read.
void GoogleAnalytics::readSettings(const GoogleAnalyticsSetup& setup)
{
    IniFile ini(setup.settingsFile);
    const QString section = QLatin1String(kSection);
    // A missing key is written with its default and then read back, so the file gains an entry
    // that can be edited.
    const auto readKey = [&ini, &section](const QString& key, const QString& defaultValue) {
        if (!ini.valueExists(section, key) && !ini.writeString(section, key, defaultValue))
            return QString();
        return ini.readString(section, key, defaultValue);
    };
    m_common.city = readKey(QStringLiteral("cidade"), setup.entityCity);
    m_common.region = readKey(QStringLiteral("estado"), setup.entityState);
    m_common.country = readKey(QStringLiteral("pais"), QStringLiteral("Brasil"));
    const QString key = QStringLiteral("first_open");
    if (!ini.valueExists(section, key)) {
        m_firstVisit = true;
        // Written at once, so that the next run finds the key and no longer counts as the first
        // visit. An existing key counts as one only when it holds exactly "S".
        ini.writeString(section, key, QStringLiteral("N"));
    } else {
        m_firstVisit = ini.readString(section, key, QStringLiteral("S")) == QLatin1String("S");
    }
}

// At 09:00 local time in UTC-3 this gives the seconds of 09:00 UTC, 10800 less than the true epoch
// time. Compare it only with other values from now().
qint64 GoogleAnalytics::now()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch();
}

GoogleAnalytics::Common GoogleAnalytics::snapshot() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_common;
}

IGoogleAnalyticsPtr GoogleAnalytics::self()
{
    return shared_from_this();
}

// The member pointer lets one locked read serve the string getters; a copy is returned, so nothing
// refers to m_common after the lock is released.
QString GoogleAnalytics::get(QString Common::*field) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_common.*field;
}

// Hits that have already taken their snapshot keep the old value.
IGoogleAnalyticsPtr GoogleAnalytics::set(QString Common::*field, const QString& value)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_common.*field = value;
    }
    return self();
}

bool GoogleAnalytics::firstVisit() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_firstVisit;
}

void GoogleAnalytics::checkPropertyId() const
{
    // Trimmed only for the test; the identifier is sent as it was stored.
    if (googlePropertyID().trimmed().isEmpty())
        throw GoogleAnalyticsError(QStringLiteral("Google Property ID \"TID\" não informado!"));
}

IGoogleAnalyticsPtr GoogleAnalytics::queue(ICommandPtr command)
{
    // One atomic step reads the previous time and stores this one, so hits queued together cannot
    // get the same predecessor. Hits queued at 100 and 105 receive 0 and 100.
    const qint64 previousHit = m_lastHit.exchange(now());
    GoogleAnalyticsInvoker::create()->add(std::make_shared<QueuedHit>(std::move(command), previousHit))->execute();
    return self();
}

IGoogleAnalyticsPtr GoogleAnalytics::event(const QString& action, NameValueListPtr params)
{
    checkPropertyId();
    return queue(GoogleAnalyticsFactory::create()->event(self())->action(action)->eventParams(params)->send());
}

IGoogleAnalyticsPtr GoogleAnalytics::exception(const QString& description, bool isFatal)
{
    checkPropertyId();
    return queue(
        GoogleAnalyticsFactory::create()->exception(self())->description(description)->isFatal(isFatal)->send());
}

IGoogleAnalyticsPtr GoogleAnalytics::screenView(const QString& screenName)
{
    checkPropertyId();
    return queue(GoogleAnalyticsFactory::create()->screeView(self())->screenName(screenName)->send());
}

IGoogleAnalyticsPtr GoogleAnalytics::pageView(const QString& page, const QString& title)
{
    checkPropertyId();
    return queue(GoogleAnalyticsFactory::create()->pageView(self())->page(page)->title(title)->send());
}

IGoogleAnalyticsPtr GoogleAnalytics::firstVisit(const QString& page, const QString& title)
{
    checkPropertyId();
    return queue(GoogleAnalyticsFactory::create()->firstVisit(self())->page(page)->title(title)->send());
}

// An opened form is reported as a page view with the form's name as page and an empty title.
IGoogleAnalyticsPtr GoogleAnalytics::formOpen(const QString& pFormName)
{
    checkPropertyId();
    return queue(GoogleAnalyticsFactory::create()
                     ->pageView(self())
                     ->documentHostName(m_appInfo->appName())
                     ->page(pFormName)
                     ->title(QString())
                     ->send());
}

IGoogleAnalyticsPtr GoogleAnalytics::startSession(const QString& page, const QString& title)
{
    const Common common = snapshot();
    auto params = std::make_shared<NameValueList>();
    params->add(QStringLiteral("user_city"), common.city);
    params->add(QStringLiteral("user_region"), common.region);
    params->add(QStringLiteral("user_country"), common.country);
    params->add(QStringLiteral("app_version"), m_appInfo->appVersion());
    params->add(QStringLiteral("user_login"), common.userId);
    // Throws when the property identifier is blank, before the first-visit flag is touched, so a
    // later call can still report the visit.
    event(QStringLiteral("session_start"), params);
    if (firstVisit()) {
        firstVisit(page, title);
        // Locked only after the hit is queued: firstVisit(page, title) checks the property
        // identifier, which takes m_lock itself and would deadlock under this guard.
        std::lock_guard<std::mutex> guard(m_lock);
        m_firstVisit = false;
    }
    return self();
}

IGoogleAnalyticsPtr GoogleAnalytics::endSession()
{
    event(QStringLiteral("session_end"));
    // Comes after the end event is queued, because queue() stores a new time; the next hit then
    // receives 0, like the first of a run.
    m_lastHit.store(0);
    return self();
}

void GoogleAnalytics::prepareParams(NameValueList& params)
{
    // fetch_add returns the value before the addition, so the first hit gets 1. The number follows
    // the order in which hit threads arrive here, not the order of queueing.
    const qint64 seg = m_hitCounter.fetch_add(1) + 1;
    const Common c = snapshot();
    params.setValue(QStringLiteral("v"), QStringLiteral("2"));
    params.setValue(QStringLiteral("tid"), c.propertyId);
    params.setValue(QStringLiteral("cid"), c.clientId);
    params.setValue(QStringLiteral("uid"), c.userId);
    params.setValue(QStringLiteral("ul"), QStringLiteral("pt-br"));
    params.setValue(QStringLiteral("sr"), c.screenResolution);
    params.setValue(QStringLiteral("uap"), c.platformName);
    params.setValue(QStringLiteral("uapv"), c.platformVersion);
    m_appInfo->prepareParams(params);
    params.setValue(QStringLiteral("ds"), QStringLiteral("app"));
    // Gives "city,region,country"; encode() leaves the commas as they are.
    params.setValue(QStringLiteral("geoid"), c.city + QLatin1Char(',') + c.region + QLatin1Char(',') + c.country);
    params.setValue(QStringLiteral("de"), QStringLiteral("UTF-8"));
    params.setValue(QStringLiteral("sd"), c.colourDepth);
    params.setValue(QStringLiteral("gtm"), QLatin1String(kGtmToken));
    params.setValue(QStringLiteral("uaw"), QStringLiteral("0"));
    params.setValue(QStringLiteral("_s"), QStringLiteral("1"));
    params.setValue(QStringLiteral("sid"), QString::number(c.sessionStart));
    params.setValue(QStringLiteral("sct"), QStringLiteral("1"));
    params.setValue(QStringLiteral("seg"), QString::number(seg));
    params.setValue(QStringLiteral("_ee"), QStringLiteral("1"));
    // "1" when the clock has moved on since the previous hit was queued: with a previous time of
    // 100, now 101 gives "1" and now 100 gives "0". A previous time of 0 gives "1".
    params.setValue(QStringLiteral("_ss"), now() > t_previousHit ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray GoogleAnalytics::encodeQuery(const NameValueList& params)
{
    QByteArray query;
    for (const NameValueList::Pair& pair : params.pairs()) {
        if (!query.isEmpty())
            query.append('&');
        // Encoded before joining, so the "=" and "&" added here remain the only separators: a
        // value "A&B c" becomes "A%26B%20c".
        query.append(encode(pair.first) + '=' + encode(pair.second));
    }
    return query;
}

void GoogleAnalytics::sendRequest(NameValueList& params, const NameValueList* body)
{
    if (HitThreads::aborting())
        return;
    // A check given in the setup replaces the platform's network information; a hit made offline
    // is dropped, not kept for later.
    if (!(m_isOnline ? m_isOnline() : NetworkList::isConnectedToInternet()))
        return;
    const Common c = snapshot();
    // Nothing is sent for this user, whatever blanks surround the name; the comparison is
    // case-sensitive.
    if (c.userId.trimmed() == QLatin1String("MASTER"))
        return;

    const QString name = m_appInfo->appName();
    const QString version = m_appInfo->appVersion();
    // The two-argument arg() fills both places in one pass, so a "%2" inside the application's
    // name is not replaced by the version.
    const Headers headers = {
        {"authority", QUrl(c.url).host().toUtf8()},
        {"accept", "*/*"},
        {"accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"},
        {"content-length", "0"},
        {"sec-ch-ua", QStringLiteral("\"%1\";v=\"%2\"").arg(name, version).toUtf8()},
        {"sec-ch-ua-mobile", "?0"},
        {"sec-ch-ua-platform", "\"Windows\""},
        {"sec-fetch-mode", "no-cors"},
        {"sec-fetch-site", "cross-site"},
    };
    // Done before the query is built, since encodeQuery() reads only params: "screen_name" goes
    // out as "ep.screen_name". This changes the caller's list.
    if (body)
        for (const NameValueList::Pair& pair : body->pairs())
            params.setValue(QStringLiteral("ep.") + pair.first, pair.second);

    QByteArray url = c.url.toUtf8();
    if (!params.isEmpty())
        url += '?' + encodeQuery(params);
    try {
        httpGet(url, headers);
    } catch (...) {
        // Analytics never troubles the user: a hit that cannot go is dropped.
    }
}
