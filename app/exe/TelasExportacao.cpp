#include "app/exe/TelasExportacao.h"

#include "app/ui/RegistroTelas.h"
#include "export/text/ui/UformGerarArquivos.h"

void RegistraTelasExportacao(std::function<TContextoGerador()> contexto)
{
    RegistroTelas::registra(QStringLiteral("TFrmGerarArquivos"), [contexto]() -> QWidget* {
        const TContextoGerador c = contexto();
        if (!c.Conexao)
            return nullptr;
        return new TFrmGerarArquivos(c);
    });
}
