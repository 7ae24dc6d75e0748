#pragma once

#include <QString>

class AnnexModule;

// What a line catalogue chooses its lines, statements and sum lists by. The calculating module fills
// it in its preparation and hands it to the catalogue it creates; nothing of it is kept anywhere else.
struct ContextoCatalogo
{
    int ano = 0;    // the exercise year
    QString layout; // "S" national; anything else selects the state court's variant of uf
    QString uf;
    QString edicao;                      // a variant of the year's lines the caller picks (empty: the year's own)
    const AnnexModule* modulo = nullptr; // the running module: its period and options
    // Lines and statements kept for checking by hand (annex 8's consortium group of 2021 on): off in
    // every run of the program; only tests turn it on.
    bool depuracao = false;

    // Whether the national layout is built, as the run's variant says (VarianteAnexo::de).
    bool layoutNacional() const;
};
