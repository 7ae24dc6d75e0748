#pragma once

#include "analytics/GA_Core_PageHit.h"

// The first-visit hit of a run on a machine that never reported before.
class TGoogleAnalyticsFirstVisit final : public TGooglePageHit<TGoogleAnalyticsFirstVisit, IGoogleFirstVisit>
{
public:
    static constexpr const char* EventName = "first_visit";

    using TGooglePageHit::TGooglePageHit;
    static IGoogleFirstVisitPtr New(const IGoogleAnalyticsPtr& AParent);
};
