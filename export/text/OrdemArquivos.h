#pragma once

#include "export/text/EscolhasGeracao.h"
#include "export/text/EscritorArquivo.h"

#include <QString>
#include <vector>

// The court files in the order a run writes them. A new writer joins by filling its factory in
// the table (ordemArquivos.cpp); a file whose writer does not exist yet is neither offered on the
// screen nor counted in the progress.
struct ArquivoDaOrdem
{
    QString caixa;                  // the screen's check box and the choice's name ("ckAnexo03")
    bool EscolhasGeracao::*marcado; // the choice that asks for the file
    FabricaEscritor fabrica;        // nullptr while the writer does not exist
    bool soBimestresRgf;            // written only in bimesters 02, 03, 04 and 06
};

const std::vector<ArquivoDaOrdem>& ordemArquivos();
// True when the file of the check box `caixa` has a writer.
bool escritorExiste(const QString& caixa);
