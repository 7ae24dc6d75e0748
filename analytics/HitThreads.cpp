#include "analytics/HitThreads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct Registry
{
    std::mutex lock;
    std::condition_variable idle;
    int running = 0;
    std::atomic<bool> aborting{false};
};

// Deliberately never freed, see the class comment.
Registry& registry()
{
    static Registry* const r = new Registry;
    return *r;
}

thread_local bool t_onHitThread = false;

} // namespace

void HitThreads::start(ICommandPtr command)
{
    Registry& r = registry();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        ++r.running;
    }
    try {
        std::thread([command = std::move(command)]() mutable {
            t_onHitThread = true;
            Registry& r = registry();
            if (!r.aborting.load()) {
                try {
                    command->execute();
                } catch (...) {
                    // A hit that fails ends here; nothing is reported and no other hit is affected.
                }
            }
            command.reset();
            std::lock_guard<std::mutex> guard(r.lock);
            if (--r.running == 0)
                r.idle.notify_all();
        }).detach();
    } catch (...) {
        // No thread could be started: the hit is dropped like any other failure of analytics.
        std::lock_guard<std::mutex> guard(r.lock);
        if (--r.running == 0)
            r.idle.notify_all();
    }
}

bool HitThreads::waitForAll(int msecs)
{
    Registry& r = registry();
    std::unique_lock<std::mutex> guard(r.lock);
    return r.idle.wait_for(guard, std::chrono::milliseconds(msecs), [&r] { return r.running == 0; });
}

void HitThreads::abortAll()
{
    registry().aborting.store(true);
}

bool HitThreads::aborting()
{
    return registry().aborting.load();
}

bool HitThreads::onHitThread()
{
    return t_onHitThread;
}

int HitThreads::running()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return r.running;
}
