#include "annexes/engine/ReceitasAgrupadas.h"
#include "platform/Decimal.h"
#include "platform/FbError.h"
#include "platform/FbPerfil.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/SharedDatabase.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QTest>

#include <ibase.h>

namespace {

// The rows of ANEXO_RECEITA_MES in `tr`, one text per row, in order.
QStringList agrupadas(FbTransaction& tr)
{
    FbStatement q(tr, QStringLiteral("SELECT COALESCE(FICHA, -1) || ' ' || COALESCE(FICHADEDUZ, -1) || ' ' || ANO || "
                                     "'-' || MES || ' ' || COALESCE(VAREC, 'nulo') FROM ANEXO_RECEITA_MES ORDER BY "
                                     "FICHA, FICHADEDUZ NULLS FIRST, ANO, MES"));
    q.execute();
    QStringList linhas;
    while (q.fetch())
        linhas << q.value(0).toString();
    return linhas;
}

// The grouping the database does itself with a GROUP BY, which the program's must match row for
// row: the months by their number over the whole table, or, for a few months, those of the
// exercise by their dates and the rest of the table by their month.
QStringList peloBanco(FbDatabase& db, int ano, int primeiroMes, int ultimoMes)
{
    TransactionGuard tr(db);
    const QString insere =
        QStringLiteral("INSERT INTO ANEXO_RECEITA_MES (FICHA, FICHADEDUZ, ANO, MES, VAREC) SELECT FICHA, FICHADEDUZ, "
                       "EXTRACT(YEAR FROM DTLAN), EXTRACT(MONTH FROM DTLAN), SUM(VAREC) FROM RECEIT ");
    if (ultimoMes - primeiroMes >= 6 || !QDate(ano, 1, 1).isValid()) {
        FbStatement(tr, insere + QStringLiteral("WHERE EXTRACT(MONTH FROM DTLAN) BETWEEN ? AND ? GROUP BY 1, 2, 3, 4"))
            .execute({primeiroMes, ultimoMes});
    } else {
        FbStatement(tr, insere + QStringLiteral("WHERE DTLAN BETWEEN ? AND ? GROUP BY 1, 2, 3, 4"))
            .execute({QDate(ano, primeiroMes, 1), QDate(ano, ultimoMes, 1).addMonths(1).addDays(-1)});
        FbStatement(tr, insere + QStringLiteral("WHERE (DTLAN < ? OR DTLAN > ?) AND EXTRACT(MONTH FROM DTLAN) "
                                                "BETWEEN ? AND ? GROUP BY 1, 2, 3, 4"))
            .execute({QDate(ano, 1, 1), QDate(ano, 12, 31), primeiroMes, ultimoMes});
    }
    const QStringList linhas = agrupadas(tr);
    tr.rollback();
    return linhas;
}

QStringList peloPrograma(FbDatabase& db, int ano, int primeiroMes, int ultimoMes,
                         const ReceitasAgrupadas::Amostra& amostra = ReceitasAgrupadas::Amostra())
{
    TransactionGuard tr(db);
    ReceitasAgrupadas::preenche(tr, ano, primeiroMes, ultimoMes, amostra);
    const QStringList linhas = agrupadas(tr);
    tr.rollback();
    return linhas;
}

void intervalos()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("primeiroMes");
    QTest::addColumn<int>("ultimoMes");
    QTest::newRow("whole year") << 2020 << 1 << 12;
    QTest::newRow("the months after March") << 2020 << 4 << 12;
    QTest::newRow("seven months, one pass") << 2020 << 2 << 8;
    QTest::newRow("six months, by date") << 2020 << 1 << 6;
    QTest::newRow("first quarter") << 2020 << 1 << 3;
    QTest::newRow("March alone") << 2020 << 3 << 3;
    QTest::newRow("December alone") << 2020 << 12 << 12;
    QTest::newRow("no exercise") << 0 << 2 << 3;
}

// The rows of both groupings of the current case's months, on a copy of `base` each.
struct Formas
{
    QStringList peloBanco;
    QStringList peloPrograma;
    // The reading by runs judged after its first run: kept on, and given up for the sort.
    QStringList julgadoSeguindo;
    QStringList julgadoDesistindo;
};

