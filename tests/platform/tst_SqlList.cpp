/*
 * Checks the text and the bound values that SqlList gives for lists in a condition, first as plain
 * strings and then by running them on a scratch database. The string cases compare sql and values
 * separately, since the marks in one must pair in order with the entries of the other. The
 * database cases put the condition into a SELECT, bind its values and look at which rows come
 * back, so a value that leaked into the text would change the result.
 */
#include "support/TestDatabase.h"

#include "platform/FbStatement.h"
#include "platform/SqlList.h"
#include "platform/TransactionGuard.h"

#include <QDate>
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
    void prefixAsLongAsTheColumn();
};

void TestSqlList::marksAndRepeated()
{
    QCOMPARE(SqlList::marks(1), QStringLiteral("?"));
    QCOMPARE(SqlList::marks(3), QStringLiteral("?, ?, ?"));
    // A count of zero gives an empty text, and so does the -1 passed to repeated further down,
    // instead of a stray separator.
    QCOMPARE(SqlList::marks(0), QString());
    QCOMPARE(SqlList::repeated(QStringLiteral("(A = ? AND B = ?)"), 2, QStringLiteral(" OR ")),
             QStringLiteral("(A = ? AND B = ?) OR (A = ? AND B = ?)"));
    QCOMPARE(SqlList::repeated(QStringLiteral("A = ?"), -1, QStringLiteral(" OR ")), QString());
    // SQL has no valid IN (), so an empty list yields an empty condition; the caller has to test
    // isEmpty() before joining it to a WHERE.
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
    // The width is the prefix's length plus one for the "%": "4.6" has three characters and gives
    // VARCHAR(4).
    const auto termo = [](int largura) { return QStringLiteral("CODIGO LIKE CAST(? AS VARCHAR(%1))").arg(largura); };
    const QString dois2 = QLatin1Char('(') + termo(2) + QStringLiteral(" OR ") + termo(2) + QLatin1Char(')');
    QTest::newRow("dois itens") << "1;2" << dois2 << QStringList{"1%", "2%"};
    QTest::newRow("um item") << "4.6" << QLatin1Char('(') + termo(4) + QLatin1Char(')') << QStringList{"4.6%"};
    // Blanks around an item go before it is measured: " ab " becomes AB, width 3.
    QTest::newRow("aparados e maiusculos")
        << " ab ;c" << QLatin1Char('(') + termo(3) + QStringLiteral(" OR ") + termo(2) + QLatin1Char(')')
        << QStringList{"AB%", "C%"};
    // An empty item would become LIKE '%', which matches every row.
    QTest::newRow("item vazio no meio") << "1;;2" << dois2 << QStringList{"1%", "2%"};
    QTest::newRow("ponto e virgula final")
        << "1;" << QLatin1Char('(') + termo(2) + QLatin1Char(')') << QStringList{"1%"};
    // With every item dropped there is no condition at all, not one that matches nothing.
    QTest::newRow("so vazios") << " ; ;" << QString() << QStringList{};
    QTest::newRow("lista vazia") << "" << QString() << QStringList{};
    QTest::newRow("apostrofo") << "d'a" << QLatin1Char('(') + termo(4) + QLatin1Char(')') << QStringList{"D'A%"};
    // The plain letters turn to upper case while ç and ã stay as typed, and four characters plus
    // "%" make 5.
    QTest::newRow("acentos ficam") << "ação" << QLatin1Char('(') + termo(5) + QLatin1Char(')') << QStringList{"AçãO%"};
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

    // Runs the condition and returns the matching codes in order, joined by "|". LIST over no rows
    // gives null, which toString() turns into an empty text, so one comparison covers both cases.
    const auto le = [&base](const BoundSql& c) {
        TransactionGuard leitura(base.db(), TransactionGuard::readSnapshot());
        FbStatement st(leitura, QStringLiteral("SELECT LIST(CODIGO, '|') FROM (SELECT CODIGO FROM T WHERE ") + c.sql +
                                    QStringLiteral(" ORDER BY CODIGO)"));
        st.execute(c.values);
        st.fetch();
        return st.value(0).toString();
    };
    QCOMPARE(le(SqlList::anyPrefix(QStringLiteral("CODIGO"), QStringLiteral("d'a;2"))), QStringLiteral("2Y|D'A1|D'A2"));
    // The whole text is one prefix, as it holds no ";", and no code begins with it.
    QCOMPARE(le(SqlList::anyPrefix(QStringLiteral("CODIGO"), QStringLiteral("') OR 1=1 --"))), QString());
    QCOMPARE(le(SqlList::in(QStringLiteral("CODIGO"), {QStringLiteral("3"), QStringLiteral("' OR ''='")})),
             QStringLiteral("3"));
    // A constant written as a literal stays one value, whatever quotes it holds.
    const auto igual = [](const char* valor) {
        return BoundSql{QStringLiteral("CODIGO = ") + SqlList::literal(QString::fromLatin1(valor)), {}};
    };
    QCOMPARE(SqlList::literal(QStringLiteral("D'A1")), QStringLiteral("'D''A1'"));
    QCOMPARE(le(igual("D'A1")), QStringLiteral("D'A1"));
    QCOMPARE(le(igual("' OR ''='")), QString());
    // A condition and its values written as one text: texts quoted, dates in the statements' form.
    QCOMPARE(SqlList::inlined(
                 {QStringLiteral("CODIGO = ? AND D <= ? AND N = ?"), {QStringLiteral("D'A1"), QDate(2020, 12, 31), 7}}),
             QStringLiteral("CODIGO = 'D''A1' AND D <= '31.12.2020' AND N = 7"));
    QCOMPARE(
        le({SqlList::inlined({QStringLiteral("CODIGO IN (?, ?)"), {QStringLiteral("D'A2"), QStringLiteral("3")}}), {}}),
        QStringLiteral("3|D'A2"));
}

