/*
 * Forwards each request to the static create() of the matching concrete class, so callers receive
 * interface pointers and need not include those classes. The hits come back unfilled: the caller
 * sets their values, and nothing is sent until their command is executed.
 */
#include "analytics/GoogleAnalyticsFactory.h"

#include "analytics/GoogleAnalyticsEvent.h"
#include "analytics/GoogleAnalyticsException.h"
#include "analytics/GoogleAnalyticsFirstVisit.h"
#include "analytics/GoogleAnalyticsPageView.h"
#include "analytics/GoogleAnalyticsScreenView.h"
#include "analytics/GoogleAppInfo.h"

IGoogleAnalyticsFactoryPtr GoogleAnalyticsFactory::create()
{
    return std::make_shared<GoogleAnalyticsFactory>();
}

IGoogleAppInfoPtr GoogleAnalyticsFactory::appInfo()
{
    // Each call makes a new, empty object, so whoever wants to share its values must keep the one
    // returned.
    return GoogleAppInfo::create();
}

IGoogleScreenViewPtr GoogleAnalyticsFactory::screeView(const IGoogleAnalyticsPtr& parent)
{
    // The hit stores its parent weakly, so the caller must keep the client alive until the hit
    // runs.
    return GoogleAnalyticsScreenView::create(parent);
}

IGooglePageViewPtr GoogleAnalyticsFactory::pageView(const IGoogleAnalyticsPtr& parent)
{
    return GoogleAnalyticsPageView::create(parent);
}

IGoogleFirstVisitPtr GoogleAnalyticsFactory::firstVisit(const IGoogleAnalyticsPtr& parent)
{
    return GoogleAnalyticsFirstVisit::create(parent);
}

IGoogleEventPtr GoogleAnalyticsFactory::event(const IGoogleAnalyticsPtr& parent)
{
    return GoogleAnalyticsEvent::create(parent);
}

IGoogleExceptionPtr GoogleAnalyticsFactory::exception(const IGoogleAnalyticsPtr& parent)
{
    return GoogleAnalyticsException::create(parent);
}
