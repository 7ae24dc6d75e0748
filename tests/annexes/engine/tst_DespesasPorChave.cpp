#include "annexes/engine/DespesasPorChave.h"
#include "platform/Decimal.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <optional>

namespace {

using Tipo = DespesasPorChave::Tipo;

// The grouping as one statement, Firebird sorting the movements joined to their commitments by the
// ten columns: the reference the program's grouping must give row for row.
void agrupaPorSql(FbTransaction& tr, Tipo tipo, int primeiroMes, int ultimoMes, int anoInteiro)
{
    struct Fonte
    {
        const char* tipo;
        const char* tabelas;
        const char* data;
        const char* valor;
        const char* tpemRd;
    };
    static const Fonte fontes[] = {
        {"E", "DESPES B LEFT JOIN DESPES R ON R.PKEMP = COALESCE(B.PKEMPA, 0) AND R.TPEM = 'RD'", "B.DATAE", "B.VADEM",
         "CASE WHEN B.TPEM IS NULL OR B.TPEM = 'RD' OR R.PKEMP IS NOT NULL THEN 'S' ELSE 'N' END"},
        {"L", "VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP", "A.DATAE", "A.VADEM", "CAST(NULL AS CHAR(1))"},
        {"P", "RATEIO_PAGAMENTO A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP", "A.DTLAN", "A.VALOR",
         "CAST(NULL AS CHAR(1))"},
    };
    const Fonte& f = fontes[int(tipo)];
    const QString data = QLatin1String(f.data);
    QString sql = QStringLiteral("INSERT INTO ANEXO_DESPESA_MES (TIPO, FICHA, CATEC, CATEC_STN, FONTE_STN, COMPFR_STN, "
                                 "DT_APURACAO, ANO_EMPENHO, ANO, MES, TPEM_RD, VALOR, CATEC_ANT) SELECT '%1', B.FICHA, "
                                 "B.CATEC, B.CATEC_STN, B.FONTE_STN, B.COMPFR_STN, "
                                 "B.DT_APURACAO - EXTRACT(DAY FROM B.DT_APURACAO) + 1, EXTRACT(YEAR FROM B.DATAE), "
                                 "EXTRACT(YEAR FROM %2), EXTRACT(MONTH FROM %2), %5, SUM(%3), B.CATEC_ANT FROM %4 ")
                      .arg(QLatin1String(f.tipo), data, QLatin1String(f.valor), QLatin1String(f.tabelas),
                           QLatin1String(f.tpemRd));
    QVariantList valores;
    if (primeiroMes > 1 || ultimoMes < 12) {
        sql += QStringLiteral("WHERE EXTRACT(MONTH FROM %1) BETWEEN ? AND ?").arg(data);
        valores << primeiroMes << ultimoMes;
        if (anoInteiro != 0) {
            sql += QStringLiteral(" OR %1 BETWEEN ? AND ?").arg(data);
            valores << QDate(anoInteiro, 1, 1) << QDate(anoInteiro, 12, 31);
        }
        sql += QLatin1Char(' ');
    }
    FbStatement(tr, sql + QStringLiteral("GROUP BY 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13")).execute(valores);
}

// The table's rows, one text each (a null as "~", apart from an empty text), in order; the table
// is emptied for the next grouping.
QStringList linhasDaTabela(FbTransaction& tr)
{
    QStringList linhas;
    FbStatement q(tr, QStringLiteral("SELECT TIPO, FICHA, CATEC, CATEC_STN, FONTE_STN, COMPFR_STN, DT_APURACAO, "
                                     "ANO_EMPENHO, ANO, MES, TPEM_RD, VALOR, CATEC_ANT FROM ANEXO_DESPESA_MES"));
    q.execute();
    while (q.fetch()) {
        QStringList colunas;
        for (int i = 0; i < q.columns().size(); ++i) {
            const QVariant v = q.value(i);
            colunas << (v.isNull()                               ? QStringLiteral("~")
                        : v.typeId() == QMetaType::QDate         ? v.toDate().toString(Qt::ISODate)
                        : v.userType() == qMetaTypeId<Decimal>() ? v.value<Decimal>().toString()
                                                                 : QLatin1Char('[') + v.toString() + QLatin1Char(']'));
        }
        linhas << colunas.join(QLatin1Char(' '));
    }
    q.close();
    FbStatement(tr, QStringLiteral("DELETE FROM ANEXO_DESPESA_MES")).execute();
    linhas.sort();
    return linhas;
}

struct Recorte
{
    int primeiroMes;
    int ultimoMes;
    int anoInteiro;
};

// A cut of no months first, which reads no commitment; the whole reading between cuts.
const Recorte kRecortes[] = {{13, 12, 0}, {2, 2, 2019}, {1, 0, 2019}, {1, 12, 0}, {5, 12, 0}, {1, 4, 2020}};

// The groupings of every kind and cut on `db`, in one reading transaction: the program's by a
// reading of its own for the case, by one shared by every case, and by one shared that forgets its
// commitments after each case and so reads them again for the next; `naMemoria`, all inside a run's
// memory, where the first case of a kind with a month groups every movement and every later case
// filters the kept groups. The number of rows.
int comparaFormas(FbDatabase& db, bool naMemoria)
{
    std::optional<DespesasPorChave::Memoria> memoria;
    if (naMemoria)
        memoria.emplace();
    TransactionGuard tr(db);
    DespesasPorChave compartilhada(tr);
    DespesasPorChave esquecida(tr);
    int linhas = 0;
    for (const Tipo tipo : {Tipo::Empenhos, Tipo::Liquidacoes, Tipo::Pagamentos}) {
        for (const Recorte& r : kRecortes) {
            agrupaPorSql(tr, tipo, r.primeiroMes, r.ultimoMes, r.anoInteiro);
            const QStringList esperadas = linhasDaTabela(tr);
            DespesasPorChave propria(tr);
            for (DespesasPorChave* porChave : {&propria, &compartilhada, &esquecida}) {
                const QString caso = QStringLiteral("tipo %1, meses %2 a %3, ano %4, %5%6")
                                         .arg(int(tipo))
                                         .arg(r.primeiroMes)
                                         .arg(r.ultimoMes)
                                         .arg(r.anoInteiro)
                                         .arg(porChave == &propria         ? "própria"
                                              : porChave == &compartilhada ? "compartilhada"
                                                                           : "esquecida")
                                         .arg(naMemoria ? ", na memória" : "");
                porChave->grava(tipo, porChave->agrupa(tipo, r.primeiroMes, r.ultimoMes, r.anoInteiro));
                if (porChave == &esquecida)
                    porChave->esqueceEmpenhos();
                const QStringList obtidas = linhasDaTabela(tr);
                if (obtidas != esperadas) {
                    for (qsizetype i = 0; i < std::max(obtidas.size(), esperadas.size()); ++i)
                        if (obtidas.value(i) != esperadas.value(i))
                            qWarning("%s: %s\n  em vez de %s", qPrintable(caso), qPrintable(obtidas.value(i)),
                                     qPrintable(esperadas.value(i)));
                    return -1;
                }
            }
            linhas += int(esperadas.size());
        }
    }
    tr.rollback();
    return linhas;
}

} // namespace

