#pragma once

#include "ExercicioRgf.h"
#include "annexes/rgf/RgfAnexo1.h"
#include "platform/ClientDataSet.h"

#include <QDate>
#include <QMap>
#include <QVector>

// Fixtures of the comparisons between annex 1's statements over the movements and over the run's
// grouped movements.

// An exercise's personnel expense with what the grouped reading must keep apart: every line's items
// and entities, the pension sources and complements, commitments without a national classification,
// accrual dates on both sides of every window's first day (and none), carried commitments and
// commitments of the two exercises before, liquidations dated in the next year, commitments left
// unliquidated.
inline void despesaDoExercicio(ExercicioRgf& ex)
{
    ExercicioRgf::Lote lote(ex);
    const int a = ex.ano();
    const int salarios = ex.ficha("3.1.90.11.00");
    const int patronal = ex.ficha("3.1.90.13.00");
    const int patronal2022 = ex.ficha("3.1.90.04.15");
    const int aposentadorias = ex.ficha("3.1.90.01.00", 3, "N", "1.410");
    const int pensoesCamara = ex.ficha("3.1.90.03.00", 2, "N", "1.800");
    const int anteriores = ex.ficha("3.1.90.92.11");
    const int indenizacoes = ex.ficha("3.1.90.94.01", 1, "N", "1.801");
    const int terceirizacao = ex.ficha("3.3.90.92.34", 2, "N", "1.801");
    const int judiciais = ex.ficha("3.1.90.91.01", 3, "N", "1.420");
    const int carregados = ex.ficha("3.1.90.11.00", 1, "S");
    ex.exec("UPDATE DESDIS SET COMPFR_STN = '1121' WHERE FICHA = ?", {pensoesCamara});
    for (int m = 1; m <= 12; ++m) {
        ex.liquida(salarios, m, 1000 + m);
        ex.liquida(patronal, m, 200.5 + m);
        ex.liquida(patronal2022, m, 30.25);
        ex.liquida(aposentadorias, m, 400 + m);
        ex.liquida(pensoesCamara, m, 90 + m);
        ex.liquida(indenizacoes, m, 7);
        ex.liquida(terceirizacao, m, 11 * m);
        ex.liquida(judiciais, m, 3 * m);
        // Accrued the day before, on and after the first day of each month of the previous exercise,
        // and never.
        for (int dia : {0, 1, 15}) {
            const int pk = ex.liquida(anteriores, m, 10 * m + dia);
            if (dia > 0)
                ex.exec("UPDATE DESPES SET DT_APURACAO = ? WHERE PKEMP = ?", {QDate(a - 1, m, dia), pk});
            else if (m > 1)
                ex.exec("UPDATE DESPES SET DT_APURACAO = ? WHERE PKEMP = ?", {QDate(a - 1, m, 1).addDays(-1), pk});
        }
    }
    // The commitment's own classification and complement differ from its record's.
    const int semStn = ex.liquida(salarios, 6, 55);
    ex.exec("UPDATE DESPES SET CATEC_STN = NULL, CATEC = '3.1.90.13.99' WHERE PKEMP = ?", {semStn});
    const int complemento = ex.liquida(aposentadorias, 7, 66);
    ex.exec("UPDATE DESPES SET COMPFR_STN = '1111', FONTE_STN = '1.410' WHERE PKEMP = ?", {complemento});
    // Liquidated in the next year's months.
    ex.liquida(salarios, 2, 123, {}, a + 1);
    // Unliquidated, partly liquidated and carried commitments.
    ex.empenha(salarios, QDate(a, 11, 5), 400);
    ex.empenha(aposentadorias, QDate(a, 10, 5), 250);
    ex.empenha(carregados, QDate(a - 1, 12, 10), 900);
    const int parcial = ex.empenha(carregados, QDate(a - 1, 11, 10), 800);
    ex.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, 300)", {parcial, QDate(a - 1, 12, 20)});
    ex.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 2, ?, 200)", {parcial, QDate(a, 1, 20)});
    const int antigo = ex.empenha(carregados, QDate(a - 2, 12, 10), 700);
    ex.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, 150)", {antigo, QDate(a - 1, 3, 20)});
}

// An exercise's amendment transfers of every kind the years' conditions read, with what the grouped
// collections must keep apart: a deduction entry reaching a transfer's record, collections dated in
// the year before and the year after (the same months, outside the exercise), and other revenue.
inline void transferenciasDoExercicio(ExercicioRgf& ex)
{
    ExercicioRgf::Lote lote(ex);
    const int a = ex.ano();
    const int emendas2019 = ex.receita("1718.08.1.1.00.00");
    const int individuais = ex.receita("1718.99.1.1.00.00", "3110");
    const int bancada = ex.receita("1718.99.2.1.00.00", "3120");
    const int deducao = ex.receita("9171.99.1.1.00.00");
    const int outra = ex.receita("1112.50.0.1.00.00", "3110");
    for (int m = 1; m <= 12; ++m) {
        ex.recebe(emendas2019, m, 100 + m);
        ex.recebe(individuais, m, 1000 + 10 * m);
        ex.recebe(bancada, m, 500.25 * m);
        ex.recebe(outra, m, 77);
    }
    ex.exec("INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (?, ?, ?, -150)",
            {deducao, individuais, QDate(a, 3, 20)});
    ex.exec("INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (?, ?, ?, -60)",
            {deducao, emendas2019, QDate(a, 9, 20)});
    ex.recebe(individuais, 2, 9000, a + 1);
    ex.recebe(bancada, 8, 7000, a - 1);
}

// The computed lines of a run that stores nothing, by code: the months, RNPROC, TOTAL, VALOR and PERC1.
inline QMap<int, QVector<double>> linhasCalculadas(RgfAnexo1& dm)
{
    QMap<int, QVector<double>> linhas;
    ClientDataSet& cds = dm.linhas();
    for (cds.first(); !cds.eof(); cds.next()) {
        QVector<double> valores;
        for (const QString& c : RgfAnexo1::colunasValores())
            valores << cds.field(c).asFloat();
        linhas.insert(int(cds.field("CODIGO").asInteger()), valores);
    }
    return linhas;
}
