#pragma once

class SecaoContasAnuais;

// The budget as the law approved it, the first two sections of the annual accounts: the revenue
// by economic class and the expense by group in 24 fixed elements (anexo01), and the expense by
// nature (anexo02). Neither justifies nor reports anything: an empty budget gives zeros and an
// empty list.
namespace ResumoOrcamento {

// The initial estimate of each revenue class of level 2 (the first two digits of its class), the
// intra-budget classes (7 and 8) together, the Fundeb deduction ("95") with its sign turned; the
// appropriations of each expense group "1" to "6". Each class and group summed exactly and written
// once as whole currency units (an exact half to the even unit); refunds, other deductions and
// intra-budget expense always "0".
void anexo01(const SecaoContasAnuais& secao);
// One despesaA02 per nature cut to its first six digits (+ "00"), with the sum of its appropriations.
void anexo02(const SecaoContasAnuais& secao);

} // namespace ResumoOrcamento
