/*
 * Places months by their distance from the reference month alone: the exercise's months fill the
 * last m_mes columns, the previous exercise's the ones before them.
 */
#include "annexes/engine/JanelaDozeMeses.h"

int JanelaDozeMeses::colunaDoExercicio(int mes) const
{
    // With m_mes 5, January goes to 1 + 12 - 5 = 8 and May to 12.
    return mes >= 1 && mes <= m_mes ? mes + 12 - m_mes : 0;
}

int JanelaDozeMeses::colunaDoAnterior(int mes) const
{
    // With m_mes 5, June goes to 1 and December to 7.
    return mes > m_mes && mes <= 12 ? mes - m_mes : 0;
}

QDate JanelaDozeMeses::inicio() const
{
    return QDate(m_ano, m_mes, 1).addMonths(-11);
}

QDate JanelaDozeMeses::fim() const
{
    return QDate(m_ano, m_mes, 1).addMonths(1).addDays(-1);
}

QVector<int> JanelaDozeMeses::codigos() const
{
    QVector<int> codigos(12);
    QDate mes = inicio();
    for (int n = 0; n < 12; ++n, mes = mes.addMonths(1))
        codigos[n] = mes.month() * 10000 + mes.year();
    return codigos;
}
