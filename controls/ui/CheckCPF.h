#pragma once

#include "controls/CheckDigits.h"
#include "controls/ui/CheckNumber.h"

// Checks the CPF of a person by its check digits; see validaCPF for what passes.
class CheckCPF : public CheckNumber
{
    Q_OBJECT
public:
    explicit CheckCPF(QObject* parent = nullptr);

    static bool isValid(const QString& number) { return validaCPF(number); }
    // The number as written, with or without punctuation.
    QString cpf() const { return number(); }
    void setCPF(const QString& number) { setNumber(number); }
};
