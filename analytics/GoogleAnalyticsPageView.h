#pragma once

#include "analytics/GooglePageHit.h"

// The page-view hit: a shown form, by its class name.
class GoogleAnalyticsPageView final : public GooglePageHit<GoogleAnalyticsPageView, IGooglePageView>
{
public:
    static constexpr const char* kEventName = "page_view";

    using GooglePageHit::GooglePageHit;
    static IGooglePageViewPtr create(const IGoogleAnalyticsPtr& parent);
};
