#include "platform/EventPump.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A scope's own thread, started by the first call run aside and ended with the scope: it runs one
// call at a time, handed over by the scope's thread, which waits for it.
class Aside
{
public:
    Aside() : m_thread([this] { serve(); }) {}
    ~Aside()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_work.notify_one();
        m_thread.join();
    }
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;

    void start(void (*call)(void*), void* argument)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_call = call;
            m_argument = argument;
            m_done = false;
            m_error = nullptr;
        }
        m_work.notify_one();
    }

    // Waits until the call has ended or `until` has come; whether it has ended.
    bool waitUntil(Clock::time_point until)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_ended.wait_until(lock, until, [this] { return m_done; });
    }

    void wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ended.wait(lock, [this] { return m_done; });
    }

    // What the call threw, once it has ended.
    std::exception_ptr error() const { return m_error; }

private:
    void serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_work.wait(lock, [this] { return m_call || m_stop; });
            if (!m_call)
                return;
            void (*call)(void*) = m_call;
            void* argument = m_argument;
            lock.unlock();
            std::exception_ptr error;
            try {
                call(argument);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            m_call = nullptr;
            m_error = error;
            m_done = true;
            m_ended.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_ended;
    void (*m_call)(void*) = nullptr;
    void* m_argument = nullptr;
    bool m_done = false;
    bool m_stop = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};

} // namespace

struct EventPump::State
{
    std::function<void()> pump;
    std::thread::id owner;
    Clock::duration interval;
    Clock::time_point last;
    bool running = false;
    std::unique_ptr<Aside> aside;

    // Runs the pump now; nothing the pump reaches runs it again meanwhile.
    void runPump()
    {
        running = true;
        struct Done
        {
            State* s;
            ~Done()
            {
                s->running = false;
                s->last = Clock::now();
            }
        } done{this};
        pump();
    }
};

namespace {

// The innermost scope; only its owner thread reads anything behind the pointer.
std::atomic<EventPump::State*> g_current{nullptr};

// The innermost scope when it belongs to this thread and is not pumping, else null.
EventPump::State* ownScope()
{
    EventPump::State* s = g_current.load(std::memory_order_acquire);
    if (!s || s->running || s->owner != std::this_thread::get_id())
        return nullptr;
    return s;
}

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
    State* s = ownScope();
    if (!s || Clock::now() - s->last < s->interval)
        return;
    s->runPump();
}

bool EventPump::canRunAside()
{
    return ownScope() != nullptr;
}

void EventPump::runAside(void (*call)(void*), void* argument)
{
    State* s = ownScope();
    if (!s) {
        call(argument);
        return;
    }
    if (!s->aside)
        s->aside = std::make_unique<Aside>();
    Aside& aside = *s->aside;
    aside.start(call, argument);
    // The call works on the caller's data: this frame does not end before it has.
    try {
        while (!aside.waitUntil(s->last + s->interval))
            s->runPump();
    } catch (...) {
        aside.wait();
        throw;
    }
    if (const std::exception_ptr error = aside.error())
        std::rethrow_exception(error);
}

void EventPump::processWindowEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
