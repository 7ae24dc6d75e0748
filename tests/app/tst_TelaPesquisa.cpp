#include "support/TestInstallation.h"

#include "app/ModuloDados.h"
#include "app/ui/TelaPesquisa.h"
#include "platform/DataField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class TestTelaPesquisa : public QObject
{
    Q_OBJECT
private slots:
    void searchesWhatIsTyped()
    {
        TestInstallation env;
        for (const char* row : {"('001', 'Caixa d''agua')", "('002', 'Folha de pagamento')",
                                "('010', 'Folha pag extra')", "('003', 'Outros')"})
            env.current.executeImmediate(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ") +
                                         QString::fromLatin1(row));
        ModuloDados dm;
        TelaPesquisa dialog;
        dialog.m_exibirCampos = QStringLiteral("FONCODIGO AS CODIGO, FONCODIGODESC AS DESCRICAO");
        dialog.m_tabela = QStringLiteral("FONCODIGO");
        dialog.m_mascaraCodigo = QStringLiteral("999");
        dialog.m_campoCodigo = QStringLiteral("FONCODIGO");
        dialog.m_campoDescricao = QStringLiteral("FONCODIGODESC");
        dialog.m_orderBy = QStringLiteral("FONCODIGO");
        dialog.formShow();
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 4);
        QVERIFY(!dialog.codigoDigitado());

        dialog.m_edDescricao->setText(QStringLiteral("Caixa d'a"));
        dialog.m_btnPesquisa->click();
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 1);
        QCOMPARE(dialog.m_cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("001"));

        // Each blank stands for any one character, the words in order.
        dialog.m_edDescricao->setText(QStringLiteral("Folha pag"));
        dialog.m_btnPesquisa->click();
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 1);
        QCOMPARE(dialog.m_cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("010"));

        dialog.m_edDescricao->clear();
        dialog.m_edCodigo->setText(QStringLiteral("00"));
        QVERIFY(dialog.codigoDigitado());
        dialog.m_btnPesquisa->click();
        QCOMPARE(dialog.m_cdsPesq.recordCount(), 3);
        QCOMPARE(dialog.m_gridPesquisa->model()->rowCount(), 3);

        // Choosing a row in the grid moves the dataset the caller reads.
        dialog.m_gridPesquisa->selectRow(2);
        QCOMPARE(dialog.m_cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("003"));
    }
};

QTEST_MAIN(TestTelaPesquisa)
#include "tst_TelaPesquisa.moc"
