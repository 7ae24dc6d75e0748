#pragma once

#include "platform/DialogSeam.h"

#include <QString>

// The program's message boxes. Every box goes through DialogSeam, so tests record them instead
// of blocking. Texts keep their line breaks as written (a lone CR is a line break).

// Kind of the standard message dialog; it gives the caption and the icon.
enum class TipoMensagem { Aviso, Erro, Informacao, Confirmacao, Personalizado };

// Standard dialog of the kind with the given buttons (OR of DialogSeam::Button); the answer is
// ignored.
void mostraMensagem(const QString& texto, TipoMensagem tipo, int botoes = DialogSeam::Ok);
// The same dialog with botaoPadrao preselected; returns the button pressed.
DialogSeam::Button perguntaMensagem(const QString& texto, TipoMensagem tipo, int botoes,
                                    DialogSeam::Button botaoPadrao);
// Plain box with the warning icon and OK, captioned "Atenção" (tipo 0), "Erro" (1),
// "Informação" (2), or nothing for any other kind.
void caixaAviso(const QString& texto, unsigned char tipo);

// One line, with the date and time, on the program's diagnostic output (a Qt warning: standard error,
// which the desktop session keeps): what the program did or stopped without a box for the user to
// read, such as a run ended because the program was told to end. Line breaks become blanks.
void registraLog(const QString& texto);

// Caption of the standard dialog of a kind ("Aviso", "Erro", "Informação", "Confirmação"; the
// application's name for a custom one).
QString tituloMensagem(TipoMensagem tipo);
