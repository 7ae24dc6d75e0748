#include "annexes/rgf/AnexosRgf.h"

#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rgf/RgfAnexo2.h"

void registraAnexosRgf(ServicoAnexos& servico)
{
    servico.registra(Anexo::RgfAnexo1, &RgfAnexo1::garante);
    servico.registra(Anexo::RgfAnexo2, &RgfAnexo2::garante);
}
