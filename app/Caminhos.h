#pragma once

#include "platform/FbDatabase.h"
#include "platform/IniFile.h"

#include <QString>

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
// Version of the running program as "a.b.c.d"; prefixo + " (" + version + ")" when prefixo is not
// blank. Empty when the program carries no version.
QString versaoExe(const QString& prefixo = QString());
// The title the program takes once its main window has started, "JUV/YK (Vrs: a.b.c.d)": the
// application's name from then on, which plain message boxes show. It holds a slash and blanks, so
// nothing may build a file's path from the application's name.
QString tituloPrograma();

// Folder (ending in a separator) that holds the settings file nomeINI: the executable's folder,
// or, when BRUX.INI beside the executable has TERMINAL_SERVICES=S, the per-user folder
// (<APPDATA or $XDG_CONFIG_HOME or ~/.config>/Dunmoral/BRUX_8/; with USERDOMAIN "DCDUNMORAL" the
// name of the folder above the executable's, blanks as "_", comes before BRUX_8/), which receives a
// copy of the executable folder's file when it has none yet. Installs the exception handler on the
// way.
QString pastaINI(const QString& nomeINI = QStringLiteral("BRUX.INI"), bool forcaCopia = false);
// Full path of BRUX.INI in the folder pastaINI gives, whatever the letter case of its name.
QString arquivoBruxIni();
// BRUX.INI of that folder, read once for the questions the caller asks of it. Throws
// std::runtime_error with the reason (naming the file, and the key whose line is too long) when it
// cannot be read whole, since no setting of a half-read file can be trusted.
IniFile bruxIni();
// [BRUX] TERMINAL_SERVICES of the BRUX.INI beside the executable, trimmed, is "S".
bool terminalServices();
// Value of an environment variable; empty when it is not set.
QString leVariavelAmbiente(const QString& nome);
// Folder or database location of a location code (compared without regard to case); the caller
// appends the file name. Empty for an unknown code in server mode. Throws std::runtime_error
// "Não é possível criar o diretório: ..." when a folder the code needs cannot be created, and
// ConvertError when a year code meets a non-numeric [BRUX] Ano.
QString retornaCaminho(const QString& codigo);
// Whether the database nomeArquivo at the location of codigo (its first "D" read as "B", so "D"
// tests the current database and "DA" the previous one) can be attached. When it cannot, *motivo
// (when given) says why in the user's words (motivoAberturaBanco). Throws only when the file is
// held open by another program of this machine.
bool baseDadosExiste(const QString& nomeArquivo, const QString& codigo, QString* motivo = nullptr);
// User, password and role of the program's connections: [BRUX] User_Name, Password and RoleName
// of BRUX.INI, defaulting to the family's own account. Never written to a log or a message.
FbConnectParams parametrosConexao();
