#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

// An exact decimal: a 64-bit integer scaled by 10^scale, the form in which Firebird keeps
// NUMERIC and DECIMAL columns. Amounts never pass through double on their way between the
// database, the datasets and the court files. Scales run from 0 to 18; values of different
// scales compare and add exactly.
class Decimal
{
public:
    Decimal() = default;
    Decimal(std::int64_t scaled, int scale) : m_value(scaled), m_scale(scale) {}

    static Decimal fromInt(std::int64_t value) { return Decimal(value, 0); }
    // Parses "-1234.56", "1234,56" or "1234" exactly; ok is false (and the result 0) on anything else
    // or on a value that does not fit 18 significant digits.
    static Decimal fromString(const QString& text, bool* ok = nullptr);
    // Nearest decimal at the given scale, half away from zero, after reducing the double to
    // 15 significant digits so that binary noise (2.675 held as 2.67499999...) rounds as written.
    // ok is false (and the result 0) for NaN, infinity or a value beyond 64 bits at that scale.
    static Decimal fromDouble(double value, int scale, bool* ok = nullptr);

    std::int64_t scaled() const { return m_value; }
    int scale() const { return m_scale; }
    // The same value at another scale; digits dropped are rounded half away from zero.
    // Throws std::overflow_error when the value does not fit 64 bits at the new scale, as do
    // + and - on a result that does not fit.
    Decimal rescaled(int scale) const;
    double toDouble() const;
    // "-1234.56": point as separator, exactly `scale` decimals.
    QString toString() const;
    bool isZero() const { return m_value == 0; }

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }
    friend bool operator<(const Decimal& a, const Decimal& b);
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    Decimal operator-() const { return Decimal(-m_value, m_scale); }

private:
    std::int64_t m_value = 0;
    int m_scale = 0;
};

Q_DECLARE_METATYPE(Decimal)
