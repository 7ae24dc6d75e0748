#pragma once

#include "platform/ClientDataSet.h"

#include <QMap>
#include <QStringList>
#include <QVector>

// Every value of `columns` of every line an annex module computed, keyed by section and code: what
// two runs of one annex (grouped and per-line readings, say) compare.
inline QMap<QString, QVector<double>> lineValues(ClientDataSet& lines, const QStringList& columns)
{
    QMap<QString, QVector<double>> values;
    lines.setFiltered(false);
    for (lines.first(); !lines.eof(); lines.next()) {
        QVector<double>& line = values[lines.field(QStringLiteral("TIPO_RELATORIO")).asString() +
                                       lines.field(QStringLiteral("CODIGO")).asString()];
        for (const QString& column : columns)
            line << lines.field(column).asFloat();
    }
    return values;
}
