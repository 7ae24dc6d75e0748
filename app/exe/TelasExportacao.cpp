#include "app/exe/TelasExportacao.h"

#include "app/Caminhos.h"
#include "app/ModuloDados.h"
#include "app/ui/RegistroTelas.h"
#include "export/text/ui/TelaGerarArquivos.h"
#include "export/xml/ui/TelaGeraXml.h"

void registraTelasExportacao()
{
    RegistroTelas::registra(QStringLiteral("TFrmGerarArquivos"), []() -> QWidget* {
        if (!moduloDados)
            return nullptr;
        ContextoGerador c;
        c.conexao = &moduloDados->m_conexao;
        c.conexaoAnt = &moduloDados->m_conexaoAnt;
        c.pastaDados = retornaCaminho(QStringLiteral("D"));
        c.pastaTabelas = retornaCaminho(QStringLiteral("TD"));
        // The exercise of the program's settings ([BRUX] ano), which named the database opened.
        c.exercicio = [] { return moduloDados ? moduloDados->m_mexer : QString(); };
        return new TelaGerarArquivos(c);
    });
    RegistroTelas::registra(QStringLiteral("TFrmGeraXML"), []() -> QWidget* {
        return moduloDados ? new TelaGeraXml(
                                 {&moduloDados->m_conexao, &moduloDados->m_store, retornaCaminho(QStringLiteral("D"))})
                           : nullptr;
    });
}