Formas formas(SharedDatabase& base)
{
    QFETCH(int, ano);
    QFETCH(int, primeiroMes);
    QFETCH(int, ultimoMes);
    Formas f;
    if (const auto copia = base.copy()) {
        f.peloBanco = peloBanco(copia->db(), ano, primeiroMes, ultimoMes);
        f.peloPrograma = peloPrograma(copia->db(), ano, primeiroMes, ultimoMes);
        f.julgadoSeguindo = peloPrograma(copia->db(), ano, primeiroMes, ultimoMes, {1, 1});
        f.julgadoDesistindo = peloPrograma(copia->db(), ano, primeiroMes, ultimoMes, {1, 1000000});
    }
    return f;
}

} // namespace

class TestReceitasAgrupadas : public QObject
{
    Q_OBJECT

private slots:
    void comoOGroupBy_data() { intervalos(); }
    void comoOGroupBy();
    void comoOGroupByNoDemo_data() { intervalos(); }
    void comoOGroupByNoDemo();
    void comGuardadas_data() { intervalos(); }
    void comGuardadas();
    void guardadasComoForamLidas();
    void todasComoOGroupBy();
    void amostra_data();
    void amostra();
    void semTabela();

private:
    // Collections that tell the groupings apart: a sheet with and without a deducted sheet, amounts
    // all null in one group and partly null in another, cents that add up beyond 32 bits, the first
    // and last days of months, a leap day, collections dated in the years around the exercise, and
    // groups whose collections are not stored together.
    SharedDatabase m_fixture{[](TestDatabase& base) {
        base.exec("ALTER TABLE RECEIT ALTER VAREC DROP NOT NULL");
        TableSeed seed(base);
        seed.entity(1, "Prefeitura", {{"TIPO", 1}});
        for (int ficha : {1, 2, 3})
            seed.revenueSheet(ficha, "1118.01.1.1.01.00");
        const struct
        {
            int ficha;
            QVariant deduz;
            QDate data;
            QVariant valor;
        } coletas[] = {
            {1, QVariant(), {2020, 1, 1}, "0.10"},
            {1, QVariant(), {2020, 1, 31}, "0.20"},
            {1, 2, {2020, 1, 15}, "-7.05"},
            {1, 2, {2020, 2, 1}, "3.00"},
            {1, 3, {2020, 2, 10}, "1.50"},
            {1, QVariant(), {2020, 2, 29}, "1000000000.01"},
            {1, QVariant(), {2020, 2, 29}, "999999999.99"},
            {2, QVariant(), {2020, 3, 31}, QVariant()},
            {2, QVariant(), {2020, 3, 1}, QVariant()},
            {2, QVariant(), {2020, 4, 1}, QVariant()},
            {2, QVariant(), {2020, 4, 30}, "5.55"},
            {3, 1, {2020, 6, 30}, "12.34"},
            {3, 1, {2020, 7, 1}, "-12.34"},
            {3, QVariant(), {2020, 12, 31}, "8.00"},
            {3, QVariant(), {2019, 12, 31}, "100.00"},
            {3, QVariant(), {2019, 3, 15}, "200.00"},
            {3, QVariant(), {2021, 1, 1}, "300.00"},
            {3, QVariant(), {2021, 3, 31}, QVariant()},
            // Groups met again after others: their runs add up.
            {1, QVariant(), {2020, 1, 20}, "0.05"},
            {3, QVariant(), {2021, 3, 1}, QVariant()},
        };
        int pk = 0;
        for (const auto& c : coletas)
            base.exec("INSERT INTO RECEIT (PK_RECEIT, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)",
                      {++pk, c.ficha, c.deduz, c.data, c.valor});
        return true;
    }};
    SharedDatabase m_demo{[](TestDatabase& base) {
        base.seedDemo(2020, {});
        return true;
    }};
};

