/*
 * Fills four tables with a run of numbered rows, hands chosen keys to RemessaEnviada and checks in
 * SQL which rows got a DTENVIO_JUV. The database is built once and shared by the data rows, so
 * init() clears the stamps before each. Two checks complement each other: the number of rows
 * stamped in each table, then a search for stamped rows whose key was not asked for.
 */
#include "export/text/RemessaEnviada.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <memory>

// The marking stamps the rows of a remittance several at a time; whatever the number of rows, it
// must stamp exactly those and no neighbour.
class TestRemessaEnviada : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void marcaExatamenteAsLinhas_data();
    void marcaExatamenteAsLinhas();

private:
    std::unique_ptr<TestDatabase> m_base;
};

namespace {

// Commitments 1000 .. 1000 + kLinhas - 1, each with liquidations and payments 1 and 2, and a revenue
// entry of the same key.
const int kLinhas = 4 * RemessaEnviada::kLote + 10;

// Counts over the whole table, fixture rows included, so a stray stamp outside the generated keys
// shows too.
int carimbadas(TestDatabase& base, const char* tabela)
{
    return base
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DTENVIO_JUV IS NOT NULL").arg(QLatin1String(tabela)))
        .toInt();
}

} // namespace

void TestRemessaEnviada::initTestCase()
{
    m_base = std::make_unique<TestDatabase>();
    m_base->loadFixture(QStringLiteral("export/text/fixtures/anexo14.sql"));
    // One block loops inside the server; its bound is exclusive, so the last key is 1000 + kLinhas
    // - 1.
    m_base->exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < %1) DO BEGIN "
                                "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) "
                                "VALUES (:I, :I, 1, 1, '2020-03-02', 1); "
                                "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (:I, 1, '2020-03-02', 1); "
                                "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (:I, 2, '2020-03-02', 1); "
                                "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (:I, 1, 1); "
                                "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (:I, 2, 2); "
                                "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (:I, 50, '2020-03-02', 1); "
                                "I = I + 1; END END")
                     .arg(1000 + kLinhas));
}

void TestRemessaEnviada::init()
{
    // Each data row stamps a set of keys containing the previous one, so a leftover stamp would
    // pass for one the marking had missed.
    for (const char* tabela : {"DESPES", "VIEWLIQ", "DESSUB", "RECEIT"})
        m_base->exec(QStringLiteral("UPDATE %1 SET DTENVIO_JUV = NULL").arg(QLatin1String(tabela)));
}

void TestRemessaEnviada::marcaExatamenteAsLinhas_data()
{
    QTest::addColumn<int>("quantas");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    // With the absent key the test adds, this hands over kLote + 1 keys of each kind.
    QTest::newRow("one lot") << int(RemessaEnviada::kLote);
    QTest::newRow("one more than a lot") << RemessaEnviada::kLote + 1;
    QTest::newRow("two lots and one") << 2 * RemessaEnviada::kLote + 1;
}

// Every other commitment from the first, with its second liquidation and first payment, and a key of
// each kind that no row has: exactly the rows named are stamped, however the lots fall.
void TestRemessaEnviada::marcaExatamenteAsLinhas()
{
    QFETCH(int, quantas);
    // The last key, 1000 + 2 * (quantas - 1), must exist; the largest case reaches 1000 + 4 *
    // kLote, inside the generated range.
    QVERIFY(2 * quantas <= kLinhas + 1);
    RemessaEnviada r;
    for (int i = 0; i < quantas; ++i) {
        const qint64 chave = 1000 + 2 * i;
        r.empenho(chave);
        r.liquidacao(chave, 2);
        r.pagamento(chave, 1);
        r.receita(chave);
    }
    r.empenho(5);
    // Commitment 1000 exists but gets no liquidation 9, so a match on PKEMP alone would show.
    r.liquidacao(1000, 9);
    r.pagamento(7, 1);
    r.receita(99999);
    r.marcaRemessaEnviada(m_base->db());

    for (const char* tabela : {"DESPES", "VIEWLIQ", "DESSUB", "RECEIT"})
        QCOMPARE(carimbadas(*m_base, tabela), quantas);
    // The parenthesis stays open for each query to close, so that a NUMSUB condition can join the
    // OR.
    const QString foraDaRemessa =
        QStringLiteral(" WHERE DTENVIO_JUV IS NOT NULL AND (MOD(%1 - 1000, 2) <> 0 OR %1 >= %2");
    // First even key not asked for: with quantas 1 it is 1002, so MOD catches 1001 and the
    // comparison 1002; with 0 it is 1000.
    const QString ultima = QString::number(1000 + 2 * quantas);
    QCOMPARE(m_base
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM DESPES") + foraDaRemessa.arg("PKEMP", ultima) +
                          QStringLiteral(")"))
                 .toInt(),
             0);
    QCOMPARE(m_base
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ") + foraDaRemessa.arg("PKEMP", ultima) +
                          QStringLiteral(" OR NUMSUB <> 2)"))
                 .toInt(),
             0);
    QCOMPARE(m_base
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM DESSUB") + foraDaRemessa.arg("PKEMP", ultima) +
                          QStringLiteral(" OR NUMSUB <> 1)"))
                 .toInt(),
             0);
    QCOMPARE(m_base
                 ->scalar(QStringLiteral("SELECT COUNT(*) FROM RECEIT") + foraDaRemessa.arg("PK_RECEIT", ultima) +
                          QStringLiteral(")"))
                 .toInt(),
             0);
}

QTEST_GUILESS_MAIN(TestRemessaEnviada)
#include "tst_RemessaEnviada.moc"
