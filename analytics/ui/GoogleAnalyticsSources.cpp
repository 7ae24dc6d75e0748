#include "analytics/ui/GoogleAnalyticsSources.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "analytics/HitThreads.h"
#include "app/CadCli.h"
#include "app/Caminhos.h"
#include "app/ModuloDados.h"
#include "platform/IniFile.h"

namespace {

// The program's analytics property. Left blank, every page view is refused by the client (and
// dropped by the forms), so nothing leaves the machine until the property is configured.
const QString kMeasurementId;

IGoogleAnalyticsPtr g_client;
bool g_sourcesSet = false;
bool g_exitHookSet = false;

GoogleAnalyticsSources& sources()
{
    static GoogleAnalyticsSources s;
    if (!g_sourcesSet) {
        s = GoogleAnalyticsSources::forProgram();
        g_sourcesSet = true;
    }
    return s;
}

// When the application object goes away: the hits in flight get the wait the client gives them,
// then whatever still runs gives up its request and gets a short while to end.
void releaseAtExit()
{
    releaseGoogleAnalytics();
    if (!HitThreads::waitForAll(0)) {
        HitThreads::abortAll();
        HitThreads::waitForAll(250);
    }
}

} // namespace

GoogleAnalyticsSources GoogleAnalyticsSources::forProgram()
{
    GoogleAnalyticsSources s;
    s.propertyId = kMeasurementId;
    // The program's settings folder, the entity of CADCLI, the service's address.
    s.setup = [] {
        GoogleAnalyticsSetup setup;
        setup.settingsFile =
            IniFile::findNoCase(pastaINI(QStringLiteral("BRUX.INI"), false), QStringLiteral("Brux.ini"));
        // Whatever the entity's accessor holds now: empty while its cache is not loaded.
        if (moduloDados && moduloDados->m_cadCli) {
            setup.entityCity = moduloDados->m_cadCli->cidade();
            setup.entityState = moduloDados->m_cadCli->estado();
        }
        setup.baseAddress = QString::fromLatin1(GoogleAnalytics::kDefaultBaseAddress);
        return setup;
    };
    s.currentUser = [] { return usuarioAtual; };
    s.appVersion = [] { return versaoExe(QString()); };
    return s;
}

void setGoogleAnalyticsSources(const GoogleAnalyticsSources& replacement)
{
    sources() = replacement;
}

IGoogleAnalyticsPtr getGoogleAnalytics()
{
    GoogleAnalyticsSources& s = sources();
    if (!g_client) {
        g_client = GoogleAnalytics::create(s.propertyId, QString(), s.setup);
        if (!g_exitHookSet && QCoreApplication::instance()) {
            qAddPostRoutine(&releaseAtExit);
            g_exitHookSet = true;
        }
    }
    g_client->appInfo()->appName(QStringLiteral("Contas"))->appVersion(s.appVersion ? s.appVersion() : QString());
    try {
        g_client->userID(s.currentUser ? s.currentUser() : QString());
    } catch (...) {
        g_client->userID(QString());
    }
    return g_client;
}

void releaseGoogleAnalytics()
{
    if (!g_client)
        return;
    // The client waits when it goes; when a hit thread still held it, it goes there later without
    // waiting, so the rest of the same 500 ms is waited here.
    QElapsedTimer clock;
    clock.start();
    g_client.reset();
    HitThreads::waitForAll(int(qMax<qint64>(0, 500 - clock.elapsed())));
}
