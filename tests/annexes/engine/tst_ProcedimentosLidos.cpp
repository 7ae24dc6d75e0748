/*
 * Tests that SQL calling certain stored procedures can be rewritten to read keyed rows from tables
 * without changing its answers. Qt Test runs initTestCase first, which builds a database shared by
 * most slots, and feeds a data-driven slot from the slot with the same name plus _data. A test
 * opens its own transaction, gives it to a ProcedimentosLidos and passes statements to reescreve;
 * some compare only the returned text, others run it through linhas and compare rows. The
 * old-schema test builds a separate database because it drops tables.
 */
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include "annexes/engine/ProcedimentosLidos.h"
#include "platform/FbStatement.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// The calls of the unpaid-commitment and execution procedures read once per reading transaction:
// which calls are replaced and how, that the replaced statements answer what the procedures answer,
// that a call is read once, and that a new transaction or an older schema never sees stale rows;
// inside a run's memory, once per run and database file.
class TestProcedimentosLidos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs this slot with reescreve by name, so renaming one without the other would
    // leave the test without its rows.
    void reescreve_data();
    void reescreve();
    void reescreveMarcas_data();
    void reescreveMarcas();
    void mesmasRespostas_data();
    void mesmasRespostas();
    void umaLeituraPorChamada();
    void novaTransacao();
    void esquemaAntigo();

private:
    // Options shared by the transactions of these tests.
    FbTransactionOptions leitura() const;
    QStringList linhas(FbTransaction& tr, const QString& sql, const QVariantList& valores = {});
    // Created in initTestCase and kept for the whole class, so a slot that changed its permanent
    // data would affect the slots after it.
    std::unique_ptr<TestDatabase> m_db;
};

namespace {

// On 31.12.2020 commitment 1 has 1000.00 - 100.00 annulled by row 2 - 250.00 paid = 650.00 left;
// commitments 3 and 4 add 400.00 and 70.00, giving the 1120.00 that novaTransacao expects. On
// 01.01.2020 only commitment 4, dated 2019, exists yet. Changing an amount or a date here changes
// those figures.
const char* const kFixture[] = {
    "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, FONTE_STN) VALUES (10, 1, 5000.00, 'N', '1.111.0000')",
    "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, FONTE_STN) VALUES (11, 1, 800.00, 'N', '1.112.0000')",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2020-03-01', 1000.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (2, 10, '2020-04-01', -100.00, 1)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2020-04-10', 300.00)",
    "INSERT INTO RATEIO_PAGAMENTO (PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, '2020-05-20', 250.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 11, '2020-02-01', 400.00)",
    "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (3, 1, '2020-06-02', 400.00)",
    "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (4, 11, '2019-11-05', 70.00)",
    "INSERT INTO RECDIS (FICHA, EMPRESA, TOTOR, EXTRA, CODRE) VALUES (20, 1, 900.00, 'N', '1112.50.0.1')",
    "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (20, '2020-03-15', 120.00)",
};

// Must match the text reescreve produces character for character, since the tests compare strings.
// The %1 is the key of the reading: kApagar.arg(1) ends in "CHAVE = 1)".
const QString kApagar = QStringLiteral("(SELECT FICHA, PKEMP, APAGAR, PROCESSADO, NPROCESSADO FROM ANEXO_APAGAR "
                                       "WHERE CHAVE = %1)");
// The columns are named one by one, without CHAVE, so that a SELECT * over this subquery gives
// what a SELECT * over the procedure gives.
const QString kDespesa = QStringLiteral("(SELECT FICHA, DOTAC, ALTDO, EMPMES, EMPATUAL, LIQMES, LIQATUAL, PAGOATUAL, "
                                        "CATEC FROM ANEXO_DESPESA_NIVEL WHERE CHAVE = %1)");

} // namespace

void TestProcedimentosLidos::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    TableSeed(*m_db).part("townHall");
    for (const char* sql : kFixture)
        m_db->exec(QString::fromUtf8(sql));
}

FbTransactionOptions TestProcedimentosLidos::leitura() const
{
    // Snapshot keeps the view of the data fixed from the transaction's start, so a direct call and
    // the rows read for its replacement are compared over the same data.
    FbTransactionOptions o = SqlQuery::readOnly();
    o.isolation = FbTransactionOptions::Snapshot;
    return o;
}

