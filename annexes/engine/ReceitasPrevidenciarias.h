#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct VarianteAnexo;

// The revenues of the pension scheme that more than one annex names: what the net current revenue
// deducts as the servants' contributions and the compensation between schemes (RREO annex 3, every
// layout), what it leaves out of the contributions as the employer's, and what RREO annex 4 prints
// under those heads. Each is one list of revenue-code prefixes per classification of the revenue,
// which every annex and layout reads, so that two annexes of one year never disagree on what a
// servant's contribution is.
enum class ReceitaPrevidenciaria {
    ContribuicaoDosServidores = 1, // the insured servants' own contributions (active, retired, pensioners)
    ContribuicaoPatronal,          // the employer's contributions to the scheme
    CompensacaoEntreRegimes,       // the financial compensation between the general and the own schemes
};

class ReceitasPrevidenciarias
{
public:
    // The prefixes of the revenue codes (RECDIS.CODRE, with their points) of `receita` in the
    // classification a database of exercise `ano` holds: 2019 to 2021 share one, 2022 has its own.
    // Empty for a year without one (2018's codes differ by state and stay each annex's own).
    static QStringList codigos(int ano, ReceitaPrevidenciaria receita);

    // The changes of every classification's table that do not fit the table they change; empty for
    // sound tables.
    static QStringList problemasDasEdicoes();
    // The years of `variantes` (an annex's editions that read these lists) from the first
    // classification on that have none, each as a problem: a new year left without its classification.
    static QStringList problemasDasVariantes(const QVector<VarianteAnexo>& variantes);
};
