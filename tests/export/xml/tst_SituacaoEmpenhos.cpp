#include "export/xml/SituacaoEmpenhos.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "schema/DemoDatabase.h"
#include "statements/Quadro4.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// The grouped reading of the commitments' situation answers, row for row, what the procedure it stands
// for answers on the demo's exercise, and reads each date once per transaction.
class TestSituacaoEmpenhos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void comoOProcedimento_data();
    void comoOProcedimento();
    void umaLeituraPorDataETransacao();
    void tabelaDeBaseAntiga();
    void restosAPagarDoQuadro4();

private:
    TestDatabase m_base;
};

namespace {

// Every row of a statement, one text line per row, sorted.
QStringList linhas(FbTransaction& tr, const QString& sql, const QVariantList& parametros)
{
    FbStatement st(tr, sql);
    st.execute(parametros);
    QStringList r;
    while (st.fetch()) {
        QStringList campos;
        for (int i = 0; i < st.columns().size(); ++i)
            campos << st.value(i).toString();
        r << campos.join(QLatin1Char('|'));
    }
    r.sort();
    return r;
}

QStringList linhas(FbTransaction& tr, const QString& sql, const QDate& data)
{
    return linhas(tr, sql, QVariantList{data});
}

// The annual accounts' reading transaction: one read-only snapshot for the whole document.
FbTransactionOptions leituraDoDocumento()
{
    FbTransactionOptions leitura;
    leitura.isolation = FbTransactionOptions::Snapshot;
    leitura.readOnly = true;
    return leitura;
}

int quantas(FbTransaction& tr)
{
    FbStatement st(tr, QStringLiteral("SELECT COUNT(*) FROM SITUACAO_EMPENHO"));
    st.execute();
    st.fetch();
    return st.value(0).toInt();
}

} // namespace

void TestSituacaoEmpenhos::initTestCase()
{
    m_base.seedDemo(2020, {3, 0.1});
}

void TestSituacaoEmpenhos::comoOProcedimento_data()
{
    QTest::addColumn<QDate>("data");
    // Before any movement, the carried commitments alone, the middle of the year and its close.
    QTest::newRow("antes de tudo") << QDate(2000, 1, 1);
    QTest::newRow("1º de janeiro") << QDate(2020, 1, 1);
    QTest::newRow("meio do ano") << QDate(2020, 6, 15);
    QTest::newRow("31 de dezembro") << QDate(2020, 12, 31);
}

// Both procedures' rows: the situation with its annulments, liquidations and payments, and what is
// left to pay of it (only the commitments not all paid).
void TestSituacaoEmpenhos::comoOProcedimento()
{
    QFETCH(QDate, data);
    TransactionGuard tr(m_base.db(), leituraDoDocumento());
    SituacaoEmpenhos situacao;
    // Asked for twice, the situation is not read twice.
    situacao.garante(tr, data);
    situacao.garante(tr, data);

    const QString colunas = QStringLiteral("A.NEMPG, A.PKEMP, A.CODIF, B.FICHA, B.DATAE, B.CATEC_ANT, "
                                           "B.CODLO_ANT, B.CFPRO_ANT, A.VADEM, A.VADEMANULA, A.VALIQ, "
                                           "A.VALIQANULA, A.VAPAG, A.VAPAGANULA ");
    const QStringList procedimento =
        linhas(tr,
               QStringLiteral("SELECT ") + colunas +
                   QStringLiteral("FROM CALCULA_SITUACAO_COM_ANULACAO(?) A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"),
               data);
    const QStringList lido = linhas(tr,
                                    QStringLiteral("SELECT A.NEMPG, A.PKEMP, A.CODIF, A.FICHA, A.DATAE, "
                                                   "A.CATEC_ANT, A.CODLO_ANT, A.CFPRO_ANT, A.VADEM, A.VADEMANULA, "
                                                   "A.VALIQ, A.VALIQANULA, A.VAPAG, A.VAPAGANULA FROM ") +
                                        SituacaoEmpenhos::situacao() + QStringLiteral(" A"),
                                    data);
    QCOMPARE(lido, procedimento);

    const QString aPagar = QStringLiteral("SELECT A.FICHA, A.PKEMP, A.APAGAR, A.PROCESSADO, A.NPROCESSADO, ");
    QCOMPARE(
        linhas(tr,
               aPagar + QStringLiteral("A.DATAE, A.CODLO_ANT, A.ANO_RESTO, A.TPEM, A.PKEMPA FROM ") +
                   SituacaoEmpenhos::aPagar(QStringLiteral("?")) + QStringLiteral(" A"),
               data),
        linhas(tr,
               aPagar + QStringLiteral("B.DATAE, B.CODLO_ANT, B.ANO_RESTO, B.TPEM, B.PKEMPA FROM CALCULA_APAGAR(?) "
                                       "A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"),
               data));
    // The demo has commitments, annulled, liquidated and paid ones by the close of the year, and carried
    // ones with the unit they came from.
    if (data.year() == 2020 && data.month() == 12) {
        QVERIFY(procedimento.size() > 50);
        QVERIFY(std::any_of(lido.cbegin(), lido.cend(),
                            [](const QString& l) { return !l.section(QLatin1Char('|'), 6, 6).isEmpty(); }));
    }
}

