#pragma once

#include <mutex>

#include "analytics/GoogleAnalyticsInterfaces.h"

// The application information of the client: written by the user-interface thread on every
// access to the process-wide client, read by hit threads, so every value is read and written
// under one lock and a reader never sees a half-written string.
class GoogleAppInfo final : public IGoogleAppInfo, public std::enable_shared_from_this<GoogleAppInfo>
{
public:
    static IGoogleAppInfoPtr create();

    QString appName() const override { return get(m_appName); }
    IGoogleAppInfoPtr appName(const QString& value) override { return set(m_appName, value); }
    QString appVersion() const override { return get(m_appVersion); }
    IGoogleAppInfoPtr appVersion(const QString& value) override { return set(m_appVersion, value); }
    QString appID() const override { return get(m_appID); }
    IGoogleAppInfoPtr appID(const QString& value) override { return set(m_appID, value); }
    QString appInstalerID() const override { return get(m_appInstalerID); }
    IGoogleAppInfoPtr appInstalerID(const QString& value) override { return set(m_appInstalerID, value); }
    QString appLicense() const override { return get(m_appLicense); }
    IGoogleAppInfoPtr appLicense(const QString& value) override { return set(m_appLicense, value); }
    QString appEdition() const override { return get(m_appEdition); }
    IGoogleAppInfoPtr appEdition(const QString& value) override { return set(m_appEdition, value); }
    void prepareParams(NameValueList& params) const override;

private:
    QString get(const QString& field) const;
    IGoogleAppInfoPtr set(QString& field, const QString& value);

    mutable std::mutex m_lock;
    QString m_appName;
    QString m_appVersion;
    QString m_appID;
    QString m_appInstalerID;
    QString m_appLicense;
    QString m_appEdition;
};
