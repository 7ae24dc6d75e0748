#pragma once

#include "platform/FbDatabase.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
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

// How many rows `tabela` holds (a constant of the benchmark), to print beside its times.
inline qint64 contaLinhas(FbDatabase& db, const QString& tabela)
{
    FbTransaction tr(db);
    tr.start();
    FbStatement q(tr, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela));
    q.execute();
    q.fetch();
    return q.value(0).toLongLong();
}

// The command line the benchmarks share: [folder] [--scale F] [--seed N] [--runs N] [--plans] and the
// benchmark's own switches (such as --per-line), kept in `chaves`. Without a folder the databases go
// into a temporary one that lives as long as this object.
struct LinhaDeComando
{
    DemoDatabase::Options opcoes;
    int repeticoes = 7;
    bool planos = false;
    QStringList chaves;
    QString pasta;
    QTemporaryDir temporaria;

    explicit LinhaDeComando(const QStringList& args, int repeticoesPadrao = 7) : repeticoes(repeticoesPadrao)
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
            else if (a.startsWith(QLatin1String("--")))
                chaves << a;
            else
                pasta = a;
        }
        if (pasta.isEmpty())
            pasta = temporaria.path();
        QDir().mkpath(pasta);
    }
    bool tem(const QString& chave) const { return chaves.contains(chave); }
};
