/*
 * Declares the one place where the client obtains its hit objects. Each hit method takes the
 * client that the hit will report through, while the application information stands alone and
 * takes none.
 */
#pragma once

#include "analytics/GA_Interfaces.h"

// Builds the hits of the client and its application information.
class TGoogleAnalyticsFactory final : public IGoogleAnalyticsFactory
{
public:
    static IGoogleAnalyticsFactoryPtr New();

    IGoogleAppInfoPtr AppInfo() override;
    IGoogleScreenViewPtr ScreeView(const IGoogleAnalyticsPtr& AParent) override;
    IGooglePageViewPtr PageView(const IGoogleAnalyticsPtr& AParent) override;
    IGoogleFirstVisitPtr FirstVisit(const IGoogleAnalyticsPtr& AParent) override;
    IGoogleEventPtr Event(const IGoogleAnalyticsPtr& AParent) override;
    IGoogleExceptionPtr Exception(const IGoogleAnalyticsPtr& AParent) override;
};
