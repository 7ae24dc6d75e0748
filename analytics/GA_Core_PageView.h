#pragma once

#include "analytics/GA_Core_PageHit.h"

// The page-view hit: a shown form, by its class name.
class TGoogleAnalyticsPageView final : public TGooglePageHit<TGoogleAnalyticsPageView, IGooglePageView>
{
public:
    static constexpr const char* EventName = "page_view";

    using TGooglePageHit::TGooglePageHit;
    static IGooglePageViewPtr New(const IGoogleAnalyticsPtr& AParent);
};
