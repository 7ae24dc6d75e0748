/*
 * Creates first-visit hits under shared ownership, bound to their client.
 */
#include "analytics/GA_Core_FirstVisit.h"

IGoogleFirstVisitPtr TGoogleAnalyticsFirstVisit::New(const IGoogleAnalyticsPtr& AParent)
{
    return std::make_shared<TGoogleAnalyticsFirstVisit>(AParent);
}
