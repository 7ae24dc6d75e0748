#include "app/FuncoesFiltro.h"

#include <QTest>

class TestFuncoesFiltro : public QObject
{
    Q_OBJECT

private slots:
    void montaFiltroLike_data();
    void montaFiltroLike();
};

void TestFuncoesFiltro::montaFiltroLike_data()
{
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("dois itens") << "1;2"
                                << "(CODIGO like '1%') OR  (CODIGO like '2%')";
    QTest::newRow("um item") << "4.6"
                             << "(CODIGO like '4.6%')";
    QTest::newRow("aparados e maiusculos") << " ab ;c"
                                           << "(CODIGO like 'AB%') OR  (CODIGO like 'C%')";
    // An empty item would become like '%', which matches every row.
    QTest::newRow("item vazio no meio") << "1;;2"
                                        << "(CODIGO like '1%') OR  (CODIGO like '2%')";
    QTest::newRow("ponto e virgula final") << "1;"
                                           << "(CODIGO like '1%')";
    QTest::newRow("so vazios") << " ; ;"
                               << "";
    QTest::newRow("lista vazia") << ""
                                 << "";
    QTest::newRow("apostrofo") << "d'a"
                               << "(CODIGO like 'D''A%')";
    QTest::newRow("acentos ficam") << "ação"
                                   << "(CODIGO like 'AçãO%')";
}

void TestFuncoesFiltro::montaFiltroLike()
{
    QFETCH(QString, lista);
    QFETCH(QString, esperado);
    QCOMPARE(::montaFiltroLike(QStringLiteral("CODIGO"), lista), esperado);
}

QTEST_GUILESS_MAIN(TestFuncoesFiltro)
#include "tst_FuncoesFiltro.moc"
