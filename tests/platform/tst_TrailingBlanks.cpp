/*
 * Compares withoutTrailingBlanks with the database itself: each pair of texts is sent to a CASE
 * that tests them with "=", and the answer must match whether the two are equal once trimmed in
 * memory. The rows hold no expected result, as the database supplies it.
 */
#include "support/TestDatabase.h"

#include "platform/FbStatement.h"
#include "platform/TrailingBlanks.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// Keys built in memory must tell texts apart exactly as the database's "=" does.
class TestTrailingBlanks : public QObject
{
    Q_OBJECT

private slots:
    void asTheDatabaseCompares_data();
    void asTheDatabaseCompares();
};

void TestTrailingBlanks::asTheDatabaseCompares_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("blanks at the end") << "12.1  "
                                       << "12.1";
    QTest::newRow("only blanks") << "   "
                                 << "";
    QTest::newRow("leading blanks count") << " 12"
                                          << "12";
    QTest::newRow("inner blanks count") << "1 2"
                                        << "12";
    // The comparison pads the shorter text with spaces, so just the space is ignored at the end; a
    // trim that takes other white space too would wrongly make "12\t" and "12" one key.
    QTest::newRow("a tab is text") << "12\t"
                                   << "12";
    QTest::newRow("a line break is text") << "12\n"
                                          << "12";
    QTest::newRow("accented") << "ação "
                              << "ação";
}

void TestTrailingBlanks::asTheDatabaseCompares()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    TestDatabase base;
    TransactionGuard leitura(base.db(), TransactionGuard::readSnapshot());
    // RDB$DATABASE has exactly one row, so the CASE yields one answer.
    FbStatement st(leitura, QStringLiteral("SELECT CASE WHEN CAST(? AS VARCHAR(20)) = CAST(? AS VARCHAR(20)) THEN 1 "
                                           "ELSE 0 END FROM RDB$DATABASE"));
    st.execute({a, b});
    QVERIFY(st.fetch());
    const bool iguaisNaBase = st.value(0).toInt() == 1;
    QCOMPARE(withoutTrailingBlanks(a) == withoutTrailingBlanks(b), iguaisNaBase);
    // The byte form is checked on UTF-8; the arrays are named because a QByteArrayView does not
    // own its bytes.
    const QByteArray ba = a.toUtf8();
    const QByteArray bb = b.toUtf8();
    QCOMPARE(withoutTrailingBlanks(QByteArrayView(ba)) == withoutTrailingBlanks(QByteArrayView(bb)), iguaisNaBase);
}

QTEST_GUILESS_MAIN(TestTrailingBlanks)
#include "tst_TrailingBlanks.moc"
