#pragma once

#include <mutex>

#include "analytics/GA_Interfaces.h"

// The application information of the client: written by the user-interface thread on every
// access to the process-wide client, read by hit threads, so every value is read and written
// under one lock and a reader never sees a half-written string.
class TGoogleAppInfo final : public IGoogleAppInfo, public std::enable_shared_from_this<TGoogleAppInfo>
{
public:
    static IGoogleAppInfoPtr New();

    QString AppName() const override { return get(FAppName); }
    IGoogleAppInfoPtr AppName(const QString& Value) override { return set(FAppName, Value); }
    QString AppVersion() const override { return get(FAppVersion); }
    IGoogleAppInfoPtr AppVersion(const QString& Value) override { return set(FAppVersion, Value); }
    QString AppID() const override { return get(FAppID); }
    IGoogleAppInfoPtr AppID(const QString& Value) override { return set(FAppID, Value); }
    QString AppInstalerID() const override { return get(FAppInstalerID); }
    IGoogleAppInfoPtr AppInstalerID(const QString& Value) override { return set(FAppInstalerID, Value); }
    QString AppLicense() const override { return get(FAppLicense); }
    IGoogleAppInfoPtr AppLicense(const QString& Value) override { return set(FAppLicense, Value); }
    QString AppEdition() const override { return get(FAppEdition); }
    IGoogleAppInfoPtr AppEdition(const QString& Value) override { return set(FAppEdition, Value); }
    void PrepareParams(NameValueList& Params) const override;

private:
    QString get(const QString& field) const;
    IGoogleAppInfoPtr set(QString& field, const QString& value);

    mutable std::mutex m_lock;
    QString FAppName;
    QString FAppVersion;
    QString FAppID;
    QString FAppInstalerID;
    QString FAppLicense;
    QString FAppEdition;
};
