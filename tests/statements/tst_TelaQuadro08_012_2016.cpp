#include "app/XmlDataPacketStore.h"
#include "controls/ui/DateEdit.h"
#include "platform/SqlConnection.h"
#include "platform/ui/WidgetComandoTela.h"
#include "statements/ui/TelaQuadro08_012_2016.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestTelaQuadro08_012_2016 : public QObject
{
    Q_OBJECT

private slots:
    // "Incluir" stores and opens the statement for editing; an agreement and its payment typed in
    // the edits (the key filter drops what is not a digit or comma) are stored; a transfer row added
    // in block E and left blank is not; "Confirmar" returns to browse mode.
    void digitaEGrava()
    {
        TestDatabase base;
        TableSeed(base).client(
            {{"CGC", "1"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}, {"EMPRESA", TableSeed::omit}});
        SqlConnection conexao(base.db());
        XmlDataPacketStore store(conexao);
        RecordingDialogSeam seam;
        WidgetComandoTela comandos;
        ScopedSeam<ComandoTela::Backend> instalados(comandos);

        TelaQuadro08_012_2016 tela(conexao, store, base.folder().path() + "/");
        tela.show();
        QVERIFY(tela.m_btnIncluir->isEnabled());
        QVERIFY(!tela.m_btnOk->isEnabled());
        QVERIFY(!tela.m_btnInc->isEnabled());
        QVERIFY(!tela.m_gradeA->isEnabled());

        tela.m_btnIncluir->click();
        QVERIFY(tela.m_btnOk->isEnabled());
        QVERIFY(tela.m_btnInc->isEnabled());
        QVERIFY(tela.m_gradeA->isEnabled());
        QVERIFY(!tela.m_btnIncluir->isEnabled());
        QCOMPARE(tela.m_dm.m_cdsBlocoA.recordCount(), 13);

        QTest::keyClicks(tela.m_edId, "3x");
        QTest::keyClicks(tela.m_edContr, "1.250,75");
        QCOMPARE(tela.m_edId->text(), QString("3"));
        QCOMPARE(tela.m_edContr->text(), QString("1250,75"));
        tela.m_edDataTermo->setDateText("10/02/2020");
        tela.m_btnInc->click();
        QCOMPARE(seam.messageTexts(), QStringList());
        QCOMPARE(tela.m_dm.m_cdsBlocoD.recordCount(), 1);
        QCOMPARE(tela.m_dm.m_cdsBlocoD.field("CONTR_ENTE").asFloat(), 1250.75);
        QCOMPARE(tela.m_dm.m_cdsBlocoD.field("DATATERMO").asDate(), QDate(2020, 2, 10));
        QCOMPARE(tela.m_edId->text(), QString());
        QCOMPARE(tela.m_lblCod->text(), QString("3"));

        QTest::keyClicks(tela.m_edValor, "99,5");
        tela.m_btnInc2->click();
        QCOMPARE(tela.m_dm.m_cdsBlocoD2.recordCount(), 1);
        QCOMPARE(tela.m_dm.m_cdsBlocoD2.field("ID_BLOCOD").asInteger(), 3);

        // Block E: Down on its only row appends one; left blank, it is dropped.
        tela.m_gradeE->setFocus();
        tela.m_gradeE->setCurrentIndex(tela.m_gradeE->model()->index(0, 0));
        QTest::keyClick(tela.m_gradeE, Qt::Key_Down);
        QCOMPARE(tela.m_dm.m_cdsBlocoE.recordCount(), 2);
        QCOMPARE(tela.m_dm.m_cdsBlocoE.state(), ClientDataSet::State::Insert);
        tela.m_btnOk->click();
        QVERIFY(!tela.m_btnOk->isEnabled());
        QVERIFY(tela.m_btnAlterar->isEnabled());
        QVERIFY(!tela.m_btnIncluir->isEnabled());
        QCOMPARE(tela.m_dm.m_cdsBlocoE.recordCount(), 1);
        QCOMPARE(tela.m_dm.m_cdsBlocoD2.recordCount(), 1);
        QCOMPARE(base.scalar("SELECT COUNT(*) FROM XMLFORFILES").toInt(), 7);
    }

    void teclas_data()
    {
        QTest::addColumn<QChar>("tecla");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("dígito") << QChar('7') << true;
        QTest::newRow("vírgula") << QChar(',') << true;
        QTest::newRow("backspace") << QChar('\b') << true;
        QTest::newRow("ponto") << QChar('.') << false;
        QTest::newRow("letra") << QChar('a') << false;
        QTest::newRow("menos") << QChar('-') << false;
    }
    void teclas()
    {
        QFETCH(QChar, tecla);
        QFETCH(bool, aceita);
        QCOMPARE(TelaQuadroPrevidencia::aceitaTecla(tecla), aceita);
    }
};

QTEST_MAIN(TestTelaQuadro08_012_2016)
#include "tst_TelaQuadro08_012_2016.moc"
