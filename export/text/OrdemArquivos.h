#pragma once

#include "export/text/EscolhasGeracao.h"
#include "export/text/EscritorArquivo.h"

#include <QString>
#include <vector>

// The court files in the order a run writes them, and when each is written. This table is the one
// place that knows a file's period: the driver asks it which files a bimester writes, the screen
// which boxes a page and its "Selecionar Todos" hold. A new writer joins by filling its factory in
// its row (OrdemArquivos.cpp); a file whose writer does not exist yet is neither offered on the
// screen nor counted in the progress.
struct ArquivoDaOrdem
{
    enum class Periodo {
        Mensal,       // the annex-14 pair: the month chosen on page "Mensal", in any bimester
        Bimestral,    // every bimester
        BimestresRgf, // bimesters 02, 03, 04 and 06 only (the RGF's four-monthly and six-monthly ends)
        Anual,        // the sixth bimester only (page "Anual")
    };
    enum class Todos {
        Nenhum,    // no "Selecionar Todos" ticks its box
        Bimestral, // ticked by the "Selecionar Todos" of page "Bimestral"
        Anual,     // ticked by the "Selecionar Todos" of page "Anual"
    };

    QString caixa;                  // the screen's check box and the choice's name ("CkAnexo03")
    bool EscolhasGeracao::*marcado; // the choice that asks for the file
    FabricaEscritor fabrica;        // nullptr while the writer does not exist
    Periodo periodo;
    Todos todos;

    // Whether a run of the bimester (1 to 6) writes the file when it is ticked.
    bool escritoNoBimestre(int bimestre) const;
};

const std::vector<ArquivoDaOrdem>& ordemArquivos();
// The row of the check box `caixa`, or nullptr.
const ArquivoDaOrdem* arquivoDaCaixa(const QString& caixa);
// True when the file of the check box `caixa` has a writer.
bool escritorExiste(const QString& caixa);
