#pragma once

#include "bench/Cronometro.h"
#include "platform/FbDatabase.h"
#include "schema/DemoDatabase.h"
#include "schema/SchemaBuilder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QString>
#include <QTextStream>
#include <QVector>

#include <algorithm>

// What the benchmark programs share: the demo generator's database of an exercise, built once into
// a folder and reused by later runs, and the summary of a series of measurements.

// Creates and fills `caminho` with exercise `ano` unless the file exists; tells which on `out`.
inline void preparaBancoBenchmark(QTextStream& out, const QString& caminho, int ano,
                                  const DemoDatabase::Options& opcoes)
{
    if (QFileInfo::exists(caminho)) {
        out << "usando " << caminho << Qt::endl;
        return;
    }
    out << "gerando " << caminho << " (escala " << opcoes.scale << ") ..." << Qt::endl;
    QElapsedTimer t;
    t.start();
    SchemaBuilder::createDatabase(caminho);
    FbDatabase db;
    db.attach(caminho);
    const DemoDatabase::Counts c = DemoDatabase(db, ano, opcoes).seed();
    out << "  " << c.revenueMovements << " movimentos de receita e " << c.expenseMovements << " de despesa em "
        << t.elapsed() / 1000.0 << " s" << Qt::endl;
}

// Minimum and median of a series of measurements.
struct Serie
{
    QVector<Tempo> tempos;
    Tempo minimo() const
    {
        Tempo m = tempos.first();
        for (const Tempo& t : tempos) {
            m.parede = std::min(m.parede, t.parede);
            m.cpu = std::min(m.cpu, t.cpu);
        }
        return m;
    }
    Tempo mediana() const
    {
        QVector<double> p, c;
        for (const Tempo& t : tempos) {
            p << t.parede;
            c << t.cpu;
        }
        std::sort(p.begin(), p.end());
        std::sort(c.begin(), c.end());
        const auto meio = [](const QVector<double>& v) {
            const int n = v.size();
            return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
        };
        return {meio(p), meio(c)};
    }
};
