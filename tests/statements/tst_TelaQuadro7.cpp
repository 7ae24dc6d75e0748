#include "app/XmlDataPacketStore.h"
#include "platform/SqlConnection.h"
#include "platform/ui/DbGrid.h"
#include "statements/ui/TelaQuadro7.h"
#include "support/LayoutViewer.h"
#include "support/RecordingDialogSeam.h"
#include "support/TableSeed.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

struct Ambiente
{
    TestDatabase base;
    SqlConnection conexao{base.db()};
    XmlDataPacketStore store{conexao};
    RecordingDialogSeam seam;

    Ambiente()
    {
        TableSeed(base).client(
            {{"CGC", "1"}, {"CLNT1", "Prefeitura"}, {"EST", TableSeed::omit}, {"EMPRESA", TableSeed::omit}});
        base.exec("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.36.25', 'Limpeza')");
        base.exec("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.44', 'Saneamento')");
    }
    qint64 guardados()
    {
        return base.scalar("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = 'JUVYK_QUADRO7_2020.XML'")
            .toLongLong();
    }
};

} // namespace

class TestTelaQuadro7 : public QObject
{
    Q_OBJECT

private slots:
    // The items, an item's list on the second page, "Voltar" storing, Esc leaving without storing,
    // and the report of the stored lists.
    void paginasEListas()
    {
        Ambiente a;
        TelaQuadro7 tela(a.conexao, a.store, a.base.folder().path() + "/");
        tela.show();
        QCOMPARE(tela.m_pg->currentIndex(), 0);
        QCOMPARE(tela.m_dm.m_cdsItens.recordCount(), 3);
        QCOMPARE(a.guardados(), 1); // the defaults of a new year

        tela.m_dm.m_cdsItens.last();
        tela.gridItensDblClick();
        QCOMPARE(tela.m_pg->currentIndex(), 1);
        QCOMPARE(tela.m_lbItem->text(), QString("(-) Saneamento Básico (Exceto para controle de vetores)"));
        QCOMPARE(tela.m_dm.m_cdsFiltros.recordCount(), 1);
        a.seam.answerMessage(DialogSeam::Yes);
        tela.m_btnRemover->click();
        QCOMPARE(tela.m_dm.m_cdsFiltros.recordCount(), 0);
        tela.m_btnVoltar->click();
        QCOMPARE(tela.m_pg->currentIndex(), 0);
        QCOMPARE(tela.m_dm.m_cdsFiltros.recordCount(), 1);

        tela.m_dm.m_cdsItens.first();
        tela.gridItensDblClick();
        a.seam.answerMessage(DialogSeam::Yes);
        tela.m_btnRemover->click();
        QTest::keyClick(&tela, Qt::Key_Escape);
        QVERIFY(!tela.isVisible());

        // Printing reads the stored lists: limpeza kept, saneamento removed.
        LayoutViewer viewer;
        tela.m_btnImprimir->click();
        QCOMPARE(viewer.shown, 1);
        TelaQuadro7 outra(a.conexao, a.store, a.base.folder().path() + "/");
        outra.show();
        QCOMPARE(outra.m_dm.m_cdsFiltros.recordCount(), 1);
        QCOMPARE(outra.m_dm.m_cdsFiltros.field("CATEC").asString(), QString("3.3.90.36.25"));
    }
};

QTEST_MAIN(TestTelaQuadro7)
#include "tst_TelaQuadro7.moc"
