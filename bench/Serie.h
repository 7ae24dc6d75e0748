#pragma once

#include "bench/Cronometro.h"

#include <QString>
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
        for (const Tempo& t : tempos)
            m = ::minimo(m, t);
        return m;
    }
    Tempo mediana() const
    {
        QVector<double> p, c, n, s;
        for (const Tempo& t : tempos) {
            p << t.parede;
            c << t.cpu;
            n << double(t.preparos);
            s << t.preparo;
        }
        const auto meio = [](QVector<double>& v) {
            std::sort(v.begin(), v.end());
            const int n = v.size();
            return n % 2 ? v.at(n / 2) : (v.at(n / 2 - 1) + v.at(n / 2)) / 2;
        };
        return {meio(p), meio(c), qint64(meio(n)), meio(s)};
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
    const Tempo mediana = s.mediana();
    out << QString::fromUtf8(nome).leftJustified(26) << " mínimo " << texto(s.minimo()) << "   mediana "
        << texto(mediana) << "   preparos " << mediana.preparos << " em " << QString::number(mediana.preparo, 'f', 3)
        << " s" << Qt::endl;
}
