#pragma once

#include "analytics/GoogleAnalyticsInterfaces.h"

// The detached threads that carry hits. Nobody joins them, so the little they share with the rest
// of the program (how many are running, whether the program is closing) lives in an object that
// is never freed: a hit thread still running while the process ends never touches freed state.
class HitThreads
{
public:
    // Starts one detached thread that runs the command and drops it. Anything the command throws
    // ends that thread and is dropped there.
    static void start(ICommandPtr command);
    // Waits until no hit thread is running, at most msecs milliseconds. True when none is left.
    static bool waitForAll(int msecs);
    // Tells the running hits to give up their requests and keeps new hits from sending: only for
    // the end of the process, it is never undone.
    static void abortAll();
    static bool aborting();
    // Whether the calling thread is a hit thread.
    static bool onHitThread();
    static int running();
};
