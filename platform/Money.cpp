/*
 * Rounds money by way of Decimal: Decimal::fromDouble does the rounding, while these functions
 * pick the scale and decide what a failure returns.
 */
#include "platform/Money.h"

#include <QMetaType>
#include <QtGlobal>
#include <cmath>

namespace Money {

double round(double value, int places)
{
    bool fits = false;
    // Places outside 0 to 15 are clamped, so -1 rounds to whole units.
    const Decimal rounded = Decimal::fromDouble(value, qBound(0, places, 15), &fits);
    return fits ? rounded.toDouble() : value;
}

Decimal toDecimal(double value, int places, bool* ok)
{
    return Decimal::fromDouble(value, places, ok);
}

Decimal toCents(double value, bool* ok)
{
    return toDecimal(value, 2, ok);
}

qint64 cents(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    // A Decimal never passes through double: 12.345 becomes 12.35, then 1235.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().rescaled(2).scaled();
    return std::llround(value.toDouble() * 100);
}

} // namespace Money
