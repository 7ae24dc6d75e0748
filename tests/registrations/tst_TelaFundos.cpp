/*
 * Opens TelaFundos on a single seeded fund and follows one edit from "Alterar" through typing in
 * the grid to "Confirmar". It checks which cells can be edited, that saving shows one message and
 * closes the screen, and that the typed code reaches the table.
 */
#include "platform/SqlConnection.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/WidgetComandoTela.h"
#include "registrations/ui/TelaFundos.h"
#include "support/ScopedSeam.h"
#include "tests/support/RecordingDialogSeam.h"
#include "tests/support/TestDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestTelaFundos : public QObject
{
    Q_OBJECT

private slots:
    void onlyTheCodeIsEditedAndSavingCloses()
    {
        TestDatabase base;
        base.exec("INSERT INTO CADFUNDO (FUNDO, NOMEFUNDO, NOMEABREVIADO, COD_JUV) VALUES ('1', 'Fundo', 'FMS', '4')");
        SqlConnection conexao(base.db());
        RecordingDialogSeam seam;
        WidgetComandoTela comandos;
        {
            // The screen lives in this block, inside the lifetime of the installed backend; the
            // table is read after both are gone.
            ScopedSeam<ComandoTela::Backend> instalados(comandos);
            TelaFundos tela(conexao);
            tela.show();
            auto* grade = tela.findChild<DbGrid*>(QStringLiteral("DBGrid1"));
            auto botao = [&](const char* nome) { return tela.findChild<QPushButton*>(QString::fromLatin1(nome)); };
            QAbstractItemModel* m = grade->model();
            QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
            QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("1"));
            QVERIFY(botao("Cancelar")->isEnabled());
            // Before "Alterar" there is nothing to confirm, while "Cancelar" is already enabled.
            QVERIFY(!botao("Confirmar")->isEnabled());

            botao("Alterar")->click();
            // Code and name stay read-only even in edit mode; just column 2 opens.
            QVERIFY(!(m->flags(m->index(0, 0)) & Qt::ItemIsEditable));
            QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsEditable));
            QVERIFY(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
            // Arrow down past the last row adds nothing.
            grade->setCurrentIndex(m->index(0, 2));
            QTest::keyClick(grade, Qt::Key_Down);
            QCOMPARE(m->rowCount(), 1);

            // The first 0 opens the cell's editor and stays in it; "042" typed into that editor
            // makes "0042", replacing the seeded 4.
            QTest::keyClick(grade, Qt::Key_0);
            QTest::keyClicks(grade->viewport()->findChild<QLineEdit*>(), QStringLiteral("042"));
            botao("Confirmar")->click();
            QCOMPARE(seam.messageTexts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
            QVERIFY(!tela.isVisible());
        }
        QCOMPARE(base.scalar("SELECT COD_JUV FROM CADFUNDO").toString(), QStringLiteral("0042"));
    }
};

QTEST_MAIN(TestTelaFundos)
#include "tst_TelaFundos.moc"
