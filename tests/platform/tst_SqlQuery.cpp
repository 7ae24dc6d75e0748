/*
 * Checks how SqlQuery runs a statement and hands its rows over by column name, and which
 * transaction the reading takes place in. Given a database it reads in a transaction of its own,
 * which does not see pending rows of others and refuses writes; given a SqlConnection it reads
 * inside that connection's open transaction. The cases also settle that next() returns false at
 * the end of the rows and throws FbError when the fetch fails.
 */
#include "support/TestDatabase.h"

#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QTest>

// One statement read by column name, in the transaction it belongs to.
class TestSqlQuery : public QObject
{
    Q_OBJECT

private slots:
    void rowsByName();
    void readsInsideTheConnectionsTransaction();
    void errorAfterTheLastRowIsAnError();
};

void TestSqlQuery::rowsByName()
{
    TestDatabase base;
    base.exec(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10))"));
    base.exec(QStringLiteral("INSERT INTO T VALUES (1, ' um ')"));
    base.exec(QStringLiteral("INSERT INTO T VALUES (2, NULL)"));

    SqlQuery q(base.db(), QStringLiteral("SELECT ID, NOME FROM T WHERE ID >= ? ORDER BY ID"), {1});
    QVERIFY(q.hasColumn(QStringLiteral("nome")) && !q.hasColumn(QStringLiteral("OUTRA")));
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("ID")).toInt(), 1);
    // text() trims the blanks around " um "; the raw value, checked further down through
    // firstValue, still has them.
    QCOMPARE(q.text(QStringLiteral("NOME")), QStringLiteral("um"));
    QVERIFY(q.next());
    QVERIFY(q.value(QStringLiteral("NOME")).isNull());
    QVERIFY(!q.next());
    // The rows are used up by now, and an unknown name is still an error instead of a null.
    QVERIFY_THROWS_EXCEPTION(FbError, q.value(QStringLiteral("OUTRA")));

    QCOMPARE(SqlQuery::firstValue(base.db(), QStringLiteral("SELECT NOME FROM T WHERE ID = 1")).value().toString(),
             QStringLiteral(" um "));
    QVERIFY(!SqlQuery::firstValue(base.db(), QStringLiteral("SELECT NOME FROM T WHERE ID = 3")));
    QVERIFY(SqlQuery::exists(base.db(), QStringLiteral("SELECT 1 FROM T WHERE ID = ?"), {2}));
    QVERIFY(!SqlQuery::exists(base.db(), QStringLiteral("SELECT 1 FROM T WHERE ID = ?"), {3}));
    // Its own transaction only reads.
    QVERIFY_THROWS_EXCEPTION(FbError, SqlQuery(base.db(), QStringLiteral("DELETE FROM T")));
}

void TestSqlQuery::readsInsideTheConnectionsTransaction()
{
    TestDatabase base;
    base.exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    SqlConnection conexao(base.db());
    conexao.startTransaction();
    FbStatement insere(*conexao.transaction(), QStringLiteral("INSERT INTO T VALUES (5)"));
    insere.execute();
    {
        SqlQuery dentro(conexao, QStringLiteral("SELECT COUNT(*) FROM T"));
        QVERIFY(dentro.next());
        QCOMPARE(dentro.value(0).toInt(), 1);
    }
    // The row is not committed, so a reading in another transaction counts 0 where the one above
    // counted 1.
    QCOMPARE(SqlQuery::firstValue(base.db(), QStringLiteral("SELECT COUNT(*) FROM T")).value().toInt(), 0);
    conexao.rollback();
}

void TestSqlQuery::errorAfterTheLastRowIsAnError()
{
    TestDatabase base;
    base.exec(QStringLiteral("CREATE EXCEPTION E_FIM 'falhou depois da ultima linha'"));
    // SUSPEND hands out the row with N = 1 first; the exception reaches the caller when the next
    // row is asked for.
    base.exec(QStringLiteral("CREATE PROCEDURE P RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; "
                             "EXCEPTION E_FIM; END"));
    SqlQuery q(base.db(), QStringLiteral("SELECT N FROM P"));
    QVERIFY(q.next());
    QCOMPARE(q.value(QStringLiteral("N")).toInt(), 1);
    // Returning false here would make a result cut short look complete.
    QVERIFY_THROWS_EXCEPTION(FbError, q.next());
}

QTEST_GUILESS_MAIN(TestSqlQuery)
#include "tst_SqlQuery.moc"
