#pragma once

#include <memory>

// A scope alive for one run of the court files, in which an engine piece keeps what it read for the
// run's later annexes (`Dados`, one kind per piece). While one is alive in the calling thread,
// atual() gives its data; scopes nest, and the innermost is used. Not copyable; its data goes when
// it is destroyed, which must happen in the thread that made it, innermost first.
//
// A piece may keep its `Dados` to its own source file: it declares the scope's type
// `extern template class MemoriaDaExecucao<Dados>;` in its header and instantiates it
// (`template class MemoriaDaExecucao<Dados>;`) where `Dados` is complete.
template <typename Dados> class MemoriaDaExecucao
{
public:
    MemoriaDaExecucao();
    ~MemoriaDaExecucao();
    MemoriaDaExecucao(const MemoriaDaExecucao&) = delete;
    MemoriaDaExecucao& operator=(const MemoriaDaExecucao&) = delete;

    // The data of the innermost scope alive in the calling thread; null outside any.
    static Dados* atual()
    {
        MemoriaDaExecucao* m = interna();
        return m ? m->m_dados.get() : nullptr;
    }
    // Whether a scope is alive in the calling thread.
    static bool ativa() { return interna() != nullptr; }

private:
    std::unique_ptr<Dados> m_dados;
    MemoriaDaExecucao* m_anterior;

    // The innermost scope of the calling thread (a function's variable rather than a member's: the
    // pieces that instantiate the scope in their own source file share it through the function).
    static MemoriaDaExecucao*& interna();
};

template <typename Dados> MemoriaDaExecucao<Dados>*& MemoriaDaExecucao<Dados>::interna()
{
    static thread_local MemoriaDaExecucao* atual = nullptr;
    return atual;
}

template <typename Dados>
MemoriaDaExecucao<Dados>::MemoriaDaExecucao() : m_dados(std::make_unique<Dados>()), m_anterior(interna())
{
    interna() = this;
}

template <typename Dados> MemoriaDaExecucao<Dados>::~MemoriaDaExecucao()
{
    interna() = m_anterior;
}
