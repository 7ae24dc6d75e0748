/*
 * Reports usage hits to a collection service through one client shared by the whole process.
 * Construction gathers what the hits have in common: identifiers, platform, screen and settings. A
 * public call such as Event() checks the property ID, has the factory build a hit and queues it as
 * a command; when the command executes, it calls back into PrepareParams() and then SendRequest(),
 * which issues the GET. Since callers and hit threads meet here, m_lock guards the common values
 * and the first-visit flag, and hits work on copies of them.
 */
#include "analytics/GA_Core_GoogleAnalytics.h"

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

#include "analytics/GA_Core_Factory.h"
#include "analytics/GA_HitThreads.h"
#include "analytics/GA_Invoker.h"
#include "analytics/GA_NetworkList.h"
#include "analytics/NameValueList.h"
#include "app/BaseDados.h"
#include "app/classe_cadcli.h"
#include "app/uAppException.h"
#include "platform/IniFile.h"

namespace {

// Constants that hit threads read are plain character data, never objects with a destructor: a hit
// thread still running while the process ends must not meet a destroyed object.

// Fixed token of the tag that the collection service expects with the hits of this program.
constexpr char kGtmToken[] = "45je3c";
// A hit that has not been answered by then is given up.
constexpr int kTransferTimeoutMs = 30000;
constexpr char kSection[] = "analytics";

// Guards the creation and lookup of the shared client. The pointer is weak, so the client ends
// with its last user and a later New() builds another.
std::mutex g_theOneLock;
std::weak_ptr<TGoogleAnalytics> g_theOne;

// Gives for example "Windows 11", or plain "Windows" when Qt cannot tell the version.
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
    // Also reached on Windows when the version has fewer than three parts; it is then sent whole.
    return kernel;
}

// Null when no QGuiApplication exists, as in a console program; the callers then report zeros.
QScreen* primaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

QString screenResolution()
{
    QScreen* screen = primaryScreen();
    if (!screen)
        return QStringLiteral("0x0");
    // Qt gives the size in device-independent pixels, so 1536x864 at a ratio of 1.25 is reported
    // as 1920x1080.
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
    // The upper bound of bounded() is excluded. A first digit that is never 0 keeps the number at
    // ten digits.
    QRandomGenerator* random = QRandomGenerator::global();
    QString digits = QString::number(random->bounded(1, 8));
    for (int i = 0; i < 9; ++i)
        digits += QString::number(random->bounded(0, 9));
    return digits;
}

// Decides which bytes go into the query unescaped. Blanks, control characters and non-ASCII bytes
// fail the range test; the listed signs include '&', '=', '+', '#' and '%', which would change how
// the query is split or decoded. The range test comes first because strchr() would also find the
// terminating zero.
bool keptAsIs(unsigned char c)
{
    constexpr char encoded[] = "*<>%\"{}|\\^[]`&=+#";
    return c > 32 && c < 127 && !std::strchr(encoded, c);
}

// Escapes byte by byte over UTF-8, so "é" becomes "%C3%A9" and a blank becomes "%20".
QByteArray encode(const QString& text)
{
    constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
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
    QNetworkAccessManager manager;
    // The address is already percent-encoded; fromEncoded() takes it as such, so the escapes are
    // not encoded again.
    QNetworkRequest request(QUrl::fromEncoded(url, QUrl::StrictMode));
    for (const auto& header : headers)
        request.setRawHeader(header.first, header.second);
    request.setTransferTimeout(kTransferTimeoutMs);

    QEventLoop loop;
    // Declared after the manager, and so destroyed before it. The manager is the reply's parent
    // and would otherwise delete it first.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Checks every 50 ms whether the process is closing. abort() makes the reply emit finished,
    // which ends the loop.
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, &loop, [&reply] {
        if (THitThreads::Aborting())
            reply->abort();
    });
    watch.start();
    // A reply that has already finished will not signal again, and the loop would then wait for
    // ever.
    if (!reply->isFinished())
        loop.exec();
}

} // namespace

