#include "app/exe/Telas.h"

#include "app/exe/TelasExportacao.h"

#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaCaminhoNotas.h"

void registraTelas()
{
    registraTelasExportacao();
    RegistroTelas::registra(QStringLiteral("TfrmCaminhoNotas"), [] { return new TelaCaminhoNotas; });
}
