#include "app/XmlDataPacketStore.h"
#include "controls/ui/DateEdit.h"
#include "platform/SqlConnection.h"
#include "platform/ui/WidgetComandoTela.h"
#include "statements/ui/TelaQuadro09_012_2016.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <QTest>

class TestTelaQuadro09_012_2016 : public QObject
{
    Q_OBJECT

private slots:
    // The bottom button: "Cancelar" while editing drops the edits and keeps the screen open in browse
    // mode, "Fechar" closes it.
    void botaoDeBaixo()
    {
        TestDatabase base;
        TableSeed(base).client(
            {{"CGC", "1"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}, {"EMPRESA", TableSeed::omit}});
        SqlConnection conexao(base.db());
        XmlDataPacketStore store(conexao);
        RecordingDialogSeam seam;
        WidgetComandoTela comandos;
        ScopedSeam<ComandoTela::Backend> instalados(comandos);

        TelaQuadro09_012_2016 tela(conexao, store, base.folder().path() + "/");
        tela.show();
        QVERIFY(tela.m_btnIncluir->isEnabled());
        QVERIFY(tela.m_btnCancel->isEnabled());
        QVERIFY(tela.m_btnOk->isEnabled());
        QVERIFY(!tela.m_edDataTermo->isEnabled());

        tela.m_btnIncluir->click();
        QCOMPARE(tela.m_btnCancel->text(), QString("Cancelar"));
        QVERIFY(tela.m_btnCancel->isEnabled());
        QVERIFY(tela.m_btnOk->isEnabled());
        QVERIFY(tela.m_edDataTermo->isEnabled());
        QVERIFY(tela.m_gradeA->isEnabled());
        QVERIFY(!tela.m_btnAlterar->isEnabled());
        QCOMPARE(tela.m_gradeA->columns().at(0).title, QString("COMPETÊNCIA"));
        QVERIFY(tela.m_gradeA->columns().at(0).readOnly);

        tela.m_dm.m_cdsBlocoA.first();
        tela.m_dm.m_cdsBlocoA.edit();
        tela.m_dm.m_cdsBlocoA.field("VALOR").setString("10");
        tela.m_btnCancel->click();
        QVERIFY(tela.isVisible());
        QCOMPARE(tela.m_btnCancel->text(), QString("Fechar"));
        QVERIFY(tela.m_btnAlterar->isEnabled());
        QVERIFY(tela.m_dm.m_cdsBlocoA.field("VALOR").isNull());

        tela.m_btnCancel->click();
        QVERIFY(!tela.isVisible());
        QCOMPARE(seam.messageTexts(), QStringList());
    }
};

QTEST_MAIN(TestTelaQuadro09_012_2016)
#include "tst_TelaQuadro09_012_2016.moc"
