/*
 * Checks the first and last day derived from a bimester's period against dates built
 * independently, for the twelve bimesters of a leap year and the year after it.
 */
#include "export/text/ExecucaoOrcamentaria.h"

#include <QTest>

// The days the budget-execution files hand the period procedures: a bimester's first and last,
// February by leap year.
class TestExecucaoOrcamentaria : public QObject
{
    Q_OBJECT

private slots:
    void periodo_data();
    void periodo();
};

void TestExecucaoOrcamentaria::periodo_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    // Row 0 is 2020 and row 1 is 2021; each column holds the last day of the even month that
    // closes a bimester.
    const int ultimoDia[][6] = {{29, 30, 30, 31, 31, 31}, {28, 30, 30, 31, 31, 31}};
    for (int a = 0; a < 2; ++a) {
        const int ano = 2020 + a;
        // Bimester 3 of 2021 covers months 5 and 6, so it runs from 1 May to ultimoDia[1][2], 30
        // June.
        for (int b = 1; b <= 6; ++b)
            QTest::addRow("%d/%d", b, ano)
                << QString::number(ano) << b << QDate(ano, 2 * b - 1, 1) << QDate(ano, 2 * b, ultimoDia[a][b - 1]);
    }
}

void TestExecucaoOrcamentaria::periodo()
{
    QFETCH(QString, ano);
    QFETCH(int, bimestre);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    const PeriodoAnexo p = PeriodoAnexo::doBimestre(ano.toInt(), bimestre, 2 * bimestre);
    QCOMPARE(ExecucaoOrcamentaria::inicio(p), inicio);
    QCOMPARE(ExecucaoOrcamentaria::fim(p), fim);
}

QTEST_GUILESS_MAIN(TestExecucaoOrcamentaria)
#include "tst_ExecucaoOrcamentaria.moc"
