/*
 * Collects commands and starts each on its own detached thread.
 */
#include "analytics/GoogleAnalyticsInvoker.h"

#include "analytics/HitThreads.h"

IInvokerPtr GoogleAnalyticsInvoker::create()
{
    return std::make_shared<GoogleAnalyticsInvoker>();
}

IInvokerPtr GoogleAnalyticsInvoker::add(ICommandPtr value)
{
    m_list.push_back(std::move(value));
    return shared_from_this();
}

IInvokerPtr GoogleAnalyticsInvoker::execute()
{
    // start() takes its own reference to the command, so the invoker may go away while hits still
    // run.
    for (const ICommandPtr& command : m_list)
        HitThreads::start(command);
    return shared_from_this();
}
