#pragma once

#include <QtGlobal>

#include <functional>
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

    // The groups of every collection of the database of `tr` that has a date, whatever its year, read
    // by runs, for a run that keeps them for all its annexes (ExecucaoAnexos::coletasGuardadas). Nothing
    // where they are stored too scattered for the reading by runs, or a column is missing: the caller
    // then reads them as without them.
    static std::unique_ptr<Agrupadas> todas(FbTransaction& tr, const Amostra& amostra);
    // preenche(), but where `guardadas` gives groups (asked only once the table is known to be there),
    // writing its groups of those months instead of reading the collections.
    static void preenche(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes,
                         const std::function<const Agrupadas*()>& guardadas);
    // The groups of the collections of months primeiroMes .. ultimoMes (1 to 12) of the database of
    // `tr`, of whatever year they are dated, read for the caller alone: by runs, as preenche() reads
    // them (`ano` the database's exercise), else, where they are stored too scattered for that, sorted
    // by the database. Throws FbError when the collections' table or one of its columns is missing.
    static std::unique_ptr<Agrupadas> dosMeses(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes,
                                               const Amostra& amostra);
    static std::unique_ptr<Agrupadas> dosMeses(FbTransaction& tr, int ano, int primeiroMes, int ultimoMes);
};
