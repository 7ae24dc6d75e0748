#include "AmbienteBrux.h"

#include "app/BaseDados.h"
#include "app/ui/Pesquisa.h"
#include "platform/DataField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class TestPesquisa : public QObject
{
    Q_OBJECT
private slots:
    void searchesWhatIsTyped()
    {
        AmbienteBrux env;
        for (const char* row : {"('001', 'Caixa d''agua')", "('002', 'Folha de pagamento')", "('010', 'Folha pag extra')",
                                "('003', 'Outros')"})
            env.atual.executeImmediate(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ") +
                                       QString::fromLatin1(row));
        TDM dm;
        TFrmPesquisa dialog;
        dialog._ExibirCampos = QStringLiteral("FONCODIGO AS CODIGO, FONCODIGODESC AS DESCRICAO");
        dialog._Tabela = QStringLiteral("FONCODIGO");
        dialog._MascaraCodigo = QStringLiteral("999");
        dialog._CampoCodigo = QStringLiteral("FONCODIGO");
        dialog._CampoDescricao = QStringLiteral("FONCODIGODESC");
        dialog._OrderBy = QStringLiteral("FONCODIGO");
        dialog.FormShow();
        QCOMPARE(dialog.cdsPesq.recordCount(), 4);
        QVERIFY(!dialog.codigoDigitado());

        dialog.edDescricao->setText(QStringLiteral("Caixa d'a"));
        dialog.btnPesquisa->click();
        QCOMPARE(dialog.cdsPesq.recordCount(), 1);
        QCOMPARE(dialog.cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("001"));

        // Each blank stands for any one character, the words in order.
        dialog.edDescricao->setText(QStringLiteral("Folha pag"));
        dialog.btnPesquisa->click();
        QCOMPARE(dialog.cdsPesq.recordCount(), 1);
        QCOMPARE(dialog.cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("010"));

        dialog.edDescricao->clear();
        dialog.edCodigo->setText(QStringLiteral("00"));
        QVERIFY(dialog.codigoDigitado());
        dialog.btnPesquisa->click();
        QCOMPARE(dialog.cdsPesq.recordCount(), 3);
        QCOMPARE(dialog.gridPesquisa->model()->rowCount(), 3);

        // Choosing a row in the grid moves the dataset the caller reads.
        dialog.gridPesquisa->selectRow(2);
        QCOMPARE(dialog.cdsPesq.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("003"));
    }
};

QTEST_MAIN(TestPesquisa)
#include "tst_Pesquisa.moc"
