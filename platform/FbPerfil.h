#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The processor time this process spends on each statement text while the profile is on: for the
// benchmarks' account of where a run goes. Each statement counts from before its preparation to its
// destruction, in the thread that made it (the engine works in the calling thread), so a statement
// read row by row counts the reading too; and, apart, what its own calls into the engine took
// (preparing, running, each fetch, closing), which leaves out the statements made and run while it
// was open: a statement kept open around an INSERT fed by a procedure counts that INSERT in the first
// figure only. Off by default, when it costs one relaxed load per statement.
struct FbPerfilConsulta
{
    QString sql;
    qint64 vezes = 0;         // statements of this text made
    qint64 nanossegundos = 0; // processor time, preparation included
    qint64 preparo = 0;       // of which preparing
    qint64 proprio = 0;       // processor time inside its own calls into the engine, preparation included
};

// Turns the profile on or off; either way it starts empty.
void fbLigaPerfil(bool liga);
// What the profile holds, the most expensive text first.
QVector<FbPerfilConsulta> fbPerfil();
