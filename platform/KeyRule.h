#pragma once

#include <QString>
#include <QStringList>

// The family's databases give many tables a surrogate key column "PK_..." filled by a trigger and,
// where a database holds several entities, a column DB with the entity index. Wherever the dataset
// layer derives metadata from the database it treats such columns as never required and never part
// of a primary or unique key, so new rows can be posted without them and rows are never located by
// them when updates are applied.
//
// The rule is lifted when the program is started with "dadize" as its second parameter, unless the
// third is "ignorapk" (both exact): the database's own NOT NULL flags and keys are then used as they
// come. Parameters count as the platform counts them: 0 is the program itself.
class KeyRule
{
public:
    // Replaces the command line the rule looks at (tests, or a program that rewrites its arguments).
    // Until it is called the rule reads QCoreApplication::arguments().
    static void setCommandLine(const QStringList& arguments);
    // Back to QCoreApplication::arguments().
    static void resetCommandLine();

    // True unless the command line lifts the rule.
    static bool inForce();
    // True when the column's name is covered: it begins with "PK_" (exact case), or it is "DB" in any
    // letter case once surrounding blanks are removed. Says nothing about whether the rule is in force.
    static bool covers(const QString& columnName);
    // inForce() && covers(columnName): the column is neither required nor part of a key.
    static bool exempts(const QString& columnName) { return covers(columnName) && inForce(); }
};
