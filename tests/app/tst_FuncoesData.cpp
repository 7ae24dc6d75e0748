#include "app/ConvertError.h"
#include "app/FuncoesData.h"

#include <QDateTime>
#include <QTest>

class TestFuncoesData : public QObject
{
    Q_OBJECT

private slots:
    void datas();
    void horaDeSaoPaulo_data();
    void horaDeSaoPaulo();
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

void TestFuncoesData::horaDeSaoPaulo_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QDateTime>("local");
    // After 21:00 in São Paulo it is already tomorrow in UTC: a file stamped then carries today.
    QTest::newRow("noite, sem horário de verão")
        << QDateTime(QDate(2021, 1, 30), QTime(1, 30), Qt::UTC) << QDateTime(QDate(2021, 1, 29), QTime(22, 30));
    QTest::newRow("horário de verão de 2018")
        << QDateTime(QDate(2018, 1, 15), QTime(12, 0), Qt::UTC) << QDateTime(QDate(2018, 1, 15), QTime(10, 0));
}

// The dates the program stamps (file headers, the file list, the documents' day) are the local
// time's, and the tests pin the zone to America/Sao_Paulo. Without the zone database the C library
// takes that name for UTC without a word, and every date after 21:00 would read tomorrow's: this
// fails instead.
void TestFuncoesData::horaDeSaoPaulo()
{
    QFETCH(QDateTime, utc);
    QFETCH(QDateTime, local);
    QCOMPARE(utc.toLocalTime().date(), local.date());
    QCOMPARE(utc.toLocalTime().time(), local.time());
}

QTEST_GUILESS_MAIN(TestFuncoesData)
#include "tst_FuncoesData.moc"
