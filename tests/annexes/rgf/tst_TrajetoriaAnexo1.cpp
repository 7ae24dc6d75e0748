/*
 * Checks how a spending share above its limit is recorded in ANEXO_RGF_01_TRAJETORIA and followed
 * through the periods set for its return. A Situacao gives the month, limit and rules, a callback
 * gives the share of a month, and executa turns them into inserted, updated or deleted rows that
 * linhas reads back as text. A new TrajetoriaAnexo1 is built for each run, so the table alone
 * carries the progress from one period to the next, and the order of the runs matters. The seam
 * records the dialogs, which tells a quiet run from a refused one.
 */
#include "annexes/rgf/TrajetoriaAnexo1.h"
#include "platform/FbStatement.h"
#include "platform/TransactionGuard.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <QTest>

namespace {

using Situacao = TrajetoriaAnexo1::Situacao;

// The limit of 54 is the base of the expected excesses below. Scope "E" comes back in the ENTIDADE
// column, and layout "S" agrees with the LAYOUT_STN of the rows seeded by hand.
Situacao situacao(int mes, bool semestral = false, const QString& pib = QStringLiteral("N"), int ano = 2020)
{
    Situacao s;
    s.ano = ano;
    s.mes = mes;
    s.escopo = QStringLiteral("E");
    s.layout = QStringLiteral("S");
    s.semestral = semestral;
    s.pib = pib;
    s.limite = 54;
    return s;
}

// The stored rows as "QUAD ANO ENTIDADE PRAZO DTP_E DTP_M EXED RM DTP_L DTP_2 RR DTP_3 PIB SEMESTRAL".
QStringList linhas(TestDatabase& base)
{
    QStringList r;
    TransactionGuard tr(base.db());
    // The order by year and quarter fixes the positions the tests rely on: row 3 of 2019 comes
    // before row 2 of 2020.
    FbStatement st(tr, "SELECT QUAD, ANO, ENTIDADE, PRAZO, DTP_E, DTP_M, EXED, RM, DTP_L, DTP_2, RR, DTP_3, PIB, "
                       "SEMESTRAL FROM ANEXO_RGF_01_TRAJETORIA ORDER BY ANO, QUAD");
    st.execute();
    while (st.fetch()) {
        QStringList c;
        // The bound equals the number of selected columns, so both must change together. A null
        // becomes "-", which keeps it apart from an empty text.
        for (int i = 0; i < 14; ++i)
            c << (st.isNull(i) ? QStringLiteral("-") : st.value(i).toString());
        r << c.join(QLatin1Char(' '));
    }
    return r;
}

} // namespace

class TestTrajetoriaAnexo1 : public QObject
{
    Q_OBJECT

private slots:
    void prazo_data();
    void prazo();
    void percentuais();
    void ciclo_data();
    void ciclo();
    void voltaAoLimiteApaga();
    void segundoPeriodoUsaAbril();
    void importaAnoAnterior();
    void falhaNaoMexe();
};

void TestTrajetoriaAnexo1::prazo_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<QString>("pib");
    QTest::addColumn<QString>("prazo");
    // Each half is a period digit followed by its year. Rule "S" starts two periods later: from
    // period 1, periods 3 and 4 are due, and the fourth wraps to 1 of the next year, giving
    // 32020/12021.
    QTest::newRow("1 S") << 1 << "S"
                         << "32020/12021";
    QTest::newRow("2 S") << 2 << "S"
                         << "12021/22021";
    QTest::newRow("3 S") << 3 << "S"
                         << "22021/32021";
    // Rule "N" starts in the very next period, so period 1 gives 2 and 3 of the same year.
    QTest::newRow("1 N") << 1 << "N"
                         << "22020/32020";
    QTest::newRow("2 N") << 2 << "N"
                         << "32020/12021";
    // An empty rule counts as "N": 3 + 1 and 3 + 2 wrap to periods 1 and 2 of 2021.
    QTest::newRow("3 empty") << 3 << ""
                             << "12021/22021";
    // An unknown rule or a period outside 1 to 3 gives an empty text, not an error.
    QTest::newRow("other rule") << 1 << "X"
                                << "";
    QTest::newRow("other period") << 4 << "N"
                                  << "";
}

