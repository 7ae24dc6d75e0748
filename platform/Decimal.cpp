#include "platform/Decimal.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

using Wide = __int128;

constexpr int kMaxScale = 18;

Wide power10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// value / 10^digits, half away from zero.
Wide divideRounded(Wide value, int digits)
{
    if (digits <= 0)
        return value;
    if (digits > 38)
        return 0;
    const Wide divisor = power10(digits);
    Wide quotient = value / divisor;
    const Wide remainder = value % divisor;
    const Wide twice = remainder < 0 ? -remainder * 2 : remainder * 2;
    if (twice >= divisor)
        quotient += value < 0 ? -1 : 1;
    return quotient;
}

std::int64_t narrow(Wide value)
{
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        throw std::overflow_error("decimal value out of range");
    return std::int64_t(value);
}

// Both operands at the larger scale. Scales stay within 18 decimals, so 128 bits never overflow.
void align(const Decimal& a, const Decimal& b, Wide& x, Wide& y, int& scale)
{
    scale = std::max(a.scale(), b.scale());
    x = Wide(a.scaled()) * power10(scale - a.scale());
    y = Wide(b.scaled()) * power10(scale - b.scale());
}

const bool s_convertersRegistered = [] {
    QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    return true;
}();

} // namespace

Decimal Decimal::fromString(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');

    Wide value = 0;
    int digits = 0;
    int scale = 0;
    bool separator = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (separator)
                return {};
            separator = true;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (value != 0 || c != QLatin1Char('0'))
                ++digits;
            if (digits > 18 || (separator && scale == kMaxScale))
                return {};
            value = value * 10 + (c.unicode() - '0');
            if (separator)
                ++scale;
        } else {
            return {};
        }
    }
    if (t.isEmpty() || (digits == 0 && !t.contains(QLatin1Char('0'))))
        return {};
    if (ok)
        *ok = true;
    return Decimal(std::int64_t(negative ? -value : value), scale);
}

Decimal Decimal::fromDouble(double value, int scale, bool* ok)
{
    if (ok)
        *ok = false;
    if (!std::isfinite(value))
        return Decimal(0, scale);
    // 15 significant digits: "d.dddddddddddddde+XX".
    char text[32];
    std::snprintf(text, sizeof text, "%.14e", value);
    const bool negative = text[0] == '-';
    const char* p = text + (negative ? 1 : 0);
    Wide mantissa = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa = mantissa * 10 + (*p - '0');
    const int exponent = std::atoi(p + 1);
    // value = mantissa * 10^(exponent - 14); wanted: value * 10^scale.
    const int shift = exponent - 14 + scale;
    Wide scaled;
    if (shift >= 0) {
        if (shift > 20)
            return Decimal(0, scale);
        scaled = mantissa * power10(shift);
    } else {
        scaled = divideRounded(mantissa, -shift);
    }
    if (negative)
        scaled = -scaled;
    if (scaled > std::numeric_limits<std::int64_t>::max() || scaled < std::numeric_limits<std::int64_t>::min())
        return Decimal(0, scale);
    if (ok)
        *ok = true;
    return Decimal(std::int64_t(scaled), scale);
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(narrow(Wide(m_value) * power10(scale - m_scale)), scale);
    return Decimal(narrow(divideRounded(m_value, m_scale - scale)), scale);
}

double Decimal::toDouble() const
{
    // Both operands exact in a double: one correctly rounded division.
    constexpr std::int64_t exactLimit = std::int64_t(1) << 53;
    if (m_value > -exactLimit && m_value < exactLimit && m_scale <= 22)
        return double(m_value) / std::pow(10.0, m_scale);
    // The C locale's reader: the host's decimal comma must not cut the value at its point.
    return QLocale::c().toDouble(toString());
}

QString Decimal::toString() const
{
    const bool negative = m_value < 0;
    std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(m_value) : std::uint64_t(m_value);
    char buffer[48];
    int pos = sizeof buffer;
    int written = 0;
    do {
        buffer[--pos] = char('0' + magnitude % 10);
        magnitude /= 10;
        if (++written == m_scale)
            buffer[--pos] = '.';
    } while (magnitude != 0 || written <= m_scale);
    if (negative)
        buffer[--pos] = '-';
    return QString::fromLatin1(buffer + pos, int(sizeof buffer) - pos);
}

bool operator==(const Decimal& a, const Decimal& b)
{
    Wide x, y;
    int scale;
    align(a, b, x, y, scale);
    return x == y;
}

bool operator<(const Decimal& a, const Decimal& b)
{
    Wide x, y;
    int scale;
    align(a, b, x, y, scale);
    return x < y;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    Wide x, y;
    int scale;
    align(a, b, x, y, scale);
    return Decimal(narrow(x + y), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    Wide x, y;
    int scale;
    align(a, b, x, y, scale);
    return Decimal(narrow(x - y), scale);
}
