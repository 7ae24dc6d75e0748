/*
 * Builds a bimester's dates from its number, and converts month numbers to two-digit text and
 * back.
 */
#include "annexes/engine/PeriodoAnexo.h"

#include <QRegularExpression>

PeriodoAnexo PeriodoAnexo::doBimestre(int ano, int bimestre, int mes)
{
    PeriodoAnexo p;
    p.mes = mes;
    p.bimestre = bimestre;
    if (bimestre >= 1 && bimestre <= 6) {
        p.inicio = QDate(ano, p.primeiroMes(), 1);
        // For bimester 1 of 2020, two months after 1 January is 1 March, and the day before it 29
        // February.
        p.fim = p.inicio.addMonths(2).addDays(-1);
    }
    return p;
}

QString PeriodoAnexo::doisDigitos(int numero)
{
    return QString::number(numero).rightJustified(2, QLatin1Char('0'));
}

int PeriodoAnexo::mesDoTexto(const QString& texto)
{
    static const QRegularExpression kMes(QStringLiteral("^(0?[1-9]|1[0-2])$"));
    return kMes.match(texto).hasMatch() ? texto.toInt() : 0;
}
