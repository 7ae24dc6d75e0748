#pragma once

#include <QString>

// What the user chose on the generator screen for one run: the court files ticked (named after
// their check boxes), entity or fund, original or regeneration, the output folder.
struct EscolhasGeracao
{
    bool ckAnexo01Despesa = false;
    bool ckAnexo01Receita = false;
    bool ckAnexo14 = false;
    bool ckPessoas = false;
    bool ckAnexo03 = false;
    bool ckAnexo04 = false;
    bool ckAnexo06 = false;
    bool ckAnexo07 = false;
    bool ckAnexo08 = false;
    bool ckAnexo10 = false; // kept, but no court file comes from it
    bool ckAnexo11 = false;
    bool ckAnexo12 = false;
    bool ckAnexo15 = false;
    bool ckAnexo16 = false;
    bool ckAnexo17 = false;
    bool ckAnexo18 = false;
    bool ckAnexo19 = false;
    bool ckAnexo29 = false;
    bool ckAnexo30 = false;
    bool ckAnexo31 = false;
    bool ckAnexo32 = false;
    bool ckAnexo33 = false;
    bool ckAnexo35 = false;
    bool ckAnexo36 = false;
    bool ckAnexo39 = false;

    bool vTipoEntidade = true;
    bool vTipoFundo = false;
    bool vOriginal = true;
    bool vRegeracao = false;
    bool vMarcaRemessa = false;
    QString vEntidade; // "0000 - CONSOLIDADO", "0001 - PREFEITURA MUNICIPAL", ...
    QString vFundo;
    QString vLocal;
};
