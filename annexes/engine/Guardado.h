#pragma once

#include <atomic>
#include <memory>

// A value of an unchanging object worked out the first time it is asked for, and kept. Threads that ask
// at the same moment may each work it out; the first to finish is kept and the others' dropped, with
// no lock and no call to the system (the readings ask for these values thousands of times a run). A
// copy, made to be changed, starts without one.
template <typename T> class Guardado
{
public:
    Guardado() = default;
    Guardado(const Guardado&) {}
    Guardado& operator=(const Guardado&)
    {
        delete m_valor.exchange(nullptr);
        return *this;
    }
    ~Guardado() { delete m_valor.load(std::memory_order_relaxed); }

    template <typename Calcula> const T& valor(Calcula calcula) const
    {
        if (const T* v = m_valor.load(std::memory_order_acquire))
            return *v;
        auto novo = std::make_unique<T>(calcula());
        const T* antes = nullptr;
        if (m_valor.compare_exchange_strong(antes, novo.get(), std::memory_order_acq_rel, std::memory_order_acquire))
            return *novo.release();
        return *antes;
    }

private:
    mutable std::atomic<const T*> m_valor{nullptr};
};
