#pragma once

#include "bench/Serie.h"
#include "platform/BoundSql.h"
#include "platform/FbDatabase.h"
#include "platform/FbPerfil.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"

#include <QRegularExpression>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

// Runs `trabalho` once with the statement profile on and prints where its processor time went: the
// `primeiras` most expensive statement texts by what their own calls into the engine took (that time,
// the time from each statement's making to its end, count, preparation, the text's start) and the
// totals over every statement, beside the run's own processor time. A statement made before others
// and ended after them (a reading kept open around an INSERT fed by a procedure) counts their time
// too in the second figure, so its total can exceed the run's; the first figure is each statement's
// alone.
inline void imprimePerfil(QTextStream& out, const std::function<double()>& trabalho, int primeiras = 200)
{
    fbLigaPerfil(true);
    const double cpu = trabalho();
    QVector<FbPerfilConsulta> perfil = fbPerfil();
    fbLigaPerfil(false);
    std::stable_sort(perfil.begin(), perfil.end(),
                     [](const FbPerfilConsulta& a, const FbPerfilConsulta& b) { return a.proprio > b.proprio; });
    qint64 total = 0;
    qint64 proprio = 0;
    qint64 preparo = 0;
    qint64 vezes = 0;
    for (const FbPerfilConsulta& p : perfil) {
        total += p.nanossegundos;
        proprio += p.proprio;
        preparo += p.preparo;
        vezes += p.vezes;
    }
    out << "consultas: " << vezes << " em " << perfil.size() << " textos, cpu própria "
        << QString::number(proprio / 1e9, 'f', 3) << " s (preparo " << QString::number(preparo / 1e9, 'f', 3)
        << " s), do início ao fim " << QString::number(total / 1e9, 'f', 3) << " s, de " << QString::number(cpu, 'f', 3)
        << " s do cálculo" << Qt::endl;
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    for (int i = 0; i < perfil.size() && i < primeiras; ++i) {
        const FbPerfilConsulta& p = perfil.at(i);
        out << QStringLiteral("%1 s  (%2 s)  %3x  preparo %4 s  ")
                   .arg(p.proprio / 1e9, 6, 'f', 3)
                   .arg(p.nanossegundos / 1e9, 6, 'f', 3)
                   .arg(p.vezes, 3)
                   .arg(p.preparo / 1e9, 0, 'f', 3)
            << QString(p.sql).replace(espacos, QStringLiteral(" ")).left(300) << Qt::endl;
    }
}

// A statement of a part of the least work, with the values it is run with; a plain statement is
// written as its text alone.
struct ConsultaDoCusto : BoundSql
{
    ConsultaDoCusto(const char* texto) : BoundSql{QString::fromLatin1(texto), {}} {}
    ConsultaDoCusto(const BoundSql& consulta) : BoundSql(consulta) {}
};

// One part of the least work a run must do: its name and the statements that do it, each run to its
// end in the benchmark's database; or, for a part no statements describe, the code that measures it
// (`medida`).
struct ParteDoCusto
{
    const char* nome;
    std::vector<ConsultaDoCusto> consultas;
    std::function<Tempo()> medida = {};
};

// Times, `repeticoes` times side by side with the annex (`anexo`), each part of the least work any
// program must do for it on this engine, each statement run once to its end in a transaction of the
// part's own; prints each part's median, their sum and the annex's median against it.
inline void imprimeCustos(QTextStream& out, FbDatabase& db, int repeticoes, const std::function<Tempo()>& anexo,
                          std::initializer_list<ParteDoCusto> partes)
{
    const auto mede = [&db](const ParteDoCusto& parte) {
        if (parte.medida)
            return parte.medida();
        return ::mede([&] {
            TransactionGuard tr(db);
            for (const ConsultaDoCusto& c : parte.consultas) {
                FbStatement q(tr, c.sql);
                q.execute(c.values);
                while (q.fetch()) {
                }
            }
            tr.rollback();
        });
    };
    std::vector<Serie> series(partes.size());
    Serie sAnexo;
    for (int i = 0; i < repeticoes; ++i) {
        int j = 0;
        for (const ParteDoCusto& parte : partes)
            series[j++].tempos << mede(parte);
        sAnexo.tempos << anexo();
    }
    double total = 0;
    int j = 0;
    for (const ParteDoCusto& parte : partes) {
        const double cpu = series[j++].mediana().cpu;
        total += cpu;
        out << "custo: " << parte.nome << ": cpu " << QString::number(cpu, 'f', 3) << " s" << Qt::endl;
    }
    const double cpuAnexo = sAnexo.mediana().cpu;
    out << "custo mínimo: cpu " << QString::number(total, 'f', 3) << " s; anexo cpu "
        << QString::number(cpuAnexo, 'f', 3) << " s, razão " << QString::number(cpuAnexo / total, 'f', 2) << Qt::endl;
}

// One line's statement, in the catalogues' per-line runs: with `plano`, its plan alone ("linha N: plan");
// otherwise it is run and every row fetched, and the time printed after the line's code and type.
inline void planoOuTempoDaLinha(QTextStream& out, FbTransaction& tr, int codigo, const QString& tipo,
                                const BoundSql& consulta, bool plano)
{
    FbStatement q(tr, consulta.sql);
    if (plano) {
        out << "linha " << codigo << ": " << q.plan().replace(QLatin1Char('\n'), QLatin1String("\n    ")) << Qt::endl;
        return;
    }
    const Tempo t = mede([&] {
        q.execute(consulta.values);
        while (q.fetch()) {
        }
        q.close();
    });
    out << "linha " << codigo << " (" << tipo << "): " << texto(t) << Qt::endl;
}
