#include "controls/CheckDigits.h"

#include <optional>

namespace {

// The digits of the number in order; false when a character other than a digit or the allowed
// punctuation appears.
bool extractDigits(const QString& number, QString& digits)
{
    digits.clear();
    for (QChar c : number) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('/') &&
                 c != QLatin1Char('_'))
            return false;
    }
    return true;
}

int digitAt(const QString& digits, int i)
{
    return digits.at(i).unicode() - '0';
}

// (sum of digit × weight mod 11) mod 10 over the first count digits.
int checkDigit(const QString& digits, const int* weights, int count)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += digitAt(digits, i) * weights[i];
    return sum % 11 % 10;
}

// Settles what the check digits need not be computed for: a character not allowed, no digit at
// all (valid), a wrong count of digits or all digits equal (invalid). Otherwise fills digits.
std::optional<bool> precheck(const QString& number, int length, QString& digits)
{
    if (!extractDigits(number, digits))
        return false;
    if (digits.isEmpty())
        return true;
    if (digits.size() != length || allDigitsEqual(digits))
        return false;
    return std::nullopt;
}

} // namespace

bool allDigitsEqual(const QString& digits)
{
    for (QChar c : digits)
        if (c != digits.front())
            return false;
    return true;
}

bool validaCPF(const QString& number)
{
    QString d;
    if (const std::optional<bool> verdict = precheck(number, 11, d))
        return *verdict;
    static const int first[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const int dv1 = checkDigit(d, first, 9);
    // The second digit weighs digits 2 to 9 by 1..8 and the computed first check digit by 9.
    int sum = dv1 * 9;
    for (int i = 1; i < 9; ++i)
        sum += digitAt(d, i) * i;
    const int dv2 = sum % 11 % 10;
    return dv1 == digitAt(d, 9) && dv2 == digitAt(d, 10);
}

bool validaCNPJ(const QString& number)
{
    QString d;
    if (const std::optional<bool> verdict = precheck(number, 14, d))
        return *verdict;
    static const int first[12] = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static const int second[13] = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    return checkDigit(d, first, 12) == digitAt(d, 12) && checkDigit(d, second, 13) == digitAt(d, 13);
}
