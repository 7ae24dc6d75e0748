#pragma once

#include "platform/FbDatabase.h"
#include "schema/DemoDatabase.h"
#include "schema/SchemaBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <memory>

// The benchmark database of the demo generator at `caminho`: used as it is when the file exists,
// otherwise created from the schema and seeded for `ano` (the default scale 500 gives about a
// million revenue and a million expense movements), saying which on `out`.
inline void preparaBaseDemo(QTextStream& out, const QString& caminho, int ano, const DemoDatabase::Options& opcoes)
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

// The command line the benchmarks share: [folder] [--scale F] [--seed N] [--runs N] [--plans], and
// flags of a benchmark's own (`proprias`, such as "--per-line"). Without a folder the databases go
// into a temporary one that lasts as long as this object.
class ArgumentosBench
{
public:
    ArgumentosBench(const QStringList& args, int repeticoesPadrao = 1, const QStringList& proprias = {})
        : repeticoes(repeticoesPadrao)
    {
        opcoes.scale = 500;
        for (int i = 0; i < args.size(); ++i) {
            const QString& a = args.at(i);
            if (a == QLatin1String("--scale") && i + 1 < args.size())
                opcoes.scale = args.at(++i).toDouble();
            else if (a == QLatin1String("--seed") && i + 1 < args.size())
                opcoes.seed = args.at(++i).toULongLong();
            else if (a == QLatin1String("--runs") && i + 1 < args.size())
                repeticoes = std::max(1, args.at(++i).toInt());
            else if (a == QLatin1String("--plans"))
                planos = true;
            else if (proprias.contains(a))
                m_marcas << a;
            else
                pasta = a;
        }
        if (pasta.isEmpty()) {
            m_temporaria = std::make_unique<QTemporaryDir>();
            pasta = m_temporaria->path();
        }
        QDir().mkpath(pasta);
    }

    // Whether the benchmark's own flag was given.
    bool marca(const QString& nome) const { return m_marcas.contains(nome); }

    DemoDatabase::Options opcoes;
    int repeticoes;
    bool planos = false;
    QString pasta;

private:
    QStringList m_marcas;
    std::unique_ptr<QTemporaryDir> m_temporaria;
};
