#include "platform/StopRequest.h"

#include <atomic>

namespace {

std::atomic<bool> g_stopRequested{false};

} // namespace

void StopRequest::request()
{
    g_stopRequested.store(true, std::memory_order_release);
}

bool StopRequest::requested()
{
    return g_stopRequested.load(std::memory_order_acquire);
}

void StopRequest::clear()
{
    g_stopRequested.store(false, std::memory_order_release);
}

void StopRequest::check(const QString& what)
{
    if (requested())
        throw Interrupted(what);
}
