#pragma once

#include "platform/BoundSql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Lists in statement text with every value a bound parameter: the text holds only the program's own
// column names and conditions and "?" marks, never a value.
namespace SqlList {
// "?, ?, ?": `count` marks for an "IN (...)" or a VALUES list; empty when count is below 1.
QString marks(int count);
// `condition` written `count` times, joined by `separator`: "PKEMP = ? OR PKEMP = ?", the lot of
// keys one prepared statement binds. Empty when count is below 1.
QString repeated(const QString& condition, int count, const QString& separator);
// "(column IN (?, ?))" binding `values`; empty when there is no value.
BoundSql in(const QString& column, const QVariantList& values);
// "(column LIKE CAST(? AS VARCHAR(n)) OR ...)" matching a prefix from a ";"-separated list the user
// keeps: each item trimmed and upper-cased (a to z only; accented letters keep their case) and bound
// as "item%", n its length, so that a prefix as long as the column still binds. Empty items are
// skipped, since "LIKE '%'" would match every row; empty when the list holds no item at all.
BoundSql anyPrefix(const QString& column, const QString& list);
// The items of such a list as anyPrefix binds them, without their "%": trimmed, upper-cased, the
// empty ones skipped.
QStringList prefixItems(const QString& list);
// anyPrefix over items already taken from a list (prefixItems); empty when there is none.
BoundSql anyPrefix(const QString& column, const QStringList& items);
// 'text' as an SQL string literal, each quote in it doubled: for the statements that still carry the
// program's own constants (a catalogue's codes, a period's dates) in their text. A value from a user,
// a file or the database is bound instead, never written through this.
QString literal(const QString& text);
// `statement` with each value written in place of its mark: a text as literal(), a date as its
// 'dd.MM.yyyy' literal, a number as written. For a condition built from the program's own constants
// that must reach a statement still kept as text alone, and for tests that show such a text; no mark
// may stand inside a literal of `statement`, and the values must be as many as its marks.
QString inlined(const BoundSql& statement);
} // namespace SqlList