void TestTrajetoriaAnexo1::prazo()
{
    QFETCH(int, p);
    QFETCH(QString, pib);
    QFETCH(QString, prazo);
    QCOMPARE(TrajetoriaAnexo1::prazo(p, 2020, pib), prazo);
}

void TestTrajetoriaAnexo1::percentuais()
{
    // The text has at most two decimals, a decimal comma and no trailing zeros, so 54 is "54%" and
    // not "54,00%".
    QCOMPARE(TrajetoriaAnexo1::percentual(-12.345), QStringLiteral("-12,35%"));
    QCOMPARE(TrajetoriaAnexo1::percentual(54), QStringLiteral("54%"));
    // Reading accepts a comma or a point, and gives 0 for unreadable or empty text.
    QCOMPARE(TrajetoriaAnexo1::lePercentual(QStringLiteral("56,73%")), 56.73);
    QCOMPARE(TrajetoriaAnexo1::lePercentual(QStringLiteral("56.7%")), 56.7);
    QCOMPARE(TrajetoriaAnexo1::lePercentual(QStringLiteral("abc")), 0.0);
    QCOMPARE(TrajetoriaAnexo1::lePercentual(QString()), 0.0);
    // Zero means that the month closes no period: June closes one only in the six-monthly case,
    // and May does not close one there either.
    QCOMPARE(TrajetoriaAnexo1::periodo(6, false), 0);
    QCOMPARE(TrajetoriaAnexo1::periodo(6, true), 1);
    QCOMPARE(TrajetoriaAnexo1::periodo(5, true), 0);
}

void TestTrajetoriaAnexo1::ciclo_data()
{
    QTest::addColumn<QString>("pib");
    QTest::addColumn<bool>("semestral");
    QTest::addColumn<QStringList>("esperado"); // after the first month, the second and the third
    // The first run works out 57.6 - 54 = 3.6 of excess, a third of it, 1.2, to be cut first, and
    // 57.6 - 1.2 = 56.4 as the next target. August then adds its share and what is still over, 56
    // - 54 = 2, and December adds the last share.
    QTest::newRow("four-monthly, PIB N") << "N" << false
                                         << QStringList{
                                                "1 2020 E 22020/32020 57,6% 54% 3,6% 1,2% 56,4% - - - N N",
                                                "1 2020 E 22020/32020 57,6% 54% 3,6% 1,2% 56,4% 56% 2% - N N",
                                                "1 2020 E 22020/32020 57,6% 54% 3,6% 1,2% 56,4% 56% 2% 55,1% N N"};
    // The return starts in period 3, so August leaves the row alone although 56 is above the
    // limit. December is then the first period of the return: 55.1 - 54 = 1.1, and the last share
    // stays null.
    QTest::newRow("four-monthly, PIB S: the return starts later")
        << "S" << false
        << QStringList{"1 2020 E 32020/12021 57,6% 54% 3,6% 1,2% 56,4% - - - S N",
                       "1 2020 E 32020/12021 57,6% 54% 3,6% 1,2% 56,4% - - - S N",
                       "1 2020 E 32020/12021 57,6% 54% 3,6% 1,2% 56,4% 55,1% 1,1% - S N"};
    // June counts as period 1, yet the deadline and the August and December runs are the same as
    // in the four-monthly case.
    QTest::newRow("six-monthly, June") << "N" << true
                                       << QStringList{
                                              "1 2020 E 22020/32020 57,6% 54% 3,6% 1,2% 56,4% - - - N S",
                                              "1 2020 E 22020/32020 57,6% 54% 3,6% 1,2% 56,4% 56% 2% - N S",
                                              "1 2020 E 22020/32020 57,6% 54% 3,6% 1,2% 56,4% 56% 2% 55,1% N S"};
}

