#pragma once

#include <functional>

#include "analytics/GoogleAnalytics.h"

// What the process-wide client takes from the rest of the program. The defaults are the
// program's own; tests point them at a local folder, user and server.
struct GoogleAnalyticsSources
{
    // The measurement identifier of the program's analytics property.
    QString propertyId;
    // Read once, when the client is created.
    std::function<GoogleAnalyticsSetup()> setup;
    // Read on every call of getGoogleAnalytics.
    std::function<QString()> currentUser;
    std::function<QString()> appVersion;

    static GoogleAnalyticsSources forProgram();
};

// Replaces the sources; they take effect when the client is next created.
void setGoogleAnalyticsSources(const GoogleAnalyticsSources& sources);

// The one analytics client of the process, created at the first call (which can throw what its
// creation throws). Every call sets the application's name and version and the current user.
// User-interface thread only.
IGoogleAnalyticsPtr getGoogleAnalytics();

// Drops the process-wide client and waits, at most 500 ms, for hits still in flight. Also run
// when the application object goes away, where hits still running after the wait give up their
// requests.
void releaseGoogleAnalytics();
