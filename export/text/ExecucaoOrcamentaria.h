#pragma once

#include "export/text/ContextoEscritor.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

class Decimal;
class FbStatement;
class FbTransaction;

// What the budget-execution files (A1D_, A1R_) share: the bimester's days as the period
// procedures DESPESA_NIVEL and RECEITA_NIVEL take them, the resource source as the court writes
// it and its checks, and the joining of statement text with its bound values.
class ExecucaoOrcamentaria
{
public:
    // First and last day of the run's bimester (February by leap year).
    static QDate inicio(const PeriodoAnexo& periodo);
    static QDate fim(const PeriodoAnexo& periodo);

    // The court's source code: counterpart use + link group + "0" + link code.
    static QString fonte(const QString& foninduso, const QString& vingrupo, const QString& vincodigo);

    // The checks of a source, logged at the current sequence under record "1": a blank group is an
    // empty field, a code of fewer than three characters is invalid.
    static void confereFonte(ContextoEscritor& ctx, const QString& vingrupo, const QString& vincodigo);

    // Runs the statement with its values and reads every row, each column as text (NULL as an
    // empty text).
    static QVector<QStringList> linhas(FbTransaction& tr, const BoundSql& comando);
    // A column of the current row as an exact amount in cents (NULL, a sum over nothing, as zero).
    static Decimal quantia(const FbStatement& st, int coluna);
};
