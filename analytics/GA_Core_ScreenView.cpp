/*
 * Builds a screen-view hit and, when it is run, sends it through its client.
 */
#include "analytics/GA_Core_ScreenView.h"

#include "analytics/NameValueList.h"

IGoogleScreenViewPtr TGoogleAnalyticsScreenView::New(const IGoogleAnalyticsPtr& AParent)
{
    return std::make_shared<TGoogleAnalyticsScreenView>(AParent);
}

IGoogleScreenViewPtr TGoogleAnalyticsScreenView::ScreenName(const QString& Value)
{
    FScreenName = Value;
    return shared_from_this();
}

ICommandPtr TGoogleAnalyticsScreenView::Execute()
{
    // The lock keeps the client alive until SendRequest returns; when the client is already gone,
    // the hit is dropped silently.
    if (IGoogleAnalyticsPtr parent = FParent.lock()) {
        NameValueList params;
        parent->PrepareParams(params);
        params.setValue(QStringLiteral("en"), QStringLiteral("screen_view"));
        // Kept apart from params because SendRequest adds the "ep." prefix to these names.
        NameValueList body;
        body.setValue(QStringLiteral("app_name"), parent->AppInfo()->AppName());
        body.setValue(QStringLiteral("screen_name"), FScreenName);
        parent->SendRequest(params, &body);
    }
    return shared_from_this();
}
