#pragma once

class SecaoContasAnuais;

// The movement of the extra-budgetary items and the additional credits of the exercise, read from
// the datasets of the resolution 012/2016 report modules (Quadro4 and Quadro5), which are created,
// opened and freed here without printing anything.
namespace ExtraCreditos {

// quadro04: advances, other values, unpaid commitments by year of origin (one exercicio04 per run
// of one ANO) and unit, deposits, treasury debits and other obligations, each group only when its
// dataset has rows; every item its balance from the previous exercise, increases and write-offs
// (capitalised SaldoExercicioAnterior, Acrescimo and Baixas in the advances group only). The period
// of the unpaid commitments is the document's exercise.
void quadro04(const SecaoContasAnuais& secao);
// quadro05: the supplementary decrees (always listed), the special and extraordinary ones (only
// when there is one) and the appropriation lines 1 and 3 to 6 by ORDEM ("0.00" for a missing line)
// with the total of lines 1, 2 and 6 added exactly. A supplementary decree without vehicle or date of
// publication is reported, vehicle first; a special one only without date.
void quadro05(const SecaoContasAnuais& secao);

} // namespace ExtraCreditos
