#include "app/ConvertError.h"
#include "app/FuncoesData.h"

#include <QTest>

class TestFuncoesData : public QObject
{
    Q_OBJECT

private slots:
    void datas();
};

void TestFuncoesData::datas()
{
    QCOMPARE(ultimoDiaMes(2, 2024), 29);
    QCOMPARE(ultimoDiaMes(2, 2023), 28);
    QCOMPARE(ultimoDiaMes(12, 2023), 31);
    QCOMPARE(ultimoDiaMes(4, 2020), 30);
    QVERIFY_THROWS_EXCEPTION(ConvertError, ultimoDiaMes(13, 2020));
    QVERIFY(!anoBissexto(1900));
    QVERIFY(anoBissexto(2000));
    QVERIFY(anoBissexto(2024));
    QVERIFY(!anoBissexto(2023));
}

QTEST_GUILESS_MAIN(TestFuncoesData)
#include "tst_FuncoesData.moc"
