/*
 * Checks how CondicaoSql evaluates the text of a SQL condition against one row held in memory,
 * with no database. The constructor takes the text, valida() tells whether it was understood, and
 * satisfaz() gets column values through a callback and answers whether the row passes. Accepted
 * conditions go through avalia, refused ones through foraDaLinguagem; Qt Test runs each slot once
 * per row of the slot named alike with _data.
 */
#include "annexes/engine/CondicaoSql.h"

#include <QTest>

class TestCondicaoSql : public QObject
{
    Q_OBJECT

private slots:
    void avalia_data();
    void avalia();
    void foraDaLinguagem_data();
    void foraDaLinguagem();
};

void TestCondicaoSql::avalia_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QVariantMap>("colunas");
    QTest::addColumn<bool>("passa");
    // An invalid QVariant, which stands for SQL's NULL in the rows below.
    const QVariant nulo;
    // Braces cannot follow << directly; passing them as this parameter gives them the map's type.
    const auto linha = [](const QVariantMap& m) { return m; };
    const QVariantMap taxa{{"Y.CODRE", "1121.01.0.1"}};
    // The catalogue's leading AND, lower-case words, the pattern's wildcards, its exact length.
    QTest::newRow("leading and") << "AND (Y.CODRE LIKE '112%') " << taxa << true;
    // The map's keys are upper case and its lookup is case-sensitive, so the callback has to be
    // asked for Y.CODRE; y.codre would find a null and fail the row.
    QTest::newRow("lower case") << "and (y.codre like '112%') " << taxa << true;
    // Each underscore takes one character: 1, then 121, then .01, and the percent sign takes the
    // remaining .0.1.
    QTest::newRow("one character") << "AND (Y.CODRE LIKE '1___.01%')" << taxa << true;
    QTest::newRow("no wildcard is whole value") << "Y.CODRE LIKE '1121'" << taxa << false;
    QTest::newRow("not like") << "AND (Y.CODRE LIKE '11%') AND (Y.CODRE NOT LIKE '1121%')" << taxa << false;
    QTest::newRow("or") << " AND ((Y.CODRE LIKE '7%') OR (Y.CODRE LIKE '1%')) " << taxa << true;
    QTest::newRow("empty takes every row") << "" << taxa << true;
    QTest::newRow("no code is false") << "1 = 0 " << taxa << false;
    // A deduction: its own code and the reduced item's.
    QTest::newRow("deduction") << " AND (Y.CODRE LIKE '9%') AND (X.CODRE LIKE '112%')"
                               << linha({{"Y.CODRE", "9121.01"}, {"X.CODRE", "1121.01"}}) << true;
    // '=' and IN ignore trailing blanks; LIKE does not.
    const QVariantMap sub{{"Y.CATEC_STN", "4.6.90.76.00"}, {"D.SUBFUNCAO", "841 "}, {"D.CFPRO", "99.997"}};
    QTest::newRow("equal trailing blank") << "D.SUBFUNCAO = '841'" << sub << true;
    QTest::newRow("like trailing blank") << "D.SUBFUNCAO LIKE '841'" << sub << false;
    QTest::newRow("in") << "COALESCE(D.SUBFUNCAO, '') IN ('842', '841')" << sub << true;
    QTest::newRow("refinancing") << "Y.CATEC_STN LIKE '4.6.90.76%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = "
                                    "'843') OR (D.SUBFUNCAO = '846')) "
                                 << sub << true;
    // Three-valued logic: a null subfunction makes NOT LIKE unknown, which an OR may still rescue and
    // NOT does not turn into true; COALESCE gives it a value.
    const QVariantMap semSub{{"Y.CATEC_STN", "4.6.90.76.00"}, {"D.SUBFUNCAO", nulo}, {"D.CFPRO", nulo}};
    // True AND unknown is unknown, and a row passes only on true.
    QTest::newRow("null not like") << "Y.CATEC_STN LIKE '4.6%' AND D.SUBFUNCAO NOT LIKE '841%'" << semSub << false;
    QTest::newRow("null negated") << "NOT (D.SUBFUNCAO LIKE '841%')" << semSub << false;
    QTest::newRow("null rescued by or") << "(D.SUBFUNCAO NOT LIKE '841%') OR (Y.CATEC_STN LIKE '4.6%')" << semSub
                                        << true;
    QTest::newRow("null coalesced") << "NOT (COALESCE(D.SUBFUNCAO, '') IN ('841', '842'))" << semSub << true;
    QTest::newRow("null classification") << "Y.CATEC_STN LIKE '%'" << linha({{"Y.CATEC_STN", nulo}}) << false;
    // 2021's amortisation: a 76 commitment leaves with 841 to 844 only.
    const QString amortizacao =
        " ((Y.CATEC_STN LIKE '4.6%')  AND (Y.CATEC_STN NOT LIKE '4.6.91%')  AND NOT ((Y.CATEC_STN LIKE '4.6.__.76%') "
        "AND (COALESCE(D.SUBFUNCAO, '') IN ('841', '842', '843', '844'))) AND NOT ((Y.CATEC_STN LIKE '4.6.__.77%') AND "
        "(COALESCE(D.SUBFUNCAO, '') IN ('841', '842', '843', '844', '846'))) ) ";
    // Class 4.6.90.76.00 fits the 76 pattern and '841 ' equals '841' inside IN, so the first AND
    // NOT is false and the row is out.
    QTest::newRow("amortisation refinanced") << amortizacao << sub << false;
    // 846 is listed only beside the 77 pattern, so neither exclusion holds for a 76 class.
    QTest::newRow("amortisation kept") << amortizacao
                                       << linha({{"Y.CATEC_STN", "4.6.90.76.00"}, {"D.SUBFUNCAO", "846"}}) << true;
    QTest::newRow("amortisation no subfunction") << amortizacao << semSub << true;
}

void TestCondicaoSql::avalia()
{
    QFETCH(QString, condicao);
    QFETCH(QVariantMap, colunas);
    QFETCH(bool, passa);
    const CondicaoSql c(condicao);
    // Checked first because a refused condition also answers false, which would let the rows that
    // expect false succeed for the wrong reason.
    QVERIFY(c.valida());
    QCOMPARE(c.satisfaz([&](const QString& nome) { return colunas.value(nome); }), passa);
}

void TestCondicaoSql::foraDaLinguagem_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::newRow("sub-select") << "Y.FICHA IN (SELECT FICHA FROM RECDIS)";
    QTest::newRow("is null") << "Y.CODRE IS NULL";
    QTest::newRow("comparison") << "Y.VALOR > 0";
    QTest::newRow("bare column") << "CODRE LIKE '1%'";
    QTest::newRow("open literal") << "Y.CODRE LIKE '1%";
    QTest::newRow("unbalanced") << "(Y.CODRE LIKE '1%'";
}

// What the language does not know is refused, for the caller to run the statement instead.
void TestCondicaoSql::foraDaLinguagem()
{
    QFETCH(QString, condicao);
    const CondicaoSql c(condicao);
    QVERIFY(!c.valida());
    // With 1 for every column, Y.VALOR > 0 and CODRE LIKE '1%' would hold if they were evaluated,
    // so false here comes from the refusal.
    QVERIFY(!c.satisfaz([](const QString&) { return QVariant(QStringLiteral("1")); }));
}

QTEST_GUILESS_MAIN(TestCondicaoSql)
#include "tst_CondicaoSql.moc"
