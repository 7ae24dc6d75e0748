/*
 * Checks the twelve-month window that ends in a reference month: its limits, the column each month
 * falls in and its month codes. limites compares with fixed dates, while colunas rebuilds all
 * twelve columns for every reference month and holds them against inicio and codigos.
 */
#include "annexes/engine/JanelaDozeMeses.h"

#include <QTest>

class TestJanelaDozeMeses : public QObject
{
    Q_OBJECT

private slots:
    void limites_data();
    void limites();
    void colunas_data();
    void colunas();
};

void TestJanelaDozeMeses::limites_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("alcancaAnterior");
    QTest::addColumn<int>("primeiroMesAnterior");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::newRow("january") << 2020 << 1 << true << 2 << QDate(2019, 2, 1) << QDate(2020, 1, 31);
    QTest::newRow("leap february") << 2020 << 2 << true << 3 << QDate(2019, 3, 1) << QDate(2020, 2, 29);
    QTest::newRow("june") << 2021 << 6 << true << 7 << QDate(2020, 7, 1) << QDate(2021, 6, 30);
    QTest::newRow("november") << 2021 << 11 << true << 12 << QDate(2020, 12, 1) << QDate(2021, 11, 30);
    // The first month of the previous year is mes + 1, here 13. No month reaches 13, so the
    // previous year stays out.
    QTest::newRow("december stays in the exercise")
        << 2021 << 12 << false << 13 << QDate(2021, 1, 1) << QDate(2021, 12, 31);
}

void TestJanelaDozeMeses::limites()
{
    QFETCH(int, ano);
    QFETCH(int, mes);
    const JanelaDozeMeses janela(ano, mes);
    QTEST(janela.alcancaAnterior(), "alcancaAnterior");
    QTEST(janela.primeiroMesAnterior(), "primeiroMesAnterior");
    QTEST(janela.inicio(), "inicio");
    QTEST(janela.fim(), "fim");
}

void TestJanelaDozeMeses::colunas_data()
{
    QTest::addColumn<int>("mes");
    for (int mes = 1; mes <= 12; ++mes)
        QTest::addRow("reference month %d", mes) << mes;
}

// Every column holds exactly one month of the window, in calendar order with the reference month in
// MES12, and the month codes name the same month as the columns do.
void TestJanelaDozeMeses::colunas()
{
    QFETCH(int, mes);
    const JanelaDozeMeses janela(2021, mes);
    // Thirteen entries let columns 1 to 12 be used as indexes; entry 0 stays unused. An invalid
    // date marks a column not yet filled.
    QVector<QDate> porColuna(13);
    for (int m = 1; m <= 12; ++m) {
        for (const bool anterior : {false, true}) {
            // With mes 3, April 2020 goes to column 1, December 2020 to 9, January 2021 to 10 and
            // March 2021 to 12. A result of 0 means outside the window.
            const int coluna = anterior ? janela.colunaDoAnterior(m) : janela.colunaDoExercicio(m);
            const bool naJanela = anterior ? m >= janela.primeiroMesAnterior() : m <= mes;
            QCOMPARE(coluna != 0, naJanela);
            if (coluna == 0)
                continue;
            QVERIFY(coluna >= 1 && coluna <= 12);
            QVERIFY2(!porColuna.at(coluna).isValid(), qPrintable(QStringLiteral("column %1 twice").arg(coluna)));
            porColuna[coluna] = QDate(anterior ? 2020 : 2021, m, 1);
        }
    }
    QCOMPARE(porColuna.at(12), QDate(2021, mes, 1));
    QCOMPARE(porColuna.at(1), janela.inicio());
    const QVector<int> codigos = janela.codigos();
    QCOMPARE(codigos.size(), 12);
    for (int coluna = 1; coluna <= 12; ++coluna) {
        QVERIFY(porColuna.at(coluna).isValid());
        if (coluna > 1)
            QCOMPARE(porColuna.at(coluna - 1).addMonths(1), porColuna.at(coluna));
        const QDate d = porColuna.at(coluna);
        // June 2021 gives 6 * 10000 + 2021 = 62021. The list starts at 0, hence coluna - 1.
        QCOMPARE(codigos.at(coluna - 1), d.month() * 10000 + d.year());
    }
    // Months outside the year are in no column.
    QCOMPARE(janela.colunaDoExercicio(0), 0);
    QCOMPARE(janela.colunaDoExercicio(13), 0);
    QCOMPARE(janela.colunaDoAnterior(13), 0);
}

QTEST_GUILESS_MAIN(TestJanelaDozeMeses)
#include "tst_JanelaDozeMeses.moc"
