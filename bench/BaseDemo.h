#pragma once

#include "platform/FbDatabase.h"
#include "schema/DemoDatabase.h"
#include "schema/SchemaBuilder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

// A benchmark database of the demo generator at `caminho`, for exercise `ano`: reused when the file
// exists (the benchmarks share a folder), otherwise created from the schema and seeded, saying how
// long that took on `out`.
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
