/*
 * Checks how the two screens NumLiqRestos and NumCodLocal list their rows and save what was typed.
 * Edits stay in the screen's dataset until gravar() sends them to the database, in its own
 * transaction or in one the caller already holds. Every test builds its own Cenario, so rows,
 * edits and recorded messages do not pass from one test to the next. Results are read back through
 * the test database rather than from the screen's dataset.
 */
#include "app/ConvertError.h"
#include "app/ModuloDados.h"
#include "platform/SqlConnection.h"
#include "platform/TransactionGuard.h"
#include "registrations/NumCodLocal.h"
#include "registrations/NumLiqRestos.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TableSeed.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

namespace {

// Commitments 15 and 16 on an extra-budget record of account 3211, 17 on a budget record; their
// liquidations dated 31.12.2019 and 01.01.2020; units 0201001 and 0101001.
struct Cenario
{
    // Declaration order matters: the connection is built from base, and both screens from the
    // connection, so destruction in reverse order ends the screens before the connection and the
    // connection before the database.
    TestDatabase base;
    SqlConnection conexao{base.db()};
    RecordingDialogSeam seam;
    NumLiqRestos liq{conexao};
    NumCodLocal local{conexao};

    Cenario()
    {
        // Both sheets carry the same BALCO, so EXTRA alone keeps commitment 17 of sheet 2 out of
        // the list.
        TableSeed(base)
            .entity(1, "Prefeitura")
            .expenseSheet(1, {{"EXTRA", "S"}, {"BALCO", "321110101"}})
            .expenseSheet(2, {{"BALCO", "321110101"}});
        const int empenhos[][2] = {{15, 1}, {16, 1}, {17, 2}};
        for (const auto& e : empenhos)
            base.exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (?, ?, ?, '2019-05-01', 100)",
                      {e[0] * 100, e[0], e[1]});
        // 1500/2 falls one day past the limit for 2020 and 1600/2 exactly on it; 1700/1 has a date
        // that fits but belongs to the budget sheet.
        const struct
        {
            int pkemp;
            int numsub;
            const char* data;
        } liquidacoes[] = {{1500, 1, "2019-12-31"},
                           {1500, 2, "2020-01-01"},
                           {1600, 1, "2019-06-30"},
                           {1600, 2, "2019-12-31"},
                           {1700, 1, "2019-12-31"}};
        for (const auto& l : liquidacoes)
            base.exec("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, ?, ?, 10)",
                      {l.pkemp, l.numsub, QString::fromLatin1(l.data)});
        // Inserted in reverse of the code order, so a list that starts with 0101001 shows that the
        // screen sorts. The second unit gets no CODJUV and starts as null.
        base.exec("INSERT INTO TABUNIDADE (CODLO, NOME, CODJUV) VALUES ('0201001', 'Gabinete', '77')");
        base.exec("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES ('0101001', 'Câmara')");
        liq.m_vAno = QStringLiteral("2020");
    }

    // Walks the dataset itself, which leaves its cursor at the end; callers that edit afterwards
    // must choose a row again, as digita does.
    QStringList linhas()
    {
        QStringList out;
        ClientDataSet& cds = liq.cdsRestos();
        for (cds.first(); !cds.eof(); cds.next())
            out << cds.field("NEMPG").asString() + "/" + cds.field("NUMSUB").asString();
        return out;
    }

    // Rows count from 1. The edit is not posted here: the next setRecNo or gravar() has to take it
    // over. campoJuv() names the column, so one helper serves both screens.
    void digita(RelacaoAoSair& dm, int linha, const QString& valor)
    {
        dm.cdsRestos().setRecNo(linha);
        dm.cdsRestos().edit();
        dm.cdsRestos().field(dm.campoJuv()).setString(valor);
    }

    QVariant numsubJuv(int pkemp, int numsub)
    {
        return base.scalar("SELECT NUMSUB_JUV FROM VIEWLIQ WHERE PKEMP = ? AND NUMSUB = ?", {pkemp, numsub});
    }
};

} // namespace

