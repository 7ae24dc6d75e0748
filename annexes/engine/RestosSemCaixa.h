#pragma once

// The unpaid commitments of the exercise registered without cash, which the education and health
// annexes deduct from the spending that counts for their minimums.
namespace RestosSemCaixa {

// What the source's cash at the date leaves uncovered of the amount still payable there: 0 when the
// cash covers it, and never more than the payable amount itself, so that a source whose cash is
// negative cannot deduct commitments that do not exist.
double descoberto(double apagar, double caixa);

} // namespace RestosSemCaixa
