/*
 * Checks, by comparing text and bound values without running any SQL, the two static functions
 * that take expense sums from the monthly table ANEXO_DESPESA_MES. serve() tells whether a
 * condition and an end date can be answered from its grouped rows, and soma() builds the subselect
 * with its positional values for one kind of expense.
 */
#include "annexes/engine/DespesaAgrupada.h"

#include <QTest>

class TestDespesaAgrupada : public QObject
{
    Q_OBJECT

private slots:
    void serve_data();
    void serve();
    void soma();
};

void TestDespesaAgrupada::serve_data()
{
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<bool>("serve");
    const QDate dezembro(2020, 12, 31);
    QTest::newRow("sheet columns") << "(D.CFPRO LIKE '12.361%') AND (D.TIPO_BRUX = 'EF')" << dezembro << true;
    QTest::newRow("commitment's grouped columns")
        << "(COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '3%') AND (Y.FONTE_STN LIKE '_.500%') AND Y.COMPFR_STN = '1001'"
        << dezembro << true;
    // Dots and underscores inside a quoted pattern must not be taken for a table and column name.
    QTest::newRow("patterns are no columns") << "(Y.CATEC LIKE '_._.__.30.07%')" << dezembro << true;
    QTest::newRow("a commitment column not grouped") << "(Y.TIPO_MSC = 'ED')" << dezembro << false;
    // Lower case must not hide a column: if y.ano_ref went unnoticed, the condition would be
    // accepted like one that names no column.
    QTest::newRow("in lower case") << "(y.ano_ref = '2019')" << dezembro << false;
    QTest::newRow("another table") << "(DESPES.CATEC LIKE '3%')" << dezembro << false;
    QTest::newRow("a sub-select") << "D.FICHA IN (SELECT FICHA FROM DESDIS)" << dezembro << false;
    QTest::newRow("last day of February") << "(1 = 1)" << QDate(2020, 2, 29) << true;
    // The sum is cut by year and month, so stopping on 30 December would still take in the 31st.
    QTest::newRow("within the month") << "(1 = 1)" << QDate(2020, 12, 30) << false;
    QTest::newRow("no date") << "(1 = 1)" << QDate() << false;
}

void TestDespesaAgrupada::serve()
{
    QFETCH(QString, condicao);
    QFETCH(QDate, fim);
    QFETCH(bool, serve);
    QCOMPARE(DespesaAgrupada::serve(condicao, fim), serve);
}

// The kinds, the payroll's commitments left out of the commitments only, the month's end bound (year,
// year, month) and a condition with '%' kept as written.
void TestDespesaAgrupada::soma()
{
    using D = AnnexModule::Despesa;
    // The pattern holds %1, which QString::arg would replace if the condition were already in the
    // text it fills.
    const QString c = QStringLiteral("(D.FONTE_STN LIKE '_.1%1%')");
    const BoundSql e =
        DespesaAgrupada::soma(D::Empenhos, BoundSql{c, {}}, QStringLiteral("B.FICHA"), QDate(2020, 4, 30), true);
    QCOMPARE(e.sql, QString("COALESCE((SELECT SUM(Y.VALOR) FROM ANEXO_DESPESA_MES Y INNER JOIN DESDIS D ON D.FICHA = "
                            "Y.FICHA WHERE Y.TIPO = 'E' AND ((D.FONTE_STN LIKE '_.1%1%')) AND Y.TPEM_RD = 'N' AND "
                            "(Y.ANO < ? OR (Y.ANO = ? AND Y.MES <= ?)) AND Y.FICHA = B.FICHA AND D.EXTRA = 'N'),0)"));
    // For 30 April 2020 the marks read as any year before 2020, or 2020 up to month 4.
    QCOMPARE(e.values, QVariantList({2020, 2020, 4}));
    const BoundSql l =
        DespesaAgrupada::soma(D::Liquidacoes, BoundSql{c, {}}, QStringLiteral("B.FICHA"), QDate(2020, 4, 30), true);
    QVERIFY(l.sql.contains("Y.TIPO = 'L'"));
    QVERIFY(!l.sql.contains("TPEM_RD"));
    // The sheet expression is copied into the SQL as given, here X.F, so the caller's outer query
    // must supply that name.
    const BoundSql p =
        DespesaAgrupada::soma(D::Pagamentos, BoundSql{c, {}}, QStringLiteral("X.F"), QDate(2021, 12, 31));
    QVERIFY(p.sql.contains("Y.TIPO = 'P' AND ((D.FONTE_STN LIKE '_.1%1%')) AND (Y.ANO < ? OR (Y.ANO = ? AND "
                           "Y.MES <= ?)) AND Y.FICHA = X.F"));
    QCOMPARE(p.values, QVariantList({2021, 2021, 12}));
    // A condition's own values come before the month's, as its marks do.
    const BoundSql ligada =
        DespesaAgrupada::soma(D::Liquidacoes, BoundSql{QStringLiteral("D.FONTE_STN LIKE ?"), {"_.1%"}},
                              QStringLiteral("B.FICHA"), QDate(2020, 4, 30));
    QVERIFY(ligada.sql.indexOf("D.FONTE_STN LIKE ?") < ligada.sql.indexOf("Y.ANO < ?"));
    QCOMPARE(ligada.values, QVariantList({"_.1%", 2020, 2020, 4}));
}

QTEST_MAIN(TestDespesaAgrupada)
#include "tst_DespesaAgrupada.moc"
