#include "platform/Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const std::int64_t kPow10[19] = {1LL,
                                 10LL,
                                 100LL,
                                 1000LL,
                                 10000LL,
                                 100000LL,
                                 1000000LL,
                                 10000000LL,
                                 100000000LL,
                                 1000000000LL,
                                 10000000000LL,
                                 100000000000LL,
                                 1000000000000LL,
                                 10000000000000LL,
                                 100000000000000LL,
                                 1000000000000000LL,
                                 10000000000000000LL,
                                 100000000000000000LL,
                                 1000000000000000000LL};

// Brings both to the larger scale; false on overflow.
bool align(const Decimal& a, const Decimal& b, std::int64_t& x, std::int64_t& y, int& scale)
{
    scale = std::max(a.scale(), b.scale());
    x = a.scaled();
    y = b.scaled();
    if (__builtin_mul_overflow(x, kPow10[scale - a.scale()], &x))
        return false;
    if (__builtin_mul_overflow(y, kPow10[scale - b.scale()], &y))
        return false;
    return true;
}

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
    std::int64_t value = 0;
    int digits = 0, scale = 0;
    bool point = false, any = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            any = true;
            if (digits > 0 || c != QLatin1Char('0'))
                ++digits;
            if (digits > 18)
                return {};
            value = value * 10 + (c.unicode() - '0');
            if (point)
                ++scale;
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !point) {
            point = true;
        } else {
            return {};
        }
    }
    if (!any || scale > 18)
        return {};
    if (ok)
        *ok = true;
    return Decimal(negative ? -value : value, scale);
}

Decimal Decimal::fromDouble(double value, int scale)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    // %.15g may give an exponent; go through long double arithmetic on the 15-digit value.
    const long double v = std::strtold(buf, nullptr);
    const long double s = v * static_cast<long double>(kPow10[scale]);
    const long double r = s < 0 ? -std::floor(-s + 0.5L) : std::floor(s + 0.5L);
    return Decimal(static_cast<std::int64_t>(r), scale);
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(m_value * kPow10[scale - m_scale], scale);
    const std::int64_t div = kPow10[m_scale - scale];
    std::int64_t q = m_value / div;
    const std::int64_t r = m_value % div;
    if (std::llabs(r) * 2 >= div)
        q += m_value < 0 ? -1 : 1;
    return Decimal(q, scale);
}

double Decimal::toDouble() const
{
    return static_cast<double>(m_value) / static_cast<double>(kPow10[m_scale]);
}

QString Decimal::toString() const
{
    const bool negative = m_value < 0;
    const unsigned long long abs = negative ? 0ULL - static_cast<unsigned long long>(m_value) : m_value;
    QString digits = QString::number(abs);
    if (m_scale > 0) {
        if (digits.size() <= m_scale)
            digits = QString(m_scale - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - m_scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

bool operator==(const Decimal& a, const Decimal& b)
{
    std::int64_t x, y;
    int s;
    return align(a, b, x, y, s) && x == y;
}

bool operator<(const Decimal& a, const Decimal& b)
{
    std::int64_t x, y;
    int s;
    if (!align(a, b, x, y, s))
        return a.toDouble() < b.toDouble();
    return x < y;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    std::int64_t x, y;
    int s;
    align(a, b, x, y, s);
    return Decimal(x + y, s);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    std::int64_t x, y;
    int s;
    align(a, b, x, y, s);
    return Decimal(x - y, s);
}
