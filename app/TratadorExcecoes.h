#pragma once

#include "app/CaixaErro.h"

#include <QString>
#include <QVector>
#include <exception>

// The exception handler: every exception that leaves an event handler reaches appException (through the application's
// notify() and the exception form), which turns the platform's and the database's English texts
// into Portuguese message boxes.

class FbError;

// Puts the exception form in place as the application's handler (once; later calls only
// re-point the handler). Without a user interface (tests, tools) it is a no-op.
void instalaTratadorErros();
bool tratadorErrosInstalado();
// The user interface registers how the exception form is created and made the handler.
void registraInstaladorTratador(void (*instalador)());

// The application's exception event: shows the translated message of the exception held by
// `erro`. Exceptions of unknown kinds show the generic text; nothing is swallowed silently. Work
// interrupted because the program is ending (StopRequest::Interrupted) shows no box: it is logged.
void appException(std::exception_ptr erro);
// The box appException shows for `erro` (an empty box for no exception, and for work the program's
// end interrupted), without showing it.
CaixaErro caixaDaExcecao(std::exception_ptr erro);
// Start-up cannot go on (the settings file cannot be read, the client's row cannot be read, ...):
// shows the error as appException words it, followed by "O Sistema será finalizado.", with the
// error icon, and asks the program to end as a failure. Start-up interrupted because the program was
// told to end (a question refused) is logged instead, and the program ends without failure.
void mostraFalhaNaPartida(std::exception_ptr erro);
// Portuguese text of a Firebird error code of the family's table; empty for other codes.
QString textoErroIB(long codigo, const QString& mensagem);
// Shows the text of the first of the error's codes that the table knows; false when none.
bool mensagemErroIB(const FbError& e);
// Why a database could not be opened, in the user's words: a missing file or folder, no permission,
// a read-only disk, a file of another on-disk version, a file that is no database, a server that
// does not answer; the engine's own text after a general sentence for anything else.
QString motivoAberturaBanco(const FbError& e);
// The user's words for a lost link to the database (an engine's code or, without codes, its
// English text); empty when the error is no lost link.
QString textoPerdaDeConexao(const QVector<long>& codigos, const QString& mensagem);
// Whether the codes say that the link to the database is gone (network failure, lost connection,
// attachment shut down): after its box, the handler reopens the connection when no work is open.
bool perdaDeConexao(const QVector<long>& codigos);
// Box for a database-layer message (missing field, key violation, required value, ...); the
// message itself when no rule matches (empty text when the message is empty).
CaixaErro traduzErroBanco(const QString& m);
// Box for any other error's message (unknown table or column, lost connection, generic text).
CaixaErro traduzErroGeral(const QString& m);

// The data module registers how a lost connection is reopened after "UNABLE TO COMPLETE" or a
// lost link's codes.
void registraReconexao(void (*reconecta)());

// Asks the application to end at the next turn of the event loop: the request is the process-wide
// StopRequest, which a run still on the stack sees at its next file and the dialog seam honours by
// asking nothing more. Tests read and clear it.
void solicitaTerminacao();
// The same for a failure the program cannot work past (a missing database, a start-up that could
// not finish): the program then ends with a non-zero exit status.
void solicitaTerminacaoPorFalha();
bool terminacaoSolicitada();
bool terminacaoPorFalha();
// Forgets both requests.
void limpaSolicitacaoTerminacao();
