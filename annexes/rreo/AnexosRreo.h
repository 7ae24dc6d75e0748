#pragma once

class ServicoAnexos;

// Registers the RREO annexes this library computes in the "make sure annex N is stored" service.
void registraAnexosRreo(ServicoAnexos& servico);
