#pragma once

#include "controls/CheckDigits.h"
#include "controls/ui/CheckNumber.h"

// Checks the CNPJ of a company or public body by its check digits; see validaCNPJ for what passes.
class CheckCNPJ : public CheckNumber
{
    Q_OBJECT
public:
    explicit CheckCNPJ(QObject* parent = nullptr);

    static bool isValid(const QString& number) { return validaCNPJ(number); }
    // The number as written, with or without punctuation.
    QString cnpj() const { return number(); }
    void setCNPJ(const QString& number) { setNumber(number); }
};
