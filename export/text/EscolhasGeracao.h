#pragma once

#include <QString>

// What the user chose on the generator screen for one run: the court files ticked (named after
// their check boxes), entity or fund, original or regeneration, the output folder.
struct TEscolhasGeracao
{
    bool CkAnexo01Despesa = false;
    bool CkAnexo01Receita = false;
    bool CkAnexo14 = false;
    bool CkPessoas = false;
    bool CkAnexo03 = false;
    bool CkAnexo04 = false;
    bool CkAnexo06 = false;
    bool CkAnexo07 = false;
    bool CkAnexo08 = false;
    bool CkAnexo10 = false; // kept, but no court file comes from it
    bool CkAnexo11 = false;
    bool CkAnexo12 = false;
    bool CkAnexo15 = false;
    bool CkAnexo16 = false;
    bool CkAnexo17 = false;
    bool CkAnexo18 = false;
    bool CkAnexo19 = false;
    bool CkAnexo29 = false;
    bool CkAnexo30 = false;
    bool CkAnexo31 = false;
    bool CkAnexo32 = false;
    bool CkAnexo33 = false;
    bool CkAnexo35 = false;
    bool CkAnexo36 = false;
    bool CkAnexo39 = false;

    bool vTipoEntidade = true;
    bool vTipoFundo = false;
    bool vOriginal = true;
    bool vRegeracao = false;
    bool vMarcaRemessa = false;
    QString vEntidade; // "0000 - CONSOLIDADO", "0001 - PREFEITURA MUNICIPAL", ...
    QString vFundo;
    QString vLocal;
};
