/*
 * Checks how ParametrosStn reads signers per entity and how its parameter datasets are read,
 * edited and saved. The datasets start closed: assinantes reads its data on demand, while the
 * tests open the other two themselves. Edits go through append, field values and post in memory,
 * and reach the table only when updates are applied.
 */
#include "annexes/engine/ParametrosStn.h"
#include "support/RecordingDialogSeam.h"
#include "support/TestDatabase.h"

#include <QTest>

class TestParametrosStn : public QObject
{
    Q_OBJECT

private slots:
    void signersReadOnlyWhenAsked()
    {
        TestDatabase db;
        ParametrosStn dmSTN(db.db());
        QVERIFY(!dmSTN.m_cdsParam.isActive() && !dmSTN.m_cdsParamOrc.isActive() && !dmSTN.m_cdsParamEdu.isActive());

        QVERIFY(!dmSTN.assinantes(1).encontrado); // empty table: every flag off
        db.exec(QStringLiteral("INSERT INTO PARAMRELATORIO (ID, NOME3, CPF13, ASSINA3, CPF5, ASSINA5) "
                               "VALUES (1, 'TERCEIRO', '333.333.333-33', 'S', '55555555555555', 'S')"));
        // Still empty in memory, so it is read again.
        const ParametrosStn::Assinantes a = dmSTN.assinantes(1);
        QVERIFY(a.encontrado && a.assina(3) && a.assina(5) && !a.assina(1));
        // The array starts at 0, so signer 3 is at index 2. That signer's number comes from CPF13,
        // while signer 5's comes from CPF5.
        QCOMPARE(a.assinante[2].cpf, QStringLiteral("333.333.333-33"));
        QCOMPARE(a.assinante[4].cpf, QStringLiteral("55555555555555"));
        QVERIFY(!dmSTN.assinantes(2).encontrado);
        QVERIFY(dmSTN.assinantes(1).encontrado); // the filter moves to the other entity and back
    }

    void parameterDatasetsReadAndWrite()
    {
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO PARAMORC (DIA, INDICE, PERCE) VALUES ('10', 1.5, 12.34)"));
        ParametrosStn dmSTN(db.db());
        dmSTN.m_cdsParamOrc.open();
        QCOMPARE(dmSTN.m_cdsParamOrc.recordCount(), 1);
        QCOMPARE(dmSTN.m_cdsParamOrc.field(QStringLiteral("DIA")).asString(), QStringLiteral("10"));
        // Decimal(1234, 2) is 1234 with two decimals, that is 12.34.
        QCOMPARE(dmSTN.m_cdsParamOrc.field(QStringLiteral("PERCE")).asDecimal(), Decimal(1234, 2));

        dmSTN.m_cdsParamEdu.open();
        dmSTN.m_cdsParamEdu.append();
        dmSTN.m_cdsParamEdu.field(QStringLiteral("RD")).setInteger(7);
        dmSTN.m_cdsParamEdu.post();
        // The result counts refused rows: 0 here, 1 for the duplicate key in the next test.
        QCOMPARE(dmSTN.m_cdsParamEdu.applyUpdates(-1), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT RD FROM PARAMEDU")).toInt(), 7);
    }

    void refusedEditsAreExplainedAndKept()
    {
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO PARAMEDU (RD) VALUES (7)"));
        RecordingDialogSeam dialogs;
        ParametrosStn dmSTN(db.db());
        dmSTN.m_cdsParamOrc.open();
        dmSTN.m_cdsParamOrc.append(); // DIA and INDICE are required
        QVERIFY(!dmSTN.cdsParamOrcPost());
        // The refused row stays open for editing, so the input is not lost.
        QCOMPARE(dmSTN.m_cdsParamOrc.state(), ClientDataSet::State::Insert);
        QCOMPARE(dialogs.messages().size(), 1);

        dmSTN.m_cdsParamEdu.open();
        dmSTN.m_cdsParamEdu.append();
        dmSTN.m_cdsParamEdu.field(QStringLiteral("RD")).setInteger(7); // the key exists already
        // Posting succeeds because the duplicate is met only when the row goes to the database.
        QVERIFY(dmSTN.cdsParamEduPost());
        QCOMPARE(dmSTN.cdsParamEduApplyUpdates(), 1);
        // The refused row remains pending, and the table still holds one row.
        QCOMPARE(dmSTN.m_cdsParamEdu.changeCount(), 1);
        QVERIFY(dialogs.messages().size() >= 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PARAMEDU")).toInt(), 1);
    }
};

QTEST_MAIN(TestParametrosStn)
#include "tst_ParametrosStn.moc"
