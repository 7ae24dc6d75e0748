#include "support/TestDatabase.h"

#include "platform/FbStatement.h"
#include "platform/SqlList.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// Lists in statements: the text carries marks only, the values go bound, whatever they hold.
class TestSqlList : public QObject
{
    Q_OBJECT

private slots:
    void marksAndRepeated();
    void anyPrefix_data();
    void anyPrefix();
    void valuesNeverReachTheText();
};

void TestSqlList::marksAndRepeated()
{
    QCOMPARE(SqlList::marks(1), QStringLiteral("?"));
    QCOMPARE(SqlList::marks(3), QStringLiteral("?, ?, ?"));
    QCOMPARE(SqlList::marks(0), QString());
    QCOMPARE(SqlList::repeated(QStringLiteral("(A = ? AND B = ?)"), 2, QStringLiteral(" OR ")),
             QStringLiteral("(A = ? AND B = ?) OR (A = ? AND B = ?)"));
    QCOMPARE(SqlList::repeated(QStringLiteral("A = ?"), -1, QStringLiteral(" OR ")), QString());
    const BoundSql vazia = SqlList::in(QStringLiteral("ID"), {});
    QVERIFY(vazia.isEmpty());
    const BoundSql c = SqlList::in(QStringLiteral("ID"), {1, 2});
    QCOMPARE(c.sql, QStringLiteral("(ID IN (?, ?))"));
    QCOMPARE(c.values, QVariantList({1, 2}));
}

void TestSqlList::anyPrefix_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QStringList>("valores");
    const QString dois = QStringLiteral("(CODIGO LIKE ? OR CODIGO LIKE ?)");
    const QString um = QStringLiteral("(CODIGO LIKE ?)");
    QTest::newRow("dois itens") << "1;2" << dois << QStringList{"1%", "2%"};
    QTest::newRow("um item") << "4.6" << um << QStringList{"4.6%"};
    QTest::newRow("aparados e maiusculos") << " ab ;c" << dois << QStringList{"AB%", "C%"};
    // An empty item would become LIKE '%', which matches every row.
    QTest::newRow("item vazio no meio") << "1;;2" << dois << QStringList{"1%", "2%"};
    QTest::newRow("ponto e virgula final") << "1;" << um << QStringList{"1%"};
    QTest::newRow("so vazios") << " ; ;" << QString() << QStringList{};
    QTest::newRow("lista vazia") << "" << QString() << QStringList{};
    QTest::newRow("apostrofo") << "d'a" << um << QStringList{"D'A%"};
    QTest::newRow("acentos ficam") << "ação" << um << QStringList{"AçãO%"};
}

void TestSqlList::anyPrefix()
{
    QFETCH(QString, lista);
    QFETCH(QString, esperado);
    QFETCH(QStringList, valores);
    const BoundSql c = SqlList::anyPrefix(QStringLiteral("CODIGO"), lista);
    QCOMPARE(c.sql, esperado);
    QVariantList esperados;
    for (const QString& v : valores)
        esperados << v;
    QCOMPARE(c.values, esperados);
}

// A prefix holding quotes or SQL text matches as the text it is, in LIKE and in IN.
void TestSqlList::valuesNeverReachTheText()
{
    TestDatabase base;
    base.exec(QStringLiteral("CREATE TABLE T (CODIGO VARCHAR(20))"));
    for (const char* codigo : {"D'A1", "D'A2", "1X", "2Y", "3"})
        base.exec(QStringLiteral("INSERT INTO T VALUES (?)"), {QString::fromLatin1(codigo)});

    const auto le = [&base](const BoundSql& c) {
        TransactionGuard leitura(base.db(), TransactionGuard::readSnapshot());
        FbStatement st(leitura, QStringLiteral("SELECT LIST(CODIGO, '|') FROM (SELECT CODIGO FROM T WHERE ") + c.sql +
                                    QStringLiteral(" ORDER BY CODIGO)"));
        st.execute(c.values);
        st.fetch();
        return st.value(0).toString();
    };
    QCOMPARE(le(SqlList::anyPrefix(QStringLiteral("CODIGO"), QStringLiteral("d'a;2"))), QStringLiteral("2Y|D'A1|D'A2"));
    QCOMPARE(le(SqlList::anyPrefix(QStringLiteral("CODIGO"), QStringLiteral("') OR 1=1 --"))), QString());
    QCOMPARE(le(SqlList::in(QStringLiteral("CODIGO"), {QStringLiteral("3"), QStringLiteral("' OR ''='")})),
             QStringLiteral("3"));
}

QTEST_GUILESS_MAIN(TestSqlList)
#include "tst_SqlList.moc"
