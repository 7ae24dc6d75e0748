#include "app/exe/Telas.h"

#include "app/ui/RegistroTelas.h"
#include "app/ui/UCaminhoNotas.h"

void RegistraTelas()
{
    RegistroTelas::registra(QStringLiteral("TfrmCaminhoNotas"), [] { return new TfrmCaminhoNotas; });
}