void TestReceitasAgrupadas::comoOGroupBy()
{
    const Formas f = formas(m_fixture);
    QCOMPARE(f.peloPrograma, f.peloBanco);
    QCOMPARE(f.julgadoSeguindo, f.peloBanco);
    QCOMPARE(f.julgadoDesistindo, f.peloBanco);
    QFETCH(int, primeiroMes);
    QFETCH(int, ultimoMes);
    if (primeiroMes == 1 && ultimoMes == 12)
        QCOMPARE(f.peloBanco,
                 QStringList({"1 -1 2020-1 0.35", "1 -1 2020-2 2000000000.00", "1 2 2020-1 -7.05", "1 2 2020-2 3.00",
                              "1 3 2020-2 1.50", "2 -1 2020-3 nulo", "2 -1 2020-4 5.55", "3 -1 2019-3 200.00",
                              "3 -1 2019-12 100.00", "3 -1 2020-12 8.00", "3 -1 2021-1 300.00", "3 -1 2021-3 nulo",
                              "3 1 2020-6 12.34", "3 1 2020-7 -12.34"}));
}

void TestReceitasAgrupadas::comoOGroupByNoDemo()
{
    const Formas f = formas(m_demo);
    QVERIFY2(f.peloBanco.size() > 10, qPrintable(QString::number(f.peloBanco.size())));
    QCOMPARE(f.peloPrograma, f.peloBanco);
    QCOMPARE(f.julgadoSeguindo, f.peloBanco);
    QCOMPARE(f.julgadoDesistindo, f.peloBanco);
}

// The groups kept of every collection (todas) give a fill of any months the rows the GROUP BY gives
// for those months.
void TestReceitasAgrupadas::comGuardadas()
{
    QFETCH(int, ano);
    QFETCH(int, primeiroMes);
    QFETCH(int, ultimoMes);
    for (SharedDatabase* fixture : {&m_fixture, &m_demo}) {
        const auto copia = fixture->copy();
        QVERIFY(copia);
        const QStringList esperadas = peloBanco(copia->db(), ano, primeiroMes, ultimoMes);
        TransactionGuard tr(copia->db());
        const std::unique_ptr<ReceitasAgrupadas::Agrupadas> guardadas = ReceitasAgrupadas::todas(tr, {});
        QVERIFY(guardadas);
        ReceitasAgrupadas::preenche(tr, ano, primeiroMes, ultimoMes, [&guardadas] { return guardadas.get(); });
        QCOMPARE(agrupadas(tr), esperadas);
        tr.rollback();
    }
}

// A fill from kept groups writes the collections as they were when grouped: one stored meanwhile is
// seen by a fill that reads them.
void TestReceitasAgrupadas::guardadasComoForamLidas()
{
    const auto base = m_fixture.copy();
    QVERIFY(base);
    const QStringList antes = peloBanco(base->db(), 2020, 1, 12);
    std::unique_ptr<ReceitasAgrupadas::Agrupadas> guardadas;
    {
        TransactionGuard tr(base->db());
        guardadas = ReceitasAgrupadas::todas(tr, {});
        tr.rollback();
    }
    QVERIFY(guardadas);
    base->exec("INSERT INTO RECEIT (PK_RECEIT, FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (99, 2, NULL, "
               "'2020-05-05', 1.00)");
    TransactionGuard tr(base->db());
    ReceitasAgrupadas::preenche(tr, 2020, 1, 12, [&guardadas] { return guardadas.get(); });
    QCOMPARE(agrupadas(tr), antes);
    tr.rollback();
    const QStringList depois = peloPrograma(base->db(), 2020, 1, 12);
    QCOMPARE(depois, peloBanco(base->db(), 2020, 1, 12));
    QVERIFY(depois.contains(QStringLiteral("2 -1 2020-5 1.00")));
}

