#pragma once

#include "platform/ClientDataSet.h"
#include "platform/DataSetError.h"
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

// Types a value into a row and posts it, as leaving the row in a grid does. False when a check
// refused the post (the row stays in edit).
inline bool postaValor(ClientDataSet& cds, int linha, const QString& campo, const QString& valor)
{
    cds.setRecNo(linha);
    cds.edit();
    cds.field(campo).setString(valor);
    try {
        cds.post();
        return true;
    } catch (const AbortError&) {
        return false;
    }
}
