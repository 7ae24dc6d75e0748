/*
 * Answers calendar questions from plain month and year numbers.
 */
#include "app/FuncoesData.h"

#include "app/ConvertError.h"

#include <QDate>

int ultimoDiaMes(unsigned short mes, unsigned short ano)
{
    const QDate primeiro(ano, mes, 1);
    // Month 13 throws.
    if (!primeiro.isValid())
        throw ConvertError(QStringLiteral("Mês ou ano inválido: %1/%2").arg(mes).arg(ano));
    return primeiro.daysInMonth();
}

bool anoBissexto(int ano)
{
    // 2000 is a leap year, 1900 is not.
    return ano % 4 == 0 && !(ano % 100 == 0 && ano % 400 != 0);
}
