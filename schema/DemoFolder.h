#pragma once

#include "schema/DemoDatabase.h"

#include <QString>
#include <functional>

// The demo installation under one folder, laid out as the program finds a local installation:
//   BRUX.INI                         [BRUX] ano, SO_Servidor=LINUX, Caminho_Base_Dados=<folder>/BRUX_8/
//   BRUX_8/ARQ<year>/BRUX<year>.FDB  the exercise, and BRUX_8/ARQ<year-1>/ the one before it
//   BRUX_8/ARQ<year>/JUVYKPARAM.INI  output folders of the generators
//   BRUX_8/TABDEF/                   the court's code tables
class DemoFolder
{
public:
    struct Result
    {
        DemoDatabase::Counts current;
        DemoDatabase::Counts previous;
    };

    // Builds the installation for `year` (and year - 1) under `folder`, created when missing.
    // Refuses a folder that already holds BRUX.INI or one of the databases, and a path that
    // holds "BRUX_8" (the settings cut the path there to find the table-definition folder).
    // A database is built under a temporary name and renamed once complete, and BRUX.INI is
    // written last, so an interrupted run leaves no installation that looks whole.
    // Returns false with a Portuguese message in `error` on any failure.
    static bool build(const QString& folder, int year, const DemoDatabase::Options& options, Result* result,
                      QString* error, const std::function<void(const QString&)>& progress = {});
};
