#include "app/exe/Telas.h"

#include "app/exe/TelasExportacao.h"

#include "app/BaseDados.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/UCaminhoNotas.h"
#include "registrations/ui/TelaEntidade.h"
#include "registrations/ui/TelaFundos.h"

void RegistraTelas()
{
    RegistraTelasExportacao();
    RegistroTelas::registra(QStringLiteral("TfrmCaminhoNotas"), [] { return new TfrmCaminhoNotas; });
    RegistroTelas::registra(QStringLiteral("TFrmEntidade"),
                            []() -> QWidget* { return DM ? new TelaEntidade(DM->Conexao) : nullptr; });
    RegistroTelas::registra(QStringLiteral("TFrmFundos"),
                            []() -> QWidget* { return DM ? new TelaFundos(DM->Conexao) : nullptr; });
}
