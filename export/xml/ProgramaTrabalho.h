#pragma once

class SecaoContasAnuais;

// The approved budget as a program of work, sections 3 to 5 of the annual accounts. anexo06 nests
// the appropriations by body, unit, function, subfunction, program and action, each action's
// amount as a project (kind '1') or an activity (any other kind, none too); anexo07 and anexo08
// nest them by function, subfunction and program and split each program's amount into projects
// and activities (07) or ordinary resources (links of kind 'R' or none) and earmarked ones (any
// other kind, an empty one too; an appropriation without its link in VINCODIGO counts in neither).
// Function "99" (the reserves) stays out of the bodies and functions, and anexo06 also leaves out
// subfunction "999". Each level's rows come in code order; a level without rows leaves its list
// empty. Nothing is justified or reported.
namespace ProgramaTrabalho {

void anexo06(const SecaoContasAnuais& secao);
void anexo07(const SecaoContasAnuais& secao);
void anexo08(const SecaoContasAnuais& secao);

} // namespace ProgramaTrabalho
