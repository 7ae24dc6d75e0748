#pragma once

#include "bench/BaseDemo.h"
#include "bench/Cronometro.h"
#include "schema/DemoDatabase.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <algorithm>

// What the benchmark programs share besides the demo database (BaseDemo.h): their command line and
// the summary of a series of measurements.

// The command line of the benchmarks: [folder] [--scale F] [--seed N] [--runs N] [--plans] and the
// switches of the program's own among `proprias`. Without a folder the databases go to a temporary
// one that lives as long as this object.
class ArgumentosBenchmark
{
public:
    ArgumentosBenchmark(const QStringList& args, int repeticoesPadrao, const QStringList& proprias = {})
        : repeticoes(repeticoesPadrao)
    {
        opcoes.scale = 500;
        for (int i = 0; i < args.size(); ++i) {
            if (args.at(i) == QLatin1String("--scale") && i + 1 < args.size())
                opcoes.scale = args.at(++i).toDouble();
            else if (args.at(i) == QLatin1String("--seed") && i + 1 < args.size())
                opcoes.seed = args.at(++i).toULongLong();
            else if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
                repeticoes = std::max(1, args.at(++i).toInt());
            else if (args.at(i) == QLatin1String("--plans"))
                planos = true;
            else if (proprias.contains(args.at(i)))
                chaves << args.at(i);
            else
                pasta = args.at(i);
        }
        if (pasta.isEmpty())
            pasta = m_temporaria.path();
        QDir().mkpath(pasta);
    }

    DemoDatabase::Options opcoes;
    int repeticoes;
    bool planos = false;
    QStringList chaves;
    QString pasta;
    QString arquivo(const QString& nome) const { return QDir(pasta).filePath(nome); }

private:
    QTemporaryDir m_temporaria;
};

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

inline void imprimeSerie(QTextStream& out, const char* nome, const Serie& s, int largura = 22)
{
    out << QString::fromUtf8(nome).leftJustified(largura) << " mínimo " << texto(s.minimo()) << "   mediana "
        << texto(s.mediana()) << Qt::endl;
}

// The ratio of the medians, then of the minimums and of the processor times.
inline QString razaoSeries(const Serie& s, const Serie& piso)
{
    return QStringLiteral("%1 (mínimos %2, cpu %3)")
        .arg(s.mediana().parede / piso.mediana().parede, 0, 'f', 2)
        .arg(s.minimo().parede / piso.minimo().parede, 0, 'f', 2)
        .arg(s.mediana().cpu / piso.mediana().cpu, 0, 'f', 2);
}
