#include "app/exe/TelasDemonstrativos.h"

#include "app/Caminhos.h"
#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "platform/SqlConnection.h"
#include "statements/RegistroImpressoes.h"
#include "statements/ui/TelaAnexos012_2016.h"

// One line per screen or report module. A screen:
//     RegistroTelas::registra(QStringLiteral("TFrmQuadro7"), [] { return new TelaQuadro7; });
// A report module, given what the list read (RegistroImpressoes::Contexto):
//     RegistroImpressoes::registra(QStringLiteral("TdmQuadro5"), [](const auto& c) { Quadro5(*c.conexao).imprimir();
//     });
void registraTelasDemonstrativos()
{
    RegistroTelas::registra(QStringLiteral("TFrmAnexos012_2016"), []() -> QWidget* {
        return moduloDados ? new TelaAnexos012_2016({&moduloDados->m_conexao, &moduloDados->m_cdsAux,
                                                     &moduloDados->m_store, retornaCaminho(QStringLiteral("D"))})
                           : nullptr;
    });
}
