#include "platform/EventPump.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

struct EventPump::State
{
    std::function<void()> pump;
    std::thread::id owner;
    Clock::duration interval;
    Clock::time_point last;
    bool running = false;
};

namespace {

// The innermost scope; only its owner thread reads anything behind the pointer.
std::atomic<EventPump::State*> g_current{nullptr};

} // namespace

EventPump::Scope::Scope(std::function<void()> pump, int intervalMs)
    : m_previous(g_current.load(std::memory_order_acquire))
{
    auto* state = new State;
    state->pump = std::move(pump);
    state->owner = std::this_thread::get_id();
    state->interval = std::chrono::milliseconds(intervalMs);
    state->last = Clock::now();
    g_current.store(state, std::memory_order_release);
}

EventPump::Scope::~Scope()
{
    delete g_current.exchange(m_previous, std::memory_order_acq_rel);
}

void EventPump::beat()
{
    State* s = g_current.load(std::memory_order_acquire);
    if (!s || s->running || s->owner != std::this_thread::get_id())
        return;
    const Clock::time_point now = Clock::now();
    if (now - s->last < s->interval)
        return;
    s->running = true;
    struct Done
    {
        State* s;
        ~Done()
        {
            s->running = false;
            s->last = Clock::now();
        }
    } done{s};
    s->pump();
}
