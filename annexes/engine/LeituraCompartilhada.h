#pragma once

#include "platform/BoundSql.h"

#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <optional>

// A line answered from one statement it shares with other lines of its annex: the shared statement
// and, for each column the line's own statement gives, the shared statement's column that holds the
// same amount. A catalogue hands one out for the lines it groups (an empty `sql` for the others), and
// its module runs the shared statement once per run and gives each line its columns.
struct LeituraCompartilhada
{
    BoundSql sql;
    QVector<QPair<QString, QString>> colunas; // the line's column, the shared statement's

    // The line's row, by its own column names, out of `lido`, the shared statement's one row by column
    // name in upper case (empty: the statement gave no row, and neither does the line). Throws FbError
    // when `lido` lacks one of the shared columns.
    std::optional<QVariantMap> daLinha(const QVariantMap& lido) const;
};
