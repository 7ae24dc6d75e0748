#include "annexes/engine/PassoPorChave.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

class TestPassoPorChave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chega_data();
    void chega();

private:
    std::unique_ptr<TestDatabase> m_base;
};

// Items of keys -2, 0, 5 and 9: keys below, at and above the zero a walk might take for "no more rows".
void TestPassoPorChave::initTestCase()
{
    m_base = std::make_unique<TestDatabase>();
    TableSeed seed(*m_base);
    seed.entity(1, "Prefeitura", {{"TIPO", 1}});
    for (int ficha : {-2, 0, 5, 9})
        seed.expenseSheet(ficha, {{"DOTAC", ficha * 10}});
}

void TestPassoPorChave::chega_data()
{
    QTest::addColumn<int>("limite");
    QTest::addColumn<QList<int>>("pedidas");
    QTest::addColumn<QList<int>>("achadas");
    QTest::newRow("every key, some absent")
        << 100 << QList<int>{-3, -2, 0, 1, 5, 9, 10} << QList<int>{0, 1, 1, 0, 1, 1, 0};
    QTest::newRow("rows passed over") << 100 << QList<int>{1, 9} << QList<int>{0, 1};
    QTest::newRow("the same key twice") << 100 << QList<int>{5, 5} << QList<int>{1, 1};
    QTest::newRow("key 0 past the last row") << -1 << QList<int>{-2, 0} << QList<int>{1, 0};
    QTest::newRow("no rows") << -10 << QList<int>{0} << QList<int>{0};
}

// Each key asked for is found with its own row, or not found, whatever rows came before or are left.
void TestPassoPorChave::chega()
{
    QFETCH(int, limite);
    QFETCH(QList<int>, pedidas);
    QFETCH(QList<int>, achadas);
    TransactionGuard tr(m_base->db());
    FbStatement q(tr, "SELECT FICHA, CAST(DOTAC AS INTEGER) FROM DESDIS WHERE FICHA <= ? ORDER BY FICHA");
    q.execute({limite});
    PassoPorChave passo(q);
    for (int i = 0; i < pedidas.size(); ++i) {
        QCOMPARE(int(passo.chega(pedidas.at(i))), achadas.at(i));
        if (achadas.at(i))
            QCOMPARE(passo.linha().value(1).toInt(), pedidas.at(i) * 10);
    }
    q.close();
    tr.commit();
}

QTEST_GUILESS_MAIN(TestPassoPorChave)
#include "tst_PassoPorChave.moc"
