#pragma once

#include "controls/CheckDigits.h"
#include "controls/ui/EvCheckNumber.h"

// Checks the CNPJ of a company or public body by its check digits; see ValidaCNPJ for what passes.
class TEvCheckCNPJ : public TEvCheckNumber
{
    Q_OBJECT
public:
    explicit TEvCheckCNPJ(QObject* parent = nullptr);

    static bool IsValid(const QString& number) { return ValidaCNPJ(number); }
    // The number as written, with or without punctuation.
    QString CNPJ() const { return Number(); }
    void SetCNPJ(const QString& number) { SetNumber(number); }
};
