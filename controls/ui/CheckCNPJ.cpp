/*
 * Hands validaCNPJ to CheckNumber as the rule it applies.
 */
#include "controls/ui/CheckCNPJ.h"

CheckCNPJ::CheckCNPJ(QObject* parent) : CheckNumber(&validaCNPJ, parent) {}
