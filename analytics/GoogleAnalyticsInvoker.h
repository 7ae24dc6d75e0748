#pragma once

#include <vector>

#include "analytics/GoogleAnalyticsInterfaces.h"

// Runs hits: each command added is started on a thread of its own by Execute, which returns at
// once. The commands stay in the invoker, so executing it again starts them again.
class GoogleAnalyticsInvoker final : public IInvoker, public std::enable_shared_from_this<GoogleAnalyticsInvoker>
{
public:
    static IInvokerPtr create();

    IInvokerPtr add(ICommandPtr value) override;
    IInvokerPtr execute() override;

private:
    std::vector<ICommandPtr> m_list;
};
