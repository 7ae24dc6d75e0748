#pragma once

#include <QString>

// The path of a file the statements write into a folder the user chose: the folder and the name
// joined by the platform's separator, added when the folder does not end with one (a backslash is
// an ordinary file-name character here, never a separator).
QString arquivoNaPasta(const QString& pasta, const QString& nome);
