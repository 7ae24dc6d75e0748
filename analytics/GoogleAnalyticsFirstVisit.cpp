/*
 * Creates first-visit hits under a shared_ptr, which the base's shared_from_this() requires.
 */
#include "analytics/GoogleAnalyticsFirstVisit.h"

IGoogleFirstVisitPtr GoogleAnalyticsFirstVisit::create(const IGoogleAnalyticsPtr& parent)
{
    return std::make_shared<GoogleAnalyticsFirstVisit>(parent);
}
