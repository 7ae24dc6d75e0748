#include "app/exe/TelasDemonstrativos.h"

#include "app/Caminhos.h"
#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "statements/ui/TelaAta.h"
#include "statements/ui/TelaConverteXlsaXml.h"
#include "statements/ui/TelaLicitacaoEnvioMes.h"
#include "statements/ui/TelaProcessosLic.h"
#include "statements/ui/TelaRelContrato.h"

void registraTelasDemonstrativos()
{
    RegistroTelas::registra(QStringLiteral("TFrmProcessosLic"), []() -> QWidget* {
        return moduloDados ? new TelaProcessosLic(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmRelContrato"), []() -> QWidget* {
        return moduloDados ? new TelaRelContrato(moduloDados->m_conexao) : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmAta"),
                            []() -> QWidget* { return moduloDados ? new TelaAta(moduloDados->m_conexao) : nullptr; });
    RegistroTelas::registra(QStringLiteral("TFrmLicitacaoEnvioMes"), []() -> QWidget* {
        return moduloDados ? new TelaLicitacaoEnvioMes(moduloDados->m_conexao, retornaCaminho(QStringLiteral("D")))
                           : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmConverteXLSaXML"), []() -> QWidget* {
        return moduloDados ? new TelaConverteXlsaXml(moduloDados->m_conexao) : nullptr;
    });
}
