/*
 * Hands validaCPF to CheckNumber as the rule it applies.
 */
#include "controls/ui/CheckCPF.h"

CheckCPF::CheckCPF(QObject* parent) : CheckNumber(&validaCPF, parent) {}
