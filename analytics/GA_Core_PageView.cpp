/*
 * Creates page-view hits as shared objects tied to one client.
 */
#include "analytics/GA_Core_PageView.h"

IGooglePageViewPtr TGoogleAnalyticsPageView::New(const IGoogleAnalyticsPtr& AParent)
{
    return std::make_shared<TGoogleAnalyticsPageView>(AParent);
}
