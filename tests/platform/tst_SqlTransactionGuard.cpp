/*
 * Checks SqlTransactionGuard, which opens a transaction on a SqlConnection or joins the one
 * already open. Each case gets its own copy of a database with one empty table; rows are written
 * through a guard and counted through the attachment, in a separate transaction, so pending rows
 * do not show in the count. Whether a unit owns the transaction decides what its commit and its
 * end do: the owner's take effect, a joined unit's leave the transaction open.
 */
#include "support/SharedDatabase.h"
#include "support/TestDatabase.h"

#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTransactionGuard.h"

#include <QTest>

// The unit of work on a connection: commit at the end, rollback otherwise, and a unit inside another
// one leaves the decision to the outer.
class TestSqlTransactionGuard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commitsAtTheEndAndRollsBackOtherwise();
    void innerUnitJoinsTheOuter();
    void transactionEndedByOthersIsLeftAlone();

private:
    void insere(SqlTransactionGuard& guarda, int id);
    int linhas();
    // The table, created once: each case takes a copy of its own.
    SharedDatabase m_tabela{[](TestDatabase& base) {
        base.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
        return true;
    }};
    // Declared before the connection, which is made from it: members are destroyed in reverse
    // order, so the connection goes first, as it does in cleanup().
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<SqlConnection> m_conexao;
};

void TestSqlTransactionGuard::init()
{
    m_db = m_tabela.copy();
    QVERIFY(m_db);
    m_conexao = std::make_unique<SqlConnection>(m_db->db());
}

void TestSqlTransactionGuard::cleanup()
{
    m_conexao.reset();
    m_db.reset();
}

void TestSqlTransactionGuard::insere(SqlTransactionGuard& guarda, int id)
{
    FbStatement st(guarda.transaction(), QStringLiteral("INSERT INTO T (ID) VALUES (?)"));
    st.execute({id});
}

int TestSqlTransactionGuard::linhas()
{
    // Goes through the database, not m_conexao, so rows pending there are not counted.
    return SqlQuery::firstValue(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM T")).value().toInt();
}

void TestSqlTransactionGuard::commitsAtTheEndAndRollsBackOtherwise()
{
    {
        SqlTransactionGuard guarda(*m_conexao);
        QVERIFY(guarda.ownsTransaction());
        insere(guarda, 1);
        guarda.commit();
    }
    QVERIFY(!m_conexao->inTransaction());
    QCOMPARE(linhas(), 1);

    // The second insert throws, and the guard is destroyed on the way to the catch without a
    // commit, which undoes row 2 as well: the count stays 1.
    try {
        SqlTransactionGuard guarda(*m_conexao);
        insere(guarda, 2);
        insere(guarda, 1); // duplicate key
        guarda.commit();
        QFAIL("the duplicate key was accepted");
    } catch (const FbError&) {
    }
    QVERIFY(!m_conexao->inTransaction());
    QCOMPARE(linhas(), 1);
}

void TestSqlTransactionGuard::innerUnitJoinsTheOuter()
{
    {
        SqlTransactionGuard externa(*m_conexao);
        {
            SqlTransactionGuard interna(*m_conexao);
            QVERIFY(!interna.ownsTransaction());
            QCOMPARE(&interna.transaction(), &externa.transaction());
            insere(interna, 1);
            interna.commit();
        }
        QVERIFY(m_conexao->inTransaction());
        QCOMPARE(linhas(), 0); // not committed yet
        {
            SqlTransactionGuard interna(*m_conexao);
            insere(interna, 2);
            // left without commit: the outer unit decides
        }
        QVERIFY(m_conexao->inTransaction());
    }
    // Row 1 was committed by an inner unit, yet it goes too, as the outer one ends without a
    // commit.
    QCOMPARE(linhas(), 0);
    QVERIFY(!m_conexao->inTransaction());
}

void TestSqlTransactionGuard::transactionEndedByOthersIsLeftAlone()
{
    SqlTransactionGuard guarda(*m_conexao);
    insere(guarda, 1);
    m_conexao->rollback(); // the database-error translation after a deadlock
    m_conexao->startTransaction();
    FbStatement outra(*m_conexao->transaction(), QStringLiteral("INSERT INTO T (ID) VALUES (7)"));
    outra.execute();
    // The guard's own transaction is gone, and the one now open on the connection was not started
    // by it: this call must leave row 7 alone, which is then the one row counted.
    guarda.rollback();
    QVERIFY(m_conexao->inTransaction());
    m_conexao->commit();
    QCOMPARE(linhas(), 1);
}

QTEST_GUILESS_MAIN(TestSqlTransactionGuard)
#include "tst_SqlTransactionGuard.moc"
