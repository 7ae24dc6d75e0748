#include "app/exe/Telas.h"

#include "app/exe/TelasExportacao.h"

#include "app/ui/RegistroTelas.h"
#include "app/ui/UCaminhoNotas.h"

void RegistraTelas()
{
    RegistraTelasExportacao();
    RegistroTelas::registra(QStringLiteral("TfrmCaminhoNotas"), [] { return new TfrmCaminhoNotas; });
}