TGoogleAnalyticsSetup TGoogleAnalyticsSetup::ForProgram()
{
    TGoogleAnalyticsSetup setup;
    setup.settingsFile = IniFile::findNoCase(PastaINI(QStringLiteral("BRUX.INI"), false), QStringLiteral("Brux.ini"));
    // Whatever the entity's accessor holds now: empty while its cache is not loaded.
    if (DM && DM->CadCli) {
        setup.entityCity = DM->CadCli->CIDADE();
        setup.entityState = DM->CadCli->Estado();
    }
    setup.baseAddress = QString::fromLatin1(TGoogleAnalytics::DefaultBaseAddress);
    return setup;
}

IGoogleAnalyticsPtr TGoogleAnalytics::New(const QString& AGooglePropertyID, const QString& AUserID)
{
    return New(AGooglePropertyID, AUserID, &TGoogleAnalyticsSetup::ForProgram);
}

// Returns the living client with its property and user IDs renewed, in which case setup is not
// called at all. Otherwise it builds one, with an empty function falling back to the program's own
// setup. The lock is held throughout, so two threads calling at once get the same client.
IGoogleAnalyticsPtr TGoogleAnalytics::New(const QString& AGooglePropertyID, const QString& AUserID,
                                          const std::function<TGoogleAnalyticsSetup()>& setup)
{
    std::lock_guard<std::mutex> guard(g_theOneLock);
    if (std::shared_ptr<TGoogleAnalytics> one = g_theOne.lock()) {
        one->GooglePropertyID(AGooglePropertyID);
        one->UserID(AUserID);
        return one;
    }
    auto one = std::make_shared<TGoogleAnalytics>(AGooglePropertyID, AUserID,
                                                  setup ? setup() : TGoogleAnalyticsSetup::ForProgram());
    g_theOne = one;
    return one;
}

// Fills m_common without the lock, as no other thread can know the object yet. For the same reason
// self() is out of reach here: no shared_ptr owns the object until the constructor returns.
TGoogleAnalytics::TGoogleAnalytics(const QString& AGooglePropertyID, const QString& AUserID,
                                   const TGoogleAnalyticsSetup& setup)
    : m_isOnline(setup.isOnline)
{
    // The network list is needed only when the setup brings no online test of its own.
    if (!m_isOnline)
        TNetworkList::start();
    m_common.propertyId = AGooglePropertyID;
    m_common.userId = AUserID;
    const QString digits = randomDigits();
    m_common.sessionStart = Now();
    // Random digits and start time joined by a dot, such as "3120485617.1700000000".
    m_common.clientId = digits + QLatin1Char('.') + QString::number(m_common.sessionStart);
    m_common.platformName = platformName();
    m_common.platformVersion = platformVersion();
    m_common.screenResolution = screenResolution();
    m_common.colourDepth = colourDepth();
    readSettings(setup);
    m_common.url = setup.baseAddress + QLatin1String(CollectPath);
    m_appInfo = TGoogleAnalyticsFactory::New()->AppInfo();
}

TGoogleAnalytics::~TGoogleAnalytics()
{
    // A running hit holds a strong reference to the client and may be the last to drop it. The
    // destructor then runs on that hit's thread, which must not wait for itself.
    if (!THitThreads::OnHitThread())
        THitThreads::WaitForAll(500);
}

// Each key in a step of its own: a key that cannot be read or written is left empty (and the run
// counts as a first visit), the others are still read.
void TGoogleAnalytics::readSettings(const TGoogleAnalyticsSetup& setup)
{
    IniFile ini(setup.settingsFile);
    const QString section = QLatin1String(kSection);
    // A missing key is first written with its default and then read back, so the file ends up
    // listing the keys for editing. If that write fails the value is empty, not the default.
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
        // Marked at once, so the next run finds the key and is no longer a first visit.
        ini.writeString(section, key, QStringLiteral("N"));
    } else {
        // Only an exact upper-case "S" asks for another first visit.
        m_firstVisit = ini.readString(section, key, QStringLiteral("S")) == QLatin1String("S");
    }
}

// Takes the local clock's date and time as if they were UTC: 12:00 at UTC-3 gives the seconds of
// 12:00 UTC, 10800 below the true epoch time. Session start and last hit both use this scale, so
// neither should be compared with a real epoch time.
qint64 TGoogleAnalytics::Now()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch();
}

// Copies the whole set under one lock, so a hit sees values of a single moment and can format them
// without holding it.
TGoogleAnalytics::Common TGoogleAnalytics::snapshot() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_common;
}

