#pragma once

#include <QString>

// Appends one condition to a search statement: " WHERE " when the statement holds no "WHERE" yet,
// " AND " otherwise. With `usaLike` and `texto` (the search dialog's form) the value has every blank
// turned into "_", is trimmed, gets a trailing "%" and is quoted as an SQL string literal, so a typed
// apostrophe ("d'agua") is searched for, never taken as SQL. The other forms append a number
// (`usaLike` alone: the number's text followed by "%", as a quoted pattern): a value that is not a
// plain number throws std::invalid_argument.
QString montaCondicao(const QString& sql, const QString& campo, const QString& valor, bool usaLike, bool texto);

// `value` as an SQL string literal: enclosed in apostrophes, with every apostrophe doubled.
QString quotedSql(const QString& value);
