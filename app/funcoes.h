#pragma once

#include <QChar>
#include <QString>
#include <QVariant>

// Text, number, date and file routines shared by every part of the program. None keeps state and
// none depends on the host's locale: numbers and dates follow the Brazilian conventions (decimal
// comma, dd/mm/yyyy) wherever a text is read or written for the user.

// True only for exactly "S" (case-sensitive).
bool SimNaoParaBool(const QString& Texto);
// "S" or "N".
QString BoolParaSimNao(bool Valor);

// SQL condition matching any prefix of a ";"-separated list:
// " (CODIGO like '1%') OR  (CODIGO like '2%')" trimmed. Items are trimmed, upper-cased (a-z only)
// and their apostrophes doubled; empty items are skipped, since "like '%'" would match every row.
// Empty when the list holds no item at all.
QString MontaFiltroLike(const QString& Campo, const QString& Lista);

// Latin accented letters replaced by their plain letter; "ªº°" become blanks, "&" becomes "S",
// "´" is dropped.
QString RemoveAcentos(const QString& Texto);
QString VirgulaParaPonto(const QString& Texto);
// Text cleaned for the court's fixed-width files: separators and quotes blanked, hyphens removed,
// "%" and "²" spelled out, accents removed, upper case, trimmed.
QString LimpaTextoArquivo(const QString& Texto);
QString RemovePontos(const QString& Texto);
// Day number of the last day of the month (28..31).
int UltimoDiaMes(unsigned short Mes, unsigned short Ano);
bool AnoBissexto(int Ano);
// Trimmed, apostrophes turned into blanks, cut to Tamanho; line breaks (real CR and LF, and the
// literal text "#$D#$A" older data carries) removed, so a value never splits a fixed-width record.
QString AjustaTexto(const QString& Texto, int Tamanho);
QString RepeteCaractere(int Quantidade, QChar Caractere);
// The last N characters (the whole text when it is not longer).
QString Direita(const QString& Texto, int N);
// Decimal text of Numero padded with zeros on the left and cut to its last Tamanho characters
// (7 -> "007", 12345 -> "345", -5 -> "0-5" for width 3).
QString ZeroEsquerda(qint64 Numero, int Tamanho);
// Version of the running program as "a.b.c.d"; Prefixo + " (" + version + ")" when Prefixo is not
// blank. Empty when the program carries no version.
QString VersaoExe(const QString& Prefixo = QString());
QString SoNumeros(const QString& Texto);
QString RemoveQuebraLinha(const QString& Texto);
// Lines of a text file after the first one (0 for an empty or missing file).
int ContaLinhasArquivo(const QString& NomeArquivo);
// Blanks on the right / zeros on the left up to Tamanho characters; never cuts.
QString CompletaEspacos(const QString& Texto, int Tamanho);
QString CompletaZeros(const QString& Texto, int Tamanho);
// A field of the annual-accounts XML by its type code ("I", "N", "P", "D-", "D", "C", "NDIR", "S",
// "V", "V_P", "V5"; any other code returns Valor unchanged). Throws EConvertError on a date or
// amount that cannot be read.
QString FormataCampoXML(const QString& Tipo, int Tamanho, const QString& Valor);
// Valor rounded half away from zero to Casas decimals, after reducing it to 15 significant digits
// so that binary noise rounds as the written number (2.675 gives 2.68, not 2.67).
double Arredonda(double Valor, int Casas);
QVariant IIF(bool Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso);

// Brazilian text of a number (decimal comma, no thousands separator) and its reverse, which also
// takes a decimal point or thousands points ("1.234,56"). Throws EConvertError on anything else.
QString FloatToStrBR(double Valor);
double StrToFloatBR(const QString& Texto);
// Upper case of the letters a to z only; accented letters keep their case, as in every comparison
// of error texts, location codes and names of the program.
QString MaiusculasAscii(const QString& Texto);
