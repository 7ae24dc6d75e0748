#include "annexes/rgf/AnexosRgf.h"

#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "annexes/rgf/RgfAnexo2.h"
#include "annexes/rgf/RgfAnexo3.h"
#include "annexes/rgf/RgfAnexo4.h"
#include "annexes/rgf/RgfAnexo5.h"

void registraAnexosRgf(ServicoAnexos& servico)
{
    servico.registra(Anexo::RgfAnexo1, &RgfAnexo1::garante);
    servico.registra(Anexo::RgfAnexo2, &RgfAnexo2::garante);
    servico.registra(Anexo::RgfAnexo3, &RgfAnexo3::garante);
    servico.registra(Anexo::RgfAnexo4, &RgfAnexo4::garante);
    servico.registra(Anexo::RgfAnexo5, &RgfAnexo5::garante);
}