// Runs a statement and returns one text per row, in the order fetched. Comparing two results of
// several rows therefore needs an ORDER BY in the statement, or an order that is otherwise
// settled.
QStringList TestProcedimentosLidos::linhas(FbTransaction& tr, const QString& sql, const QVariantList& valores)
{
    FbStatement st(tr, sql);
    st.execute(valores);
    QStringList linhas;
    while (st.fetch()) {
        // Hides the parameter of the same name, which has already been bound by execute above.
        QStringList valores;
        // A null is written as "null" so that it can be told from an empty text.
        for (int i = 0; i < st.columns().size(); ++i)
            valores << (st.isNull(i) ? QStringLiteral("null") : st.value(i).toString());
        linhas << valores.join(QLatin1Char(' '));
    }
    return linhas;
}

void TestProcedimentosLidos::reescreve_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("alias") << "SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR('31.12.2020') A WHERE A.FICHA > 0"
                           << "SELECT SUM(A.APAGAR) FROM " + kApagar.arg(1) + " A WHERE A.FICHA > 0";
    // Without an alias the subquery takes the procedure's own name as one; otherwise
    // CALCULA_APAGAR.APAGAR and the join condition would no longer resolve.
    QTest::newRow("no alias: the name qualifies the columns")
        << "SELECT SUM(CALCULA_APAGAR.APAGAR) FROM CALCULA_APAGAR('31.12.2020') INNER JOIN DESPES ON "
           "DESPES.PKEMP = CALCULA_APAGAR.PKEMP"
        << "SELECT SUM(CALCULA_APAGAR.APAGAR) FROM " + kApagar.arg(1) +
               " CALCULA_APAGAR INNER JOIN DESPES ON DESPES.PKEMP = CALCULA_APAGAR.PKEMP";
    // Case and the blanks inside the parentheses do not matter in finding a call, and equal
    // arguments share key 1. The caller's own aliases, with or without AS, are left in place.
    QTest::newRow("AS alias, lower case, the same call twice")
        << "SELECT 1 FROM calcula_apagar( '01.01.2020' ) AS X UNION ALL SELECT 2 FROM CALCULA_APAGAR('01.01.2020') Y"
        << "SELECT 1 FROM " + kApagar.arg(1) + " AS X UNION ALL SELECT 2 FROM " + kApagar.arg(1) + " Y";
    // Different arguments get keys 1 and 2 in the order the calls appear, and the missing blank
    // after the second call's comma makes no difference. Firebird reads dates with slashes month
    // first and dates with dots day first.
    QTest::newRow("two arguments, two calls")
        << "SELECT (SELECT SUM(N.LIQMES) FROM DESPESA_NIVEL('01/01/2020', '03/31/2020') N), (SELECT "
           "SUM(M.LIQMES) FROM DESPESA_NIVEL('04/01/2020','12/31/2020') M) FROM RDB$DATABASE"
        << "SELECT (SELECT SUM(N.LIQMES) FROM " + kDespesa.arg(1) + " N), (SELECT SUM(M.LIQMES) FROM " +
               kDespesa.arg(2) + " M) FROM RDB$DATABASE";
    // The argument depends on R.ANO and can change with the outer row, so no single reading could
    // stand for the call.
    QTest::newRow("arguments that are not literals stay")
        << "SELECT (SELECT SUM(APAGAR) FROM CALCULA_APAGAR('31.12.' || R.ANO)) FROM R"
        << "SELECT (SELECT SUM(APAGAR) FROM CALCULA_APAGAR('31.12.' || R.ANO)) FROM R";
    // This form of reescreve receives no values for the marks, and the second call has one
    // argument where the replaced calls have two.
    QTest::newRow("parameter and wrong count stay")
        << "SELECT * FROM DESPESA_NIVEL(?, ?) A, DESPESA_NIVEL('01.01.2020') B"
        << "SELECT * FROM DESPESA_NIVEL(?, ?) A, DESPESA_NIVEL('01.01.2020') B";
    // The name has to match as a whole identifier, not as the tail of a longer one.
    QTest::newRow("longer names stay") << "SELECT * FROM X_CALCULA_APAGAR('31.12.2020')"
                                       << "SELECT * FROM X_CALCULA_APAGAR('31.12.2020')";
}

void TestProcedimentosLidos::reescreve()
{
    QFETCH(QString, sql);
    QFETCH(QString, esperado);
    // A new transaction and object for each data row make the keys start again at 1, which the
    // expected texts rely on. The statements are only compared as text here, so names such as R
    // need not exist in the database.
    TransactionGuard tr(m_db->db(), leitura());
    ProcedimentosLidos procedimentos(tr);
    QCOMPARE(procedimentos.reescreve(sql), esperado);
}

