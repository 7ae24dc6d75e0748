#pragma once

#include <QString>

// What a line catalogue chooses its lines, statements and sum lists by: plain values the calculating
// module fills in its preparation and hands to the catalogue it creates. A catalogue that needs more
// of the run (the period, an entity's condition) is given those values too, never the module.
struct ContextoCatalogo
{
    int ano = 0;    // the exercise year
    QString layout; // "S" national; anything else selects the state court's variant of uf
    QString uf;
    QString edicao; // a variant of the year's lines the caller picks (empty: the year's own)
    // Lines and statements kept for checking by hand (annex 8's consortium group of 2021 on): off in
    // every run of the program; only tests turn it on.
    bool depuracao = false;

    // Whether the national layout is built, as the run's variant says (VarianteAnexo::de).
    bool layoutNacional() const;
};