IGoogleAnalyticsPtr TGoogleAnalytics::self()
{
    return shared_from_this();
}

// The pointer to member selects the string, which lets one function do the locking for any text
// field. The mutex is not recursive, so no caller may already hold m_lock.
QString TGoogleAnalytics::get(QString Common::*field) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_common.*field;
}

IGoogleAnalyticsPtr TGoogleAnalytics::set(QString Common::*field, const QString& value)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_common.*field = value;
    }
    return self();
}

bool TGoogleAnalytics::firstVisit() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_firstVisit;
}

// Throws on the calling thread, before a hit is built; an ID of blanks alone counts as missing.
void TGoogleAnalytics::checkPropertyId() const
{
    if (GooglePropertyID().trimmed().isEmpty())
        throw EGoogleAnalytics(QStringLiteral("Google Property ID \"TID\" não informado!"));
}

// Hands the command to an invoker of its own and notes the time of the hit, whether or not the hit
// is later sent.
IGoogleAnalyticsPtr TGoogleAnalytics::queue(ICommandPtr command)
{
    TGoogleAnalyticsInvoker::New()->Add(std::move(command))->Execute();
    m_lastHit.store(Now());
    return self();
}

// The list is shared with the hit, not copied, so the caller should leave it alone afterwards: the
// hit may read it on another thread.
IGoogleAnalyticsPtr TGoogleAnalytics::Event(const QString& AAction, NameValueListPtr AParams)
{
    checkPropertyId();
    return queue(TGoogleAnalyticsFactory::New()->Event(self())->Action(AAction)->EventParams(AParams)->Send());
}

IGoogleAnalyticsPtr TGoogleAnalytics::Exception(const QString& ADescription, bool AIsFatal)
{
    checkPropertyId();
    return queue(
        TGoogleAnalyticsFactory::New()->Exception(self())->Description(ADescription)->isFatal(AIsFatal)->Send());
}

IGoogleAnalyticsPtr TGoogleAnalytics::ScreenView(const QString& AScreenName)
{
    checkPropertyId();
    return queue(TGoogleAnalyticsFactory::New()->ScreeView(self())->ScreenName(AScreenName)->Send());
}

IGoogleAnalyticsPtr TGoogleAnalytics::PageView(const QString& APage, const QString& ATitle)
{
    checkPropertyId();
    return queue(TGoogleAnalyticsFactory::New()->PageView(self())->Page(APage)->Title(ATitle)->Send());
}

// Sends the hit without looking at the first-visit flag; that decision belongs to StartSession().
IGoogleAnalyticsPtr TGoogleAnalytics::FirstVisit(const QString& APage, const QString& ATitle)
{
    checkPropertyId();
    return queue(TGoogleAnalyticsFactory::New()->FirstVisit(self())->Page(APage)->Title(ATitle)->Send());
}

// Reports a form as a page view, with the form's name as the page and an empty title.
IGoogleAnalyticsPtr TGoogleAnalytics::FormOpen(const QString& pFormName)
{
    checkPropertyId();
    return queue(TGoogleAnalyticsFactory::New()
                     ->PageView(self())
                     ->DocumentHostName(m_appInfo->AppName())
                     ->Page(pFormName)
                     ->Title(QString())
                     ->Send());
}

// Queues "session_start" with the user's place, version and login, then a first-visit hit if one
// is still due. When the property ID is missing, Event() throws and the flag stays set, so a later
// call can still report the first visit.
IGoogleAnalyticsPtr TGoogleAnalytics::StartSession(const QString& APage, const QString& ATitle)
{
    const Common common = snapshot();
    auto params = std::make_shared<NameValueList>();
    params->add(QStringLiteral("user_city"), common.city);
    params->add(QStringLiteral("user_region"), common.region);
    params->add(QStringLiteral("user_country"), common.country);
    params->add(QStringLiteral("app_version"), m_appInfo->AppVersion());
    params->add(QStringLiteral("user_login"), common.userId);
    Event(QStringLiteral("session_start"), params);
    if (firstVisit()) {
        FirstVisit(APage, ATitle);
        // Taken only after FirstVisit(), which locks the same mutex while checking the property ID
        // and would deadlock if it were already held.
        std::lock_guard<std::mutex> guard(m_lock);
        m_firstVisit = false;
    }
    return self();
}

