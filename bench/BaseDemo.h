#pragma once

#include "platform/FbDatabase.h"
#include "schema/DemoDatabase.h"
#include "schema/SchemaBuilder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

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
