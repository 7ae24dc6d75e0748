#pragma once

#include <QString>
#include <QVariant>

// Number routines shared by every part of the program. None keeps state and none depends on the
// host's locale: a number written or read for the user has a decimal comma.

// Decimal text of numero padded with zeros on the left and cut to its last tamanho characters
// (7 -> "007", 12345 -> "345", -5 -> "0-5" for width 3).
QString zeroEsquerda(qint64 numero, int tamanho);
QVariant iif(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);
// Brazilian text of a number (decimal comma, no thousands separator) and its reverse, which also
// takes a decimal point or thousands points ("1.234,56"). Throws ConvertError on anything else.
QString floatToStrBR(double valor);
double strToFloatBR(const QString& texto);
