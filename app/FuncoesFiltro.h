#pragma once

#include <QString>

// Filter routines: conditions of the statements the program builds from lists the user keeps.

// SQL condition matching any prefix of a ";"-separated list:
// " (CODIGO like '1%') OR  (CODIGO like '2%')" trimmed. Items are trimmed, upper-cased (a-z only)
// and their apostrophes doubled; empty items are skipped, since "like '%'" would match every row.
// Empty when the list holds no item at all.
QString montaFiltroLike(const QString& campo, const QString& lista);
