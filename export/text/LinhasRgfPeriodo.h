#pragma once

#include "export/text/RegrasRgf.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class ContextoEscritor;
class FbDatabase;

// The stored rows of an RGF annex computed per four-monthly or six-monthly period (annexes 3 and 4),
// as their court files read them: the national layout's rows of the period in code order, with the
// amounts the file writes (null where the table holds none).
struct LinhaRgfPeriodo
{
    int codigo = 0;
    QVector<std::optional<double>> valores; // in the order of the columns asked for
};

namespace LinhasRgfPeriodo {

// Reads `colunas` of the rows of `tabela` of the period (layout "S"), ordered by CODIGO.
QVector<LinhaRgfPeriodo> le(FbDatabase& db, const QString& tabela, const QStringList& colunas,
                            const RegrasRgf::PeriodoRgf& periodo);

// The rows of the run's period; when there are none, `anexo` is made sure of for the period (a
// module that refuses or fails is logged as an empty table) and they are read again. No period
// (a bimester that closes none) reads nothing.
QVector<LinhaRgfPeriodo> leOuCalcula(ContextoEscritor& ctx, Anexo anexo, const QString& tabela,
                                     const QStringList& colunas, const std::optional<RegrasRgf::PeriodoRgf>& periodo);

} // namespace LinhasRgfPeriodo
