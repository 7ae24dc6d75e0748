/*
 * Checks TransactionGuard in its two uses. Built on a SqlConnection, it opens the connection's
 * transaction or joins the one already open, and the outermost guard decides; built on the
 * attachment from db(), it starts a transaction of its own, with read-snapshot options where
 * asked. Rows are written through guards and mostly counted in a separate transaction, so that
 * pending rows do not show. The cases run on fresh copies of one database, each with a new
 * connection.
 */
#include "support/SharedDatabase.h"
#include "support/TestDatabase.h"

#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// The unit of work: commit at the end, rollback otherwise; on a connection a unit inside another one
// leaves the decision to the outer, on an attachment every guard has a transaction of its own.
class TestTransactionGuard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commitsAtTheEndAndRollsBackOtherwise();
    void innerUnitJoinsTheOuter();
    void transactionEndedByOthersIsLeftAlone();
    void attachmentGuardRollsBackWithoutCommit();
    void attachmentGuardsAreIndependent();
    void readSnapshotSeesOneStateAndRefusesWrites();

private:
    void insere(TransactionGuard& guarda, int id);
    int linhas();
    // The table, created once: each case takes a copy of its own.
    SharedDatabase m_tabela{[](TestDatabase& base) {
        base.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));
        return true;
    }};
    // The connection is made from this database, so it is declared after it and goes first, both
    // on destruction and in cleanup().
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<SqlConnection> m_conexao;
};

void TestTransactionGuard::init()
{
    m_db = m_tabela.copy();
    QVERIFY(m_db);
    m_conexao = std::make_unique<SqlConnection>(m_db->db());
}

void TestTransactionGuard::cleanup()
{
    m_conexao.reset();
    m_db.reset();
}

void TestTransactionGuard::insere(TransactionGuard& guarda, int id)
{
    FbStatement st(guarda.transaction(), QStringLiteral("INSERT INTO T (ID) VALUES (?)"));
    st.execute({id});
}

int TestTransactionGuard::linhas()
{
    // Reads in a transaction apart from m_conexao's, so a pending row is not counted.
    return SqlQuery::firstValue(m_db->db(), QStringLiteral("SELECT COUNT(*) FROM T")).value().toInt();
}

void TestTransactionGuard::commitsAtTheEndAndRollsBackOtherwise()
{
    {
        TransactionGuard guarda(*m_conexao);
        QVERIFY(guarda.ownsTransaction());
        insere(guarda, 1);
        guarda.commit();
    }
    QVERIFY(!m_conexao->inTransaction());
    QCOMPARE(linhas(), 1);

    // Both inserts are in one unit: row 2 went in, but the failure of row 1 leaves the block
    // without a commit and takes it back.
    try {
        TransactionGuard guarda(*m_conexao);
        insere(guarda, 2);
        insere(guarda, 1); // duplicate key
        guarda.commit();
        QFAIL("the duplicate key was accepted");
    } catch (const FbError&) {
    }
    QVERIFY(!m_conexao->inTransaction());
    QCOMPARE(linhas(), 1);
}

void TestTransactionGuard::innerUnitJoinsTheOuter()
{
    {
        TransactionGuard externa(*m_conexao);
        {
            TransactionGuard interna(*m_conexao);
            QVERIFY(!interna.ownsTransaction());
            QCOMPARE(&interna.transaction(), &externa.transaction());
            insere(interna, 1);
            // A joined guard's commit ends nothing: the transaction remains open and its row
            // pending.
            interna.commit();
        }
        QVERIFY(m_conexao->inTransaction());
        QCOMPARE(linhas(), 0); // not committed yet
        {
            TransactionGuard interna(*m_conexao);
            insere(interna, 2);
            // left without commit: the outer unit decides
        }
        QVERIFY(m_conexao->inTransaction());
    }
    QCOMPARE(linhas(), 0);
    QVERIFY(!m_conexao->inTransaction());
}

void TestTransactionGuard::transactionEndedByOthersIsLeftAlone()
{
    TransactionGuard guarda(*m_conexao);
    insere(guarda, 1);
    m_conexao->rollback(); // the database-error translation after a deadlock
    m_conexao->startTransaction();
    FbStatement outra(*m_conexao->transaction(), QStringLiteral("INSERT INTO T (ID) VALUES (7)"));
    outra.execute();
    // The connection now holds a transaction that this guard did not start; rolling it back would
    // lose row 7. Row 1 went with the first rollback, so the count is 1.
    guarda.rollback();
    QVERIFY(m_conexao->inTransaction());
    m_conexao->commit();
    QCOMPARE(linhas(), 1);
}

void TestTransactionGuard::attachmentGuardRollsBackWithoutCommit()
{
    {
        TransactionGuard guarda(m_db->db());
        QVERIFY(guarda.ownsTransaction());
        QVERIFY(guarda.transaction().isActive());
        // The statement is a temporary, gone at the end of this line, so it does not outlive the
        // guard's transaction.
        FbStatement(guarda, QStringLiteral("INSERT INTO T (ID) VALUES (1)")).execute();
    }
    QCOMPARE(linhas(), 0);
    {
        TransactionGuard guarda(m_db->db());
        FbStatement(guarda, QStringLiteral("INSERT INTO T (ID) VALUES (2)")).execute();
        guarda.commit();
        // After the commit the guard owns nothing, which is why the commit below has nothing left
        // to end.
        QVERIFY(!guarda.ownsTransaction());
        QVERIFY(!guarda.transaction().isActive());
        guarda.commit(); // a second commit does nothing
    }
    QCOMPARE(linhas(), 1);
}

void TestTransactionGuard::attachmentGuardsAreIndependent()
{
    TransactionGuard externa(m_db->db());
    FbStatement(externa, QStringLiteral("INSERT INTO T (ID) VALUES (1)")).execute();
    {
        TransactionGuard interna(m_db->db());
        QVERIFY(interna.ownsTransaction());
        QVERIFY(&interna.transaction() != &externa.transaction());
        FbStatement(interna, QStringLiteral("INSERT INTO T (ID) VALUES (2)")).execute();
        interna.commit();
    }
    QCOMPARE(linhas(), 1); // the inner unit's row, the outer one's still pending
    externa.rollback();
    // The outer rollback takes back row 1 only; row 2 was committed apart from it.
    QCOMPARE(linhas(), 1);
}

void TestTransactionGuard::readSnapshotSeesOneStateAndRefusesWrites()
{
    TransactionGuard leitura(m_db->db(), TransactionGuard::readSnapshot());
    // Counts inside the snapshot; linhas() would use a new transaction and see the later commit.
    const auto conta = [&leitura] {
        FbStatement st(leitura, QStringLiteral("SELECT COUNT(*) FROM T"));
        st.execute();
        st.fetch();
        return st.value(0).toInt();
    };
    QCOMPARE(conta(), 0);
    {
        TransactionGuard escrita(m_db->db());
        FbStatement(escrita, QStringLiteral("INSERT INTO T (ID) VALUES (1)")).execute();
        escrita.commit();
    }
    // Row 1 is committed by now, but after the snapshot began, so the same question gets the same
    // answer.
    QCOMPARE(conta(), 0);
    QVERIFY_THROWS_EXCEPTION(FbError, FbStatement(leitura, QStringLiteral("INSERT INTO T (ID) VALUES (2)")).execute());
    leitura.commit();
    // One row: the refused insert of row 2 left nothing, and the new transaction sees row 1.
    QCOMPARE(linhas(), 1);
}

QTEST_GUILESS_MAIN(TestTransactionGuard)
#include "tst_TransactionGuard.moc"