void TestSituacaoEmpenhos::umaLeituraPorDataETransacao()
{
    TransactionGuard tr(m_base.db());
    SituacaoEmpenhos situacao;
    situacao.garante(tr, QDate(2020, 12, 31));
    const int umaData = quantas(tr);
    QVERIFY(umaData > 0);
    situacao.garante(tr, QDate(2020, 12, 31));
    QCOMPARE(quantas(tr), umaData);
    situacao.garante(tr, QDate(2020, 6, 30));
    QVERIFY(quantas(tr) > umaData);
    tr.commit();

    // A new transaction starts without rows, and the date is read again in it.
    TransactionGuard outra(m_base.db());
    QCOMPARE(quantas(outra), 0);
    situacao.garante(outra, QDate(2020, 12, 31));
    QCOMPARE(quantas(outra), umaData);
}

// A database made before the table carried the commitment's own columns gets them at the first fill,
// and the fill carries them as on a new database.
void TestSituacaoEmpenhos::tabelaDeBaseAntiga()
{
    m_base.db().executeImmediate(
        QStringLiteral("ALTER TABLE SITUACAO_EMPENHO DROP DATAE, DROP CATEC_ANT, "
                       "DROP CODLO_ANT, DROP CFPRO_ANT, DROP ANO_RESTO, DROP TPEM, DROP PKEMPA"));
    SituacaoEmpenhos::confereTabela(m_base.db());
    // Read as the document reads, in a snapshot taken after the check.
    TransactionGuard tr(m_base.db(), leituraDoDocumento());
    SituacaoEmpenhos situacao;
    const QDate data(2020, 12, 31);
    situacao.garante(tr, data);
    const QString colunas = QStringLiteral("A.PKEMP, A.DATAE, A.CATEC_ANT, A.CODLO_ANT, A.CFPRO_ANT");
    const QStringList lido = linhas(tr,
                                    QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") +
                                        SituacaoEmpenhos::situacao() + QStringLiteral(" A"),
                                    data);
    QVERIFY(lido.size() > 50);
    QCOMPARE(lido, linhas(tr,
                          QStringLiteral("SELECT ") + colunas +
                              QStringLiteral(" FROM CALCULA_SITUACAO_COM_ANULACAO(?) P "
                                             "INNER JOIN DESPES A ON A.PKEMP = P.PKEMP"),
                          data));
    const QString deAPagar = QStringLiteral("A.PKEMP, A.DATAE, A.CODLO_ANT, A.ANO_RESTO, A.TPEM, A.PKEMPA");
    QCOMPARE(linhas(tr,
                    QStringLiteral("SELECT ") + deAPagar + QStringLiteral(" FROM ") +
                        SituacaoEmpenhos::aPagar(QStringLiteral("?")) + QStringLiteral(" A"),
                    data),
             linhas(tr,
                    QStringLiteral("SELECT ") + deAPagar +
                        QStringLiteral(" FROM CALCULA_APAGAR(?) P INNER JOIN DESPES A ON A.PKEMP = P.PKEMP"),
                    data));
    tr.commit();
    // On a database with the columns, the check changes nothing.
    SituacaoEmpenhos::confereTabela(m_base.db());
}

