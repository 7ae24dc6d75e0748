#include "annexes/rgf/SaldosRazaoRgf.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>
#include <memory>

namespace {

// A 2020 ledger: debt account 2121101 (item 2 of RGF02) with an opening credit of 100 and credits of
// 10 on 30 April, 1 on 1 May, 20 on 31 August, 2 on 1 September and 40 on 31 December: each period's
// last day and the day after. The entity of type 8 books 1000 on the same account, and an entry of a
// unit missing from TABEMPRESA 5000. Cash 1111101 (not of the item): debit 7 in March. Two client
// rows, so that a source over the client table would count every line twice.
void razao(TestDatabase& base)
{
    TableSeed(base)
        .client({{"CGC", "1"}, {"CLNT1", "Prefeitura"}})
        .client({{"CGC", "2"}, {"CLNT1", "Prefeitura"}})
        .entity(1, "Prefeitura", {{"TIPO", 1}})
        .entity(3, "Instituto", {{"TIPO", 8}});
    int pk = 0;
    const auto lanca = [&](int ug, const char* conta, const QDate& data, int ie, double debito, double credito) {
        base.exec("INSERT INTO CONDIA_JUV (PK_CONDIA_JUV, UG, BALCO, DATAE, MES, IE, DEBIT, CREDI) VALUES (?, ?, ?, "
                  "?, ?, ?, ?, ?)",
                  {++pk, ug, QString::fromLatin1(conta), data, data.month(), ie, debito, credito});
    };
    lanca(1, "212110101", QDate(2020, 1, 1), 3, 0, 100);
    lanca(1, "212110101", QDate(2020, 4, 30), 10, 0, 10);
    lanca(1, "212110101", QDate(2020, 5, 1), 10, 0, 1);
    lanca(1, "212110101", QDate(2020, 8, 31), 10, 0, 20);
    lanca(1, "212110101", QDate(2020, 9, 1), 10, 0, 2);
    lanca(1, "212110101", QDate(2020, 12, 31), 10, 0, 40);
    lanca(3, "212110101", QDate(2020, 5, 1), 10, 0, 1000);
    lanca(9, "212110101", QDate(2020, 5, 1), 10, 0, 5000);
    lanca(1, "111110101", QDate(2020, 3, 1), 10, 7, 0);
    base.exec("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RGF02', '2020', 2, 'S', "
              "'212110101')");
    base.exec("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RGF02', '2020', 2, 'U', "
              "'212110102')");
    // Marked to be subtracted, and another exercise's: both left out.
    base.exec("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, SUBTRAIR, BALCO) VALUES ('RGF02', '2020', 2, "
              "'S', 'S', '212110101')");
    base.exec("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RGF02', '2019', 2, 'S', "
              "'212110101')");
}

// The row of the statement, each column as Firebird gives it, or none.
QStringList linha(FbTransaction& tr, const QString& sql)
{
    FbStatement st(tr, sql);
    st.execute();
    QStringList valores;
    if (!st.fetch())
        return valores;
    for (int i = 0; i < st.columns().size(); ++i)
        valores << st.value(i).toString();
    return valores;
}

QVector<double> linha(TestDatabase& base, const SaldosRazaoRgf& saldos)
{
    TransactionGuard tr(base.db());
    QVector<double> valores;
    for (const QString& v : linha(tr, saldos.sql()))
        valores << v.toDouble();
    return valores;
}

} // namespace

class TestSaldosRazaoRgf : public QObject
{
    Q_OBJECT

private slots:
    void colunasDoPeriodo_data();
    void colunasDoPeriodo();
    void contasPropriasEValorFixo();
    void prefixos();

private:
    std::unique_ptr<TestDatabase> m_razao;
};

void TestSaldosRazaoRgf::colunasDoPeriodo_data()
{
    QTest::addColumn<QStringList>("meses");
    QTest::addColumn<bool>("item");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QVector<double>>("esperado");

    const QString semPrevidencia = " AND T.TIPO <> 8";
    QTest::newRow("item, 1st period") << QStringList{"04"} << true << semPrevidencia << QVector<double>{100, 110, 0, 0};
    QTest::newRow("item, 2nd period") << QStringList{"04", "08"} << true << semPrevidencia
                                      << QVector<double>{100, 110, 131, 0};
    QTest::newRow("item, 3rd period") << QStringList{"4", "8", "12"} << true << semPrevidencia
                                      << QVector<double>{100, 110, 131, 173};
    QTest::newRow("item, six-monthly 2nd, every entity")
        << QStringList{"06", "12"} << true << QString() << QVector<double>{100, 1111, 1173, 0};
    QTest::newRow("own accounts, once") << QStringList{"06", "12"} << false << semPrevidencia
                                        << QVector<double>{100, 111, 173, 0};
}

