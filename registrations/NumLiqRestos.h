#pragma once

#include "registrations/RelacaoAoSair.h"

// The data side of the liquidation numbers screen: every liquidation dated up to 31 December of
// the year before the exercise, of a commitment on an extra-budget record of the unpaid-commitments
// accounts (BALCO 3211...), with the number it had in the court's intake system (VIEWLIQ.NUMSUB_JUV,
// up to seven digits), written to VIEWLIQ by its key PKEMP and NUMSUB when the screen is left.
class NumLiqRestos : public RelacaoAoSair
{
public:
    // The connection must outlive the module.
    explicit NumLiqRestos(SqlConnection& conexao);

    // The exercise year as text, set by the opener before the list is read.
    QString m_vAno;

    // Reads the list, ordered by entity, commitment and liquidation. Throws ConvertError when
    // m_vAno is not a whole number.
    void show() override;
    // Shows only the liquidations of the commitment typed; nothing when the text is not a whole
    // number; every liquidation when it is empty.
    void editNempgChange(const QString& texto);
};
