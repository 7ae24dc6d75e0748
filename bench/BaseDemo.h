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

// The command line of a benchmark on the demo database: [folder] [--scale F] [--seed N] [--runs N].
// The folder holds (or receives) the database; without one a temporary folder is used, removed
// with the object. The scale is 500 and the runs 5 unless given; other "--" options are kept.
struct ArgumentosBench
{
    DemoDatabase::Options opcoes;
    int repeticoes = 5;
    QString pasta;
    QStringList opcoesExtras;
    QTemporaryDir temporaria;

    explicit ArgumentosBench(const QStringList& args)
    {
        opcoes.scale = 500;
        for (int i = 0; i < args.size(); ++i) {
            if (args.at(i) == QLatin1String("--scale") && i + 1 < args.size())
                opcoes.scale = args.at(++i).toDouble();
            else if (args.at(i) == QLatin1String("--seed") && i + 1 < args.size())
                opcoes.seed = args.at(++i).toULongLong();
            else if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
                repeticoes = std::max(1, args.at(++i).toInt());
            else if (args.at(i).startsWith(QLatin1String("--")))
                opcoesExtras << args.at(i);
            else
                pasta = args.at(i);
        }
        if (pasta.isEmpty())
            pasta = temporaria.path();
        QDir().mkpath(pasta);
    }
};