// The balance at the opening and at the end of each period reached (an entry of its last day in,
// of the next day out), 0 after it; an item's accounts one by one, its subtracted and other
// exercises' rows left out; only units of TABEMPRESA count.
void TestSaldosRazaoRgf::colunasDoPeriodo()
{
    QFETCH(QStringList, meses);
    QFETCH(bool, item);
    QFETCH(QString, entidade);
    QFETCH(QVector<double>, esperado);

    if (!m_razao) {
        m_razao = std::make_unique<TestDatabase>();
        razao(*m_razao);
    }
    const QString contas = item ? "WHERE STN_SQL.BALCO = P.BALCO " : "WHERE (P.BALCO LIKE '2121101%') ";
    SaldosRazaoRgf saldos(SaldosRazaoRgf::Saldo::Credor);
    saldos.soma("SALDO_ANT", contas + entidade + SaldosRazaoRgf::kAbertura).quadrimestres(meses, [&](int) {
        return contas + entidade;
    });
    if (item)
        saldos.itemStn("RGF02", 2);
    QCOMPARE(saldos.colunas(),
             (QStringList{"SALDO_ANT", "SALDO_QUADRIMESTRE_1", "SALDO_QUADRIMESTRE_2", "SALDO_QUADRIMESTRE_3"}));
    QCOMPARE(linha(*m_razao, saldos), esperado);
}

// Debit balances with the chart joined, a constant opening total, a source without rows (an item
// nobody mapped) that still gives its one row of zeros, and an account mapped twice to an item,
// which counts twice.
void TestSaldosRazaoRgf::contasPropriasEValorFixo()
{
    TestDatabase base;
    razao(base);
    base.exec("INSERT INTO CONPLA_JUV (BALCO, TITCO, IDENTIFICADOR_SUP_FINAN) VALUES ('111110101', 'Caixa', 'F')");
    for (const char* tipo : {"S", "U"})
        base.exec("INSERT INTO STN_SQL (ANEXO, EXERCICIO, ITEM, TIPO, BALCO) VALUES ('RGF02', '2020', 22, ?, "
                  "'111110101')",
                  {QString::fromLatin1(tipo)});

    SaldosRazaoRgf caixa;
    caixa.juncoes(SaldosRazaoRgf::kJuncaoPlanoEntidade)
        .soma("SALDO_ANT",
              "WHERE (P.BALCO LIKE '111%') AND C.IDENTIFICADOR_SUP_FINAN = 'F'" + SaldosRazaoRgf::kAbertura)
        .quadrimestres({"04"}, [](int) { return QStringLiteral("WHERE (P.BALCO LIKE '111%')"); })
        .total("SALDO_ANT", "CAST(0 AS NUMERIC(14,2))");
    SaldosRazaoRgf vazio(SaldosRazaoRgf::Saldo::Credor);
    vazio.soma("SALDO_ANT", "WHERE STN_SQL.BALCO = P.BALCO" + SaldosRazaoRgf::kAbertura)
        .quadrimestres({"4", "8", "12"}, [](int) { return QStringLiteral("WHERE STN_SQL.BALCO = P.BALCO"); })
        .itemStn("RGF02", 77);
    SaldosRazaoRgf duasVezes;
    duasVezes.soma("SALDO_ANT", "WHERE STN_SQL.BALCO = P.BALCO" + SaldosRazaoRgf::kAbertura)
        .quadrimestres({"06"}, [](int) { return QStringLiteral("WHERE STN_SQL.BALCO = P.BALCO"); })
        .itemStn("RGF02", 22);

    QCOMPARE(linha(base, caixa), (QVector<double>{0, 7, 0, 0}));
    QCOMPARE(linha(base, vazio), (QVector<double>{0, 0, 0, 0}));
    QCOMPARE(linha(base, duasVezes), (QVector<double>{0, 14, 0, 0}));
}

void TestSaldosRazaoRgf::prefixos()
{
    QCOMPARE(SaldosRazaoRgf::prefixos("P.BALCO", {"111", "1135"}, {"11112"}),
             QString("((P.BALCO LIKE '111%') OR (P.BALCO LIKE '1135%')) AND (P.BALCO NOT LIKE '11112%')"));
    QCOMPARE(SaldosRazaoRgf::prefixos("BALCO", {"8537"}), QString("((BALCO LIKE '8537%'))"));
}

QTEST_GUILESS_MAIN(TestSaldosRazaoRgf)
#include "tst_SaldosRazaoRgf.moc"
