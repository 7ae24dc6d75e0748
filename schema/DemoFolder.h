#pragma once

#include "schema/DemoDatabase.h"

#include <QMap>
#include <QString>
#include <functional>

// The demo installation under one folder, laid out as the program finds a local installation:
//   BRUX.INI                         [BRUX] ano (the exercise the program opens), SO_Servidor=LINUX,
//                                    Caminho_Base_Dados=<folder>/BRUX_8/
//   BRUX_8/ARQ<year>/BRUX<year>.FDB  each exercise, and the one before the first of them
//   BRUX_8/ARQ<year>/JUVYKPARAM.INI  output folders of the generators
//   BRUX_8/TABDEF/                   the court's code tables
class DemoFolder
{
public:
    struct Result
    {
        DemoDatabase::Counts current;  // the exercise the settings open
        DemoDatabase::Counts previous; // the one before it
        QMap<int, DemoDatabase::Counts> exercises;
    };

    // The exercises of the standard demo; the settings open the last one.
    static constexpr int kFirstYear = 2019;
    static constexpr int kLastYear = 2022;

    // Builds the installation for the exercises `first` to `last` (and first - 1, whose figures the
    // first one's twelve-month windows read) under `folder`, created when missing; the settings open
    // `last`.
    // Refuses a folder that already holds BRUX.INI or one of the databases, and a path that
    // holds "BRUX_8" (the settings cut the path there to find the table-definition folder).
    // A database is built under a temporary name and renamed once complete, and BRUX.INI is
    // written last, so an interrupted run leaves no installation that looks whole.
    // Returns false with a Portuguese message in `error` on any failure.
    // `schema`, when given, is a database file that already holds the schema as SchemaBuilder makes
    // it without forced writes (a test run keeps one): each exercise starts as a copy of it instead of
    // the schema being applied anew. It is read, never changed.
    static bool build(const QString& folder, int first, int last, const DemoDatabase::Options& options, Result* result,
                      QString* error, const std::function<void(const QString&)>& progress = {},
                      const QString& schema = {});
    // The installation of `year` and the one before it alone.
    static bool build(const QString& folder, int year, const DemoDatabase::Options& options, Result* result,
                      QString* error, const std::function<void(const QString&)>& progress = {},
                      const QString& schema = {})
    {
        return build(folder, year, year, options, result, error, progress, schema);
    }
};