// The groups todas() hands are the rows the GROUP BY gives for every month.
void TestReceitasAgrupadas::todasComoOGroupBy()
{
    for (SharedDatabase* fixture : {&m_fixture, &m_demo}) {
        const auto copia = fixture->copy();
        QVERIFY(copia);
        const QStringList esperadas = peloBanco(copia->db(), 2020, 1, 12);
        TransactionGuard tr(copia->db());
        const std::unique_ptr<ReceitasAgrupadas::Agrupadas> a = ReceitasAgrupadas::todas(tr, {});
        QVERIFY(a);
        QStringList linhas;
        for (const ReceitasAgrupadas::Grupo& g : a->grupos)
            linhas << QStringLiteral("%1 %2 %3-%4 %5")
                          .arg(g.semFicha ? -1 : g.ficha)
                          .arg(g.semDeduz ? -1 : g.fichaDeduz)
                          .arg(g.ano)
                          .arg(g.mes)
                          .arg(g.temValor ? Decimal(g.valor, a->escala).toString() : QStringLiteral("nulo"));
        QCOMPARE(linhas, esperadas);
        tr.rollback();
    }
}

// The sample that judges the reading by runs: it gives up for the sort when the `trechos`-th run
// closes before the collection trechos * linhasPorTrecho. The fixture's whole year, in its stored
// order, closes runs at collections 4, 5, 6, 8, 10, 12, 13, 14, ..., 20, and two more when its 20
// collections end, 16 runs in all.
void TestReceitasAgrupadas::amostra_data()
{
    QTest::addColumn<qint64>("trechos");
    QTest::addColumn<qint64>("linhasPorTrecho");
    QTest::addColumn<bool>("desiste");
    QTest::newRow("first run closed at the limit") << qint64(1) << qint64(4) << false;
    QTest::newRow("first run closed before the limit") << qint64(1) << qint64(5) << true;
    QTest::newRow("second run closed at the limit's next collection") << qint64(2) << qint64(2) << false;
    QTest::newRow("second run closed before the limit") << qint64(2) << qint64(3) << true;
    QTest::newRow("last run closed inside the reading") << qint64(14) << qint64(2) << true;
    QTest::newRow("runs closed at the end of the collections") << qint64(16) << qint64(2) << true;
    QTest::newRow("the sample ends before the collections") << qint64(16) << qint64(1) << false;
    QTest::newRow("more runs than the collections have") << qint64(17) << qint64(2) << false;
    QTest::newRow("no runs to judge") << qint64(0) << qint64(5) << false;
    QTest::newRow("no collections to judge") << qint64(3) << qint64(0) << false;
}

void TestReceitasAgrupadas::amostra()
{
    QFETCH(qint64, trechos);
    QFETCH(qint64, linhasPorTrecho);
    QFETCH(bool, desiste);
    const auto base = m_fixture.copy();
    QVERIFY(base);
    fbLigaPerfil(true);
    const QStringList linhas = peloPrograma(base->db(), 2020, 1, 12, {trechos, linhasPorTrecho});
    bool ordenou = false;
    for (const FbPerfilConsulta& c : fbPerfil())
        ordenou |= c.sql.contains(QStringLiteral("GROUP BY"));
    fbLigaPerfil(false);
    QCOMPARE(ordenou, desiste);
    QCOMPARE(linhas, peloBanco(base->db(), 2020, 1, 12));
    // A reading of every collection that gave up keeps nothing for a fill to write.
    TransactionGuard tr(base->db());
    QCOMPARE(ReceitasAgrupadas::todas(tr, {trechos, linhasPorTrecho}) != nullptr, !desiste);
    tr.rollback();
}

// A database of an older schema: the failure names the missing table before anything is read, so
// the run falls back to reading the collections.
void TestReceitasAgrupadas::semTabela()
{
    const auto base = m_fixture.copy();
    QVERIFY(base);
    base->exec("DROP TABLE ANEXO_RECEITA_MES");
    TransactionGuard tr(base->db());
    try {
        ReceitasAgrupadas::preenche(tr, 2020, 1, 12);
        QFAIL("filled a table that is not there");
    } catch (const FbError& e) {
        QVERIFY2(e.hasGdsCode(isc_dsql_relation_err), qPrintable(e.text()));
    }
}

QTEST_MAIN(TestReceitasAgrupadas)
#include "tst_ReceitasAgrupadas.moc"
