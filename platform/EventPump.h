#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// Lets a window answer while long work runs on its thread. Work that may take long calls beat()
// wherever it can stop for a moment (every row the database hands over, every record written);
// while a Scope is alive, a beat on the scope's thread runs the scope's pump (a screen processes its
// pending events) once `intervalMs` has passed since the pump last ran. Without a scope, or on
// another thread, beat() costs a test and returns. A pump that reaches beat() again (an event
// handler that reads the database) is not entered a second time.
//
// A single call that cannot stop for a moment (a statement the database works on for seconds before
// it hands over its first row) goes through runAside(): while a scope of the calling thread is alive
// and not pumping, the call runs on the scope's own worker thread and the calling thread runs the
// pump at the interval until it has ended. The caller's thread does nothing else meanwhile: the work
// is still one sequence, only carried out elsewhere.
class EventPump
{
public:
    static constexpr int kDefaultIntervalMs = 40;

    static void beat();

    // Runs `work` to its end and returns, rethrowing what it threw. Where no scope of this thread can
    // pump (none alive, another thread, the pump itself running) it runs here; otherwise on the
    // scope's worker, so it must touch nothing bound to this thread (no widget, no object of this
    // thread's event loop): a call into the database and the buffers it fills.
    template <typename Work> static void runAside(Work&& work)
    {
        using W = std::remove_reference_t<Work>;
        runAside([](void* w) { (*static_cast<W*>(w))(); }, const_cast<void*>(static_cast<const void*>(&work)));
    }
    static void runAside(void (*call)(void*), void* argument);

    // Whether runAside() on this thread would run elsewhere: a scope of this thread is alive and
    // not pumping.
    static bool canRunAside();

    // A pump for a task whose screen takes no input while it runs (a statement computed before its
    // preview): the application's windows repaint and answer the desktop, and the user's clicks and
    // keys wait until the task is over, as they did while the thread was busy. Nothing without an
    // application.
    static void processWindowEvents();

    // What a scope holds; defined in the source.
    struct State;

    class Scope
    {
    public:
        explicit Scope(std::function<void()> pump, int intervalMs = kDefaultIntervalMs);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        State* m_previous;
    };
};
