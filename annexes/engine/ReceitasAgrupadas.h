#pragma once

#include <QtGlobal>

#include <memory>

class FbTransaction;

// The run's grouped collections (AnnexModule::movimentosAgrupados) without a GROUP BY, whose sort of
// every collection cost most of the run (Firebird has no hashed aggregation): one reading of the
// collections (RECEIT) inside the engine sums each run of stored-together collections of a group,
// the program adds the runs up in a hash by group, and the groups (a few hundred) are written.
// Collections stored too scattered for that (few of a group one after another) are grouped by the
// database's sort instead, which then costs less.
class ReceitasAgrupadas
{
public:
    // When the reading by runs gives up: once its first `trechos` runs average fewer than
    // `linhasPorTrecho` collections each. Over a million collections the engine's reading costs about
    // 0,8 us a collection and 1 us a run, and the program 1 us a run to take it, while the sort costs
    // about 1,3 us a collection: runs of fewer than about five collections cost more than the sort.
    struct Amostra
    {
        qint64 trechos = 2048;
        qint64 linhasPorTrecho = 5;
    };

    // Fills ANEXO_RECEITA_MES in `tr` with the collections of months primeiroMes .. ultimoMes, of
    // whatever year they are dated: the sum of VAREC by FICHA, FICHADEDUZ, year and month of DTLAN
    // (ANO, MES), the rows "INSERT ... SELECT ... GROUP BY" over them gives. A null FICHADEDUZ is a
    // key of its own, and a group whose amounts are all null sums to null; the sums are exact to the
    // cent. `ano` is the database's exercise: for a few months the collections of that year are read
    // through the date index, the others (none, as a rule) by their month. Throws FbError, with the
    // server's codes when the table or one of its columns is missing, before anything is read.
    static void preenche(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes, const Amostra& amostra);
    static void preenche(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes);

    // While one is alive in the calling thread (one run of the court files), the first fill on a
    // database groups the collections of the whole year once and keeps the groups; every fill on that
    // database then writes the kept groups of its months instead of reading the collections again.
    // The annexes of such a run thus see the collections as the first reading found them. Scopes
    // nest; the innermost is used. Not copyable; ends the memory when destroyed.
    class Memoria
    {
    public:
        Memoria();
        ~Memoria();
        Memoria(const Memoria&) = delete;
        Memoria& operator=(const Memoria&) = delete;

    private:
        friend class ReceitasAgrupadas;
        struct Dados;
        std::unique_ptr<Dados> m_dados;
        Memoria* m_anterior;
    };
};
