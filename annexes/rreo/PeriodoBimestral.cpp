/*
 * Tests the bimester before the last day, so when both are wrong the message names the bimester;
 * an empty text means the period is accepted.
 */
#include "annexes/rreo/PeriodoBimestral.h"

#include <QStringList>

QString recusaPeriodoBimestral(const QString& nomeAnexo, const QString& bimestre, const QDate& dataFim)
{
    static const QStringList bimestres{"1", "2", "3", "4", "5", "6"};
    if (!bimestres.contains(bimestre))
        return QStringLiteral("Bimestre inválido para o %1: \"%2\".").arg(nomeAnexo, bimestre);
    if (!dataFim.isValid())
        return QStringLiteral("O período do %1 não tem data final.").arg(nomeAnexo);
    return {};
}
