#pragma once

// A scope alive for one run of the court files, in which an engine piece keeps what it read for the
// run's later annexes (`Dados`, one kind per piece). While one is alive in the calling thread,
// atual() gives its data; scopes nest, and the innermost is used. Not copyable; its data goes when
// it is destroyed, which must happen in the thread that made it, innermost first.
template <typename Dados> class MemoriaDaExecucao
{
public:
    MemoriaDaExecucao() : m_anterior(s_atual) { s_atual = this; }
    ~MemoriaDaExecucao() { s_atual = m_anterior; }
    MemoriaDaExecucao(const MemoriaDaExecucao&) = delete;
    MemoriaDaExecucao& operator=(const MemoriaDaExecucao&) = delete;

    // The data of the innermost scope alive in the calling thread; null outside any.
    static Dados* atual() { return s_atual ? &s_atual->m_dados : nullptr; }

private:
    Dados m_dados;
    MemoriaDaExecucao* m_anterior;
    static inline thread_local MemoriaDaExecucao* s_atual = nullptr;
};
