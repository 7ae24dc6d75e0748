#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include "export/xml/ExecucaoPorFicha.h"
#include "platform/FbStatement.h"
#include "platform/SqlQuery.h"
#include "platform/TransactionGuard.h"

#include <QTest>

// The budget's execution per sheet read once per reading transaction and period: the rows read are
// the procedure's, a period is read once, and a new transaction or an older schema never sees stale
// rows.
class TestExecucaoPorFicha : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void comoOProcedimento_data();
    void comoOProcedimento();
    void umaLeituraPorPeriodoETransacao();
    void esquemaAntigo();

private:
    std::unique_ptr<TestDatabase> m_db;
};

namespace {

using Procedimento = ExecucaoPorFicha::Procedimento;

// Commitments with an annulment, liquidations and a payment in and out of the periods, one of the
// year before, and a revenue sheet with a collection.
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

// The annual accounts' reading transaction: one read-only snapshot.
FbTransactionOptions leitura()
{
    FbTransactionOptions o = SqlQuery::readOnly();
    o.isolation = FbTransactionOptions::Snapshot;
    return o;
}

QStringList linhas(FbTransaction& tr, const QString& sql, const QVariantList& valores = {})
{
    FbStatement st(tr, sql);
    st.execute(valores);
    QStringList linhas;
    while (st.fetch()) {
        QStringList campos;
        for (int i = 0; i < st.columns().size(); ++i)
            campos << (st.isNull(i) ? QStringLiteral("null") : st.value(i).toString());
        linhas << campos.join(QLatin1Char(' '));
    }
    return linhas;
}

QString nome(Procedimento p)
{
    return p == Procedimento::Despesa ? QStringLiteral("DESPESA_NIVEL") : QStringLiteral("RECEITA_NIVEL");
}

// Every row of the procedure over the period, and the same of the rows read.
QStringList doProcedimento(FbTransaction& tr, Procedimento p, const QDate& inicio, const QDate& fim)
{
    return linhas(tr, QStringLiteral("SELECT * FROM %1(?, ?) ORDER BY FICHA").arg(nome(p)),
                  {inicio.isValid() ? QVariant(inicio) : QVariant(), fim.isValid() ? QVariant(fim) : QVariant()});
}

QStringList lidas(FbTransaction& tr, const QString& tabela)
{
    return linhas(tr, QStringLiteral("SELECT * FROM %1 A ORDER BY A.FICHA").arg(tabela));
}

QStringList chaves(FbTransaction& tr)
{
    return linhas(tr, QStringLiteral("SELECT 'D' || CHAVE || ':' || COUNT(*) FROM ANEXO_DESPESA_NIVEL GROUP BY CHAVE "
                                     "UNION ALL SELECT 'R' || CHAVE || ':' || COUNT(*) FROM ANEXO_RECEITA_NIVEL "
                                     "GROUP BY CHAVE ORDER BY 1"));
}

} // namespace

void TestExecucaoPorFicha::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    TableSeed(*m_db).part("townHall");
    for (const char* sql : kFixture)
        m_db->exec(QString::fromUtf8(sql));
}

void TestExecucaoPorFicha::comoOProcedimento_data()
{
    QTest::addColumn<int>("qual");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    for (Procedimento p : {Procedimento::Despesa, Procedimento::Receita}) {
        const QByteArray n = nome(p).toLatin1();
        QTest::addRow("%s, o ano", n.constData()) << int(p) << QDate(2020, 1, 1) << QDate(2020, 12, 31);
        QTest::addRow("%s, de abril a maio", n.constData()) << int(p) << QDate(2020, 4, 1) << QDate(2020, 5, 31);
        // An exercise that is no year passes unknown dates.
        QTest::addRow("%s, sem datas", n.constData()) << int(p) << QDate() << QDate();
    }
}