// An excess found at the end of the first period inserts its row; the two periods of the return
// fill in the shares found then. Below the limit nothing is written.
void TestTrajetoriaAnexo1::ciclo()
{
    QFETCH(QString, pib);
    QFETCH(bool, semestral);
    QFETCH(QStringList, esperado);
    TestDatabase base;
    RecordingDialogSeam seam;
    QMap<QString, double> participacao{{"04", 57.6}, {"06", 57.6}, {"08", 56}, {"12", 55.1}};
    // The map is captured by reference, so a later change to it reaches the next run. A month
    // without an entry gives no value, which is not the same as a share of zero.
    const auto le = [&participacao](const QString& mes) -> std::optional<double> {
        return participacao.contains(mes) ? std::optional<double>(participacao.value(mes)) : std::nullopt;
    };

    // February closes no period and has no share, so the run succeeds without writing.
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(2, semestral, pib), le).executa());
    QVERIFY(linhas(base).isEmpty());
    const int primeiro = semestral ? 6 : 4;
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(primeiro, semestral, pib), le).executa());
    QCOMPARE(linhas(base), QStringList{esperado.at(0)});
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(8, semestral, pib), le).executa());
    QCOMPARE(linhas(base), QStringList{esperado.at(1)});
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(12, semestral, pib), le).executa());
    QCOMPARE(linhas(base), QStringList{esperado.at(2)});
    QCOMPARE(seam.requests().size(), 0);

    // A share at the limit writes no row.
    TestDatabase outra;
    // The excess must be strictly above the limit; 54 against 54 is none.
    participacao[QStringLiteral("04")] = 54;
    QVERIFY(TrajetoriaAnexo1(outra.db(), nullptr, situacao(4), le).executa());
    QVERIFY(linhas(outra).isEmpty());
}

// The period that found the excess is computed again: a share back under the limit deletes its row,
// one still above rewrites it; last year's rows stay.
void TestTrajetoriaAnexo1::voltaAoLimiteApaga()
{
    TestDatabase base;
    RecordingDialogSeam seam;
    base.exec("INSERT INTO ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, PRAZO, DTP_E, LAYOUT_STN, SEMESTRAL) "
              "VALUES (3, 2019, 'E', '12020/22020', '60%', 'S', 'N')");
    double pct = 58;
    const auto le = [&pct](const QString&) -> std::optional<double> { return pct; };
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(8), le).executa());
    QCOMPARE(linhas(base).size(), 2);
    // The excess is 58 - 54 = 4, a third of it is 1.33 and the target 56.67. The blank that ends
    // the expected text makes the last figure match as a whole.
    QVERIFY(linhas(base).at(1).startsWith("2 2020 E 32020/12021 58% 54% 4% 1,33% 56,67% "));

    pct = 55;
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(8), le).executa());
    QVERIFY(linhas(base).at(1).startsWith("2 2020 E 32020/12021 55% 54% 1% 0,33% 54,67% "));

    // Just under the limit, the 2020 row goes away. The 2019 row must come back with its empty
    // columns still null.
    pct = 53.99;
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(8), le).executa());
    QCOMPARE(linhas(base), QStringList{"3 2019 E 12020/22020 60% - - - - - - - - N"});
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(4), le).executa());
    QCOMPARE(linhas(base).size(), 1);
}

