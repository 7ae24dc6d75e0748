#include "annexes/rreo/PeriodoBimestral.h"

#include <QRegularExpression>

PeriodoBimestral PeriodoBimestral::le(const QString& nomeAnexo, const QString& bimestre, const QString& dataFim)
{
    static const QRegularExpression bimestreValido(QStringLiteral("^[1-6]$"));
    PeriodoBimestral p;
    if (!bimestreValido.match(bimestre).hasMatch()) {
        p.recusa = QStringLiteral("Bimestre inválido para o %1: \"%2\".").arg(nomeAnexo, bimestre);
        return p;
    }
    p.fim = QDate::fromString(dataFim, QStringLiteral("dd.MM.yyyy"));
    if (!p.fim.isValid())
        p.recusa = QStringLiteral("Data final do período inválida para o %1: \"%2\".").arg(nomeAnexo, dataFim);
    return p;
}