// A prefix as long as the column, a whole code, matches that code: a pattern bound with the
// column's width would not fit it ("%" added) and the statement would fail.
void TestSqlList::prefixAsLongAsTheColumn()
{
    TestDatabase base;
    base.exec(QStringLiteral("CREATE TABLE V (GRUPO VARCHAR(4), CODIGO VARCHAR(4))"));
    for (const char* grupo : {"0001", "0002"})
        base.exec(QStringLiteral("INSERT INTO V VALUES (?, ?)"), {QString::fromLatin1(grupo), QStringLiteral("0002")});
    base.exec(QStringLiteral("INSERT INTO V VALUES (?, ?)"), {QStringLiteral("AÇ"), QStringLiteral("ãO")});

    const auto conta = [&base](const QString& lista) {
        // The joined expression is up to eight characters long, so the full code "00010002" needs
        // a pattern of nine.
        const BoundSql c = SqlList::anyPrefix(QStringLiteral("(GRUPO||CODIGO)"), lista);
        TransactionGuard leitura(base.db(), TransactionGuard::readSnapshot());
        FbStatement st(leitura, QStringLiteral("SELECT COUNT(*) FROM V WHERE ") + c.sql);
        st.execute(c.values);
        st.fetch();
        return st.value(0).toInt();
    };
    QCOMPARE(conta(QStringLiteral("00010002")), 1);
    QCOMPARE(conta(QStringLiteral("0001;00020002")), 2);
    // Nine characters, longer than any row's joined value: the count is 0 and the statement still
    // runs.
    QCOMPARE(conta(QStringLiteral("000100021")), 0);
    // The first letter is raised and the rest left, giving "AÇãO%", which matches AÇ joined to ãO;
    // raising the ã too would give a different text from the stored one.
    QCOMPARE(conta(QStringLiteral("aÇãO")), 1);
}

QTEST_GUILESS_MAIN(TestSqlList)
#include "tst_SqlList.moc"
