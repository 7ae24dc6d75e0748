#include "app/exe/Telas.h"

#include "app/exe/TelasExportacao.h"

#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "app/ui/TelaCaminhoNotas.h"
#include "registrations/ui/TelaAcompObra.h"
#include "registrations/ui/TelaAditObra.h"
#include "registrations/ui/TelaCadObra.h"
#include "registrations/ui/TelaContratoObra.h"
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
    RegistroTelas::registra(QStringLiteral("TFrmCadObra"), []() -> QWidget* {
        return moduloDados ? new TelaCadObra(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmContratoObra"), []() -> QWidget* {
        return moduloDados ? new TelaContratoObra(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmAcompObra"), []() -> QWidget* {
        return moduloDados ? new TelaAcompObra(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmAditObra"), []() -> QWidget* {
        return moduloDados ? new TelaAditObra(moduloDados->m_conexao) : nullptr;
    });
}
