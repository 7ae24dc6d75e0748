#include "app/exe/TelasDemonstrativos.h"

#include "app/Caminhos.h"
#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "platform/SqlConnection.h"
#include "statements/RegistroImpressoes.h"
#include "statements/ui/TelaAnexos012_2016.h"
#include "statements/ui/TelaAta.h"
#include "statements/ui/TelaConverteXlsaXml.h"
#include "statements/ui/TelaLicitacaoEnvioMes.h"
#include "statements/ui/TelaNotaExplicativa.h"
#include "statements/ui/TelaProcessosLic.h"
#include "statements/ui/TelaQuadro7.h"
#include "statements/ui/TelaRelContrato.h"

// One line per screen or report module, for instance
//     RegistroTelas::registra(QStringLiteral("TFrmQuadro7"), [] { return new TelaQuadro7; });
//     RegistroImpressoes::registra(QStringLiteral("TdmQuadro5"), [](auto& c) { Quadro5(*c.conexao).imprimir(); });
// where c is the RegistroImpressoes::Contexto the list fills for the module.
void registraTelasDemonstrativos()
{
    RegistroTelas::registra(QStringLiteral("TFrmAnexos012_2016"), []() -> QWidget* {
        return moduloDados ? new TelaAnexos012_2016({&moduloDados->m_conexao, &moduloDados->m_cdsAux,
                                                     &moduloDados->m_store, retornaCaminho(QStringLiteral("D"))})
                           : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmNotaExplicativa"), []() -> QWidget* {
        return moduloDados ? new TelaNotaExplicativa(moduloDados->m_conexao) : nullptr;
    });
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
    RegistroTelas::registra(QStringLiteral("TFrmQuadro7"), []() -> QWidget* {
        return moduloDados
                   ? new TelaQuadro7(moduloDados->m_conexao, moduloDados->m_store, retornaCaminho(QStringLiteral("D")))
                   : nullptr;
    });
    RegistroTelas::registra(QStringLiteral("TFrmConverteXLSaXML"), []() -> QWidget* {
        return moduloDados ? new TelaConverteXlsaXml(moduloDados->m_conexao) : nullptr;
    });
}
