#pragma once

#include "platform/FbPreparos.h"

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <ctime>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

// Wall-clock and processor time of one measurement. The engine runs inside the benchmark's
// process, so the processor time is the steadier figure on a busy machine.
struct Tempo
{
    double parede = 0;
    double cpu = 0;
    // Statements prepared during the measurement, and the processor seconds their preparation took.
    qint64 preparos = 0;
    double preparo = 0;
};

// The smaller of each figure.
inline Tempo minimo(const Tempo& a, const Tempo& b)
{
    return {a.parede < b.parede ? a.parede : b.parede, a.cpu < b.cpu ? a.cpu : b.cpu, std::min(a.preparos, b.preparos),
            std::min(a.preparo, b.preparo)};
}

template <typename F> Tempo mede(F&& f)
{
    const FbPreparos antes = fbPreparos();
    QElapsedTimer t;
    t.start();
    const std::clock_t c = std::clock();
    f();
    const Tempo medido{t.nsecsElapsed() / 1e9, double(std::clock() - c) / CLOCKS_PER_SEC};
    const FbPreparos depois = fbPreparos();
    return {medido.parede, medido.cpu, depois.quantidade - antes.quantidade,
            (depois.nanossegundos - antes.nanossegundos) / 1e9};
}

// The floor and the measured work side by side: one unmeasured round of each warms the page cache,
// then `repeticoes` rounds of both; the minimum of each.
template <typename Piso, typename Alvo> std::pair<Tempo, Tempo> ladoALado(int repeticoes, Piso&& piso, Alvo&& alvo)
{
    piso();
    alvo();
    Tempo tPiso = piso();
    Tempo tAlvo = alvo();
    for (int i = 1; i < repeticoes; ++i) {
        tPiso = minimo(tPiso, piso());
        tAlvo = minimo(tAlvo, alvo());
    }
    return {tPiso, tAlvo};
}

// Both measurements added up.
inline Tempo soma(const Tempo& a, const Tempo& b)
{
    return {a.parede + b.parede, a.cpu + b.cpu, a.preparos + b.preparos, a.preparo + b.preparo};
}

// "a / b (cpu a / b)", two decimals.
inline QString razaoTempos(const Tempo& a, const Tempo& b)
{
    return QStringLiteral("%1 (cpu %2)").arg(a.parede / b.parede, 0, 'f', 2).arg(a.cpu / b.cpu, 0, 'f', 2);
}

inline QString texto(const Tempo& t)
{
    return QStringLiteral("%1 s (cpu %2 s)").arg(t.parede, 0, 'f', 3).arg(t.cpu, 0, 'f', 3);
}

// The most resident memory this process has held so far (its peak RSS), in megabytes; -1 where the
// system does not say.
inline double picoDeMemoria()
{
#ifdef Q_OS_UNIX
    rusage uso{};
    if (getrusage(RUSAGE_SELF, &uso) != 0)
        return -1;
#ifdef Q_OS_MACOS
    return uso.ru_maxrss / (1024.0 * 1024.0); // bytes there
#else
    return uso.ru_maxrss / 1024.0; // kilobytes
#endif
#else
    return -1;
#endif
}

// "1.234 s (cpu 1.200 s), preparos 50 em 0.010 s": a run with the statements it prepared.
inline QString textoComPreparos(const Tempo& t)
{
    return texto(t) + QStringLiteral(", preparos %1 em %2 s").arg(t.preparos).arg(t.preparo, 0, 'f', 3);
}
