#pragma once

#include "platform/Decimal.h"

#include <QVariant>
#include <QtGlobal>

// Rounding of amounts of money: the one place the program rounds them. Every rounding is half away
// from zero, after reducing a double to 15 significant digits so that binary noise rounds as the
// written number (2.675, held as 2.67499999..., gives 2.68).
namespace Money {
// `value` rounded to `places` decimals (0 to 15; 2 for cents). A value too large to have that many
// decimals in 18 digits is returned unchanged.
double round(double value, int places = 2);
// `value` as an exact amount of `places` decimals (a NUMERIC of that scale, 0 to 18). ok is false
// (and the result 0) for NaN, infinity or a value beyond 64 bits at that scale.
Decimal toDecimal(double value, int places, bool* ok = nullptr);
// The same in cents (a NUMERIC of scale 2).
Decimal toCents(double value, bool* ok = nullptr);
// Whole cents of a value read from the database: exact for a NUMERIC (Decimal), whose digits beyond
// the cents round half away from zero; an integer or floating value is scaled by 100 and rounded to
// the nearest whole cent. Null (or no value) is 0.
qint64 cents(const QVariant& value);
} // namespace Money
