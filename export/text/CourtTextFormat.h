#pragma once

#include <QString>

class Decimal;

// Field formatters of the court's fixed-width text files. Every court record is built from these,
// so their widths must hold whatever the source text holds.

// Trimmed text with apostrophes turned into blanks, cut to `width` characters or filled with blanks
// after it. Control characters (CR, LF, tab, ...) become blanks first, so a record stays one line.
QString formataTexto(const QString& text, int width);
// Trimmed text, cut to `width` or with blanks before it; apostrophes stay.
QString formataTextoDireita(const QString& text, int width);
// An amount text ("1234.56", "-0.50") as `width` characters of cents: points and commas dropped,
// zeros before the digits, "-" in the first position when negative. A value that does not fit keeps
// its last `width` characters; `overflow` (when given) tells the caller so that it can log it.
QString formataValor(const QString& amount, int width, bool* overflow = nullptr);
// The amount with two decimals (half away from zero) in the form formataValor expects.
QString valorTexto(double amount);
QString valorTexto(const Decimal& amount);
// `count` zeros followed by `text`.
QString preencheZeros(int count, const QString& text);
// True when the trimmed text holds a character other than a digit or an unaccented letter.
bool temCaracterInvalido(const QString& text);
// The sequence number as ten digits.
QString formataSequencia(int sequence);
