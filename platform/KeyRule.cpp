/*
 * Decides from the program's arguments whether the key column rule holds, and from a column's name
 * whether it applies.
 */
#include "platform/KeyRule.h"

#include <QCoreApplication>

namespace {
// Kept apart from the list so that an empty command line can also be set.
bool g_overridden = false;
QStringList g_arguments;
} // namespace

void KeyRule::setCommandLine(const QStringList& arguments)
{
    g_overridden = true;
    g_arguments = arguments;
}

void KeyRule::resetCommandLine()
{
    g_overridden = false;
    g_arguments.clear();
}

bool KeyRule::inForce()
{
    const QStringList args = g_overridden ? g_arguments : QCoreApplication::arguments();
    const bool dadize = args.size() > 2 && args.at(2) == QLatin1String("dadize");
    const bool ignorapk = args.size() > 3 && args.at(3) == QLatin1String("ignorapk");
    return !dadize || ignorapk;
}

bool KeyRule::covers(const QString& columnName)
{
    // Tested untrimmed: " PK_X" is not covered, while " db " is.
    if (columnName.startsWith(QLatin1String("PK_")))
        return true;
    return columnName.trimmed().compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0;
}
