#pragma once

#include <QString>
#include <QStringList>

// Starts `program` with `arguments` (each passed as it is, so a blank inside a path never splits it)
// in its own process and returns at once, without waiting. True when it started.
bool executaPrograma(const QString& program, const QStringList& arguments = {});

// Ends the other running copies of the program at shutdown: every process of this user whose
// executable is `nomeExe` (a full path compares whole paths, a plain name only file names; both
// without regard to letter case). This process is never ended by it: it exits normally. Returns 1
// when it ended at least one process or when terminal-services mode is on (then it ends nothing).
int finalizaProcesso(const QString& nomeExe, bool terminalServices);
