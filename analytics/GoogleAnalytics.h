#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>

#include <QByteArray>

#include "analytics/GoogleAnalyticsInterfaces.h"

// Raised by a hit operation of the client when it cannot queue the hit.
class GoogleAnalyticsError : public std::runtime_error
{
public:
    explicit GoogleAnalyticsError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Where a new client takes what it does not find by itself.
struct GoogleAnalyticsSetup
{
    // The settings file whose [analytics] keys the client reads, and writes when missing.
    QString settingsFile;
    // The entity's city and state, written as the defaults of missing [analytics] keys.
    QString entityCity;
    QString entityState;
    // Scheme and host of the collection service, without path.
    QString baseAddress;
    // Whether the machine is online; called on hit threads. Empty: the platform's network information.
    std::function<bool()> isOnline;
};

// The analytics client: one per process. At creation it gathers what every hit carries; each hit
// operation builds a hit, starts it on a thread of its own and returns. Values shared with hit
// threads are read and written under a lock (strings) or atomically (hit counter), and each hit
// takes its own copy of the common values, so that no two hits send the same "seg" and no hit sees
// half a value. The last-hit time is handed to each hit as it is queued ("_ss").
class GoogleAnalytics final : public IGoogleAnalytics, public std::enable_shared_from_this<GoogleAnalytics>
{
public:
    static constexpr const char* kCollectPath = "/g/collect";
    static constexpr const char* kDefaultBaseAddress = "https://www.google-analytics.com";

    // The process's client: when it exists, its property and user identifiers are set to the
    // arguments; otherwise it is created with the setup `setup` makes (asked only when a client is
    // created; without one, a setup with no settings file).
    static IGoogleAnalyticsPtr create(const QString& googlePropertyID, const QString& userID,
                                      const std::function<GoogleAnalyticsSetup()>& setup);

    GoogleAnalytics(const QString& googlePropertyID, const QString& userID, const GoogleAnalyticsSetup& setup);
    // Waits, at most 500 ms, for hits still in flight (not when the last reference goes on a hit thread).
    ~GoogleAnalytics() override;

    QString googlePropertyID() const override { return get(&Common::propertyId); }
    IGoogleAnalyticsPtr googlePropertyID(const QString& value) override { return set(&Common::propertyId, value); }
    QString clienteID() const override { return get(&Common::clientId); }
    IGoogleAnalyticsPtr clienteID(const QString& value) override { return set(&Common::clientId, value); }
    QString userID() const override { return get(&Common::userId); }
    IGoogleAnalyticsPtr userID(const QString& value) override { return set(&Common::userId, value); }
    QString systemPlatform() const override { return get(&Common::platformName); }
    QString screenResolution() const override { return get(&Common::screenResolution); }
    QString url() const override { return get(&Common::url); }
    IGoogleAnalyticsPtr url(const QString& value) override { return set(&Common::url, value); }
    IGoogleAppInfoPtr appInfo() const override { return m_appInfo; }
    IGoogleAnalyticsPtr event(const QString& action, NameValueListPtr params = nullptr) override;
    IGoogleAnalyticsPtr exception(const QString& description, bool isFatal) override;
    IGoogleAnalyticsPtr screenView(const QString& screenName) override;
    IGoogleAnalyticsPtr pageView(const QString& page, const QString& title) override;
    IGoogleAnalyticsPtr firstVisit(const QString& page, const QString& title) override;
    IGoogleAnalyticsPtr formOpen(const QString& pFormName) override;
    IGoogleAnalyticsPtr startSession(const QString& page, const QString& title) override;
    IGoogleAnalyticsPtr endSession() override;
    void prepareParams(NameValueList& params) override;
    void sendRequest(NameValueList& params, const NameValueList* body) override;

    // Whether this run counts as the machine's first visit.
    bool firstVisit() const;
    // The query of a hit: each name and each value percent-encoded on its own (UTF-8, upper-case
    // hex), so that no value can split or cut the query; "," and the other harmless characters
    // are kept as they are.
    static QByteArray encodeQuery(const NameValueList& params);
    // Now, as whole seconds: the local clock reading counted from 1970-01-01 00:00 as if it were UTC.
    static qint64 now();

private:
    struct Common
    {
        QString propertyId;
        QString clientId;
        QString userId;
        QString platformName;
        QString platformVersion;
        QString screenResolution;
        QString colourDepth;
        QString city;
        QString region;
        QString country;
        QString url;
        qint64 sessionStart = 0;
    };

    Common snapshot() const;
    QString get(QString Common::*field) const;
    IGoogleAnalyticsPtr set(QString Common::*field, const QString& value);
    IGoogleAnalyticsPtr self();
    void checkPropertyId() const;
    IGoogleAnalyticsPtr queue(ICommandPtr command);
    void readSettings(const GoogleAnalyticsSetup& setup);

    mutable std::mutex m_lock; // guards m_common and m_firstVisit
    Common m_common;
    bool m_firstVisit = false;
    std::atomic<qint64> m_hitCounter{0};
    std::atomic<qint64> m_lastHit{0};
    IGoogleAppInfoPtr m_appInfo;
    std::function<bool()> m_isOnline;
};
