/*
 * Runs the transaction and connection wrappers against a real Firebird database and compares what
 * different transactions and attachments see of the same rows. A table is created once in a shared
 * database, init() copies that database for the coming case and cleanup() drops the copy, so rows
 * written by one case don't reach the next. The cases then open further transactions or
 * attachments on the copy and check isolation, lock conflicts, rollback on detach, attach errors
 * and the size of the page cache.
 */
#include "support/SharedDatabase.h"
#include "support/TestDatabase.h"

#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"

#include <QTest>

#include <ibase.h>
#include <iberror.h>

class TestFbTransaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void isolationDecidesWhatAnotherCommitShows_data();
    void isolationDecidesWhatAnotherCommitShows();
    void noWaitReportsTheLockConflict();
    void detachRollsBackOpenTransactions();
    void connectionFailureIsAnError();
    void pageCacheOfTheFirstAttachment_data();
    void pageCacheOfTheFirstAttachment();

private:
    int count(FbTransaction& tr);
    // The table, created once: each case takes a copy of its own.
    SharedDatabase m_tabela{[](TestDatabase& base) {
        base.exec(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
        return true;
    }};
    // Filled by init() and dropped by cleanup(), so it is valid only while a case runs.
    std::unique_ptr<TestDatabase> m_db;
};

void TestFbTransaction::init()
{
    m_db = m_tabela.copy();
    // A failure here makes QtTest skip the case, which would otherwise dereference a null m_db.
    QVERIFY(m_db);
}

void TestFbTransaction::cleanup()
{
    m_db.reset();
}

// Counts inside the caller's transaction, so the result is what that transaction may see, not what
// the file holds. The fetch needs no check, as COUNT(*) gives one row even for an empty table.
int TestFbTransaction::count(FbTransaction& tr)
{
    FbStatement st(tr, QStringLiteral("SELECT COUNT(*) FROM T"));
    st.execute();
    st.fetch();
    return st.value(0).toInt();
}

void TestFbTransaction::isolationDecidesWhatAnotherCommitShows_data()
{
    QTest::addColumn<int>("isolation");
    QTest::addColumn<int>("countAfterOtherCommit");
    QTest::newRow("read committed") << int(FbTransactionOptions::ReadCommitted) << 1;
    QTest::newRow("snapshot") << int(FbTransactionOptions::Snapshot) << 0;
}

void TestFbTransaction::isolationDecidesWhatAnotherCommitShows()
{
    QFETCH(int, isolation);
    QFETCH(int, countAfterOtherCommit);

    FbTransactionOptions options;
    options.isolation = FbTransactionOptions::Isolation(isolation);
    FbTransaction reader(m_db->db(), options);
    // Started before the other attachment inserts, because a snapshot shows the data as it was
    // when its transaction began.
    reader.start();
    QCOMPARE(count(reader), 0);

    FbDatabase other;
    other.attach(m_db->path());
    other.executeImmediate(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));

    QCOMPARE(count(reader), countAfterOtherCommit);
    reader.commit();
    // A transaction begun after the insert sees the row at either isolation level, so a 0 above
    // came from the snapshot and not from a lost insert.
    FbTransaction fresh(m_db->db(), options);
    QCOMPARE(count(fresh), 1);
}

void TestFbTransaction::noWaitReportsTheLockConflict()
{
    m_db->exec(QStringLiteral("INSERT INTO T (ID, V) VALUES (1, 0)"));
    FbTransactionOptions noWait;
    // With waiting on, the second update would block on the first transaction, which this same
    // thread commits only later, and the test would hang.
    noWait.wait = false;
    FbTransaction first(m_db->db(), noWait);
    FbTransaction second(m_db->db(), noWait);
    FbStatement update1(first, QStringLiteral("UPDATE T SET V = 1 WHERE ID = 1"));
    FbStatement update2(second, QStringLiteral("UPDATE T SET V = 2 WHERE ID = 1"));
    // This leaves the row changed but uncommitted, which is what the second update must run into.
    update1.execute();
    try {
        update2.execute();
        QFAIL("the second update did not conflict");
    } catch (const FbError& e) {
        // Either code counts as the conflict.
        QVERIFY2(e.hasGdsCode(isc_lock_conflict) || e.hasGdsCode(isc_deadlock), qPrintable(e.text()));
    }
    first.commit();
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT V FROM T")).toInt(), 1);
}

void TestFbTransaction::detachRollsBackOpenTransactions()
{
    FbDatabase db;
    db.attach(m_db->path());
    FbTransaction tr(db);
    FbStatement st(tr, QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    st.execute();
    // The transaction object outlives its attachment here, so it must learn from the detach that
    // it is no longer active.
    db.detach();
    QVERIFY(!tr.isActive());
    // Read through another attachment: 0 shows the pending insert was undone and not committed.
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
}

void TestFbTransaction::connectionFailureIsAnError()
{
    FbDatabase db;
    try {
        db.attach(m_db->filePath(QStringLiteral("ABSENT.FDB")));
        QFAIL("attached to a missing file");
    } catch (const FbError& e) {
        QVERIFY(!e.gdsCodes().isEmpty());
        QVERIFY2(e.text().contains(QStringLiteral("ABSENT.FDB")), qPrintable(e.text()));
    }
    QVERIFY(!db.isAttached());
}

void TestFbTransaction::pageCacheOfTheFirstAttachment_data()
{
    QTest::addColumn<QString>("engineSettings");
    QTest::addColumn<int>("cachePages");
    QTest::addColumn<int>("pages");
    QTest::newRow("the program's own") << QString() << 0 << 512;
    QTest::newRow("other settings") << QStringLiteral("GCPolicy = cooperative") << 0 << 512;
    QTest::newRow("the file's settings") << QStringLiteral("defaultdbcachepages = 200") << 0 << 200;
    QTest::newRow("the smaller cache") << QString() << kFbSmallCachePages << kFbSmallCachePages;
    // Both sizes are given and the settings win: 200 pages, not kFbSmallCachePages.
    QTest::newRow("the settings before the pages")
        << QStringLiteral("DefaultDbCachePages = 200") << kFbSmallCachePages << 200;
}

// The cache is the engine's for the file, sized by the process's first attachment to it: the test's
// own attachment goes first, so that the one made here is the first.
void TestFbTransaction::pageCacheOfTheFirstAttachment()
{
    QFETCH(QString, engineSettings);
    QFETCH(int, cachePages);
    QFETCH(int, pages);
    if (m_db->parametros().engineSettings.isEmpty())
        QSKIP("through a server the installation decides the cache");
    const QString path = m_db->path();
    m_db->db().detach();
    FbConnectParams params;
    params.engineSettings = engineSettings;
    params.cachePages = cachePages;
    FbDatabase db;
    db.attach(path, params);
    FbDatabase other;
    // Attached while db is still open, so it joins the cache already sized, and its own parameters
    // must not change the figure.
    other.attach(path, m_db->parametros());
    for (FbDatabase* d : {&db, &other}) {
        FbTransaction tr(*d);
        FbStatement st(tr, QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE"));
        st.execute();
        QVERIFY(st.fetch());
        QCOMPARE(st.value(0).toInt(), pages);
    }
}

QTEST_GUILESS_MAIN(TestFbTransaction)
#include "tst_FbTransaction.moc"