// A call whose arguments are marks bound to dates is read as the literal of the same day would be
// (one key for both forms); the values of the other marks stay, in their order, and a call whose
// mark has no value stays as written.
void TestProcedimentosLidos::reescreveMarcas_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QVariantList>("restantes");
    const QDate fimDoAno(2020, 12, 31);
    // The first value belongs to the call and goes away with its mark; the second must stay, or
    // D.DATAE would be compared with the wrong date.
    QTest::newRow("a date, and a mark after the call")
        << "SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR(?) A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE D.DATAE <= ?"
        << QVariantList{fimDoAno, QDate(2020, 6, 30)}
        << "SELECT SUM(A.APAGAR) FROM " + kApagar.arg(1) +
               " A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE D.DATAE <= ?"
        << QVariantList{QDate(2020, 6, 30)};
    // Of the values 0, the date and "x", only the date is taken out. The quoted '?' is a text and
    // not a mark; counting it would shift the values after it. The literal '31.12.2020' and the
    // bound date both become key 1.
    QTest::newRow("a mark before, the literal and the mark of one day")
        << "SELECT A.APAGAR FROM CALCULA_APAGAR('31.12.2020') A WHERE A.FICHA > ? AND EXISTS (SELECT 1 FROM "
           "CALCULA_APAGAR(?) B WHERE B.PKEMP = A.PKEMP AND '?' <> ?) ORDER BY 1"
        << QVariantList{0, fimDoAno, QStringLiteral("x")}
        << "SELECT A.APAGAR FROM " + kApagar.arg(1) + " A WHERE A.FICHA > ? AND EXISTS (SELECT 1 FROM " +
               kApagar.arg(1) + " B WHERE B.PKEMP = A.PKEMP AND '?' <> ?) ORDER BY 1"
        << QVariantList{0, QStringLiteral("x")};
    // Both marks are consumed by one call, so no values remain to be bound.
    QTest::newRow("two dates") << "SELECT SUM(N.LIQMES) FROM DESPESA_NIVEL(?, ?) N"
                               << QVariantList{QDate(2020, 1, 1), QDate(2020, 3, 31)}
                               << "SELECT SUM(N.LIQMES) FROM " + kDespesa.arg(1) + " N" << QVariantList{};
    QTest::newRow("a mark without a value stays") << "SELECT * FROM CALCULA_APAGAR(?) A" << QVariantList{QVariant()}
                                                  << "SELECT * FROM CALCULA_APAGAR(?) A" << QVariantList{QVariant()};
}

void TestProcedimentosLidos::reescreveMarcas()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, valores);
    QFETCH(QString, esperado);
    QFETCH(QVariantList, restantes);
    TransactionGuard tr(m_db->db(), leitura());
    ProcedimentosLidos procedimentos(tr);
    // This overload takes the values along with the text, and both must be used together
    // afterwards: the rewritten text can have fewer marks than the original.
    const BoundSql reescrita = procedimentos.reescreve(BoundSql{sql, valores});
    QCOMPARE(reescrita.sql, esperado);
    QCOMPARE(reescrita.values, restantes);
    // What the table gives is what the call gives.
    QCOMPARE(linhas(tr, reescrita.sql, reescrita.values), linhas(tr, sql, valores));
}

// The shapes the annexes use, answered from the tables as the procedures answer them.
void TestProcedimentosLidos::mesmasRespostas_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("unpaid, joined") << "SELECT A.FICHA, A.PKEMP, A.APAGAR, A.PROCESSADO, A.NPROCESSADO FROM "
                                       "CALCULA_APAGAR('30.04.2020') A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                                       "ORDER BY A.PKEMP";
    QTest::newRow("unpaid, two dates in a union")
        << "SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR('31.12.2020') A UNION ALL SELECT SUM(B.NPROCESSADO) FROM "
           "CALCULA_APAGAR('01.01.2020') B";
    QTest::newRow("unpaid, IN") << "SELECT PKEMP FROM DESPES WHERE PKEMP IN (SELECT A.PKEMP FROM "
                                   "CALCULA_APAGAR('31.12.2020') A WHERE A.APAGAR > 0) ORDER BY 1";
    // The call sits in a subquery evaluated for each source of the outer query, so the replacement
    // has to work inside a correlated subquery too.
    QTest::newRow("expense, correlated per source")
        << "WITH FONTE AS (SELECT DISTINCT D.FONTE_STN FROM DESDIS D) SELECT F.FONTE_STN, (SELECT "
           "COALESCE(SUM(N.LIQMES), 0) FROM DESPESA_NIVEL('04/01/2020', '12/31/2020') N INNER JOIN DESDIS ON "
           "DESDIS.FICHA = N.FICHA WHERE DESDIS.FONTE_STN = F.FONTE_STN) FROM FONTE F ORDER BY 1";
    // Selecting every column also checks that the replacement lists them in the procedure's order.
    QTest::newRow("expense, every column") << "SELECT * FROM DESPESA_NIVEL('01.01.2020', '31.05.2020') ORDER BY FICHA";
    QTest::newRow("revenue") << "SELECT * FROM RECEITA_NIVEL('01.03.2020', '31.03.2020') R ORDER BY R.FICHA";
}

