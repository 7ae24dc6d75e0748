#include "annexes/rreo/AnexosRreo.h"

#include "annexes/engine/ServicoAnexos.h"
#include "annexes/rreo/RreoAnexo1.h"
#include "annexes/rreo/RreoAnexo12.h"
#include "annexes/rreo/RreoAnexo3.h"
#include "annexes/rreo/RreoAnexo4.h"
#include "annexes/rreo/RreoAnexo6.h"
#include "annexes/rreo/RreoAnexo7.h"
#include "annexes/rreo/RreoAnexo8.h"
#include "annexes/rreo/RreoAnexo9.h"

void registraAnexosRreo(ServicoAnexos& servico)
{
    servico.registra(Anexo::RreoAnexo1, &RreoAnexo1::garante);
    servico.registra(Anexo::RreoAnexo3, &RreoAnexo3::garante);
    servico.registra(Anexo::RreoAnexo4, &RreoAnexo4::garante);
    servico.registra(Anexo::RreoAnexo6, &RreoAnexo6::garante);
    servico.registra(Anexo::RreoAnexo7, &RreoAnexo7::garante);
    servico.registra(Anexo::RreoAnexo8, &RreoAnexo8::garante);
    servico.registra(Anexo::RreoAnexo9, &RreoAnexo9::garante);
    servico.registra(Anexo::RreoAnexo12, &RreoAnexo12::garante);
}
