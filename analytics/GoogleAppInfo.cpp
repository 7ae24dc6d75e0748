/*
 * Keeps the application's details behind one mutex that get(), set() and prepareParams() all take.
 */
#include "analytics/GoogleAppInfo.h"

#include "analytics/NameValueList.h"

IGoogleAppInfoPtr GoogleAppInfo::create()
{
    return std::make_shared<GoogleAppInfo>();
}

QString GoogleAppInfo::get(const QString& field) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The returned copy is made before the guard is released, so the caller holds its own string.
    return field;
}

IGoogleAppInfoPtr GoogleAppInfo::set(QString& field, const QString& value)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        field = value;
    }
    return shared_from_this();
}

void GoogleAppInfo::prepareParams(NameValueList& params) const
{
    QString name, version;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        name = m_appName;
        version = m_appVersion;
    }
    // The blank keeps the value from ever being empty, so "an" is always set: "Contas" and "2.1"
    // give "Contas 2.1".
    params.setValue(QStringLiteral("an"), name + QLatin1Char(' ') + version);
}
