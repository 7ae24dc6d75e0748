#pragma once

#include "controls/CheckDigits.h"
#include "controls/ui/EvCheckNumber.h"

// Checks the CPF of a person by its check digits; see ValidaCPF for what passes.
class TEvCheckCPF : public TEvCheckNumber
{
    Q_OBJECT
public:
    explicit TEvCheckCPF(QObject* parent = nullptr);

    static bool IsValid(const QString& number) { return ValidaCPF(number); }
    // The number as written, with or without punctuation.
    QString CPF() const { return Number(); }
    void SetCPF(const QString& number) { SetNumber(number); }
};
