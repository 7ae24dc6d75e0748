#pragma once

#include <QString>

// Check-digit tests of the Brazilian taxpayer numbers: CPF (a person, 11 digits) and CNPJ (a
// company or public body, 14 digits). Blanks, ".", "-", "/" and "_" may appear anywhere (a masked
// entry); any other character makes the number invalid. A text without digits, such as the empty
// text or a blank mask, passes: an absent number is not a wrong one. A number whose digits are all
// equal is refused although its check digits would agree.

bool validaCPF(const QString& number);
bool validaCNPJ(const QString& number);
// True when every character of the text equals its first (the empty text included).
bool allDigitsEqual(const QString& digits);