// Quadro 4's unpaid commitments read from the situation answer as read from the procedure, on the demo's
// exercise with restored commitments (kind RD) and commitments pointing at restored ones among them,
// whether each part reads the situation at its date or all parts read both dates at once. A carried
// commitment and its negative twin of 2015, unpaid and not liquidated, give the same row of zeros in
// the opening balance and in what was processed at the close: the union keeps one, and each reading
// gives the same figures.
void TestSituacaoEmpenhos::restosAPagarDoQuadro4()
{
    {
        TransactionGuard tr(m_base.db());
        // Unpaid copies of three budget commitments, restored (kind RD), and three more pointing at them.
        FbStatement insere(tr, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, "
                                              "PKEMPA) SELECT FIRST 3 E.PKEMP + ?, E.NEMPG, E.FICHA, E.CODIF, "
                                              "E.DATAE, E.VADEM, ?, E.PKEMP + ? FROM DESPES E INNER JOIN DESDIS D "
                                              "ON D.FICHA = E.FICHA WHERE E.VADEM > 0 AND D.EXTRA = 'N' "
                                              "AND E.PKEMP < 1000000 ORDER BY E.PKEMP"));
        insere.execute({1000000, QStringLiteral("RD"), QVariant()});
        insere.execute({2000000, QStringLiteral("OR"), 1000000});
        FbStatement carregado(
            tr, QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CODLO_ANT) "
                               "SELECT FIRST 1 ?, 1, D.FICHA, (SELECT MIN(CODIF) FROM DESFOR), DATE '2015-06-01', ?, "
                               "'OR', (SELECT MIN(CODLO) FROM TABUNIDADE) FROM DESDIS D INNER JOIN EXTRA X "
                               "ON X.EXTRA = D.FICHA_EXTRA AND X.EMPRESA = D.EMPRESA WHERE X.BALCO LIKE '3211%' "
                               "AND COALESCE(X.RPROC, 'N') = 'N' ORDER BY D.FICHA"));
        carregado.execute({3000000, 100});
        QCOMPARE(carregado.rowsAffected(), 1);
        carregado.execute({3000001, -100});
        tr.commit();
    }
    TransactionGuard tr(m_base.db(), leituraDoDocumento());
    SituacaoEmpenhos situacao;
    const QDate inicio(2020, 1, 1), termino(2020, 12, 31);
    situacao.garante(tr, inicio);
    situacao.garante(tr, termino);
    // Each date bound where the statement names it.
    const auto linhasDoQuadro = [&](QString sql) {
        QVariantList datas;
        const QRegularExpression nome(QStringLiteral(":(inicio|termino)"));
        for (auto m = nome.globalMatch(sql); m.hasNext();)
            datas << (m.next().captured(1) == QLatin1String("inicio") ? inicio : termino);
        return linhas(tr, sql.replace(nome, QStringLiteral("?")), datas);
    };
    const QStringList procedimento = linhasDoQuadro(Quadro4::kSqlRPagar);
    QVERIFY(procedimento.size() > 5);
    QVERIFY(std::any_of(procedimento.cbegin(), procedimento.cend(),
                        [](const QString& l) { return l.startsWith(QLatin1String("2015|")); }));
    QCOMPARE(linhasDoQuadro(Quadro4::sqlRPagar(SituacaoEmpenhos::aPagar(QStringLiteral(":inicio")),
                                               SituacaoEmpenhos::aPagar(QStringLiteral(":termino")))),
             procedimento);
    QCOMPARE(linhasDoQuadro(Quadro4::sqlRPagarNasDatas(
                 SituacaoEmpenhos::aPagarNasDatas(QStringLiteral(":inicio"), QStringLiteral(":termino")))),
             procedimento);
}

QTEST_GUILESS_MAIN(TestSituacaoEmpenhos)
#include "tst_SituacaoEmpenhos.moc"
