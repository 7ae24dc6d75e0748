#pragma once

#include "annexes/engine/MemoriaDaExecucao.h"

#include <QtGlobal>

#include <memory>
#include <vector>

class FbDatabase;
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

    // A group of the collections as the fills write it into ANEXO_RECEITA_MES: the sum of VAREC of a
    // sheet, deducted sheet, year and month, in whole units of VAREC's scale.
    struct Grupo
    {
        int ficha = 0;      // 0 for a null sheet
        int fichaDeduz = 0; // 0 for a null deducted sheet
        bool semFicha = false;
        bool semDeduz = false;
        int ano = 0;
        int mes = 0;
        qint64 valor = 0;
        bool temValor = false; // false: every amount of the group is null
    };
    // The groups of every collection of a database with a date, whatever its year, in the order of
    // their keys; `escala` is the number of decimals of their sums.
    struct Agrupadas
    {
        int escala = 0;
        std::vector<Grupo> grupos;
    };

    // While one is alive in the calling thread (one run of the court files), the first fill on a
    // database groups the collections of the whole year once and keeps the groups; every fill on that
    // database then writes the kept groups of its months instead of reading the collections again.
    // The annexes of such a run thus see the collections as the first reading found them. Scopes
    // nest; the innermost is used. Not copyable; ends the memory when destroyed.
    struct Bases;
    using Memoria = MemoriaDaExecucao<Bases>;

    // The groups the innermost memory of the calling thread keeps of the database of `tr`, grouped
    // here first when no fill on that database has yet: the collections of every year, for a caller
    // that sums them in the program. Nothing without a memory, or when the collections cannot be
    // grouped by runs there (stored too scattered, or a column missing): the caller then reads them
    // itself. The groups live as long as the memory.
    static const Agrupadas* emMemoria(FbTransaction& tr, const Amostra& amostra);
    static const Agrupadas* emMemoria(FbTransaction& tr);
    // Whether the innermost memory of the calling thread already keeps the groups of the database
    // `db`, read by runs: a fill on it then only writes them. Reads nothing and groups nothing; false
    // without a memory, before a first fill or emMemoria() on the database, or when its reading gave
    // up there.
    static bool naMemoria(const FbDatabase& db);
    // The groups of every collection of the database of `tr`, whatever its year: the innermost
    // memory's where there is one, else read here by runs for the caller alone (`lidas` keeps them).
    // Nothing when the collections cannot be grouped by runs (stored too scattered, or a column
    // missing): the caller then groups them itself.
    static const Agrupadas* todas(FbTransaction& tr, std::unique_ptr<Agrupadas>& lidas);

private:
    struct Guardadas;
    static Guardadas* guardadas(FbTransaction& tr, const Amostra& amostra);
};

extern template class MemoriaDaExecucao<ReceitasAgrupadas::Bases>;
