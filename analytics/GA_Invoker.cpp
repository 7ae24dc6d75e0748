/*
 * Collects commands and hands them to THitThreads in the order they were added; the list is not
 * emptied, and chaining needs shared ownership, which New provides.
 */
#include "analytics/GA_Invoker.h"

#include "analytics/GA_HitThreads.h"

IInvokerPtr TGoogleAnalyticsInvoker::New()
{
    return std::make_shared<TGoogleAnalyticsInvoker>();
}

IInvokerPtr TGoogleAnalyticsInvoker::Add(ICommandPtr Value)
{
    FList.push_back(std::move(Value));
    return shared_from_this();
}

IInvokerPtr TGoogleAnalyticsInvoker::Execute()
{
    for (const ICommandPtr& command : FList)
        THitThreads::start(command);
    return shared_from_this();
}
