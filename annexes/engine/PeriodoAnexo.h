#pragma once

#include <QDate>
#include <QString>

// The period of a court-file run or of an annex, as dates and numbers. A run's period is a bimester of
// the exercise; an annex takes what its period key needs (annex 3 the month, the bimonthly annexes the
// bimester and its first and last day), so a request may fill only part of it. Text is derived from it
// only where a table or a file keeps the period as text, by the functions below.
struct PeriodoAnexo
{
    int mes = 0;      // reference month 1 .. 12 (a run's: the month of its monthly files)
    int bimestre = 0; // 1 .. 6
    QDate inicio;     // first day of the period
    QDate fim;        // last day of the period

    // The bimester `bimestre` (1 .. 6) of the exercise `ano`, from the first day of its first month to
    // the last day of its second, with the reference month `mes`. A bimester out of range gives a
    // period without days.
    static PeriodoAnexo doBimestre(int ano, int bimestre, int mes);

    // The exercise's year, that of the last day; 0 when the period has no days.
    int ano() const { return fim.year(); }
    // The bimester's first and last month.
    int primeiroMes() const { return 2 * bimestre - 1; }
    int ultimoMes() const { return 2 * bimestre; }

    // The forms the annex tables and the court files keep a period in as text: the year "2020", a
    // month or a bimester in two digits "04", and the year followed by the bimester, "202002", which
    // names a run's files and stands in their headers.
    QString anoTexto() const { return QString::number(ano()); }
    static QString doisDigitos(int numero);
    // The month 1 .. 12 a text names in one or two digits ("3", "03", "12"); 0 for any other text, so
    // that a month that reaches a statement is a number the program checked.
    static int mesDoTexto(const QString& texto);
    QString anoBimestre() const { return anoTexto() + doisDigitos(bimestre); }
};