class TestDespesasPorChave : public QObject
{
    Q_OBJECT

private slots:
    void casosDeBorda_data();
    void casosDeBorda();
    void demonstracao();
    void memoria();
};

// Commitments whose classification, sources or accrual month are null (or an empty text), movements
// of other years, cuts by month and year, the payroll's commitments (TPEM 'RD', no TPEM, a PKEMPA
// that names one, a null PKEMPA, which the statement reads as commitment 0) and keys spread too far
// apart to be a position.
void TestDespesasPorChave::casosDeBorda_data()
{
    QTest::addColumn<bool>("naMemoria");
    QTest::newRow("lendo") << false;
    QTest::newRow("na memória") << true;
}

void TestDespesasPorChave::casosDeBorda()
{
    QFETCH(bool, naMemoria);
    TestDatabase base;
    TableSeed seed(base);
    seed.part("townHall");
    for (int ficha : {1, 2})
        seed.expenseSheet(ficha, {{"CATEC", "3.1.90.11.00"}});
    const char* empenho = "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM, PKEMPA, CATEC, CATEC_STN, FONTE_STN, "
                          "COMPFR_STN, DT_APURACAO, CATEC_ANT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const QVariant n;
    const QList<QVariantList> empenhos{
        // The payroll's commitment 0 makes every commitment without a PKEMPA one of the payroll's.
        {0, 1, QDate(2020, 1, 2), "10.00", "RD", n, "3.1.90.11.00", "3.1.90.11.01", "1.500", "0000", n, n},
        {1, 1, QDate(2020, 1, 10), "100.00", "OR", 0, "3.1.90.11.00", "3.1.90.11.01", "1.500", "0000",
         QDate(2020, 1, 31), n},
        {2, 1, QDate(2020, 1, 20), "50.00", "OR", 0, "3.1.90.11.00", "3.1.90.11.01", "1.500", "0000", QDate(2020, 1, 1),
         n},
        {3, 1, QDate(2020, 1, 25), "7.00", "OR", 5, "3.1.90.11.00", "3.1.90.11.01", "1.500", "0000", QDate(2020, 1, 15),
         n},
        {4, 1, QDate(2020, 2, 1), "8.00", n, 5, "3.1.90.11.00", n, n, n, n, n},
        {5, 1, QDate(2020, 3, 1), "9.00", "GL", n, "3.1.90.11.00", n, n, n, n, n},
        {6, 2, QDate(2019, 12, 15), "30.00", "EX", 2000000000, n, n, "1.500", "", n, "3.1.90.11.00"},
        {7, 2, QDate(2019, 12, 16), "20.00", "EX", 5, n, n, "1.500", n, n, "3.1.90.11.00"},
        {2000000000, 2, QDate(2020, 6, 30), "0.01", "RD", n, "3.1.90.11.00", "", "", "", QDate(2019, 6, 9), n},
        {-5, 2, QDate(2021, 1, 4), "-3.00", "OR", n, "3.1.90.11.00", "", "", "", QDate(2019, 6, 30), n},
    };
    for (const QVariantList& e : empenhos)
        base.exec(empenho, e);
    const char* liquidacao = "INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, ?)";
    const char* pagamento =
        "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, DTLAN, VALOR) VALUES (?, ?, ?, ?)";
    int numero = 0;
    // Movements of the same commitment and month, of two commitments of one class, that cancel out,
    // of the years before and after, and of the far keys.
    const QList<QVariantList> movimentos{
        {1, QDate(2020, 2, 3), "60.00"},  {1, QDate(2020, 2, 27), "40.00"},        {2, QDate(2020, 2, 25), "40.00"},
        {1, QDate(2020, 3, 1), "40.00"},  {3, QDate(2020, 3, 2), "7.00"},          {3, QDate(2020, 3, 9), "-7.00"},
        {4, QDate(2020, 4, 30), "8.00"},  {6, QDate(2020, 1, 5), "-5.00"},         {6, QDate(2019, 12, 20), "5.00"},
        {7, QDate(2021, 2, 1), "20.00"},  {2000000000, QDate(2020, 7, 1), "0.01"}, {-5, QDate(2021, 1, 5), "-3.00"},
        {5, QDate(2020, 12, 31), "9.00"}, {0, QDate(2020, 5, 5), "10.00"},
    };
    for (const QVariantList& m : movimentos) {
        ++numero;
        base.exec(liquidacao, {m.at(0), numero, m.at(1), m.at(2)});
        base.exec(pagamento, {numero, m.at(0), m.at(1), m.at(2)});
    }
    QVERIFY(comparaFormas(base.db(), naMemoria) > 0);
}

