/*
 * Runs raw SQL against four linked tables (works, contracts, events, amendments) to check which
 * keys the database hands out and which statements its foreign keys refuse. Each test body builds
 * its own TestDatabase and fills it with the same small chain of rows, so the key numbers it
 * expects do not depend on the other tests. Stored keys are read back through RETURNING, and
 * refusals are recognised by the text of the FbError that exec throws.
 */
#include "platform/FbError.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/TransactionGuard.h"
#include "tests/support/TableSeed.h"
#include "tests/support/TestDatabase.h"

#include <QTest>

// The public works tables as schema/520_public_works.sql builds them: the database gives a row
// sent with CODIGO 0 or NULL its key, and the foreign keys keep children from pointing at nothing
// and parents with children from being deleted.
class TestEsquemaObras : public QObject
{
    Q_OBJECT

private:
    // An entity, work 1 with contract 1, which has an event and an amendment.
    static void preenche(TestDatabase& base)
    {
        TableSeed(base).entity(1, "Prefeitura");
        // Parents go in before children, and each literal 1 is the key the database is expected to
        // give to a CODIGO of 0 on a table still without rows.
        base.exec("INSERT INTO JUVYK_OBRA (CODIGO, EMPRESA) VALUES (0, 1)");
        base.exec("INSERT INTO JUVYK_CONTOBRA (CODIGO, CODOBRA) VALUES (0, 1)");
        base.exec("INSERT INTO JUVYK_ACOMPOBRA (CODIGO, CODCONTOBRA) VALUES (0, 1)");
        base.exec("INSERT INTO JUVYK_ADITOBRA (CODIGO, CODCONTOBRA) VALUES (0, 1)");
    }

    // Inserts a row with this CODIGO and answers the key it was stored under.
    static int insere(TestDatabase& base, const QString& tabela, const QString& referencia, const QVariant& codigo)
    {
        TransactionGuard tr(base.db());
        // Table and column names cannot be bound, so they are put into the text and only CODIGO is
        // a parameter. The literal 1 is a parent that preenche made: entity, work or contract 1.
        FbStatement st(
            tr, QStringLiteral("INSERT INTO %1 (CODIGO, %2) VALUES (?, 1) RETURNING CODIGO").arg(tabela, referencia));
        st.execute({codigo});
        // The key is copied out while the statement is still open; the statement is then closed
        // before its transaction is committed.
        const int chave = st.value(0).toInt();
        st.close();
        tr.commit();
        return chave;
    }

private slots:
    void keysComeFromTheDatabase_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("obra") << "JUVYK_OBRA"
                              << "EMPRESA";
        QTest::newRow("contrato") << "JUVYK_CONTOBRA"
                                  << "CODOBRA";
        QTest::newRow("acompanhamento") << "JUVYK_ACOMPOBRA"
                                        << "CODCONTOBRA";
        QTest::newRow("aditivo") << "JUVYK_ADITOBRA"
                                 << "CODCONTOBRA";
    }
    void keysComeFromTheDatabase()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, referencia);
        TestDatabase base;
        preenche(base);
        // The row of preenche took 1; a key the program gives itself is kept.
        QCOMPARE(insere(base, tabela, referencia, 0), 2);
        // These inserts share one database, so their order matters: 0 gave 2, NULL gives 3, 40 is
        // stored as sent, and the last 0 gives 4, not 41.
        QCOMPARE(insere(base, tabela, referencia, QVariant()), 3);
        QCOMPARE(insere(base, tabela, referencia, 40), 40);
        QCOMPARE(insere(base, tabela, referencia, 0), 4);
    }

    void foreignKeysRefuse_data()
    {
        QTest::addColumn<QString>("comando");
        // Key 9 stands for a missing parent throughout, as preenche makes only key 1.
        QTest::newRow("obra sem entidade") << "INSERT INTO JUVYK_OBRA (CODIGO, EMPRESA) VALUES (0, 9)";
        QTest::newRow("contrato sem obra") << "INSERT INTO JUVYK_CONTOBRA (CODIGO, CODOBRA) VALUES (0, 9)";
        QTest::newRow("acompanhamento sem contrato")
            << "INSERT INTO JUVYK_ACOMPOBRA (CODIGO, CODCONTOBRA) VALUES (0, 9)";
        QTest::newRow("aditivo sem contrato") << "INSERT INTO JUVYK_ADITOBRA (CODIGO, CODCONTOBRA) VALUES (0, 9)";
        QTest::newRow("contrato mudado para obra ausente") << "UPDATE JUVYK_CONTOBRA SET CODOBRA = 9";
        QTest::newRow("entidade com obra") << "DELETE FROM TABEMPRESA";
        QTest::newRow("obra com contrato") << "DELETE FROM JUVYK_OBRA";
        QTest::newRow("contrato com acompanhamento e aditivo") << "DELETE FROM JUVYK_CONTOBRA";
    }
    void foreignKeysRefuse()
    {
        QFETCH(QString, comando);
        TestDatabase base;
        preenche(base);
        try {
            base.exec(comando);
            QFAIL("the database took it");
        } catch (const FbError& e) {
            // The text is checked too, so an error of another kind, such as a misspelled column,
            // does not pass for a refusal.
            QVERIFY2(e.text().contains(QLatin1String("FOREIGN KEY")), qPrintable(e.text()));
        }
    }

    void childlessRowsAreDeleted()
    {
        TestDatabase base;
        preenche(base);
        // The contract can go only after its event and its amendment, and the work only after its
        // contract.
        base.exec("DELETE FROM JUVYK_ACOMPOBRA");
        base.exec("DELETE FROM JUVYK_ADITOBRA");
        base.exec("DELETE FROM JUVYK_CONTOBRA");
        base.exec("DELETE FROM JUVYK_OBRA");
        QCOMPARE(base.scalar("SELECT COUNT(*) FROM JUVYK_OBRA").toInt(), 0);
    }
};

QTEST_MAIN(TestEsquemaObras)
#include "tst_EsquemaObras.moc"