IGoogleAnalyticsPtr TGoogleAnalytics::EndSession()
{
    Event(QStringLiteral("session_end"));
    // Must follow Event(), which stores the time of its own hit and would overwrite the zero.
    m_lastHit.store(0);
    return self();
}

// Fills in what the hits have in common; each hit then adds its event name and fields. Called from
// a hit's Execute(), so it may run on several threads at once.
void TGoogleAnalytics::PrepareParams(NameValueList& Params)
{
    // fetch_add() returns the earlier count, so the first hit gets 1 and no two hits share a
    // number. Hits that SendRequest() then drops have used theirs up.
    const qint64 seg = m_hitCounter.fetch_add(1) + 1;
    const Common c = snapshot();
    Params.setValue(QStringLiteral("v"), QStringLiteral("2"));
    Params.setValue(QStringLiteral("tid"), c.propertyId);
    Params.setValue(QStringLiteral("cid"), c.clientId);
    Params.setValue(QStringLiteral("uid"), c.userId);
    Params.setValue(QStringLiteral("ul"), QStringLiteral("pt-br"));
    Params.setValue(QStringLiteral("sr"), c.screenResolution);
    Params.setValue(QStringLiteral("uap"), c.platformName);
    Params.setValue(QStringLiteral("uapv"), c.platformVersion);
    m_appInfo->PrepareParams(Params);
    Params.setValue(QStringLiteral("ds"), QStringLiteral("app"));
    // For example "Santos,SP,Brasil"; an empty part keeps its comma.
    Params.setValue(QStringLiteral("geoid"), c.city + QLatin1Char(',') + c.region + QLatin1Char(',') + c.country);
    Params.setValue(QStringLiteral("de"), QStringLiteral("UTF-8"));
    Params.setValue(QStringLiteral("sd"), c.colourDepth);
    Params.setValue(QStringLiteral("gtm"), QLatin1String(kGtmToken));
    Params.setValue(QStringLiteral("uaw"), QStringLiteral("0"));
    Params.setValue(QStringLiteral("_s"), QStringLiteral("1"));
    Params.setValue(QStringLiteral("sid"), QString::number(c.sessionStart));
    Params.setValue(QStringLiteral("sct"), QStringLiteral("1"));
    Params.setValue(QStringLiteral("seg"), QString::number(seg));
    Params.setValue(QStringLiteral("_ee"), QStringLiteral("1"));
    Params.setValue(QStringLiteral("_ss"), Now() > m_lastHit.load() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Names and values are escaped separately, before joining: v=2 with a dt of "A&B" gives
// "v=2&dt=A%26B".
QByteArray TGoogleAnalytics::EncodeQuery(const NameValueList& params)
{
    QByteArray query;
    for (const NameValueList::Pair& pair : params.pairs()) {
        if (!query.isEmpty())
            query.append('&');
        query.append(encode(pair.first) + '=' + encode(pair.second));
    }
    return query;
}

// Sends one hit, or drops it for good when the process is closing, the machine is offline or the
// user is "MASTER". Params is the caller's list and is extended here with the pairs of body, which
// may be null.
void TGoogleAnalytics::SendRequest(NameValueList& Params, const NameValueList* body)
{
    if (THitThreads::Aborting())
        return;
    // The online test given at setup takes the place of the network list.
    if (!(m_isOnline ? m_isOnline() : TNetworkList::IsConnectedToInternet()))
        return;
    const Common c = snapshot();
    if (c.userId.trimmed() == QLatin1String("MASTER"))
        return;

    const QString name = m_appInfo->AppName();
    const QString version = m_appInfo->AppVersion();
    // The two-argument arg() fills both places in one pass, so a "%2" inside the name is not
    // replaced by the version.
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
    if (body)
        for (const NameValueList::Pair& pair : body->pairs())
            Params.setValue(QStringLiteral("ep.") + pair.first, pair.second);

    QByteArray url = c.url.toUtf8();
    if (!Params.isEmpty())
        url += '?' + EncodeQuery(Params);
    try {
        httpGet(url, headers);
    } catch (...) {
        // Analytics never troubles the user: a hit that cannot go is dropped.
    }
}
