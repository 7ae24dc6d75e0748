#pragma once

#include <QString>
#include <QVariantList>

class FbStatement;

// What the LOA and the annual accounts read of the budget law (DESORC A) in the same way: the
// appropriations walked from a body down to an action, one statement per level that is prepared
// once and run for every row of the level above with that row's codes bound; the expense groups;
// the programs of a function and subfunction with their amount split in two.
class OrcamentoXml
{
public:
    // The levels of the walk; each one's statement takes the codes of the row above it.
    enum class Nivel {
        Orgaos,     // PODER, ORGAO, ORGAONOME (TABORGAO)
        Unidades,   // PODER, ORGAO, UNIDADE, UNIDADENOME (TABUNIDADE) of a body
        Funcoes,    // PODER, ORGAO, UNIDADE, FUNCAO of a unit
        Subfuncoes, // ... SUBFUNCAO of a function
        Programas,  // ... PROGRAMA, PROGRAMANOME (TABPROGRAMA) of a subfunction
        Acoes,      // TIPO, PROJATIV, PROJATIVNOME (TABPROJATIV) and the sum of DOTAC of a program
    };

    // The level's statement, its rows in code order; `condicao`, when given, is one more condition
    // on the appropriations ("A.FUNCAO <> '99'"), the program's own text.
    static QString consulta(Nivel nivel, const char* condicao = nullptr);
    // The values the statement of the level below `nivel` takes, from the current row of `st` (a
    // row of `nivel`'s statement).
    static QVariantList chave(const FbStatement& st, Nivel nivel);
    // The codes of a unit run together: PODER, ORGAO and UNIDADE of the current row.
    static QString codigoUnidade(const FbStatement& st);
    // FUNCAO and the sum of DOTAC of each function of a unit (the key of a unit row).
    static QString dotacaoPorFuncao();

    // Every expense group of TABGRUPO with the sum of the law's appropriations in it (0 without
    // any): GRUPO, NOME, ORCADO.
    static const char kDespesasPorGrupo[];

    // The programs of one function and subfunction (bound twice, in that order) with their amount
    // split in two: the first column takes the appropriations that meet `condicao1`, the second
    // those that meet `condicao2`; an appropriation whose join finds no row is in neither.
    struct Divisao
    {
        const char* juncao;
        const char* coluna1;
        const char* condicao1;
        const char* coluna2;
        const char* condicao2;
    };
    // Projects (actions of kind '1') against activities (every other action, one without a kind
    // too): VALORPROJETO, VALORATIVIDADE.
    static const Divisao kProjetosAtividades;
    // Ordinary resources (links of kind 'R' or without a kind) against earmarked ones (any other
    // kind, an empty one too): VALORORDINARIO, VALORVINCULADO.
    static const Divisao kOrdinariosVinculados;
    static QString consultaDivisao(const Divisao& divisao);

    // Runs `st` with `valores` bound and hands each row to `linha`, then closes the cursor.
    template <class Linha> static void percorre(FbStatement& st, const QVariantList& valores, Linha&& linha);
};

#include "platform/FbStatement.h"

template <class Linha> void OrcamentoXml::percorre(FbStatement& st, const QVariantList& valores, Linha&& linha)
{
    st.execute(valores);
    while (st.fetch())
        linha();
    st.close();
}
