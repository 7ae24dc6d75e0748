/*
 * Sends a screen-view hit that pairs the screen name set by the caller with the application name
 * held by the client.
 */
#include "analytics/GoogleAnalyticsScreenView.h"

#include "analytics/NameValueList.h"

IGoogleScreenViewPtr GoogleAnalyticsScreenView::create(const IGoogleAnalyticsPtr& parent)
{
    return std::make_shared<GoogleAnalyticsScreenView>(parent);
}

IGoogleScreenViewPtr GoogleAnalyticsScreenView::screenName(const QString& value)
{
    m_screenName = value;
    return shared_from_this();
}

ICommandPtr GoogleAnalyticsScreenView::execute()
{
    if (IGoogleAnalyticsPtr parent = m_parent.lock()) {
        NameValueList params;
        parent->prepareParams(params);
        params.setValue(QStringLiteral("en"), QStringLiteral("screen_view"));
        NameValueList body;
        // Read when the hit runs, not when it was built, so a name changed in between is the one
        // sent.
        body.setValue(QStringLiteral("app_name"), parent->appInfo()->appName());
        body.setValue(QStringLiteral("screen_name"), m_screenName);
        parent->sendRequest(params, &body);
    }
    // Returned even when the client was gone, so the result does not tell whether anything was
    // sent.
    return shared_from_this();
}
