#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

class FbDatabase;

// Fills a database created from the schema with one exercise of the invented municipality
// "Prefeitura Municipal de Exemplo": the client row, its entities, powers and bodies, resource
// sources, report parameters, the revenue budget with monthly collections and deductions of every
// kind the net-current-revenue annex tells apart, the expense budget with commitments,
// liquidations, payments and commitments carried from earlier exercises, bank accounts with their
// cash book and the court ledger. Everything is invented and follows from the seed alone.
//
// Scale 1 is the small demo (about two thousand revenue and two thousand expense movements a
// year); the counts grow linearly with the scale, so 500 gives about a million of each.
class DemoDatabase
{
public:
    struct Options
    {
        quint64 seed = 1;
        double scale = 1.0;
    };

    struct Counts
    {
        qint64 revenueMovements = 0; // collections and deductions (RECEIT)
        qint64 expenseMovements = 0; // commitments, liquidations and payments
        qint64 rows = 0;             // every row inserted
    };

    DemoDatabase(FbDatabase& db, int year, const Options& options);

    // Inserts the exercise's rows in a few large transactions. The database must hold the schema and
    // no data. Throws FbError on a database error; nothing of the failed transaction stays.
    Counts seed();

    // The revenue codes the demo books, as the court's table lists them ("1.1.1.8.01.1.1") with
    // their descriptions, in code order: the rows of the court's revenue table.
    static QList<QPair<QString, QString>> courtRevenueCodes();

    static QString clientName() { return QStringLiteral("Prefeitura Municipal de Exemplo"); }

private:
    // Computes the selectivity of every index from the rows just seeded.
    void updateStatistics();

    FbDatabase& m_db;
    int m_year;
    Options m_options;
};
