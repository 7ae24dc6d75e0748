#pragma once

// The options every annex module is created with. The callers of this system pass the defaults.
struct OpcoesAnexo
{
    bool apaga = true;    // the period's stored rows are replaced by the run's
    int divisor = 1;      // every amount read is divided by it (1 reais, 1000 thousands); must be > 0
    bool notaExp = false; // print the explanatory note
    bool errata = false;  // print the errata
};
