/*
 * Plugs ValidaCPF into the shared number checker as its test.
 */
#include "controls/ui/EChkCPF.h"

TEvCheckCPF::TEvCheckCPF(QObject* parent) : TEvCheckNumber(&ValidaCPF, parent) {}
