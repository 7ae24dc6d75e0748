#pragma once

class SecaoContasAnuais;

// Sections 6 to 8 of the annual accounts. anexo09: each body and unit with its appropriations per
// government function, 23 fixed elements (the functions without element, "02", "03", "05", "07",
// "21" and "99" among them, are not written). anexo10: each revenue code, cut to its first ten
// digits, with its initial estimate against what was collected in the exercise. anexo11: each
// budget unit (one with an appropriation record of the budget) and expense nature with the
// supplementary credits, the special and extraordinary credits opened and the expense committed in
// the exercise. Each writes its justification instead of its data when its first statement has no
// row; nothing is reported.
namespace ComparativoOrcamento {

void anexo09(const SecaoContasAnuais& secao);
void anexo10(const SecaoContasAnuais& secao);
// Supplementary: every positive change of kind 1 to 4 under a decree on a record with an initial
// appropriation or whose CREDITO is neither 'ES' nor 'EX'; special or extraordinary: those on a
// record without initial appropriation whose CREDITO is 'ES' or 'EX'; realised: EMPATUAL of
// DESPESA_NIVEL for the year. The procedure runs once for the whole section.
void anexo11(const SecaoContasAnuais& secao);

} // namespace ComparativoOrcamento
