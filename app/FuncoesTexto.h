#pragma once

#include <QChar>
#include <QString>

// Text routines shared by every part of the program. None keeps state and none depends on the host's
// locale: dates and numbers in a text follow the Brazilian conventions (dd/mm/yyyy, decimal comma).

// True only for exactly "S" (case-sensitive).
bool simNaoParaBool(const QString& texto);
// "S" or "N".
QString boolParaSimNao(bool valor);
// Latin accented letters replaced by their plain letter; "ªº°" become blanks, "&" becomes "S",
// "´" is dropped.
QString removeAcentos(const QString& texto);
QString virgulaParaPonto(const QString& texto);
// Text cleaned for the court's fixed-width files: separators and quotes blanked, hyphens removed,
// "%" and "²" spelled out, accents removed, upper case, trimmed.
QString limpaTextoArquivo(const QString& texto);
QString removePontos(const QString& texto);
// Trimmed, apostrophes turned into blanks, cut to tamanho; line breaks (real CR and LF, and the
// literal text "#$D#$A" older data carries) removed, so a value never splits a fixed-width record.
QString ajustaTexto(const QString& texto, int tamanho);
QString repeteCaractere(int quantidade, QChar caractere);
// The last N characters (the whole text when it is not longer).
QString direita(const QString& texto, int n);
QString soNumeros(const QString& texto);
QString removeQuebraLinha(const QString& texto);
// Lines of a text file after the first one (0 for an empty or missing file).
int contaLinhasArquivo(const QString& nomeArquivo);
// Blanks on the right / zeros on the left up to tamanho characters; never cuts.
QString completaEspacos(const QString& texto, int tamanho);
QString completaZeros(const QString& texto, int tamanho);
// A field of the annual-accounts XML by its type code ("I", "N", "P", "D-", "D", "C", "NDIR", "S",
// "V", "V_P", "V5"; any other code returns valor unchanged). Throws ConvertError on a date or
// amount that cannot be read.
QString formataCampoXML(const QString& tipo, int tamanho, const QString& valor);
// Upper case of the letters a to z only; accented letters keep their case, as in every comparison
// of error texts, location codes and names of the program.
QString maiusculasAscii(const QString& texto);
