#include "app/exe/TelasExportacao.h"

#include "app/BaseDados.h"
#include "app/uAppException.h"
#include "app/ui/RegistroTelas.h"
#include "export/text/ui/UformGerarArquivos.h"

void RegistraTelasExportacao()
{
    RegistroTelas::registra(QStringLiteral("TFrmGerarArquivos"), []() -> QWidget* {
        if (!DM)
            return nullptr;
        TContextoGerador c;
        c.Conexao = &DM->Conexao;
        c.ConexaoAnt = &DM->ConexaoAnt;
        c.pastaDados = RetornaCaminho(QStringLiteral("D"));
        c.pastaTabelas = RetornaCaminho(QStringLiteral("TD"));
        return new TFrmGerarArquivos(c);
    });
}
