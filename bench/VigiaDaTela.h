#pragma once

#include "bench/Serie.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <vector>

// Watches the event loop of the thread it lives on the way a desktop sees a window: a timer ticks every
// `intervaloMs` while the loop runs (or while a run processes its pending events), and the time between
// two ticks is time the window could not have answered. Each stretch is named by `onde` at its start
// and at its end (where the run was). The watch runs from ligar() to desligar().
class VigiaDaTela
{
public:
    struct Pausa
    {
        qint64 ms = 0;
        QString inicio;
        QString fim;
    };

    explicit VigiaDaTela(std::function<QString()> onde, int intervaloMs = 50) : m_onde(std::move(onde))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(intervaloMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { marca(); });
    }

    void ligar()
    {
        m_pausas.clear();
        m_ultimoOnde = m_onde();
        m_relogio.start();
        m_ultimo = 0;
        m_timer.start();
    }

    // Ends the watch; the stretch up to now counts as one more.
    void desligar()
    {
        marca();
        m_timer.stop();
    }

    // The longest stretch, in seconds (0 before any).
    double maior() const
    {
        qint64 ms = 0;
        for (const Pausa& p : m_pausas)
            ms = std::max(ms, p.ms);
        return ms / 1000.0;
    }
    int marcas() const { return int(m_pausas.size()); }

    // The `quantas` longest stretches, longest first, one a line.
    void imprime(QTextStream& out, int quantas = 8) const
    {
        std::vector<Pausa> ordem = m_pausas;
        std::sort(ordem.begin(), ordem.end(), [](const Pausa& a, const Pausa& b) { return a.ms > b.ms; });
        for (int i = 0; i < std::min<int>(quantas, int(ordem.size())); ++i) {
            const Pausa& p = ordem.at(i);
            out << "  pausa de " << QString::number(p.ms / 1000.0, 'f', 3) << " s em " << p.inicio;
            if (p.fim != p.inicio)
                out << " (até " << p.fim << ")";
            out << Qt::endl;
        }
    }

private:
    void marca()
    {
        const qint64 agora = m_relogio.elapsed();
        const QString onde = m_onde();
        m_pausas.push_back({agora - m_ultimo, m_ultimoOnde, onde});
        m_ultimo = agora;
        m_ultimoOnde = onde;
    }

    std::function<QString()> m_onde;
    QTimer m_timer;
    QElapsedTimer m_relogio;
    qint64 m_ultimo = 0;
    QString m_ultimoOnde;
    std::vector<Pausa> m_pausas;
};

// Runs of one thing each watched by its own VigiaDaTela: their times and longest stretches.
class CorridasVigiadas
{
public:
    void acrescenta(const Tempo& tempo, std::unique_ptr<VigiaDaTela> vigia)
    {
        m_tempos.tempos << tempo;
        m_vigias.push_back(std::move(vigia));
    }

    // One line for the last run added, as "resposta: corrida de ..., maior pausa ... s".
    void imprimeUltima(QTextStream& out) const
    {
        out << "resposta: corrida de " << texto(m_tempos.tempos.last()) << ", maior pausa "
            << QString::number(m_vigias.back()->maior(), 'f', 3) << " s, " << m_vigias.back()->marcas() << " marcas"
            << Qt::endl;
    }

    // The medians of the longest stretch and of the time, and the longest stretches of the run whose
    // longest stretch is the median.
    void imprime(QTextStream& out) const
    {
        if (m_vigias.empty())
            return;
        std::vector<int> ordem(m_vigias.size());
        std::iota(ordem.begin(), ordem.end(), 0);
        std::sort(ordem.begin(), ordem.end(),
                  [this](int a, int b) { return m_vigias.at(a)->maior() < m_vigias.at(b)->maior(); });
        const VigiaDaTela& mediana = *m_vigias.at(ordem.at(ordem.size() / 2));
        double menor = m_vigias.at(ordem.front())->maior(), maior = m_vigias.at(ordem.back())->maior();
        out << "resposta: maior pausa mediana " << QString::number(mediana.maior(), 'f', 3) << " s (mínima "
            << QString::number(menor, 'f', 3) << ", máxima " << QString::number(maior, 'f', 3) << "), corrida mediana "
            << texto(m_tempos.mediana()) << Qt::endl;
        mediana.imprime(out);
    }

private:
    Serie m_tempos;
    std::vector<std::unique_ptr<VigiaDaTela>> m_vigias;
};
