/*
 * Builds an event hit through chained setters and sends it when Execute() runs. The client
 * supplies the common parameters and does the sending; the hit adds only its action and its own
 * pairs.
 */
#include "analytics/GA_Core_Event.h"

#include "analytics/NameValueList.h"

TGoogleAnalyticsEvent::TGoogleAnalyticsEvent(const IGoogleAnalyticsPtr& AParent)
    : FParent(AParent), FParams(std::make_shared<NameValueList>())
{
}

IGoogleEventPtr TGoogleAnalyticsEvent::New(const IGoogleAnalyticsPtr& AParent)
{
    return std::make_shared<TGoogleAnalyticsEvent>(AParent);
}

IGoogleEventPtr TGoogleAnalyticsEvent::Action(const QString& Value)
{
    FAction = Value;
    return shared_from_this();
}

// Shares the caller's list rather than copying it, so a later EventParam() adds to that same list.
// Null is accepted and means no pairs.
IGoogleEventPtr TGoogleAnalyticsEvent::EventParams(NameValueListPtr Value)
{
    FParams = std::move(Value);
    return shared_from_this();
}

IGoogleEventPtr TGoogleAnalyticsEvent::EventParam(const QString& Name, const QString& Value)
{
    if (!FParams)
        FParams = std::make_shared<NameValueList>();
    FParams->add(Name, Value);
    return shared_from_this();
}

ICommandPtr TGoogleAnalyticsEvent::Execute()
{
    if (IGoogleAnalyticsPtr parent = FParent.lock()) {
        NameValueList params;
        parent->PrepareParams(params);
        params.setValue(QStringLiteral("en"), FAction);
        parent->SendRequest(params, FParams.get());
    }
    return shared_from_this();
}
