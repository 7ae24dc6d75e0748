#pragma once

#include "bench/Cronometro.h"
#include "schema/DemoDatabase.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <algorithm>

// Repeated measurements of one thing, taken side by side with the others of the same loop so that a
// busy machine slows them all alike.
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
    // "2.31 (mínimos 2.20, cpu 2.40)": the median's ratio to another series' median.
    QString razao(const Serie& piso) const
    {
        return QStringLiteral("%1 (mínimos %2, cpu %3)")
            .arg(mediana().parede / piso.mediana().parede, 0, 'f', 2)
            .arg(minimo().parede / piso.minimo().parede, 0, 'f', 2)
            .arg(mediana().cpu / piso.mediana().cpu, 0, 'f', 2);
    }
};

inline void imprime(QTextStream& out, const char* nome, const Serie& s)
{
    out << QString::fromUtf8(nome).leftJustified(26) << " mínimo " << texto(s.minimo()) << "   mediana "
        << texto(s.mediana()) << Qt::endl;
}

// The options of the annex benchmarks: [folder] [--scale F] [--seed N] [--runs N] [--plans], the
// demo generator at scale 500 by default; other switches are left in `outras`.
struct OpcoesBench
{
    QString pasta; // empty: a temporary folder
    DemoDatabase::Options demo;
    int repeticoes = 7;
    bool planos = false;
    QStringList outras;

    static OpcoesBench le(const QStringList& args)
    {
        OpcoesBench o;
        o.demo.scale = 500;
        for (int i = 0; i < args.size(); ++i) {
            const QString& a = args.at(i);
            if (a == QLatin1String("--scale") && i + 1 < args.size())
                o.demo.scale = args.at(++i).toDouble();
            else if (a == QLatin1String("--seed") && i + 1 < args.size())
                o.demo.seed = args.at(++i).toULongLong();
            else if (a == QLatin1String("--runs") && i + 1 < args.size())
                o.repeticoes = std::max(1, args.at(++i).toInt());
            else if (a == QLatin1String("--plans"))
                o.planos = true;
            else if (a.startsWith(QLatin1String("--")))
                o.outras << a;
            else
                o.pasta = a;
        }
        return o;
    }
};
