/*
 * Holds the application's details as strings behind one lock and adds name and version to a hit's
 * parameters.
 */
#include "analytics/GA_Core_AppInfo.h"

#include "analytics/NameValueList.h"

IGoogleAppInfoPtr TGoogleAppInfo::New()
{
    return std::make_shared<TGoogleAppInfo>();
}

// The field arrives by reference, so its text is first touched, and copied, under the lock.
QString TGoogleAppInfo::get(const QString& field) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return field;
}

IGoogleAppInfoPtr TGoogleAppInfo::set(QString& field, const QString& value)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        field = value;
    }
    return shared_from_this();
}

void TGoogleAppInfo::PrepareParams(NameValueList& Params) const
{
    QString name, version;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        name = FAppName;
        version = FAppVersion;
    }
    // Name "App" and version "1.2" are sent as "App 1.2".
    Params.setValue(QStringLiteral("an"), name + QLatin1Char(' ') + version);
}
