#pragma once

#include "platform/DialogSeam.h"
#include "platform/FbDatabase.h"

#include <QString>
#include <QVector>
#include <exception>

// Settings folder and location codes.
//
// BRUX.INI [BRUX] says where the exercise databases and the shared folders live, on this machine
// (local mode) or on a database server ("Servidor" set). The routines below find that file and
// turn the short location codes ("D" data folder, "TD" table definitions, "B" current database,
// "BA" previous database, ...) into folders or "server:path" database locations.

// Test seam: the folder taken as the executable's (empty restores the real one).
void definePastaExecutavel(const QString& pasta);
// The executable's folder, ending in a separator.
QString pastaExecutavel();

// Folder (ending in a separator) that holds the settings file nomeINI: the executable's folder,
// or, when BRUX.INI beside the executable has TERMINAL_SERVICES=S, the per-user folder
// (<APPDATA or $XDG_CONFIG_HOME or ~/.config>/Dunmoral/BRUX_8/), which receives a copy of the
// executable folder's file when it has none yet. Installs the exception handler on the way.
QString pastaINI(const QString& nomeINI = QStringLiteral("BRUX.INI"), bool forcaCopia = false);
// Full path of BRUX.INI in the folder pastaINI gives, whatever the letter case of its name.
QString arquivoBruxIni();
// [BRUX] TERMINAL_SERVICES of the BRUX.INI beside the executable, trimmed, is "S".
bool terminalServices();
// Value of an environment variable; empty when it is not set.
QString leVariavelAmbiente(const QString& nome);
// Folder or database location of a location code (compared without regard to case); the caller
// appends the file name. Empty for an unknown code in server mode. Throws std::runtime_error
// "Não é possível criar o diretório: ..." when a folder the code needs cannot be created, and
// ConvertError when a year code meets a non-numeric [BRUX] Ano.
QString retornaCaminho(const QString& codigo);
// Whether the database nomeArquivo at the location of Codigo (its first "D" read as "B", so "D"
// tests the current database and "DA" the previous one) can be attached. Never throws.
bool baseDadosExiste(const QString& nomeArquivo, const QString& codigo);
// User, password and role of the program's connections: [BRUX] User_Name, Password and RoleName
// of BRUX.INI, defaulting to the family's own account. Never written to a log or a message.
FbConnectParams parametrosConexao();

// Exceptions and database errors.
//
// Every exception that leaves an event handler reaches appException (through the application's
// notify() and the exception form), which turns the platform's and the database's English texts
// into Portuguese message boxes.

class FbError;

// A message box of the error translation: caption, text (lines joined with CR) and icon.
struct CaixaErro
{
    QString titulo = QStringLiteral("Atenção");
    QString texto;
    DialogSeam::Icon icone = DialogSeam::Information;
    // The connection seems lost ("UNABLE TO COMPLETE"): try to reconnect after the box.
    bool reconecta = false;
};

// Puts the exception form in place as the application's handler (once; later calls only
// re-point the handler). Without a user interface (tests, tools) it is a no-op.
void instalaTratadorErros();
bool tratadorErrosInstalado();
// The user interface registers how the exception form is created and made the handler.
void registraInstaladorTratador(void (*instalador)());

// The application's exception event: shows the translated message of the exception held by
// `erro`. Exceptions of unknown kinds show the generic text; nothing is swallowed silently.
void appException(std::exception_ptr erro);
// Portuguese text of a Firebird error code of the family's table; empty for other codes.
QString textoErroIB(long codigo, const QString& mensagem);
// Shows the text of the first of the error's codes that the table knows; false when none.
bool mensagemErroIB(const FbError& e);
// Box for a database-layer message (missing field, key violation, required value, ...); the
// message itself when no rule matches (empty text when the message is empty).
CaixaErro traduzErroBanco(const QString& m);
// Box for any other error's message (unknown table or column, lost connection, generic text).
CaixaErro traduzErroGeral(const QString& m);

// The data module registers how a lost connection is reopened after "UNABLE TO COMPLETE".
void registraReconexao(void (*reconecta)());

// Asks the application to end at the next turn of the event loop; tests read the request.
void solicitaTerminacao();
bool terminacaoSolicitada();
void limpaSolicitacaoTerminacao();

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
// A line feed and the message's characters from Posicao (0-based) up to and including the next
// double quote, or to the end: the constraint name as Firebird quotes it.
QString extraiNomeRestricao(const QString& mensagem, int posicao);
// DM's m_cadCli filtraDB, or empty while there is no data module.
QString filtraDBCadCli(const QString& alias, const QString& tpFiltro);