void TestProcedimentosLidos::mesmasRespostas()
{
    QFETCH(QString, sql);
    TransactionGuard tr(m_db->db(), leitura());
    ProcedimentosLidos procedimentos(tr);
    const QStringList direto = linhas(tr, sql);
    // Two empty results would compare equal and prove nothing.
    QVERIFY(!direto.isEmpty());
    const QString reescrito = procedimentos.reescreve(sql);
    // If the text came back unchanged, the next comparison would only set the procedure against
    // itself.
    QVERIFY(reescrito != sql);
    QCOMPARE(linhas(tr, reescrito), direto);
}

void TestProcedimentosLidos::umaLeituraPorChamada()
{
    TransactionGuard tr(m_db->db(), leitura());
    ProcedimentosLidos procedimentos(tr);
    // Gives one text per key with its number of rows, such as "1:3" for three rows under key 1.
    const QString contagem = QStringLiteral("SELECT CHAVE || ':' || COUNT(*) FROM ANEXO_APAGAR GROUP BY CHAVE");
    procedimentos.reescreve(QStringLiteral("SELECT * FROM CALCULA_APAGAR('31.12.2020') A"));
    // Only the alias differs from the statement before. A second reading would show as more rows
    // under key 1 or as a second key.
    procedimentos.reescreve(QStringLiteral("SELECT * FROM CALCULA_APAGAR('31.12.2020') B"));
    QCOMPARE(linhas(tr, contagem), QStringList{"1:3"});
    // Another day is another call, so it gets key 2 while the rows of key 1 stay as they were.
    procedimentos.reescreve(QStringLiteral("SELECT * FROM CALCULA_APAGAR('15.03.2020') B"));
    QCOMPARE(linhas(tr, contagem), (QStringList{"1:3", "2:3"}));
}

// A module keeps its object across runs; each run reads in a transaction of its own, whose tables
// start empty.
void TestProcedimentosLidos::novaTransacao()
{
    const QString sql = QStringLiteral("SELECT SUM(A.APAGAR) FROM CALCULA_APAGAR('31.12.2020') A");
    // Outlives both passes of the loop, as a module's member would; para is handed it each time
    // with the transaction.
    std::unique_ptr<ProcedimentosLidos> guardado;
    TransactionGuard tr(m_db->db(), leitura());
    for (int run = 0; run < 2; ++run) {
        ProcedimentosLidos& procedimentos = ProcedimentosLidos::para(guardado, tr);
        // If the second pass trusted the key remembered from the first, the sum would run over an
        // emptied table and give "null" instead of 1120.00.
        QCOMPARE(linhas(tr, procedimentos.reescreve(sql)), QStringList{"1120.00"});
        tr.rollback();
    }
}

// A database whose schema predates the tables: the statements call the procedures as written.
void TestProcedimentosLidos::esquemaAntigo()
{
    // A database file of its own, so that dropping the tables leaves m_db whole for the other
    // slots.
    TestDatabase antigo(QStringLiteral("ANTIGO.FDB"));
    for (const char* tabela : {"ANEXO_APAGAR", "ANEXO_DESPESA_NIVEL", "ANEXO_RECEITA_NIVEL"})
        antigo.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabela)));
    // Opened after the drops, so the transaction starts on the schema without the tables.
    TransactionGuard tr(antigo.db(), leitura());
    ProcedimentosLidos procedimentos(tr);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM CALCULA_APAGAR('31.12.2020') A");
    QCOMPARE(procedimentos.reescreve(sql), sql);
}

// Runs without a GUI application, which nothing here needs. The .moc include that follows is
// required because a Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestProcedimentosLidos)
#include "tst_ProcedimentosLidos.moc"
