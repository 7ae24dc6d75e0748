/*
 * Creates the application information and the hits by forwarding to the New() of each concrete
 * class, so the client handles them through their interfaces alone. The factory keeps no state,
 * and the client makes a new one for each hit.
 */
#include "analytics/GA_Core_Factory.h"

#include "analytics/GA_Core_AppInfo.h"
#include "analytics/GA_Core_Event.h"
#include "analytics/GA_Core_Exception.h"
#include "analytics/GA_Core_FirstVisit.h"
#include "analytics/GA_Core_PageView.h"
#include "analytics/GA_Core_ScreenView.h"

IGoogleAnalyticsFactoryPtr TGoogleAnalyticsFactory::New()
{
    return std::make_shared<TGoogleAnalyticsFactory>();
}

IGoogleAppInfoPtr TGoogleAnalyticsFactory::AppInfo()
{
    return TGoogleAppInfo::New();
}

// The client given here is the one the hit will later ask for common parameters and for sending;
// each call gives a new, empty hit.
IGoogleScreenViewPtr TGoogleAnalyticsFactory::ScreeView(const IGoogleAnalyticsPtr& AParent)
{
    return TGoogleAnalyticsScreenView::New(AParent);
}

IGooglePageViewPtr TGoogleAnalyticsFactory::PageView(const IGoogleAnalyticsPtr& AParent)
{
    return TGoogleAnalyticsPageView::New(AParent);
}

IGoogleFirstVisitPtr TGoogleAnalyticsFactory::FirstVisit(const IGoogleAnalyticsPtr& AParent)
{
    return TGoogleAnalyticsFirstVisit::New(AParent);
}

IGoogleEventPtr TGoogleAnalyticsFactory::Event(const IGoogleAnalyticsPtr& AParent)
{
    return TGoogleAnalyticsEvent::New(AParent);
}

IGoogleExceptionPtr TGoogleAnalyticsFactory::Exception(const IGoogleAnalyticsPtr& AParent)
{
    return TGoogleAnalyticsException::New(AParent);
}
