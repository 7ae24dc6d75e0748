/*
 * Hands the service one entry for each of annexes 1 to 5 of the RGF. Annexes 2, 3 and 4 go through
 * the period entry, which derives the period from the request's days and carries its own refusal
 * text; 1 and 5 use the service's general entry.
 */
#include "annexes/rgf/AnexosRgf.h"

#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "annexes/rgf/RgfAnexo3.h"
#include "annexes/rgf/RgfAnexo4.h"
#include "annexes/rgf/RgfAnexo5.h"

void registraAnexosRgf(ServicoAnexos& servico)
{
    servico.registra(Anexo::RgfAnexo1, ServicoAnexos::entradaDe<RgfAnexo1>());
    servico.registra(Anexo::RgfAnexo2,
                     AnexoRgfPeriodo::entrada<RgfAnexo2>(QStringLiteral("Período inválido para o ANEXO II - RGF.")));
    servico.registra(Anexo::RgfAnexo3,
                     AnexoRgfPeriodo::entrada<RgfAnexo3>(QStringLiteral("Período inválido para o anexo do RGF.")));
    servico.registra(Anexo::RgfAnexo4,
                     AnexoRgfPeriodo::entrada<RgfAnexo4>(QStringLiteral("Período inválido para o anexo do RGF.")));
    servico.registra(Anexo::RgfAnexo5, ServicoAnexos::entradaDe<RgfAnexo5>());
}
