#include "app/XmlDataPacketStore.h"
#include "platform/SqlConnection.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/WidgetComandoTela.h"
#include "statements/ui/TelaAnexo19_012_2016.h"
#include "support/RecordingDialogSeam.h"
#include "support/ScopedSeam.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <QTest>

class TestTelaAnexo19_012_2016 : public QObject
{
    Q_OBJECT

private slots:
    // First use: only "Incluir", "Imprimir" and "Fechar" act; "Incluir" opens the eight rows, their
    // keys hidden and descriptions read-only; an amount typed as shown is stored by "Confirmar".
    void primeiroUso()
    {
        TestDatabase base;
        SqlConnection conexao(base.db());
        XmlDataPacketStore store(conexao);
        RecordingDialogSeam seam;
        WidgetComandoTela comandos;
        ScopedSeam<ComandoTela::Backend> instalados(comandos);

        TelaAnexo19_012_2016 tela(conexao, store, base.folder().path() + "/");
        tela.show();
        QVERIFY(tela.m_btnIncluir->isEnabled());
        QVERIFY(!tela.m_btnExcluir->isEnabled());
        QVERIFY(!tela.m_btnEditar->isEnabled());
        QVERIFY(tela.m_btnImp->isEnabled());
        QVERIFY(tela.m_btnFechar->isEnabled());
        QVERIFY(!tela.m_btnOk->isEnabled());

        tela.m_btnIncluir->click();
        QVERIFY(tela.m_btnOk->isEnabled());
        QVERIFY(tela.m_gridA->isEnabled());
        QCOMPARE(tela.m_gridA->model()->rowCount(), 8);
        QVERIFY(tela.m_gridA->isColumnHidden(0));
        QVERIFY(!(tela.m_gridA->model()->flags(tela.m_gridA->model()->index(0, 1)) & Qt::ItemIsEditable));
        QCOMPARE(tela.m_gridA->model()->headerData(8, Qt::Horizontal).toString(),
                 QString("Ajustes Avaliacão Patrimonial Anterior"));
        const QModelIndex aumento = tela.m_gridA->model()->index(0, 12);
        QCOMPARE(tela.m_gridA->model()->data(aumento).toString(), QString("0,00"));
        QVERIFY(tela.m_gridA->model()->setData(aumento, "1.234,56", Qt::EditRole));
        QCOMPARE(tela.m_gridA->model()->data(aumento).toString(), QString("1.234,56"));

        tela.m_btnOk->click();
        QVERIFY(!tela.m_btnIncluir->isEnabled());
        ClientDataSet guardado;
        store.loadXmlDb(guardado, "ANEXO19_012_2016.XML");
        QCOMPARE(guardado.recordCount(), 8);
        QCOMPARE(guardado.field("AumentoCapitalAtual").asFloat(), 1234.56);
        QCOMPARE(seam.messageTexts(), QStringList());
    }
};

QTEST_MAIN(TestTelaAnexo19_012_2016)
#include "tst_TelaAnexo19_012_2016.moc"
