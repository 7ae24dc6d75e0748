#include "app/exe/TelasExportacao.h"

#include "app/BaseDados.h"
#include "app/uAppException.h"
#include "app/ui/RegistroTelas.h"
#include "export/text/ui/UformGerarArquivos.h"

#include <exception>

void RegistraTelasExportacao()
{
    RegistroTelas::registra(QStringLiteral("TFrmGerarArquivos"), []() -> QWidget* {
        if (!DM)
            return nullptr;
        TContextoGerador c;
        c.Conexao = &DM->Conexao.banco();
        // Without the previous exercise the annex calculations use the values stored for it.
        try {
            c.ConexaoAnt = &DM->ConexaoAnt.banco();
        } catch (const std::exception&) {
            c.ConexaoAnt = nullptr;
        }
        c.pastaDados = RetornaCaminho(QStringLiteral("D"));
        c.pastaTabelas = RetornaCaminho(QStringLiteral("TD"));
        return new TFrmGerarArquivos(c);
    });
}
