#pragma once

#include "export/text/uDMGerarArquivos.h"

#include <functional>

// Registers the export screens with the main window's screen registry. `contexto` is asked each
// time a generator screen opens, so it sees the connections and folders of that moment.
void RegistraTelasExportacao(std::function<TContextoGerador()> contexto);
