#pragma once

#include "platform/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Value texts of the bound court documents. Money carries its decimal point from the start, so the
// save's comma rule never has to touch it.
class FormatoXml
{
public:
    // Two decimals, rounded half away from zero, point as separator, no grouping, at least one digit
    // before the point, "-" in front of a negative amount: 1234.5 -> "1234.50", 0 -> "0.00",
    // -15 -> "-15.00".
    static QString dinheiro(const Decimal& valor);
    // The same for an amount held as a double (reduced to 15 significant digits first, so 2.675
    // gives "2.68"). Throws ErroXml for NaN, infinity or an amount beyond 64 bits of cents.
    static QString dinheiro(double valor);
    // "YYYY-MM-DD"; empty for a null date.
    static QString data(const QDate& valor);
    // Decimal digits without leading zeros, "-" in front of a negative value.
    static QString inteiro(qint64 valor) { return QString::number(valor); }
    // The whole number of currency units an amount is written as: the nearest one, an exact half
    // going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static qint64 unidades(const Decimal& valor);
    // The same of a value read from the database: a NUMERIC exactly, never through a double; an
    // integer as it is; null as 0; a floating-point value from its 15 significant digits. Throws
    // ErroXml for a value that is no number.
    static qint64 unidades(const QVariant& valor);
};
