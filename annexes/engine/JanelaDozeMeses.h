#pragma once

#include <QDate>
#include <QVector>

// The twelve months that end in a reference month: the reference month and the eleven before it, the
// older ones in the previous exercise unless the reference month is December. The annexes that show
// them (the net current revenue, the personnel expense) hold them in the columns MES1 .. MES12 in
// order, MES12 the reference month; this is the one place that places a month in a column.
class JanelaDozeMeses
{
public:
    // The window of `mesReferencia` (1 .. 12) of the exercise `ano`.
    JanelaDozeMeses(int ano, int mesReferencia) : m_ano(ano), m_mes(mesReferencia) {}

    int ano() const { return m_ano; }
    int mesReferencia() const { return m_mes; }

    // Whether the window takes months of the previous exercise: for every reference month but December.
    bool alcancaAnterior() const { return m_mes < 12; }
    // The first month the window takes from the previous exercise, the month after the reference
    // month; 13 for December, when it takes none. Its months are primeiroMesAnterior() .. 12.
    int primeiroMesAnterior() const { return m_mes + 1; }

    // The column (1 .. 12) of the month `mes` of the exercise, 1 .. mesReferencia(); 0 outside.
    int colunaDoExercicio(int mes) const;
    // The column (1 .. 12) of the month `mes` of the previous exercise, primeiroMesAnterior() .. 12;
    // 0 outside.
    int colunaDoAnterior(int mes) const;

    // The first day of the window's first month and the last day of the reference month.
    QDate inicio() const;
    QDate fim() const;

    // The month codes of the columns: element 0 is MES1, element 11 the reference month; each is the
    // month without leading zero followed by the four-digit year (52019 for May 2019).
    QVector<int> codigos() const;

private:
    int m_ano;
    int m_mes;
};
