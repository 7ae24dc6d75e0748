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
    servico.registra(Anexo::RreoAnexo1, ServicoAnexos::entradaDe<RreoAnexo1>());
    servico.registra(Anexo::RreoAnexo3, ServicoAnexos::entradaDe<RreoAnexo3>());
    servico.registra(Anexo::RreoAnexo4, ServicoAnexos::entradaDe<RreoAnexo4>());
    // The court files ask annexes 6 and 8 with their typed amounts at 0.
    servico.registra(Anexo::RreoAnexo6, ServicoAnexos::entradaDe<RreoAnexo6>());
    servico.registra(Anexo::RreoAnexo7, ServicoAnexos::entradaDe<RreoAnexo7>());
    servico.registra(Anexo::RreoAnexo8, ServicoAnexos::entradaDe<RreoAnexo8>());
    // The court-file generator has always shown this annex's preview while it computes it.
    servico.registra(Anexo::RreoAnexo9, ServicoAnexos::entradaDe<RreoAnexo9>(true));
    // The files carry this exercise's figures alone: no previous exercise, no balances.
    servico.registra(Anexo::RreoAnexo12, ServicoAnexos::entradaCom([](const PedidoAnexo& pedido) {
                         PedidoAnexo doExercicio = pedido;
                         doExercicio.conexaoAnterior = nullptr;
                         return std::make_unique<RreoAnexo12>(doExercicio);
                     }));
}
