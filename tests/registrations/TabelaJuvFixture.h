#pragma once

#include "schema/CourtCodeTables.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

// Writes a court code table (rows of Codigo and Descricao) into a folder under the given file
// name, as the court's tables come.
inline void gravaTabelaJuv(const QString& pasta, const QString& nome, const QList<QPair<QString, QString>>& linhas)
{
    QFile f(QDir(pasta).filePath(nome));
    if (!f.open(QIODevice::WriteOnly) || f.write(CourtCodeTables::datapacket(linhas)) < 0)
        qFatal("cannot write %s", qPrintable(f.fileName()));
}

// Rows with the descriptions left blank.
inline QList<QPair<QString, QString>> codigosJuv(const QStringList& codigos)
{
    QList<QPair<QString, QString>> linhas;
    for (const QString& c : codigos)
        linhas.append({c, QStringLiteral(" Descrição ") + c});
    return linhas;
}
