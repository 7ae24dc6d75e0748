#pragma once

#include <vector>

#include "analytics/GA_Interfaces.h"

// Runs hits: each command added is started on a thread of its own by Execute, which returns at
// once. The commands stay in the invoker, so executing it again starts them again.
class TGoogleAnalyticsInvoker final : public IInvoker, public std::enable_shared_from_this<TGoogleAnalyticsInvoker>
{
public:
    static IInvokerPtr New();

    IInvokerPtr Add(ICommandPtr Value) override;
    IInvokerPtr Execute() override;

private:
    std::vector<ICommandPtr> FList;
};
