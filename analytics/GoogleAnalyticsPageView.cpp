/*
 * Creates page-view hits under a shared_ptr, which their chained setters rely on.
 */
#include "analytics/GoogleAnalyticsPageView.h"

IGooglePageViewPtr GoogleAnalyticsPageView::create(const IGoogleAnalyticsPtr& parent)
{
    return std::make_shared<GoogleAnalyticsPageView>(parent);
}
