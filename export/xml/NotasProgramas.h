#pragma once

class SecaoContasAnuais;

// The last three sections of the annual accounts: the fixed Quadro 10, the explanatory notes and
// the programs of the multi-year plan with their indicators and actions.
namespace NotasProgramas {

// quadro10: "NÃO CONTÉM RELATÓRIO", whatever the data.
void quadro10(const SecaoContasAnuais& secao);
// quadro11: every row of NOTA_EXPLICATIVA by note number, its number as the attribute numeroNota of
// an empty numeroNotaExplicativa and its text ("SEM JUSTIFICATIVA" for none).
void quadro11(const SecaoContasAnuais& secao);
// quadro12: the plan's programs (PPA 'S') that have appropriations, in code order, each with the
// indicators of its goals ("NADA CONSTA" without any) and its actions with final appropriation,
// liquidated amount and achieved goal of the exercise (DESPESA_NIVEL runs once for all programs).
// The goals count while the plan is registered (a PPA_CADASTRO row of TIPO_LANC 'NV' and MODULO
// 'PPA', in any letter case), once whatever the number of such rows. The progress bar restarts with
// the number of programs and steps once per program. Without any program nothing is written and
// the missing programs are reported.
void quadro12(const SecaoContasAnuais& secao);

} // namespace NotasProgramas
