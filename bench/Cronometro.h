#pragma once

#include <QElapsedTimer>
#include <QString>

#include <ctime>

// Wall-clock and processor time of one measurement. The engine runs inside the benchmark's
// process, so the processor time is the steadier figure on a busy machine.
struct Tempo
{
    double parede = 0;
    double cpu = 0;
};

template <typename F> Tempo mede(F&& f)
{
    QElapsedTimer t;
    t.start();
    const std::clock_t c = std::clock();
    f();
    return {t.nsecsElapsed() / 1e9, double(std::clock() - c) / CLOCKS_PER_SEC};
}

inline QString texto(const Tempo& t)
{
    return QStringLiteral("%1 s (cpu %2 s)").arg(t.parede, 0, 'f', 3).arg(t.cpu, 0, 'f', 3);
}