// The second period of the return, with the first one's share missing, takes April's share.
void TestTrajetoriaAnexo1::segundoPeriodoUsaAbril()
{
    TestDatabase base;
    RecordingDialogSeam seam;
    // The second half of PRAZO, 22020, is the period about to run and the first half is not, so
    // the row can only be taken as being in its second period of return.
    base.exec("INSERT INTO ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, PRAZO, DTP_E, LAYOUT_STN, SEMESTRAL) "
              "VALUES (1, 2020, 'E', '32020/22020', '60%', 'S', 'N')");
    const auto le = [](const QString& mes) -> std::optional<double> { return mes == "04" ? 57.5 : 55.0; };
    QVERIFY(TrajetoriaAnexo1(base.db(), nullptr, situacao(8), le).executa());
    // April's 57.5 fills the gap together with its excess, 57.5 - 54 = 3.5, and August's 55 goes
    // to the last share. No new row appears for August, although 55 is above the limit.
    QCOMPARE(linhas(base), QStringList{"1 2020 E 32020/22020 60% - - - - 57,5% 3,5% 55% - N"});
}

// The previous exercise's rows of its own year come into this database; a row of the same key is
// replaced.
void TestTrajetoriaAnexo1::importaAnoAnterior()
{
    TestDatabase base;
    TestDatabase anterior(QStringLiteral("BRUX2019.FDB"));
    RecordingDialogSeam seam;
    // This row belongs to the year before the run and has the same key as the one in base, so its
    // 61,5% must replace 59%. It comes over although its entity is not the scope of the run.
    anterior.exec("INSERT INTO ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, PRAZO, DTP_E, LAYOUT_STN, SEMESTRAL) "
                  "VALUES (3, 2019, 'UG', '12020/22020', '61,5%', 'S', 'N')");
    // A row of 2018 is not of the previous year's own exercise and must stay behind.
    anterior.exec("INSERT INTO ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, PRAZO, DTP_E, LAYOUT_STN, SEMESTRAL) "
                  "VALUES (1, 2018, 'E', '22018/32018', '70%', 'S', 'N')");
    base.exec("INSERT INTO ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, PRAZO, DTP_E, LAYOUT_STN, SEMESTRAL) "
              "VALUES (3, 2019, 'UG', '12020/22020', '59%', 'S', 'N')");
    // A share under the limit keeps the run from adding a row of its own, so what is left in the
    // table comes from the import.
    const auto le = [](const QString&) -> std::optional<double> { return 50.0; };
    QVERIFY(TrajetoriaAnexo1(base.db(), &anterior.db(), situacao(4), le).executa());
    QCOMPARE(linhas(base), QStringList{"3 2019 UG 12020/22020 61,5% - - - - - - - - N"});
}

// A store the database refuses is explained and leaves the rows as they were.
void TestTrajetoriaAnexo1::falhaNaoMexe()
{
    TestDatabase base;
    RecordingDialogSeam seam;
    base.exec("INSERT INTO ANEXO_RGF_01_TRAJETORIA (QUAD, ANO, ENTIDADE, PRAZO, DTP_E, LAYOUT_STN, SEMESTRAL) "
              "VALUES (1, 2020, 'E', '22020/32020', '60%', 'S', 'N')");
    // The constraint is added after the seed row, whose "60%" satisfies it. The share -1234.567
    // needs at least nine characters as text, so the database refuses the store.
    base.exec("ALTER TABLE ANEXO_RGF_01_TRAJETORIA ADD CONSTRAINT CK_DTP_E CHECK (CHAR_LENGTH(DTP_E) <= 6)");
    const auto le = [](const QString&) -> std::optional<double> { return -1234.567; };
    Situacao s = situacao(4);
    // The limit is put below the share so that -1234.567 counts as an excess; otherwise the run
    // would not try to store it.
    s.limite = -2000;
    QVERIFY(!TrajetoriaAnexo1(base.db(), nullptr, s, le).executa());
    // The run addresses the same period as the seeded row, so this also shows that the old row is
    // not lost when its replacement is refused.
    QCOMPARE(linhas(base), QStringList{"1 2020 E 22020/32020 60% - - - - - - - - N"});
    QCOMPARE(seam.requests().size(), 1);
}

QTEST_MAIN(TestTrajetoriaAnexo1)
#include "tst_TrajetoriaAnexo1.moc"
