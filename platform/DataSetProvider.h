#pragma once

#include <QString>
#include <QStringList>

class ClientDataSet;
class FbTransaction;

// The database side of ClientDataSet: runs its command text with bound parameters, builds its
// fields from the statement's columns and the table's metadata, and turns its change log into bound
// INSERT, UPDATE and DELETE statements. Callers use ClientDataSet::open(), execute() and
// applyUpdates(); this class holds the SQL work behind them.
class DataSetProvider
{
public:
    // Inside `transaction` when given, else the connection's open transaction or a read-only one of its own.
    static void open(ClientDataSet& ds, FbTransaction* transaction = nullptr);
    static void execute(ClientDataSet& ds);
    static int apply(ClientDataSet& ds, int maxErrors);

    // ":NAME" parameters replaced by "?" outside quotes and comments; names in order of use
    // (a name used twice appears twice).
    static QString positional(const QString& sql, QStringList& names);
};
