#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

// Text, number, date and file routines shared by every part of the program. None keeps state and
// none depends on the host's locale: numbers and dates follow the Brazilian conventions (decimal
// comma, dd/mm/yyyy) wherever a text is read or written for the user.

// True only for exactly "S" (case-sensitive).
bool simNaoParaBool(const QString& texto);
// "S" or "N".
QString boolParaSimNao(bool valor);

// SQL condition matching any prefix of a ";"-separated list:
// " (CODIGO like '1%') OR  (CODIGO like '2%')" trimmed. Items are trimmed, upper-cased (a-z only)
// and their apostrophes doubled; empty items are skipped, since "like '%'" would match every row.
// Empty when the list holds no item at all.
QString montaFiltroLike(const QString& campo, const QString& lista);

// Latin accented letters replaced by their plain letter; "ªº°" become blanks, "&" becomes "S",
// "´" is dropped.
QString removeAcentos(const QString& texto);
QString virgulaParaPonto(const QString& texto);
// Text cleaned for the court's fixed-width files: separators and quotes blanked, hyphens removed,
// "%" and "²" spelled out, accents removed, upper case, trimmed.
QString limpaTextoArquivo(const QString& texto);
QString removePontos(const QString& texto);
// Day number of the last day of the month (28..31).
int ultimoDiaMes(unsigned short mes, unsigned short ano);
bool anoBissexto(int ano);
// Trimmed, apostrophes turned into blanks, cut to Tamanho; line breaks (real CR and LF, and the
// literal text "#$D#$A" older data carries) removed, so a value never splits a fixed-width record.
QString ajustaTexto(const QString& texto, int tamanho);
QString repeteCaractere(int quantidade, QChar caractere);
// The last N characters (the whole text when it is not longer).
QString direita(const QString& texto, int n);
// Decimal text of Numero padded with zeros on the left and cut to its last Tamanho characters
// (7 -> "007", 12345 -> "345", -5 -> "0-5" for width 3).
QString zeroEsquerda(qint64 numero, int tamanho);
// Version of the running program as "a.b.c.d"; Prefixo + " (" + version + ")" when Prefixo is not
// blank. Empty when the program carries no version.
QString versaoExe(const QString& prefixo = QString());
QString soNumeros(const QString& texto);
QString removeQuebraLinha(const QString& texto);
// Lines of a text file after the first one (0 for an empty or missing file).
int contaLinhasArquivo(const QString& nomeArquivo);
// Blanks on the right / zeros on the left up to Tamanho characters; never cuts.
QString completaEspacos(const QString& texto, int tamanho);
QString completaZeros(const QString& texto, int tamanho);
// A field of the annual-accounts XML by its type code ("I", "N", "P", "D-", "D", "C", "NDIR", "S",
// "V", "V_P", "V5"; any other code returns Valor unchanged). Throws ConvertError on a date or
// amount that cannot be read.
QString formataCampoXML(const QString& tipo, int tamanho, const QString& valor);
// Valor rounded half away from zero to Casas decimals, after reducing it to 15 significant digits
// so that binary noise rounds as the written number (2.675 gives 2.68, not 2.67).
double arredonda(double valor, int casas);
QVariant iif(bool condicao, const QVariant& seVerdadeiro, const QVariant& seFalso);

// Brazilian text of a number (decimal comma, no thousands separator) and its reverse, which also
// takes a decimal point or thousands points ("1.234,56"). Throws ConvertError on anything else.
QString floatToStrBR(double valor);
double strToFloatBR(const QString& texto);
// Upper case of the letters a to z only; accented letters keep their case, as in every comparison
// of error texts, location codes and names of the program.
QString maiusculasAscii(const QString& texto);