// The rows read answer what the procedure answers, and so does a statement that joins them as the
// document's sections do.
void TestExecucaoPorFicha::comoOProcedimento()
{
    QFETCH(int, qual);
    const auto procedimento = Procedimento(qual);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    TransactionGuard tr(m_db->db(), leitura());
    ExecucaoPorFicha execucao;
    const QString tabela = execucao.le(tr, procedimento, inicio, fim);
    QVERIFY(tabela.startsWith(QLatin1String("(SELECT ")));
    const QStringList direto = doProcedimento(tr, procedimento, inicio, fim);
    QVERIFY(!direto.isEmpty());
    QCOMPARE(lidas(tr, tabela), direto);

    const QString juncao = procedimento == Procedimento::Despesa
                               ? QStringLiteral("SELECT F.FONTE_STN, (SELECT COALESCE(SUM(N.LIQMES), 0) FROM %1 N "
                                                "INNER JOIN DESDIS D ON D.FICHA = N.FICHA WHERE D.FONTE_STN = "
                                                "F.FONTE_STN) FROM DESDIS F ORDER BY 1")
                               : QStringLiteral("SELECT B.CODRE, SUM(A.ATUAL) FROM %1 A INNER JOIN RECDIS B ON "
                                                "B.FICHA = A.FICHA GROUP BY 1 ORDER BY 1");
    const QString chamada = nome(procedimento) + QStringLiteral("(CAST(? AS DATE), CAST(? AS DATE))");
    const QVariantList datas{inicio.isValid() ? QVariant(inicio) : QVariant(),
                             fim.isValid() ? QVariant(fim) : QVariant()};
    QCOMPARE(linhas(tr, juncao.arg(tabela)), linhas(tr, juncao.arg(chamada), datas));
}

// A procedure and period are read once per transaction, another period under a number of its own; a
// generator keeps its object across documents, each read in a transaction of its own, whose tables
// start empty.
void TestExecucaoPorFicha::umaLeituraPorPeriodoETransacao()
{
    const QDate inicio(2020, 1, 1), fim(2020, 12, 31);
    ExecucaoPorFicha execucao;
    TransactionGuard tr(m_db->db(), leitura());
    for (int documento = 0; documento < 2; ++documento) {
        const QString despesa = execucao.le(tr, Procedimento::Despesa, inicio, fim);
        QCOMPARE(execucao.le(tr, Procedimento::Despesa, inicio, fim), despesa);
        QCOMPARE(chaves(tr), QStringList{"D1:2"});
        execucao.le(tr, Procedimento::Receita, inicio, fim);
        const QString outroPeriodo = execucao.le(tr, Procedimento::Despesa, inicio, QDate(2020, 3, 31));
        QVERIFY(outroPeriodo != despesa);
        QCOMPARE(chaves(tr), (QStringList{"D1:2", "D3:2", "R2:1"}));
        QCOMPARE(lidas(tr, despesa), doProcedimento(tr, Procedimento::Despesa, inicio, fim));
        tr.rollback();
    }
}

// A database whose schema predates the working tables: the procedure itself, called over the period.
void TestExecucaoPorFicha::esquemaAntigo()
{
    TestDatabase antigo(QStringLiteral("ANTIGO.FDB"));
    for (const char* tabela : {"ANEXO_DESPESA_NIVEL", "ANEXO_RECEITA_NIVEL"})
        antigo.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(tabela)));
    TableSeed(antigo).part("townHall");
    for (const char* sql : kFixture)
        antigo.exec(QString::fromUtf8(sql));
    TransactionGuard tr(antigo.db(), leitura());
    ExecucaoPorFicha execucao;
    const QDate inicio(2020, 4, 1), fim(2020, 5, 31);
    for (Procedimento p : {Procedimento::Despesa, Procedimento::Receita}) {
        const QString chamada = execucao.le(tr, p, inicio, fim);
        QCOMPARE(chamada, nome(p) + QStringLiteral("('01.04.2020', '31.05.2020')"));
        const QStringList direto = doProcedimento(tr, p, inicio, fim);
        QVERIFY(!direto.isEmpty());
        QCOMPARE(lidas(tr, chamada), direto);
    }
    QCOMPARE(execucao.le(tr, Procedimento::Despesa, QDate(), QDate()), QStringLiteral("DESPESA_NIVEL(NULL, NULL)"));
}

QTEST_GUILESS_MAIN(TestExecucaoPorFicha)
#include "tst_ExecucaoPorFicha.moc"
