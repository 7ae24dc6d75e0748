#include "app/exe/TelasDemonstrativos.h"

#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "platform/SqlConnection.h"
#include "statements/RegistroImpressoes.h"

// One line per screen or report module. A screen:
//     RegistroTelas::registra(QStringLiteral("TFrmQuadro7"), [] { return new TelaQuadro7; });
// A report module, given what the list read (RegistroImpressoes::Contexto):
//     RegistroImpressoes::registra(QStringLiteral("TdmQuadro5"), [](const auto& c) { Quadro5(*c.conexao).imprimir();
//     });
void registraTelasDemonstrativos() {}
