/*
 * Declares the factory that turns a client pointer into unfilled hits and also makes the
 * application information object.
 */
#pragma once

#include "analytics/GoogleAnalyticsInterfaces.h"

// Builds the hits of the client and its application information.
class GoogleAnalyticsFactory final : public IGoogleAnalyticsFactory
{
public:
    static IGoogleAnalyticsFactoryPtr create();

    IGoogleAppInfoPtr appInfo() override;
    // There are no data members, so one factory can serve several clients, each passed in as the
    // parent.
    IGoogleScreenViewPtr screeView(const IGoogleAnalyticsPtr& parent) override;
    IGooglePageViewPtr pageView(const IGoogleAnalyticsPtr& parent) override;
    IGoogleFirstVisitPtr firstVisit(const IGoogleAnalyticsPtr& parent) override;
    IGoogleEventPtr event(const IGoogleAnalyticsPtr& parent) override;
    IGoogleExceptionPtr exception(const IGoogleAnalyticsPtr& parent) override;
};
