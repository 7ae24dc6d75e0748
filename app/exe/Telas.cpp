#include "app/exe/Telas.h"

#include "app/exe/TelasExportacao.h"

#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaCaminhoNotas.h"
#include "registrations/ui/TelaEntidade.h"
#include "registrations/ui/TelaFundos.h"

void registraTelas()
{
    registraTelasExportacao();
    RegistroTelas::registra(QStringLiteral("TfrmCaminhoNotas"), [] { return new TelaCaminhoNotas; });
    RegistroTelas::registra(QStringLiteral("TFrmEntidade"), []() -> QWidget* {
        return moduloDados ? new TelaEntidade(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmFundos"), []() -> QWidget* {
        return moduloDados ? new TelaFundos(moduloDados->m_conexao) : nullptr;
    });
}
