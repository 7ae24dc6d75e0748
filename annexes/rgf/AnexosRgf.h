#pragma once

class ServicoAnexos;

// Registers the fiscal-management annexes this library computes in the "make sure annex N is
// stored" service.
void registraAnexosRgf(ServicoAnexos& servico);
