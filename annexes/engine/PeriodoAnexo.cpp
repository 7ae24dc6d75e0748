#include "annexes/engine/PeriodoAnexo.h"

PeriodoAnexo PeriodoAnexo::doBimestre(int ano, int bimestre, int mes)
{
    PeriodoAnexo p;
    p.mes = mes;
    p.bimestre = bimestre;
    if (bimestre >= 1 && bimestre <= 6) {
        p.inicio = QDate(ano, p.primeiroMes(), 1);
        p.fim = p.inicio.addMonths(2).addDays(-1);
    }
    return p;
}

QString PeriodoAnexo::doisDigitos(int numero)
{
    return QString::number(numero).rightJustified(2, QLatin1Char('0'));
}
