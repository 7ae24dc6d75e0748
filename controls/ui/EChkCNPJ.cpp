/*
 * Plugs ValidaCNPJ into the shared number checker as its test.
 */
#include "controls/ui/EChkCNPJ.h"

TEvCheckCNPJ::TEvCheckCNPJ(QObject* parent) : TEvCheckNumber(&ValidaCNPJ, parent) {}
