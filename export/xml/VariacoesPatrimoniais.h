#pragma once

#include "export/xml/BlocoDemonstrativo.h"

class SecaoContasAnuais;

// The statement of patrimonial variations, section 12 of the annual accounts (anexo15): the
// increasing variations (record type "10" of "DVP_ANEXO15_AUMENT.XML"), the decreasing ones ("20" of
// "DVP_ANEXO15_DIMINUT.XML") and the qualitative ones ("30" of "DVP_ANEXO15_QUALIT.XML"), each for the
// current and the previous exercise, every line preceded by the reference to the statement's
// explanatory note (origin 'BL15'; the interest on loans granted always cites note 12).
//
// Without the qualitative statement the section stays empty and nothing is reported. A missing
// increasing or decreasing statement is reported and its lines are written "0.00".
namespace VariacoesPatrimoniais {

void anexo15(const SecaoContasAnuais& secao);
// The three blocks of anexoDados15.
const Blocos& blocos();

} // namespace VariacoesPatrimoniais