class TestRelacaoAoSair : public QObject
{
    Q_OBJECT

private slots:
    // Liquidations up to 31 December of the year before, of commitments on extra-budget records of
    // account 3211, ordered by entity, commitment and liquidation.
    void listsTheLiquidationsOfTheYearBefore()
    {
        Cenario c;
        c.liq.show();
        QCOMPARE(c.linhas(), (QStringList{"15/1", "16/1", "16/2"}));
        // A year later the limit moves to 31.12.2020, which lets in 15/2 of 01.01.2020.
        c.liq.m_vAno = QStringLiteral("2021");
        c.liq.show();
        QCOMPARE(c.linhas(), (QStringList{"15/1", "15/2", "16/1", "16/2"}));
        c.liq.m_vAno = QStringLiteral("dois mil");
        QVERIFY_THROWS_EXCEPTION(ConvertError, c.liq.show());
    }

    void commitmentFilter_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("15") << "15" << QStringList{"15/1"};
        QTest::newRow("emptied") << "" << QStringList{"15/1", "16/1", "16/2"};
        // Text that is no whole number must give an empty list, neither an SQL error from the
        // quote nor the unfiltered rows.
        QTest::newRow("not a number") << "15'" << QStringList();
        QTest::newRow("not a whole number") << "1.5" << QStringList();
    }

    void commitmentFilter()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, linhas);
        Cenario c;
        c.liq.show();
        // Filtering by 16 first gives each case a narrowed list to start from: "15" must replace
        // that filter instead of adding to it, and the empty text must bring back all three rows.
        c.liq.editNempgChange(QStringLiteral("16"));
        c.liq.editNempgChange(digitado);
        QCOMPARE(c.linhas(), linhas);
    }

    // Three rows changed are written together, in one transaction the save started and committed;
    // a row deleted meanwhile is explained and the others are written all the same.
    void leavingWritesTheChangesInOneTransaction()
    {
        Cenario c;
        c.base.exec("CREATE TABLE LOG_TRANSACAO (TR BIGINT)");
        c.base.exec("GRANT ALL ON LOG_TRANSACAO TO PUBLIC");
        // The trigger logs one line per updated row with its transaction number, so COUNT gives
        // the rows written and COUNT(DISTINCT TR) the transactions used.
        c.base.exec("CREATE TRIGGER TU_VIEWLIQ_LOG FOR VIEWLIQ AFTER UPDATE AS BEGIN "
                    "INSERT INTO LOG_TRANSACAO VALUES (CURRENT_TRANSACTION); END");
        c.liq.show();
        QCOMPARE(c.liq.gravar(), 0); // nothing changed: nothing written
        QCOMPARE(c.base.scalar("SELECT COUNT(*) FROM LOG_TRANSACAO").toInt(), 0);

        c.digita(c.liq, 1, "123");
        c.digita(c.liq, 2, "4567");
        c.digita(c.liq, 3, "89"); // still being edited as the screen is left
        // Moving from row to row has written nothing yet; only gravar() does.
        QVERIFY(c.numsubJuv(1500, 1).isNull());
        QCOMPARE(c.liq.gravar(), 0);
        QCOMPARE(c.numsubJuv(1500, 1).toString(), QStringLiteral("123"));
        QCOMPARE(c.numsubJuv(1600, 1).toString(), QStringLiteral("4567"));
        QCOMPARE(c.numsubJuv(1600, 2).toString(), QStringLiteral("89"));
        QCOMPARE(c.base.scalar("SELECT COUNT(*) FROM LOG_TRANSACAO").toInt(), 3);
        QCOMPARE(c.base.scalar("SELECT COUNT(DISTINCT TR) FROM LOG_TRANSACAO").toInt(), 1);
        QVERIFY(!c.conexao.inTransaction());
        QVERIFY(c.seam.messageTexts().isEmpty());

        // Rows 1 and 3 are 1500/1 and 1600/2. The first is deleted behind the dataset's back, so
        // its update finds no row: gravar() returns 1 for it, one message is recorded, and 1600/2
        // still receives its 3.
        c.digita(c.liq, 1, "1");
        c.digita(c.liq, 3, "3");
        c.base.exec("DELETE FROM VIEWLIQ WHERE PKEMP = 1500 AND NUMSUB = 1");
        QCOMPARE(c.liq.gravar(), 1);
        QCOMPARE(c.seam.messageTexts().size(), 1);
        QVERIFY2(c.seam.messageTexts().first().contains(QStringLiteral("Registro não encontrado")),
                 qPrintable(c.seam.messageTexts().first()));
        QCOMPARE(c.numsubJuv(1600, 2).toString(), QStringLiteral("3"));
    }

    // Inside a transaction the caller holds, the changes are applied there and left for it to end.
    void callersTransactionIsLeftToIt()
    {
        Cenario c;
        c.local.show();
        // The guard opens its transaction before the save, so gravar() finds one active and must
        // not commit it. The query still reads 77 after the save because it does not see
        // uncommitted work; 55 appears after externa.commit().
        TransactionGuard externa(c.conexao);
        c.digita(c.local, 2, "55");
        QCOMPARE(c.local.gravar(), 0);
        QVERIFY(c.conexao.inTransaction());
        QCOMPARE(c.base.scalar("SELECT CODJUV FROM TABUNIDADE WHERE CODLO = '0201001'").toString(),
                 QStringLiteral("77"));
        externa.commit();
        QCOMPARE(c.base.scalar("SELECT CODJUV FROM TABUNIDADE WHERE CODLO = '0201001'").toString(),
                 QStringLiteral("55"));
    }

    // The pop-up entries clear the current row's court value, or every row's after asking; both
    // are written when the screen is left.
    void clearingIsWrittenOnLeaving()
    {
        Cenario c;
        c.local.show();
        QCOMPARE(c.local.cdsRestos().field("CODLO").asString(), QStringLiteral("0101001"));
        // Rows are ordered by CODLO, so record 2 is unit 0201001, the one that has a value to
        // clear.
        c.local.cdsRestos().setRecNo(2);
        c.local.limparCampoAtual();
        QCOMPARE(c.base.scalar("SELECT CODJUV FROM TABUNIDADE WHERE CODLO = '0201001'").toString(),
                 QStringLiteral("77"));
        QCOMPARE(c.local.gravar(), 0);
        // Clearing stores a null, not an empty string.
        QVERIFY(c.base.scalar("SELECT CODJUV FROM TABUNIDADE WHERE CODLO = '0201001'").isNull());

        // Every row gets a value before show() loads them, so a null found at the end can only
        // come from clearing.
        c.base.exec("UPDATE VIEWLIQ SET NUMSUB_JUV = '9'");
        c.liq.show();
        c.liq.editNempgChange("16");
        // Each answer is queued before its call, because the question is asked inside
        // limparTodosCampos().
        c.seam.answerMessage(DialogSeam::No);
        c.liq.limparTodosCampos();
        c.seam.answerMessage(DialogSeam::Yes);
        c.liq.limparTodosCampos();
        QCOMPARE(c.liq.gravar(), 0);
        // "Every row" means the rows the filter shows: with 16 typed, 1600/1 and 1600/2 are
        // cleared while those of 15 and 17 keep their 9.
        QCOMPARE(c.base.scalar("SELECT LIST(PKEMP || '/' || NUMSUB) FROM VIEWLIQ WHERE NUMSUB_JUV IS NULL").toString(),
                 QStringLiteral("1600/1,1600/2"));
    }
};

QTEST_GUILESS_MAIN(TestRelacaoAoSair)
#include "tst_RelacaoAoSair.moc"
