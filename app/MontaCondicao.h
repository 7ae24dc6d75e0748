#pragma once

#include <QString>

// Appends one condition to a search statement: " WHERE " when the statement holds no "WHERE" yet,
// " AND " otherwise. With `UsaLike` and `Texto` (the search dialog's form) the value has every blank
// turned into "_", is trimmed, gets a trailing "%" and is quoted as an SQL string literal, so a typed
// apostrophe ("d'agua") is searched for, never taken as SQL. The other forms append a number:
// a value that is not a plain number throws std::invalid_argument.
QString MontaCondicao(const QString& SQL, const QString& Campo, const QString& Valor, bool UsaLike, bool Texto);

// `value` as an SQL string literal: enclosed in apostrophes, with every apostrophe doubled.
QString QuotedSql(const QString& value);
