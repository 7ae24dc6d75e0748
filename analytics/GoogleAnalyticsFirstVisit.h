#pragma once

#include "analytics/GooglePageHit.h"

// The first-visit hit of a run on a machine that never reported before.
class GoogleAnalyticsFirstVisit final : public GooglePageHit<GoogleAnalyticsFirstVisit, IGoogleFirstVisit>
{
public:
    static constexpr const char* kEventName = "first_visit";

    using GooglePageHit::GooglePageHit;
    static IGoogleFirstVisitPtr create(const IGoogleAnalyticsPtr& parent);
};