// The demo municipality's exercise, every kind and cut alike.
void TestDespesasPorChave::demonstracao()
{
    TestDatabase base;
    base.seedDemo(2020, {});
    QVERIFY(comparaFormas(base.db(), false) > 1000);
    QVERIFY(comparaFormas(base.db(), true) > 1000);
}

namespace {

// The sum of the groups' amounts, in cents.
qint64 total(const QVector<DespesasPorChave::Grupo>& grupos)
{
    qint64 t = 0;
    for (const DespesasPorChave::Grupo& g : grupos)
        t += g.centavos;
    return t;
}

// The groups of a kind by a grouping of its own in a reading of its own, as another annex of the run
// would ask for them.
QVector<DespesasPorChave::Grupo> agrupaNumaLeitura(FbDatabase& db, Tipo tipo, int primeiroMes = 1, int ultimoMes = 12)
{
    TransactionGuard tr(db);
    DespesasPorChave porChave(tr);
    QVector<DespesasPorChave::Grupo> grupos = porChave.agrupa(tipo, primeiroMes, ultimoMes);
    tr.rollback();
    return grupos;
}

} // namespace

// Inside a memory the later groupings of a database file and kind, by any attachment, take the
// groups the first one kept, a kind at a time and a file at a time; outside it, and once it ends,
// each grouping reads the movements again.
void TestDespesasPorChave::memoria()
{
    TestDatabase base;
    FbDatabase& outra = base.addDatabase(QStringLiteral("BRUX2019.FDB"));
    FbDatabase segunda;
    segunda.attach(base.local(), base.parametros());
    for (FbDatabase* db : {&base.db(), &outra}) {
        TableSeed(*db).part("townHall");
        TransactionGuard tr(*db);
        FbStatement(tr, QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')")).execute();
        FbStatement(tr, QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 1, ?, ?)"))
            .execute({QDate(2020, 3, 1), db == &outra ? "5.00" : "100.00"});
        FbStatement(tr, QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, ?, 40.00)"))
            .execute({QDate(2020, 3, 2)});
        tr.commit();
    }
    const auto apaga = [&base](const char* tabela) {
        base.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    };
    {
        DespesasPorChave::Memoria memoria;
        QVERIFY(DespesasPorChave::Memoria::ativa());
        QCOMPARE(total(agrupaNumaLeitura(base.db(), Tipo::Liquidacoes, 3, 3)), 4000);
        apaga("VIEWLIQ");
        QCOMPARE(total(agrupaNumaLeitura(segunda, Tipo::Liquidacoes)), 4000);
        QCOMPARE(total(agrupaNumaLeitura(base.db(), Tipo::Liquidacoes, 4, 12)), 0);
        // The commitments were not grouped yet; the other file keeps its own.
        QCOMPARE(total(agrupaNumaLeitura(base.db(), Tipo::Empenhos)), 10000);
        QCOMPARE(total(agrupaNumaLeitura(outra, Tipo::Empenhos)), 500);
        apaga("DESPES");
        QCOMPARE(total(agrupaNumaLeitura(segunda, Tipo::Empenhos)), 10000);
    }
    QVERIFY(!DespesasPorChave::Memoria::ativa());
    QCOMPARE(agrupaNumaLeitura(base.db(), Tipo::Liquidacoes).size(), 0);
    QCOMPARE(agrupaNumaLeitura(base.db(), Tipo::Empenhos).size(), 0);
}

QTEST_GUILESS_MAIN(TestDespesasPorChave)
#include "tst_DespesasPorChave.moc"
