#pragma once

#include "app/CaixaErro.h"

#include <QString>
#include <QVector>

// The database-error translation: what a database error met while applying updates means to
// the user.

// Explains a database error met while applying updates (constraint names, deadlock and update
// conflict, required value, unknown column, the maintenance lock naming the locking user); one
// error may show more than one box. A real deadlock rolls back the data module's transactions and
// asks the program to end; an update conflict rolls them back and the program goes on.
// Always returns true.
bool trataErroBanco(const QString& mensagem);
// The boxes trataErroBanco shows for a message, without showing them or acting on the
// transactions (reads the parameters and the lock state from the database).
QVector<CaixaErro> caixasErroBanco(const QString& mensagem);
// Their texts joined by blank lines: the translated message for callers that report errors by
// text (the datapacket store).
QString textoErroBanco(const QString& mensagem);
// A line feed and the message's characters from `posicao` (0-based) up to and including the next
// double quote, or to the end: the constraint name as Firebird quotes it.
QString extraiNomeRestricao(const QString& mensagem, int posicao);
// The data module's client filter (CadCli::filtraDB), or empty while there is no data module.
QString filtraDBCadCli(const QString& alias, const QString& tpFiltro);
