#pragma once

#include <functional>

// Lets a window answer while long work runs on its thread. Work that may take long calls beat()
// wherever it can stop for a moment (every row the database hands over, every record written);
// while a Scope is alive, a beat on the scope's thread runs the scope's pump (a screen processes its
// pending events) once `intervalMs` has passed since the pump last ran. Without a scope, or on
// another thread, beat() costs a test and returns. A pump that reaches beat() again (an event
// handler that reads the database) is not entered a second time.
class EventPump
{
public:
    static constexpr int kDefaultIntervalMs = 40;

    static void beat();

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
