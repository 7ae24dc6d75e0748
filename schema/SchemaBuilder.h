#pragma once

#include "platform/FbDatabase.h"

#include <QString>
#include <QStringList>

// Builds the family's database from the DDL scripts embedded under :/schema, applied in name
// order. The demo generator, the tests and any tool create their databases through here.
namespace SchemaBuilder {

// The embedded scripts ("010_base.sql", ...) in the order they are applied; empty when none.
QStringList scriptNames();
// Runs every script on the attached database. Each DDL statement is committed on its own.
// Throws FbError naming the script and the first line of the statement that failed.
void apply(FbDatabase& db);
// Creates the database (WIN1252) at the location and applies the scripts; detaches at the end.
void createDatabase(const QString& location, const FbConnectParams& params = {});

// The statements of a script: split on ';' outside quotes and comments, with SET TERM changing
// the terminator around procedure and trigger bodies. Commands only the interactive tool knows
// (SET TERM, SET SQL DIALECT, SET NAMES, SET AUTODDL, COMMIT, ...) are left out.
QStringList splitStatements(const QString& script);
// Runs a script's statements in order: DML statements in one transaction, committed before the
// next DDL statement and at the end; each other statement in its own transaction. Throws FbError
// naming the script and the first line of the failing statement.
void runScript(FbDatabase& db, const QString& script, const QString& scriptName);

} // namespace SchemaBuilder
